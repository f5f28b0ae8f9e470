/*
 * Receipts from a fixture script are queried through the sales, cashier and member histories, and
 * the grids are compared with known documents in it. Each test sets its rights first, then calls
 * open, which clicks the report open, fills its filter and runs it. Grid(4) holds the receipts and
 * Grid(5) their lines, so a test finds a row by its text with rowOf and reads the cells beside it.
 * The last test leaves the screen out and calls the query functions directly with a filter of its
 * own.
 */
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/notices.h"
#include "reportengine/receipthistories.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reports/reportdefinitions.h"
#include "tests/reports/reportfixture.h"

#include <QFile>

namespace {

// The three reports opened on the demo shop with the receipts of the
// golden case's fixture, as a clerk with the rights each test gives.
class ReceiptHistoryRunTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        SwitchDatabaseFile(folder.dataFile(QStringLiteral("demoLX.db")), true);
        QFile file(QStringLiteral(ORL_REPORT_CASES) + QStringLiteral("/receipts-sales-history/fixture.sql"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The script goes in over a connection of its own, opened on the same file the program was
        // just switched to.
        SqliteDatabase db;
        db.open(folder.dataFile(QStringLiteral("demoLX.db")));
        db.executeScript(QString::fromUtf8(file.readAll()));
        // The caches are loaded after the script, or the names it adds would be missing from them.
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }
    // Gives nullptr when the button, the screen or the run fails, so the caller must assert the
    // result before using a grid. A pick of 0 means that no person is chosen.
    ReportScreen *open(ScreenId id, const QDate &from, const QDate &to, std::int64_t pick = 0) {
        if (!clickReportButton(FindReportDefinition(id)->pageButton.index))
            return nullptr;
        ReportScreen *screen = report(id);
        if (!screen)
            return nullptr;
        screen->filter()->from = from;
        screen->filter()->to = to;
        screen->filter()->pick.key = pick;
        // Opening the screen may already have shown a notice. Hiding it here means that a later
        // noticeShows speaks of the run with this filter.
        notice->hide();
        return clickReportButton(-1) ? screen : nullptr;
    }
    // The fixture's second cashier.
    static constexpr std::int64_t SecondCashier = 10000102;
    // Finds the first row whose cell equals the text exactly, heading rows included, and gives -1
    // when there is none. Tests use the -1 both as a guard and as proof that a document is left
    // out.
    static int rowOf(const GridModel &g, int col, const QString &text) {
        for (int r = 0; r < g.rows(); ++r)
            if (g.text(r, col) == text)
                return r;
        return -1;
    }
};

TEST_F(ReceiptHistoryRunTest, WithoutTheCostRightNoCostIsReadNorSummed) {
    rights = RightSalesHistory + RightMemberPurchaseHistory;
    ReportScreen *sales = open(ScreenId::SalesHistory, QDate(2025, 12, 1), QDate(2026, 12, 16));
    ASSERT_TRUE(sales);
    GridModel &receipts = sales->Grid(4);
    ASSERT_GT(receipts.rows(), 3);
    // Receipts start at row 2 of this grid, below two top rows. The loop runs on through the last
    // row, so the total of the costs must be blank as well.
    for (int r = 2; r < receipts.rows(); ++r)
        EXPECT_EQ(receipts.text(r, SalesReceiptColumn::Cost), QString()) << r;
    // The column keeps its place with width 0, so the column numbers stay the same with and
    // without the cost right.
    EXPECT_EQ(receipts.columnWidth(SalesReceiptColumn::Cost), 0);
    for (int r = 1; r < sales->Grid(5).rows(); ++r)
        EXPECT_EQ(sales->Grid(5).text(r, ReceiptLineColumn::Cost), QString()) << r;
    ReportScreen *members = open(ScreenId::MemberPurchaseHistory, QDate(2025, 12, 1), QDate(2026, 12, 16));
    ASSERT_TRUE(members);
    ASSERT_GT(members->Grid(5).rows(), 1);
    for (int r = 1; r < members->Grid(5).rows(); ++r)
        EXPECT_EQ(members->Grid(5).text(r, ReceiptLineColumn::Cost), QString()) << r;
}

TEST_F(ReceiptHistoryRunTest, TheSalesHistoryFindsAnEarlierYearsDepositAndKeepsTheCentsOfLargeTotals) {
    rights = RightSalesHistory + RightSeeCost;
    ReportScreen *sales = open(ScreenId::SalesHistory, QDate(2025, 12, 1), QDate(2026, 12, 16));
    ASSERT_TRUE(sales);
    GridModel &g = sales->Grid(4);
    const int cols = g.cols();
    // This receipt is dated 12-31, in the year before most of the range, which runs from December
    // 2025 to December 2026.
    const int yearEnd = rowOf(g, SalesReceiptColumn::DocNumber, QStringLiteral("XS-F1"));
    ASSERT_GT(yearEnd, 1);
    EXPECT_EQ(g.text(yearEnd, SalesReceiptColumn::Date), QStringLiteral("12-31"));
    // The columns near the right edge are counted from the end, because their number depends on
    // how many columns the grid has.
    EXPECT_EQ(g.text(yearEnd, cols - 5), QStringLiteral("700"));
    EXPECT_EQ(g.text(yearEnd, cols - 4), QStringLiteral("40"));
    EXPECT_EQ(g.text(yearEnd, SalesReceiptColumn::Discount), QStringLiteral("0.85"));
    EXPECT_EQ(g.text(yearEnd, cols - 1), QStringLiteral("年末"));
    // The cell shows the remark trimmed, while its note keeps the spaces as they were entered.
    EXPECT_EQ(g.note(yearEnd, cols - 1), QStringLiteral("  年末 "));
    const int big = rowOf(g, SalesReceiptColumn::DocNumber, QStringLiteral("XS-F2"));
    EXPECT_EQ(g.text(big, cols - 5), QStringLiteral("3000")) << "the day's first receipt";
    EXPECT_EQ(g.text(big, SalesReceiptColumn::Cost), QStringLiteral("12345000.5"));
    const int totals = g.rows() - 1;
    // A sum in the millions loses its cents, or turns into a form such as 1.2345E+07, when it is
    // written with too few digits. The ending .13 and the missing E rule out both.
    EXPECT_TRUE(g.text(totals, SalesReceiptColumn::Paid).endsWith(QStringLiteral(".13"))) << "cents kept";
    EXPECT_FALSE(g.text(totals, SalesReceiptColumn::Paid).contains(u'E'));
    // A top-up has no pieces to count, so its quantity cell holds a word instead of a number.
    EXPECT_EQ(g.text(rowOf(g, SalesReceiptColumn::DocNumber, QStringLiteral("CZ-F1")), SalesReceiptColumn::Quantity),
              QStringLiteral("充值"));
    EXPECT_EQ(rowOf(g, SalesReceiptColumn::DocNumber, QStringLiteral("GY-F1")), -1) << "balance edits stay out";
    // A line paid from gift money and one by points.
    GridModel &lines = sales->Grid(5);
    // The lines are found by their net price, so 20 and 15.5 must each appear first on the
    // intended line of the fixture. The colour of the tag price tells the two kinds of payment
    // apart.
    const int gift = rowOf(lines, ReceiptLineColumn::NetPrice, QStringLiteral("20"));
    ASSERT_GT(gift, 0);
    EXPECT_EQ(lines.foreColour(gift, ReceiptLineColumn::TagPrice), MagentaColour);
    const int points = rowOf(lines, ReceiptLineColumn::NetPrice, QStringLiteral("15.5"));
    EXPECT_EQ(lines.foreColour(points, ReceiptLineColumn::TagPrice), DarkRedColour);
    // The discount keeps two decimals, while the amount below drops them when it is whole.
    EXPECT_EQ(lines.text(points, ReceiptLineColumn::Discount), QStringLiteral("0.50"));
    EXPECT_EQ(lines.text(points, ReceiptLineColumn::Amount), QStringLiteral("31"));
}

TEST_F(ReceiptHistoryRunTest, ACashiersLineOfAnotherCashiersReceiptKeepsItsOwnNumberAndNoMember) {
    rights = RightCashierHistory;
    ReportScreen *cashier = open(ScreenId::CashierHistory, QDate(2025, 12, 1), QDate(2026, 12, 16), SecondCashier);
    ASSERT_TRUE(cashier);
    GridModel &receipts = cashier->Grid(4);
    // Two top rows, one receipt and the totals make four.
    EXPECT_EQ(receipts.rows(), 4) << "XS-F2 and the totals row";
    EXPECT_EQ(receipts.text(2, SalesReceiptColumn::DocNumber), QStringLiteral("XS-F2"));
    GridModel &lines = cashier->Grid(5);
    // XS-F3 is not among this cashier's receipts above, yet one of its lines is listed. The line
    // therefore has to bring its own document number, and its member cell stays empty.
    const int other = rowOf(lines, ReceiptLineColumn::NetPrice, QStringLiteral("15.5"));
    ASSERT_GT(other, 0);
    EXPECT_EQ(lines.text(other, ReceiptLineColumn::DocNumber), QStringLiteral("XS-F3"));
    EXPECT_EQ(lines.text(other, ReceiptLineColumn::Member), QString());
    EXPECT_FALSE(noticeShows(QStringLiteral("没 有 查 找 到 数 据")));
}

TEST_F(ReceiptHistoryRunTest, ANegativePickOrAnEmptyRangeListsNothingAndSaysSo) {
    rights = RightCashierHistory + RightMemberPurchaseHistory;
    for (const ScreenId id : {ScreenId::CashierHistory, ScreenId::MemberPurchaseHistory}) {
        notice->hide();
        ReportScreen *screen = open(id, QDate(2025, 12, 1), QDate(2026, 12, 16), -1);
        ASSERT_TRUE(screen);
        // With nothing found only the two top rows remain, without a totals row, and the grid of
        // lines keeps just its heading.
        EXPECT_EQ(screen->Grid(4).rows(), 2);
        EXPECT_EQ(screen->Grid(5).rows(), 1);
        EXPECT_TRUE(noticeShows(QStringLiteral("没 有 查 找 到 数 据")));
    }
    notice->hide();
    // No pick is given here, so the empty result comes from the two days in 2020 alone.
    ReportScreen *screen = open(ScreenId::MemberPurchaseHistory, QDate(2020, 1, 1), QDate(2020, 1, 2));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Grid(4).rows(), 2);
    EXPECT_TRUE(noticeShows(QStringLiteral("没 有 查 找 到 数 据")));
}

