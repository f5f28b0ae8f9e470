/*
 * Checks the commands a cashier runs on the lines of a retail sale: setting a price, rate or
 * quantity, spreading a received amount, deleting, pricing again for a member and moving the
 * selection. The line commands work on the selected row, so a test lays out lines, selects one,
 * runs the command and compares its result and the row's figures as text. Points and gift-money
 * lines lie below a separator row that counts as a row but holds no line. Many expected rows
 * therefore depend on whether that separator is present, appears or goes.
 */
#include "sales/retaillinecommands.h"

#include "tests/sales/tilllinesfixture.h"

namespace {

using K = RetailLineKind;

// The constants differ in three flags: changed, keep the typed text, out of range. OutOfRange sets
// the second flag as well, so a refused number stays in the box, while Reset sets none of them.
constexpr RetailCommandResult Changed{true, false, false};
constexpr RetailCommandResult Reset{false, false, false};
constexpr RetailCommandResult KeepText{false, true, false};
constexpr RetailCommandResult OutOfRange{false, true, true};

// One command on one line: 2 pieces of A (tag 199) at 199, made the kind
// given, the options as given; the figures it leaves.
struct LineCase {
    const char *name;
    const char16_t *typed;
    K kind;
    RetailLineOptions options;
    const char *figures; // quantity rate price amount
    RetailCommandResult result;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the case.
void PrintTo(const LineCase &c, std::ostream *out) { *out << c.name; }

class OneLineFixture : public TillLinesFixture {
protected:
    // The line, selected; points and gift-money lines below their separator.
    int prepare(K kind) {
        const int row = add("A", 2);
        if (IsPaidFromBalance(kind)) {
            pay(row, kind);
            // pay moves the line to the foot and puts a separator above it, so a single line goes
            // from row 1 to row 2 and the old row number no longer fits.
            const int paid = lines.rows() - 1;
            select(paid);
            return paid;
        }
        // Only the kind changes. A special-price line made this way still stands at 199 with the
        // rate 1.00, which is why refused cases expect "2 1.00 199 398".
        line(row).setRetailKind(kind);
        select(row);
        return row;
    }
};

class OneLineCommandTest : public OneLineFixture, public ::testing::WithParamInterface<LineCase> {};

constexpr RetailLineOptions None{};
// The first flag opens special-price lines to changes, the second points lines and the third
// gift-money lines; normal lines need none of them.
constexpr RetailLineOptions Editable{true, false, false};
constexpr RetailLineOptions Redeemed{false, true, false};
constexpr RetailLineOptions GiftDiscounted{false, false, true};
constexpr RetailLineOptions All{true, true, true};

class PriceTest : public OneLineCommandTest {};

// The rate follows from the price, to two decimals: 150 / 199 = 0.754 gives 0.75. The price itself
// is kept as typed, so 12.5 stays 12.5 and two pieces make 25. A minus sign is dropped, and an
// empty box counts as 0.
TEST_P(PriceTest, SetsThePriceThenTheRateAndTheRoundedAmount) {
    const LineCase &c = GetParam();
    const int row = prepare(c.kind);
    EXPECT_EQ(SetLinePrice(lines, QString::fromUtf16(c.typed), c.options), c.result);
    EXPECT_EQ(figures(row), c.figures);
    // Redraw has to be on after refusals too, or the grid would stay frozen on the screen.
    EXPECT_TRUE(lines.redraw());
}

// The limit is 99999999 in either direction, and a number too big for a double is refused the same
// way. Each option opens its own kind only: with Redeemed a gift-money line still gives Reset.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriceTest,
    ::testing::Values(LineCase{"a lower price", u"150", K::Normal, None, "2 0.75 150 300", Changed},
                      LineCase{"its size", u"-50", K::Normal, None, "2 0.25 50 100", Changed},
                      LineCase{"zero", u"0", K::Normal, None, "2 0.00 0 0", Changed},
                      LineCase{"an empty box", u"", K::Normal, None, "2 0.00 0 0", Changed},
                      LineCase{"decimals stay", u"12.5", K::Normal, None, "2 0.06 12.5 25", Changed},
                      LineCase{"above the tag price", u"250", K::Normal, None, "2 1.26 250 500", Changed},
                      LineCase{"the largest", u"99999999", K::Normal, None, "2 502512.56 99999999 199999998",
                               Changed},
                      LineCase{"too large", u"100000000", K::Normal, None, "2 1.00 199 398", OutOfRange},
                      LineCase{"too small", u"-100000000", K::Normal, None, "2 1.00 199 398", OutOfRange},
                      LineCase{"beyond a double", u"1e999", K::Normal, All, "2 1.00 199 398", OutOfRange},
                      LineCase{"special, fixed", u"150", K::SpecialPrice, None, "2 1.00 199 398", Reset},
                      LineCase{"special, editable", u"150", K::SpecialPrice, Editable, "2 0.75 150 300", Changed},
                      LineCase{"points", u"150", K::PointsExchange, None, "2 1.00 199 398", Reset},
                      LineCase{"points, discounted", u"150", K::PointsExchange, Redeemed, "2 0.75 150 300", Changed},
                      LineCase{"gift money", u"150", K::GiftMoney, Redeemed, "2 1.00 199 398", Reset},
                      LineCase{"gift money, discounted", u"150", K::GiftMoney, GiftDiscounted, "2 0.75 150 300",
                               Changed}));

class DiscountTest : public OneLineCommandTest {};

// Rounding happens at each step and the next step uses the rounded value. 0.855 becomes 0.86, then
// 199 * 0.86 = 171.14 gives 171 and two pieces 342. With 0.5 the price 99.5 becomes 100 and the
// amount 200, where the unrounded price would give 199.
TEST_P(DiscountTest, SetsTheRateThenThePriceAndTheAmountRounded) {
    const LineCase &c = GetParam();
    const int row = prepare(c.kind);
    EXPECT_EQ(SetLineDiscount(lines, QString::fromUtf16(c.typed), c.options), c.result);
    EXPECT_EQ(figures(row), c.figures);
}

// Text that is no number goes into the rate cell as typed and counts as 0, so an empty box shows
// two blanks in a row in the figures. A rate above 1 gives Reset, not OutOfRange. Points and
// gift-money lines refuse a rate even with All, although their price can be opened by an option.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountTest,
    ::testing::Values(LineCase{"a rate", u"0.85", K::Normal, None, "2 0.85 169 338", Changed},
                      LineCase{"without its zero", u".8", K::Normal, None, "2 0.80 159 318", Changed},
                      LineCase{"blanks around it", u" 0.5 ", K::Normal, None, "2 0.50 100 200", Changed},
                      LineCase{"halves away from zero", u"0.855", K::Normal, None, "2 0.86 171 342", Changed},
                      LineCase{"negative", u"-0.8", K::Normal, None, "2 -0.80 -159 -318", Changed},
                      LineCase{"an empty box", u"", K::Normal, None, "2  0 0", Changed},
                      LineCase{"no number is copied", u"abc", K::Normal, None, "2 abc 0 0", Changed},
                      LineCase{"above 1", u"1.5", K::Normal, None, "2 1.00 199 398", Reset},
                      LineCase{"special, fixed", u"0.5", K::SpecialPrice, None, "2 1.00 199 398", Reset},
                      LineCase{"special, editable", u"0.5", K::SpecialPrice, Editable, "2 0.50 100 200", Changed},
                      LineCase{"points, whatever the option", u"0.5", K::PointsExchange, All, "2 1.00 199 398", Reset},
                      LineCase{"gift money, whatever the option", u"0.5", K::GiftMoney, All, "2 1.00 199 398",
                               Reset}));

