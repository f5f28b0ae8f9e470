/*
 * Checks that a RetailLedger, which carries a grid's line numbers and sums from scan to scan, ends
 * up with the same figures as working them out afresh. The fixture runs one script on two grids:
 * scans go to kept with the ledger and to full without it, while other changes are written
 * straight into both grids behind the ledger's back. After a step expectSame compares the two
 * grids cell by cell and the ledger's sums with a full SumRetailLines. A scan or sums call that
 * trusted outdated figures would show up there.
 */
#include "sales/retailledger.h"

#include "core/gridsetup.h"
#include "core/linerow.h"
#include "platform/gridmodel.h"
#include "sales/retaillines.h"
#include "sales/retailpricing.h"
#include "sales/tilllayout.h"
#include "tests/sales/tillfixture.h"

#include <functional>

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;
constexpr std::int64_t Member = 11500001;

// What a till's grid shows of its lines, numbering and look.
QStringList snapshot(const GridModel &g) {
    // One string per row: its height, the merged block at column 1 and each cell's text, tag,
    // colour and font size. The active cell comes last, so a selection that differs between the
    // grids fails the comparison too.
    QStringList rows;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.text(r, c) + u'/' + g.tag(r, c) + u'/' + g.foreColour(r, c).name() + u'/' +
                         QString::number(g.fontSize(r, c));
        const QRect block = g.mergedBlock(r, 1);
        rows << QString::number(g.rowHeight(r)) + u'|' + QStringLiteral("%1,%2,%3,%4").arg(block.x()).arg(block.y()).arg(block.width()).arg(block.height()) + u'|' + cells.join(u'\t');
    }
    rows << QStringLiteral("active %1,%2").arg(g.activeRow()).arg(g.activeCol());
    return rows;
}

// The same sale run twice: once on a grid whose numbering and sums a ledger
// keeps from scan to scan, once renumbered and summed in full at every step.
class ScriptedSaleTest : public TillFixture {
protected:
    ScriptedSaleTest() {
        for (int i = 1; i <= 3; ++i)
            product(12000000 + i, QStringLiteral("商品%1").arg(i), 100 * i, i == 2 ? QStringLiteral("150") : QString());
        member(Member, QStringLiteral("张三"), Gold, 300);
        loadCaches();
        // Both grids get the same size and layout, so a later difference can only come from the
        // steps run on them.
        for (GridModel *g : {&kept, &full}) {
            g->setGeometry(QRect(0, 0, 900, 600));
            InitGrid(RetailGridLayout(true, true, true), *g, RetailRowHeight, false, true, true);
        }
    }

    // Row 0 leaves the place of the line to AddLine_GridLS, while a row number writes over that
    // line. The price is worked out with the memberKey of the moment, and the fixed date keeps it
    // independent of the day the test runs.
    void scan(int product, int row = 0) {
        const int index = Find_ZLCPIndex(12000000 + product);
        RetailLineWrite line;
        line.row = row;
        line.productIndex = index;
        line.sizeKey = SizeM;
        line.tagPrice = QString::number(Products()[index].MRSJ);
        line.prices = GetRetailPrice(index, line.tagPrice, memberKey, QDate(2026, 12, 16));
        line.stock = QStringLiteral("5");
        line.variantKey = QStringLiteral("13000001");
        AddLine_GridLS(kept, line, &ledger);
        AddLine_GridLS(full, line);
    }
    // A change the till's other commands make, on both grids.
    void change(const std::function<void(GridModel &)> &step) {
        step(kept);
        step(full);
    }
    // The ledger's sums are held against both grids: against full to match the sale run without a
    // ledger, against kept to match the cells they claim to sum.
    void expectSame(const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(snapshot(kept), snapshot(full));
        EXPECT_EQ(ledger.sums(kept), SumRetailLines(full));
        EXPECT_EQ(ledger.sums(kept), SumRetailLines(kept));
    }

    GridModel kept;
    GridModel full;
    RetailLedger ledger;
    std::int64_t memberKey = 0;
};

// Writes the cells without telling the ledger, which has to notice the change by itself.
void setQuantity(GridModel &g, int row, const char *quantity) {
    LineRow line(g, Till, row);
    line.setQuantityText(QString::fromLatin1(quantity));
    line.setAmountText(NumberText(line.quantity() * line.price()));
}

