/*
 * These tests run the receipt lookup on model grids, with no window, against rows written to the
 * test database. The fixture inserts payment methods, a member, a product, receipts and their
 * lines, then loads the caches and sets up the two grids that the tests share. FillReceipts fills
 * the receipt grid for one shop and a range of dates, SplitReceiptPayments spreads a row's payment
 * text over the method columns, and FillReceiptLines shows the lines of one receipt row in the
 * second grid. The expected cells follow from the figures inserted in the constructor, so changing
 * one there changes several tests.
 */
#include "core/gridsetup.h"
#include "dialogs/receiptlookup.h"
#include "platform/gridmodel.h"
#include "tests/sales/tillfixture.h"

#include <QStringList>

namespace {

using namespace ReceiptColumn;

// This shop's retail sales of two days beside what the lookup must leave
// out: another shop's sale, a wholesale and a member account operation.
class ReceiptLookupTest : public TillFixture {
protected:
    static constexpr std::int64_t Cash = 11000137;
    static constexpr std::int64_t Card = 11000138;
    static constexpr std::int64_t Removed = 11000139; // a method taken out of use (KD 0)
    static constexpr std::int64_t Buyer = 11000555;
    static constexpr std::int64_t Shirt = 11000201;
    static constexpr std::int64_t Gone = 11000299; // a product no longer cached

    // Order matters here: old rows go first so that only the three methods below exist, the caches
    // are loaded once the data is in, and the grids are set up last, since the receipt grid's
    // method columns depend on the method rows.
    ReceiptLookupTest() {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=137"));
        sql(QStringLiteral("DELETE FROM CGLS"));
        sql(QStringLiteral("DELETE FROM KCLS"));
        method(Cash, QStringLiteral("现金"), Cash);
        method(Card, QStringLiteral("刷卡"), Card);
        method(Removed, QStringLiteral("旧卡"), 0);
        member(Buyer, QStringLiteral("张\t三"), Gold); // a tab in a name stays in its cell
        product(Shirt, QStringLiteral("衬衫"), 45.6);
        receipt(7, Here, "2026-12-15", "XS0001", 101, 0, 1, 100, QString::number(Cash) + ",100");
        receipt(7, Here, "2026-12-16", "XS0002", 102, Buyer, 3, 150,
                QStringLiteral("%1,100,%2,50").arg(Cash).arg(Card));
        receipt(7, Here, "2026-12-16", "XS0003", 103, 0, -1, -50, QString::number(Cash) + ",-50"); // a return
        receipt(7, There, "2026-12-16", "XS0004", 104, 0, 1, 99, QString::number(Cash) + ",99");
        receipt(5, Here, "2026-12-16", "PF0001", 105, 0, 1, 88, QString::number(Cash) + ",88");
        receipt(9, Here, "2026-12-16", "HY0001", 106, Buyer, 0, 500, QString::number(Cash) + ",500");
        // 45.6 at 0.9 is 41.04, and two pieces make 82.08. The next line stores 67.9 although 70
        // at discount 1 would be 70, which shows that the grid takes the stored price and does not
        // work it out again.
        line(102, Shirt, SizeM, Red, 2, 45.6, 0.9, 41.04);
        line(102, Gone, 0, 0, 1, 70, 1, 67.9);
        loadCaches();
        Init_ReceiptGrid(receipts);
        options.setChecked(OptionCheck::UseSpec, true);
        options.setChecked(OptionCheck::UseModel, true);
        Init_ReceiptLinesGrid(lines, options);
    }

