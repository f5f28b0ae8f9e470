#pragma once

#include "core/linegridcolumns.h"
#include "core/vocabulary.h"

#include <QHashFunctions>
#include <QString>
#include <cstdint>
#include <type_traits>

class GridModel;

// A line's identity: its product key (column 4) and its variant key (the
// Tag of column 7), by their values.
struct LineIdentity {
    std::int64_t product = 0;
    std::int64_t variant = 0;
    bool operator==(const LineIdentity &) const = default;
};
inline size_t qHash(const LineIdentity &id, size_t seed = 0) noexcept { return qHashMulti(seed, id.product, id.variant); }

// One row of a document line grid seen through the column table of its
// kind: every reader and writer of lines goes through it rather than
// through column numbers. Numbers are read from the cells' texts by their
// leading number ("2/5" is 2, "" is 0). A figure the kind's lines do not
// have reads as "" and 0 and is not written. Rows outside the grid read
// as empty and are not written.
//
// LineRow writes; ConstLineRow only reads (a grid handed over as const).
template <typename Model> class BasicLineRow {
public:
    BasicLineRow(Model &model, DocumentKind kind, int row);

    Model &model() const { return *m_model; }
    DocumentKind kind() const { return m_kind; }
    int row() const { return m_row; }
    const LineColumns &columns() const { return *m_columns; }

    // ---- reading ----
    // A row is a line while its 款名 is not empty (never the caption row).
    bool isLine() const;
    // The product's cache index (column 3); 0 on a row without a product.
    int cacheIndex() const;
    std::int64_t productId() const;
    std::int64_t productKey() const;
    QString productKeyText() const;
    QString styleNo() const;
    QString styleName() const;
    QString sizeName() const;
    QString colourName() const;
    std::int64_t variantKey() const;
    QString variantKeyText() const; // the Tag of column 7 as written
    LineIdentity identity() const { return {productKey(), variantKey()}; }

    QString numberText() const;
    QString quantityText() const;
    double quantity() const;
    QString stockText() const;
    double stock() const;
    QString tagPriceText() const;
    double tagPrice() const;
    QString discountText() const;
    QString priceText() const;
    double price() const;
    QString memberPriceText() const;
    QString specialPriceText() const;
    QString amountText() const;
    double amount() const;
    // GridPD.
    QString countedText() const;
    QString countedTotalText() const;
    QString differenceText() const;
    // GridRK: the expected quantity of a line taken from a source document
    // (the Tag of the quantity), "" for none.
    QString expectedQuantityText() const;

    // Saving counts a line short when its quantity is above its stock
    // (GridLS, GridPF, GridCK only).
    bool isShort() const;

    // GridLS: the line's kind, the fore colour of column 13.
    RetailLineKind retailKind() const;
    // GridPD: the group-end mark, the Tag of column 12 ("1", "0" or "").
    QString groupMarkText() const;
    bool isGroupEnd() const;
    // GridPD: the row the all-products button added (column 5 in BlueColour).
    bool addedByAllProducts() const;
    // The stock document grids: column 1's flag and the line's highlight
    // (the back colour of columns 2 onward; read from column 5).
    RowFlag rowFlag() const;
    bool highlighted() const;

    // ---- writing (LineRow only) ----
    void setNumberText(const QString &text) requires(!std::is_const_v<Model>);
    // Columns 2 to 6.
    void setProduct(std::int64_t id, int cacheIndex, std::int64_t key, const QString &styleNo,
                    const QString &styleName) requires(!std::is_const_v<Model>);
    // The same from the texts of the numbers, made once for many rows.
    void setProduct(const QString &id, const QString &cacheIndex, const QString &key, const QString &styleNo,
                    const QString &styleName) requires(!std::is_const_v<Model>);
    // Columns 7 and 8 with the variant key in column 7's Tag.
    void setVariant(const QString &sizeName, const QString &colourName, const QString &variantKey)
        requires(!std::is_const_v<Model>);
    void setQuantityText(const QString &text) requires(!std::is_const_v<Model>);
    void setStockText(const QString &text) requires(!std::is_const_v<Model>);
    void setTagPriceText(const QString &text) requires(!std::is_const_v<Model>);
    void setDiscountText(const QString &text) requires(!std::is_const_v<Model>);
    void setPriceText(const QString &text) requires(!std::is_const_v<Model>);
    void setMemberPriceText(const QString &text) requires(!std::is_const_v<Model>);
    void setSpecialPriceText(const QString &text) requires(!std::is_const_v<Model>);
    void setAmountText(const QString &text) requires(!std::is_const_v<Model>);
    void setCountedText(const QString &text) requires(!std::is_const_v<Model>);
    void setCountedTotalText(const QString &text) requires(!std::is_const_v<Model>);
    void setDifferenceText(const QString &text) requires(!std::is_const_v<Model>);
    void setExpectedQuantityText(const QString &text) requires(!std::is_const_v<Model>);
    // The whole line (columns 1 to the last) in the kind's colour.
    void setRetailKind(RetailLineKind kind) requires(!std::is_const_v<Model>);
    void setGroupMarkText(const QString &mark) requires(!std::is_const_v<Model>);
    // Columns 5 to 8 in BlueColour, or back in BlackColour.
    void setAddedByAllProducts(bool on) requires(!std::is_const_v<Model>);
    void setRowFlag(RowFlag flag) requires(!std::is_const_v<Model>);
    // Columns 2 to the last in MarkColour or WhiteColour.
    void setHighlighted(bool on) requires(!std::is_const_v<Model>);

private:
    QString cell(int col) const;
    void write(int col, const QString &text) requires(!std::is_const_v<Model>);
    bool inGrid() const;

    Model *m_model;
    DocumentKind m_kind;
    int m_row;
    const LineColumns *m_columns;
};

using LineRow = BasicLineRow<GridModel>;
using ConstLineRow = BasicLineRow<const GridModel>;

extern template class BasicLineRow<GridModel>;
extern template class BasicLineRow<const GridModel>;
