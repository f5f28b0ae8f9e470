/*
 * Checks the till's arithmetic in two stages. First, grid rows are added up by kind into a
 * RetailSums, whose four figures are, in order, tag total, sale total, points and gift money. Then
 * those sums are set against a member's balances, which turns them into the captions, flags and
 * amounts of a DocumentHeader. In the second stage ShowRetailMember has to run before
 * UpdateRetailTotals, because the first puts the balances into the header's tags and the second
 * reads them from there. Expected values are compared as display text, so rounding and number
 * format are tested along with the sums.
 */
#include "sales/retailtotals.h"

#include "core/linerow.h"
#include "platform/gridmodel.h"
#include "tests/sales/tillfixture.h"

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;

// Till lines as (quantity, tag price, amount, kind), written straight into a
// grid of the till's columns.
struct Line {
    const char *quantity;
    const char *tagPrice;
    const char *amount;
    RetailLineKind kind = RetailLineKind::Normal;
};

// Row 0 is the caption row and the first line lands in row 1, so tests that address rows directly
// count from there.
struct TillLines : GridModel {
    explicit TillLines(std::initializer_list<Line> list) {
        setCols(LineColumnsOf(Till).columnCount);
        setRows(1);
        setText(0, 6, QStringLiteral("款名"));
        for (const Line &l : list) {
            // The row has to exist before LineRow is bound to it; after the growth, rows() - 1 is
            // the index of the new last row.
            setRows(rows() + 1);
            LineRow row(*this, Till, rows() - 1);
            // Every line gets the same product, since the sums are meant to depend only on the
            // figures and the kind.
            row.setProduct(1, 1, 12000001, QStringLiteral("A"), QStringLiteral("衬衫"));
            row.setQuantityText(QString::fromLatin1(l.quantity));
            row.setTagPriceText(QString::fromLatin1(l.tagPrice));
            row.setAmountText(QString::fromLatin1(l.amount));
            row.setRetailKind(l.kind);
        }
    }
};

using K = RetailLineKind;