class QuantityTest : public OneLineCommandTest {};

// Price and rate stay as they are, and the kind of the line plays no part. Halves go to the even
// neighbour, 2.5 to 2 and 3.5 to 4, unlike the rate, where 0.855 goes up to 0.86.
TEST_P(QuantityTest, SetsAWholeQuantityAndTheAmount) {
    const LineCase &c = GetParam();
    const int row = prepare(c.kind);
    EXPECT_EQ(SetLineQuantity(lines, QString::fromUtf16(c.typed)), c.result);
    EXPECT_EQ(figures(row), c.figures);
}

// The limit is 99999 in either direction. An empty or blank box gives Reset and leaves the
// quantity alone; it does not count as 0 as it does for a price.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantityTest,
    ::testing::Values(LineCase{"more", u"3", K::Normal, None, "3 1.00 199 597", Changed},
                      LineCase{"a return", u"-1", K::Normal, None, "-1 1.00 199 -199", Changed},
                      LineCase{"halves to even down", u"2.5", K::Normal, None, "2 1.00 199 398", Changed},
                      LineCase{"halves to even up", u"3.5", K::Normal, None, "4 1.00 199 796", Changed},
                      LineCase{"any kind", u"3", K::PointsExchange, None, "3 1.00 199 597", Changed},
                      LineCase{"the largest", u"-99999", K::Normal, None, "-99999 1.00 199 -19899801", Changed},
                      LineCase{"too many", u"100000", K::Normal, None, "2 1.00 199 398", OutOfRange},
                      LineCase{"too many back", u"-100000", K::Normal, None, "2 1.00 199 398", OutOfRange},
                      LineCase{"an empty box", u"", K::Normal, None, "2 1.00 199 398", Reset},
                      LineCase{"blanks", u"   ", K::Normal, None, "2 1.00 199 398", Reset}));

