/*
 * Reads and writes one row of a document line grid by meaning instead of by column number. A
 * BasicLineRow holds only the model's address, the kind, the row number and the kind's column
 * table; texts, tags and states stay in the model, so several row objects on one row see the same
 * data. Plain figures pass through cell and write, which ignore column 0 and rows outside the
 * grid. Flags are packed into the row's state word, and their setters also paint the matching
 * colour. The word is what counts: the getters do not look at colours.
 */
#include "core/linerow.h"

#include "core/documentkindrules.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <limits>

namespace {

// A line's states in its grid row's state word; the colours only show them.
constexpr std::uint32_t RetailKindBits = 0x3;        // RetailLineKind
// Bits 0 and 1 hold the retail kind, bit 2 this flag, bits 3 and 4 the row flag and bit 5 the
// highlight. The ranges must not overlap, since the setters rewrite only their own bits.
constexpr std::uint32_t AllProductsBit = 1u << 2;    // GridPD: added by the all-products pass
constexpr int RowFlagShift = 3;                      // RowFlag, two bits
constexpr std::uint32_t RowFlagBits = 0x3u << RowFlagShift;
constexpr std::uint32_t HighlightBit = 1u << 5;

// Replaces the masked bits and keeps the rest; value must already be shifted into place. State
// 0x21 with bits 0x3 and value 0x3 gives 0x23: the highlight stays and the retail kind becomes 3.
std::uint32_t withBits(std::uint32_t state, std::uint32_t bits, std::uint32_t value) {
    return (state & ~bits) | (value & bits);
}

} // namespace

// The row number is not checked here but at each access. The model is not owned and must outlive
// this object; the column table is a static one and stays valid.
template <typename Model>
BasicLineRow<Model>::BasicLineRow(Model &model, DocumentKind kind, int row)
    : m_model(&model), m_kind(kind), m_row(row), m_columns(&LineColumnsOf(kind)) {}

// Row 0 is the caption and counts as outside. The number is fixed, so after rows are inserted or
// removed above it this object stands for whichever line is there now.
template <typename Model> bool BasicLineRow<Model>::inGrid() const {
    return m_row >= 1 && m_row < m_model->rows();
}

// Column 0 means that the kind has no such figure. The answer is then an empty text, the same as
// for an empty cell, so a caller cannot tell the two apart.
template <typename Model> QString BasicLineRow<Model>::cell(int col) const {
    return col > 0 && inGrid() ? m_model->text(m_row, col) : QString();
}

// A write to a missing figure or a row outside the grid is dropped without a sign to the caller.
// The requires clause keeps the setters away from rows on a const model.
template <typename Model>
void BasicLineRow<Model>::write(int col, const QString &text) requires(!std::is_const_v<Model>) {
    if (col > 0 && inGrid())
        m_model->setText(m_row, col, text);
}

// A row outside the grid reads as empty and so is not a line; callers need no range check of their
// own before asking.
template <typename Model> bool BasicLineRow<Model>::isLine() const { return !cell(LineGrid::StyleName).isEmpty(); }

template <typename Model> int BasicLineRow<Model>::cacheIndex() const {
    const std::int64_t index = ValWhole(cell(LineGrid::CacheIndex));
    // Anything outside 1 to the largest int becomes 0, which no product line uses. Without the
    // upper limit, 4294967297 would be cut to 1 by the cast on usual platforms and point to
    // another product.
    return index > 0 && index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : 0;
}

