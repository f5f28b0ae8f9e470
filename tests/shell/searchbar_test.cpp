#include "shell/searchbar.h"

#include "core/optionindices.h"
#include "ui/entrypoints.h"

#include "platform/gridmodel.h"
#include "tests/support/screenfixture.h"
#include "ui/gridview.h"

#include <QLineEdit>

namespace {

using namespace SearchBarPicture;

TEST(SearchModePictureTest, ListsShowTheSearchPictureOthersFollowOptionAndMode) {
    struct Case {
        const char16_t *screen;
        bool scanning;
        int mode;
        int picture;
    };
    const Case cases[] = {
        {u"客户资料", true, 1, Search}, {u"员工资料", false, 1, Search},
        {u"商品入库", true, 1, Scan},   {u"商品入库", true, 0, SearchWhileScanning},
        {u"商品特价", false, 1, ScanOff}, {u"商品特价", false, 0, Search},
        {u"商品盘点", true, 7, Scan}, // any mode but 0 counts as scanning
    };
    for (const Case &c : cases)
        EXPECT_EQ(SearchModePicture(QString::fromUtf16(c.screen), c.scanning, c.mode), c.picture)
            << QString::fromUtf16(c.screen).toStdString() << c.scanning << c.mode;
}

TEST(PlanSearchBarTest, DocumentScreensStartInScanModeOnlyWhileScanningIsOn) {
    const SearchBarSetup scanning = PlanSearchBar(ScreenTitle::StockInScreen, false, true, QStringLiteral("0"), 0, 0);
    EXPECT_EQ(scanning.mode, QStringLiteral("1"));
    EXPECT_EQ(scanning.width, 3870);
    EXPECT_EQ(scanning.toggleShown, true);
    EXPECT_EQ(scanning.left, 60);
    EXPECT_TRUE(scanning.applyMode);
    EXPECT_TRUE(scanning.show);

    const SearchBarSetup plain = PlanSearchBar(ScreenTitle::PurchaseScreen, false, false, QStringLiteral("1"), 0, 0);
    EXPECT_EQ(plain.mode, QStringLiteral("0"));
    EXPECT_EQ(plain.width, 3420);
    EXPECT_EQ(plain.toggleShown, false);

    // A mode that already fits stays.
    EXPECT_FALSE(PlanSearchBar(ScreenTitle::WholesaleScreen, false, true, QStringLiteral("1"), 0, 0).mode);
}

TEST(PlanSearchBarTest, OtherScreensByKind) {
    const SearchBarSetup first = PlanSearchBar(ScreenTitle::StockInScreen, true, true, QStringLiteral("0"), 0, 0);
    EXPECT_EQ(first.left, 60);
    EXPECT_EQ(first.top, 75);
    EXPECT_TRUE(first.toolbarColour);
    EXPECT_FALSE(first.width);
    EXPECT_FALSE(first.applyMode);

    EXPECT_TRUE(PlanSearchBar(ScreenTitle::CodeTablesScreen, false, true, QString(), 0, 900).stop);
    const SearchBarSetup codes = PlanSearchBar(ScreenTitle::CodeTablesScreen, false, true, QString(), 2, 900);
    EXPECT_EQ(codes.left, 900);
    EXPECT_EQ(codes.width, 3330);
    EXPECT_TRUE(codes.show && codes.plainPicture);

    const SearchBarSetup members = PlanSearchBar(ScreenTitle::CustomersScreen, false, true, QStringLiteral("1"), 0, 0);
    EXPECT_EQ(members.width, 3330);
    EXPECT_EQ(members.toggleShown, false);
    EXPECT_TRUE(members.applyMode);
    EXPECT_FALSE(members.show); // the opener shows it
    EXPECT_FALSE(members.mode);

    const SearchBarSetup history = PlanSearchBar(ScreenTitle::SalesRankingScreen, false, true, QString(), 0, 0);
    EXPECT_TRUE(history.show && history.plainPicture);
    EXPECT_EQ(history.width, 3330);

    const SearchBarSetup other = PlanSearchBar(ScreenTitle::DailyTurnoverScreen, false, true, QString(), 0, 0);
    EXPECT_FALSE(other.stop || other.show || other.applyMode || other.left || other.width);
}

TEST(ShowAllGridRowsTest, GivesHiddenRowsTheHeadersHeight) {
    GridModel grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.setRowHeight(0, 22);
    grid.setRowHeight(2, 0);
    grid.setRowHeight(3, 0);
    ShowAllGridRows(grid);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.rowHeight(row), 22) << row;
    EXPECT_TRUE(grid.redraw());
}

