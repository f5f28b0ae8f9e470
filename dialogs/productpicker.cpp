/*
 * Runs the product picker: a product list above a matrix of the chosen product's variants, with
 * filter lists and a search box. It needs the request first, then Init_Frm5 for columns and
 * places, then Prepare_Frm5 for the rows. The active list row drives the matrix; a new search text
 * or filter refills the list and empties the matrix. m_listedBy records what the list holds so
 * that typing on can narrow it, and m_matrixRow the row the matrix belongs to. Confirming hands
 * both grids as a ProductPick to the request's writer, or keeps it as the last pick when tracking.
 */
#include "dialogs/productpicker.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/documentkindrules.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/searchwords.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"
#include "core/voiceprompts.h"
#include "platform/twips.h"
#include "ui/entrypoints/dialogs.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Sizes are in twips. In the wide window the three filter columns begin at 12405 - 1650 - 1635 -
// 1635 = 7485, which leaves the list and matrix about the narrow window's whole width. Narrowing
// therefore cuts off the filters without moving the two grids.
constexpr int WideWidth = 12405;
constexpr int NarrowWidth = 7515;
constexpr int FilterWidth = 1650;
constexpr int StripHeight = 615;
constexpr int SearchLimit = 30;
constexpr int MaxMarkedRows = 3000; // header row included

// The code types of the filter lists.
constexpr std::int64_t FeatureType = 131;
constexpr std::int64_t MajorClassType = 121;
constexpr std::int64_t MinorClassType = 122;
constexpr std::int64_t ColourGroupType = 119;

// A feature's tick is its row's state; its name's back colour shows it.
bool featureTicked(const GridModel &features, int row) { return features.rowState(row) != 0; }

// State and colour change together here: the state is what currentFilters reads, the colour is
// what the user sees. Setting one without the other would show a tick that does not filter.
void tickFeature(GridModel &features, int row, bool on) {
    features.setRowState(row, on ? 1 : 0);
    features.setBackColour(row, 3, on ? PanelColour : WhiteColour);
}

// Matrix columns.
constexpr int MatrixSize = 2;  // its Tag: the variant key
constexpr int MatrixColour = 3;
constexpr int MatrixStock = 4;
constexpr int MatrixCount = 5;
constexpr int MatrixPlus = 6;
constexpr int MatrixMinus = 7;

// Product list columns.
constexpr int ListIndex = 3;
constexpr int ListTagPrice = 10;

const QString EmptyMatrixHint = QStringLiteral("||没 有 可 选 记 录");
const QString ChooseRowHint = QStringLiteral("||请 选 择 一 行 记 录");

const QString ProductListLayout = QStringLiteral(
    "| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0000 | L0000 | L0100 款号 | L0200 款名 | C0060 数量 | R0000 吊牌价 ");

void setGeometryTwips(GridModel &grid, int left, int top, int width, int height) {
    grid.setGeometry(TwipsRect(left, top, width, height));
}

// These read the grid's pixel rectangle back into twips, so a value can differ slightly from the
// one set where the twips did not fall on whole pixels.
int leftOf(const GridModel &g) { return PixelsToTwips(g.geometry().left()); }
int topOf(const GridModel &g) { return PixelsToTwips(g.geometry().top()); }
int widthOf(const GridModel &g) { return PixelsToTwips(g.geometry().width()); }

bool isShop(std::int64_t key) { return Find_ZLK1Index(ShopCodeType, key) > 0; }

// The matrix layout of a stock document screen, by the variant options.
QString documentMatrixLayout(bool spec, bool model) {
    // A column the options switch off stays in the layout with the size 0000, so the Matrix column
    // numbers hold for all four forms. A column added or moved here must be followed in those
    // constants. Prepare_Frm5 replaces the heading of the fifth column with the kind's own count
    // caption.
    if (spec && model)
        return QStringLiteral("| 00040 序号 | C0090 规格 | C0090 型号 | Z0090 库存数 | Z0090 异动数 | L0032 ＋| L0032 －");
    if (spec)
        return QStringLiteral("| 00044 序号 | C0120 规格 | C0000 型号 | Z0110 库存数 | Z0110 盘点数 | L0040 ＋| L0000 －");
    if (model)
        return QStringLiteral("| 00044 序号 | C0000 规格 | C0120 型号 | Z0110 库存数 | Z0110 盘点数 | L0040 ＋| L0000 －");
    return QStringLiteral("| 00054 序号 | C0000 规格 | C0000 型号 | Z0165 库存数 | Z0165 盘点数 | L0040 ＋| L0000 －");
}

QString stockOnlyMatrixLayout(bool spec, bool model) {
    // The same first four columns as the document matrix, but no count or step columns.
    // currentPick relies on this: it reads a count only where the grid has that column.
    if (spec && model)
        return QStringLiteral("| 00050 序号 | C0.33 规格 | C0.33 型号 | Z0000 库存数 ");
    if (spec)
        return QStringLiteral("| 00050 序号 | C0.50 规格 | C0000 型号 | Z0000 库存数 ");
    if (model)
        return QStringLiteral("| 00050 序号 | C0000 规格 | C0.50 型号 | Z0000 库存数 ");
    return QStringLiteral("| 00050 序号 | C0000 规格 | C0000 型号 | Z0000 库存数 ");
}

QString genericMatrixLayout(bool spec, bool model) {
    // Columns for the time between Init_Frm5 and Prepare_Frm5, which lays the matrix out again for
    // the request. The captions come from the startup values, so the layout is put together at run
    // time.
    const auto layout = [](const char *specWidth, const char *modelWidth, const char *countWidth) {
        return QStringLiteral("| 00060 序号 | C%1 %2 | C%3 %4 | C%5 数量 | R0000 售价 ")
            .arg(QLatin1String(specWidth), Startup().SpecCaption, QLatin1String(modelWidth), Startup().ModelCaption,
                 QLatin1String(countWidth));
    };
    if (spec && model)
        return layout("0120", "0120", "0120");
    if (spec)
        return layout("0160", "0000", "0160");
    if (model)
        return layout("0000", "0160", "0160");
    return layout("0000", "0000", "0240");
}

// The text with its line breaks dropped and cut to the box's length.
QString searchBoxText(const QString &text) {
    QString clean = text;
    clean.remove(u'\r');
    clean.remove(u'\n');
    // The cut comes after the line breaks are gone, so they do not use up the limit: 30 letters
    // with a line feed among them are all kept.
    return clean.left(SearchLimit);
}

// A key that is no shop in the code cache, 0 included, falls back to this shop.
std::int64_t shopOr(std::int64_t key) { return isShop(key) ? key : Startup().ThisShopId; }

// HeaderShopAsIs hands the key on untested, so 0 or a key that is no shop can come back; the other
// two rules give a known shop or this shop.
std::int64_t pickerShop(PickerShop rule, std::int64_t headerShop) {
    switch (rule) {
    case PickerShop::HeaderShop: return shopOr(headerShop);
    case PickerShop::HeaderShopAsIs: return headerShop;
    case PickerShop::ThisShop: break;
    }
    return Startup().ThisShopId;
}

} // namespace

int PickerWidthSetting() { return static_cast<int>(ValWhole(ReadSetting(QStringLiteral("FRM5"), QStringLiteral("width")))); }