template <typename Model> std::int64_t BasicLineRow<Model>::productId() const {
    return ValWhole(cell(LineGrid::ProductId));
}
template <typename Model> std::int64_t BasicLineRow<Model>::productKey() const {
    return ValWhole(cell(LineGrid::ProductKey));
}
template <typename Model> QString BasicLineRow<Model>::productKeyText() const { return cell(LineGrid::ProductKey); }
template <typename Model> QString BasicLineRow<Model>::styleNo() const { return cell(LineGrid::StyleNo); }
template <typename Model> QString BasicLineRow<Model>::styleName() const { return cell(LineGrid::StyleName); }
template <typename Model> QString BasicLineRow<Model>::sizeName() const { return cell(LineGrid::Size); }
template <typename Model> QString BasicLineRow<Model>::colourName() const { return cell(LineGrid::Colour); }
template <typename Model> std::int64_t BasicLineRow<Model>::variantKey() const {
    return ValWhole(variantKeyText());
}
// The key is the tag of the size cell, not its text, so it does not pass through cell and needs
// its own range check.
template <typename Model> QString BasicLineRow<Model>::variantKeyText() const {
    return inGrid() ? m_model->tag(m_row, LineGrid::VariantKeyTag) : QString();
}

template <typename Model> QString BasicLineRow<Model>::numberText() const { return cell(LineGrid::Number); }
// For a stock take this is the difference column, not the counted figure; countedText and
// countedTotalText give those.
template <typename Model> QString BasicLineRow<Model>::quantityText() const { return cell(m_columns->quantity); }
template <typename Model> double BasicLineRow<Model>::quantity() const { return Val(quantityText()); }
template <typename Model> QString BasicLineRow<Model>::stockText() const { return cell(m_columns->stock); }
template <typename Model> double BasicLineRow<Model>::stock() const { return Val(stockText()); }
template <typename Model> QString BasicLineRow<Model>::tagPriceText() const { return cell(m_columns->tagPrice); }
template <typename Model> double BasicLineRow<Model>::tagPrice() const { return Val(tagPriceText()); }
template <typename Model> QString BasicLineRow<Model>::discountText() const { return cell(m_columns->discount); }
template <typename Model> QString BasicLineRow<Model>::priceText() const { return cell(m_columns->price); }
template <typename Model> double BasicLineRow<Model>::price() const { return Val(priceText()); }
template <typename Model> QString BasicLineRow<Model>::memberPriceText() const {
    return cell(m_columns->memberPrice);
}
template <typename Model> QString BasicLineRow<Model>::specialPriceText() const {
    return cell(m_columns->specialPrice);
}
template <typename Model> QString BasicLineRow<Model>::amountText() const { return cell(m_columns->amount); }
template <typename Model> double BasicLineRow<Model>::amount() const { return Val(amountText()); }
template <typename Model> QString BasicLineRow<Model>::countedText() const { return cell(m_columns->counted); }
template <typename Model> QString BasicLineRow<Model>::countedTotalText() const {
    return cell(m_columns->countedTotal);
}
template <typename Model> QString BasicLineRow<Model>::differenceText() const { return cell(m_columns->difference); }

// The expected quantity is the tag of the quantity cell, beside the entered quantity that is the
// cell's text. Kinds without source documents get an empty text even if a tag is set.
template <typename Model> QString BasicLineRow<Model>::expectedQuantityText() const {
    if (!KindRulesOf(m_kind).sourceDocuments || !inGrid())
        return {};
    return m_model->tag(m_row, m_columns->quantity);
}

template <typename Model> bool BasicLineRow<Model>::isShort() const {
    const int stockColumn = LineGrid::StockColumnOf(m_kind);
    // Equal is not short: with a stock of 3, a quantity of 3 passes and 4 is short. The test for 0
    // comes first because the empty text of a missing column would otherwise be compared as a
    // stock figure.
    return stockColumn != 0 && quantity() > Val(cell(stockColumn));
}

template <typename Model> RetailLineKind BasicLineRow<Model>::retailKind() const {
    if (!KindRulesOf(m_kind).retail() || !inGrid())
        return RetailLineKind::Normal;
    // Two bits hold 0 to 3 and RetailLineKind has exactly four values, so each pattern is a kind.
    // A fifth kind would need a wider mask and a new place for the bits above it.
    return static_cast<RetailLineKind>(m_model->rowState(m_row) & RetailKindBits);
}

