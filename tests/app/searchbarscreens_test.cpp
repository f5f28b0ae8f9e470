/*
 * Drives the search bar of a shown main window through side-bar clicks, its two picture buttons
 * and key presses, and checks how the open screen changes what the bar does. Rights and options
 * are set before the window is built; after that an opening is what resets the box, the scan mode
 * and the bar's width. In the stock-screen test, typed codes travel from the focused box through
 * the product cache into the line model of the open document. Mode and kept text are reached
 * through free functions, not held by the test.
 */
#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/linerow.h"
#include "core/optionindices.h"
#include "documents/documentsregistration.h"
#include "masterdata/masterdataregistration.h"
#include "platform/gridmodel.h"
#include "reports/reportsregistration.h"
#include "shell/searchbar.h"
#include "tests/support/screenfixture.h"
#include "ui/entrypoints/documents.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace SearchBarPicture;

// The search bar on the main window with the screens of every subsystem;
// the toolbar's layout is recorded.
class SearchBarTest : public ScreenFixture {
protected:
    // The subsystems register before the base set-up runs, and the tests call buildAndShow() only
    // afterwards, so the window is built with these screens already known.
    void SetUp() override {
        RegisterMasterData();
        RegisterDocuments();
        RegisterReports();
        ScreenFixture::SetUp();
    }
};

// A width of 0 is how a grid hides a column. Column 7 opens up with UseSpec, while column 8 stays
// shut because UseModel is still off.
TEST_F(SearchBarTest, TheDocumentGridsFollowTheSizeAndModelOptionsAndKeepTheirLines) {
    options.setChecked(OptionCheck::UseSpec, false);
    options.setChecked(OptionCheck::UseModel, false);
    ASSERT_TRUE(buildAndShow());
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::Wholesale);
    ASSERT_EQ(lines.columnWidth(7), 0);
    lines.setRows(2);
    lines.setText(1, 5, QStringLiteral("A-1"));
    options.setChecked(OptionCheck::UseSpec, true);
    // This call applies the changed option to grids that may already hold lines: row 1 must keep
    // its A-1, and the purchase grid must follow as well as the wholesale one.
    DocumentsEntry().Init_DocumentGrids();
    EXPECT_GT(lines.columnWidth(7), 0);
    EXPECT_EQ(lines.columnWidth(8), 0);
    EXPECT_EQ(lines.text(1, 5), QStringLiteral("A-1"));
    EXPECT_GT(DocumentsEntry().LineModel(DocumentKind::Purchase)->columnWidth(7), 0);
}

TEST_F(SearchBarTest, DocumentScreenOpensInScanModeAndTheToggleFlipsIt) {
    rights = QStringLiteral("210,150");
    options.setChecked(OptionCheck::BarcodeScanning, true);
    ASSERT_TRUE(buildAndShow());
    GridModel &lines = *DocumentsEntry().LineModel(DocumentKind::StockIn);
    lines.setCols(3);
    lines.setRows(3);
    lines.setRowHeight(0, 20);
    // Row 0 is 20 high and row 2 has no height. The opening below must bring row 2 back to 20, or
    // lines hidden by a search would stay out of sight.
    lines.setRowHeight(2, 0); // hidden by an earlier search

    ASSERT_TRUE(clickSideBar(SideBarIndex::StockIn));
    EXPECT_EQ(SearchModeTag(), QStringLiteral("1"));
    EXPECT_FALSE(ImgChkSR()->isHidden());
    // Pixels times 15 give the toolbar's unit: 3870 is 258 pixels with the mode switch showing,
    // and the 3420 checked at the end is 228 pixels without it.
    EXPECT_EQ(window->FrmSR()->width() * 15, 3870);
    EXPECT_EQ(ImageSRPicture(), Scan);
    EXPECT_EQ(lines.rowHeight(2), 20);

    // To search mode.
    ImgChkSR_MouseDown();
    ImgChkSR_MouseUp();
    ImgChkSR_Click();
    EXPECT_EQ(SearchModeTag(), QStringLiteral("0"));
    EXPECT_EQ(ImageSRPicture(), SearchWhileScanning);

    // Scanning switched off: the picture follows at once, the mode only at the next opening.
    ImgChkSR_MouseDown();
    // The option goes off between press and click. The click still flips the tag from 0 to 1, and
    // only the reopening takes the option into account and sets it to 0.
    options.setChecked(OptionCheck::BarcodeScanning, false);
    ImgChkSR_Click();
    EXPECT_EQ(SearchModeTag(), QStringLiteral("1"));
    EXPECT_EQ(ImageSRPicture(), ScanOff);
    ASSERT_TRUE(clickSideBar(SideBarIndex::StockIn));
    EXPECT_EQ(SearchModeTag(), QStringLiteral("0"));
    EXPECT_TRUE(ImgChkSR()->isHidden());
    EXPECT_EQ(window->FrmSR()->width() * 15, 3420);
}

