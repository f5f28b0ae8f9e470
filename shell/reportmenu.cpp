/*
 * Puts the report buttons on the main window and enables them by the operator's rights. One static
 * table drives the page: an entry's index ties its caption, place and rights to a slot in an array
 * of 37 buttons, made together on first use. Open_FrmBG may run again and again; it sets
 * visibility and enabling anew each time. A click passes just the index to the report centre. Each
 * index from 0 to 36 must be either in the table or in IsUnusedReportButton, or a blank button
 * would show.
 */
#include "shell/reportmenu.h"

#include <QFrame>
#include <QPainter>
#include <array>

#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "shell/mainwindow.h"
#include "shell/sidebar.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints.h"

const QList<ReportButton> &ReportButtons() {
    using namespace ScreenTitle;
    // Built on the first call and kept until the program ends, so references and pointers to
    // entries stay valid. Entries follow the page's columns, not their index. Tops mostly step by
    // 840 twips, a 600 high button and a gap of 240; the three sales buttons from 4020 step by
    // 735, a gap of 135.
    static const QList<ReportButton> buttons = {
        // Document histories.
        {25, QStringLiteral("库存结构"), 135, 135, 1590, {RightStockValueStructure}, StockValueStructureScreen},
        {7, QStringLiteral("采购历史"), 135, 975, 1590, {RightPurchaseHistory}, PurchaseHistoryScreen},
        {0, QStringLiteral("盘点历史"), 135, 1815, 1590, {RightStockTakeHistory}, StockTakeHistoryScreen},
        {1, QStringLiteral("入库历史"), 135, 2655, 1590, {RightStockInHistory}, StockInHistoryScreen},
        {2, QStringLiteral("出库历史"), 135, 3495, 1590, {RightStockOutHistory}, StockOutHistoryScreen},
        {5, QStringLiteral("批发历史"), 135, 4335, 1590, {RightWholesaleHistory}, WholesaleHistoryScreen},
        {3, QStringLiteral("零售历史"), 135, 5175, 1590, {RightSalesHistory}, SalesHistoryScreen},
        // Members.
        {13, QStringLiteral("会员消费历史"), 2040, 135, 2610, {RightMemberPurchaseHistory}, MemberPurchaseHistoryScreen},
        {15, QStringLiteral("会员消费统计排行"), 2040, 975, 2610, {RightMemberRanking}, MemberRankingScreen},
        {19, QStringLiteral("会员等级消费统计"), 2040, 1815, 2610, {RightMemberLevelStats}, MemberLevelStatsScreen},
        {24, QStringLiteral("会员消费商品统计"), 2040, 2655, 2610, {RightMemberProductStats}, MemberProductStatsScreen},
        {16, QStringLiteral("会员疏远(回访历史)"), 2040, 3495, 2610, {RightMemberAbsence}, MemberAbsenceScreen},
        // Employees.
        {18, QStringLiteral("员工收银历史"), 4965, 135, 2370, {RightCashierHistory}, CashierHistoryScreen},
        {14, QStringLiteral("员工收银统计"), 4965, 975, 2370, {RightEmployeeRetailStats}, EmployeeRetailStatsScreen},
        {4, QStringLiteral("考勤历史"), 4965, 1815, 2370, {RightAttendanceHistory}, AttendanceHistoryScreen},
        // Settlements.
        {17, QStringLiteral("未结算统计"), 7650, 135, 2370, {}, UnsettledStatsScreen},
        {6, QStringLiteral("已结算历史"), 7650, 975, 2370,
         {RightSettlementHistorySundry, RightSettlementHistoryWholesale, RightSettlementHistoryPurchase},
         SettlementHistoryScreen},
        {35, QStringLiteral("杂费收付统计"), 7650, 1815, 2370, {RightSundryStats}, SundryStatsScreen},
        // Product tracking.
        {28, QStringLiteral("商品库存数量跟踪"), 10335, 135, 2370, {RightProductTrack}, ProductTrackScreen},
        // Turnover and sales.
        {30, QStringLiteral("营业(日)统计"), 13020, 135, 2055, {RightDailyTurnover}, DailyTurnoverScreen},
        {36, QStringLiteral("营业(月)统计"), 13020, 975, 2055, {RightMonthlyTurnover}, MonthlyTurnoverScreen},
        {32, QStringLiteral("销售(日)统计"), 13020, 4020, 2055, {RightSalesDailyStats}, SalesDailyStatsScreen},
        {33, QStringLiteral("销售(月)统计"), 13020, 4755, 2055, {RightSalesMonthlyStats}, SalesMonthlyStatsScreen},
        {34, QStringLiteral("销售排行"), 13020, 5490, 2055, {RightSalesRanking}, SalesRankingScreen},
        // Wholesale and retail, lower middle.
        {27, QStringLiteral("批发(日)统计"), 6135, 4335, 2055, {RightWholesaleStatsDaily}, DailyWholesaleStatsScreen},
        {11, QStringLiteral("批发(月)统计"), 8430, 4335, 2055, {RightWholesaleMonthlyStats}, WholesaleMonthlyStatsScreen},
        {31, QStringLiteral("批发排行"), 10725, 4335, 2055, {RightWholesaleRanking}, WholesaleRankingScreen},
        {8, QStringLiteral("零售(日)统计"), 6135, 5175, 2055, {RightRetailDailyStats}, RetailDailyStatsScreen},
        {10, QStringLiteral("零售(月)统计"), 8430, 5175, 2055, {RightRetailMonthlyStats}, RetailMonthlyStatsScreen},
        {12, QStringLiteral("零售排行"), 10725, 5175, 2055, {RightRetailRanking}, RetailRankingScreen},
    };
    return buttons;
}

