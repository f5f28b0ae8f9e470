/*
 * Checks AddSettlementTotals on a grid built by hand, without a database. Each row carries its
 * direction in the row state, and the function adds the amounts by that state into one marked
 * summary row at the end, receivables on the first line of a cell and payables on the second.
 * Running it again must replace that row instead of adding to it, and a grid with nothing but its
 * header must stay as it is. The tests read the result from the last row, so summary() makes sense
 * only after a run that had data rows.
 */
#include "core/moneydirection.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/settlementcolumns.h"
#include "reportengine/settlementlists.h"

#include <gtest/gtest.h>

namespace {

namespace C = OpenItemColumn;

// 应收应付's open items: the header row and the eleven columns, read-only
// as the screen keeps them.
class SettlementTotalsTest : public ::testing::Test {
protected:
    // Row 0 is the header. Read-only is set here so that a test can see it survive the run.
    void SetUp() override {
        grid.setCols(C::Remark + 1);
        grid.setRows(1);
        grid.setReadOnly(true);
    }

    // A row as the lists fill it: the direction kept by the row, shown in
    // the amounts' colour (or another colour painted over it).
    void addItem(const QString &due, const QString &settled, const QString &open, MoneyDirection direction,
                 QColor colour = {}) {
        // Without a given colour the direction picks it; None stays unpainted.
        if (!colour.isValid() && direction != MoneyDirection::None)
            colour = direction == MoneyDirection::Received ? BlueColour : MagentaColour;
        grid.addItem(QString());
        const int r = grid.rows() - 1;
        grid.setText(r, C::Number, QString::number(r));
        grid.setText(r, C::Due, due);
        grid.setText(r, C::Settled, settled);
        grid.setText(r, C::Open, open);
        // The sums go by this value. The colour is set apart from it, so a test can make the two
        // disagree.
        grid.setRowState(r, static_cast<std::uint32_t>(direction));
        if (colour.isValid())
            grid.setForeColour(r, C::Due, r, C::Open, colour);
    }

    int summaryRows() const {
        // A summary row is known by its mark colour in column 1. The count shows whether a second
        // run left the old one behind.
        int n = 0;
        for (int r = 1; r < grid.rows(); ++r)
            n += grid.backColour(r, 1) == MarkColour;
        return n;
    }
    QString summary(int col) const { return grid.text(grid.rows() - 1, col); }