ProductPicker::ProductPicker() {
    // Each grid gets its header row and a column 1 at once, so that code which parks the active
    // cell at (0, 1) has a cell to go to before the real layouts are set.
    for (GridModel *g : {&m_grid1, &m_grid2, &m_features, &m_majors, &m_minors, &m_colourGroups, &m_colours}) {
        g->setRows(1);
        g->setCols(2);
    }
    // A change of the product row the user or the code made builds its matrix.
    QObject::connect(&m_grid1, &GridModel::activeCellChanged, [this](int row, int) {
        // A move within the same row needs no new matrix. The fill methods set m_matrixRow, so a
        // list that is being reset can also keep this handler quiet by setting m_matrixRow to the
        // row it is about to make active.
        if (row != m_matrixRow)
            Show_ProductVariants();
    });
}

// Only stores the request and forgets the last pick; the grids still show the former one until
// Init_Frm5 and Prepare_Frm5 run. The request's header and lines are read again on later clicks,
// not just while preparing.
void ProductPicker::setRequest(const ProductPickRequest &request) {
    m_request = request;
    m_lastPick.reset();
}

bool ProductPicker::tracking() const { return m_request.tracking; }

bool ProductPicker::documentScreen() const { return !tracking() && m_request.rules().stockScreen(); }

// Tracking is tested first here and in the methods around it, so the rules of a document kind are
// not consulted for a tracking request.
bool ProductPicker::stockOnlyMatrix() const { return tracking() || m_request.rules().retail(); }

// The shop button of the caller's screen is its header's shop on every
// screen (butCK_BR, butLS_BR, butPF_BR, butPD_BR, butRK_BR).
std::int64_t ProductPicker::listShop() const {
    if (tracking() || !m_request.header)
        return Startup().ThisShopId;
    return pickerShop(m_request.rules().pickerListShop, m_request.header->shop.key());
}

std::int64_t ProductPicker::filterShop() const {
    if (tracking() || !m_request.header)
        return Startup().ThisShopId;
    return pickerShop(m_request.rules().pickerFilterShop, m_request.header->shop.key());
}

std::int64_t ProductPicker::matrixShop() const {
    if (tracking())
        return Startup().ThisShopId;
    // The outer shopOr matters for HeaderShopAsIs: the list may be asked for a key that is no
    // shop, but the matrix then shows this shop's stock. A missing header counts as key 0 and ends
    // the same way.
    const std::int64_t button = m_request.header ? m_request.header->shop.key() : 0;
    return shopOr(pickerShop(m_request.rules().pickerMatrixShop, button));
}

// ---- layout ----

void ProductPicker::placeStrip(int value) {
    // Places the strip from the right edge inwards, each control from the one before it, so the
    // order of the assignments counts. In the wide window the size button stands at 12405 - 510 =
    // 11895, the end button at 11895 - 60 - 1800 = 10035 and the OK button at 10035 - 60 - 1800 =
    // 8175. The window's width and height must be set before the call.
    PickerLayout &l = m_layout;
    const int w = l.width;
    const int h = l.height;
    // The strip's top is h - 615 + 30 = h - 585, the same 585 that the grids' layout subtracts to
    // end just above it.
    l.strip = QRect(0, h - StripHeight + 30, w, StripHeight);
    const int buttonLeft = w - 60 - 450;
    l.widLeft = QRect(buttonLeft, 75, 450, 450);
    l.widRight = QRect(buttonLeft, 75, 450, 450);
    // For a setting other than 0 or 1 the buttons keep the width they have, or take 1800 when none
    // has been laid out yet.
    int buttonWidth = l.end.width() > 0 ? l.end.width() : 1800;
    if (value == 0)
        buttonWidth = 1800;
    else if (value == 1)
        buttonWidth = 1320;
    l.end = QRect(l.widLeft.left() - 60 - buttonWidth, 75, buttonWidth, 450);
    l.ok = QRect(l.end.left() - 60 - buttonWidth, 75, buttonWidth, 450);
    l.icon = QRect(60, l.end.top() + 15, 420, 420);
    l.search = QRect(l.icon.left() + l.icon.width() + 30, l.icon.top(), 3000, l.icon.height());
    l.check = QRect(l.search.left() + l.search.width() + 120, l.search.top() + 105, 900, 255);
}

void ProductPicker::Apply_Frm5Width(const Options &options) {
    m_layout.height = m_mainHeight;
    // Any setting other than 0 counts as narrow here, and the call writes it back as 1, so the
    // later layout finds one of the two known values.
    if (PickerWidthSetting() != 0) {
        CMD_WidLeft_Click();
    } else {
        m_layout.width = WideWidth;
        placeStrip(0);
        m_layout.widLeftShown = true;
        m_layout.widRightShown = false;
    }
    (void)options;
    if (m_hooks.laidOut)
        m_hooks.laidOut();
}

// The filter lists are only hidden: their rows and choices stay, and currentFilters goes on using
// them while the window is narrow.
void ProductPicker::CMD_WidLeft_Click() {
    m_layout.width = NarrowWidth;
    placeStrip(1);
    m_layout.widRightShown = true;
    m_layout.widLeftShown = false;
    m_layout.filtersShown = false;
    for (GridModel *g : {&m_features, &m_majors, &m_minors, &m_colourGroups, &m_colours})
        g->setVisible(false);
    WriteSetting(QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("1"));
    if (m_hooks.laidOut)
        m_hooks.laidOut();
}

void ProductPicker::CMD_WidRight_Click(const Options &options) {
    m_layout.width = WideWidth;
    placeStrip(0);
    m_layout.widLeftShown = true;
    m_layout.widRightShown = false;
    m_layout.filtersShown = true;
    // The setting must be written before the layout below, which reads it back to choose the width
    // and decide whether the filters show. With the old value still stored it would lay out the
    // narrow window again.
    WriteSetting(QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("0"));
    // Laid out again for the wide window; the list and the matrix keep the
    // columns, locks and rows this opening gave them.
    Init_Frm5Layout(options, false);
}

void ProductPicker::Init_Frm5(const Options &options) { Init_Frm5Layout(options, true); }

// withColumns is true for an opening and false when an open picker is widened. InitGrid would undo
// the columns and locks Prepare_Frm5 has set, so widening moves the two main grids and leaves
// their contents alone. The filter lists are refilled in both cases, which drops their choices.
void ProductPicker::Init_Frm5Layout(const Options &options, bool withColumns) {
    const int value = PickerWidthSetting();
    PickerLayout &l = m_layout;
    if (value == 0)
        l.width = WideWidth;
    else if (value == 1)
        l.width = NarrowWidth;
    l.height = m_mainHeight;
    placeStrip(value);
    if (value == 0) {
        l.widLeftShown = true;
        l.widRightShown = false;
    } else if (value == 1) {
        l.widLeftShown = false;
        l.widRightShown = true;
    }
    l.filtersShown = value == 0;
    setSearchText(QString());

    // Only a new line offers continuous picking, and a tick left from an earlier opening is kept
    // for it. Insert, Modify and PickProduct take one product, so the tick is removed as well as
    // hidden; afterWrite looks at the tick alone.
    if (m_request.command == LineCommand::New) {
        m_continuousShown = true;
    } else if (m_request.command == LineCommand::Insert || m_request.command == LineCommand::Modify ||
               m_request.command == LineCommand::PickProduct) {
        m_continuousShown = false;
        m_continuousTicked = false;
    }

    // The filters come first because the matrix width of the wide window is taken from the left
    // edge of the colour group list.
    layOutFilters(options, value);

    const int w = l.width;
    const int h = l.height;
    const int t = h - 585;
    const bool spec = options.checked(OptionCheck::UseSpec);
    const bool model = options.checked(OptionCheck::UseModel);
    // The matrix takes four tenths of the window's height and ends at t + 15, just over the
    // strip's edge. With h = 6585, t is 6000, the matrix is 2634 high and its top lies at 6000 -
    // 2634 + 15 = 3381.
    const int matrixHeight = static_cast<int>(RoundHalfEven(0.4 * h));
    const int matrixWidth = value != 0 ? w + 30 : leftOf(m_colourGroups) + 30;
    m_grid2.setRedraw(false);
    setGeometryTwips(m_grid2, -15, t - matrixHeight + 15, matrixWidth, matrixHeight);
    if (withColumns)
        InitGrid(genericMatrixLayout(spec, model), m_grid2, 24, false, false, false);
    m_grid2.setVisible(true);
    m_grid2.setRedraw(true);
    m_grid2.refresh();

    m_grid1.setRedraw(false);
    // The list hangs on the matrix's place, so the matrix must be placed first. It ends 15 twips
    // below the matrix's top, so that the two borders overlap and show as one line.
    setGeometryTwips(m_grid1, -15, -15, widthOf(m_grid2), topOf(m_grid2) + 30);
    if (withColumns) {
        InitGrid(ProductListLayout, m_grid1, 28, false, false, false);
        m_grid1.setReadOnly(true);
        m_grid1.setAllowUserSort(true);
    }
    m_grid1.setRedraw(true);
    m_grid1.refresh();
    if (m_hooks.laidOut)
        m_hooks.laidOut();
}

