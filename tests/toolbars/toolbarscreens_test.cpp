/*
 * Drives the toolbar of a real window, from the layout a screen gets for the operator's rights to
 * the commands its buttons and menus run. Tests open a screen through open() or openReport(), then
 * press buttons or call PopupMenuClick, and read the outcome from the recorded procedures and
 * messages or from hooks placed in Subsystems(). Several tests change the rights after the layout,
 * because commands ask for them again when they run. Hooks and targets live outside the test
 * object, so teardown empties the popup, date and journal ones.
 */
#include "core/dateranges.h"
#include "core/linegridcolumns.h"
#include "core/journal.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "tests/support/screenfixture.h"
#include "toolbars/managercommands.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarmenus.h"
#include "toolbars/toolbarregistration.h"
#include "ui/commandbutton.h"
#include "ui/popupmenu.h"

#include <QTest>

// The toolbar on the real main window: the side bar's screens lay it out
// for the operator's rights, and its buttons run their commands.

namespace {

using TB = ToolbarButton;

// Shared ground for the tests below. The rights string holds comma-separated codes and can be
// replaced at any moment without a new layout. Commands show up in procedures as the procedure's
// name followed by the screen title.
class ToolbarScreensTest : public ScreenFixture {
protected:
    // The toolbars are registered before the window is built. The shop set here is the one the
    // history tests treat as the operator's own.
    void SetUp() override {
        RegisterToolbars();
        ScreenFixture::SetUp();
        ThisShopId = 11000000;
        ThisShopName = QStringLiteral("本店");
        buildAndShow();
        Hide_FrmTool(); // nothing left over from an earlier test
    }
    void TearDown() override {
        clsXPMenu::KillAllMenus();
        // A target may hold a lambda that refers to a local variable of the test just finished, as
        // refillProductList does below, so it must not outlive the test.
        PopupTargets() = PopupCommandTargets{};
        SetDateRangeTarget({});
        SetJournalSources({});
        ScreenFixture::TearDown();
    }

    static CommandButton *button(TB b) { return Subsystems().toolbars.Button(b); }

    // The captions of the visible buttons from left to right.
    static QString captions() {
        QStringList words;
        // The second space-separated field of a line is the caption, so this works only for
        // captions without spaces.
        for (const QString &line : Toolbar().read().describeVisible().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            words << line.section(QLatin1Char(' '), 1, 1);
        return words.join(QLatin1Char(' '));
    }

    // The rights are stored before the click because the layout that the click starts depends on
    // them.
    void open(int sideBarIndex, const QString &heldRights) {
        rights = heldRights;
        CmdBut_Click(sideBarIndex);
    }

    // A report as its opener lays it out.
    void openReport(const QString &title, const QString &heldRights) {
        rights = heldRights;
        Hide_FrmTool();
        // The title is set before the arranging call, which is not told the screen by its
        // argument.
        CurrentScreen = title;
        Subsystems().toolbars.ArrangeReportToolbar(0);
    }

    // Only a press, with no release. The x position in pixels chooses between the button's body
    // and the drop-down part at its right end.
    void press(TB b, int x) { QTest::mousePress(button(b), Qt::LeftButton, {}, QPoint(x, 5)); }
    void click(TB b) { button(b)->click(); }

    // Messages pile up until clearMessages(), so a test that compares the whole list has to clear
    // it or count on the earlier ones.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto &m : folder.messages())
            texts << m.first;
        return texts;
    }
};

// The list must follow the order of the ToolbarButton values, because the names table and the
// casts below use the same index.
TEST_F(ToolbarScreensTest, TheFirstBuildMakesEveryButtonHiddenInTheToolbarFrame) {
    const QList<CommandButton *> buttons = Subsystems().toolbars.Buttons();
    // Stops the test here if the count is off, since the loop would otherwise index past the list.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(ToolbarButtonCount));
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)], button(static_cast<TB>(i)));
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->objectName(), QString::fromLatin1(ToolbarButtonNames[i]));
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->parentWidget(), window->FrmTool());
        EXPECT_TRUE(buttons[static_cast<qsizetype>(i)]->isHidden());
        EXPECT_EQ(buttons[static_cast<qsizetype>(i)]->y(), TwipsToPixels(75));
    }
    // These are the same starting values that LayoutFixture::FirstBuild gives the layout tests, so
    // a change to the first build concerns both places.
    EXPECT_EQ(Toolbar().read()[TB::M1].width, 1890);
    EXPECT_EQ(button(TB::M2)->caption(), QStringLiteral("2026-12-16"));
    EXPECT_TRUE(button(TB::KK)->dropDownSeparator());
    EXPECT_EQ(button(TB::KK)->dropDownSymbol(), CommandButton::SymbolArrowRight);
    EXPECT_TRUE(button(TB::SMM)->dropDownSeparator());
    EXPECT_EQ(button(TB::TT)->caption(), QStringLiteral("表"));
}

