/*
 * Seeds one sundry code and one receipt of 500, opens the report by its button, then empties the
 * receipts behind it and asks for a relayout. Texts taken before and after must agree, so a
 * relayout that went back to the database would be seen at once by the rows it lost.
 */
#include "caches/codecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/vocabulary.h"
#include "reportengine/reportlayouts.h"
#include "tests/reports/reportfixture.h"

namespace {

// 杂费收付统计 on the report screen: a maximise or restore widens its
// columns and reads nothing again.
class SundryStatsScreenTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) VALUES "
                                  "(0,11000000,'2026-01-01','08:00:00',100,10000000,11390001,113,11390001,0,0,'房租',"
                                  "'','','','',0,1)"),
                   false);
        // The first of the current month by the program's own clock, so the receipt's date moves
        // along with the day of the run.
        const QString day = Today().toString(QStringLiteral("yyyy-MM-01"));
        ExecuteSQL(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,FS,KS,SS) VALUES (11000000,?,8,1,11390001,500)"), false,
                   {day});
        // Loaded after the inserts, since codes read earlier would lack 房租.
        Codes().load();
        CloseDB();
    }
};

TEST_F(SundryStatsScreenTest, ARelayoutKeepsTheRowsAndWidensTheColumns) {
    rights = RightSundryStats;
    ASSERT_TRUE(clickReportButton(35));
    ReportScreen *screen = report(ScreenId::SundryStats);
    ASSERT_NE(screen, nullptr);
    const GridModel &grid = screen->Grid(1);
    ASSERT_EQ(grid.rows(), 8); // header, chart data, 杂费收款, 房租, 杂费付款, 房租, 合计, the chart
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("500"));

    // Were it queried again, the emptied table would empty the grid.
    ExecuteSQL(QStringLiteral("DELETE FROM CGLS WHERE KS=11390001"), false);
    CloseDB();
    QStringList before;
    for (int r = 0; r < grid.rows(); ++r)
        before << grid.text(r, 1) + u'|' + grid.text(r, 2);
    screen->relayout();
    QStringList after;
    for (int r = 0; r < grid.rows(); ++r)
        after << grid.text(r, 1) + u'|' + grid.text(r, 2);
    EXPECT_EQ(after, before);
    // 15 twips make a pixel. A grid 1000 pixels wide gives column 1 150 and column 2 70.
    const double pixels = GridTwips(grid).width() / 15.0;
    EXPECT_EQ(grid.columnWidth(1), qRound(pixels * 0.15));
    EXPECT_EQ(grid.columnWidth(2), qRound(pixels * 0.07));
    EXPECT_FALSE(noticeShows(QStringLiteral("没 有 查 找 到 数 据")));
}

} // namespace