    // A method in use carries its own key in KD, a removed one carries 0. PX is 0 for all of them,
    // so the expected order, cash before card, does not come from PX.
    static void method(std::int64_t key, const QString &name, std::int64_t kd) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,KD,S1,PX) VALUES (0,137,?,?,?,0)"), {key, kd, name});
    }
    // The payments text is a flat comma list of method key and amount in turn. The time is the
    // same for every receipt, so the order of two receipts on one day cannot come from it.
    static void receipt(int kind, std::int64_t shop, const char *date, const char *number, std::int64_t key,
                        std::int64_t member, int quantity, double received, const QString &payments) {
        sql(QStringLiteral("INSERT INTO CGLS (CS,BR,DT,TM,DH,KD,KH,SL,SS,ZF) VALUES (?,?,?,'10:00:00',?,?,?,?,?,?)"),
            {kind, shop, QString::fromLatin1(date), QString::fromLatin1(number), key, member, quantity, received,
             payments});
    }
    // The document argument must be the key given to receipt(), such as 102 for XS0002, because
    // that is what ties a line to its receipt.
    static void line(std::int64_t document, std::int64_t product, std::int64_t size, std::int64_t colour, int quantity,
                     double tagPrice, double discount, double price) {
        sql(QStringLiteral("INSERT INTO KCLS (CS,KD,K1,GG,XH,SL,SJ,ZK,XJ) VALUES (7,?,?,?,?,?,?,?,?)"),
            {document, product, size, colour, quantity, tagPrice, discount, price});
    }

    QStringList column(int col) const {
        QStringList cells;
        for (int r = 1; r < receipts.rows(); ++r)
            cells << receipts.text(r, col);
        return cells;
    }
    // Returns 0, the header row, when the number is not listed. Callers must check for that before
    // they read cells, or they would compare against captions.
    int rowOf(const QString &number) const {
        for (int r = 1; r < receipts.rows(); ++r)
            if (receipts.text(r, Number) == number)
                return r;
        return 0;
    }

    GridModel receipts;
    GridModel lines;
};

// Three methods are inserted but only two columns are expected, as the removed one gets none. Key
// and Payments have width 0: they are hidden, yet their cells still hold the data that the other
// functions read.
TEST_F(ReceiptLookupTest, EachMethodInUseHasAColumnKeyedByItsTag) {
    ASSERT_EQ(receipts.cols(), FirstMethod + 2);
    EXPECT_EQ(receipts.text(0, FirstMethod), "现金");
    EXPECT_EQ(receipts.tag(0, FirstMethod), QString::number(Cash));
    EXPECT_EQ(receipts.text(0, FirstMethod + 1), "刷卡");
    EXPECT_EQ(receipts.columnWidth(Key), 0);
    EXPECT_EQ(receipts.columnWidth(Payments), 0);
}

// All cases fill the same grid, so each also shows that the rows of the search before are gone.
// The reversed range comes last, after a case that left a row behind, and must still return true
// with an empty list.
TEST_F(ReceiptLookupTest, ADateRangeListsThisShopsRetailSalesNewestNumberFirst) {
    const struct {
        const char *from;
        const char *to;
        QStringList numbers;
    } cases[] = {
        {"2026-12-16", "2026-12-16", {"XS0003", "XS0002"}},
        {"2026-12-15", "2026-12-16", {"XS0003", "XS0002", "XS0001"}},
        {"2026-12-15", "2026-12-15", {"XS0001"}},
        {"2026-12-17", "2026-12-16", {}}, // first date after the last
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(FillReceipts(receipts, lines, Here, QString::fromLatin1(c.from), QString::fromLatin1(c.to)));
        EXPECT_EQ(column(Number), c.numbers) << c.from << " " << c.to;
    }
}

// XS0002 was paid 100 in cash and 50 by card, together the 150 received. A method that took no
// part leaves an empty cell, not a zero.
TEST_F(ReceiptLookupTest, AReceiptRowShowsItsMemberFiguresAndPaymentSplit) {
    ASSERT_TRUE(FillReceipts(receipts, lines, Here, QStringLiteral("2026-12-15"), QStringLiteral("2026-12-16")));
    struct Expected {
        const char *number;
        QString member;
        QString quantity, received, cash, card;
    };
    const Expected rows[] = {
        {"XS0002", QStringLiteral("张\t三"), "3", "150", "100", "50"},
        {"XS0003", QString(), "-1", "-50", "-50", ""},
        {"XS0001", QString(), "1", "100", "100", ""},
    };
    for (const Expected &e : rows) {
        const int r = rowOf(QString::fromLatin1(e.number));
        ASSERT_GT(r, 0) << e.number;
        EXPECT_EQ(receipts.text(r, Date).isEmpty(), false);
        EXPECT_EQ(receipts.text(r, Member), e.member) << e.number;
        EXPECT_EQ(receipts.text(r, Quantity), e.quantity) << e.number;
        EXPECT_EQ(receipts.text(r, Received), e.received) << e.number;
        EXPECT_EQ(receipts.backColour(r, Received), PanelColour) << e.number;
        EXPECT_EQ(receipts.text(r, FirstMethod), e.cash) << e.number;
        EXPECT_EQ(receipts.text(r, FirstMethod + 1), e.card) << e.number;
    }
}