// One row of the table below: the screen to open, the rights held, and the captions expected from
// left to right.
struct ScreenCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char *name;
    int index;
    const char *rights;
    // Joined by single spaces as captions() does it. An empty string means that no button may be
    // visible.
    const char16_t *captions;
};

// GoogleTest finds this by its name and signature. Without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const ScreenCase &c, std::ostream *out) { *out << c.name; }

class SideBarToolbarTest : public ToolbarScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SideBarToolbarTest, ShowsTheScreensButtonsForTheRightsHeld) {
    // A document screen first: its buttons must not survive the change.
    open(SideBarIndex::Wholesale, QStringLiteral("230,239,23A"));
    // If the first screen showed nothing, the cases that expect an empty toolbar would pass
    // without proving that old buttons are hidden.
    ASSERT_FALSE(captions().isEmpty());
    open(GetParam().index, QString::fromLatin1(GetParam().rights));
    EXPECT_EQ(captions(), QString::fromUtf16(GetParam().captions));
}

// The cases are picked so that single rights show their effect. StockIn with 219 shows only 保存,
// StockOut with 22A shows only the editing buttons, and Purchase, holding both 249 and 24A, shows
// both groups. The dates expected for Schedule run from the first of the month to 2026-12-16.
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
        ScreenCase{"CodeTablesWithoutAChosenType", SideBarIndex::CodeTables, "120,121", u""},
        ScreenCase{"ShopsUnder110", SideBarIndex::Shops, "110", u"新增 修改"},
        ScreenCase{"SettingsLeavesTheToolbarHidden", SideBarIndex::Settings, "101", u""}),
    [](const ::testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

TEST_F(ToolbarScreensTest, SuppliersPutTheSearchBarIntoTheToolbar) {
    open(SideBarIndex::Suppliers, QStringLiteral("160"));
    const QFrame *search = window->FindScreenFrame(QStringLiteral("FrmSR"));
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isHidden());
    // 75 twips is also the top of the buttons in the first build, so the search bar lines up with
    // them.
    EXPECT_EQ(search->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(75)));
}

TEST_F(ToolbarScreensTest, ARebuildLaysTheSameButtonsOutAtTheNewWidth) {
    open(SideBarIndex::Purchase, QStringLiteral("240,249,24A"));
    const QString before = captions();
    // 保存 ends 60 before the toolbar's right edge at either width.
    const auto saveRightEdge = [] { return Toolbar().read()[TB::OK].left + Toolbar().read()[TB::OK].width + 60; };
    EXPECT_EQ(saveRightEdge(), PixelsToTwips(window->FrmTool()->width()));
    // The resize changes the frame's width, and Init_Fmin then does the rebuild under test. The
    // edge is read afresh on both sides of the comparison, so no fixed width is assumed.
    window->resize(window->width() + 300, window->height());
    window->Init_Fmin();
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(saveRightEdge(), PixelsToTwips(window->FrmTool()->width()));
}

