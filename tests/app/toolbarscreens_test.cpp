/*
 * Drives the main window's toolbar as an operator would and checks the captions shown, the
 * messages told, the grids, the database rows and the label workbook. A test sets the rights
 * string, then opens a screen or report, which lays the buttons out for those rights; many tests
 * then change the string without a new layout, so that a click meets the command's own check of
 * the right. Questions are answered through the fixture's folder, and dialogs are replaced by
 * recording functions or closed as they show. The history tests first stage rows in grids of their
 * own and copy them into the report once it is open. Entry points, popup targets and the edit mode
 * are global state, so the order of set-up, opening, staging and clicking matters.
 */
#include "app/subsystems.h"
#include "caches/codecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/dateranges.h"
#include "reportengine/attendancehistory.h"
#include "core/journal.h"
#include "core/linegridcolumns.h"
#include "core/linerow.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "documents/valueentry.h"
#include "masterdata/frm4.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reports/reportscreen.h"
#include "reportengine/reportrun.h"
#include "tests/support/programstate.h"
#include "tests/support/screenfixture.h"
#include "tests/support/workbookfile.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarcommands.h"
#include "toolbars/toolbarmenus.h"
#include "ui/commandbutton.h"
#include "ui/documentscreen.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/popupmenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCloseEvent>
#include <QTest>

// The toolbar on the real main window with every subsystem wired in: the
// side bar's screens and the reports lay it out for the operator's rights,
// and its buttons run the open screen's commands.

namespace {

using TB = ToolbarButton;

// The shared ground of these tests: one built window, the global toolbar, and helpers that open a
// screen under given rights. The inherited rights string stays as last set, so a test can narrow
// it after the layout and leave the buttons on screen as they were.
class ToolbarScreensTest : public ScreenFixture {
protected:
    void SetUp() override {
        // The subsystems are registered before the base fixture sets up, and the shop's key and
        // name are in place before the window is built. Tests compare against both: 11000000 comes
        // back as the schedule's shop, and 本店 is the name that marks a document as this shop's
        // own.
        RegisterSubsystems();
        ScreenFixture::SetUp();
        EditStartup().ThisShopId = 11000000;
        EditStartup().ThisShopName = QStringLiteral("本店");
        // A fatal failure here keeps the test body from running, so no test works on a window that
        // was not built.
        ASSERT_TRUE(buildAndShow());
    }
    void TearDown() override {
        // These hooks are global and outlive the test object. Some tests put lambdas into them
        // that hold references to local variables, such as the refill target and the value entry
        // opener, so they are emptied before another test can call them. The base fixture is torn
        // down last.
        clsXPMenu::KillAllMenus();
        PopupTargets() = PopupCommandTargets{};
        SetDateRangeTarget({});
        SetJournalSources({});
        ValueEntryDialogOpener() = {};
        ScreenFixture::TearDown();
    }

    static CommandButton *button(TB b) { return Toolbar()->button(b); }

    // The captions of the visible buttons from left to right.
    static QString captions() {
        QStringList words;
        // Each visible button gives one line, and section 1 of it, counted from 0 between blanks,
        // is taken as the caption: "a b c" gives "b". Empty parts are skipped, so a toolbar with
        // nothing visible gives an empty string. A caption with a blank inside would be cut at the
        // blank.
        for (const QString &line : Toolbar()->read().describeVisible().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            words << line.section(QLatin1Char(' '), 1, 1);
        return words.join(QLatin1Char(' '));
    }

    // The screen of a side-bar button opened, and the window laid out with it.
    [[nodiscard]] bool open(int sideBarIndex, const QString &heldRights) {
        // The rights are set before the click because the layout that the click starts depends on
        // them.
        rights = heldRights;
        return clickSideBar(sideBarIndex);
    }

    // A report as its page button opens it, and the window laid out with it.
    [[nodiscard]] bool openReport(const QString &title, const QString &heldRights) {
        rights = heldRights;
        // The title must name a known screen, since its id is dereferenced unchecked. The wait
        // lets the layout finish before a test reads or presses a button.
        window->OpenScreen(*ScreenIdOf(title));
        return WaitUntilLaidOut(*window);
    }
    // Needs the report to have been opened before, because the screen found is dereferenced at
    // once.
    ReportScreen &report(const QString &title) { return *ScreenOf<ReportScreen>(*ScreenIdOf(title)); }

    // Sends a press without a release at a chosen distance from the left edge. On a split button
    // that distance decides which part is hit: 10 lands on the body, and the width less a few
    // pixels lands on the drop-down part.
    void press(TB b, int x) { QTest::mousePress(button(b), Qt::LeftButton, {}, QPoint(x, 5)); }
    void click(TB b) { button(b)->click(); }

    // Keeps the text of each message and drops the second half of the pair. Tests that care about
    // that half compare the folder's messages directly.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto &m : folder.messages())
            texts << m.first;
        return texts;
    }
};

TEST_F(ToolbarScreensTest, TheFirstBuildMakesEveryButtonHiddenInTheToolbarFrame) {
    const QList<CommandButton *> buttons = Toolbar()->all();
    // Stops the test before the loop could index past a shorter list. In the loop, one index has
    // to lead to the same button by list position, by enum value and by object name.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(ToolbarButtonCount));
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)], button(static_cast<TB>(i)));
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->objectName(), QString::fromLatin1(ToolbarButtonNames[i]));
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->parentWidget(), window->FrmTool());
        EXPECT_TRUE(buttons[static_cast<qsizetype>(i)]->isHidden());
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->y(), TwipsToPixels(75));
    }
    // The toolbar's own reading is in twips, while y() above is in the widget's pixels, which is
    // why that one was converted.
    EXPECT_EQ(Toolbar()->read()[TB::M1].width, 1890);
    // The day the tests run on: the 今天 preset yields the same date further down.
    EXPECT_EQ(button(TB::M2)->caption(), QStringLiteral("2026-12-16"));
    EXPECT_TRUE(button(TB::KK)->dropDownSeparator());
    EXPECT_EQ(button(TB::KK)->dropDownSymbol(), CommandButton::SymbolArrowRight);
    EXPECT_TRUE(button(TB::SMM)->dropDownSeparator());
    EXPECT_EQ(button(TB::TT)->caption(), QStringLiteral("表"));
}

// One screen with the rights held and the captions expected from left to right, joined by single
// blanks. An empty caption string expects no visible button at all. The captions are UTF-16
// literals and the rights plain Latin-1, hence the two different conversions in the test.
struct ScreenCase {
    const char *name;
    int index;
    const char *rights;
    const char16_t *captions;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ScreenCase &c, std::ostream *out) { *out << c.name; }

class SideBarToolbarTest : public ToolbarScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SideBarToolbarTest, ShowsTheScreensButtonsForTheRightsHeld) {
    // A document screen first: its buttons must not survive the change.
    ASSERT_TRUE(open(SideBarIndex::Wholesale, QStringLiteral("230,239,23A")));
    // Makes sure the first screen did put buttons up. Without any, the comparison below could not
    // show that old buttons are cleared away.
    ASSERT_FALSE(captions().isEmpty());
    ASSERT_TRUE(open(GetParam().index, QString::fromLatin1(GetParam().rights)));
    EXPECT_EQ(captions(), QString::fromUtf16(GetParam().captions));
}