// The rows a command cannot work on: none selected (the caption row) and
// the separator.
TEST_F(TillLinesFixture, CommandsOnTheCaptionRowOrTheSeparator) {
    add("A");
    // C moves below a new separator, so A is row 1, the separator row 2 and C row 3.
    pay(add("C"), K::PointsExchange);
    ASSERT_EQ(layout(), "A | C*");
    struct Row {
        int row;
        RetailCommandResult price, discount, quantity, remove;
    };
    // On the caption row all four commands give Reset. On the separator the price and delete
    // commands keep the typed text, while rate and quantity still give Reset.
    for (const Row &r : {Row{0, Reset, Reset, Reset, Reset}, Row{2, KeepText, Reset, Reset, KeepText}}) {
        select(r.row);
        // Without this check a selection that did not land on the row would let the commands below
        // run on another line.
        ASSERT_EQ(lines.activeRow(), r.row);
        EXPECT_EQ(SetLinePrice(lines, QStringLiteral("50"), {}), r.price) << r.row;
        EXPECT_EQ(SetLineDiscount(lines, QStringLiteral("0.5"), {}), r.discount) << r.row;
        EXPECT_EQ(SetLineQuantity(lines, QStringLiteral("5")), r.quantity) << r.row;
        EXPECT_EQ(DeleteRetailLine(lines), r.remove) << r.row;
    }
    // The separator keeps no figures.
    EXPECT_EQ(figures(2), "   ");
    EXPECT_EQ(layout(), "A | C*");
}

// With a tag price of 0 there is nothing to divide by, so the rate of 0.90 stays while the price
// and the amount, 2 * 30 = 60, still change.
TEST_F(TillLinesFixture, APriceOnATagPriceOfZeroLeavesTheRate) {
    const int row = add("A", 2);
    line(row).setTagPriceText(QStringLiteral("0"));
    line(row).setDiscountText(QStringLiteral("0.90"));
    EXPECT_EQ(SetLinePrice(lines, QStringLiteral("30"), {}), Changed);
    EXPECT_EQ(figures(row), "2 0.90 30 60");
}

// ---- the received amount ----

