/*
 * Two members with sales that rank differently by money and by quantity are opened in the member
 * ranking, and the tests then sort and search through the screen as a user would. SetUp writes the
 * rows and reloads the member cache before a test clicks the report button. What is checked is the
 * text and row height of Grid(1), where row 0 is the heading and the last row holds the totals.
 */
#include "caches/membercache.h"
#include "core/database.h"
#include "core/vocabulary.h"
#include "reportengine/memberranking.h"
#include "tests/reports/reportfixture.h"

namespace {

namespace C = MemberRankingColumn;

// 会员消费排行 on the report screen: its own-rule sort rows reach the
// report's sort through the screen, which asks right 605 again.
class MemberRankingScreenTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        typeBefore = Startup().ThisShopType;
        // Startup values outlive a single test, so the old shop type is kept and put back in
        // TearDown.
        EditStartup().ThisShopType = MemberRankingHeadOffice;
        for (const auto &[key, number] : {std::pair{20000001, "M001"}, std::pair{20000002, "M002"}})
            ExecuteSQL(QStringLiteral("INSERT INTO ZLKH (K1,KD,CS,BAHA,MICE) VALUES (?,?,1,?,'')"), false,
                       {key, key, QString::fromUtf8(number)});
        // M001 buys 1 piece for 300 and M002 buys 5 for 100, so a sort by money and one by
        // quantity give opposite orders.
        ExecuteSQL(QStringLiteral("INSERT INTO CGLS (BR,DT,CS,KH,SL,YS,SS) VALUES (11000000,'2020-05-01',7,20000001,1,"
                                  "300,300),(11000000,'2020-05-02',7,20000002,5,100,100)"),
                   false);
        Load_ZLKHCache();
        CloseDB();
    }
    void TearDown() override {
        EditStartup().ThisShopType = typeBefore;
        ReportFixture::TearDown();
    }
    int typeBefore = 0;
};

TEST_F(MemberRankingScreenTest, TheOwnRuleSortsRunTheReportsSortWithItsRight) {
    rights = RightMemberRanking;
    ASSERT_TRUE(clickReportButton(15));
    ReportScreen *screen = report(ScreenId::MemberRanking);
    ASSERT_NE(screen, nullptr);
    GridModel &grid = screen->Grid(1);
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, C::Number), QStringLiteral("M001"));
    EXPECT_EQ(grid.text(1, C::RunningShareOfMembers), QStringLiteral("75.00"));

    screen->sortByOwnRule(C::Quantity);
    EXPECT_EQ(grid.text(1, C::Number), QStringLiteral("M002"));
    // The share still counts money after a sort by quantity: M002 has 100 of 400, which is 25.00,
    // not 5 of 6 pieces.
    EXPECT_EQ(grid.text(1, C::RunningShareOfMembers), QStringLiteral("25.00"));
    EXPECT_EQ(grid.text(3, C::Rank), QStringLiteral("2")) << "the totals row stays last";

    // The right is exchanged while the report is open. Had the sort by Paid run, M001 with 300
    // would be back on top.
    rights = RightRetailRanking;
    screen->sortByOwnRule(C::Paid);
    EXPECT_EQ(grid.text(1, C::Number), QStringLiteral("M002"));
}

// The search box reaches the report through its screen: the members
// whose texts hold the words stay, the totals row with them.
TEST_F(MemberRankingScreenTest, TheSearchBoxNarrowsTheMembersAndKeepsTheTotals) {
    rights = RightMemberRanking;
    ASSERT_TRUE(clickReportButton(15));
    ReportScreen *screen = report(ScreenId::MemberRanking);
    ASSERT_NE(screen, nullptr);
    GridModel &grid = screen->Grid(1);
    ASSERT_EQ(grid.rows(), 4);
    // A row filtered out stays in the grid with height 0, so the row count cannot show it. The
    // heading is skipped and the last sign stands for the totals.
    const auto shown = [&grid] {
        QString rows;
        for (int r = 1; r < grid.rows(); ++r)
            rows += grid.rowHeight(r) > 0 ? u'+' : u'-';
        return rows;
    };
    screen->searchTextChanged(QStringLiteral("m002"), SearchMode::Search);
    EXPECT_EQ(shown(), QStringLiteral("-++"));
    EXPECT_EQ(screen->searchText(), QStringLiteral("m002"));
    EXPECT_EQ(grid.text(3, C::Rank), QStringLiteral("2")) << "figures untouched";
    // Quotes and a backslash are taken as plain search text: no member matches, and the totals row
    // still shows.
    screen->searchTextChanged(QStringLiteral("M00 '\"\\"), SearchMode::Search);
    EXPECT_EQ(shown(), QStringLiteral("--+"));
    screen->searchTextChanged(QString(), SearchMode::Search);
    EXPECT_EQ(shown(), QStringLiteral("+++"));
}

} // namespace