// The pairs of rights show which button hangs on which code. Stock in with 219 shows just 保存,
// stock out with 22A shows the line buttons without 保存, and purchase with both 249 and 24A shows
// both groups. The names become parts of test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, SideBarToolbarTest,
    ::testing::Values(
        ScreenCase{"Products", SideBarIndex::Products, "140,141,142,147", u"款号 款名 吊牌价 新增 修改 导出"},
        ScreenCase{"CustomersViewOnly", SideBarIndex::Customers, "150", u"积分 存款"},
        ScreenCase{"Suppliers", SideBarIndex::Suppliers, "160,163", u"删除"},
        ScreenCase{"EmployeesViewOnly", SideBarIndex::Employees, "130", u""},
        ScreenCase{"Stock", SideBarIndex::Stock, "190", u"全部商品 缺货商品 无货商品 数量 吊牌价"},
        ScreenCase{"Schedule", SideBarIndex::Schedule, "170,179", u"2026-12-01 2026-12-16 查询 保存"},
        ScreenCase{"SpecialPrices", SideBarIndex::SpecialPrices, "180,187", u"款号 款名 吊牌价 导出"},
        ScreenCase{"StockTake", SideBarIndex::StockTake, "200,20A",
                   u"盈亏 新增 修改 删除 加一 减一 数量 插入"},
        ScreenCase{"StockIn", SideBarIndex::StockIn, "210,219", u"保存"},
        ScreenCase{"StockOut", SideBarIndex::StockOut, "220,22A", u"新增 修改 删除 加一 减一 数量"},
        ScreenCase{"Purchase", SideBarIndex::Purchase, "240,249,24A", u"新增 修改 删除 数量 折扣 价格 实付 保存"},
        ScreenCase{"Retail", SideBarIndex::Retail, "300,30A,30C", u"新增 修改 删除 数量 结算"},
        ScreenCase{"Receivables", SideBarIndex::Receivables, "250,25A,25E", u"杂费收款 结算"},
        ScreenCase{"CodeTablesOnTheirFirstType", SideBarIndex::CodeTables, "120,121", u"新增"},
        ScreenCase{"ShopsUnder110", SideBarIndex::Shops, "110", u"新增 修改"},
        ScreenCase{"SettingsLeavesTheToolbarHidden", SideBarIndex::Settings, "101", u""}),
    [](const ::testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

TEST_F(ToolbarScreensTest, SuppliersPutTheSearchBarIntoTheToolbar) {
    ASSERT_TRUE(open(SideBarIndex::Suppliers, QStringLiteral("160")));
    const QFrame *search = window->FrmSR();
    // isHidden() tells whether this widget itself was hidden, whatever the state of its parents,
    // and pos() below is relative to the parent widget.
    EXPECT_FALSE(search->isHidden());
    EXPECT_EQ(search->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(75)));
}

TEST_F(ToolbarScreensTest, ARebuildLaysTheSameButtonsOutAtTheNewWidth) {
    ASSERT_TRUE(open(SideBarIndex::Purchase, QStringLiteral("240,249,24A")));
    const QString before = captions();
    // 保存 ends 60 before the toolbar's right edge at either width.
    const auto saveRightEdge = [] { return Toolbar()->read()[TB::OK].left + Toolbar()->read()[TB::OK].width + 60; };
    // The lambda reads the toolbar anew on each call, so the same sum can be checked at both
    // widths. It is in twips, and the frame's pixel width is converted to match.
    EXPECT_EQ(saveRightEdge(), PixelsToTwips(window->FrmTool()->width()));
    window->resize(window->width() + 300, window->height());
    // The rebuild is started by hand after the resize. Comparing the captions afterwards would
    // show a button that was lost as well as one that was laid out twice.
    window->Init_Fmin();
    ASSERT_TRUE(WaitUntilLaidOut(*window));
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(saveRightEdge(), PixelsToTwips(window->FrmTool()->width()));
}

TEST_F(ToolbarScreensTest, TheScheduleToolbarGivesTheJournalItsShop) {
    ASSERT_TRUE(open(SideBarIndex::Schedule, QStringLiteral("170")));
    // Checked before the call below, because calling an empty std::function throws.
    ASSERT_TRUE(CurrentJournalSources().scheduleShop);
    EXPECT_EQ(CurrentJournalSources().scheduleShop(), 11000000);
    EXPECT_EQ(button(TB::BD)->caption(), QStringLiteral("本店"));
    // The button holds the shop's name although it stays hidden: holding only right 170, the
    // operator plans for this shop and is offered no choice of another.
    EXPECT_TRUE(button(TB::BD)->isHidden());
}

// ---- commands ----

