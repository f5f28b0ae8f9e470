/*
 * Builds the column texts that depend on options and lays out the grids of the reports. A layout
 * turns redraw off, places its grids, sets their columns through InitGrid and turns redraw on
 * again, mostly through finish. Lengths are twips inside the area while the models keep pixels, so
 * a place that later steps build on is read back with GridTwips. The splitter and the tabs are
 * only written to c.chrome. The document histories share layoutDocumentHistory and differ in their
 * texts, heights and lower place.
 */
#include "reportengine/reportlayouts.h"

#include "core/gridsetup.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"

#include <algorithm>

namespace ReportLayoutText {
// A variant column that is switched off stays in the text with C0000 instead of C0.06, so the
// columns behind it keep their numbers.
QString StockTakeLines(bool useSpec, bool useModel) {
    const QString spec = useSpec ? QStringLiteral("C0.06") : QStringLiteral("C0000");
    const QString model = useModel ? QStringLiteral("C0.06") : QStringLiteral("C0000");
    return QStringLiteral("| 00050 序号   | C0000 KD     | C0.09 日期   | L0.12 款号     ") +
           QStringLiteral("| L0.30 款名   | %1 规格   | %2 型号   | Z0.06 原库存   ").arg(spec, model) +
           QStringLiteral("| Z0.06 盘点数 | Z0.06 盈亏数 | 10.06 吊牌价 | 10.06 盈亏金额 ");
}

// Both directions list the same columns with the same formats and differ only in captions; a
// column added to one has to be added to the other to keep the numbers equal.
QString StockMoveDocuments(bool stockIn) {
    return QStringLiteral("| 00040 序号     | C0040 显示   | C0000 ID       | C0000 KD       "
                          "| C0080 日期     | C0000 时间   | C0000 登录     | C0060 员工     ") +
           (stockIn ? QStringLiteral("| C0070 入库单号 | I0060 原存数 | I0060 入库数   | I0060 现存数   "
                                     "| 10080 入库金额 | L0000 由店   | L0000 到店     | L0080 入库方式 ")
                    : QStringLiteral("| C0070 出库单号 | I0060 原库存 | I0060 出库数   | I0060 现存数   "
                                     "| 10080 出库金额 | L0000 由店   | L0000 到店     | L0080 出库方式 ")) +
           QStringLiteral("| L0040 备注     ");
}

// 规格 and 型号 have fixed widths here whatever the options; LayoutStockMoveHistory has them hidden
// afterwards through hideVariantColumns.
QString StockMoveLines(bool stockIn) {
    return QStringLiteral("| 00050 序号     | C0000 KD     | C0.09 日期   | L0.12 款号   "
                          "| L0.32 款名     | C0.08 规格   | C0.08 型号   | I0000 K1     ") +
           (stockIn ? QStringLiteral("| Z0.00 原库存   | Z0.08 入库数 | Z0000 现存数 | 10.08 吊牌价 "
                                     "| 10.08 入库金额 | C0000 条码   ")
                    : QStringLiteral("| Z0.00 原库存   | Z0.08 出库数 | Z0000 现库存 | 10.08 吊牌价 "
                                     "| 10.08 出库金额 | C0000 条码   "));
}


// The wholesale lines widen their number columns as variant columns hide;
// the purchase lines keep theirs and only widen 款名 when both hide.
QString TradeLines(bool wholesale, bool useSpec, bool useModel) {
    const int shown = (useSpec ? 1 : 0) + (useModel ? 1 : 0);
    const QString variant = wholesale && shown == 1 ? QStringLiteral("C0.07") : QStringLiteral("C0.06");
    const QString name = shown == 0 ? QStringLiteral("L0.32") : QStringLiteral("L0.30");
    QString middle = QStringLiteral("| %1 款名     | %2 规格   | %3 型号 | L0000 %4 ")
                         .arg(name, useSpec ? variant : QStringLiteral("C0000"),
                              useModel ? variant : QStringLiteral("C0000"),
                              wholesale ? QStringLiteral("K1    ") : QStringLiteral("ArrK1 "));
    QString tail;
    if (wholesale) {
        // Both variant columns shown give 0.06, one gives 0.07 and none 0.08. In 1%1 below, the
        // leading 1 belongs to the column's format and only %1 is replaced, so 0.07 becomes 10.07.
        const QString number = QStringLiteral("0.0%1").arg(6 + 2 - shown);
        const QString rate = shown == 0 ? QStringLiteral("0.07") : QStringLiteral("0.06");
        tail = QStringLiteral("| Z%1 数量     | 1%1 吊牌价 | D%2 折扣   | 1%1 批发价 | 1%1 批发金额 ").arg(number, rate);
    } else {
        tail = QStringLiteral("| Z0.06 数量     | 10.06 吊牌价 | D0.05 折扣   | 10.06 采购价 | 10.06 采购金额 ");
    }
    return QStringLiteral("| 00050 序号     | C0000 KD     | C0.09 日期 | L0.12 款号   ") + middle + tail;
}

} // namespace ReportLayoutText