// The worked example: 1 C at 100, 2 D at 58 and 1 S at its special price 60.
TEST_F(TillLinesFixture, TheReceivedAmountIsSpreadBesideTheSpecialPriceLines) {
    add("C");
    add("D", 2);
    add("S");
    TillHeader till = totals();
    // The receivable counts S at its tag price, 100 + 116 + 80, and the sale counts it at its
    // special price, 100 + 116 + 60.
    ASSERT_EQ(till.receivable, "296");
    ASSERT_EQ(till.sale, "276");
    EXPECT_EQ(ApplyReceivedAmount(lines, QStringLiteral("+255"), till), Changed);
    // 195 / 216 gives 0.90; the lines give 90, 104 and 60, one short: the
    // first line takes it.
    EXPECT_EQ(figures(1), "1 0.90 91 91");
    // The price is rounded before the quantity is applied: 58 * 0.90 = 52.2 gives 52, and two
    // pieces 104. The first line keeps the rate 0.90 although 91 is a little more, because the
    // leftover changes only its price and amount.
    EXPECT_EQ(figures(2), "2 0.90 52 104");
    EXPECT_EQ(figures(3), "1 0.70 60 60");
    EXPECT_TRUE(till.receivedDiffers);
    // Summed again from the grid, 91 + 104 + 60 gives exactly the amount received.
    EXPECT_EQ(totals().sale, "255");
}

struct ReceivedCase {
    const char *name;
    const char *sale;    // the lines: names with quantities, "|" for paid ones below
    const char16_t *typed;
    const char *figures; // every row's figures, ";" between rows
    // What StateColour makes of receivedDiffers: dark red when the flag is set, black when it is
    // not.
    QColor colour;
    RetailCommandResult result;
};

void PrintTo(const ReceivedCase &c, std::ostream *out) { *out << c.name; }

class ReceivedTest : public TillLinesFixture, public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(ReceivedTest, SpreadsTheAmountOverTheNormalLines) {
    const ReceivedCase &c = GetParam();
    for (const QString &item : QString::fromLatin1(c.sale).split(u' ', Qt::SkipEmptyParts)) {
        const QByteArray name = item.left(1).toLatin1();
        // An item is a one-letter name, then at most one digit for the quantity, then "*" for a
        // points line: "D2" is two of D, and "A*" is one of A paid with points.
        const int row = add(name.constData(), item.size() > 1 && item[1].isDigit() ? item[1].digitValue() : 1);
        if (item.endsWith(u'*'))
            pay(row, K::PointsExchange);
    }
    TillHeader till = totals();
    EXPECT_EQ(ApplyReceivedAmount(lines, QString::fromUtf16(c.typed), till), c.result);
    QStringList rows;
    // The separator is listed too and shows as three blanks, the joints between four empty
    // figures.
    for (int r = 1; r < lines.rows(); ++r)
        rows << figures(r);
    EXPECT_EQ(rows.join(u';'), c.figures);
    EXPECT_EQ(StateColour(till.receivedDiffers), c.colour);
}