TEST_F(ToolbarScreensTest, ShopAddAndModifyOpenTheShopDialogUnder110) {
    Codes().load(); // the seed shop, alone in the list
    ASSERT_TRUE(open(SideBarIndex::Shops, QStringLiteral("110")));
    QStringList dialogs;
    // The dialog as it shows, left by 退出.
    const auto seen = [&dialogs](Frm4 &dialog) {
        // EditMode is read while the dialog is still open, which is how one list can tell adding
        // from modifying: the title is the same for both and the word behind it differs.
        dialogs << dialog.windowTitle() + u' ' + EditMode;
        dialog.CMD_End_Click();
    };
    for (const TB command : {TB::ADD, TB::UPD}) {
        // The answer has to be in place before the click, since the click does not return until
        // the modal dialog has been left. It is made anew for each command, so answered() speaks
        // for that click alone.
        const auto shop = AnswerModal<Frm4>(seen);
        click(command);
        EXPECT_TRUE(shop.answered());
    }
    EXPECT_EQ(dialogs, (QStringList{"店铺资料 ADD", "店铺资料 UPD"}));
    // A re-login that keeps the buttons on screen takes the commands away.
    rights = QStringLiteral("100");
    dialogs.clear();
    {
        // No dialog is expected here. Should one open, it is still recorded and closed, so the
        // test fails on the list below instead of waiting for an operator.
        const auto refused = AnswerModal<Frm4>(seen);
        click(TB::ADD);
    }
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(ToolbarScreensTest, QueryRunsOnItsBodyAndOffersDatePresetsOnItsDropDownPart) {
    ASSERT_TRUE(openReport(ScreenTitle::RetailRankingScreen, QStringLiteral("603")));
    press(TB::KK, 10);
    // The menu's window may be null as long as no menu has been shown, so the pointer is tested
    // first.
    EXPECT_FALSE(ToolbarMenu().Window() && ToolbarMenu().Window()->isVisible());

    press(TB::KK, button(TB::KK)->width() - 5);
    clsXPMenu &menu = ToolbarMenu();
    EXPECT_EQ(menu.GetMenuName(), MenuName::DateRange);
    // 603 alone gives 17 entries. With 619 added, the second press below gives 27, the wider
    // presets being the ten entries more.
    EXPECT_EQ(menu.ItemCount(), 17);
    ASSERT_NE(menu.Window(), nullptr);
    ASSERT_TRUE(WaitUntilLaidOut(*menu.Window()));
    // Just above the button, exactly as wide.
    const QPoint top = button(TB::KK)->mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is the last row inside the rectangle, so one pixel row stays free between
    // menu and button. With the button's top at 100, the menu ends on row 98 and row 99 is the
    // gap.
    EXPECT_EQ(menu.Window()->geometry().bottom(), top.y() - 2);
    EXPECT_EQ(menu.Window()->width(), button(TB::KK)->width());

    rights = QStringLiteral("603,619");
    // The same menu object is filled again for the new rights, without the report being laid out
    // anew.
    press(TB::KK, button(TB::KK)->width() - 5);
    EXPECT_EQ(menu.ItemCount(), 27);
}

TEST_F(ToolbarScreensTest, APresetWritesBothDatesAndRunsTheReportAgain) {
    ASSERT_TRUE(openReport(ScreenTitle::WholesaleRankingScreen, QStringLiteral("613")));
    ReportFilter &filter = *report(ScreenTitle::WholesaleRankingScreen).filter();
    // PopupMenuClick takes the menu's name, the item's number and its text, and runs the command
    // without any menu window being open. That also lets a test choose an item that the menu would
    // not have offered.
    PopupMenuClick(MenuName::DateRange, 1, QStringLiteral("今天"));
    EXPECT_EQ(filter.from, QDate(2026, 12, 16));
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2026-12-16"));
    // 本月 runs from the first of the month to the current day, not to the month's end: on
    // 2026-12-16 it gives 2026-12-01 to 2026-12-16. The buttons and the report's filter must agree
    // on it.
    PopupMenuClick(MenuName::DateRange, 17, QStringLiteral("本月"));
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(button(TB::M2)->caption(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(filter.from, QDate(2026, 12, 1));
    EXPECT_EQ(filter.to, QDate(2026, 12, 16));
    // 上月 is one of the wider presets: nothing without 619.
    PopupMenuClick(MenuName::DateRange, 19, QStringLiteral("上月"));
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(filter.from, QDate(2026, 12, 1));
}

TEST_F(ToolbarScreensTest, TheLabelExportOffersItsWorkbookOnItsDropDownPart) {
    ASSERT_TRUE(openReport(ScreenTitle::StockInHistoryScreen, QStringLiteral("530,533")));
    press(TB::SMM, button(TB::SMM)->width() - 3);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::LabelSheet);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 1);
}

TEST_F(ToolbarScreensTest, ValueEntryAsksForALineAndChecksItsRight) {
    ASSERT_TRUE(open(SideBarIndex::StockTake, QStringLiteral("200,20A")));
    folder.clearMessages();
    click(TB::SL); // no line chosen
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请 选 择 一 行 记 录")});

    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::StockTake);
    // Three rows are the header row 0 and two lines, so the active cell in row 2 stands on a real
    // line and the request for a choice no longer applies.
    lines.setCols(15);
    lines.setRows(3);
    lines.setActiveCell(2, 5);
    QStringList dialogs;
    // Records the request in place of opening a dialog. Both enums are written as their numbers,
    // kind first and field second, which is how "1 0" below is to be read.
    ValueEntryDialogOpener() = [&dialogs](const ValueEntryTarget &target) {
        dialogs << QStringLiteral("%1 %2").arg(static_cast<int>(target.kind)).arg(static_cast<int>(target.field));
    };
    click(TB::SL);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("1 0")}); // the stock-take's quantity

    // The right gone since the layout: the button does nothing.
    rights = QStringLiteral("200");
    dialogs.clear();
    folder.clearMessages();
    click(TB::SL);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ToolbarScreensTest, ARestoreAsksBeforeReplacingUnsavedLinesThenFillsTheEntryScreen) {
    constexpr long long Key = 11000900;
    // The stored document to restore: one head row and, below, one line with SL 2 and XJ 50. CS 5
    // is the number of the wholesale kind. The line's figures come back as quantity "2" and price
    // "50", and BZ as the remark in the screen's header.
    ExecuteSQL(QStringLiteral("INSERT INTO CGLS (BR,KD,CS,DT,YG,KH,CF,MD,BZ) VALUES (?,?,5,'2026-12-01',0,0,?,0,'批')"),
               false, {Startup().ThisShopId, Key, Startup().ThisShopId});
    ExecuteSQL(QStringLiteral("INSERT INTO KCLS (BR,KD,CS,FL,K1,GX,SL,ZK,XJ) VALUES (?,?,5,0,0,0,2,1,50)"), false,
               {Startup().ThisShopId, Key});
    const auto stored = [] {
        // Counts the document's lines in the database. A restore moves them into the entry grid,
        // so the count goes from 1 to 0 when it succeeds and stays 1 when it is declined.
        return QueryValue(QStringLiteral("SELECT count(*) FROM KCLS WHERE KD=?"), false, {Key});
    };
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::Wholesale);
    lines.setCols(LineColumnsOf(DocumentKind::Wholesale).columnCount);
    lines.setRows(2);
    // The style name serves as a marker: finding it again after the declined restore proves that
    // the operator's own line was not touched.
    LineRow(lines, DocumentKind::Wholesale, 1).setProduct(1, 0, 5, QStringLiteral("A1"), QStringLiteral("未保存"));
    folder.clearMessages();
    // Answer 0 declines a question and 1 accepts it. The declined restore must report that nothing
    // changed, and must have asked exactly once.
    folder.setAnswer(0);
    EXPECT_TRUE(DocumentsEntry().DeleteOrUndo_PFLS(DocumentDeletion::Restore, Key).unchanged());
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(LineRow(lines, DocumentKind::Wholesale, 1).styleName(), QStringLiteral("未保存"));
    EXPECT_EQ(stored(), QStringLiteral("1"));

    folder.setAnswer(1);
    ASSERT_TRUE(DocumentsEntry().DeleteOrUndo_PFLS(DocumentDeletion::Restore, Key).saved());
    EXPECT_EQ(stored(), QStringLiteral("0"));
    // Still the header and one line: the unsaved line was replaced. Had the restored one been
    // added behind it, there would be three rows. The check also guards the reads of row 1 that
    // follow.
    ASSERT_EQ(lines.rows(), 2);
    EXPECT_EQ(LineRow(lines, DocumentKind::Wholesale, 1).quantityText(), QStringLiteral("2"));
    EXPECT_EQ(LineRow(lines, DocumentKind::Wholesale, 1).priceText(), QStringLiteral("50"));
    const DocumentScreen *wholesale = ScreenOf<DocumentScreen>(ScreenId::Wholesale);
    EXPECT_EQ(wholesale->header().date.caption, QStringLiteral("2026-12-01"));
    // The header shows the stored remark with one blank in front.
    EXPECT_EQ(wholesale->header().remark.caption, QStringLiteral(" 批"));
}

