#include "core/dateranges.h"
#include "core/vocabulary.h"
#include "toolbars/layoutsteps.h"
#include "ui/commandbutton.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The report toolbars: one row per report, read by one routine. A row says
// where the left block (date buttons, a picker, 查询) starts and under which
// view right, whether the further buttons share the free width, which
// dates and shop filter an opening writes, and the right block.

using TB = ToolbarButton;
using namespace ToolbarGeometry;

namespace {

enum class LeftBlock {
    None,          // no date buttons and no 查询
    AtMargin,      // from 60
    BehindSearch,  // behind the search bar
    BehindProduct, // behind the product picker, which stands first at 60
};

enum class PickerPlace { None, Fixed, Shared, First };

enum class Dates { None, Today, MonthStart, PeriodByTitle, TwoMonthsBack, Since2010, TurnoverByTitle };

enum class ShopFilter { None, OnOpening, WhileToolbarHidden };

// A right-block button with its condition, worked out from the inputs.
struct RightButton {
    ToolbarButton button;
    QString caption;
    std::function<bool(const LayoutSteps &)> shown;
};

struct ReportRow {
    QStringList titles;
    bool takesMode = true; // without a LayoutMode every call is an opening
    LeftBlock left = LeftBlock::None;
    QStringList viewRights; // any of them; empty: laid out always
    PickerPlace pickerKind = PickerPlace::None;
    ToolbarButton picker = TB::GH;
    QString prompt;
    bool shared = false;
    Dates dates = Dates::None;
    ShopFilter shop = ShopFilter::None;
    bool dateButtons1800 = false; // 会员消费排行 narrows the date buttons for good
    bool queryUp1890 = false;     // 员工零售统计: 查询 1890 wide with the upward arrow
    bool memberRankingLast = false;
    std::vector<RightButton> right;