// The leftover goes to the first line in either direction. For 140 on C and D the rate 140 / 158 =
// 0.886 gives 0.89, the prices 89 and 52 sum to 141, and C gives back one to stand at 88. For 250
// on three C the rate 0.83 gives 249, so the amount is raised to 250 and the price becomes 250 /
// 3. With special prices only there is no line to spread over, yet the result is Changed and the
// amount is marked as differing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedTest,
    ::testing::Values(
        ReceivedCase{"nothing received", "C D2", u"+0", "1 0.00 0 0;2 0.00 0 0", DarkRedColour, Changed},
        // u is negative: the normal lines take a negative rate so that the sale sums to 0.
        ReceivedCase{"nothing received beside a special price", "C D2 S", u"+0", "1 -0.28 -28 -28;2 -0.28 -16 -32;1 0.70 60 60",
                     DarkRedColour, Changed},
        ReceivedCase{"a fraction on the first line", "C3", u"250", "3 0.83 83.3333333333333 250", DarkRedColour, Changed},
        ReceivedCase{"the first line gives back", "C D", u"+140", "1 0.89 88 88;1 0.89 52 52", DarkRedColour, Changed},
        ReceivedCase{"the sale's own total", "C D", u"+158", "1 1.00 100 100;1 1.00 58 58", BlackColour, Changed},
        ReceivedCase{"special prices only", "S B", u"+100", "1 0.70 60 60;1 0.70 79 79", DarkRedColour, Changed},
        // Points lines keep their prices and stay out of the sum.
        ReceivedCase{"beside a points line", "C D A*", u"+140", "1 0.89 88 88;1 0.89 52 52;   ;1 1.00 199 199",
                     DarkRedColour, Changed},
        ReceivedCase{"an empty box", "C", u"", "1 1.00 100 100", BlackColour, Reset},
        ReceivedCase{"too much", "C", u"+100000000", "1 1.00 100 100", BlackColour, OutOfRange},
        ReceivedCase{"the most", "C", u"+99999999", "1 999999.99 99999999 99999999", DarkRedColour, Changed}));

TEST_F(TillLinesFixture, ReceivingWithoutLinesOrWithoutReceivableFallsBack) {
    TillHeader till;
    EXPECT_EQ(ApplyReceivedAmount(lines, QStringLiteral("+50"), till), Reset);
    // A sale without lines leaves the header's received amount empty as well.
    EXPECT_EQ(till.received, "");
    // A receivable of 0 gives the rate 1.00 first.
    const int row = add("C");
    line(row).setTagPriceText(QStringLiteral("0"));
    till = totals();
    ASSERT_EQ(till.receivable, "0");
    EXPECT_EQ(ApplyReceivedAmount(lines, QStringLiteral("+30"), till), Changed);
    // The line ends at the full 30 because the first line takes whatever the rate leaves over.
    EXPECT_EQ(figures(row), "1 1.00 30 30");
}

// The share comes back with its plus sign. 199 * 0.9 = 179.1 gives 179 and 199 * 0.5 = 99.5 gives
// 100; once the rounding option is set to cut off, the same 99.5 gives 99.
TEST_F(TillLinesFixture, TheShareOfTheReceivableIsRoundedByTheShopsRule) {
    EXPECT_EQ(ReceivedShareText(QStringLiteral("+0.9"), QStringLiteral("199")), "+179");
    EXPECT_EQ(ReceivedShareText(QStringLiteral("+1.00"), QStringLiteral("199")), "+199");
    EXPECT_EQ(ReceivedShareText(QStringLiteral("+.5"), QStringLiteral("199")), "+100");
    EXPECT_EQ(ReceivedShareText(QStringLiteral("+0.0"), QStringLiteral("199")), "+0");
    options.setRoundingText(RoundingCutOff);
    EXPECT_EQ(ReceivedShareText(QStringLiteral("+.5"), QStringLiteral("199")), "+99");
}

// ---- deleting ----

struct DeleteCase {
    const char *name;
    const char *sale; // names, "*" for a points line
    // Counted in grid rows with the separator included, so in "A C*" the points line is row 3.
    int selected;
    const char *after;
    int selectedAfter;
};

void PrintTo(const DeleteCase &c, std::ostream *out) { *out << c.name; }

class DeleteTest : public TillLinesFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, RemovesTheLineAndNumbersTheRest) {
    const DeleteCase &c = GetParam();
    for (const QString &item : QString::fromLatin1(c.sale).split(u' ')) {
        const int row = add(item.left(1).toLatin1().constData());
        if (item.endsWith(u'*'))
            pay(row, K::PointsExchange);
    }
    select(c.selected);
    EXPECT_EQ(DeleteRetailLine(lines), Changed);
    EXPECT_EQ(layout(), c.after);
    EXPECT_EQ(lines.activeRow(), c.selectedAfter);
    // Numbers run on across the separator, which has none itself: "A | C*" must read "1,,2".
    QStringList expected;
    int n = 0;
    for (int r = 1; r < lines.rows(); ++r)
        expected << (line(r).isLine() ? QString::number(++n) : QString());
    EXPECT_EQ(numbers(), expected.join(u','));
}