TEST_F(ReceiptLookupTest, ThePaymentSplitTakesOnlyWhatAMethodColumnCanHold) {
    const QString cash = QString::number(Cash);
    const QString card = QString::number(Card);
    const QString removed = QString::number(Removed);
    const struct {
        const char *name;
        QString text;
        QString cash, card;
    } cases[] = {
        {"two methods", cash + ",80," + card + ",20.5", "80", "20.5"},
        {"a method without a column", removed + ",30," + cash + ",70", "70", ""},
        {"a trailing key without an amount", cash + ",100," + card, "100", ""},
        {"a return", card + ",-45.5", "", "-45.5"},
        {"nothing paid", QString(), "", ""},
        {"a key that is no number", QStringLiteral("x,5,") + cash + ",5", "5", ""},
    };
    // The header and one row are enough, because the split works on a single row and takes its
    // input from that row's Payments cell.
    receipts.setRows(2);
    for (const auto &c : cases) {
        // Stale text is planted first, so a method that is missing from the payment text must have
        // its cell cleared, not merely left alone. With "removed,30,cash,70" the first pair is
        // dropped and the second still puts 70 under cash.
        receipts.setText(1, FirstMethod, QStringLiteral("old"));
        receipts.setText(1, FirstMethod + 1, QStringLiteral("old"));
        receipts.setText(1, Payments, c.text);
        SplitReceiptPayments(receipts, 1);
        EXPECT_EQ(receipts.text(1, Payments), c.text) << c.name; // the whole text stays
        if (!c.text.isEmpty()) {
            EXPECT_EQ(receipts.text(1, FirstMethod), c.cash) << c.name;
            EXPECT_EQ(receipts.text(1, FirstMethod + 1), c.card) << c.name;
        }
    }
}

TEST_F(ReceiptLookupTest, AChosenReceiptShowsItsLinesAndASearchEmptiesThem) {
    ASSERT_TRUE(FillReceipts(receipts, lines, Here, QStringLiteral("2026-12-16"), QStringLiteral("2026-12-16")));
    EXPECT_TRUE(FillReceiptLines(lines, receipts, 0)); // the header row: nothing
    EXPECT_EQ(lines.rows(), 1);
    ASSERT_TRUE(FillReceiptLines(lines, receipts, rowOf(QStringLiteral("XS0002"))));
    ASSERT_EQ(lines.rows(), 3);
    const QStringList shirt{"1", "A-201", "衬衫", "M", "红色", "2", "45.6", "0.90", "41.04", "82.08"};
    // A product missing from the cache leaves code, name, size and colour blank, while quantity,
    // prices and amount still appear because they come from the line itself.
    const QStringList gone{"2", "", "", "", "", "1", "70", "1.00", "67.9", "67.9"};
    // The lists start at 0 and the columns at 1, hence c - 1.
    for (int c = ReceiptLineColumn::Number; c <= ReceiptLineColumn::Amount; ++c) {
        EXPECT_EQ(lines.text(1, c), shirt.at(c - 1)) << c;
        EXPECT_EQ(lines.text(2, c), gone.at(c - 1)) << c;
    }
    // The same search again lists the same receipt, but the lines shown for the earlier choice
    // must go, leaving the header.
    FillReceipts(receipts, lines, Here, QStringLiteral("2026-12-16"), QStringLiteral("2026-12-16"));
    EXPECT_EQ(lines.rows(), 1);
}

TEST_F(ReceiptLookupTest, TheVariantColumnsHideWhenTheShopDoesNotUseThem) {
    const struct {
        bool spec, model;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // The grid is set up again for each case, so a column hidden by one case must come back in a
    // later one: Size is hidden in the second and visible in the third. The caption stays in place
    // even at width 0.
    for (const auto &c : cases) {
        options.setChecked(OptionCheck::UseSpec, c.spec);
        options.setChecked(OptionCheck::UseModel, c.model);
        Init_ReceiptLinesGrid(lines, options);
        EXPECT_EQ(lines.columnWidth(ReceiptLineColumn::Size) > 0, c.spec);
        EXPECT_EQ(lines.columnWidth(ReceiptLineColumn::Model) > 0, c.model);
        EXPECT_EQ(lines.text(0, ReceiptLineColumn::Size), Startup().SpecCaption);
    }
}

} // namespace