TEST_F(ToolbarScreensTest, SaveOnAStockDocumentAsksFirstAndNeverWithoutLinesOrItsRight) {
    ASSERT_TRUE(open(SideBarIndex::Purchase, QStringLiteral("240,249,24A")));
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::Purchase);
    // 6 is the number under which purchase documents are stored, so the count covers new purchase
    // heads only.
    const QString count = QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=6");
    folder.clearMessages();
    click(TB::OK); // no line
    EXPECT_TRUE(folder.messages().empty());
    // The column count comes from the kind's own column table, so the cells that setProduct writes
    // exist. The second row is the first line below the header.
    lines.setCols(LineColumnsOf(DocumentKind::Purchase).columnCount);
    lines.setRows(2);
    LineRow(lines, DocumentKind::Purchase, 1).setProduct(1, 0, 5, QStringLiteral("A1"), QStringLiteral("衬衫"));
    folder.setAnswer(0);
    click(TB::OK);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请 确 认 是 否 保 存 ？")});
    // Declining leaves both sides as they were: no head row is written and the line stays in the
    // grid.
    EXPECT_EQ(QueryValue(count, false), QStringLiteral("0"));
    EXPECT_EQ(lines.rows(), 2);
    // The right gone since the layout: nothing is asked.
    rights = QStringLiteral("240");
    folder.clearMessages();
    click(TB::OK);
    EXPECT_TRUE(folder.messages().empty());
}

