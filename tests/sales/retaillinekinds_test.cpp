/*
 * Marks till lines as paid with points or gift money, takes them back to money, and checks where
 * each line ends up. The table cases build a grid from a short text, select a row, run one command
 * and compare layout, numbers, selection and result. The layouts use the same letters and marks as
 * the sale texts, with "|" for the separator, so input and outcome compare by eye. The two fixture
 * tests at the end look at what a case cannot show: the cells a moved line carries along, its
 * prices with and without a member, and the separator's merge and height.
 */
#include "sales/retaillinekinds.h"

#include "tests/sales/tilllinesfixture.h"

namespace {

using K = RetailLineKind;

constexpr RetailCommandResult Changed{true, false, false};
constexpr RetailCommandResult Closed{false, false, false}; // nothing changed, the box reset
constexpr RetailCommandResult KeepText{false, true, false};

// Rows count from 1 below the caption and the separator takes a row of its own, so in "A | C*" the
// line C is row 3. In the expected numbers the separator is the empty entry, and "!" in a layout
// marks a special-price line.
struct KindCase {
    const char *name;
    const char *sale; // names; "*" a points line, "~" a gift-money line
    int selected;
    const char *command; // "++", "+-" or "--"
    bool member;
    const char *after;
    const char *numbers;
    int selectedAfter;
    RetailCommandResult result;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case instead of the
// struct's raw bytes.
void PrintTo(const KindCase &c, std::ostream *out) { *out << c.name; }

class LineKindTest : public TillLinesFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    void build(const char *sale) {
        for (const QString &item : QString::fromLatin1(sale).split(u' ', Qt::SkipEmptyParts)) {
            // The row from add is used at once, because paying a line moves it and shifts the rows
            // after it.
            const int row = add(item.left(1).toLatin1().constData());
            if (item.endsWith(u'*'))
                pay(row, K::PointsExchange);
            else if (item.endsWith(u'~'))
                pay(row, K::GiftMoney);
        }
    }
    RetailCommandResult run(const char *command, bool member) {
        const QByteArray c(command);
        // Key 0 prices the line for no member.
        const std::int64_t key = member ? Member : 0;
        if (c == "--")
            return RevertRetailLineKind(lines, pricing(key));
        // The empty braces leave the discount flags off; the test below turns one on to get
        // redeemed goods discounted.
        return MarkRetailLineKind(lines, c == "++" ? K::PointsExchange : K::GiftMoney, member, {}, pricing(key));
    }
};

TEST_P(LineKindTest, KeepsTheLinesPaidInMoneyAboveOneSeparator) {
    const KindCase &c = GetParam();
    build(c.sale);
    // Selected after the build, since the row in a case counts the finished grid, separator
    // included.
    select(c.selected);
    EXPECT_EQ(run(c.command, c.member), c.result);
    EXPECT_EQ(layout(), c.after);
    EXPECT_EQ(numbers(), c.numbers);
    EXPECT_EQ(lines.activeRow(), c.selectedAfter);
    EXPECT_TRUE(lines.redraw());
    // Every cell of a line has the line's colour.
    for (int r = 1; r < lines.rows(); ++r)
        for (int col = 1; col < lines.cols(); ++col)
            ASSERT_EQ(lines.foreColour(r, col), lines.foreColour(r, 13)) << r << ' ' << col;
}

// In "A C D" with row 2 marked, C goes below a new separator: A 1, D 2, separator 3, C 4, numbered
// "1,2,,3", and the selection stays on row 2, now D. When the marked line was the last one in
// money, the selection falls back to the line before it, as in "A C D*" from 2 to 1. Taking back
// the only balance line removes the separator too, so "A C*" ends as two plain rows with C at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineKindTest,
    ::testing::Values(
        KindCase{"points on a middle line", "A C D", 2, "++", false, "A D | C*", "1,2,,3", 2, Changed},
        KindCase{"gift money below a points line", "A D C*", 1, "+-", false, "D | C* A~", "1,,2,3", 1, Changed},
        KindCase{"points on the only line", "A", 1, "++", false, "| A*", ",1", 2, Changed},
        KindCase{"points on the last line paid in money", "A C D*", 2, "++", false, "A | D* C*", "1,,2,3", 1,
                 Changed},
        KindCase{"points on the first of two beside points", "A C D*", 1, "++", false, "C | D* A*", "1,,2,3", 1,
                 Changed},
        KindCase{"points on a special-price line", "A B", 2, "++", false, "A | B*", "1,,2", 1, Changed},
        KindCase{"points to gift money in place", "A C* D*", 3, "+-", false, "A | C~ D*", "1,,2,3", 3, Changed},
        KindCase{"gift money to points in place", "A C~", 3, "++", false, "A | C*", "1,,2", 3, Changed},
        KindCase{"points on a points line", "A C*", 3, "++", false, "A | C*", "1,,2", 3, Closed},
        KindCase{"gift money on a gift-money line", "A C~", 3, "+-", false, "A | C~", "1,,2", 3, Closed},
        KindCase{"back from the only points line", "A C*", 3, "--", false, "A C", "1,2", 2, Changed},
        KindCase{"back from one of several", "A C* D~ S*", 4, "--", false, "A D | C* S*", "1,2,,3,4", 2, Changed},
        KindCase{"back as a special-price line", "A B*", 3, "--", false, "A B!", "1,2", 2, Changed},
        KindCase{"back from a points line without lines in money", "C*", 2, "--", false, "C", "1", 1, Changed},
        KindCase{"back on a normal line", "A C*", 1, "--", false, "A | C*", "1,,2", 1, KeepText},
        KindCase{"on the separator", "A C*", 2, "++", false, "A | C*", "1,,2", 2, KeepText},
        KindCase{"back on the separator", "A C*", 2, "--", false, "A | C*", "1,,2", 2, KeepText},
        KindCase{"nothing selected", "A", 0, "++", false, "A", "1", 0, KeepText},
        KindCase{"nothing selected, back", "A", 0, "--", false, "A", "1", 0, KeepText}));