    GridModel grid;
};

// Padding before an amount: sums are right-aligned to nine characters, so 150.50 takes three
// blanks and 30.00 takes four.
QString blanks(int n) { return QString(n, u' '); }

TEST_F(SettlementTotalsTest, SumsReceivablesAndPayablesApartByDirection) {
    using D = MoneyDirection;
    // Received rows add up to 100 + 50.5 = 150.50 due, 40 + 0.5 = 40.50 settled and 60 + 50 =
    // 110.00 open. The third row is painted black and still counts.
    addItem(QStringLiteral("100"), QStringLiteral("40"), QStringLiteral("60"), D::Received);
    addItem(QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("0"), D::Paid);
    addItem(QStringLiteral("50.5"), QStringLiteral("0.5"), QStringLiteral("50"), D::Received, QColor(0, 0, 0));
    // Neither direction: in no sum, whatever its colour.
    addItem(QStringLiteral("900"), QStringLiteral("900"), QStringLiteral("900"), D::None, BlueColour);
    addItem(QStringLiteral("800"), QStringLiteral("800"), QStringLiteral("800"), D::None);

    AddSettlementTotals(grid, false, true);

    // Header, five items and the summary row.
    ASSERT_EQ(grid.rows(), 7);
    const int last = grid.rows() - 1;
    EXPECT_EQ(summary(C::Due), QStringLiteral("应收") + blanks(3) + QStringLiteral("150.50\r\n应付") + blanks(4) +
                                   QStringLiteral("30.00"));
    EXPECT_EQ(summary(C::Settled), QStringLiteral("已收") + blanks(4) + QStringLiteral("40.50\r\n已付") + blanks(4) +
                                       QStringLiteral("30.00"));
    EXPECT_EQ(summary(C::Open), QStringLiteral("未收") + blanks(3) + QStringLiteral("110.00\r\n未付") + blanks(5) +
                                    QStringLiteral("0.00"));
    for (int c = 1; c < grid.cols(); ++c)
        EXPECT_EQ(grid.backColour(last, c), MarkColour) << "column " << c;
    // Each of these cells holds two lines, which need wrapping to show.
    for (int c : {C::Due, C::Settled, C::Open})
        EXPECT_TRUE(grid.wordWrap(last, c)) << "column " << c;
    EXPECT_EQ(grid.rowHeight(last), 36);
    EXPECT_TRUE(grid.text(last, C::Number).isEmpty());
    EXPECT_EQ(grid.text(3, C::Due), QStringLiteral("50.5")); // the data rows as they were
    EXPECT_EQ(summaryRows(), 1);
    // Redraw back on for the user, who still cannot edit the list.
    EXPECT_TRUE(grid.redraw());
    EXPECT_TRUE(grid.readOnly());
}

TEST_F(SettlementTotalsTest, RunAgainReplacesTheSummaryRow) {
    addItem(QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100"), MoneyDirection::Received);
    AddSettlementTotals(grid, false, false);
    const QString first = summary(C::Due);
    AddSettlementTotals(grid, false, false);
    // Header, one item and one summary; adding without removing would give four rows.
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(summaryRows(), 1);
    EXPECT_EQ(summary(C::Due), first);
    // With the last argument false, redraw stays off after the run, which leaves it to the caller
    // to turn it on.
    EXPECT_FALSE(grid.redraw());

    // A sundry entry goes in at row 1, above the summary row, and counts
    // in the next run.
    grid.insertRows(1);
    // Settled and open stay empty here and count as 0. The direction has to be set as well, or the
    // 20 would enter no sum.
    grid.setText(1, C::Due, QStringLiteral("20"));
    grid.setRowState(1, static_cast<std::uint32_t>(MoneyDirection::Paid));
    grid.setForeColour(1, C::Due, 1, C::Open, MagentaColour);
    AddSettlementTotals(grid, false, true);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(summaryRows(), 1);
    EXPECT_EQ(summary(C::Due), QStringLiteral("应收") + blanks(3) + QStringLiteral("100.00\r\n应付") + blanks(4) +
                                   QStringLiteral("20.00"));
}

TEST_F(SettlementTotalsTest, HeaderAloneIsLeftAlone) {
    // Switched on first: the call passes false, so finding redraw still on shows that it returned
    // before touching the grid.
    grid.setRedraw(true);
    AddSettlementTotals(grid, false, false);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_TRUE(grid.redraw());
    EXPECT_TRUE(grid.text(0, C::Due).isEmpty());
}

// The receivable sum of 应结 as the first line of its summary cell shows
// it: added in double, written once to the cent, never cut to nine
// characters.
TEST_F(SettlementTotalsTest, SumsAreExactToTheCent) {
    struct Case {
        const char *what;
        QStringList amounts;
        QString shown;
    };
    // Nine characters is a minimum width: 10000000.00 takes eleven and is kept whole. Text is read
    // up to where its number ends, so "12元" gives 12 and "  7.5" gives 7.5, together 19.50, while
    // "abc", an empty text and "-" give 0.
    const Case cases[] = {
        {"halves stay halves", {QStringLiteral("2.5"), QStringLiteral("2.5")}, blanks(5) + QStringLiteral("5.00")},
        {"cents of a six-figure sum", {QStringLiteral("111111.11"), QStringLiteral("0.02")},
         QStringLiteral("111111.13")},
        {"more than seven digits", {QStringLiteral("12345678.91")}, QStringLiteral("12345678.91")},
        {"ten million", {QStringLiteral("9999999.99"), QStringLiteral("0.01")}, QStringLiteral("10000000.00")},
        {"binary fractions", {QStringLiteral("0.1"), QStringLiteral("0.2")}, blanks(5) + QStringLiteral("0.30")},
        {"texts that are no number",
         {QStringLiteral("abc"), QString(), QStringLiteral("-"), QStringLiteral("12元"), QStringLiteral("  7.5")},
         blanks(4) + QStringLiteral("19.50")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the rows of the case before, its summary row included.
        grid.setRows(1);
        for (const QString &amount : c.amounts)
            addItem(amount, QString(), QString(), MoneyDirection::Received);
        AddSettlementTotals(grid, false, false);
        EXPECT_EQ(summary(C::Due).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("应收") + c.shown);
        // Settled amounts were left empty, and both lines still show 0.00.
        EXPECT_EQ(summary(C::Settled), QStringLiteral("已收") + blanks(5) + QStringLiteral("0.00\r\n已付") +
                                           blanks(5) + QStringLiteral("0.00"));
    }
}

} // namespace
