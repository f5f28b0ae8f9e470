/*
 * Sends clicks on popup menu items through PopupMenuClick and checks which command they reach. The
 * menu name picks the group of commands, the item's text picks the command, and some commands also
 * need a certain screen or right. The fixture installs recording targets, a rights reader and a
 * date range target, all of them program-wide, and takes them out again after each test. Most
 * commands are then checked by comparing the recorded calls, others by the grid cells, dates or
 * clipboard they change.
 */
#include "tests/support/programstate.h"
#include "core/dateranges.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t Clerk = 11000001;

// Every command target records what reached it; the operator is a clerk
// whose rights text each test sets.
class PopupCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().OperatorId = Clerk;
        // The lambda looks at rights when it is called, so a test may set the text after SetUp.
        // Any operator but the clerk gets none.
        SetOperatorRightsReader([this](std::int64_t key) { return key == Clerk ? rights : QString(); });
        SetCurrentScreen({});
        PopupCommandTargets &t = PopupTargets();
        // Starts from empty targets, so nothing an earlier test installed can be reached.
        t = PopupCommandTargets{};
        t.scheduleGrid = [this] { return &schedule; };
        t.scheduleColumn = [this] { return scheduleColumn; };
        t.stockTakeGrid = [this] { return &stockTake; };
        t.refillProductList = [this](int kind) { calls << QStringLiteral("refill %1").arg(kind); };
        t.setProductFilterCaption = [this](const QString &c) { calls << QStringLiteral("caption ") + c; };
        t.deletePurchaseDoc = [this] { calls << QStringLiteral("delete purchase"); };
        t.restorePurchaseDoc = [this] { calls << QStringLiteral("restore purchase"); };
        t.deleteWholesaleDoc = [this] { calls << QStringLiteral("delete wholesale"); };
        t.restoreWholesaleDoc = [this] { calls << QStringLiteral("restore wholesale"); };
        t.openReport = [this](ScreenId report) { calls << QStringLiteral("open report ") + ScreenTitleOf(report); };
        t.openFile = [this](const QString &path) { calls << QStringLiteral("open ") + path; };

        // Stands in for a report's two date captions; from and to hold their texts, and a rerun is
        // recorded like the other calls.
        DateRangeTarget target;
        target.fromCaption = [this] { return from; };
        target.toCaption = [this] { return to; };
        target.setCaptions = [this](const QString &f, const QString &t2) {
            from = f;
            to = t2;
        };
        target.rerunReport = [this] { calls << QStringLiteral("rerun"); };
        SetDateRangeTarget(target);
    }
    // The installed lambdas hold this fixture's address, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        PopupTargets() = PopupCommandTargets{};
        SetDateRangeTarget({});
        SetOperatorRightsReader({});
        EditStartup().OperatorId = 0;
        SetCurrentScreen({});
    }

    TestProgramFolder folder; // fixes today at 2026-12-16
    QString rights;
    QStringList calls;
    QString from = QStringLiteral("2026-01-01");
    QString to = QStringLiteral("2026-01-31");
    GridModel schedule;
    int scheduleColumn = 0; // the column the schedule's header click chose
    GridModel stockTake;
};

TEST_F(PopupCommandsTest, DateRangeItemSetsBothDatesAndRerunsTheReport) {
    // Today is Wednesday 2026-12-16. The week starts on Monday the 14th and the range ends today,
    // not on Sunday.
    PopupMenuClick(MenuName::DateRange, 7, QStringLiteral("本周"));
    EXPECT_EQ(from, QStringLiteral("2026-12-14"));
    EXPECT_EQ(to, QStringLiteral("2026-12-16"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("rerun")});
}