// Returns null for an index without a report. The pointer leads into the static table, so the
// caller must not delete it.
const ReportButton *FindReportButton(int index) {
    for (const ReportButton &button : ReportButtons())
        if (button.index == index)
            return &button;
    return nullptr;
}

bool IsUnusedReportButton(int index) {
    // These seven and the 30 entries of the table make up the 37 slots; giving one of them a
    // report means removing it here as well, or its button stays hidden.
    switch (index) {
    case 9:
    case 20:
    case 21:
    case 22:
    case 23:
    case 26:
    case 29: return true;
    default: return false;
    }
}

bool ReportButtonEnabled(const ReportButton &button, const std::function<bool(const QString &right)> &holds) {
    if (button.rights.isEmpty())
        return true;
    // One right is enough. The settlement history lists three, and an operator who holds just the
    // wholesale one may open it.
    for (const QString &right : button.rights)
        if (holds(right))
            return true;
    return false;
}

// ---- on the main window ----

namespace {

std::array<CommandButton *, ReportButtonCount> &buttons() {
    // The empty braces start every slot as null, which ensureButtons relies on to see that nothing
    // has been made yet.
    static std::array<CommandButton *, ReportButtonCount> row{};
    return row;
}

// A small chart drawn beside each caption.
QPixmap reportPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(60, 90, 140));
    // A one-pixel pen draws a rectangle one pixel larger than its size, so 15 by 15 fills the 16
    // by 16 picture to its edges.
    painter.drawRect(0, 0, 15, 15);
    // The three bars share a baseline: 9+5, 5+9 and 2+12 all give 14, so they end at row 13, with
    // row 14 clear above the frame's bottom line.
    painter.fillRect(3, 9, 2, 5, QColor(70, 130, 200));
    painter.fillRect(7, 5, 2, 9, QColor(220, 120, 40));
    painter.fillRect(11, 2, 2, 12, QColor(80, 160, 80));
    return picture;
}

void ensureButtons() {
    // Slot 0 answers for the whole array, because the loop below fills all the slots in one run.
    if (buttons()[0])
        return;
    QFrame *area = MainWindow()->ScreenFrame(QStringLiteral("FrmBG"));
    const QPixmap picture = reportPicture();
    for (int index = 0; index < ReportButtonCount; ++index) {
        // The area is the parent and so owns the button; the array merely points to it.
        auto *button = new CommandButton(area);
        button->setObjectName(QStringLiteral("Command2_%1").arg(index));
        button->setButtonStyle(3);
        button->setColourScheme(2);
        button->setBackColour(QColor(227, 227, 227));
        button->setFont(UiFont(QStringLiteral("宋体"), 10.5));
        // An index without an entry still gets a button, but no caption, picture or place.
        // Command2 can therefore return a button for every index in range.
        if (const ReportButton *entry = FindReportButton(index)) {
            button->setCaption(entry->caption);
            button->setPicture(picture);
            button->setGeometry(TwipsRect(entry->left, entry->top, entry->width, ReportButtonHeight));
        }
        button->hide();
        // The index is captured by value, since the loop variable is gone by the time of a click.
        QObject::connect(button, &CommandButton::clicked, button, [index] { Subsystems().reports.Command2_Click(index); });
        buttons()[static_cast<size_t>(index)] = button;
    }
}

} // namespace

CommandButton *Command2(int index) {
    // The range check comes before ensureButtons, so a bad index gives null without making the
    // buttons.
    if (index < 0 || index >= ReportButtonCount)
        return nullptr;
    ensureButtons();
    return buttons()[static_cast<size_t>(index)];
}

void Open_FrmBG() {
    Fmin *window = MainWindow();
    ensureButtons();
    QFrame *area = window->ScreenFrame(QStringLiteral("FrmBG"));
    // No toolbar: the page reaches down to the window's bottom edge.
    const int settingsTop = window->ScreenFrame(QStringLiteral("FrmSZ"))->y();
    // Only the height changes: the distance from the top of FrmSZ to border 6. With FrmSZ at 90
    // and the border at 790, it is 700.
    area->setGeometry(area->x(), area->y(), area->width(), window->Img_Border(6)->y() - settingsTop);
    // The report centre empties its area: grids, tabs, pictures, splitter.
    Subsystems().reports.HideReportArea();
    // Runs after HideReportArea has emptied the area, so the buttons are what is left to see.
    for (int index = 0; index < ReportButtonCount; ++index)
        Command2(index)->setVisible(!IsUnusedReportButton(index));
    const auto holds = [](const QString &right) { return HasRight(right) > 0; };
    // Rights are asked at each opening, so another operator's rights apply the next time the page
    // is opened. Entries that need no right are passed over and stay enabled.
    for (const ReportButton &entry : ReportButtons())
        if (!entry.rights.isEmpty())
            Command2(entry.index)->setEnabled(ReportButtonEnabled(entry, holds));
    Show_ScreenFrames();
    window->FrmTool()->hide();
}