template <typename Model> QString BasicLineRow<Model>::groupMarkText() const {
    if (!KindRulesOf(m_kind).counted() || !inGrid())
        return {};
    return m_model->tag(m_row, LineGrid::StockTakeDifference);
}

// Only the mark "1" counts; "0", an empty mark and kinds that are not counted all give false.
template <typename Model> bool BasicLineRow<Model>::isGroupEnd() const {
    return groupMarkText() == QStringLiteral("1");
}

template <typename Model> bool BasicLineRow<Model>::addedByAllProducts() const {
    return KindRulesOf(m_kind).counted() && inGrid() && (m_model->rowState(m_row) & AllProductsBit) != 0;
}

template <typename Model> RowFlag BasicLineRow<Model>::rowFlag() const {
    if (!inGrid())
        return RowFlag::None;
    // The mask is applied before the shift, so the highlight bit above does not leak into the
    // flag: state 0x30 gives 0x10, shifted to 2, which is Pink.
    return static_cast<RowFlag>((m_model->rowState(m_row) & RowFlagBits) >> RowFlagShift);
}

template <typename Model> bool BasicLineRow<Model>::highlighted() const {
    return inGrid() && (m_model->rowState(m_row) & HighlightBit) != 0;
}

template <typename Model>
void BasicLineRow<Model>::setNumberText(const QString &text) requires(!std::is_const_v<Model>) {
    write(LineGrid::Number, text);
}

template <typename Model>
void BasicLineRow<Model>::setProduct(std::int64_t id, int cacheIndex, std::int64_t key, const QString &styleNo,
                                     const QString &styleName) requires(!std::is_const_v<Model>) {
    // Both forms end in the same five writes, so a product set from numbers and one set from texts
    // fill the same cells.
    setProduct(NumberText(id), NumberText(cacheIndex), NumberText(key), styleNo, styleName);
}

// These cells belong together and are replaced as a set. An empty styleName leaves a row that
// isLine does not count, even with its ID and key filled. Size, colour and figures of an earlier
// product stay until they are set separately.
template <typename Model>
void BasicLineRow<Model>::setProduct(const QString &id, const QString &cacheIndex, const QString &key,
                                     const QString &styleNo, const QString &styleName)
    requires(!std::is_const_v<Model>) {
    write(LineGrid::ProductId, id);
    write(LineGrid::CacheIndex, cacheIndex);
    write(LineGrid::ProductKey, key);
    write(LineGrid::StyleNo, styleNo);
    write(LineGrid::StyleName, styleName);
}

template <typename Model>
void BasicLineRow<Model>::setVariant(const QString &sizeName, const QString &colourName, const QString &variantKey)
    requires(!std::is_const_v<Model>) {
    // setTag goes straight to the model, so the range check of write does not cover it.
    if (!inGrid())
        return;
    m_model->setTag(m_row, LineGrid::VariantKeyTag, variantKey);
    write(LineGrid::Size, sizeName);
    write(LineGrid::Colour, colourName);
}

// For a stock take this writes the same cell as setDifferenceText; the later call wins.
template <typename Model>
void BasicLineRow<Model>::setQuantityText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->quantity, text);
}
template <typename Model>
void BasicLineRow<Model>::setStockText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->stock, text);
}
template <typename Model>
void BasicLineRow<Model>::setTagPriceText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->tagPrice, text);
}
template <typename Model>
void BasicLineRow<Model>::setDiscountText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->discount, text);
}
// Only the priced and retail layouts have this column; for other kinds the call does nothing.
template <typename Model>
void BasicLineRow<Model>::setPriceText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->price, text);
}
template <typename Model>
void BasicLineRow<Model>::setMemberPriceText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->memberPrice, text);
}
template <typename Model>
void BasicLineRow<Model>::setSpecialPriceText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->specialPrice, text);
}
template <typename Model>
void BasicLineRow<Model>::setAmountText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->amount, text);
}
template <typename Model>
void BasicLineRow<Model>::setCountedText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->counted, text);
}
template <typename Model>
void BasicLineRow<Model>::setCountedTotalText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->countedTotal, text);
}
template <typename Model>
void BasicLineRow<Model>::setDifferenceText(const QString &text) requires(!std::is_const_v<Model>) {
    write(m_columns->difference, text);
}