TEST_F(ToolbarScreensTest, TheScheduleToolbarGivesTheJournalItsShop) {
    open(SideBarIndex::Schedule, QStringLiteral("170"));
    // Checked first because the next line calls the function.
    ASSERT_TRUE(CurrentJournalSources().scheduleShop);
    EXPECT_EQ(CurrentJournalSources().scheduleShop(), 11000000);
    EXPECT_EQ(button(TB::BD)->caption(), QStringLiteral("本店"));
    // The shop button stays hidden with only 170 held, yet its caption is filled in and the
    // journal still gets a shop.
    EXPECT_TRUE(button(TB::BD)->isHidden());
}

// ---- commands ----

TEST_F(ToolbarScreensTest, ShopAddAndModifyRunTheShopCommandsUnder110) {
    open(SideBarIndex::Shops, QStringLiteral("110"));
    // Drops whatever opening the screen recorded, so that only the two clicks are compared.
    procedures.clear();
    click(TB::ADD);
    click(TB::UPD);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("AddShop 店铺资料"), QStringLiteral("ModifyShop 店铺资料")}));
    // A re-login that keeps the buttons on screen takes the commands away.
    rights = QStringLiteral("100");
    procedures.clear();
    // The screen is not opened again, so both buttons are still as laid out, and it is the click
    // itself that must find 110 gone.
    click(TB::ADD);
    click(TB::UPD);
    EXPECT_TRUE(procedures.isEmpty());
}

// The counterpart of the shop test: here the same two buttons run ButtonADD_Click and
// ButtonUPD_Click instead of the shop commands.
TEST_F(ToolbarScreensTest, RecordCommandsGoToTheirOwnerOnOtherScreens) {
    open(SideBarIndex::Products, QStringLiteral("140,141,142"));
    procedures.clear();
    click(TB::ADD);
    click(TB::UPD);
    EXPECT_EQ(procedures,
              (QStringList{QStringLiteral("ButtonADD_Click 商品资料"), QStringLiteral("ButtonUPD_Click 商品资料")}));
}

TEST_F(ToolbarScreensTest, QueryRunsOnItsBodyAndOffersDatePresetsOnItsDropDownPart) {
    openReport(ScreenTitle::RetailRankingScreen, QStringLiteral("603"));
    procedures.clear();
    press(TB::KK, 10);
    EXPECT_EQ(procedures, QStringList{QStringLiteral("ButtonKKClick 零售排行")});

    // Five pixels from the right edge lies in the drop-down part, which opens the menu instead of
    // running the query.
    press(TB::KK, button(TB::KK)->width() - 5);
    clsXPMenu &menu = ToolbarMenu();
    EXPECT_EQ(menu.GetMenuName(), MenuName::DateRange);
    EXPECT_EQ(menu.ItemCount(), 17);
    ASSERT_NE(menu.Window(), nullptr);
    EXPECT_TRUE(menu.Window()->isVisible());
    // Just above the button, exactly as wide.
    const QPoint top = button(TB::KK)->mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is the last row inside the window, so top - 2 leaves exactly one free pixel
    // row between menu and button.
    EXPECT_EQ(menu.Window()->geometry().bottom(), top.y() - 2);
    EXPECT_EQ(menu.Window()->width(), button(TB::KK)->width());

    // The menu is filled anew on each press, so adding 619 takes effect without a new layout: 27
    // entries instead of 17.
    rights = QStringLiteral("603,619");
    press(TB::KK, button(TB::KK)->width() - 5);
    EXPECT_EQ(menu.ItemCount(), 27);
}

