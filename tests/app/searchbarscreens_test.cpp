#include "core/optionindices.h"
#include "documents/documentsregistration.h"
#include "masterdata/masterdataregistration.h"
#include "platform/gridmodel.h"
#include "reports/reportsregistration.h"
#include "shell/searchbar.h"
#include "tests/support/screenfixture.h"

#include <QLineEdit>

namespace {

using namespace SearchBarPicture;

// The search bar on the main window with the screens of every subsystem;
// the toolbar's layout is recorded.
class SearchBarTest : public ScreenFixture {
protected:
    void SetUp() override {
        RegisterMasterData();
        RegisterDocuments();
        RegisterReports();
        ScreenFixture::SetUp();
    }
};

TEST_F(SearchBarTest, TheDocumentGridsFollowTheSizeAndModelOptionsAndKeepTheirLines) {
    options.setChecked(OptionCheck::UseSpec, false);
    options.setChecked(OptionCheck::UseModel, false);
    ASSERT_TRUE(buildAndShow());
    GridModel &lines = *Subsystems().documents.LineModel(DocumentKind::Wholesale);
    ASSERT_EQ(lines.columnWidth(7), 0);
    lines.setRows(2);
    lines.setText(1, 5, QStringLiteral("A-1"));
    options.setChecked(OptionCheck::UseSpec, true);
    Subsystems().documents.Init_DocumentGrids();
    EXPECT_GT(lines.columnWidth(7), 0);
    EXPECT_EQ(lines.columnWidth(8), 0);
    EXPECT_EQ(lines.text(1, 5), QStringLiteral("A-1"));
    EXPECT_GT(Subsystems().documents.LineModel(DocumentKind::Purchase)->columnWidth(7), 0);
}

TEST_F(SearchBarTest, DocumentScreenOpensInScanModeAndTheToggleFlipsIt) {
    rights = QStringLiteral("210,150");
    options.setChecked(OptionCheck::BarcodeScanning, true);
    ASSERT_TRUE(buildAndShow());
    GridModel &lines = *Subsystems().documents.LineModel(DocumentKind::StockIn);
    lines.setCols(3);
    lines.setRows(3);
    lines.setRowHeight(0, 20);
    lines.setRowHeight(2, 0); // hidden by an earlier search

    ASSERT_TRUE(clickSideBar(SideBarIndex::StockIn));
    EXPECT_EQ(SearchModeTag(), QStringLiteral("1"));
    EXPECT_FALSE(ImgChkSR()->isHidden());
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
    options.setChecked(OptionCheck::BarcodeScanning, false);
    ImgChkSR_Click();
    EXPECT_EQ(SearchModeTag(), QStringLiteral("1"));
    EXPECT_EQ(ImageSRPicture(), ScanOff);
    ASSERT_TRUE(clickSideBar(SideBarIndex::StockIn));
    EXPECT_EQ(SearchModeTag(), QStringLiteral("0"));
    EXPECT_TRUE(ImgChkSR()->isHidden());
    EXPECT_EQ(window->FrmSR()->width() * 15, 3420);
}

TEST_F(SearchBarTest, OpeningClearsTheBox) {
    rights = QStringLiteral("150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    EXPECT_TRUE(TextSR()->text().isEmpty());
    TextSR()->setText(QStringLiteral("张"));
    Init_FrmSR();
    EXPECT_TRUE(TextSR()->text().isEmpty());
    EXPECT_EQ(ImageSRPicture(), Search);
}

TEST_F(SearchBarTest, CustomerListKeepsAndPastesTheSearchText) {
    rights = QStringLiteral("150");
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    KeptSearchText().clear();
    TextSR()->setText(QStringLiteral("  138 "));
    ImageSR_MouseDown();
    ImageSR_MouseUp();
    EXPECT_EQ(KeptSearchText(), QStringLiteral("138"));
    TextSR()->clear();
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
    ASSERT_TRUE(clickSideBar(SideBarIndex::Products));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmSR")));
    ASSERT_TRUE(clickSideBar(SideBarIndex::Employees));
    EXPECT_FALSE(frameShown(QStringLiteral("FrmSR")));
    EXPECT_TRUE(frameShown(QStringLiteral("FrmYG")));
}

} // namespace