// The copies keep everything a line holds; the prices follow the member.
TEST_F(TillLinesFixture, AMarkedLineKeepsItsCellsAndIsPricedOnlyForAMember) {
    const int row = add("A", 2);
    lines.setTag(row, 7, QStringLiteral("13000009"));
    // These figures differ from what the product's own price would give, so a repricing during the
    // move would show.
    line(row).setDiscountText(QStringLiteral("0.50"));
    line(row).setPriceText(QStringLiteral("100"));
    line(row).setAmountText(QStringLiteral("200"));
    select(row);
    EXPECT_EQ(MarkRetailLineKind(lines, K::PointsExchange, false, {}, pricing(0)), Changed);
    ASSERT_EQ(layout(), "| A*");
    // The line was the only one, so the separator takes row 1 and the line lands on row 2.
    const LineRow paid = line(2);
    EXPECT_EQ(figures(2), "2 0.50 100 200"); // no member: as it was
    EXPECT_EQ(paid.variantKeyText(), "13000009");
    EXPECT_EQ(paid.sizeName(), "M");
    EXPECT_EQ(paid.cacheIndex(), index("A"));
    EXPECT_EQ(lines.fontSize(2, 13), 14);
    EXPECT_EQ(lines.fontSize(2, 6), 10.5);
    // The rectangle is column, row, width, height: the separator is one block from column 1 to the
    // last.
    EXPECT_EQ(lines.mergedBlock(1, 1), QRect(1, 1, lines.cols() - 1, 1));

    // With a member: the tag price at 1.00, unless redeemed goods are
    // discounted.
    const int second = add("C", 1);
    select(second);
    MarkRetailLineKind(lines, K::PointsExchange, true, {}, pricing(Member));
    EXPECT_EQ(layout(), "| A* C*");
    EXPECT_EQ(figures(3), "1 1.00 100 100");
    EXPECT_EQ(line(3).memberPriceText(), "");
    const int third = add("D", 1);
    select(third);
    MarkRetailLineKind(lines, K::PointsExchange, true, {false, true, false}, pricing(Member));
    EXPECT_EQ(figures(lines.rows() - 1), "1 0.80 49 49");
    // A change of kind in place is priced whatever the member.
    select(2);
    MarkRetailLineKind(lines, K::GiftMoney, false, {}, pricing(0));
    // The hand-set 0.50 and 100 give way to the tag price even without a member: 2 x 199 = 398.
    EXPECT_EQ(figures(2), "2 1.00 199 398");
}

TEST_F(TillLinesFixture, ALineBackInMoneyIsPricedAfreshForTheMember) {
    add("A");
    pay(add("C", 3), K::PointsExchange);
    select(3);
    EXPECT_EQ(RevertRetailLineKind(lines, pricing(Member)), Changed);
    EXPECT_EQ(layout(), "A C");
    // 85 x 3 = 255. The discount reads 0.80 and not 0.85 because it is cut to one decimal.
    EXPECT_EQ(figures(2), "3 0.80 85 255");
    EXPECT_EQ(line(2).memberPriceText(), "85");
    // The separator is a fresh row each time: no merge or height of the
    // old one is left on a line.
    pay(1, K::GiftMoney);
    // The first call moved A to the foot, so C is now row 1 and this call takes C.
    pay(1, K::PointsExchange);
    ASSERT_EQ(layout(), "| A~ C*");
    select(3);
    RevertRetailLineKind(lines, pricing(0));
    EXPECT_EQ(layout(), "C | A~");
    // A one by one block means the cell is not merged. C now stands on the row the separator held,
    // and keeping the old merge would hide its cells.
    EXPECT_EQ(lines.mergedBlock(1, 1), QRect(1, 1, 1, 1));
    EXPECT_EQ(lines.rowHeight(1), RetailRowHeight);
    EXPECT_EQ(lines.mergedBlock(2, 1), QRect(1, 2, lines.cols() - 1, 1));
}

} // namespace