TEST_F(PopupCommandsTest, EmptyItemTextDoesNothingOnAnyMenu) {
    // The last name belongs to no known menu. It takes the route that reads the item's text as a
    // report title, so an empty text has to be stopped there too.
    for (const QString &menu : {MenuName::DateRange, MenuName::Manager, MenuName::ProductFilter,
                                MenuName::StockTakeCopy, MenuName::ScheduleTicks, QStringLiteral("其它")}) {
        SetCurrentScreen(ScreenTitle::PurchaseHistoryScreen);
        PopupMenuClick(menu, 2, QString());
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(from, QStringLiteral("2026-01-01"));
    EXPECT_EQ(CurrentScreen, ScreenTitle::PurchaseHistoryScreen);
}

TEST_F(PopupCommandsTest, ScheduleTicksReachOnlyTheChosenColumnAfterToday) {
    schedule.setCols(6);
    // Leaves row 0 as the header, so the two items become rows 1 and 2. Their fields start at
    // column 1, which puts the date in column 2 and the ticks in columns 4 and 5.
    schedule.setRows(1);
    schedule.addItem(QStringLiteral("1\t2026-12-16\t早班\t0\t0"));
    schedule.addItem(QStringLiteral("2\t2026-12-17\t早班\t0\t0"));
    scheduleColumn = 5;
    PopupMenuClick(MenuName::ScheduleTicks, 1, MenuItem::TickAll);
    EXPECT_EQ(schedule.text(1, 5), QStringLiteral("0")); // today keeps its tick
    EXPECT_EQ(schedule.text(2, 5), QStringLiteral("1"));
    EXPECT_EQ(schedule.text(2, 4), QStringLiteral("0"));
    PopupMenuClick(MenuName::ScheduleTicks, 2, MenuItem::TickNone);
    EXPECT_EQ(schedule.text(2, 5), QStringLiteral("0"));
}

// One click on the manager menu: the screen it happens on, the item, the operator's rights and the
// call it must lead to.
struct ManagerCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters and digits
    // only.
    const char *name;
    const char16_t *screen;
    const char16_t *item;
    const char16_t *rights;
    const char *expected; // "" when nothing may run
};

// GoogleTest finds this by its argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ManagerCase &c, std::ostream *out) { *out << c.name; }

// Adds the case to the common fixture, so every row gets fresh targets and an empty call list.
class ManagerMenuTest : public PopupCommandsTest, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ManagerMenuTest, RunsOnlyOnItsHistoryWithItsRight) {
    const ManagerCase &c = GetParam();
    rights = QString::fromUtf16(c.rights);
    SetCurrentScreen(QString::fromUtf16(c.screen));
    PopupMenuClick(MenuName::Manager, 1, QString::fromUtf16(c.item));
    // Looks at the first character: "" becomes an empty list, not a list holding one empty text,
    // which would not equal calls.
    const QStringList expected = *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(folder.messages().empty()); // a missing right says nothing
}

// Each command has a right of its own: 503 and 504 delete and restore purchases, 513 and 514 do so
// for wholesale. The last four rows each break one condition. 504 does not allow deleting, a
// wholesale item does nothing on the purchase history even with 514, 入库历史 has no such command, and
// a blank before the text stops the match.
INSTANTIATE_TEST_SUITE_P(
    Routes, ManagerMenuTest,
    ::testing::Values(ManagerCase{"DeletePurchase", u"采购历史", u"删除采购单", u"500,503", "delete purchase"},
                      ManagerCase{"RestorePurchase", u"采购历史", u"还原采购单", u"504", "restore purchase"},
                      ManagerCase{"DeleteWholesale", u"批发历史", u"删除批发单", u"513", "delete wholesale"},
                      ManagerCase{"RestoreWholesale", u"批发历史", u"还原批发单", u"510,514", "restore wholesale"},
                      ManagerCase{"DeleteWithoutItsRight", u"采购历史", u"删除采购单", u"500,504", ""},
                      ManagerCase{"AnotherHistorysItem", u"采购历史", u"还原批发单", u"514", ""},
                      ManagerCase{"AnotherScreen", u"入库历史", u"删除采购单", u"503", ""},
                      ManagerCase{"TextWithABlank", u"采购历史", u" 删除采购单", u"503", ""}),
    [](const ::testing::TestParamInfo<ManagerCase> &info) { return std::string(info.param.name); });