    // The row read as the report tables say it.
    explicit ReportRow(QStringList reportTitles) : titles(std::move(reportTitles)) {}
    ReportRow &noLayoutMode() { takesMode = false; return *this; }
    ReportRow &leftBlock(LeftBlock where) { left = where; return *this; }
    ReportRow &underViewRight(QStringList rights) { viewRights = std::move(rights); return *this; }
    ReportRow &withPicker(PickerPlace place, ToolbarButton button, const QString &caption) {
        pickerKind = place;
        picker = button;
        prompt = caption;
        return *this;
    }
    ReportRow &sharedWidth() { shared = true; return *this; }
    ReportRow &opensWith(Dates range) { dates = range; return *this; }
    ReportRow &shopFilter(ShopFilter when) { shop = when; return *this; }
    ReportRow &narrowDateButtons() { dateButtons1800 = true; return *this; }
    ReportRow &wideQueryWithUpwardArrow() { queryUp1890 = true; return *this; }
    ReportRow &lastButtonTakesTheRest() { memberRankingLast = true; return *this; }
    ReportRow &rightBlock(std::vector<RightButton> buttons) { right = std::move(buttons); return *this; }
};

RightButton always(ToolbarButton button, const QString &caption) {
    return {button, caption, [](const LayoutSteps &) { return true; }};
}

RightButton withRight(ToolbarButton button, const QString &caption, const QString &right) {
    return {button, caption, [right](const LayoutSteps &s) { return s.holds(right); }};
}

// 打印 needs its right and the report printer option.
RightButton print(const QString &right) {
    return {TB::PRT, QStringLiteral("打印"),
            [right](const LayoutSteps &s) { return s.holds(right) && s.in().useReportPrinter; }};
}

// 管理 of the document histories: shown with either right; its caption is
// set by the rights (see captionManager()).
RightButton manager(const QString &deleteRight, const QString &restoreRight) {
    return {TB::GM, QString(),
            [deleteRight, restoreRight](const LayoutSteps &s) { return s.holdsAny({deleteRight, restoreRight}); }};
}

const QString Export = QStringLiteral("导出");
const QString ExportLines = QStringLiteral("导明细");
const QString ExportSummary = QStringLiteral("导汇总");

const std::vector<ReportRow> &reportRows() {
    using namespace ScreenTitle;
    using L = LeftBlock;
    using P = PickerPlace;
    using S = ShopFilter;
    static const std::vector<ReportRow> rows = [] {
        std::vector<ReportRow> r;
        // Document and settlement histories.
        r.push_back(ReportRow({PurchaseHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightPurchaseHistory})
                        .withPicker(P::Fixed, TB::GH, QStringLiteral("选供货商"))
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .rightBlock({manager(RightPurchaseDocDelete, RightPurchaseDocRestore),
                                     print(RightPurchaseHistoryPrint),
                                     withRight(TB::XLS, Export, RightPurchaseHistoryExport)}));
        r.push_back(ReportRow({WholesaleHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightWholesaleHistory})
                        .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({manager(RightWholesaleDocDelete, RightWholesaleDocRestore),
                                     print(RightWholesaleHistoryPrint),
                                     withRight(TB::XLS, Export, RightWholesaleHistoryExport)}));
        r.push_back(ReportRow({SalesHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightSalesHistory})
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::DEL, QStringLiteral("删除"), RightSaleDelete),
                                     withRight(TB::XLS, ExportLines, RightSalesHistoryExport),
                                     withRight(TB::OFC, ExportSummary, RightSalesHistoryExport)}));
        r.push_back(ReportRow({SettlementHistoryScreen})
                        .leftBlock(L::AtMargin)
                        .underViewRight({RightSettlementHistorySundry, RightSettlementHistoryWholesale,
                                         RightSettlementHistoryPurchase})
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening));
        r.push_back(ReportRow({UnsettledStatsScreen})
                        .leftBlock(L::AtMargin)
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({always(TB::PX3, QStringLiteral("合计")), always(TB::PX2, QStringLiteral("应付")),
                                     always(TB::PX1, QStringLiteral("应收"))}));
        r.push_back(ReportRow({AttendanceHistoryScreen})
                        .leftBlock(L::AtMargin)
                        .underViewRight({RightAttendanceHistory})
                        .withPicker(P::Fixed, TB::YG, QStringLiteral("选员工"))
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::GM, QStringLiteral("管理"), RightAttendanceManage)}));
        r.push_back(ReportRow({StockTakeHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightStockTakeHistory})
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::XLS, Export, RightStockTakeHistoryExport)}));
        r.push_back(ReportRow({StockInHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightStockInHistory})
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::SMM, Export, RightLabelDataExport), print(RightStockInHistoryPrint),
                                     withRight(TB::XLS, Export, RightStockInHistoryExport)}));
        r.push_back(ReportRow({StockOutHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightStockOutHistory})
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({print(RightStockOutHistoryPrint),
                                     withRight(TB::XLS, Export, RightStockOutHistoryExport)}));
        // Statistics, rankings, member and cashier reports.
        r.push_back(ReportRow({RetailDailyStatsScreen, RetailMonthlyStatsScreen, DailyWholesaleStatsScreen,
                               WholesaleMonthlyStatsScreen, SalesDailyStatsScreen, SalesMonthlyStatsScreen})
                        .noLayoutMode()
                        .leftBlock(L::AtMargin)
                        .opensWith(Dates::PeriodByTitle)
                        .shopFilter(S::OnOpening));
        r.push_back(ReportRow({DailyTurnoverScreen, MonthlyTurnoverScreen})
                        .leftBlock(L::AtMargin)
                        .opensWith(Dates::TurnoverByTitle)
                        .shopFilter(S::OnOpening)
                        .rightBlock({always(TB::XLS, Export)}));
        r.push_back(ReportRow({EmployeeRetailStatsScreen})
                        .noLayoutMode()
                        .leftBlock(L::AtMargin)
                        .opensWith(Dates::TwoMonthsBack)
                        .shopFilter(S::OnOpening)
                        .wideQueryWithUpwardArrow());
        r.push_back(ReportRow({StockValueStructureScreen})
                        .noLayoutMode()
                        .shopFilter(S::WhileToolbarHidden)
                        .rightBlock({always(TB::XLS, Export), always(TB::PX4, QStringLiteral("百分比")),
                                     always(TB::PX5, QStringLiteral("吊牌金额")),
                                     withRight(TB::PX1, QStringLiteral("百分比"), RightSeeCost),
                                     withRight(TB::PX2, QStringLiteral("进货金额"), RightSeeCost),
                                     always(TB::PX3, QStringLiteral("数量"))}));
        r.push_back(ReportRow({RetailRankingScreen, WholesaleRankingScreen, SalesRankingScreen})
                        .leftBlock(L::BehindSearch)
                        .sharedWidth()
                        .opensWith(Dates::MonthStart)
                        .shopFilter(S::OnOpening)
                        .rightBlock({always(TB::XLS, Export), withRight(TB::PX3, QStringLiteral("毛利"), RightSeeCost),
                                     always(TB::PX2, QStringLiteral("金额")), always(TB::PX1, QStringLiteral("数量"))}));
        r.push_back(ReportRow({MemberRankingScreen})
                        .leftBlock(L::BehindSearch)
                        .sharedWidth()
                        .opensWith(Dates::Since2010)
                        .narrowDateButtons()
                        .lastButtonTakesTheRest()
                        .rightBlock({always(TB::XLS, Export), always(TB::PX3, QStringLiteral("按均额")),
                                     always(TB::PX4, QStringLiteral("按次数")), always(TB::PX2, QStringLiteral("按金额")),
                                     always(TB::PX1, QStringLiteral("按数量"))}));
        r.push_back(ReportRow({MemberProductStatsScreen})
                        .leftBlock(L::BehindSearch)
                        .opensWith(Dates::Since2010)
                        .rightBlock({always(TB::PX3, QStringLiteral("按金额")), always(TB::PX2, QStringLiteral("按数量")),
                                     always(TB::PX1, QStringLiteral("按单数"))}));
        r.push_back(ReportRow({MemberAbsenceScreen})
                        .noLayoutMode()
                        .rightBlock({always(TB::Phone, QStringLiteral("电话回访")), always(TB::XLS, Export)}));
        r.push_back(ReportRow({ProductTrackScreen})
                        .leftBlock(L::BehindProduct)
                        .withPicker(P::First, TB::SP, QStringLiteral("选商品"))
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({always(TB::XLS, Export)}));
        r.push_back(ReportRow({CashierHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightCashierHistory})
                        .withPicker(P::Shared, TB::YG, QStringLiteral("选员工"))
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::XLS, ExportLines, RightCashierHistoryExport),
                                     withRight(TB::OFC, ExportSummary, RightCashierHistoryExport)}));
        r.push_back(ReportRow({MemberPurchaseHistoryScreen})
                        .leftBlock(L::BehindSearch)
                        .underViewRight({RightMemberPurchaseHistory})
                        .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                        .sharedWidth()
                        .opensWith(Dates::Today)
                        .shopFilter(S::OnOpening)
                        .rightBlock({withRight(TB::XLS, ExportLines, RightMemberPurchaseHistoryExport),
                                     withRight(TB::OFC, ExportSummary, RightMemberPurchaseHistoryExport)}));
        return r;
    }();
    return rows;
}