// The documents that take stock away check the shop's stock records first:
// a line without this shop's record stops the save, and nothing is written.
TEST_F(ToolbarScreensTest, SaveIsRefusedWhenALineHasNoStockRecordInTheShop) {
    struct Case {
        int sideBar;
        DocumentKind kind;
        const char *rights;
    };
    for (const Case &c : {Case{SideBarIndex::StockOut, DocumentKind::StockOut, "220,229,22A"},
                          Case{SideBarIndex::Wholesale, DocumentKind::Wholesale, "230,239,23A"},
                          Case{SideBarIndex::StockTake, DocumentKind::StockTake, "200,209,20A"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_TRUE(open(c.sideBar, QString::fromLatin1(c.rights)));
        // One figure over the lines and the heads together, taken before and after the click, so a
        // row added to either table would show.
        const auto written = [] {
            return QueryValue(QStringLiteral("SELECT (SELECT count(*) FROM KCLS) + (SELECT count(*) FROM CGLS)"), false);
        };
        const QString before = written();
        GridModel &lines = *DocumentsEntry().LineModel(c.kind);
        lines.setCols(LineColumnsOf(c.kind).columnCount);
        lines.setRows(2);
        LineRow line(lines, c.kind, 1);
        line.setProduct(1, 0, 5, QStringLiteral("A1"), QStringLiteral("衬衫"));
        line.setVariant(QStringLiteral("M"), QStringLiteral("红"), QStringLiteral("7"));
        line.setQuantityText(QStringLiteral("1"));
        folder.clearMessages();
        // The save is confirmed, because the stock check is reached only after a yes: the question
        // is the first message and the refusal the second.
        folder.setAnswer(1);
        click(TB::OK);
        const QStringList said = messageTexts();
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said[0], QStringLiteral("||请 确 认 是 否 保 存 ？"));
        // Only the fixed beginning of the refusal is compared. The whole text is printed if the
        // check fails.
        EXPECT_TRUE(said[1].startsWith(QStringLiteral("||操作失败：店铺("))) << said[1].toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(lines.rows(), 2) << "the lines stay for the user to mend";
        // Takes the line out again, down to the header row, before the next case opens its own
        // screen in the same window.
        lines.setRows(1);
    }
}

// Adds staged report contents and recorded deletions. A test edits history and visits first and
// then calls openHistory, which copies them into the report's grids; a change made to them after
// that call does not reach the screen. Tests that work on a live grid take it from openGrid
// instead.
class HistoryCommandsTest : public ToolbarScreensTest {
protected:
    void SetUp() override {
        ToolbarScreensTest::SetUp();
        // Two documents, one of another shop, and the totals row.
        history.setCols(9);
        // Row 0 is the header, rows 1 and 2 are the documents and row 3 holds the totals. The
        // shop's name stands in column 7 and the document's key in column 4, and the first
        // document is the active one.
        history.setRows(4);
        history.setText(1, 7, QStringLiteral("本店"));
        history.setText(2, 7, QStringLiteral("二店"));
        history.setText(1, 4, QStringLiteral("11000101")); // the document's KD
        history.setActiveCell(1, 1);
        const auto deletion = [this](DocumentKind kind) {
            return [this, kind](DocumentDeletion mode, std::int64_t key) -> SaveResult<> {
                work << QStringLiteral("%1 %2 %3")
                            .arg(mode == DocumentDeletion::Delete ? QStringLiteral("delete") : QStringLiteral("restore"))
                            .arg(static_cast<int>(kind))
                            .arg(key);
                // Read at the time of the call, so a test can change the outcome between two
                // clicks.
                return answer;
            };
        };
        // Put in place after the base set-up has registered the subsystems, so that the history's
        // commands end in the work list and leave the database alone.
        DocumentsEntry().DeleteOrUndo_PFLS = deletion(DocumentKind::Wholesale);
        DocumentsEntry().DeleteOrUndo_CGLS = deletion(DocumentKind::Purchase);
        folder.clearMessages();
    }
    // The history's rows, in the grid of the report opened.
    [[nodiscard]] bool openHistory(const QString &title, const QString &heldRights) {
        if (!openReport(title, heldRights))
            return false;
        ReportScreen &open = report(title);
        // The grids belong to the open report, so the copy can be made only now. A test that
        // leaves visits alone gives the second grid the size of a default GridModel.
        copyInto(history, open.Grid(1));
        copyInto(visits, open.Grid(2));
        return true;
    }
    // The cells, tags, back colours and the active cell of one grid in another.
    static void copyInto(const GridModel &from, GridModel &to) {
        // The size comes first, since the cells and the active cell must exist before they are
        // set. Fore colours and row heights are not carried over.
        to.setCols(from.cols());
        to.setRows(from.rows());
        for (int r = 0; r < from.rows(); ++r)
            for (int c = 0; c < from.cols(); ++c) {
                to.setText(r, c, from.text(r, c));
                to.setTag(r, c, from.tag(r, c));
                to.setBackColour(r, c, from.backColour(r, c));
            }
        to.setActiveCell(from.activeRow(), from.activeCol());
    }
    GridModel &openGrid(const QString &title, int number) { return report(title).Grid(number); }

    GridModel history;
    GridModel visits;
    QStringList work;
    // Rolled back unless a test says otherwise, so a row leaves the history only where a test has
    // chosen Saved.
    SaveResult<> answer{SaveOutcome::RolledBack};
};

TEST_F(HistoryCommandsTest, OneRightActsAtOnceAfterTheQuestion) {
    ASSERT_TRUE(openHistory(ScreenTitle::PurchaseHistoryScreen, QStringLiteral("500,503")));
    // With the delete right alone the button carries the command's own name and acts directly. A
    // menu comes up only where both delete and restore are held.
    ASSERT_EQ(button(TB::GM)->caption(), QStringLiteral("删除"));
    folder.setAnswer(0);
    click(TB::GM);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||您 是 否 确 认 删 除 ？")});
    EXPECT_TRUE(work.isEmpty());
    folder.setAnswer(1);
    click(TB::GM);
    // 6 is the purchase kind and 11000101 the key staged in column 4 of the active row.
    EXPECT_EQ(work, QStringList{QStringLiteral("delete 6 11000101")});
}

TEST_F(HistoryCommandsTest, BothRightsOfferTheMenuWhoseItemsAskTheirRightAgain) {
    ASSERT_TRUE(openHistory(ScreenTitle::WholesaleHistoryScreen, QStringLiteral("510,513,514")));
    click(TB::GM);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::Manager);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    // Items are counted from 1, so 3 is the last of the three.
    EXPECT_EQ(ToolbarMenu().Item(3).Text, MenuItem::RestoreWholesaleDoc);
    EXPECT_TRUE(work.isEmpty());
    clsXPMenu::KillAllMenus();

    PopupMenuClick(MenuName::Manager, 3, MenuItem::RestoreWholesaleDoc);
    EXPECT_EQ(work, QStringList{QStringLiteral("restore 5 11000101")});
    // The restore right withdrawn while the menu was open.
    rights = QStringLiteral("510,513");
    work.clear();
    folder.clearMessages();
    PopupMenuClick(MenuName::Manager, 3, MenuItem::RestoreWholesaleDoc);
    EXPECT_TRUE(work.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(HistoryCommandsTest, EachDocumentCommandRefusesWithoutItsRight) {
    ASSERT_TRUE(openHistory(ScreenTitle::PurchaseHistoryScreen, QStringLiteral("500,510")));
    // 500 and 510 let the operator see both histories but carry no right to delete or restore. The
    // commands are called past the button, so each has to refuse by itself and without a message.
    for (const char *item : {"删除采购单", "还原采购单", "删除批发单", "还原批发单"})
        PopupMenuClick(MenuName::Manager, 1, QString::fromUtf8(item));
    EXPECT_TRUE(work.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(HistoryCommandsTest, AnotherShopsWholesaleDocumentIsNeitherDeletedNorRestored) {
    // Has to come before openHistory, which copies the active cell along with the rows. Row 2
    // belongs to 二店.
    history.setActiveCell(2, 1);
    // Both rights are held, so the two refusals below can come only from the shop. They are also
    // the only messages, which shows that no question was asked first.
    ASSERT_TRUE(openHistory(ScreenTitle::WholesaleHistoryScreen, QStringLiteral("510,513,514")));
    PopupMenuClick(MenuName::Manager, 1, MenuItem::DeleteWholesaleDoc);
    PopupMenuClick(MenuName::Manager, 3, MenuItem::RestoreWholesaleDoc);
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("||本店不能删除其它店铺的单据"),
                                           QStringLiteral("||本店不能还原其它店铺的单据")}));
    EXPECT_TRUE(work.isEmpty());
}

TEST_F(HistoryCommandsTest, ADeletedDocumentLeavesTheHistoryAFailedOneStays) {
    ASSERT_TRUE(openHistory(ScreenTitle::PurchaseHistoryScreen, QStringLiteral("500,503")));
    GridModel &documents = openGrid(ScreenTitle::PurchaseHistoryScreen, 1);
    // No answer is set here and the deletion still goes ahead, so the fixture accepts questions
    // unless told otherwise.
    click(TB::GM);
    EXPECT_EQ(work, QStringList{QStringLiteral("delete 6 11000101")});
    EXPECT_EQ(documents.rows(), 4) << "rolled back: the row stays";
    answer = SaveResult<>{SaveOutcome::Saved};
    // Row 1 is still the active one after the failure, so the same document is tried again. This
    // time the row goes, and the other shop's document moves up into its place.
    click(TB::GM);
    EXPECT_EQ(documents.rows(), 3);
    EXPECT_EQ(documents.text(1, 7), QStringLiteral("二店"));
}

// The history as its query filled it: the deleted document's key is the one
// its row holds, its lines leave, the totals row is summed again.
TEST_F(HistoryCommandsTest, ADocumentTheQueryListedLeavesWithItsLines) {
    const QString today = Today().toString(QStringLiteral("yyyy-MM-dd")); // the day the reports open on
    for (const int kind : {5, 6}) {
        // Bound by number, since ?1 to ?4 are used several times over: the day, the first key, the
        // second key and the kind. For kind 5 the keys are 50000001 and 50000002, for kind 6 they
        // are 60000001 and 60000002, so the two histories never share one.
        const SqlParams values{today, SqlValue(static_cast<long long>(kind * 10000000 + 1)),
                               SqlValue(static_cast<long long>(kind * 10000000 + 2)),
                               SqlValue(static_cast<long long>(kind))};
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO CGLS (RB,BR,DT,TM,KD,CS,FS,DH,OP,YG,KH,CF,YC,SL,XC,YS,SS) "
                                              "VALUES (11000000,11000000,?1,'09:00:00',?2,?4,1,'D1',10000000,10000000,"
                                              "0,11000000,9,3,6,300,210.5),"
                                              "(11000000,11000000,?1,'10:00:00',?3,?4,1,'D2',10000000,10000000,0,"
                                              "11000000,6,2,4,200,100.25)"),
                               true, values));
        // The first document has two lines of 1 and 2 pieces, matching the 3 in its head row, and
        // the second has one line of 2. With the header row that makes the four rows expected in
        // the lines grid; after the deletion the header and one line are left.
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO KCLS (RB,BR,DT,TM,KD,CS,K1,SL,SJ,ZK,XJ) VALUES "
                                              "(11000000,11000000,?1,'09:00:00',?2,?4,0,1,100,0.7,70),"
                                              "(11000000,11000000,?1,'09:00:00',?2,?4,0,2,100,0.7,70),"
                                              "(11000000,11000000,?1,'10:00:00',?3,?4,0,2,100,0.5,50)"),
                               true, values));
    }
    Load_ZLK1Cache(); // 店铺 named as at the start, for the this-shop check
    answer = SaveResult<>{SaveOutcome::Saved};
    struct Case {
        QString title;
        const char *rights;
        int kind;
        // The remaining document's figures in the totals row, by column.
        std::vector<std::pair<int, const char *>> totals;
    };
    // The figures left are those of the second document alone: 2 pieces, 200 and 100.25. The 0.50
    // fits 100.25 / 200 = 0.50125 at two decimals; with both documents it would be 310.75 / 500,
    // about 0.62, so totals that were not summed again would be noticed. The two reports hold
    // these figures in different columns.
    for (const Case &c :
         {Case{ScreenTitle::WholesaleHistoryScreen, "510,513", 5, {{1, "1"}, {11, "2"}, {13, "200"}, {14, "0.50"}, {15, "100.25"}}},
          Case{ScreenTitle::PurchaseHistoryScreen, "500,503", 6, {{1, "1"}, {10, "2"}, {11, "200"}, {12, "0.50"}, {13, "100.25"}}}}) {
        SCOPED_TRACE(c.kind);
        work.clear();
        folder.clearMessages();
        folder.setAnswer(1);
        // Opened without openHistory, so the rows are the query's own and not the staged ones.
        ASSERT_TRUE(openReport(c.title, QString::fromLatin1(c.rights)));
        // The report's query runs on after the layout is done. Reading the grids before it ends
        // could find them unfilled.
        ASSERT_TRUE(QTest::qWaitFor([] { return !ReportQueryRunning(); }));
        GridModel &documents = openGrid(c.title, 1);
        GridModel &lines = openGrid(c.title, 2);
        ASSERT_EQ(documents.rows(), 4) << "two documents and the totals row";
        ASSERT_EQ(lines.rows(), 4);
        documents.setActiveCell(1, 5);
        click(TB::GM);
        EXPECT_EQ(work, QStringList{QStringLiteral("delete %1 %2").arg(c.kind).arg(c.kind * 10000000 + 1)});
        ASSERT_EQ(documents.rows(), 3);
        EXPECT_EQ(documents.text(1, 4), QString::number(c.kind * 10000000 + 2));
        for (const auto &[col, text] : c.totals)
            EXPECT_EQ(documents.text(2, col), QString::fromLatin1(text)) << "totals column " << col;
        ASSERT_EQ(lines.rows(), 2);
        EXPECT_EQ(lines.text(1, 2), QString::number(c.kind * 10000000 + 2));
        EXPECT_EQ(lines.text(1, 1), QStringLiteral("1")) << "the lines left are numbered again";
    }
}