namespace {

using namespace ReportLayoutText;

constexpr int RowHeight = 24;

// Whole twips of a value, a half to the even neighbour.
int wholeTwips(double twips) { return static_cast<int>(RoundHalfEven(twips)); }
// A share of a length taken to whole pixels.
int wholePixels(double twips) { return TwipsPerPixel * static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

void emptyToHeader(GridModel &grid) { grid.setRows(std::max(1, grid.fixedRows())); }

// Ends what setRedraw(false) began in a layout, so a grid frozen there has to get here or turn
// redraw on itself. To leave the visibility as it was, pass grid.visible().
void finish(GridModel &grid, bool shown = true) {
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(shown);
}

void hideColumns(GridModel &grid, std::initializer_list<int> columns) {
    for (const int col : columns)
        grid.setColumnWidth(col, 0);
}

} // namespace

ReportLayout AreaLayout(void (*layout)(ReportLayoutContext &area)) {
    return [layout](const ReportContext &, ReportLayoutContext &area) { layout(area); };
}

QRect GridTwips(const GridModel &grid) {
    const QRect r = grid.geometry();
    return QRect(PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()), PixelsToTwips(r.height()));
}

// In an area too small for its parts a caller's subtraction goes negative; the grid then shrinks
// to nothing instead of getting an inverted rectangle.
void PlaceGrid(GridModel &grid, int left, int top, int width, int height) {
    grid.setGeometry(TwipsRect(left, top, std::max(0, width), std::max(0, height)));
}

void LayoutRankingGrid(ReportLayoutContext &c) {
    GridModel &g = c.grids[1];
    g.setRedraw(false);
    if (c.mode == 0)
        emptyToHeader(g);
    // Starts 15 twips before the area and ends 15 past it (-15 + width + 30 = width + 15), so the
    // grid's outer edge lies outside on every side.
    PlaceGrid(g, -15, -15, c.width + 30, c.height + 30);
    // Set up once per opening: the report opens with its grid hidden, and a
    // relayout keeps the columns (and the cost right judged at the opening).
    if (!g.visible()) {
        InitGrid(Ranking, g, RowHeight, false, false, false);
        // Columns count from 1 in the order of the layout text: 5 is 进货价 and 10 is 毛利, from which
        // the cost could be worked out.
        if (!c.seeCost)
            hideColumns(g, {5, 10});
        g.setScrollBars(GridScrollBars::Vertical);
    }
    // Showing the grid is also what marks its columns as set up for the next layout, so this has
    // to stay behind the block above.
    finish(g);
}

void LayoutTurnoverGrid(ReportLayoutContext &c) {
    GridModel &g = c.grids[4];
    g.setRedraw(false);
    if (c.mode == 0) {
        g.setCols(1);
        g.setRows(2);
        g.setFixedRows(2);
    }
    PlaceGrid(g, -15, -15, c.width + 30, c.height + 30);
    InitGrid(Turnover, g, RowHeight, false, false, false);
    g.setScrollBars(GridScrollBars::Vertical);
    // The header's merges are made again on every layout.
    for (int col = 1; col < g.cols(); ++col) {
        g.unmerge(0, col);
        g.unmerge(1, col);
    }
    for (int col = 1; col <= 3; ++col) {
        g.setText(1, col, g.text(0, col));
        g.merge(0, col, 1, col);
    }
    struct Group {
        int first;
        QStringList captions;
    };
    // Each group gives its first column and the captions for row 1; its heading in row 0 comes
    // from the Turnover text, so the numbers have to follow that text. The last group has three
    // captions and merges 16 to 18.
    const Group groups[] = {
        {4, {QStringLiteral("应收"), QStringLiteral("应付")}},
        {6, {QStringLiteral("收入"), QStringLiteral("支出")}},
        {8, {QStringLiteral("收入"), QStringLiteral("支出")}},
        {10, {QStringLiteral("收款"), QStringLiteral("付款")}},
        {12, {QStringLiteral("收款"), QStringLiteral("付款")}},
        {14, {QStringLiteral("充值"), QStringLiteral("取款")}},
        {16, {QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("净利")}},
    };
    for (const Group &group : groups) {
        for (int k = 0; k < group.captions.size(); ++k) {
            g.setText(1, group.first + k, group.captions[k]);
            g.setAlignment(1, group.first + k, GridAlign::CenterCenter);
        }
        g.merge(0, group.first, 0, group.first + static_cast<int>(group.captions.size()) - 1);
    }
    finish(g);
}