TEST_F(ToolbarScreensTest, APresetWritesBothDatesAndRunsTheReportAgain) {
    openReport(ScreenTitle::RetailRankingScreen, QStringLiteral("603"));
    procedures.clear();
    // Menu items count from 1, so 本月, the last of the 17 basic entries, is item 17. The handler is
    // called directly and no menu has to be open.
    PopupMenuClick(MenuName::DateRange, 17, QStringLiteral("本月"));
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(button(TB::M2)->caption(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(procedures, QStringList{QStringLiteral("Command2_Click 零售排行")});
    // 上月 is one of the wider presets: nothing without 619.
    PopupMenuClick(MenuName::DateRange, 19, QStringLiteral("上月"));
    // Had the refused preset run, the start date would have moved back into November.
    EXPECT_EQ(button(TB::M1)->caption(), QStringLiteral("2026-12-01"));
}

TEST_F(ToolbarScreensTest, TheLabelExportActsOnlyOnStockInHistory) {
    openReport(ScreenTitle::StockInHistoryScreen, QStringLiteral("530,533"));
    procedures.clear();
    press(TB::SMM, 10);
    EXPECT_EQ(procedures, QStringList{QStringLiteral("Export_LabelSheet 入库历史")});
    // The drop-down part opens the label menu, while the body, pressed above, exports directly.
    press(TB::SMM, button(TB::SMM)->width() - 3);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::LabelSheet);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 1);
    clsXPMenu::KillAllMenus();
    // Only the screen title changes; the button and the rights stay. The empty list below
    // therefore shows that the command itself checks the screen.
    CurrentScreen = ScreenTitle::StockOutHistoryScreen;
    procedures.clear();
    press(TB::SMM, 10);
    EXPECT_TRUE(procedures.isEmpty());
}

TEST_F(ToolbarScreensTest, ValueEntryAsksForALineAndChecksItsRight) {
    open(SideBarIndex::StockTake, QStringLiteral("200,20A"));
    folder.clearMessages();
    procedures.clear();
    click(TB::SL); // no line grid: no selected line
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请 选 择 一 行 记 录")});

    GridModel lines;
    lines.setCols(15);
    lines.setRows(3);
    lines.setActiveCell(2, 5);
    // The hook hands out a local grid, so it is valid only while this test runs.
    Subsystems().documents.LineGrid = [&lines](const QString &) { return &lines; };
    QString modeInDialog;
    // Stands in for the dialog and notes the mode at the moment it would open, which is when the
    // dialog would read it.
    Subsystems().documents.Fsmm = [&modeInDialog] { modeInDialog = EditMode; };
    click(TB::SL);
    EXPECT_EQ(modeInDialog, QStringLiteral("数量"));

    // The right gone since the layout: the button does nothing.
    rights = QStringLiteral("200");
    modeInDialog.clear();
    folder.clearMessages();
    // A line is still selected, so the only reason for the silence is the lost 20A. The refusal
    // gives no message either.
    click(TB::SL);
    EXPECT_TRUE(modeInDialog.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(ToolbarScreensTest, TillValueCommandsNeedTheirRights) {
    open(SideBarIndex::Retail, QStringLiteral("300,30A,305"));
    procedures.clear();
    click(TB::SL);
    click(TB::SS);
    click(TB::ZK);
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("SetLineQuantity 商品销售"),
                                       QStringLiteral("ApplyReceivedAmount 商品销售"),
                                       QStringLiteral("SetLineDiscount 商品销售")}));
    // Only 305 is taken away, so both silent clicks come down to that one right.
    rights = QStringLiteral("300,30A");
    procedures.clear();
    click(TB::SS);
    click(TB::ZK);
    EXPECT_TRUE(procedures.isEmpty());
}