TEST_F(ReceiptHistoryRunTest, EachQueryAsksItsOwnRightAndTheSalesShopByItsName) {
    ReportFilter filter;
    filter.from = QDate(2026, 12, 1);
    filter.to = QDate(2026, 12, 16);
    filter.shop = 11000000;
    // The name is taken from the cache so that the sales query can turn it back into the same key.
    filter.shopName = Get_ZLK1Name(ShopCodeType, 11000000);
    rights = RightSalesHistory;
    ReceiptHistoryAsk sales = AskReceiptHistory(SalesHistorySpec().query, filter);
    EXPECT_TRUE(sales.allowed);
    EXPECT_FALSE(sales.seeCost);
    EXPECT_EQ(sales.shop, 11000000);
    EXPECT_FALSE(AskReceiptHistory(CashierHistorySpec().query, filter).allowed);
    EXPECT_FALSE(AskReceiptHistory(MemberHistorySpec().query, filter).allowed);
    // The key 11000000 stays in the filter and only the name changes, which shows which of the two
    // each query reads.
    filter.shopName = QStringLiteral("没有这家店");
    EXPECT_EQ(AskReceiptHistory(SalesHistorySpec().query, filter).shop, 0) << "an unknown name: all shops";
    EXPECT_EQ(AskReceiptHistory(MemberHistorySpec().query, filter).shop, 11000000) << "by its key";
    filter.pick.key = 7;
    // A pick left in the filter is ignored by the sales history and becomes the person in the
    // cashier history.
    EXPECT_EQ(AskReceiptHistory(SalesHistorySpec().query, filter).person, 0);
    EXPECT_EQ(AskReceiptHistory(CashierHistorySpec().query, filter).person, 7);
    // Without the right, no statement is read whatever route runs it.
    rights.clear();
    ASSERT_TRUE(OpenDB());
    // The definition, grids and state are empty and serve only to fill the context.
    const ReportDefinition definition;
    const ReportGrids grids;
    ReportState state;
    const ReportContext context{definition, filter, grids, state, InstalledNoticeSink()};
    // PrepareReceiptHistory gives back a function, which is called at once on the open connection.
    // This goes round the button and its own check, so the empty rows come from the query's side.
    ReportRows rows = PrepareReceiptHistory(SalesHistorySpec().query, filter)(context, *DbConnection());
    EXPECT_TRUE(rows.rows(4).empty());
    EXPECT_TRUE(rows.rows(5).empty());
}

} // namespace