TEST(RetailSumsTest, EachKindOfLineCountsWhereItBelongs) {
    const struct {
        const char *name;
        std::initializer_list<Line> lines;
        RetailSums sums;
    } cases[] = {
        {"TwoLinesPaidInMoney", {{"1", "199", "169"}, {"2", "100", "200"}}, {399, 369, 0, 0}},
        {"ASpecialPriceLineIsPaidInMoney", {{"1", "99", "79", K::SpecialPrice}}, {99, 79, 0, 0}},
        {"PointsNeverEnterTheSaleOrTheTagTotal", {{"1", "199", "169"}, {"2", "100", "200", K::PointsExchange}}, {199, 169, 200, 0}},
        {"GiftMoneyLikewise", {{"1", "50", "50", K::GiftMoney}, {"1", "30", "30", K::GiftMoney}}, {0, 0, 0, 80}},
        {"HalvesGoToTheEvenWholeNumber", {{"2.5", "10", "25.5"}, {"1", "3.5", "3.5"}}, {24, 30, 0, 0}},
        {"ANegativeLineIsAReturn", {{"-1", "100", "-90"}, {"1", "100", "90"}}, {0, 0, 0, 0}},
        {"AboveSingePrecision", {{"3", "9999999", "29999997"}, {"1", "16777217", "16777217"}}, {46777214, 46777214, 0, 0}},
        {"NoLines", {}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const TillLines lines(c.lines);
        EXPECT_EQ(SumRetailLines(lines), c.sums) << c.name;
    }
}

TEST(RetailSumsTest, RowsThatAreNoLinesAreSkipped) {
    TillLines lines({{"1", "100", "100"}, {"1", "50", "50", K::PointsExchange}});
    // The new row takes index 2 and pushes the points line down to row 3, where it must still be
    // counted. The new row has figures in two columns but was never given a product, so its 9s
    // must not reach the sums.
    lines.insertRows(2); // the separator
    lines.setText(2, 10, QStringLiteral("9"));
    lines.setText(2, 16, QStringLiteral("9"));
    EXPECT_EQ(SumRetailLines(lines), (RetailSums{100, 100, 50, 0}));
    EXPECT_EQ(RetailLineShare(lines, 2), RetailSums());
    EXPECT_EQ(RetailLineShare(lines, 0), RetailSums()); // the caption row
}

// Each factor fits into 64 bits, but the product 8.1e25 is far beyond the limit of about 9.2e18,
// so the multiplication has to be done in floating point.
TEST(RetailSumsTest, AQuantityTimesATagPriceBeyondSixtyFourBitsStaysANumber) {
    const TillLines lines({{"9000000000000", "9000000000000", "1"}});
    EXPECT_DOUBLE_EQ(SumRetailLines(lines).tagTotal, 8.1e25);
}

constexpr std::int64_t Member = 11500001;

// Four members cover the ways a member can show: whole balances, a level without a name, a level
// that is unknown, and balances with cents. The last three figures passed to member() are points,
// deposit and gift money, in that order.
class RetailTotalsTest : public TillFixture {
protected:
    RetailTotalsTest() {
        member(Member, QStringLiteral("张三"), Gold, 300, 500, 120);
        member(Member + 1, QStringLiteral("李四"), Plain);
        member(Member + 2, QStringLiteral("王五"), 11000299); // a level the code table lacks
        member(Member + 3, QStringLiteral("赵六"), Gold, 40, 100.5, 20.25);
        // Comes after the members are entered, so that the caches are filled with them.
        loadCaches();
    }
    // The header with the member chosen and loaded.
    DocumentHeader withMember(std::int64_t key, bool giftIntoDeposit = false) {
        DocumentHeader header;
        header.party.tag = NumberText(key);
        // A caption that no member has, so that a test can tell a caption left alone from one that
        // was rewritten.
        header.party.caption = QStringLiteral("原名");
        ShowRetailMember(header, giftIntoDeposit);
        return header;
    }
};

// With giftIntoDeposit the two money balances are shown as one under gift and the deposit drops to
// 0: 500 + 120 = 620, and with cents 100.5 + 20.25 = 120.75. Points are not touched by the switch.
TEST_F(RetailTotalsTest, AMemberShowsWithItsLevelAndItsBalances) {
    const struct {
        std::int64_t key;
        bool giftIntoDeposit;
        const char *caption, *points, *gift, *deposit;
    } cases[] = {
        {Member, false, "张三 (金卡)", "300", "120", "500"},
        {Member, true, "张三 (金卡)", "300", "620", "0"},
        {Member + 3, false, "赵六 (金卡)", "40", "20.25", "100.5"},
        {Member + 3, true, "赵六 (金卡)", "40", "120.75", "0"},
        {Member + 1, false, "李四", "0", "0", "0"},     // a level without a name
        {Member + 2, false, "原名", "0", "0", "0"},     // no level: the caption stays
        {11599999, false, "原名", "0", "0", "0"},       // not cached: the blank member
    };
    for (const auto &c : cases) {
        const DocumentHeader header = withMember(c.key, c.giftIntoDeposit);
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(header.party.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(header.till.points.tag, QString::fromLatin1(c.points));
        EXPECT_EQ(header.till.gift.tag, QString::fromLatin1(c.gift));
        EXPECT_EQ(header.till.deposit.tag, QString::fromLatin1(c.deposit));
    }
}

// An excess is charged one to one on top of both amounts. With 500 points used against 300, the
// 200 missing raise receivable from 100 to 300 and received from 90 to 290; a gift excess of 150 -
// 120 = 30 is added to that, giving 330 and 320. The deposit caption is empty in the merged case
// because the header is new and nothing has written it yet.
TEST_F(RetailTotalsTest, BalancesShowWhatStaysAvailableOrTheExcessChargedInMoney) {
    const struct {
        const char *name;
        RetailSums sums;
        bool giftIntoDeposit;
        const char *points, *gift, *deposit;
        bool pointsShort, giftShort;
        const char *receivable, *received;
    } cases[] = {
        {"NothingPaidFromBalances", {399, 369, 0, 0}, false, "余额 300  可用 300", "余额 120  可用 120",
         "余额 500  可用 500", false, false, "399", "369"},
        {"PointsCovered", {100, 90, 200, 0}, false, "余额 300  可用 100", "余额 120  可用 120",
         "余额 500  可用 500", false, false, "100", "90"},
        {"PointsShort", {100, 90, 500, 0}, false, "余额 300  超额 200", "余额 120  可用 120",
         "余额 500  可用 500", true, false, "300", "290"},
        {"BothShortBothCharged", {100, 90, 500, 150}, false, "余额 300  超额 200", "余额 120  超额 30",
         "余额 500  可用 500", true, true, "330", "320"},
        {"GiftAgainstDepositAndGift", {0, 0, 0, 600}, true, "余额 300  可用 300", "余额 620  可用 20", "", false,
         false, "0", "0"},
        {"AboveSinglePrecision", {16777217, 16777217, 0, 0}, false, "余额 300  可用 300", "余额 120  可用 120",
         "余额 500  可用 500", false, false, "16777217", "16777217"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentHeader header = withMember(Member, c.giftIntoDeposit);
        UpdateRetailTotals(c.sums, header, c.giftIntoDeposit);
        EXPECT_EQ(header.till.points.caption, QString::fromUtf8(c.points));
        EXPECT_EQ(header.till.gift.caption, QString::fromUtf8(c.gift));
        EXPECT_EQ(header.till.deposit.caption, QString::fromUtf8(c.deposit));
        EXPECT_EQ(header.till.pointsShort, c.pointsShort);
        EXPECT_EQ(header.till.giftShort, c.giftShort);
        EXPECT_EQ(header.till.receivable, QString::fromLatin1(c.receivable));
        EXPECT_EQ(header.till.received, QString::fromLatin1(c.received));
        // The sale figure stays the plain sale total even when an excess is charged: in
        // PointsShort it is 90 while received is 290.
        EXPECT_EQ(header.till.sale, NumberText(static_cast<std::int64_t>(c.sums.saleTotal)));
    }
}

// Gift money of 21 against 20.25 leaves 0.75 to charge, so received becomes 90.75; rounding the
// balance to a whole number first would give 1 or nothing.
TEST_F(RetailTotalsTest, BalancesWithCentsAreHeldToTheCent) {
    const struct {
        RetailSums sums;
        bool giftIntoDeposit;
        const char *gift, *deposit;
        bool giftShort;
        const char *received;
    } cases[] = {
        {{100, 90, 0, 20}, false, "余额 20.25  可用 0.25", "余额 100.5  可用 100.5", false, "90"},
        {{100, 90, 0, 21}, false, "余额 20.25  超额 0.75", "余额 100.5  可用 100.5", true, "90.75"},
        {{100, 90, 0, 120}, true, "余额 120.75  可用 0.75", "", false, "90"},
        {{100, 90, 0, 121}, true, "余额 120.75  超额 0.25", "", true, "90.25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gift);
        DocumentHeader header = withMember(Member + 3, c.giftIntoDeposit);
        UpdateRetailTotals(c.sums, header, c.giftIntoDeposit);
        EXPECT_EQ(header.till.gift.caption, QString::fromUtf8(c.gift));
        EXPECT_EQ(header.till.deposit.caption, QString::fromUtf8(c.deposit));
        EXPECT_EQ(header.till.giftShort, c.giftShort);
        EXPECT_EQ(header.till.received, QString::fromLatin1(c.received));
    }
}

TEST_F(RetailTotalsTest, WhileGiftMoneyCountsAsDepositTheDepositButtonKeepsItsLastCaption) {
    DocumentHeader header = withMember(Member, false);
    UpdateRetailTotals({}, header, false);
    ASSERT_EQ(header.till.deposit.caption, "余额 500  可用 500");
    // The same header is used again on purpose: the caption checked below is the one left by the
    // first update, while the tag is already reset to 0.
    ShowRetailMember(header, true);
    UpdateRetailTotals({0, 0, 0, 20}, header, true);
    EXPECT_EQ(header.till.deposit.tag, "0");
    EXPECT_EQ(header.till.deposit.caption, "余额 500  可用 500");
}

// A party tag that is zero, empty, not a number or negative counts as no member. The 500 points
// and 70 gift money then raise no excess, and both amounts stay at the sale's 10.
TEST_F(RetailTotalsTest, WithoutAMemberTheBalancesAreClearedAndPointsLinesAreNotHeldAgainstThem) {
    DocumentHeader header = withMember(Member);
    // Leaves balances and captions in the header, so that the first pass of the loop has something
    // to clear.
    UpdateRetailTotals({0, 0, 500, 0}, header, false);
    ASSERT_TRUE(header.till.pointsShort);
    for (const char *none : {"0", "", "abc", "-5"}) {
        header.party.tag = QString::fromLatin1(none);
        UpdateRetailTotals({10, 10, 500, 70}, header, false);
        for (const HeaderField *field : {&header.till.points, &header.till.gift, &header.till.deposit}) {
            EXPECT_EQ(field->tag, "0") << none;
            EXPECT_EQ(field->caption, "") << none;
        }
        EXPECT_EQ(header.till.receivable, "10");
        EXPECT_EQ(header.till.received, "10");
        EXPECT_FALSE(RetailMemberChosen(header));
    }
}

TEST_F(RetailTotalsTest, BalancesAndTotalsShowEveryDigit) {
    DocumentHeader header;
    header.party.tag = NumberText(Member);
    // The balances are written straight into the tags, without ShowRetailMember, so the figures
    // can be larger than those of the fixture's members. What stays available is 123456789012 -
    // 23456789012 = 100000000000, and neither that nor 1e17 may turn into exponent notation.
    header.till.points.tag = QStringLiteral("123456789012");
    header.till.gift.tag = QStringLiteral("0");
    UpdateRetailTotals({1e17, 1e17, 23456789012.0, 0}, header, false);
    EXPECT_EQ(header.till.points.caption, "余额 123456789012  可用 100000000000");
    EXPECT_EQ(header.till.receivable, "100000000000000000");
}

} // namespace