void ProductPicker::layOutFilters(const Options &options, int value) {
    const int w = m_layout.width;
    const int t = m_layout.height - 585;
    const bool shown = value == 0;
    const bool model = options.checked(OptionCheck::UseModel);
    const auto prepare = [](GridModel &g, const QString &layout) {
        g.setRedraw(false);
        // Cutting back to the header row first lets fillCodeList append to an empty list; without
        // it a second layout would list every code twice.
        g.setRows(1);
        InitGrid(layout, g, 27, true, false, false);
        g.setReadOnly(true);
    };
    const auto finish = [shown](GridModel &g) {
        g.setRedraw(true);
        g.refresh();
        g.setVisible(shown);
    };

    const int tzLeft = w - FilterWidth;
    setGeometryTwips(m_features, tzLeft, -15, w - tzLeft + 15, t + 30);
    prepare(m_features, QStringLiteral("| C0000 Arr | C0000 K1 | L0001 特 征 "));
    fillCodeList(m_features, FeatureType, true);
    // Features are ticked, several at a time, through GridTZ_Click. The other filter lists use the
    // active row as their single choice, so only this one has selection turned off.
    m_features.setSelectionMode(GridSelectionMode::None);
    finish(m_features);

    // With models in use the class lists take the upper half, rounded to a multiple of 15 twips,
    // and the colour lists the lower. For t = 6000 the height is 200 * 15 + 30 = 3030, the colour
    // lists start at 3000 and are 3015 high, ending at 6015 like the feature list. Without models
    // the class lists take the full height and the colour lists shrink to a strip of 15 twips.
    const int classHeight = model ? static_cast<int>(RoundHalfEven(t / 30.0)) * 15 + 30 : t + 30;
    const int xlLeft = tzLeft - 1635;
    setGeometryTwips(m_minors, xlLeft, -15, FilterWidth, classHeight);
    prepare(m_minors, QStringLiteral("| C0000 Arr | C0000 | L0010 小类 "));
    fillCodeList(m_minors, MinorClassType, true);
    finish(m_minors);

    const int dlLeft = xlLeft - 1635;
    setGeometryTwips(m_majors, dlLeft, -15, FilterWidth, classHeight);
    prepare(m_majors, QStringLiteral("| C0000 Arr | C0000 | L0010 大类 "));
    fillCodeList(m_majors, MajorClassType, true);
    finish(m_majors);

    const int ysTop = -15 + classHeight - 15;
    const int ysHeight = t - ysTop + 15;
    setGeometryTwips(m_colourGroups, dlLeft, ysTop, FilterWidth, ysHeight);
    // The colour group list has no cache index in column 1, which is why it is filled with
    // indexColumn false.
    prepare(m_colourGroups, QStringLiteral("| C0000 | C0000 | L0010 ") + Startup().ModelCaption + QStringLiteral("(组)"));
    fillCodeList(m_colourGroups, ColourGroupType, false);
    finish(m_colourGroups);

    setGeometryTwips(m_colours, xlLeft, ysTop, FilterWidth, ysHeight);
    prepare(m_colours, QStringLiteral("| C0000 Arr | C0000 | L0010 ") + Startup().ModelCaption);
    fillCodeList(m_colours, ColourCodeType, true);
    finish(m_colours);
}

// Every offered code of the type in cache order (with a parent key, only
// those under it: a minor class's major class N1, a colour's group N2).
// Cells are written one by one, so a tab in a name stays in its cell.
void ProductPicker::fillCodeList(GridModel &grid, std::int64_t type, bool indexColumn, std::int64_t parentKey,
                                 bool byGroup) {
    // Rows are appended, so the caller clears the list first. A parentKey of 0 sets no limit,
    // which is how the lists come back in full when a major class or colour group is given up.
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != type || e.KD <= 0 || e.TY != 0)
            continue;
        if (parentKey != 0 && (byGroup ? e.N2 : e.N1) != parentKey)
            continue;
        const int r = grid.rows();
        grid.setRows(r + 1);
        grid.setText(r, 1, indexColumn ? NumberText(static_cast<std::int64_t>(i)) : QStringLiteral(" "));
        // Column 2 holds the code's key in all five lists; currentFilters and the click handlers
        // read the choice from there.
        grid.setText(r, 2, NumberText(e.K1));
        // The leading blank is only for display. currentFilters trims a feature's name before
        // looking for it in product names.
        grid.setText(r, 3, QLatin1Char(' ') + e.S1);
        // A new feature row starts unticked, with state and colour set explicitly.
        if (&grid == &m_features)
            tickFeature(grid, r, false);
    }
}

// ---- the request's document ----

QString ProductPicker::Get_DocumentProductKeys() const {
    // An empty result means that nothing gets marked: for tracking, for a kind without a stock
    // screen, for a document without lines, and for one above the row limit, where marking is left
    // out altogether.
    if (tracking() || !m_request.rules().stockScreen() || !m_request.lines)
        return QString();
    const GridModel &lines = *m_request.lines;
    const int rows = lines.rows();
    if (rows > MaxMarkedRows || rows < 2)
        return QString();
    // One slot of nine characters per line, allocated in one go and overwritten in place. The keys
    // 123 and 45678 give "123," and "45678,", each filled up with blanks to nine. The slot is cut
    // to nine before it is written, so the buffer keeps its length and the later slots their
    // places.
    QString buffer((rows - 1) * 9, u' ');
    for (int r = 1; r < rows; ++r) {
        const QString slot = (ConstLineRow(lines, m_request.kind, r).productKeyText() + u',').left(9);
        buffer.replace((r - 1) * 9, slot.size(), slot);
    }
    return buffer.trimmed();
}

// Gives 0 for no current product: no lines, no active line, or a kind that is neither a stock
// screen nor retail. Prepare_Frm5 then builds the plain list.
std::int64_t ProductPicker::Get_ActiveLineProduct() const {
    if (tracking() || !m_request.lines)
        return 0;
    if (!m_request.rules().stockScreen() && !m_request.rules().retail())
        return 0;
    const int r = m_request.lines->activeRow();
    if (r < 1)
        return 0;
    return static_cast<std::int64_t>(Val(ConstLineRow(*m_request.lines, m_request.kind, r).productKeyText()));
}