// A scanner's extra Enter and a code no product carries, on every stock
// screen: the notice shows in the window, no message box takes the
// keyboard, the code stays selected in the box, and the next code scans
// into the lines.
TEST_F(SearchBarTest, OnTheStockScreensANotFoundCodeIsANoticeAndTheNextScanGoesIn) {
    // The product row below carries this same key in CB, in BR and at the head of KCSS, so the
    // stock of code 6901 belongs to the shop the program runs as.
    EditStartup().ThisShopId = 11000000;
    ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX) VALUES (0,132,11000132,?,0)"), false,
               {StockTakeDisplay::MultiRow});
    ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES "
                              "(12000001,11000000,1,11000000,'A-1','衬衫',60,200,'99999999,99999999,6901,6901,,13000001',"
                              "'11000000,2026-12-01,10:00:00,5,60,200,99999999,99999999,6901,6901,5,13000001')"),
               false);
    // The caches are filled only after the rows are inserted; a load before that would miss them,
    // and 6901 would count as not found.
    Load_ZLK1Cache();
    Load_ZLCPCache();
    CloseDB();
    rights = QStringList{RightStockTakeView, RightStockInView, RightStockOutView, RightWholesaleView, RightPurchaseView}
                 .join(u',');
    options.setChecked(OptionCheck::BarcodeScanning, true);
    ASSERT_TRUE(buildAndShow());
    // Qt reports a focus widget only for the active window, and the scans below are typed into
    // that widget, so activation has to be awaited first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        int button;
        DocumentKind kind;
    } screens[] = {{SideBarIndex::StockTake, DocumentKind::StockTake},
                   {SideBarIndex::StockIn, DocumentKind::StockIn},
                   {SideBarIndex::StockOut, DocumentKind::StockOut},
                   {SideBarIndex::Wholesale, DocumentKind::Wholesale},
                   {SideBarIndex::Purchase, DocumentKind::Purchase}};
    for (const auto &screen : screens) {
        SCOPED_TRACE(static_cast<int>(screen.kind));
        ASSERT_TRUE(clickSideBar(screen.button));
        ASSERT_EQ(TextSR(), QApplication::focusWidget());
        const GridModel &lines = *DocumentsEntry().LineModel(screen.kind);
        // The keys go to whatever has the focus, not straight to TextSR(), so a message box that
        // took the keyboard would swallow the code and fail the test.
        const auto scan = [](const QString &code) {
            QTest::keyClicks(QApplication::focusWidget(), code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        folder.clearMessages();
        const struct {
            QString code;
            bool notice;
            QString left; // in the box, selected
        } burst[] = {{QStringLiteral("6901"), false, {}},
                     {QString(), true, {}}, // the scanner's extra Enter
                     {QStringLiteral("6901"), false, {}},
                     {QStringLiteral("0000"), true, QStringLiteral("0000")}};
        // The third step shows that a good code also takes down the notice raised by the empty
        // Enter before it.
        for (const auto &step : burst) {
            SCOPED_TRACE(step.code.toStdString());
            scan(step.code);
            ASSERT_TRUE(WaitUntilLaidOut(*window));
            EXPECT_EQ(noticeShows(QStringLiteral("商品没有找到")), step.notice);
            EXPECT_EQ(QApplication::focusWidget(), TextSR()) << "the keyboard stays in the box";
            EXPECT_EQ(TextSR()->selectedText(), step.left);
            EXPECT_EQ(TextSR()->text(), step.left);
        }
        EXPECT_TRUE(folder.messageTexts().isEmpty()) << "no message box";
        // Both pieces reached the lines: two counted rows, or one line of two.
        if (screen.kind == DocumentKind::StockTake) {
            // Row 0 is the heading, so three rows are two pieces. The MultiRow entry seeded above
            // asks for a row per count; the other screens add up on one line.
            EXPECT_EQ(lines.rows(), 3);
        } else {
            ASSERT_EQ(lines.rows(), 2);
            EXPECT_EQ(ConstLineRow(lines, screen.kind, 1).quantityText(), QStringLiteral("2"));
        }
        // The last code of the burst leaves the notice up, so it is hidden before the next
        // screen's first step expects none.
        window->Notice()->hide();
    }
}

TEST_F(SearchBarTest, OpeningClearsTheBox) {
    rights = QStringLiteral("150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    EXPECT_TRUE(TextSR()->text().isEmpty());
    TextSR()->setText(QStringLiteral("张"));
    // Called directly, without a side-bar click, to show that the bar's own reset empties the box.
    Init_FrmSR();
    EXPECT_TRUE(TextSR()->text().isEmpty());
    EXPECT_EQ(ImageSRPicture(), Search);
}

TEST_F(SearchBarTest, CustomerListKeepsAndPastesTheSearchText) {
    rights = QStringLiteral("150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    // The kept text lives outside the window, so the test empties it instead of relying on what it
    // held before.
    KeptSearchText().clear();
    TextSR()->setText(QStringLiteral("  138 "));
    ImageSR_MouseDown();
    ImageSR_MouseUp();
    EXPECT_EQ(KeptSearchText(), QStringLiteral("138"));
    TextSR()->clear();
    // One button does both jobs: a press with text keeps it trimmed, a press on an empty box
    // pastes what was kept.
    ImageSR_MouseDown();
    EXPECT_EQ(TextSR()->text(), QStringLiteral("138"));

    // Elsewhere the picture keeps nothing.
    rights = QStringLiteral("140,150");
    ASSERT_TRUE(clickSideBar(SideBarIndex::Products));
    TextSR()->setText(QStringLiteral("衬衫"));
    ImageSR_MouseDown();
    EXPECT_EQ(KeptSearchText(), QStringLiteral("138"));
}

TEST_F(SearchBarTest, EmployeeListHidesTheBar) {
    rights = QStringLiteral("130,140");
    ASSERT_TRUE(buildAndShow());
    // Products comes first so that the bar is known to show before the employee list has to hide
    // it.
    ASSERT_TRUE(clickSideBar(SideBarIndex::Products));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSR")));
    ASSERT_TRUE(clickSideBar(SideBarIndex::Employees));
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmYG")));
}

} // namespace