// Stores the figure as a tag, so the quantity shown in the cell is not touched.
template <typename Model>
void BasicLineRow<Model>::setExpectedQuantityText(const QString &text) requires(!std::is_const_v<Model>) {
    if (KindRulesOf(m_kind).sourceDocuments && inGrid())
        m_model->setTag(m_row, m_columns->quantity, text);
}

template <typename Model>
void BasicLineRow<Model>::setRetailKind(RetailLineKind kind) requires(!std::is_const_v<Model>) {
    if (!KindRulesOf(m_kind).retail() || !inGrid())
        return;
    // The state word is read, changed in its two kind bits and written back, so a row flag or
    // highlight set earlier survives.
    m_model->setRowState(m_row, withBits(m_model->rowState(m_row), RetailKindBits, static_cast<std::uint32_t>(kind)));
    // Column 0 is fixed and keeps its colour; the rest of the line is painted up to the last
    // column.
    m_model->setForeColour(m_row, 1, m_row, m_model->cols() - 1, RetailLineColour(kind));
}

// Sets only the tag of the difference cell. Taking the "1" from the group's former last row is
// left to the caller.
template <typename Model>
void BasicLineRow<Model>::setGroupMarkText(const QString &mark) requires(!std::is_const_v<Model>) {
    if (KindRulesOf(m_kind).counted() && inGrid())
        m_model->setTag(m_row, LineGrid::StockTakeDifference, mark);
}

template <typename Model>
void BasicLineRow<Model>::setAddedByAllProducts(bool on) requires(!std::is_const_v<Model>) {
    if (!KindRulesOf(m_kind).counted() || !inGrid())
        return;
    m_model->setRowState(m_row, withBits(m_model->rowState(m_row), AllProductsBit, on ? AllProductsBit : 0));
    // Only style number, style name, size and colour, columns 5 to 8, are repainted; switching off
    // returns them to black.
    m_model->setForeColour(m_row, LineGrid::StyleNo, m_row, LineGrid::Colour, on ? BlueColour : BlackColour);
}

template <typename Model>
void BasicLineRow<Model>::setRowFlag(RowFlag flag) requires(!std::is_const_v<Model>) {
    if (!inGrid())
        return;
    // The flag is shifted into bits 3 and 4: Pink is 2 and becomes 0x10, Mark is 1 and becomes
    // 0x08. The highlight bit is left alone, so a flag outlasts a change of highlight.
    m_model->setRowState(m_row, withBits(m_model->rowState(m_row), RowFlagBits,
                                         static_cast<std::uint32_t>(flag) << RowFlagShift));
    const QColor colour = flag == RowFlag::Pink ? PinkColour : flag == RowFlag::Mark ? MarkColour : WhiteColour;
    m_model->setBackColour(m_row, LineGrid::Number, colour);
}

template <typename Model>
void BasicLineRow<Model>::setHighlighted(bool on) requires(!std::is_const_v<Model>) {
    // With two columns or fewer there is nothing from column 2 on to paint. The state bit is not
    // changed either, so highlighted() keeps its earlier answer.
    if (!inGrid() || m_model->cols() <= 2)
        return;
    m_model->setRowState(m_row, withBits(m_model->rowState(m_row), HighlightBit, on ? HighlightBit : 0));
    // Painting starts at column 2 because the back colour of column 1 shows the row flag. A caller
    // that wants column 1 to follow the highlight must set RowFlag::Mark itself.
    m_model->setBackColour(m_row, LineGrid::ProductId, m_row, m_model->cols() - 1, on ? MarkColour : WhiteColour);
}

// The member bodies stand in this source file, so other files can link only against the two
// instantiations made here. For the const model the setters are left out, since their requires
// clause is not met.
template class BasicLineRow<GridModel>;
template class BasicLineRow<const GridModel>;