// Gives the history screens a grid and records deletes and restores in work instead of carrying
// them out. An entry names the hook and its mode, such as "CGLS 0".
class HistoryCommandsTest : public ToolbarScreensTest {
protected:
    void SetUp() override {
        ToolbarScreensTest::SetUp();
        // Two documents, one of another shop, and the totals row.
        history.setCols(9);
        // Row 0 is the header, rows 1 and 2 are the documents and row 3 is the totals.
        history.setRows(4);
        // Column 7 holds the shop's name. Row 1 matches ThisShopName and may be changed; row 2
        // does not.
        history.setText(1, 7, QStringLiteral("本店"));
        history.setText(2, 7, QStringLiteral("二店"));
        history.setActiveCell(1, 1);
        // Report grid 1 is the history and every other number gives visits, which stays without
        // contents until a test fills it.
        Subsystems().reports.ReportGrid = [this](int number) { return number == 1 ? &history : &visits; };
        // As the tests below show, mode 0 deletes and mode 1 restores. CGLS serves purchase
        // documents and PFLS wholesale ones.
        Subsystems().documents.DeleteOrUndo_CGLS = [this](int mode) { work << QStringLiteral("CGLS %1").arg(mode); };
        Subsystems().documents.DeleteOrUndo_PFLS = [this](int mode) { work << QStringLiteral("PFLS %1").arg(mode); };
        folder.clearMessages();
    }
    GridModel history;
    GridModel visits;
    QStringList work;
};

TEST_F(HistoryCommandsTest, OneRightActsAtOnceAfterTheQuestion) {
    openReport(ScreenTitle::PurchaseHistoryScreen, QStringLiteral("500,503"));
    // With 503 alone there is a single action to offer, so the button carries that action's name
    // and needs no menu.
    ASSERT_EQ(button(TB::GM)->caption(), QStringLiteral("删除"));
    // Answer 0 declines the question and 1 accepts it. Declining must still have asked, but must
    // leave work empty.
    folder.setAnswer(0);
    click(TB::GM);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||您 是 否 确 认 删 除 ？")});
    EXPECT_TRUE(work.isEmpty());
    folder.setAnswer(1);
    click(TB::GM);
    EXPECT_EQ(work, QStringList{QStringLiteral("CGLS 0")});
}

TEST_F(HistoryCommandsTest, BothRightsOfferTheMenuWhoseItemsAskTheirRightAgain) {
    openReport(ScreenTitle::WholesaleHistoryScreen, QStringLiteral("510,513,514"));
    click(TB::GM);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::Manager);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    EXPECT_EQ(ToolbarMenu().Item(3).Text, MenuItem::RestoreWholesaleDoc);
    // Opening the menu must not touch the document; only choosing an item does.
    EXPECT_TRUE(work.isEmpty());
    clsXPMenu::KillAllMenus();

    PopupMenuClick(MenuName::Manager, 3, MenuItem::RestoreWholesaleDoc);
    EXPECT_EQ(work, QStringList{QStringLiteral("PFLS 1")});
    // The restore right withdrawn while the menu was open.
    rights = QStringLiteral("510,513");
    // 514 is gone and the same item is clicked again, so an entry in work now could only come from
    // a right remembered from the menu.
    work.clear();
    folder.clearMessages();
    PopupMenuClick(MenuName::Manager, 3, MenuItem::RestoreWholesaleDoc);
    EXPECT_TRUE(work.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

// Calls the command directly, past the buttons and menus that would hide it. The rights held open
// both history screens but allow neither deleting nor restoring, so all four combinations must end
// without work or message.
TEST_F(HistoryCommandsTest, EachDocumentCommandRefusesWithoutItsRight) {
    CurrentScreen = ScreenTitle::PurchaseHistoryScreen;
    rights = QStringLiteral("500,510");
    for (ManagedDocument document : {ManagedDocument::Purchase, ManagedDocument::Wholesale})
        for (ManagerAction action : {ManagerAction::Delete, ManagerAction::Restore})
            ManageDocument(document, action);
    EXPECT_TRUE(work.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(HistoryCommandsTest, AnotherShopsWholesaleDocumentIsNeitherDeletedNorRestored) {
    CurrentScreen = ScreenTitle::WholesaleHistoryScreen;
    rights = QStringLiteral("510,513,514");
    // Both wholesale rights are held, so the refusal can only come from the shop in row 2.
    history.setActiveCell(2, 1);
    ManageDocument(ManagedDocument::Wholesale, ManagerAction::Delete);
    ManageDocument(ManagedDocument::Wholesale, ManagerAction::Restore);
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("||本店不能删除其它店铺的单据"),
                                           QStringLiteral("||本店不能还原其它店铺的单据")}));
    EXPECT_TRUE(work.isEmpty());
}