const ReportRow *findRow(const QString &screen) {
    for (const ReportRow &row : reportRows())
        if (row.titles.contains(screen))
            return &row;
    return nullptr;
}

void writeDates(LayoutSteps &s, Dates dates) {
    const QString &screen = s.in().screen;
    QString from;
    switch (dates) {
    case Dates::None: return;
    case Dates::Today: from = s.todayText(); break;
    case Dates::MonthStart: from = s.monthStartText(); break;
    case Dates::PeriodByTitle:
        from = screen.endsWith(QStringLiteral("统计月")) ? s.yearStartText() : s.monthStartText();
        break;
    case Dates::TurnoverByTitle:
        from = screen == ScreenTitle::MonthlyTurnoverScreen ? s.yearStartText() : s.monthStartText();
        break;
    case Dates::TwoMonthsBack:
        from = s.in().today.addMonths(-2).toString(QStringLiteral("yyyy-MM")) + QStringLiteral("-01");
        break;
    case Dates::Since2010: from = QStringLiteral("2010-01-01"); break;
    }
    s[TB::M1].caption = from;
    s[TB::M2].caption = s.todayText();
}

void resetPicker(LayoutSteps &s, const ReportRow &row, int left, int width) {
    s.show(row.picker, left, width, row.prompt);
    s[row.picker].tag = QStringLiteral("0");
}

// 管理's caption and arrow on the document histories follow the rights:
// both open a menu above the button; one of them acts at once.
void captionManager(LayoutSteps &s, const QString &screen) {
    ToolbarButtonState &gm = s[TB::GM];
    gm.dropDownSeparator = false;
    gm.dropDownSymbol = CommandButton::SymbolNone;
    QString deleteRight;
    QString restoreRight;
    if (screen == ScreenTitle::PurchaseHistoryScreen) {
        deleteRight = RightPurchaseDocDelete;
        restoreRight = RightPurchaseDocRestore;
    } else if (screen == ScreenTitle::WholesaleHistoryScreen) {
        deleteRight = RightWholesaleDocDelete;
        restoreRight = RightWholesaleDocRestore;
    } else {
        gm.caption = QStringLiteral("管理"); // 考勤历史: the note of the selected day, at once
        return;
    }
    const bool canDelete = s.holds(deleteRight);
    const bool canRestore = s.holds(restoreRight);
    if (canDelete && canRestore) {
        gm.caption = QStringLiteral("管理");
        // The arrow shows in the drop-down part.
        gm.dropDownSeparator = true;
        gm.dropDownSymbol = CommandButton::SymbolArrowUp;
    } else {
        gm.caption = canDelete ? QStringLiteral("删除") : QStringLiteral("还原");
    }
}

} // namespace