// The value is this shop's type, not a plain yes, so callers test for more than 0. An index
// outside the cache gives 0, and shops of type 1 or 2 are not offered products whose ZB is 3.
int ProductPicker::Check_ProductOffered(int productIndex) {
    if (productIndex < 1 || productIndex > Products().count())
        return 0;
    if ((Startup().ThisShopType == 1 || Startup().ThisShopType == 2) && Products()[productIndex].ZB == 3)
        return 0;
    return Startup().ThisShopType;
}

// ---- preparing ----

// A row: the product's index, then its picker row text, unless a field
// of the product holds a tab, which would shift the cells.
void ProductPicker::addProductRow(int index) {
    const ProductCacheEntry &e = Products()[index];
    const auto hasTab = [](const CacheText &t) { return t.utf8().contains('\t'); };
    if (!hasTab(e.BAHA) && !hasTab(e.MICE)) {
        m_rowBuffer.resize(0); // keeps its room: clear() would free it for every row
        char digits[16];
        const char *end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        m_rowBuffer.append(QLatin1StringView(digits, end - digits));
        m_rowBuffer.append(u'\t');
        m_rowBuffer.append(Products().preparedPickRow(index));
        m_grid1.addListRow(m_rowBuffer);
        return;
    }
    // The slow way sets the cells singly, so a tab in a name stays inside its cell. The last two
    // columns are counted from the end of the split row text: a tab in BAHA or MICE adds fields
    // further forward but leaves the last two where they are.
    const int r = m_grid1.rows();
    m_grid1.setRows(r + 1);
    const QStringList fields = QString(e.PickRowText).split(u'\t');
    const QStringList cells = {NumberText(static_cast<std::int64_t>(index)), NumberText(e.ID),
                               NumberText(static_cast<std::int64_t>(index)), NumberText(e.K1), QString(),
                               e.DT.toString(), e.BAHA, e.MICE,
                               fields.size() >= 2 ? fields[fields.size() - 2] : QString(),
                               fields.isEmpty() ? QString() : fields.last()};
    for (int c = 0; c < cells.size(); ++c)
        m_grid1.setText(r, c + 1, cells[c]);
}

// Init_Frm5 must have run, as the list's place and the matrix's top are read back from the grids.
// The order inside matters too: state is reset, the matrix gets its columns, the list is filled,
// and the current product is chosen last.
void ProductPicker::Prepare_Frm5(const Options &options) {
    const bool spec = options.checked(OptionCheck::UseSpec);
    const bool model = options.checked(OptionCheck::UseModel);
    const std::int64_t shop = listShop();
    const QString keys = Get_DocumentProductKeys();
    const std::int64_t current = Get_ActiveLineProduct();

    // Clearing the text can itself refill the list when the picker is visible, and that refill
    // sets m_listedBy. The resets further down must therefore come after it.
    setSearchText(QString());
    for (GridModel *g : {&m_majors, &m_minors, &m_colourGroups, &m_colours})
        g->setActiveCell(0, 1);

    m_grid1.setRedraw(false);
    m_grid2.setRedraw(false);
    m_listedBy.reset();
    m_listMarked = false;
    // Set to 0 before the list's active cell goes to the header row, so that the handler sees no
    // change of product and builds no matrix in between.
    m_matrixRow = 0;
    m_matrixIcons = false;
    m_firstRowHeld = false;
    m_grid1.setRows(1);
    m_grid1.setActiveCell(0, 1);
    m_grid2.setRows(1);
    m_grid2.setActiveCell(0, 1);

    if (documentScreen()) {
        // The count column is the only one left open for typing. The step columns are locked but
        // still answer clicks, through Grid2_Click.
        InitGrid(documentMatrixLayout(spec, model), m_grid2, 28, false, false, false);
        m_grid2.setText(0, MatrixCount, m_request.rules().countCaption);
        m_grid2.setReadOnly(false);
        m_grid2.setSelectionMode(GridSelectionMode::Free);
        for (int c = 1; c < m_grid2.cols(); ++c)
            m_grid2.setColumnLocked(c, c != MatrixCount);
    } else {
        InitGrid(stockOnlyMatrixLayout(spec, model), m_grid2, 28, false, false, false);
        // No counts are typed for tracking and retail, so the whole matrix is locked and a click
        // selects a row, which Pick_TrackedProduct takes as the chosen variant.
        m_grid2.setReadOnly(true);
        m_grid2.setSelectionMode(GridSelectionMode::ByRow);
        for (int c = 1; c < m_grid2.cols(); ++c)
            m_grid2.setColumnLocked(c, true);
    }

    // The list is the one the search box's refill gives with no words when
    // nothing else tells them apart: typing on then narrows it in place.
    const ListFilters filters = currentFilters();
    bool refillsTheSame = filters.none() && shop == filterShop();
    std::vector<int> indexes;
    const auto listed = [&](const ProductCacheEntry &e, int index) {
        if (!(e.K1 > 0 && e.BDTY == 0 && !e.KCSS.isEmpty() && ShopEntryOfUtf8(e.KCSS.utf8(), shop).has_value()))
            return false;
        if (Check_ProductOffered(index) > 0)
            return true;
        refillsTheSame = false; // the refill has no such test
        return false;
    };
    const auto markIfInDocument = [this, &keys](int row, const ProductCacheEntry &e) {
        if (!keys.isEmpty() && keys.contains(NumberText(e.K1))) {
            m_grid1.setForeColour(row, 1, row, 9, BlueColour);
            m_listMarked = true;
        }
    };
    const ProductCache &products = Products();
    // The current line's product goes to row 1 without the tests of listed, so it shows even when
    // the shop no longer holds it. The second loop skips it to avoid listing it twice. m_listedBy
    // stays unset here, since this order is not the one a refill gives, and the first refill tests
    // the whole cache.
    if (!tracking() && current != 0) {
        for (int i = products.count(); i >= 1; --i) {
            if (products[i].K1 == current) {
                addProductRow(i);
                m_grid1.setForeColour(1, 1, 1, m_grid1.cols() - 1, BlueColour);
                m_listMarked = true;
                m_firstRowHeld = true;
                break;
            }
        }
        for (int i = products.count(); i >= 1; --i) {
            const ProductCacheEntry &e = products[i];
            if (e.K1 == current || !listed(e, i))
                continue;
            addProductRow(i);
            markIfInDocument(m_grid1.rows() - 1, e);
        }
    } else {
        // From the last index down, the same order as Filter_ProductList. The collected indexes
        // must match the rows one for one, or narrowing would keep the wrong rows.
        for (int i = products.count(); i >= 1; --i) {
            const ProductCacheEntry &e = products[i];
            if (!listed(e, i))
                continue;
            addProductRow(i);
            indexes.push_back(i);
            markIfInDocument(m_grid1.rows() - 1, e);
        }
        if (refillsTheSame)
            m_listedBy = ListedBy{QString(), filters.key, std::move(indexes)};
    }

    m_grid2.setRedraw(true);
    m_grid2.refresh();
    const int t = m_layout.height - 585;
    // Without specs and models the matrix has nothing to tell variants apart, so it is hidden and
    // the list takes its room. It is still filled, as confirming reads the variants from it.
    if (spec || model) {
        m_grid2.setVisible(true);
        setGeometryTwips(m_grid1, leftOf(m_grid1), topOf(m_grid1), widthOf(m_grid1), topOf(m_grid2) + 30);
    } else {
        m_grid2.setVisible(false);
        setGeometryTwips(m_grid1, leftOf(m_grid1), topOf(m_grid1), widthOf(m_grid1), t - topOf(m_grid1) + 15);
    }
    m_grid1.setRedraw(true);
    m_grid1.refresh();
    // The current line's product is the chosen one, its matrix built.
    if (m_firstRowHeld)
        m_grid1.setActiveCell(1, 1);
    if (m_hooks.laidOut)
        m_hooks.laidOut();
}