TEST_F(HistoryCommandsTest, AttendanceNoteNeedsItsRightAndADayRow) {
    openReport(ScreenTitle::AttendanceHistoryScreen, QStringLiteral("570,571"));
    // The background colour tells the rows apart: white is a day's record, the other colour a
    // summary row that takes no note.
    history.setBackColour(1, 1, QColor(255, 255, 255));
    history.setBackColour(2, 1, QColor(236, 233, 216));
    QString mode;
    Subsystems().shell.Frmf = [&mode] { mode = EditMode; };
    click(TB::GM);
    EXPECT_EQ(mode, QStringLiteral("管理"));

    history.setActiveCell(2, 1);
    click(TB::GM);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请 先 选 择 一 行 考 勤 记 录")});

    rights = QStringLiteral("570");
    // Back on the day row, so that the lost right alone explains why neither the dialog nor a
    // message appears.
    history.setActiveCell(1, 1);
    mode.clear();
    folder.clearMessages();
    click(TB::GM);
    EXPECT_TRUE(mode.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(HistoryCommandsTest, FollowUpCallNeedsAVisitRow) {
    openReport(ScreenTitle::MemberAbsenceScreen, QStringLiteral("606"));
    visits.setCols(6);
    visits.setRows(3); // one visit and the last row
    // Row 2 is the last row and is refused although it is selected; row 1 is the only visit.
    visits.setActiveCell(2, 1);
    procedures.clear();
    click(TB::Phone);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("||请先在上面右表选择一行记录")});
    visits.setActiveCell(1, 1);
    QString mode;
    Subsystems().members.Frme = [&mode] { mode = EditMode; };
    click(TB::Phone);
    EXPECT_EQ(mode, QStringLiteral("电话回访"));
}

TEST_F(ToolbarScreensTest, PickersSetTheirModesForTheDialogOnly) {
    openReport(ScreenTitle::AttendanceHistoryScreen, QStringLiteral("570"));
    QString modeInPicker;
    // The mode exists only while the picker is open, so it is copied inside the hook. The check
    // after the click makes sure that it was cleared again.
    Subsystems().dialogs.Frm6 = [&modeInPicker] { modeInPicker = SubMode; };
    procedures.clear();
    click(TB::YG);
    EXPECT_EQ(modeInPicker, QStringLiteral("员工"));
    EXPECT_TRUE(SubMode.isEmpty());
    // The report is refreshed once the picker has closed.
    EXPECT_EQ(procedures, QStringList{QStringLiteral("RefreshAttendanceHistory 考勤历史")});

    openReport(ScreenTitle::MemberPurchaseHistoryScreen, QStringLiteral("590"));
    QString partyMode;
    Subsystems().dialogs.Frm7 = [&partyMode] { partyMode = SubMode; };
    click(TB::HY);
    EXPECT_EQ(partyMode, QStringLiteral("会员"));
    rights = QStringLiteral("591"); // the view right gone: the picker does nothing
    partyMode.clear();
    click(TB::HY);
    EXPECT_TRUE(partyMode.isEmpty());

    open(SideBarIndex::Schedule, QStringLiteral("170"));
    QString dateModes;
    // The date dialog gets two modes, joined here by a slash so that one comparison covers both.
    Subsystems().dialogs.Frmd = [&dateModes] { dateModes = EditMode + QLatin1Char('/') + SubMode; };
    click(TB::M1);
    EXPECT_EQ(dateModes, QStringLiteral("起日/日期"));
    EXPECT_TRUE(EditMode.isEmpty());
    EXPECT_TRUE(SubMode.isEmpty());
}

