/*
 * Holds the logic of editing one product: its fields as plain values and its variants as grid
 * rows, plus the side lists that offer sizes and colours. Prepare_Fzsp clears and loads the
 * editor, the picks and answers then change the active grid row, and CMD_Save_Click reads fields
 * and grid into one form, checks it and saves it. A size, colour or variant key lives in the Tag
 * of its cell while the text shows the name, and the set of emptied cells records which Tags no
 * longer count. The free functions at the end fill the pick lists from the code cache and bring
 * the product list up to date after a save.
 */
#include "masterdata/producteditor.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/pinyin.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/productlist.h"

namespace {

using namespace VariantColumn;

constexpr int HeadOffice = 1;
constexpr int Branch = 2;
constexpr int Franchise = 3;
constexpr int RowHeight = 27;

bool checked(OptionCheck option) { return CurrentOptions().checked(option); }

// The options are read afresh on each call, so a grid laid out again follows the settings of that
// moment.
VariantGridOptions gridOptions() {
    VariantGridOptions o;
    o.barcodeScanning = checked(OptionCheck::BarcodeScanning);
    o.originalBarcode = checked(OptionCheck::UseOriginalBarcode);
    o.currentBarcode = checked(OptionCheck::UseCurrentBarcode);
    o.autoCurrentBarcode = checked(OptionCheck::AutoCurrentBarcode);
    o.useSpec = checked(OptionCheck::UseSpec);
    o.useModel = checked(OptionCheck::UseModel);
    return o;
}

// Zero gives an empty text, so a variant without stock shows a blank cell; a negative quantity is
// still written out.
QString quantityText(std::int64_t quantity) { return quantity == 0 ? QString() : NumberText(quantity); }

constexpr std::uint32_t GeneratedBarcodeRow = 1;

// State and shade are set together because BarcodeCellPressable reads only the row state. Changing
// one without the other would leave a grey cell that still opens the dialog, or a white one that
// does not.
void shadeCurrentBarcode(GridModel &grid, int row, bool generated, const QColor &shade) {
    grid.setRowState(row, generated ? GeneratedBarcodeRow : 0);
    grid.setBackColour(row, CurrentBarcode, generated ? shade : WhiteColour);
}

} // namespace

// Row 0 is the header and never opens the dialog. In a data row the initial barcode can be pressed
// whatever the row's state, the current barcode only while the row is not marked as generated.
bool BarcodeCellPressable(const GridModel &variants, int row, int col) {
    if (row < 1)
        return false;
    return col == InitialBarcode || (col == CurrentBarcode && variants.rowState(row) != GeneratedBarcodeRow);
}

// The layout comes before the rows, and the two rows are the header and one blank variant row. The
// rest of the class counts on at least one data row: the picks write to row 1 when no data row is
// active.
ProductEditor::ProductEditor() {
    Init_FzspGrid1();
    m_grid.setRows(2);
    m_grid.setText(1, Number, QStringLiteral("1"));
}

VariantOptions ProductEditor::variantOptions() const {
    return {checked(OptionCheck::UseSpec), checked(OptionCheck::UseModel), checked(OptionCheck::AutoCurrentBarcode)};
}