// ---- the search box and the filters ----

void ProductPicker::setSearchText(const QString &text) {
    // The cleaned text is stored before the hook runs, so the box can show the shortened text. An
    // unchanged text does not refill, and neither does a hidden picker.
    const QString clean = searchBoxText(text);
    const bool changed = clean != m_search;
    m_search = clean;
    if (m_hooks.searchTextShown)
        m_hooks.searchTextShown();
    if (changed && m_visible)
        Filter_ProductList();
}

bool ProductPicker::Text1_KeyDown(int key) {
    // True means the key was used up. With no product listed, all three keys are left to the box,
    // so Delete then acts as it does in any text field.
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Delete)
        return false;
    const int rows = m_grid1.rows();
    if (rows < 2)
        return false;
    const int active = m_grid1.activeRow();
    // The arrows move through the list while the focus stays in the search box, and they wrap
    // round. With rows = 4, Down goes from 3 to 1 and from the header row to 1, and Up goes from 1
    // to 3. Up from the header row chooses nothing.
    if (key == Qt::Key_Up) {
        if (active == 1)
            chooseProductRow(rows - 1);
        else if (active > 1)
            chooseProductRow(active - 1);
    } else if (key == Qt::Key_Down) {
        chooseProductRow(active >= rows - 1 ? 1 : std::max(active, 0) + 1);
    } else {
        setSearchText(QString());
    }
    if (m_hooks.focusSearch)
        m_hooks.focusSearch();
    return true;
}

ProductPicker::ListFilters ProductPicker::currentFilters() const {
    ListFilters f;
    // An active header row means no choice and gives 0. This is why the lists are reset by making
    // cell (0, 1) active.
    const auto chosenKey = [](const GridModel &g) -> std::int64_t {
        const int r = g.activeRow();
        return r >= 1 ? ValWhole(g.text(r, 2)) : 0;
    };
    f.major = chosenKey(m_majors);
    f.minor = chosenKey(m_minors);
    const std::int64_t colour = chosenKey(m_colours);
    // The commas on both sides make the search in a product's list exact: ",12," is not found in
    // ",112,".
    if (m_colourGroups.activeRow() >= 1) {
        f.group = m_colourGroups.text(m_colourGroups.activeRow(), 2);
        if (!f.group.isEmpty())
            f.group = u',' + f.group + u',';
    }
    f.colourText = colour != 0 ? u',' + NumberText(colour) + u',' : QString();
    for (int r = 1; r < m_features.rows(); ++r) {
        if (featureTicked(m_features, r) && Val(m_features.text(r, 2)) > 0)
            f.features.append({NumberText(ValWhole(m_features.text(r, 2))), m_features.text(r, 3).trimmed()});
    }
    QStringList featureKeys;
    for (const ListFilters::Feature &feature : f.features)
        featureKeys << feature.key;
    // The key stands for the whole filter state, so two refills can be compared by one text. Shop
    // 7 with colour group 12 and the features 5 and 9 gives "7|0|0||,12,|5,9". A filter added to
    // passesClasses or passesStock must be added here as well, or narrowing would reuse a list
    // made under other filters.
    f.key = QStringList{NumberText(filterShop()), NumberText(f.major), NumberText(f.minor), f.colourText, f.group,
                        featureKeys.join(u',')}
                .join(u'|');
    return f;
}

// The shop is part of the key but not of this test; Prepare_Frm5 compares the shops itself.
bool ProductPicker::ListFilters::none() const {
    return major == 0 && minor == 0 && colourText.isEmpty() && group.isEmpty() && features.isEmpty();
}

// Refills the list from the search words and filters in one of three ways: the rows stay if the
// result is the same, rows are dropped when narrowing, and otherwise they are written anew. The
// matrix is emptied in each case.
void ProductPicker::Filter_ProductList() {
    const std::int64_t shop = filterShop();
    const SearchWords words(m_search);
    const ListFilters filters = currentFilters();
    const std::int64_t major = filters.major;
    const std::int64_t minor = filters.minor;
    const QString &group = filters.group;
    const QString &colourText = filters.colourText;
    const auto &features = filters.features;
    const QString &filterKey = filters.key;

    m_grid1.setRedraw(false);
    // When a line is modified, row 1 holds its product and stays through every refill, so the
    // found products start at row 2.
    const int first = m_request.command == LineCommand::Modify && m_firstRowHeld ? 2 : 1;
    // Typing on (the words extend the last refill's, the filters stay)
    // lists a part of the products listed now: only they are tested.
    const bool narrowing = m_listedBy.has_value() && m_listedBy->filters == filterKey &&
                           words.text().startsWith(m_listedBy->words) &&
                           static_cast<int>(m_listedBy->indexes.size()) == m_grid1.rows() - first;
    // Candidate k stands in grid row first + k, which is why the size test above must hold and why
    // keptRows can be worked out from k. The indexes may be moved out because m_listedBy is set
    // anew at the end.
    std::vector<int> candidates;
    if (narrowing)
        candidates = std::move(m_listedBy->indexes);
    std::vector<int> found;
    std::vector<int> keptRows; // narrowing: the grid rows of the products found
    const ProductCache &products = Products();
    // The filters other than the words, cheap ones first. A product listed
    // under the same filters has passed them: narrowing tests the words only.
    const auto passesClasses = [&](const ProductCacheEntry &e) {
        return e.K1 > 0 && e.BDTY == 0 && !e.KCSS.isEmpty() && (major == 0 || e.DLFL == major) &&
               (minor == 0 || e.XLFL == minor);
    };
    const auto passesStock = [&](const ProductCacheEntry &e) {
        if (!ShopEntryOfUtf8(e.KCSS.utf8(), shop))
            return false;
        if (!group.isEmpty() && !e.ColourGroupList.value().contains(group))
            return false;
        if (!colourText.isEmpty() && !e.ColourList.value().contains(colourText))
            return false;
        if (features.isEmpty())
            return true;
        const QString teze = e.TEZE;
        const QString name = e.MICE;
        // Every ticked feature has to be met, either by its key in TEZE or by its name within the
        // product's name.
        for (const ListFilters::Feature &f : features) {
            if (!teze.contains(f.key) && !name.contains(f.name))
                return false;
        }
        return true;
    };
    const int count = narrowing ? static_cast<int>(candidates.size()) : products.count();
    for (int k = 0; k < count; ++k) {
        // Without narrowing the cache is walked from its end: with 500 products k = 0 gives index
        // 500 and k = 499 gives index 1. Candidates already have that order, so both ways list the
        // products alike.
        const int i = narrowing ? candidates[static_cast<std::size_t>(k)] : products.count() - k;
        // A candidate comes from an earlier refill, so it is checked against the present count
        // before it is used as an index.
        if (i < 1 || i > products.count())
            continue;
        if (narrowing && k + 16 < count) {
            // The candidates lie scattered over the cache: fetch ahead.
            products.prefetchPrepared(candidates[static_cast<std::size_t>(k + 16)],
                                      candidates[static_cast<std::size_t>(k + 8)]);
        }
        const ProductCacheEntry &e = products[i];
        if (!narrowing && !passesClasses(e))
            continue;
        // The search words first: while typing they turn most products away.
        if (!words.isEmpty() && !words.matches(products.preparedSearchText(i)))
            continue;
        if (!narrowing && !passesStock(e))
            continue;
        found.push_back(i);
        if (narrowing)
            keptRows.push_back(first + k);
    }
    // A keystroke that leaves the list as it was (typing on within the
    // same products) keeps its rows, as they would be written again.
    bool same = m_grid1.rows() - first == static_cast<int>(found.size());
    // Equal counts are not enough for a full pass, so each row's index is compared too. When
    // narrowing they are enough, since the found products are a part of the listed ones in the
    // same order.
    for (std::size_t k = 0; same && !narrowing && k < found.size(); ++k)
        same = ValWhole(m_grid1.text(first + static_cast<int>(k), ListIndex)) == found[k];
    if (narrowing && !same) {
        // The rows found are listed already, in this order: the others go
        // and the rest are kept as they would be written again.
        std::vector<int> rows(static_cast<std::size_t>(first));
        std::iota(rows.begin(), rows.end(), 0);
        rows.insert(rows.end(), keptRows.begin(), keptRows.end());
        m_grid1.keepRows(rows);
        same = true;
    }
    if (same) {
        // Kept rows must look newly written: the active row goes back above the found ones, and
        // the blue marks are painted black. The paint starts at first, so the held product of a
        // modified line stays blue.
        if (m_grid1.activeRow() > first - 1)
            m_grid1.setActiveCell(first - 1, 1);
        if (m_listMarked && m_grid1.rows() > first)
            m_grid1.setForeColour(first, 1, m_grid1.rows() - 1, m_grid1.cols() - 1, BlackColour);
        m_listMarked = false;
    } else {
        m_grid1.setRows(first);
        for (const int i : found)
            addProductRow(i);
        m_listMarked = false;
    }
    // The next call compares against these words, filters and indexes. Each index must match a row
    // from first on, so code that changes the list's rows elsewhere has to reset m_listedBy, as
    // Grid1_AfterSort does.
    m_listedBy = ListedBy{words.text(), filterKey, std::move(found)};
    if (m_grid1.rows() == 2)
        m_grid1.setActiveCell(1, 1);
    m_grid1.setRedraw(true);
    m_grid1.refresh();
    emptyMatrix();
}