TEST_F(ToolbarScreensTest, CostSortsNeedTheCostRight) {
    openReport(ScreenTitle::SalesRankingScreen, QStringLiteral("616,14A"));
    GridModel ranking;
    ranking.setCols(11);
    ranking.setRows(4);
    // The smallest profit starts in row 1, so the first row changes only if the sort puts a larger
    // one on top.
    const char *profits[] = {"5", "30", "12"};
    for (int r = 1; r <= 3; ++r) {
        ranking.setText(r, 1, QString::number(r));
        ranking.setText(r, 10, QString::fromLatin1(profits[r - 1]));
    }
    Subsystems().reports.ReportGrid = [&ranking](int) { return &ranking; };
    rights = QStringLiteral("616"); // 毛利 still shown from before a re-login
    click(TB::PX3);
    // Without 14A the click leaves the rows in their original order.
    EXPECT_EQ(ranking.text(1, 10), QStringLiteral("5"));
    rights = QStringLiteral("616,14A");
    click(TB::PX3);
    EXPECT_NE(ranking.text(1, 10), QStringLiteral("5"));
    // The row that moved up was numbered 2 or 3, so a "1" here shows that the first column is
    // renumbered after the sort.
    EXPECT_EQ(ranking.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(ranking.foreColour(1, 10), QColor(0, 0, 192));
}

TEST_F(ToolbarScreensTest, MemberRankingLeavesQuantityAndAmountToTheReport) {
    openReport(ScreenTitle::MemberRankingScreen, QStringLiteral("605"));
    GridModel ranking;
    Subsystems().reports.ReportGrid = [&ranking](int) { return &ranking; };
    QList<int> columns;
    // The report's own sort receives the column to sort by: PX1 passes 5 and PX2 passes 8. The
    // grid itself stays empty, as no row order is checked.
    Subsystems().reports.SortMemberRanking = [&columns](int column) { columns << column; };
    click(TB::PX1);
    click(TB::PX2);
    EXPECT_EQ(columns, (QList<int>{5, 8}));
}

TEST_F(ToolbarScreensTest, MissingDataMenuFiltersTheListAndNamesTheKind) {
    open(SideBarIndex::Products, QStringLiteral("140"));
    // Two kinds and the separator between them make three items, so 吊牌价 is item 3.
    button(TB::JG)->setTag(QStringLiteral("D3S2"));
    click(TB::JG);
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::ProductFilter);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    clsXPMenu::KillAllMenus();
    int kind = 0;
    PopupTargets().refillProductList = [&kind](int k) { kind = k; };
    PopupMenuClick(MenuName::ProductFilter, 3, QStringLiteral("吊牌价"));
    // kind starts at 0, so 4 also proves that the refill ran. It is neither the item's place in
    // the menu nor a digit of the tag.
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(button(TB::JG)->caption(), QStringLiteral("吊牌价"));
}

TEST_F(ToolbarScreensTest, DifferenceButtonTogglesTheStockTakeLines) {
    open(SideBarIndex::StockTake, QStringLiteral("200"));
    GridModel lines;
    lines.setCols(15);
    lines.setRows(3);
    // The tag marks row 1 as a line without a difference. The first click hides it by setting its
    // height to 0, and the second gives it the header row's height again.
    lines.setTag(1, LineGrid::StockTakeDifference, QStringLiteral("0"));
    Subsystems().documents.LineGrid = [&lines](const QString &) { return &lines; };
    click(TB::JG);
    EXPECT_EQ(lines.rowHeight(1), 0);
    click(TB::JG);
    EXPECT_EQ(lines.rowHeight(1), lines.rowHeight(0));
}

TEST_F(ToolbarScreensTest, CopyMenuOfTheStockTakeGridOpensAtThePointer) {
    // Called directly, as this menu belongs to the grid and not to a toolbar button.
    Subsystems().toolbars.ShowMenu_GridPDCopy();
    EXPECT_EQ(ToolbarMenu().GetMenuName(), MenuName::StockTakeCopy);
    EXPECT_EQ(ToolbarMenu().ItemCount(), 3);
    // The separator is counted as item 2, so the three items are two commands.
    EXPECT_TRUE(ToolbarMenu().Item(2).bSeperator);
}

} // namespace