class SearchBarTest : public ScreenFixture {};

TEST_F(SearchBarTest, DocumentScreenOpensInScanModeAndTheToggleFlipsIt) {
    rights = QStringLiteral("210,150");
    options.setChecked(OptionCheck::BarcodeScanning, true);
    buildAndShow();
    auto *lines = new GridView(window->ScreenFrame(QStringLiteral("FrmRK")));
    Subsystems().documents.LineGrid = [lines](const QString &screen) {
        return screen == ScreenTitle::StockInScreen ? &lines->model() : nullptr;
    };
    lines->model().setCols(3);
    lines->model().setRows(3);
    lines->model().setRowHeight(0, 20);
    lines->model().setRowHeight(2, 0); // hidden by an earlier search

    CmdBut_Click(SideBarIndex::StockIn);
    EXPECT_EQ(SearchMode(), QStringLiteral("1"));
    EXPECT_FALSE(ImgChkSR()->isHidden());
    EXPECT_EQ(window->FindScreenFrame(QStringLiteral("FrmSR"))->width() * 15, 3870);
    EXPECT_EQ(ImageSRPicture(), Scan);
    EXPECT_EQ(lines->model().rowHeight(2), 20);

    // To search mode: the text filters the lines at once.
    procedures.clear();
    ImgChkSR_MouseDown();
    ImgChkSR_MouseUp();
    ImgChkSR_Click();
    EXPECT_EQ(SearchMode(), QStringLiteral("0"));
    EXPECT_EQ(ImageSRPicture(), SearchWhileScanning);
    EXPECT_EQ(procedures, QStringList{QStringLiteral("TextSR_Change 商品入库")});

    // Scanning switched off: the picture follows at once, the mode only at the next opening.
    ImgChkSR_MouseDown();
    options.setChecked(OptionCheck::BarcodeScanning, false);
    ImgChkSR_Click();
    EXPECT_EQ(SearchMode(), QStringLiteral("1"));
    EXPECT_EQ(ImageSRPicture(), ScanOff);
    CmdBut_Click(SideBarIndex::StockIn);
    EXPECT_EQ(SearchMode(), QStringLiteral("0"));
    EXPECT_TRUE(ImgChkSR()->isHidden());
    EXPECT_EQ(window->FindScreenFrame(QStringLiteral("FrmSR"))->width() * 15, 3420);
    delete lines;
}

TEST_F(SearchBarTest, OpeningClearsTheBoxWithoutRunningAFilter) {
    rights = QStringLiteral("150");
    buildAndShow();
    CmdBut_Click(SideBarIndex::Customers);
    procedures.clear();
    TextSR()->setText(QStringLiteral("张"));
    EXPECT_EQ(procedures, QStringList{QStringLiteral("TextSR_Change 客户资料")});
    // Clearing runs no filter; the list's search mode then filters once.
    procedures.clear();
    Init_FrmSR();
    EXPECT_TRUE(TextSR()->text().isEmpty());
    EXPECT_EQ(procedures, QStringList{QStringLiteral("TextSR_Change 客户资料")});

    TextSR()->setText(QStringLiteral("张"));
    procedures.clear();
    CurrentScreen = ScreenTitle::SalesRankingScreen;
    Init_FrmSR();
    EXPECT_TRUE(TextSR()->text().isEmpty());
    EXPECT_TRUE(procedures.isEmpty());
}

TEST_F(SearchBarTest, CustomerListKeepsAndPastesTheSearchText) {
    rights = QStringLiteral("150");
    buildAndShow();
    CmdBut_Click(SideBarIndex::Customers);
    KeptSearchText().clear();
    TextSR()->setText(QStringLiteral("  138 "));
    ImageSR_MouseDown();
    ImageSR_MouseUp();
    EXPECT_EQ(KeptSearchText(), QStringLiteral("138"));
    TextSR()->clear();
    ImageSR_MouseDown();
    EXPECT_EQ(TextSR()->text(), QStringLiteral("138"));

    // Elsewhere the picture keeps nothing.
    CurrentScreen = ScreenTitle::ProductsScreen;
    TextSR()->setText(QStringLiteral("衬衫"));
    ImageSR_MouseDown();
    EXPECT_EQ(KeptSearchText(), QStringLiteral("138"));
}

TEST_F(SearchBarTest, EmployeeListHidesTheBar) {
    rights = QStringLiteral("130,140");
    buildAndShow();
    CmdBut_Click(SideBarIndex::Products);
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSR")));
    CmdBut_Click(SideBarIndex::Employees);
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmYG")));
}

} // namespace