TEST_F(HistoryCommandsTest, SalesHistoryDeletesAReceiptOfThisShopThenRunsAgain) {
    ASSERT_TRUE(openReport(ScreenTitle::SalesHistoryScreen, QStringLiteral("550,553")));
    QList<std::int64_t> deleted;
    DocumentsEntry().DeleteRetailDocument = [&deleted](std::int64_t key) {
        deleted << key;
        return SaveResult<>{SaveOutcome::Saved};
    };
    GridModel &receipts = openGrid(ScreenTitle::SalesHistoryScreen, 4);
    // Two header rows, two receipts, the totals row; 店铺, KD, 备注 last.
    receipts.setCols(8);
    receipts.setRows(5);
    // The blanks around the name are deliberate: a receipt still counts as this shop's own with
    // them.
    receipts.setText(2, 5, QStringLiteral(" 本店 "));
    receipts.setText(2, 6, QStringLiteral("11000777"));
    receipts.setText(3, 5, QStringLiteral("二店"));
    receipts.setText(3, 6, QStringLiteral("11000778"));
    const QString rowHint = QStringLiteral("||请在上表选择一单记录");
    const QString otherShop = QStringLiteral("||本店不能删除其它店铺的单据");
    const QString question = QStringLiteral("||您 是 否 确 认 删 除 ？");
    // The second header row and the totals row both ask for a choice, and the receipt of 二店 is
    // refused for its shop. None of the three gets as far as the question.
    for (const int row : {1, 4, 3}) {
        receipts.setActiveCell(row, 1);
        click(TB::DEL);
    }
    EXPECT_EQ(messageTexts(), (QStringList{rowHint, rowHint, otherShop}));
    receipts.setActiveCell(2, 1);
    folder.setAnswer(0);
    click(TB::DEL);
    EXPECT_TRUE(deleted.isEmpty());
    folder.setAnswer(1);
    click(TB::DEL);
    EXPECT_EQ(deleted, QList<std::int64_t>{11000777});
    // The messages have been collected since the set-up, so the list holds all five clicks in
    // order. The question was asked twice, once declined and once accepted.
    EXPECT_EQ(messageTexts(), (QStringList{rowHint, rowHint, otherShop, question, question}));
    // Without the right the button does nothing.
    rights = QStringLiteral("550");
    folder.clearMessages();
    // The receipt is staged once more, so that this part does not depend on what the grid holds
    // after the deletion. The active row is a receipt of this shop again, which leaves the right
    // as the one thing in the way.
    receipts.setCols(8);
    receipts.setRows(5);
    receipts.setText(2, 5, QStringLiteral("本店"));
    receipts.setActiveCell(2, 1);
    click(TB::DEL);
    EXPECT_EQ(deleted.size(), 1);
}

TEST_F(HistoryCommandsTest, TheLabelButtonsBodyWritesTheWorkbookAndItsDropDownPartOffersIt) {
    ASSERT_TRUE(openReport(ScreenTitle::StockInHistoryScreen, QStringLiteral("530,533")));
    GridModel &lines = openGrid(ScreenTitle::StockInHistoryScreen, 2);
    lines.setRows(1);
    // One line with tab-separated cells, added below the header: two pieces at 99, 198 together.
    lines.addItem(QStringLiteral("1\t40000001\t2026-12-01\tA01\t衬衫\tXL\t红\t10000001\t0\t2\t2\t99\t198\t690001"));
    // The workbook is written into this folder, and the write fails without it.
    ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("Excel")));
    const QString workbook = LabelDataSheetPath();

    press(TB::SMM, button(TB::SMM)->width() - 3);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::LabelSheet);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 1);
    EXPECT_FALSE(QFile::exists(workbook));
    clsXPMenu::KillAllMenus();

    // The body writes at once, whereas the drop-down part above had only offered the workbook and
    // left no file.
    press(TB::SMM, 10);
    const WorkbookSheet sheet = ReadWorkbook(workbook);
    EXPECT_EQ(sheet.text("A1"), QStringLiteral("款号"));
    // One row is written for each piece. Two pieces fill rows 2 and 3 under the headings in row 1,
    // each with a quantity of 1, and row 4 stays empty. Size and colour share one cell with a
    // blank between them.
    EXPECT_EQ(sheet.text("C3"), QStringLiteral("XL 红"));
    EXPECT_EQ(sheet.text("G3"), QStringLiteral("1"));
    EXPECT_FALSE(sheet.has("A4"));
    EXPECT_TRUE(messageTexts().isEmpty());

    // The command asks for its right itself, whatever route reaches it.
    QFile::remove(workbook);
    rights = QStringLiteral("530");
    // Runs the command on the report itself, past the button, so that just the command's own check
    // can stop it.
    report(ScreenTitle::StockInHistoryScreen).run(TB::SMM);
    EXPECT_FALSE(QFile::exists(workbook));

    // A report without lines writes nothing and says so.
    rights = QStringLiteral("530,533");
    lines.setRows(1);
    report(ScreenTitle::StockInHistoryScreen).run(TB::SMM);
    EXPECT_FALSE(QFile::exists(workbook));
    EXPECT_TRUE(noticeShows(QStringLiteral("没 有 可 导 出 的 数 据")));
}