// The selection stays on the same row number if a line has moved up into it, and otherwise goes to
// the line above. Deleting the only line leaves the caption row selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTest,
    ::testing::Values(DeleteCase{"a middle line", "A C D", 2, "A D", 2},
                      DeleteCase{"the last line", "A C D", 3, "A C", 2},
                      DeleteCase{"the only line", "A", 1, "", 0},
                      // The separator goes with the last points line.
                      DeleteCase{"the only points line", "A C*", 3, "A", 1},
                      // The separator moves up: the line above it is selected.
                      DeleteCase{"the line above the separator", "A D C*", 2, "A | C*", 1},
                      // Nothing above it: the line below.
                      DeleteCase{"the only line paid in money", "A C*", 1, "| C*", 2}));

} // namespace

namespace {

// ---- pricing a line again ----

struct RecalcCase {
    const char *name;
    K kind;
    RetailLineOptions options;
    const char *figures;
    // Member price and special price joined by "/", so "/" alone means that both cells are empty.
    const char *memberAndSpecial;
    bool changed;
};

void PrintTo(const RecalcCase &c, std::ostream *out) { *out << c.name; }

class RecalcTest : public OneLineFixture, public ::testing::WithParamInterface<RecalcCase> {};

TEST_P(RecalcTest, PricesTheLineForTheMemberByItsKind) {
    const RecalcCase &c = GetParam();
    const int row = prepare(c.kind);
    // The return value tells whether the line was priced, not whether its figures differ: a points
    // line without the option gives true and still stands at 199.
    EXPECT_EQ(Recalc_GridLS_Line(lines, row, c.options, pricing(Member)), c.changed);
    EXPECT_EQ(figures(row), c.figures);
    EXPECT_EQ(line(row).memberPriceText() + u'/' + line(row).specialPriceText(), c.memberAndSpecial);
    EXPECT_EQ(line(row).retailKind(), c.kind); // no colour changes
}

// For a member the line takes the member price 169 and the rate 0.80, which is not worked out from
// that price, as 169 / 199 would give 0.85. Without their option, points and gift-money lines go
// to the tag price and their member price is empty. A special-price line is left alone even with
// All.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecalcTest,
    ::testing::Values(RecalcCase{"normal", K::Normal, None, "2 0.80 169 338", "169/", true},
                      RecalcCase{"points", K::PointsExchange, None, "2 1.00 199 398", "/", true},
                      RecalcCase{"points, discounted", K::PointsExchange, Redeemed, "2 0.80 169 338", "169/", true},
                      RecalcCase{"gift money", K::GiftMoney, Redeemed, "2 1.00 199 398", "/", true},
                      RecalcCase{"gift money, discounted", K::GiftMoney, GiftDiscounted, "2 0.80 169 338", "169/",
                                 true},
                      RecalcCase{"special price", K::SpecialPrice, All, "2 1.00 199 398", "/", false}));

class OneLineRecalcTest : public OneLineFixture {};

TEST_F(OneLineRecalcTest, ARowWithoutAProductIsLeftAsItIs) {
    const int row = prepare(K::Normal);
    // Zero, a negative number, one past the products loaded and an empty cell: none of them names
    // a product, so the line cannot be priced and its figures must survive.
    for (const char *index : {"0", "-3", "999999", ""}) {
        lines.setText(row, LineGrid::CacheIndex, QString::fromLatin1(index));
        EXPECT_FALSE(Recalc_GridLS_Line(lines, row, {}, pricing(Member))) << index;
        EXPECT_EQ(figures(row), "2 1.00 199 398") << index;
    }
}