void LayoutMemberGoodsGrid(ReportLayoutContext &c) {
    GridModel &members = c.grids[1];
    GridModel &major = c.grids[3];
    GridModel &minor = c.grids[5];
    GridModel &work = c.grids[2];
    for (GridModel *g : {&members, &major, &minor, &work}) {
        g->setRedraw(false);
        if (c.mode == 0)
            emptyToHeader(*g);
    }
    // With 15 twips to a pixel, an area 12000 wide gives 4800, which is 320 pixels; one 10000 wide
    // gives 4000, or 266.67 pixels, taken to 267 and so 4005.
    const int membersWidth = wholePixels(c.width * 0.4);
    PlaceGrid(members, -15, -15, membersWidth, c.height + 30);
    InitGrid(MemberGoodsMembers, members, RowHeight, true, false, false);
    members.setText(0, 3, QStringLiteral("编号"));
    members.setScrollBars(GridScrollBars::Vertical);
    finish(members);

    // Begins 15 twips inside the grid before, so that their edges overlap instead of standing side
    // by side: 4770 for a width of 12000.
    const int majorLeft = -15 + membersWidth - 15;
    const int majorWidth = wholePixels((c.width - membersWidth) / 2.0);
    PlaceGrid(major, majorLeft, -15, majorWidth, c.height + 30);
    InitGrid(MemberGoodsMajor, major, RowHeight, true, false, false);
    major.setScrollBars(GridScrollBars::Vertical);
    finish(major);

    // The last grid takes what is left rather than a share of its own, so rounding leaves no gap:
    // for 12000 it starts at 8355 and is 3675 wide, ending at 12030.
    const int minorLeft = majorLeft + majorWidth - 15;
    PlaceGrid(minor, minorLeft, -15, c.width - minorLeft + 30, c.height + 30);
    InitGrid(MemberGoodsMinor, minor, RowHeight, true, false, false);
    minor.setScrollBars(GridScrollBars::Vertical);
    finish(minor);

    InitGrid(MemberGoodsWork, work, RowHeight, true, false, false);
    finish(work, false); // the class drill-down's work grid never shows
}

void LayoutMemberAbsenceGrid(ReportLayoutContext &c) {
    GridModel &members = c.grids[1];
    GridModel &visits = c.grids[2];
    for (GridModel *g : {&members, &visits, &c.grids[3], &c.grids[5]}) {
        g->setRedraw(false);
        if (c.mode == 0)
            emptyToHeader(*g);
    }
    const int membersWidth = wholeTwips(c.width * 0.44);
    PlaceGrid(members, -15, -15, membersWidth, c.height + 30);
    InitGrid(MemberAbsenceMembers, members, RowHeight, true, false, false);
    members.setText(0, 3, QStringLiteral("编号"));
    members.setScrollBars(GridScrollBars::Vertical);
    finish(members);

    // These two stay hidden, but redraw was turned off for them above and has to be turned on
    // again.
    finish(c.grids[3], false);
    finish(c.grids[5], false);

    const int visitsLeft = -15 + membersWidth - 15;
    PlaceGrid(visits, visitsLeft, -15, c.width - visitsLeft + 30, c.height + 30);
    InitGrid(MemberAbsenceVisits, visits, RowHeight, true, false, false);
    visits.setScrollBars(GridScrollBars::Vertical);
    finish(visits);
}