bool LayOutReportToolbar(LayoutSteps &s, LayoutMode mode) {
    const ReportRow *found = findRow(s.in().screen);
    if (!found)
        return false;
    const ReportRow &row = *found;
    const bool opening = !row.takesMode || mode == LayoutMode::Open;

    // 1. What an opening writes.
    if (opening)
        writeDates(s, row.dates);
    if ((row.shop == ShopFilter::OnOpening && opening) ||
        (row.shop == ShopFilter::WhileToolbarHidden && !s.in().toolbarShown))
        s.setShopFilter();
    s.hideShopButton();

    // 2. The left block, only while the view right holds.
    const bool view = row.viewRights.isEmpty() ||
                      std::any_of(row.viewRights.begin(), row.viewRights.end(),
                                  [&s](const QString &right) { return s.holds(right); });
    const bool leftBlock = row.left != LeftBlock::None && view;
    int start = LeftMargin;
    if (row.left == LeftBlock::BehindSearch)
        start = s.in().searchFrame.left + s.in().searchFrame.width + Gap;
    int edge = start - Gap; // the right edge of the left block placed so far
    if (leftBlock) {
        if (row.pickerKind == PickerPlace::First) {
            resetPicker(s, row, LeftMargin, 3600);
            edge = LeftMargin + 3600;
        }
        ToolbarButtonState &from = s[TB::M1];
        ToolbarButtonState &to = s[TB::M2];
        if (row.dateButtons1800) {
            from.width = FullWidth;
            to.width = FullWidth;
        }
        s.show(TB::M1, edge + Gap, from.width, from.caption);
        s.show(TB::M2, from.left + from.width + Gap, to.width, to.caption);
        edge = to.left + to.width;
        if (row.pickerKind == PickerPlace::Fixed) {
            resetPicker(s, row, edge + Gap, FullWidth);
            edge += Gap + FullWidth;
        }
    }

    // 3. The width of the further buttons.
    std::vector<const RightButton *> shown;
    for (const RightButton &b : row.right)
        if (b.shown(s))
            shown.push_back(&b);
    int w = FullWidth;
    if (row.shared) {
        const int n = static_cast<int>(shown.size()) + (leftBlock ? 1 : 0) +
                      (leftBlock && row.pickerKind == PickerPlace::Shared ? 1 : 0);
        // Nothing to share, as after a re-login that keeps a report the new
        // operator may not see: no shared button is placed.
        if (n == 0)
            return true;
        w = ListSharedWidth(s.in().toolbarWidth, edge, n);
    }

    // 4. A shared picker, then 查询.
    if (leftBlock) {
        if (row.pickerKind == PickerPlace::Shared) {
            resetPicker(s, row, edge + Gap, w);
            edge += Gap + w;
        }
        s.show(TB::KK, edge + Gap, row.queryUp1890 ? 1890 : w, QStringLiteral("查询"));
        s[TB::KK].dropDownSeparator = true;
        if (row.queryUp1890)
            s[TB::KK].dropDownSymbol = CommandButton::SymbolArrowUp;
    }

    // 5. The right block from the right edge leftwards.
    int x = s.rightEdgeLeft(w);
    for (const RightButton *b : shown) {
        if (b->button == TB::GM)
            captionManager(s, s.in().screen);
        const bool last = b == shown.back();
        if (row.memberRankingLast && last && w < FullWidth && leftBlock) {
            // The last button takes up what the rounding of w leaves.
            const ToolbarButtonState &query = s[TB::KK];
            const int left = query.left + query.width + Gap;
            s.show(b->button, left, s[TB::PX2].left - Gap - left, b->caption);
            break;
        }
        s.show(b->button, x, w, b->button == TB::GM ? s[TB::GM].caption : b->caption);
        x -= w + Gap;
    }
    return true;
}