TEST_F(TillLinesFixture, RepricingPassesOverSpecialPriceLinesUnlessTheyAreEditable) {
    add("A");
    add("B"); // on special
    pay(add("C"), K::PointsExchange);
    ASSERT_EQ(layout(), "A B! | C*");
    // Only the price cell is written, so the amount stays at 79. This mismatched pair shows
    // whether a later call touched the line, since pricing it would write both cells.
    line(2).setPriceText(QStringLiteral("70")); // as a cashier set it
    RepriceRetailLines(lines, {}, pricing(Member));
    EXPECT_EQ(figures(1), "1 0.80 169 169");
    EXPECT_EQ(figures(2), "1 0.70 70 79");
    EXPECT_EQ(figures(4), "1 1.00 100 100");
    EXPECT_TRUE(lines.redraw());
    // The second flag opens points lines to the member price, so C in row 4 goes from 100 to 85.
    // Row 2 keeps its mismatched 70 and 79.
    RepriceRetailLines(lines, {true, true, false}, pricing(Member));
    EXPECT_EQ(figures(2), "1 0.70 70 79");
    EXPECT_EQ(figures(4), "1 0.80 85 85");
    // Without a member again.
    RepriceRetailLines(lines, {}, pricing(0));
    // Without a member the line returns to its tag price and the rate 1.00, so nothing of the
    // member's price is left behind.
    EXPECT_EQ(figures(1), "1 1.00 199 199");
}

// ---- moving the selection ----

struct MoveCase {
    const char *sale; // "*" a points line
    int from;
    bool up;
    int to;
};

// These cases have no name, so a failure shows the sale, the direction and the starting row.
void PrintTo(const MoveCase &c, std::ostream *out) {
    *out << c.sale << ": " << (c.up ? "up" : "down") << " from " << c.from;
}

class MoveTest : public TillLinesFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, StepsOverTheSeparatorAndWrapsAround) {
    const MoveCase &c = GetParam();
    // Skipping empty parts lets the sale "" mean a grid without lines; otherwise add would be
    // called with an empty name.
    for (const QString &item : QString::fromLatin1(c.sale).split(u' ', Qt::SkipEmptyParts)) {
        const int row = add(item.left(1).toLatin1().constData());
        if (item.endsWith(u'*'))
            pay(row, K::PointsExchange);
    }
    lines.setActiveCell(c.from, 1);
    MoveRetailSelection(lines, c.up);
    // The caption row and the separator are never stopping places while there is a line. In "A D
    // C* S*" up from 4 passes the separator to 2, and up from 1 passes the caption and wraps round
    // to 5. A single line comes back to itself, and without lines the selection stays on row 0.
    EXPECT_EQ(lines.activeRow(), c.to);
}

// "A D C* S*" lies as A D | C S: rows 1, 2, the separator 3, then 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTest,
    ::testing::Values(MoveCase{"A D C* S*", 1, true, 5}, MoveCase{"A D C* S*", 2, true, 1},
                      MoveCase{"A D C* S*", 4, true, 2}, MoveCase{"A D C* S*", 5, true, 4},
                      MoveCase{"A D C* S*", 0, true, 5}, MoveCase{"A D C* S*", 5, false, 1},
                      MoveCase{"A D C* S*", 2, false, 4}, MoveCase{"A D C* S*", 1, false, 2},
                      MoveCase{"A D C* S*", 0, false, 1}, MoveCase{"A D", 2, false, 1}, MoveCase{"A D", 1, true, 2},
                      MoveCase{"A", 1, false, 1}, MoveCase{"A", 1, true, 1},
                      // Only points lines: the separator stands first.
                      MoveCase{"C*", 2, false, 2}, MoveCase{"C*", 2, true, 2}, MoveCase{"", 0, true, 0},
                      MoveCase{"", 0, false, 0}));

} // namespace