void LayoutMemberRankingGrid(ReportLayoutContext &c) {
    GridModel &g = c.grids[1];
    g.setRedraw(false);
    if (c.mode == 0)
        emptyToHeader(g);
    PlaceGrid(g, -15, -15, c.width + 30, c.height + 30);
    InitGrid(MemberRanking, g, RowHeight, false, false, false);
    g.setText(0, 3, QStringLiteral("编号"));
    g.setScrollBars(GridScrollBars::Vertical);
    finish(g);
}

namespace {

// Where the lines grid goes when a history opens; laid out again it keeps
// its left and reaches 15 twips past the area.
struct LowerGridPlace {
    int left = -15;
    int extraHeight = 30;
};

// How a history shares the area: the upper grid's height as it opens (a
// part of the area, or fixed twips when given) and which grids stretch
// their last column.
struct HistoryShare {
    double upper = 0.4;
    int upperHeight = 0; // twips; 0: the part above
    bool upperStretch = true;
    bool lowerStretch = false;
};

// The document histories: documents over the splitter over the lines.
void layoutDocumentHistory(ReportLayoutContext &c, const QString &documents, const QString &lines,
                           bool hideVariantColumns, LowerGridPlace lowerPlace = {}, HistoryShare share = {}) {
    GridModel &upper = c.grids[1];
    GridModel &lower = c.grids[2];
    const bool relayout = c.mode == 1;
    upper.setRedraw(false);
    if (relayout) {
        // The upper grid keeps the height the splitter gave it.
        const QRect now = GridTwips(upper);
        // Only the width follows the area. InitGrid isn't run for the upper grid here, and finish
        // isn't used because it would show a grid that is hidden.
        PlaceGrid(upper, now.x(), now.y(), c.width + 30, now.height());
        upper.setRedraw(true);
        upper.refresh();
    } else {
        upper.setRows(1);
        const int height = share.upperHeight > 0 ? share.upperHeight : wholePixels(c.height * share.upper);
        PlaceGrid(upper, -15, -15, c.width + 30, height);
        InitGrid(documents, upper, RowHeight, share.upperStretch, false, false);
        upper.setScrollBars(GridScrollBars::Vertical);
        finish(upper);
    }
    // Read back after placing, because the model keeps pixels and the height may differ a little
    // from the one asked for; the splitter has to start where the grid really ends.
    const QRect upperPlace = GridTwips(upper);
    c.chrome.splitterShown = true;
    c.chrome.splitterTop = upperPlace.y() + upperPlace.height();

    lower.setRedraw(false);
    if (!relayout)
        lower.setRows(1);
    // An opening with an area 9000 high, the 0.4 share and a bar of 60: the upper grid is 3600
    // high from -15, the splitter stands at 3585, the lower grid starts at 3645 and gets 5385,
    // ending at 9030.
    const int lowerTop = c.chrome.splitterTop + c.splitterHeight;
    if (relayout)
        PlaceGrid(lower, GridTwips(lower).x(), lowerTop, upperPlace.width(), c.height - lowerTop + 15);
    else
        PlaceGrid(lower, lowerPlace.left, lowerTop, upperPlace.width(), c.height - lowerTop + lowerPlace.extraHeight);
    InitGrid(lines, lower, RowHeight, share.lowerStretch, false, false);
    // Has to follow InitGrid, which sets the widths from the text. Columns 6 and 7 are 规格 and 型号;
    // StockTakeLines and TradeLines settle these widths in their texts and pass false.
    if (hideVariantColumns) {
        if (!c.useSpec)
            lower.setColumnWidth(6, 0);
        if (!c.useModel)
            lower.setColumnWidth(7, 0);
    }
    lower.setScrollBars(GridScrollBars::Vertical);
    lower.setRedraw(true);
    lower.refresh();
    if (!relayout)
        lower.setVisible(true);
}

} // namespace

void LayoutStockTakeHistory(ReportLayoutContext &c) {
    layoutDocumentHistory(c, StockTakeDocuments, StockTakeLines(c.useSpec, c.useModel), false);
}

void LayoutStockMoveHistory(ReportLayoutContext &c, StockMove move) {
    const bool stockIn = move == StockMove::In;
    layoutDocumentHistory(c, StockMoveDocuments(stockIn), StockMoveLines(stockIn), true);
}