TEST_F(HistoryCommandsTest, TheLabelWorkbookTellsARefusedOrFailedWriteAsAHint) {
    ASSERT_TRUE(openReport(ScreenTitle::StockInHistoryScreen, QStringLiteral("530,533")));
    GridModel &lines = openGrid(ScreenTitle::StockInHistoryScreen, 2);
    lines.setRows(1);
    // The same kind of line with 2000000 pieces. At one row a piece that is more than the export
    // takes, so it is refused before any file appears. The folder exists at this point, which
    // rules out a failed write as the cause.
    lines.addItem(QStringLiteral("1\t40000001\t2026-12-01\tA01\t衬衫\tXL\t红\t10000001\t0\t2000000\t0\t99\t0\t690001"));
    ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("Excel")));
    folder.clearMessages();
    report(ScreenTitle::StockInHistoryScreen).run(TB::SMM);
    // Both halves of the message are compared here, as the second one has to mark it as a hint.
    EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{
                                     {QStringLiteral("||条码数量太多，不能导出"), QStringLiteral("h")}}));
    EXPECT_FALSE(QFile::exists(LabelDataSheetPath()));

    // Without the Excel folder the write fails.
    ASSERT_TRUE(QDir(folder.path() + QStringLiteral("Excel")).removeRecursively());
    // Brings the quantity down to 1, so that the run gets past the limit on the number and reaches
    // the write.
    lines.setText(1, 10, QStringLiteral("1"));
    folder.clearMessages();
    report(ScreenTitle::StockInHistoryScreen).run(TB::SMM);
    EXPECT_EQ(folder.messages(),
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("||导 出 失 败"), QStringLiteral("h")}}));
}

TEST_F(HistoryCommandsTest, AttendanceNoteNeedsItsRightAndADayRow) {
    // Staged in row 1 before the report is opened, because openHistory copies these cells along.
    history.setText(1, AttendanceColumn::Id, QStringLiteral("7"));
    history.setText(1, AttendanceColumn::Day, QStringLiteral("2026-12-15"));
    ASSERT_TRUE(openHistory(ScreenTitle::AttendanceHistoryScreen, QStringLiteral("570,571")));
    // One day row above the employees' totals, as the report's fill leaves it.
    report(ScreenTitle::AttendanceHistoryScreen).context().state.dataRows = 2;
    std::optional<AttendanceNoteRequest> asked;
    // Stands in for the note dialog and answers with a saved note. The optional outside it tells a
    // call that never came from one with empty values.
    ShellEntry().EditAttendanceNote = [&asked](const AttendanceNoteRequest &day) {
        asked = day;
        return std::optional<SavedAttendanceNote>(SavedAttendanceNote{false, QStringLiteral("病假")});
    };
    openGrid(ScreenTitle::AttendanceHistoryScreen, 1).setActiveCell(2, 1);
    click(TB::GM);
    EXPECT_FALSE(asked.has_value());
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请 先 选 择 一 行 考 勤 记 录")});

    openGrid(ScreenTitle::AttendanceHistoryScreen, 1).setActiveCell(1, 1);
    click(TB::GM);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->dayKey, 7);
    EXPECT_EQ(asked->date, QStringLiteral("2026-12-15"));
    // The note that the dialog returned is put straight into the row it was asked for.
    EXPECT_EQ(openGrid(ScreenTitle::AttendanceHistoryScreen, 1).text(1, AttendanceColumn::ClockInNote),
              QStringLiteral("病假"));

    asked.reset();
    rights = QStringLiteral("570");
    folder.clearMessages();
    click(TB::GM);
    EXPECT_FALSE(asked.has_value());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(HistoryCommandsTest, FollowUpCallNeedsAVisitRow) {
    visits.setCols(6);
    visits.setRows(3); // one visit and the last row
    visits.setText(1, 2, QStringLiteral("2026-11-20 10:05"));
    // The tag of the visit's cell carries the purchase key, while its text carries the date with
    // the time. The request takes the key from the tag and only the date from the text:
    // "2026-11-20 10:05" becomes "2026-11-20".
    visits.setTag(1, 2, QStringLiteral("11000777"));
    visits.setActiveCell(2, 1);
    // The member's key comes from the active row of the first grid, so a call draws on both grids.
    history.setText(1, 2, QStringLiteral("30000012"));
    ASSERT_TRUE(openHistory(ScreenTitle::MemberAbsenceScreen, QStringLiteral("606")));
    click(TB::Phone);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请先在上面右表选择一行记录")});
    openGrid(ScreenTitle::MemberAbsenceScreen, 2).setActiveCell(1, 1);
    FollowUpCallRequest asked;
    MembersEntry().Frme = [&asked](const FollowUpCallRequest &request) { asked = request; };
    click(TB::Phone);
    EXPECT_EQ(asked.memberKey, 30000012);
    EXPECT_EQ(asked.purchaseDate, QStringLiteral("2026-11-20"));
    EXPECT_EQ(asked.purchaseKey, 11000777);
    // Without the report's right 606 the call is not taken.
    asked = {};
    // The request was emptied just before, so a memberKey of 0 afterwards proves that no new one
    // arrived.
    rights = QStringLiteral("550");
    folder.clearMessages();
    click(TB::Phone);
    EXPECT_EQ(asked.memberKey, 0);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ToolbarScreensTest, PickersPutTheirPickIntoTheFilterAndOnTheButton) {
    ASSERT_TRUE(openReport(ScreenTitle::AttendanceHistoryScreen, QStringLiteral("570")));
    std::vector<EmployeePickRequest> asked;
    std::optional<EmployeePick> employee = EmployeePick{10000007, QStringLiteral("王芳")};
    DialogsEntry().Frm6 = [&](const EmployeePickRequest &request) {
        asked.push_back(request);
        return employee;
    };
    click(TB::YG);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, StaffPick::Employee);
    EXPECT_EQ(asked[0].shownKey, 0);
    EXPECT_TRUE(asked[0].answers);
    EXPECT_EQ(report(ScreenTitle::AttendanceHistoryScreen).filter()->pick, (FilterPick{10000007, QStringLiteral("王芳")}));
    EXPECT_EQ(button(TB::YG)->caption(), QStringLiteral("王芳"));
    // The button shows the name and keeps the key as text in its tag. The next request below
    // passes that key on as shownKey, where the first one had 0 for nobody chosen.
    EXPECT_EQ(button(TB::YG)->tag(), QStringLiteral("10000007"));
    employee = EmployeePick{}; // 取消选择: the filter empties, the button shows its prompt
    click(TB::YG);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].shownKey, 10000007);
    EXPECT_EQ(report(ScreenTitle::AttendanceHistoryScreen).filter()->pick, FilterPick{});
    EXPECT_EQ(button(TB::YG)->caption(), QStringLiteral("选员工"));
    EXPECT_EQ(button(TB::YG)->tag(), QStringLiteral("0"));

    ASSERT_TRUE(openReport(ScreenTitle::MemberPurchaseHistoryScreen, QStringLiteral("590")));
    int partyPicks = 0;
    std::optional<PartyPickRequest> partyAsked;
    DialogsEntry().Frm7 = [&partyPicks, &partyAsked](const PartyPickRequest &request) {
        // The condition covers the whole && chain: a request of the expected form adds 1 and one
        // of another form adds 100. A sum of 1 therefore means one request, and the right one.
        // quickAdd is tested before it is dereferenced.
        partyPicks += request.kind == PartyPick::Member && request.quickAdd &&
                              request.quickAdd->screen == ScreenId::MemberPurchaseHistory ? 1 : 100;
        partyAsked = request;
        // An empty optional means that the dialog was left without a choice, so the button keeps
        // its prompt. The empty pick in the employee case above is different: it is an answer, and
        // it clears the filter.
        return std::optional<PickedParty>();
    };
    click(TB::HY);
    EXPECT_EQ(partyPicks, 1);
    // The report's members, nobody served first, no 新增.
    ASSERT_TRUE(partyAsked);
    EXPECT_EQ(partyAsked->list, PartyList::Members);
    EXPECT_FALSE(partyAsked->servedFirst);
    EXPECT_EQ(partyAsked->addButton, PartyAddButton::None);
    EXPECT_EQ(button(TB::HY)->caption(), QStringLiteral("选会员")); // nothing chosen
    rights = QStringLiteral("591"); // the view right gone: the picker does nothing
    click(TB::HY);
    EXPECT_EQ(partyPicks, 1);

    ASSERT_TRUE(open(SideBarIndex::Schedule, QStringLiteral("170")));
    std::optional<DatePickRequest> dateAsked;
    DialogsEntry().Frmd = [&dateAsked](const DatePickRequest &request) {
        dateAsked = request;
        return std::optional<QDate>(QDate(2027, 1, 4));
    };
    click(TB::M1);
    ASSERT_TRUE(dateAsked.has_value());
    EXPECT_EQ(dateAsked->target, DatePickTarget::Date); // the schedule may be planned on any day
    // The date offered is the one the button showed after the layout, the first of the month.
    EXPECT_EQ(dateAsked->current, QDate(2026, 12, 1));
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2027-01-04"));
    // Both modes are global, so a picker that left one set would change how later commands behave.
    EXPECT_TRUE(EditMode.isEmpty());
    EXPECT_TRUE(SubMode.isEmpty());
}