// m_matrixRow is cleared with the rows; otherwise choosing the same list row again would be taken
// for no change and the matrix would stay empty.
void ProductPicker::emptyMatrix() {
    m_grid2.setRows(1);
    m_matrixRow = 0;
}

// The old choice of a minor class is dropped with the list, so callers must refill the products
// after this call and not before. A major class of 0 lists all minor classes.
void ProductPicker::Fill_MinorClassFilter(std::int64_t majorClass) {
    m_minors.setRedraw(false);
    m_minors.setRows(1);
    m_minors.setActiveCell(0, 1);
    fillCodeList(m_minors, MinorClassType, true, majorClass, false);
    m_minors.setRedraw(true);
    m_minors.refresh();
}

// Works as Fill_MinorClassFilter does, but limits by the colour's group (N2), hence the true for
// byGroup.
void ProductPicker::Fill_ColourFilter(std::int64_t colourGroup) {
    m_colours.setRedraw(false);
    m_colours.setRows(1);
    m_colours.setActiveCell(0, 1);
    fillCodeList(m_colours, ColourCodeType, true, colourGroup, true);
    m_colours.setRedraw(true);
    m_colours.refresh();
}

// A click on a feature turns its tick over, and a click on the header row removes all ticks. Any
// other row leaves the ticks alone and just refills.
void ProductPicker::GridTZ_Click(int row) {
    m_features.setRedraw(false);
    if (row >= 1 && row < m_features.rows()) {
        tickFeature(m_features, row, !featureTicked(m_features, row));
    } else if (row == 0) {
        for (int r = 1; r < m_features.rows(); ++r)
            tickFeature(m_features, r, false);
    }
    m_features.setRedraw(true);
    m_features.refresh();
    Filter_ProductList();
}

// A click outside the rows, the header included, gives up the major class and brings back all
// minor classes. The minor list is rebuilt before the products are filtered, so that no minor
// class of another major class still takes part.
void ProductPicker::GridDL_Click(int row) {
    if (row >= 1 && row < m_majors.rows()) {
        m_majors.setActiveCell(row, m_majors.activeCol() > 0 ? m_majors.activeCol() : 1);
        Fill_MinorClassFilter(ValWhole(m_majors.text(row, 2)));
    } else {
        m_majors.setActiveCell(0, 1);
        Fill_MinorClassFilter(0);
    }
    Filter_ProductList();
}

void ProductPicker::GridYS_Click(int row) {
    if (row >= 1 && row < m_colourGroups.rows()) {
        m_colourGroups.setActiveCell(row, m_colourGroups.activeCol() > 0 ? m_colourGroups.activeCol() : 1);
        Fill_ColourFilter(ValWhole(m_colourGroups.text(row, 2)));
    } else {
        m_colourGroups.setActiveCell(0, 1);
        Fill_ColourFilter(0);
    }
    Filter_ProductList();
}

void ProductPicker::GridXL_Click(int row) {
    // A row outside the list becomes 0, the header row, which currentFilters reads as no choice.
    m_minors.setActiveCell(row >= 1 && row < m_minors.rows() ? row : 0, 1);
    Filter_ProductList();
}

void ProductPicker::GridDS_Click(int row) {
    m_colours.setActiveCell(row >= 1 && row < m_colours.rows() ? row : 0, 1);
    Filter_ProductList();
}

// ---- the product list ----

void ProductPicker::chooseProductRow(int row) {
    if (row < 0 || row >= m_grid1.rows())
        return;
    // A change of the active row normally builds the matrix through the handler set in the
    // constructor. The test below covers a row that was active already while its matrix had been
    // emptied by a refill.
    m_grid1.setActiveCell(row, 1);
    if (row != m_matrixRow)
        Show_ProductVariants();
}

// With the matrix hidden there is no variant to choose, so a double click on the product confirms
// it. With the matrix shown the double click has to be made there.
void ProductPicker::Grid1_DoubleClick() {
    if (!m_grid2.visible())
        CMD_Ok_Click();
}

void ProductPicker::Grid1_AfterSort() {
    m_listedBy.reset(); // the rows are no longer newest first
    // Sorting moves products to other rows, so m_matrixRow no longer tells which product the
    // matrix shows. The choice is dropped and the matrix is built for no row, which empties it.
    m_grid1.setActiveCell(0, 1);
    Show_ProductVariants();
}

// ---- the matrix ----

void ProductPicker::Show_ProductVariants() {
    // Tracking and retail are asked first and get the stock-only form; a kind that is neither
    // retail nor a stock screen leaves the matrix rows as they are.
    if (stockOnlyMatrix())
        Fill_VariantMatrixStockOnly(matrixShop());
    else if (m_request.rules().stockScreen())
        Fill_VariantMatrix(matrixShop());
    Update_MatrixTotals();
}