// The whole grid is made editable first, then single columns are locked again: the running number,
// the stock columns up to Quantity, and the current barcode when it is generated.
void ProductEditor::Init_FzspGrid1() {
    const VariantGridOptions o = gridOptions();
    InitGrid(FzspGrid1Layout(o), m_grid, RowHeight, true, false, false);
    m_grid.setReadOnly(false);
    m_grid.setColumnLocked(Number, true);
    m_grid.setColumnCellType(InitialBarcode, GridCellType::Button);
    // Both options together make the current barcode generated. With scanning alone the column is
    // a button and unlocked; with scanning and generation it is a locked text box; without
    // scanning it is an unlocked text box.
    const bool generated = o.barcodeScanning && o.autoCurrentBarcode;
    m_grid.setColumnCellType(CurrentBarcode, o.barcodeScanning && !generated ? GridCellType::Button : GridCellType::TextBox);
    m_grid.setColumnLocked(CurrentBarcode, generated);
    for (int col = VariantStock; col <= Quantity; ++col)
        m_grid.setColumnLocked(col, true);
    if (generated)
        for (int r = 1; r < m_grid.rows(); ++r)
            shadeCurrentBarcode(m_grid, r, true, MarkColour);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

// Besides the texts this forgets which cells were emptied, since those marks are row and column
// pairs that would otherwise hit the next product's rows. With hidden false the six combo choices
// stay, so that a series of similar products can be entered one after another.
void ProductEditor::Clear_Fzsp(bool hidden) {
    ProductEditorFields &f = m_fields;
    f.styleNumber.clear();
    f.styleName.clear();
    f.initialsTag.clear();
    f.pinyinTag.clear();
    f.purchasePrice.clear();
    f.purchasePriceTag.clear();
    f.guidePrice.clear();
    f.guidePriceTag.clear();
    f.tagPrice.clear();
    f.tagPriceTag.clear();
    if (hidden)
        f.businessClass = f.brand = f.majorClass = f.minorClass = f.year = f.season = QString();
    f.launchDate = TodayText();
    f.endDate.clear();
    f.featureTag.clear();
    f.featureCaption.clear();
    f.commission.clear();
    f.status = 0;
    m_emptied.clear();
    m_grid.setRedraw(false);
    // Going down to the header row and back to two rows drops the old variant rows with their
    // texts and Tags; setting two rows at once would keep the first variant.
    m_grid.setRows(1);
    m_grid.setRows(2);
    m_grid.setText(1, Number, QStringLiteral("1"));
    m_grid.setBackColour(1, Number, MarkColour);
    m_grid.setActiveCell(1, Colour);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

// The request is kept because the save and emptyCell read it later. An add needs only the cleared
// editor, the rights and the row colours, and returns early; everything after that reads the
// cached product at the request's cache index.
void ProductEditor::Prepare_Fzsp(const ProductEditorRequest &request) {
    m_request = request;
    m_closed = false;
    Clear_Fzsp(true);
    ProductEditorFields &f = m_fields;
    f.purchasePriceOpen = HasRight(RightSeeCost) != 0;
    const bool mayAdd = HasRight(RightProductsAdd) != 0;
    if (request.adding) {
        f.caption = QStringLiteral("新增");
        f.supplierEnabled = HasRight(RightSuppliersView) != 0;
        f.continuousAddShown = true;
        f.saveShown = mayAdd;
        colourRows();
        return;
    }
    f.caption = QStringLiteral("修改");
    const int index = request.cacheIndex;
    const ProductCacheEntry &p = Products()[index];
    f.continuousAddShown = false;
    f.styleNumber = p.BAHA;
    f.styleName = p.MICE;
    f.initialsTag = p.ZJFH;
    f.pinyinTag = p.PYFH;
    // Without the cost right the stored price lives only in the Tag.
    f.purchasePriceTag = SingleText(p.MRJJ);
    // Without the right the box stays blank, and formOf passes the box, the flag and the Tag
    // together, so the save can tell a hidden price from one the operator has emptied.
    f.purchasePrice = f.purchasePriceOpen ? f.purchasePriceTag : QString();
    f.guidePrice = f.guidePriceTag = SingleText(p.MRYJ);
    f.tagPrice = f.tagPriceTag = SingleText(Get_ZLCPSalePrice(Startup().ThisShopId, index));
    // A key of 0 or less means that no choice is stored and gives a blank combo without a lookup.
    const auto name = [](std::int64_t type, std::int64_t key) { return key > 0 ? Get_ZLK1Name(type, key) : QString(); };
    f.businessClass = name(130, p.JYFL);
    f.brand = name(120, p.PPFL);
    f.majorClass = name(121, p.DLFL);
    f.minorClass = name(122, p.XLFL);
    f.year = name(109, p.NFFL);
    f.season = name(110, p.JJFL);
    f.launchDate = p.SSRQ;
    f.endDate = p.GQRQ;
    const int supplier = Find_ZLKHIndex(p.GHSK);
    f.supplierTag = NumberText(Members()[supplier].K1);
    f.supplierEnabled = HasRight(RightSuppliersView) != 0;
    // Without the right to view suppliers only the caption is blank; the Tag still holds the
    // supplier's key, and that is what formOf hands to the save.
    f.supplierCaption = f.supplierEnabled ? u' ' + QString(Members()[supplier].MICE) : QString();
    const FeatureButton features = Refresh_FzspFeatures(p.TEZE, 0);
    f.featureTag = features.tag;
    f.featureCaption = features.caption;
    f.commission = p.TICH;
    f.status = static_cast<int>(p.BDTY);
    // This must follow the setting of the tag price above, because in a branch it replaces that
    // price with the one in the shop's own entry. The colouring comes after it, since the rows are
    // built anew here.
    Fill_FzspGrid1(Startup().ThisShopId, index);
    colourRows();
    // With neither sizes nor colours in use a product has a single variant, so the grid is cut to
    // the header and row 1, which also removes the blank row added after the variants.
    if (!checked(OptionCheck::UseSpec) && !checked(OptionCheck::UseModel))
        m_grid.setRows(2);
    m_grid.setActiveCell(m_grid.rows() - 1, Size);
    f.saveShown = mayAdd || HasRight(RightProductsModify) != 0;
    // A franchise shop changes only its own products, the others none of them.
    const bool ownKind = Startup().ThisShopType == Franchise ? p.ZB == Franchise : p.ZB != Franchise;
    if ((Startup().ThisShopType == HeadOffice || Startup().ThisShopType == Branch || Startup().ThisShopType == Franchise) && !ownKind)
        f.saveShown = false;
}

// Rebuilds the rows from the packed variant texts. The head office reads the product's own list, a
// branch the list inside its shop entry. Keys go into the Tags and names into the texts, so a
// later save works from keys and does not have to look names up again.
void ProductEditor::Fill_FzspGrid1(std::int64_t shop, int index) {
    if (shop == 0)
        shop = Startup().ThisShopId;
    const ProductCacheEntry &p = Products()[index];
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    QList<VariantEntry> variants;
    if (Startup().ThisShopType == HeadOffice) {
        variants = ParseVariantList(p.KCXX);
    } else if (Startup().ThisShopType == Branch) {
        // An entry without variants counts as no entry: the tag price set earlier stays and the
        // grid gets only its blank row.
        if (const std::optional<ShopStockEntry> entry = FindShopStockEntry(p.KCSS, shop); entry && !entry->variants.isEmpty()) {
            m_fields.tagPrice = entry->salePrice;
            variants = entry->variants;
        }
    }
    for (const VariantEntry &v : variants) {
        const int r = m_grid.rows();
        m_grid.setRows(r + 1);
        const std::int64_t stock = Get_ZLCPVariantStock(shop, index, v.variantKey);
        m_grid.setText(r, Number, NumberText(r));
        m_grid.setText(r, InitialBarcode, v.initialBarcode);
        m_grid.setText(r, CurrentBarcode, v.currentBarcode);
        m_grid.setText(r, VariantStock, quantityText(stock));
        m_grid.setText(r, StockTotal, quantityText(p.KCSL));
        m_grid.setText(r, Size, Get_ZLK1Name(116, ValWhole(v.sizeKey)));
        m_grid.setText(r, Colour, Get_ZLK1Name(117, ValWhole(v.colourKey)));
        // The head office shows the looked-up stock of the variant, a branch the quantity stored
        // in its own variant list.
        m_grid.setText(r, Quantity, Startup().ThisShopType == HeadOffice ? quantityText(stock) : quantityText(ValWhole(v.quantity)));
        m_grid.setTag(r, Size, v.sizeKey);
        m_grid.setTag(r, Colour, v.colourKey);
        m_grid.setTag(r, Quantity, v.variantKey);
    }
    // The blank row at the end is where the next variant is entered. After three variants the grid
    // has four rows, this makes five, and the new row 4 gets the number 4.
    m_grid.setRows(m_grid.rows() + 1);
    m_grid.setText(m_grid.rows() - 1, Number, NumberText(m_grid.rows() - 1));
    m_grid.setRedraw(true);
    m_grid.refresh();
}

// Goes over all data rows and not just a new one, so it can be called after any change to the row
// count.
void ProductEditor::colourRows() {
    const bool generated = checked(OptionCheck::AutoCurrentBarcode);
    for (int r = 1; r < m_grid.rows(); ++r) {
        m_grid.setBackColour(r, Number, MarkColourLight);
        shadeCurrentBarcode(m_grid, r, generated, MarkColourLight);
        m_grid.setBackColour(r, Quantity, MarkColourLight);
    }
}

// Without sizes and colours the product keeps its one row, so nothing is added.
void ProductEditor::addEmptyRow() {
    if (!checked(OptionCheck::UseSpec) && !checked(OptionCheck::UseModel))
        return;
    const int r = m_grid.rows();
    m_grid.setRows(r + 1);
    m_grid.setText(r, Number, NumberText(r));
    colourRows();
}

// Called after each pick or barcode. If the active row is the last one a blank row is added first,
// which gives the picks a row to move down to; then the duplicate marks are worked out again, as
// the change may have made or resolved a pair.
void ProductEditor::cellChanged(int row) {
    if (m_grid.activeRow() == m_grid.rows() - 1)
        addEmptyRow();
    if (row > 0)
        Find_FzspDuplicateVariant();
}

void ProductEditor::pickSize(const QString &key, const QString &name) {
    int a = std::max(1, m_grid.activeRow());
    // Picking the name the row already has is taken as meant for the next row. With "M" in row 1
    // and no colour yet, a second "M" goes to row 2. On the last row there is nowhere to go, and
    // the same value is written again.
    if (m_grid.text(a, Size).trimmed() == name.trimmed() && a + 1 < m_grid.rows())
        m_grid.setActiveCell(++a, Size);
    m_grid.setTag(a, Size, key.trimmed());
    m_grid.setText(a, Size, name.trimmed());
    // The mark has to go once the cell is filled, or variantRows would still report the new size
    // as emptied.
    m_emptied.remove({a, Size});
    cellChanged(a);
    // The row has both size and colour now, so the entry moves on to the next row. Without a
    // colour the row stays active and waits for one.
    if (!m_grid.text(a, Colour).isEmpty() && a + 1 < m_grid.rows())
        m_grid.setActiveCell(a + 1, Size);
}

// Mirrors pickSize with the two columns exchanged, except that a completed row also moves on to
// the Size cell of the next row, as each variant is begun there.
void ProductEditor::pickColour(const QString &key, const QString &name) {
    int a = std::max(1, m_grid.activeRow());
    if (m_grid.text(a, Colour).trimmed() == name.trimmed() && a + 1 < m_grid.rows())
        m_grid.setActiveCell(++a, Colour);
    m_grid.setTag(a, Colour, key);
    m_grid.setText(a, Colour, name);
    m_emptied.remove({a, Colour});
    cellChanged(a);
    if (!m_grid.text(a, Size).isEmpty() && a + 1 < m_grid.rows())
        m_grid.setActiveCell(a + 1, Size);
}

// Only the text goes; the Tag keeps the key. That is why the emptying is recorded separately, and
// why the names can be looked up again if it has to be undone.
void ProductEditor::emptyCell(int row, int col) {
    if (row < 1 || row >= m_grid.rows() || (col != Size && col != Colour))
        return;
    m_grid.setText(row, col, QString());
    m_emptied.insert({row, col});
    const QString variantKey = m_grid.tag(row, Quantity);
    const bool bothEmpty = m_grid.text(row, Size).isEmpty() && m_grid.text(row, Colour).isEmpty();
    // The stock matters only when the row has lost both size and colour, for only then is the
    // stored variant given up. A row without a variant key, or an editor without a cached product,
    // has no stock to protect.
    if (bothEmpty && !variantKey.isEmpty() && m_request.cacheIndex > 0 &&
        Get_FzspVariantStock(Products()[m_request.cacheIndex].KCSS, variantKey) > 0) {
        ShowMessage(QStringLiteral("||不能删除：因为库存数量大于O"), QStringLiteral("h"));
        // Both cells come back from their Tags, including one that was emptied by an earlier
        // double-click, and both marks are removed to match.
        m_grid.setText(row, Size, Get_ZLK1Name(116, ValWhole(m_grid.tag(row, Size))));
        m_grid.setText(row, Colour, Get_ZLK1Name(117, ValWhole(m_grid.tag(row, Colour))));
        m_emptied.remove({row, Size});
        m_emptied.remove({row, Colour});
    }
}

int ProductEditor::Find_FzspDuplicateVariant() {
    // All data rows go back to black first, so a pair that has been resolved loses its red. Only
    // one pair is marked at a time; the next shows up once this one is settled.
    m_grid.setForeColour(1, Size, m_grid.rows() - 1, Colour, BlackColour);
    int lower = 0;
    const int upper = FindDuplicateVariant(variantRows(), variantOptions(), &lower);
    if (upper > 0) {
        for (const int r : {upper, lower}) {
            m_grid.setForeColour(r, Size, DarkRedColour);
            m_grid.setForeColour(r, Colour, DarkRedColour);
        }
    }
    return upper;
}

// Each key is put behind a comma, so adding 12 and then 7 to an empty Tag gives ",12,7". The
// caption is trimmed before joining and gets one leading space back.
void ProductEditor::featureAdded(std::int64_t key, const QString &name) {
    m_fields.featureTag += u',' + NumberText(key);
    m_fields.featureCaption = u' ' + (m_fields.featureCaption.trimmed() + u' ' + name.trimmed()).trimmed();
}

void ProductEditor::featureRemoved(std::int64_t key) {
    const FeatureButton b = Refresh_FzspFeatures(m_fields.featureTag, key);
    m_fields.featureTag = b.tag;
    m_fields.featureCaption = b.caption;
}

void ProductEditor::barcodeAnswered(const QString &text) {
    const int r = m_grid.activeRow(), c = m_grid.activeCol();
    if (r < 1 || (c != InitialBarcode && c != CurrentBarcode))
        return;
    // Only the part before the first carriage return counts, so an answer of "123", a carriage
    // return and "456" becomes "123".
    QString code = text.trimmed();
    if (const qsizetype cr = code.indexOf(u'\r'); cr >= 0)
        code = code.left(cr);
    m_grid.setTag(r, c, code);
    m_grid.setText(r, c, code);
    cellChanged(r);
}

void ProductEditor::supplierAnswered(std::int64_t key, const QString &name) {
    m_fields.supplierTag = NumberText(key);
    m_fields.supplierCaption = u' ' + name;
}

void ProductEditor::supplierCleared() {
    // Clearing writes the key "0" and not an empty Tag, which says that the product has no
    // supplier.
    m_fields.supplierTag = QStringLiteral("0");
    m_fields.supplierCaption.clear();
}

// One entry for each data row, the blank last one included, so entry 0 is grid row 1. Since a Tag
// outlives its emptied cell, a key must be read together with its emptied flag.
QList<VariantRow> ProductEditor::variantRows() const {
    QList<VariantRow> rows;
    for (int r = 1; r < m_grid.rows(); ++r) {
        VariantRow row;
        row.initialBarcode = m_grid.text(r, InitialBarcode);
        row.currentBarcode = m_grid.text(r, CurrentBarcode);
        row.sizeName = m_grid.text(r, Size);
        row.colourName = m_grid.text(r, Colour);
        row.sizeKey = m_grid.tag(r, Size);
        row.colourKey = m_grid.tag(r, Colour);
        row.sizeEmptied = m_emptied.contains({r, Size});
        row.colourEmptied = m_emptied.contains({r, Colour});
        row.quantity = m_grid.text(r, Quantity);
        row.variantKey = m_grid.tag(r, Quantity);
        rows << row;
    }
    return rows;
}

// A copy of the editor at this moment: later changes to the fields do not reach the form, so
// whoever changes a field after this call must change the form too.
ProductForm ProductEditor::formOf() const {
    const ProductEditorFields &f = m_fields;
    ProductForm form;
    form.styleNumber = f.styleNumber;
    form.styleName = f.styleName;
    form.polyphoneChoices = f.polyphoneTag;
    form.storedInitials = f.initialsTag;
    form.storedPinyin = f.pinyinTag;
    form.businessClass = f.businessClass;
    form.brand = f.brand;
    form.majorClass = f.majorClass;
    form.minorClass = f.minorClass;
    form.year = f.year;
    form.season = f.season;
    form.launchDate = f.launchDate;
    form.endDate = f.endDate;
    form.purchasePriceText = f.purchasePrice;
    form.purchasePriceOpen = f.purchasePriceOpen;
    form.purchasePriceTag = f.purchasePriceTag;
    form.guidePriceText = f.guidePrice;
    form.tagPriceText = f.tagPrice;
    form.supplierTag = f.supplierTag;
    form.featureTag = f.featureTag;
    form.status = f.status;
    form.variants = variantRows();
    form.options = variantOptions();
    return form;
}

// The rights are tested again here, so the save does not depend on the button alone. A refusal for
// lack of rights leaves refused() at None; only a failed check sets it. Each rolled-back outcome
// leaves the editor open with its contents.
SaveResult<SavedProduct> ProductEditor::CMD_Save_Click() {
    m_refused = ProductCheck::None;
    const bool allowed = m_request.adding ? HasRight(RightProductsAdd) != 0
                                          : HasRight(RightProductsAdd) != 0 || HasRight(RightProductsModify) != 0;
    if (!allowed || !m_fields.saveShown)
        return SaveOutcome::RolledBack;
    ProductSaveRequest request{m_request.adding, m_request.id, m_request.cacheIndex};
    ProductForm form = formOf();
    Find_FzspDuplicateVariant(); // the pair stays marked while refused
    m_refused = Check_ZLCPProduct(form, request);
    if (m_refused != ProductCheck::None)
        return SaveOutcome::RolledBack;
    // Asked only after the checks have passed, so the operator is not questioned about a form that
    // is then refused. The answers go both to the field, where they are kept, and to the form,
    // which was copied before the question.
    if (AsksPolyphones(form, request)) {
        PolyphoneHolder holder{m_fields.polyphoneTag, QString()};
        AskPolyphones(StoredStyleName(form.styleName), holder);
        m_fields.polyphoneTag = holder.tag;
        form.polyphoneChoices = holder.tag;
    }
    const SaveResult<SavedProduct> saved = Save_ZLCP(form, request);
    if (saved.rolledBack())
        return saved;
    // Only a real save of a new product clears the editor for the next one; an unchanged outcome
    // or a modification goes on to close it.
    if (saved.saved() && m_request.adding && m_fields.continuousAdd) {
        Clear_Fzsp(false);
        return saved;
    }
    m_closed = true;
    return saved;
}

void WriteSavedProductRow(GridModel &list, bool added, const SavedProduct &saved) {
    namespace L = ProductListColumn;
    const ProductCacheEntry &p = Products()[saved.cacheIndex];
    if (saved.cacheIndex < 1)
        return;
    list.setRedraw(false);
    int row = list.activeRow();
    // A new product gets a fresh first row; a changed one is written over the active row. If no
    // data row is active, the test below lets nothing be written.
    if (added) {
        list.insertRows(1);
        row = 1;
    }
    if (row >= 1 && row < list.rows()) {
        const auto positive = [](double v) { return v > 0 ? FullNumberText(v) : QString(); };
        list.setText(row, L::Number, NumberText(saved.cacheIndex));
        list.setText(row, L::Id, NumberText(saved.id));
        list.setText(row, L::CacheIndex, NumberText(saved.cacheIndex));
        list.setText(row, L::Key, NumberText(p.K1));
        list.setText(row, L::Created, QString());
        list.setText(row, L::Changed, p.DT);
        list.setText(row, L::StyleNo, p.BAHA);
        list.setText(row, L::StyleName, p.MICE);
        list.setText(row, L::Stock, p.KCSL < 1 ? QString() : NumberText(p.KCSL));
        list.setText(row, L::PurchasePrice, HasRight(RightSeeCost) ? positive(Val(SingleText(p.MRJJ))) : QString());
        list.setText(row, L::TagPrice, positive(Val(SingleText(p.MRYJ))));
        list.setText(row, L::ShownTagPrice, positive(Val(SingleText(p.MRSJ))));
        if (added) {
            list.setTopRow(1);
            list.setActiveCell(1, 1);
        }
    }
    list.setRedraw(true);
    list.refresh();
}

namespace {

constexpr int ListRowHeight = 27;

// A live entry of the type: offered in lists and not removed.
bool liveEntry(const CodeCacheEntry &e, std::int64_t type) { return e.Z0 == type && e.KD > 0 && e.TY == 0; }

// The cells are cache index, key and name, in columns 1 to 3. The readers of these lists depend on
// the order: ShowGroupSizes takes the group key from column 2.
void addListRow(GridModel &list, int index) {
    const CodeCacheEntry &e = Codes()[index];
    list.addItem(NumberText(index) + u'\t' + NumberText(e.K1) + u'\t' + u' ' + e.S1);
}

} // namespace

// Rows are laid down as groups (118), then the rule, then sizes (116). With three groups they take
// rows 1 to 3, the rule is row 4, and the corner Tag becomes "5". Without groups there is no rule
// and the Tag is "1".
void Fill_FzspGridGG(GridModel &sizes) {
    sizes.setRedraw(false);
    sizes.setRows(1);
    InitGrid(QStringLiteral("| C0000 Arr | C0000 K1 | L0000 ") + Startup().SpecCaption + QStringLiteral("(双击)"), sizes,
             ListRowHeight, true, false, false);
    for (int i = 1; i <= Codes().count(); ++i) {
        if (liveEntry(Codes()[i], 118)) {
            addListRow(sizes, i);
            sizes.setTag(sizes.rows() - 1, 2, QStringLiteral("1"));
        }
    }
    if (sizes.rows() > 1) {
        sizes.setRows(sizes.rows() + 1);
        sizes.setRowHeight(sizes.rows() - 1, 2);
        sizes.setBackColour(sizes.rows() - 1, 3, BlackColour);
    }
    sizes.setTag(0, 0, NumberText(sizes.rows()));
    for (int i = 1; i <= Codes().count(); ++i)
        if (liveEntry(Codes()[i], 116))
            addListRow(sizes, i);
    sizes.setRedraw(true);
    sizes.refresh();
}

// Works only on a grid filled by Fill_FzspGridGG, whose Tags it reads. A size row or the rule
// lacks the Tag "1" and leaves the list as it is.
void ShowGroupSizes(GridModel &sizes, int row) {
    if (row < 1 || row >= sizes.rows() || sizes.tag(row, 2) != QStringLiteral("1"))
        return;
    const std::int64_t group = ValWhole(sizes.text(row, 2));
    sizes.setRedraw(false);
    // Cuts the list back to the header, the groups and the rule: a corner Tag of "5" keeps rows 0
    // to 4. The group key is read before this, and the group's sizes are then appended.
    sizes.setRows(static_cast<int>(ValWhole(sizes.tag(0, 0))));
    for (int i = 1; i <= Codes().count(); ++i)
        if (liveEntry(Codes()[i], 116) && Codes()[i].N2 == group)
            addListRow(sizes, i);
    sizes.setRedraw(true);
    sizes.refresh();
}

void Fill_FzspGridYS(GridModel &groups) {
    groups.setRedraw(false);
    groups.setRows(1);
    InitGrid(QStringLiteral("| C0000 Arr | C0000 | L0001 ") + Startup().ModelCaption + QStringLiteral("(组)"), groups,
             ListRowHeight, true, false, false);
    for (int i = 1; i <= Codes().count(); ++i)
        if (liveEntry(Codes()[i], 119))
            addListRow(groups, i);
    groups.setRedraw(true);
    groups.refresh();
}

// A colour belongs to a group when its N2 equals the group's key; the key 0 switches that test
// off.
void Fill_FzspGridDS(GridModel &colours, std::int64_t groupKey) {
    colours.setRedraw(false);
    colours.setRows(1);
    InitGrid(QStringLiteral("| C0000 Arr | C0000 K1 | L0001 ") + Startup().ModelCaption + QStringLiteral("(双击)"), colours,
             ListRowHeight, true, false, false);
    for (int i = 1; i <= Codes().count(); ++i)
        if (liveEntry(Codes()[i], 117) && (groupKey == 0 || Codes()[i].N2 == groupKey))
            addListRow(colours, i);
    colours.setRedraw(true);
    colours.refresh();
}

// All name cells are whitened first, so no earlier group keeps its shade. A grid without data rows
// or without the name column is left alone.
void ShadeFzspGroupRow(GridModel &groups, int row) {
    const int name = 3;
    if (groups.rows() < 2 || groups.cols() <= name)
        return;
    groups.setBackColour(1, name, groups.rows() - 1, name, WhiteColour);
    if (row >= 1 && row < groups.rows())
        groups.setBackColour(row, name, PanelColour);
}

// Replaces the rows but not the layout, so Fill_FzspGridDS must have set up the columns before. A
// blank text returns before the grid is touched, and the colours shown stay.
bool SearchFzspColours(GridModel &colours, const QString &typed) {
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return false;
    colours.setRedraw(false);
    colours.setRows(1);
    for (int i = 1; i <= Codes().count(); ++i) {
        const CodeCacheEntry &e = Codes()[i];
        if (e.Z0 == 117 && e.TY == 0 && (e.PY.contains(text) || e.S1.contains(text)))
            addListRow(colours, i);
    }
    colours.setRedraw(true);
    colours.refresh();
    return true;
}