TEST_F(PopupCommandsTest, LabelWorkbookOpensOnlyOnStockInHistoryWhenWritten) {
    const QString path = LabelDataSheetPath();
    EXPECT_TRUE(path.startsWith(folder.path()));
    SetCurrentScreen(ScreenTitle::StockInHistoryScreen);
    PopupMenuClick(MenuName::LabelSheet, 1, MenuItem::OpenLabelWorkbook);
    EXPECT_TRUE(calls.isEmpty()); // not written yet

    // Opening a file for writing does not create its folder. The file may stay empty, because its
    // existence is enough for the command.
    QDir().mkpath(folder.path() + QStringLiteral("Excel"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file exists now, so only the wrong screen can hold the command back.
    SetCurrentScreen(ScreenTitle::StockOutHistoryScreen);
    PopupMenuClick(MenuName::LabelSheet, 1, MenuItem::OpenLabelWorkbook);
    EXPECT_TRUE(calls.isEmpty());
    SetCurrentScreen(ScreenTitle::StockInHistoryScreen);
    PopupMenuClick(MenuName::LabelSheet, 1, MenuItem::OpenLabelWorkbook);
    EXPECT_EQ(calls, QStringList{QStringLiteral("open ") + path});
}

TEST_F(PopupCommandsTest, ProductFilterTakesTheFirstWordFoundInOrder) {
    EXPECT_EQ(ProductFilterKind(QStringLiteral(" 大类 ")), 1);
    EXPECT_EQ(ProductFilterKind(QStringLiteral("小类")), 2);
    EXPECT_EQ(ProductFilterKind(QStringLiteral("进货价")), 3);
    EXPECT_EQ(ProductFilterKind(QStringLiteral("吊牌价")), 4);
    // Holds two of the words; 小类 is looked for before 吊牌价, so the result is 2 and not 4.
    EXPECT_EQ(ProductFilterKind(QStringLiteral("吊牌价小类")), 2);
    EXPECT_EQ(ProductFilterKind(QStringLiteral("零售价")), 0);

    PopupMenuClick(MenuName::ProductFilter, 3, QStringLiteral("进货价"));
    // Kind 0 neither refills the list nor changes the caption, so the calls below come from the
    // first click alone.
    PopupMenuClick(MenuName::ProductFilter, 4, QStringLiteral("其它"));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("refill 3"), QStringLiteral("caption 进货价")}));
}

TEST_F(PopupCommandsTest, CopyPutsTheActiveRowsCellOnTheClipboardExactly) {
    stockTake.setCols(8);
    stockTake.setRows(1);
    stockTake.addItem(QStringLiteral("1\t\t\t\tA-100\t 棉衬衫 \t"));
    stockTake.addItem(QStringLiteral("2\t\t\t\tB-200\t长裙\t"));
    // Only the active row counts: the style number is in column 5 and the name in column 6, yet
    // column 3 is active.
    stockTake.setActiveCell(2, 3);
    QClipboard *clipboard = QGuiApplication::clipboard();

    PopupMenuClick(MenuName::StockTakeCopy, 1, MenuItem::CopyStyleNo);
    EXPECT_EQ(clipboard->text(), QStringLiteral("B-200"));
    stockTake.setActiveCell(1, 3);
    // Blanks around the item's text are ignored here, unlike on the manager menu, while the blanks
    // inside the copied cell are kept.
    PopupMenuClick(MenuName::StockTakeCopy, 3, QStringLiteral(" 复制款名 "));
    EXPECT_EQ(clipboard->text(), QStringLiteral(" 棉衬衫 "));
    PopupMenuClick(MenuName::StockTakeCopy, 2, QStringLiteral("复制"));
    EXPECT_EQ(clipboard->text(), QStringLiteral(" 棉衬衫 ")); // left as it was
}

TEST_F(PopupCommandsTest, AnyOtherMenuOpensTheReportItsItemNames) {
    SetModeWords(ScreenTitle::ProductsScreen);
    // The item's text must be a report's whole title. With "|N1=9" after it, the same title opens
    // nothing.
    PopupMenuClick(QStringLiteral("BAOBIAO"), 1, ScreenTitle::StockInHistoryScreen);
    // An item naming no report, or a screen that is no report, opens nothing.
    PopupMenuClick(QStringLiteral("BAOBIAO"), 2, QStringLiteral("入库历史|N1=9"));
    PopupMenuClick(QStringLiteral("BAOBIAO"), 3, ScreenTitle::ProductsScreen);
    // The click hands the report to openReport and leaves the current screen as it was.
    EXPECT_EQ(CurrentScreen, ScreenTitle::ProductsScreen);
    EXPECT_EQ(calls, QStringList{QStringLiteral("open report 入库历史")});
}

TEST_F(PopupCommandsTest, CommandsWithoutTheirScreenDoNothing) {
    // Takes out what SetUp installed. The right and the screen for deleting a purchase are in
    // place below, so the missing target is what stops that command. Nothing is left to record a
    // call, so what counts is that each click returns without using an empty target.
    PopupTargets() = PopupCommandTargets{};
    rights = QStringLiteral("503");
    SetCurrentScreen(ScreenTitle::PurchaseHistoryScreen);
    PopupMenuClick(MenuName::Manager, 1, MenuItem::DeletePurchaseDoc);
    PopupMenuClick(MenuName::ScheduleTicks, 1, MenuItem::TickAll);
    PopupMenuClick(MenuName::StockTakeCopy, 1, MenuItem::CopyStyleNo);
    PopupMenuClick(MenuName::ProductFilter, 1, MenuItem::NoTagPrice);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