void ProductPicker::Fill_VariantMatrix(std::int64_t shop) {
    m_grid2.setRedraw(false);
    m_grid2.setRows(1);
    const int active = m_grid1.activeRow();
    // Noted even when the product turns out to have no stock entry, so that the handler does not
    // try the same row again.
    m_matrixRow = active >= 1 ? active : 0;
    // True when the layout has the two step columns, numbers 6 and 7; only then are their cells
    // aligned.
    m_matrixIcons = m_grid2.cols() - 1 > 6;
    // The product is found through the cache index kept in the row, as the row number says nothing
    // once the list is filtered or sorted. No active row gives 0, which leaves the matrix empty.
    const int index = active >= 1 ? static_cast<int>(ValWhole(m_grid1.text(active, ListIndex))) : 0;
    if (index >= 1 && index <= Products().count()) {
        const ProductCacheEntry &p = Products()[index];
        const std::optional<ShopStockEntry> entry = FindShopStockEntry(p.KCSS, shop);
        const bool modify = m_request.command == LineCommand::Modify;
        // Counts already in the document are shown for kinds that do not count stock, and for a
        // stock take only when it keeps a single row. A stock take without a header gets none.
        const bool presets = !m_request.rules().counted() ||
                             (m_request.header && m_request.header->method.caption == StockTakeDisplay::SingleRow);
        // A Modify presets only the line it rewrites.
        std::optional<ConstLineRow> modified;
        if (modify && m_request.lines && m_request.lines->activeRow() >= 1)
            modified.emplace(*m_request.lines, m_request.kind, m_request.lines->activeRow());
        int n = 0;
        for (const VariantEntry &v : entry ? entry->variants : QList<VariantEntry>()) {
            ++n;
            const QString size = Get_ZLK1Name(SizeCodeType, ValWhole(v.sizeKey));
            const QString colour = Get_ZLK1Name(ColourCodeType, ValWhole(v.colourKey));
            // Zero and negative stock show as an empty cell. The pick's stock text is read from
            // this cell, so it is empty too.
            const QString stock = Val(v.quantity) > 0 ? v.quantity : QString();
            QString count;
            if (presets && m_request.lines) {
                if (modify) {
                    // Product and variant key must both match, so if the user picks another
                    // product while modifying a line, no count is carried over to it.
                    if (modified && modified->productKey() == p.K1 && modified->variantKeyText() == v.variantKey) {
                        const QString quantity = m_request.rules().counted()
                                                     ? modified->countedTotalText()
                                                     : modified->quantityText();
                        count = NumberText(Val(quantity));
                    }
                } else {
                    // Document lines are matched by size and colour names here, while the modify
                    // branch above compares the variant key.
                    const QString quantity = Find_DocumentLineQuantity(index, size, colour);
                    if (!quantity.isEmpty())
                        count = NumberText(Val(quantity));
                }
            }
            const int r = m_grid2.rows();
            m_grid2.setRows(r + 1);
            m_grid2.setText(r, 1, NumberText(static_cast<std::int64_t>(n)));
            m_grid2.setText(r, MatrixSize, size);
            m_grid2.setText(r, MatrixColour, colour);
            m_grid2.setText(r, MatrixStock, stock);
            m_grid2.setText(r, MatrixCount, count);
            // The variant key travels in the size cell's tag, as no column shows it; currentPick
            // reads it back from there.
            m_grid2.setTag(r, MatrixSize, v.variantKey);
            if (m_matrixIcons) {
                m_grid2.setAlignment(r, MatrixPlus, GridAlign::CenterCenter);
                m_grid2.setAlignment(r, MatrixMinus, GridAlign::CenterCenter);
            }
        }
        if (m_grid2.rows() > 1)
            m_grid2.setBackColour(1, 1, m_grid2.rows() - 1, MatrixStock, MarkColour);
    }
    m_grid2.setRedraw(true);
    m_grid2.refresh();
}

// Differs from Fill_VariantMatrix in that it presets no counts and stores no variant key in the
// tag. Pick_TrackedProduct therefore looks its keys up by name.
void ProductPicker::Fill_VariantMatrixStockOnly(std::int64_t shop) {
    m_grid2.setRedraw(false);
    m_grid2.setRows(1);
    m_matrixIcons = false;
    const int active = m_grid1.activeRow();
    m_matrixRow = active >= 1 ? active : 0;
    const int index = active >= 1 ? static_cast<int>(ValWhole(m_grid1.text(active, ListIndex))) : 0;
    if (index >= 1 && index <= Products().count()) {
        const std::optional<ShopStockEntry> entry = FindShopStockEntry(Products()[index].KCSS, shop);
        int n = 0;
        for (const VariantEntry &v : entry ? entry->variants : QList<VariantEntry>()) {
            ++n;
            const int r = m_grid2.rows();
            m_grid2.setRows(r + 1);
            m_grid2.setText(r, 1, NumberText(static_cast<std::int64_t>(n)));
            m_grid2.setText(r, MatrixSize, Get_ZLK1Name(SizeCodeType, ValWhole(v.sizeKey)));
            m_grid2.setText(r, MatrixColour, Get_ZLK1Name(ColourCodeType, ValWhole(v.colourKey)));
            m_grid2.setText(r, MatrixStock, Val(v.quantity) > 0 ? v.quantity : QString());
        }
        // No variant is chosen until the user chooses one.
        m_grid2.setActiveCell(0, MatrixStock);
    }
    m_grid2.setRedraw(true);
    m_grid2.refresh();
}

QString ProductPicker::Find_DocumentLineQuantity(int productIndex, const QString &sizeName,
                                                 const QString &colourName) const {
    if (!m_request.lines || productIndex < 1 || productIndex > Products().count())
        return QString();
    const GridModel &lines = *m_request.lines;
    const std::int64_t key = Products()[productIndex].K1;
    // From the last line upwards, so if a variant stands on several lines the lowest one gives the
    // quantity. An empty text means no such line.
    for (int r = lines.rows() - 1; r >= 1; --r) {
        const ConstLineRow line(lines, m_request.kind, r);
        if (line.productKey() == key && line.sizeName() == sizeName && line.colourName() == colourName)
            return m_request.rules().counted() ? line.countedTotalText() : line.quantityText();
    }
    return QString();
}

void ProductPicker::Update_MatrixTotals() {
    if (stockOnlyMatrix() || !documentScreen())
        return;
    std::int64_t stock = 0;
    std::int64_t count = 0;
    for (int r = 1; r < m_grid2.rows(); ++r) {
        stock = RoundHalfEven(static_cast<double>(stock) + Val(m_grid2.text(r, MatrixStock)));
        count = RoundHalfEven(static_cast<double>(count) + Val(m_grid2.text(r, MatrixCount)));
    }
    const auto caption = [this](int col, std::int64_t total) {
        // The heading is cut back to three characters before the total is added, so a repeated
        // call replaces the total: 库存数(12) becomes 库存数(15). A longer count caption would lose its
        // end here.
        m_grid2.setText(0, col, m_grid2.text(0, col).left(3) + u'(' + NumberText(total) + u')');
    };
    caption(MatrixStock, stock);
    caption(MatrixCount, count);

    // A modified line keeps one counted variant.
    const bool modify = m_request.command == LineCommand::Modify || m_request.command == QStringLiteral("UPD");
    const bool movement = m_request.rules().movement();
    const bool multiRowTake = m_request.rules().counted() && m_request.header &&
                              m_request.header->method.caption == StockTakeDisplay::MultiRow;
    const int active = m_grid2.activeRow();
    // Applies only when the active row has a count: clearing a count must not wipe the others, and
    // with no active row there is none to keep.
    if (modify && (movement || multiRowTake) && active >= 1 && Val(m_grid2.text(active, MatrixCount)) != 0) {
        for (int r = 1; r < m_grid2.rows(); ++r)
            if (r != active)
                m_grid2.setText(r, MatrixCount, QString());
    }
}

