#pragma once

#include "masterdata/fzsplogic.h"
#include "masterdata/productsave.h"
#include "platform/gridmodel.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

// The product editor's logic without a window: its fields as plain values,
// the variant grid as a model, and the preparation, picks, emptying, picker
// answers and save that the form's widgets route to it.

namespace VariantColumn {
constexpr int Number = 1;
constexpr int InitialBarcode = 2;
constexpr int CurrentBarcode = 3;
constexpr int VariantStock = 4; // hidden
constexpr int StockTotal = 5;   // hidden
constexpr int Size = 6;         // Tag: size key
constexpr int Colour = 7;       // Tag: colour key
constexpr int Quantity = 8;     // Tag: variant key
} // namespace VariantColumn

// A barcode cell of the variant grid opens the barcode dialog unless the
// row's current barcode is generated (its cell shaded): the row's state.
bool BarcodeCellPressable(const GridModel &variants, int row, int col);

// What opens the editor: a new product, or the product of the list's row.
struct ProductEditorRequest {
    bool adding = true;
    int cacheIndex = 0;  // the list row's cache index (modify)
    std::int64_t id = 0; // the list row's ID (modify)
};

// The editor's boxes and buttons as values: texts and the Tags that hold
// the stored values.
struct ProductEditorFields {
    QString caption; // 新增 / 修改
    QString styleNumber, styleName;
    QString initialsTag, pinyinTag; // Label2, Label3: the stored pinyin codes
    QString polyphoneTag;           // Label4: the last question's answers
    QString purchasePrice, purchasePriceTag;
    bool purchasePriceOpen = false; // the cost right: unlocked and shown
    QString guidePrice, guidePriceTag, tagPrice, tagPriceTag;
    QString businessClass, brand, majorClass, minorClass, year, season; // the combos' choices
    QString launchDate, endDate;
    QString supplierTag, supplierCaption;
    bool supplierEnabled = false;
    QString featureTag, featureCaption;
    QString commission;
    int status = 0; // 0 使用, 1 停用
    bool continuousAddShown = true;
    bool continuousAdd = true;
    bool saveShown = true;
};

class ProductEditor {
public:
    ProductEditor();

    GridModel &Grid1() { return m_grid; }
    ProductEditorFields &fields() { return m_fields; }
    const ProductEditorRequest &request() const { return m_request; }
    VariantOptions variantOptions() const;

    // The variant grid laid out by the options; its rows stay.
    void Init_FzspGrid1();
    // Empties the editor for a new product; the combos only while hidden.
    void Clear_Fzsp(bool hidden);
    // Clear, then the set-up for an add or the product loaded for a change.
    void Prepare_Fzsp(const ProductEditorRequest &request);
    // The variants of the product (cache index) as the shop (0: this shop)
    // holds them, and an empty row after them.
    void Fill_FzspGrid1(std::int64_t shop, int index);

    // A size or colour picked from its list into the active row.
    void pickSize(const QString &key, const QString &name);
    void pickColour(const QString &key, const QString &name);
    // A double-click on a size or colour cell: emptied, unless the variant
    // would be given up while a shop holds stock of it.
    void emptyCell(int row, int col);
    // Marks the first duplicate pair dark red; its upper row or 0.
    int Find_FzspDuplicateVariant();

    // The pickers' answers.
    void featureAdded(std::int64_t key, const QString &name);
    void featureRemoved(std::int64_t key);
    void barcodeAnswered(const QString &text);
    void supplierAnswered(std::int64_t key, const QString &name);
    void supplierCleared();

    // The editor read into the save's value.
    ProductForm formOf() const;
    // 保存: the right, the checks, the save. Saved or unchanged close the
    // editor (or clear it for the next product); a refusal keeps it.
    SaveResult<SavedProduct> CMD_Save_Click();
    bool closed() const { return m_closed; }
    // The check the last 保存 failed; None after one that passed them.
    ProductCheck refused() const { return m_refused; }

private:
    void addEmptyRow();
    void colourRows();
    void cellChanged(int row);
    QList<VariantRow> variantRows() const;

    GridModel m_grid;
    ProductEditorFields m_fields;
    ProductEditorRequest m_request;
    QSet<QPair<int, int>> m_emptied; // cells the operator emptied
    bool m_closed = false;
    ProductCheck m_refused = ProductCheck::None;
};

// The product list's row after a save: inserted first on an add, else
// over the active row.
void WriteSavedProductRow(GridModel &list, bool added, const SavedProduct &saved);

// The side lists: sizes under their groups (a group row's key cell has Tag
// "1", a thin black rule follows the groups, the corner's Tag is the first
// size row), the colour groups, and the colours of a group (0: all).
void Fill_FzspGridGG(GridModel &sizes);
void Fill_FzspGridYS(GridModel &groups);
void Fill_FzspGridDS(GridModel &colours, std::int64_t groupKey);
// The colour search (Text3): every colour offered in lists whose pinyin
// code or name holds the text, trimmed and upper-cased, as stored; removed
// or not, whatever its group. An empty text is no search: false.
bool SearchFzspColours(GridModel &colours, const QString &typed);
// The colour group whose colours the colour list shows: its name cell
// shaded with the panel colour, every other group's name cell white (row
// 0: none shaded).
void ShadeFzspGroupRow(GridModel &groups, int row);
// A size-group row made current: the sizes below the rule are that group's.
void ShowGroupSizes(GridModel &sizes, int row);
