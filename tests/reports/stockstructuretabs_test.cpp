#include "controls/tabbutton/corvanetab.h"
#include "core/notices.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "tests/reports/reportfixture.h"

#include <QTest>

namespace {

using StockStructureTabsTest = ReportFixture;

// The tab bar as staff click it: the clicked tab regroups the grid, shows
// itself chosen and the others not, and hides a notice left from before.
TEST_F(StockStructureTabsTest, AClickedTabRegroupsTheStockAndShowsItselfChosen) {
    rights = RightStockValueStructure;
    ASSERT_TRUE(clickReportButton(25));
    ReportScreen *open = report(ScreenId::StockValueStructure);
    ASSERT_NE(open, nullptr);
    const GridModel &grid = open->Grid(2);
    EXPECT_EQ(grid.text(0, 2), StructureTabCaptions[0]);
    EXPECT_EQ(grid.text(grid.rows() - 1, 2), QStringLiteral("合计"));

    for (const int clicked : {3, 4, 0}) {
        SCOPED_TRACE(clicked);
        ShowNotice(NoticeNoData, QStringLiteral("||早先的提示"));
        ASSERT_FALSE(notice->isHidden());
        QTest::mouseClick(area().tab(clicked), Qt::LeftButton);
        EXPECT_EQ(grid.text(0, 2), StructureTabCaptions[static_cast<std::size_t>(clicked)]);
        EXPECT_EQ(grid.text(grid.rows() - 1, 2), QStringLiteral("合计"));
        for (int t = 0; t < 5; ++t) {
            EXPECT_EQ(area().tab(t)->ViraInitImage(), t == clicked ? 1 : 0) << t;
            EXPECT_EQ(area().tab(t)->ViraMove(), t == clicked ? 0 : 1) << t;
        }
        EXPECT_TRUE(notice->isHidden());
    }
}

} // namespace