TEST_F(ToolbarScreensTest, CostSortsNeedTheCostRight) {
    ASSERT_TRUE(openReport(ScreenTitle::SalesRankingScreen, QStringLiteral("616,14A")));
    GridModel &ranking = report(ScreenTitle::SalesRankingScreen).Grid(1);
    ranking.setCols(11);
    ranking.setRows(4);
    // The order is chosen to tell sorts apart: 5 comes first in a rising sort by number and also
    // in a falling sort by text. Finding something else on top later rules out both.
    const char *profits[] = {"5", "30", "12"};
    for (int r = 1; r <= 3; ++r) {
        ranking.setText(r, 1, QString::number(r));
        ranking.setText(r, 10, QString::fromLatin1(profits[r - 1]));
    }
    rights = QStringLiteral("616"); // 毛利 still shown from before a re-login
    click(TB::PX3);
    EXPECT_EQ(ranking.text(1, 10), QStringLiteral("5"));
    rights = QStringLiteral("616,14A");
    click(TB::PX3);
    EXPECT_NE(ranking.text(1, 10), QStringLiteral("5"));
    // The row numbers are written again after the sort. Had they moved with their rows, the number
    // on top would be that of the row sorted there, 2 for the profit of 30.
    EXPECT_EQ(ranking.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(ranking.foreColour(1, 10), QColor(0, 0, 192));
}

TEST_F(ToolbarScreensTest, MissingDataMenuFiltersTheListAndNamesTheKind) {
    ASSERT_TRUE(open(SideBarIndex::Products, QStringLiteral("140")));
    // The button's tag is set by hand, and the menu is then opened from that state.
    button(TB::JG)->setTag(QStringLiteral("D3S2"));
    click(TB::JG);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::ProductFilter);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    clsXPMenu::KillAllMenus();
    int kind = 0;
    // Catches the refill, so the test sees the kind asked for without a product list being loaded.
    PopupTargets().refillProductList = [&kind](int k) { kind = k; };
    PopupMenuClick(MenuName::ProductFilter, 3, QStringLiteral("吊牌价"));
    // The item's number is not the kind: item 3 asks for kind 4. The button then takes the item's
    // text as its caption.
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(button(TB::JG)->caption(), QStringLiteral("吊牌价"));
}

TEST_F(ToolbarScreensTest, DifferenceButtonTogglesTheStockTakeLines) {
    ASSERT_TRUE(open(SideBarIndex::StockTake, QStringLiteral("200")));
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::StockTake);
    lines.setCols(15);
    lines.setRows(3);
    lines.setTag(1, LineGrid::StockTakeDifference, QStringLiteral("0"));
    click(TB::JG);
    // A line whose difference is 0 is hidden by giving its row no height, so it stays in the grid.
    // The second click gives it the header row's height back.
    EXPECT_EQ(lines.rowHeight(1), 0);
    click(TB::JG);
    EXPECT_EQ(lines.rowHeight(1), lines.rowHeight(0));
}

// While a save or a long run holds the input block, the toolbar, the side
// bar and the window's close change nothing.
TEST_F(ToolbarScreensTest, AnInputBlockStopsTheToolbarTheSideBarAndTheClose) {
    // The operator holds the rights for both the shop dialog and the customers screen, so nothing
    // but the block can stop the actions below.
    ASSERT_TRUE(open(SideBarIndex::Shops, QStringLiteral("110,150")));
    QStringList dialogs;
    {
        // A dialog that got through shows here, and is left at once.
        const auto gotThrough = AnswerModal<QDialog>([&dialogs](QDialog &dialog) {
            dialogs << dialog.windowTitle();
            dialog.reject();
        });
        // Holds the block until the end of this scope, so all the attempts have to be made inside
        // it.
        const InputBlock block;
        click(TB::ADD);
        CmdBut_Click(SideBarIndex::Customers);
        QCloseEvent close;
        QApplication::sendEvent(window, &close);
        // A close event starts out accepted, so finding it not accepted means that the window
        // turned it down.
        EXPECT_FALSE(close.isAccepted());
        window->MME1_Click(0);
        // Lets work that was only queued run while the block is still held, so that it could not
        // slip past the checks below.
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(CurrentScreen, ScreenTitle::ShopsScreen);
    EXPECT_EQ(window->ActiveScreenId(), ScreenId::Shops);
    EXPECT_TRUE(folder.messages().empty()); // no exit question either
    // The same side-bar button works once the block has gone, which shows that the block was what
    // had stopped it.
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    EXPECT_EQ(window->ActiveScreenId(), ScreenId::Customers);
}

TEST_F(ToolbarScreensTest, CopyMenuOfTheStockTakeGridOpensAtThePointer) {
    ToolbarsEntry().ShowMenu_GridPDCopy();
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::StockTakeCopy);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    // Items are counted from 1, so this is the middle one: two commands with a separator line
    // between them.
    EXPECT_TRUE(ToolbarMenu().Item(2).bSeperator);
}

} // namespace