void LayoutWholesaleHistory(ReportLayoutContext &c) {
    // {0, 0} opens the lower grid at the area's left and ends it at the area's bottom; it still
    // takes the upper grid's width, so it reaches width + 30.
    layoutDocumentHistory(c, WholesaleDocuments, TradeLines(true, c.useSpec, c.useModel), false, {0, 0});
}

void LayoutPurchaseHistory(ReportLayoutContext &c) {
    layoutDocumentHistory(c, PurchaseDocuments, TradeLines(false, c.useSpec, c.useModel), false);
}

void LayoutUnsettled(ReportLayoutContext &c) {
    layoutDocumentHistory(c, UnsettledParties, UnsettledDocuments, false, {-15, 15},
                          {.upper = 0.5, .upperStretch = false, .lowerStretch = true});
}

void LayoutSettlementHistory(ReportLayoutContext &c) {
    layoutDocumentHistory(c, SettlementHistoryDocuments, SettlementHistoryLines, false, {},
                          {.upperHeight = 6000, .lowerStretch = true});
}

void LayoutPeriodStatistics(ReportLayoutContext &c) {
    GridModel &table = c.grids[1];
    GridModel &strip = c.grids[6];
    constexpr int StripHeight = 3300;
    // For a height of 9000 the strip starts at 5715 and ends at 9015; the table ends at 5730,
    // overlapping it by 15.
    const int stripTop = c.height - StripHeight + 15;
    const auto place = [&] {
        PlaceGrid(strip, -15, stripTop, c.width + 30, StripHeight);
        PlaceGrid(table, -15, -15, c.width + 30, stripTop + 30);
    };
    strip.setRedraw(false);
    table.setRedraw(false);
    if (c.mode == 1) {
        place();
        finish(strip, strip.visible());
        finish(table, table.visible());
        return;
    }
    place();
    InitGrid(QString(), strip, 18, false, false, false);
    strip.setReadOnly(false);
    strip.setScrollBars(GridScrollBars::None);
    strip.setRows(3);
    finish(strip);

    // Nothing of the report before stays: rows, columns and cells go.
    table.setRows(1);
    table.setFixedRows(1);
    table.setCols(1);
    InitGrid(PeriodStatistics, table, RowHeight, false, false, false);
    table.setReadOnly(false);
    table.setScrollBars(GridScrollBars::Both);
    finish(table);
}

void LayoutAttendanceHistory(ReportLayoutContext &c) {
    GridModel &g = c.grids[1];
    g.setRedraw(false);
    if (c.mode == 0)
        g.setRows(1);
    PlaceGrid(g, 0, 0, c.width, c.height);
    InitGrid(AttendanceHistory, g, RowHeight, false, false, false);
    finish(g);
}

void LayoutProductTrack(ReportLayoutContext &c) {
    GridModel &g = c.grids[1];
    g.setRedraw(false);
    // Cut to the header in either mode, so a relayout empties this grid too and its rows have to
    // be filled again.
    g.setRows(1);
    PlaceGrid(g, -15, -15, c.width + 30, c.height + 30);
    InitGrid(ProductTrack, g, RowHeight, true, false, false);
    g.setReadOnly(false);
    finish(g);
}

void LayoutStockStructure(ReportLayoutContext &c) {
    c.chrome.imageBandShown = true;
    if (c.mode == 0) {
        c.chrome.placeTabs = true;
        int left = 60;
        // Steps by a tab and a gap of 45: with tabs 1200 wide the lefts are 60, 1305, 2550, 3795
        // and 5040.
        for (int &tabLeft : c.chrome.tabLeft) {
            tabLeft = left;
            left += c.tabWidth + 45;
        }
    }
    c.chrome.tabsShown = true;
    c.chrome.tabTop = 60;

    GridModel &g = c.grids[2];
    g.setRedraw(false);
    if (c.mode == 0) {
        g.setFixedRows(1);
        g.setRows(1);
    }
    // 60 + 375 + 60 = 495 with the default tab height; the grid then ends 15 twips below the area.
    const int top = c.chrome.tabTop + c.tabHeight + 60;
    PlaceGrid(g, -15, top, c.width + 30, c.height - top + 15);
    InitGrid(StockStructure, g, RowHeight, false, false, false);
    // Needed on every layout, because InitGrid above has just set the widths again. 4 is 进货金额 and
    // 5 its 百分比.
    if (!c.seeCost)
        hideColumns(g, {4, 5});
    finish(g);
}