void deleteLine(GridModel &g, int row) {
    g.removeRows(row);
    // The rows below have moved up into the gap, so numbering restarts there. When the last row
    // went, the gap lies past the end: removing row 3 of 4 rows leaves rows 0 to 2, and min gives
    // 2.
    Renumber_GridLS(g, std::min(row, g.rows() - 1));
}

// Marks the row as bought with points or gift money: below the separator
// at the foot of the grid, at its tag price.
void payFromBalance(GridModel &g, int row, RetailLineKind kind) {
    LineRow line(g, Till, row);
    line.setRetailKind(kind);
    line.setPriceText(line.tagPriceText());
    line.setAmountText(NumberText(line.quantity() * line.price()));
    // The cells are written before this move because line was made for the old row number. The
    // search for a separator follows it, so that a missing one can be inserted directly above the
    // line now at the foot.
    g.moveRow(row, g.rows() - 1);
    bool separator = false;
    for (int r = 1; r < g.rows(); ++r)
        separator = separator || !LineRow(g, Till, r).isLine();
    if (!separator)
        g.insertRows(g.rows() - 1);
    Renumber_GridLS(g, 1);
}

TEST_F(ScriptedSaleTest, AfterEveryStepTheKeptFiguresEqualAFullRecompute) {
    scan(1);
    expectSame("first scan");
    scan(2);
    scan(3);
    // Asked before expectSame calls sums, so the answer reflects the scans alone.
    EXPECT_TRUE(ledger.numberingInStep(kept)); // the scans went on from the kept figures
    EXPECT_TRUE(ledger.sumsInStep(kept));
    expectSame("three scans");

    change([](GridModel &g) { setQuantity(g, 2, "3"); });
    expectSame("a quantity changed");
    scan(1);
    expectSame("a scan after the change");

    change([](GridModel &g) {
        LineRow line(g, Till, 1);
        line.setPriceText("77");
        line.setAmountText("77");
    });
    expectSame("a price changed");

    change([](GridModel &g) { deleteLine(g, 3); });
    expectSame("a line deleted");
    scan(3);
    expectSame("a scan after the deletion");

    change([](GridModel &g) { payFromBalance(g, 1, RetailLineKind::PointsExchange); });
    expectSame("a points line");
    scan(2);
    scan(1);
    // payFromBalance renumbered the grid without the ledger, so the scans after it must have
    // brought the kept numbering back in step.
    EXPECT_TRUE(ledger.numberingInStep(kept));
    expectSame("scans above the points line");

    change([](GridModel &g) { payFromBalance(g, 2, RetailLineKind::GiftMoney); });
    expectSame("a gift-money line");
    scan(3);
    expectSame("a scan above both");

    // A member chosen: every line paid in money is priced again over its row.
    memberKey = Member;
    for (int r = 1; r < kept.rows(); ++r) {
        const ConstLineRow line(kept, Till, r);
        // Separators hold no product, and lines paid from a balance are not priced again here.
        // Subtracting 12000000 undoes the addition in scan.
        if (line.isLine() && !IsPaidFromBalance(line.retailKind()))
            scan(static_cast<int>(line.productKey() - 12000000), r);
    }
    expectSame("a member chosen");
    scan(2);
    expectSame("a scan for the member");

    change([](GridModel &g) { deleteLine(g, g.rows() - 1); });
    expectSame("the last gift-money line deleted");
}

TEST_F(ScriptedSaleTest, KeptSumsGiveWayToAFullRecomputeBeforeTheyCouldRound) {
    scan(1);
    change([](GridModel &g) {
        LineRow line(g, Till, 1);
        // The amount is 100 times the quantity and lies beyond 2^53, where doubles no longer hold
        // every whole number. Near 3e17 they are 64 apart, so adding a line of 100 in doubles
        // would add 128.
        line.setQuantityText("3000000000000000");
        line.setAmountText("300000000000000000");
    });
    expectSame("a huge line");
    for (int i = 0; i < 5; ++i)
        scan(1 + i % 3);
    expectSame("scans after it");
}

TEST_F(ScriptedSaleTest, ALedgerKeepsNothingForAnotherGrid) {
    scan(1);
    GridModel other;
    EXPECT_FALSE(ledger.numberingInStep(other));
    EXPECT_FALSE(ledger.sumsInStep(other));
    EXPECT_EQ(ledger.sums(other), RetailSums());
    // Asking about the other grid must not spoil the answer for the first one.
    EXPECT_EQ(ledger.sums(kept), SumRetailLines(kept));
}

} // namespace