void ProductPicker::setMatrixCount(int row, double value, bool emptyBelowZero) {
    // Only steps down ask for emptyBelowZero. Stepping down from 1 shows 0, and one step more
    // gives -1, which is shown as an empty cell.
    m_grid2.setText(row, MatrixCount, emptyBelowZero && value < 0 ? QString() : NumberText(value));
}

void ProductPicker::Grid2_Click(int row, int col) {
    if (!documentScreen() || (col != MatrixPlus && col != MatrixMinus) || row < 0 || row >= m_grid2.rows())
        return;
    const double step = col == MatrixPlus ? 1 : -1;
    // A click on the heading of a step column changes the count of every variant; a click in a row
    // changes that row alone.
    const int first = row == 0 ? 1 : row;
    const int last = row == 0 ? m_grid2.rows() - 1 : row;
    for (int r = first; r <= last; ++r)
        setMatrixCount(r, Val(m_grid2.text(r, MatrixCount)) + step, col == MatrixMinus);
}

void ProductPicker::Grid2_DoubleClick(int row, int col) {
    // The second click of a fast pair on a step column counts as one more step. Without this
    // branch, quick clicking would confirm the pick.
    if (col == MatrixPlus || col == MatrixMinus) {
        Grid2_Click(row, col);
        return;
    }
    if (m_grid2.rows() >= 2 && documentScreen()) {
        m_grid2.setRedraw(false);
        // A double click takes one piece of the variant, or of each variant from the heading, but
        // only where no count stands yet; counts already entered are kept. The pick is then
        // confirmed at once.
        const int first = row <= 0 ? 1 : row;
        const int last = row <= 0 ? m_grid2.rows() - 1 : std::min(row, m_grid2.rows() - 1);
        for (int r = first; r <= last; ++r)
            if (Val(m_grid2.text(r, MatrixCount)) == 0)
                m_grid2.setText(r, MatrixCount, QStringLiteral("1"));
        m_grid2.setRedraw(true);
        m_grid2.refresh();
    }
    CMD_Ok_Click();
}

void ProductPicker::Grid2_UserChanged(int row, int col) {
    // Changes in other columns have no effect on the totals, and those in the header row are the
    // totals themselves.
    if (row >= 1 && col == MatrixCount)
        Update_MatrixTotals();
}

// ---- confirming ----

ProductPick ProductPicker::currentPick() const {
    // Copies what the grids show without testing it. All variants go along, those without a count
    // included, in matrix order.
    ProductPick pick;
    pick.kind = m_request.kind;
    pick.command = m_request.command;
    const int active = m_grid1.activeRow();
    if (active >= 1) {
        pick.productIndex = static_cast<int>(ValWhole(m_grid1.text(active, ListIndex)));
        pick.tagPrice = m_grid1.text(active, ListTagPrice);
    }
    for (int r = 1; r < m_grid2.rows(); ++r) {
        PickedVariant v;
        v.variantKey = m_grid2.tag(r, MatrixSize);
        v.sizeName = m_grid2.text(r, MatrixSize);
        v.colourName = m_grid2.text(r, MatrixColour);
        v.stock = m_grid2.text(r, MatrixStock);
        // The stock-only layout has four columns, so cols() is 5 with column 0 and the count stays
        // empty. The document layout gives 8.
        v.count = m_grid2.cols() > MatrixCount ? m_grid2.text(r, MatrixCount) : QString();
        pick.variants.append(v);
    }
    // Matrix rows count from 1 and 0 means none chosen, so the chosen variant is
    // variants[activeVariant - 1].
    pick.activeVariant = m_grid2.activeRow() >= 1 ? m_grid2.activeRow() : 0;
    pick.matrixShown = m_grid2.visible();
    return pick;
}

void ProductPicker::CMD_Ok_Click() {
    // A product without variants in the matrix cannot be confirmed, nor can anything right after a
    // refill, which leaves the matrix empty. Pick_TrackedProduct relies on at least one variant
    // being there.
    if (m_grid2.rows() < 2)
        return;
    if (m_hooks.focusSearch)
        m_hooks.focusSearch();
    if (tracking()) {
        Pick_TrackedProduct();
        return;
    }
    const ProductPick pick = currentPick();
    // Without a writer the pick counts as written. A pick the writer did not take leaves
    // m_lastPick as it was and the picker open, so the user can correct it and confirm again.
    const PickWriteResult result = m_request.write ? m_request.write(pick) : PickWriteResult::Written;
    if (result != PickWriteResult::NotTaken)
        m_lastPick = pick;
    afterWrite(result);
}

// What follows a writer: closing or going on, the done prompt (the till
// plays its own), the next product under continuous picking.
void ProductPicker::afterWrite(PickWriteResult result) {
    if (result == PickWriteResult::NotTaken)
        return;
    // The kind's rules decide whether a modified line that found no match keeps the picker as it
    // is, with no prompt and no step to the next product.
    if (result == PickWriteResult::ModifyUnmatched && m_request.rules().unmatchedModifyStays)
        return;
    const bool till = m_request.rules().retail();
    // Other results that get this far do not close the picker. In continuous picking the till's
    // products are not marked, matching Get_DocumentProductKeys, which gives no keys for kinds
    // without a stock screen.
    if (result == PickWriteResult::Written) {
        if (!m_continuousTicked) {
            CMD_End_Click();
        } else if (!till && m_grid1.activeRow() >= 1) {
            // The product is marked as taken.
            const int r = m_grid1.activeRow();
            m_grid1.setForeColour(r, 1, r, m_grid1.cols() - 1, BlueColour);
            m_listMarked = true;
            m_grid1.setActiveCell(r, 1);
        }
    }
    if (!till)
        PlayDoneSound();
    Advance_ContinuousPick();
}

void ProductPicker::Advance_ContinuousPick() {
    // CMD_End_Click has made the picker invisible if the write closed it, and that ends the matter
    // here.
    if (!m_visible || !m_continuousShown || !m_continuousTicked)
        return;
    const int r = m_grid1.activeRow();
    // Stops at the last product instead of wrapping round as the arrow keys do.
    if (r >= 1 && r < m_grid1.rows() - 1)
        chooseProductRow(r + 1);
}

void ProductPicker::Pick_TrackedProduct() {
    const int variants = m_grid2.rows() - 1;
    const bool chosen = m_grid2.activeRow() >= 1;
    // With several variants in view the user must choose one; the hint is shown and the picker
    // stays open.
    if (m_grid2.visible() && variants > 1 && !chosen) {
        ShowMessage(ChooseRowHint, QStringLiteral("h"));
        return;
    }
    // A single variant needs no choice, and in a hidden matrix none can be made, so the first row
    // is taken. This must come before currentPick, which records the active row.
    if ((!m_grid2.visible() && variants > 1 && !chosen) || variants == 1)
        m_grid2.setActiveCell(1, 1);
    const int row = m_grid2.activeRow();
    ProductPick pick = currentPick();
    // An empty name gives AllKey, an unknown one 0.
    pick.sizeKey = Find_ZLK1Key(SizeCodeType, m_grid2.text(row, MatrixSize));
    pick.colourKey = Find_ZLK1Key(ColourCodeType, m_grid2.text(row, MatrixColour));
    // Tracking has no writer call: the pick is left in m_lastPick, and must be there before the
    // close hook runs.
    m_lastPick = pick;
    CMD_End_Click();
}

void ProductPicker::CMD_End_Click() {
    if (m_hooks.focusSearch)
        m_hooks.focusSearch();
    // Set before the hook, so that code run while closing finds the picker hidden: a cleared
    // search text then starts no refill.
    m_visible = false;
    if (m_hooks.close)
        m_hooks.close();
}
