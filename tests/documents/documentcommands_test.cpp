/*
 * These tests check two decisions made on a document's line grid without opening a window.
 * PlanValueEntry turns a pressed value button, the kind of document, the user's rights and the
 * state of the grid into an action, and for a dialog also into the field to edit. ToggleDiffRows
 * hides and shows stock-take lines by changing row heights, judging by the text and the tag of the
 * difference cell.
 */
#include "core/linegridcolumns.h"
#include "core/vocabulary.h"
#include "documents/stocktakepanel.h"
#include "documents/valueentry.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

// The stock documents' value buttons and the stock-take's 盈亏, without a
// window.

namespace {

// The lambda keeps its own copy of the list, so it stays valid after this function returns. Rights
// match as whole entries: "20A,21A" does not grant "22A".
std::function<bool(const QString &)> Holding(const QString &rights) {
    const QStringList held = rights.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return [held](const QString &right) { return held.contains(right); };
}

// A line grid: the header and `lines` lines, the active row as given.
std::unique_ptr<GridModel> Lines(int lines, int activeRow) {
    // Row 0 is the header, so an active row of 0 means that no line is selected. With 0 lines an
    // active row of 1 lies past the end of the grid, which one case uses on purpose.
    auto grid = std::make_unique<GridModel>();
    grid->setCols(15);
    grid->setRows(lines + 1);
    grid->setActiveCell(activeRow, 1);
    return grid;
}

struct ValueCase {
    const char *name;
    ValueButton button;
    DocumentKind kind;
    const char *lineRight;
    const char *rights;
    int lines;
    int activeRow;
    ValueAction action;
    // Compared only when the action is EntryDialog, so cases with another outcome leave it at the
    // default.
    ValueField field = ValueField::Quantity;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ValueCase.
// Failures then show the case name instead of raw bytes.
void PrintTo(const ValueCase &c, std::ostream *out) { *out << c.name; }

class ValueEntryTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueEntryTest, ChoosesTheDialogOnItsFieldOrAHintOrNothing) {
    const ValueCase &c = GetParam();
    const auto grid = Lines(c.lines, c.activeRow);
    const ValueEntryPlan plan = PlanValueEntry(c.button, c.kind, QString::fromLatin1(c.lineRight),
                                               Holding(QString::fromLatin1(c.rights)), *grid);
    EXPECT_EQ(plan.action, c.action);
    if (c.action == ValueAction::EntryDialog) {
        EXPECT_EQ(plan.field, c.field);
    }
}

using VB = ValueButton;
using VA = ValueAction;

using DK = DocumentKind;
using VF = ValueField;

// Without a selected line, Quantity and Price give a hint while Discount stays silent. Received
// concerns the whole document: it needs at least one line but no selected one, so two lines with
// active row 0 still open the dialog. A missing line right gives Nothing even on a selected line.
// The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ValueEntryTest,
    ::testing::Values(
        ValueCase{"QuantityOnASelectedStockTakeLine", VB::Quantity, DK::StockTake, "20A", "20A", 3, 2, VA::EntryDialog},
        ValueCase{"QuantityWithoutALineHints", VB::Quantity, DK::StockTake, "20A", "20A", 3, 0, VA::NoLineHint},
        ValueCase{"QuantityOnAnEmptyDocumentHints", VB::Quantity, DK::StockIn, "21A", "21A", 0, 1, VA::NoLineHint},
        ValueCase{"QuantityWithoutTheLineRight", VB::Quantity, DK::StockOut, "22A", "20A,21A", 3, 2, VA::Nothing},
        ValueCase{"DiscountWithoutALineSaysNothing", VB::Discount, DK::Purchase, "24A", "24A", 3, 0, VA::Nothing},
        ValueCase{"DiscountOnAWholesaleLine", VB::Discount, DK::Wholesale, "23A", "23A", 3, 1, VA::EntryDialog,
                  VF::Discount},
        ValueCase{"ReceivedOnAnEmptyWholesale", VB::Received, DK::Wholesale, "23A", "23A", 0, 0, VA::Nothing},
        ValueCase{"PaidOnAPurchase", VB::Received, DK::Purchase, "24A", "24A", 1, 0, VA::EntryDialog, VF::Paid},
        ValueCase{"ReceivedOnAWholesale", VB::Received, DK::Wholesale, "23A", "23A", 2, 0, VA::EntryDialog,
                  VF::Received},
        ValueCase{"NoPricesOnAStockIn", VB::Discount, DK::StockIn, "21A", "21A", 3, 1, VA::Nothing},
        ValueCase{"NoPaymentOnAStockTake", VB::Received, DK::StockTake, "20A", "20A", 3, 1, VA::Nothing},
        ValueCase{"PriceOnAWholesaleLineIsTheDiscountPrice", VB::Price, DK::Wholesale, "23A", "23A", 3, 2, VA::EntryDialog,
                  VF::DiscountPrice},
        ValueCase{"PriceOnAPurchaseLineIsTheCostPrice", VB::Price, DK::Purchase, "24A", "24A", 3, 3, VA::EntryDialog,
                  VF::PurchasePrice},
        ValueCase{"PriceWithoutALineHints", VB::Price, DK::Purchase, "24A", "24A", 3, 0, VA::NoLineHint},
        ValueCase{"PriceWithoutTheLineRight", VB::Price, DK::Wholesale, "23A", "24A", 3, 1, VA::Nothing},
        ValueCase{"NoPriceOnAStockOut", VB::Price, DK::StockOut, "22A", "22A", 3, 1, VA::Nothing}),
    [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

class ToggleDiffRowsTest : public ::testing::Test {
protected:
    // Lines with their 盈亏数 text and difference mark.
    void SetUp() override {
        const std::pair<const char *, const char *> lines[] = {
            {"3", "1"}, {"", "1"}, {"-2", "0"}, {"0", "1"}, {"5", ""}, {"", ""}};
        grid.setCols(15);
        grid.setRows(7);
        // Only the header gets a height of 27. The lines keep the grid's default until a toggle
        // sets them.
        grid.setRowHeight(0, 27);
        for (int r = 1; r <= 6; ++r) {
            grid.setText(r, LineGrid::StockTakeDifference, QString::fromLatin1(lines[r - 1].first));
            grid.setTag(r, LineGrid::StockTakeDifference, QString::fromLatin1(lines[r - 1].second));
        }
    }
    QList<int> heights() const {
        QList<int> list;
        for (int r = 1; r < grid.rows(); ++r)
            list << grid.rowHeight(r);
        return list;
    }
    GridModel grid;
};

TEST_F(ToggleDiffRowsTest, FirstHidesSupersededAndUnchangedLinesThenShowsAllAgain) {
    const int normal = grid.rowHeight(1);
    ToggleDiffRows(grid);
    EXPECT_EQ(heights(), (QList<int>{normal, 0, 0, 0, normal, normal}));
    ToggleDiffRows(grid);
    EXPECT_EQ(heights(), (QList<int>{27, 27, 27, 27, 27, 27}));
}

// With the marks cleared, even the lines whose difference is empty or 0 stay visible, so the text
// counts only where a mark is present.
TEST_F(ToggleDiffRowsTest, LinesWithoutMarksStayShown) {
    for (int r = 1; r <= 6; ++r)
        grid.setTag(r, LineGrid::StockTakeDifference, QString());
    ToggleDiffRows(grid);
    EXPECT_FALSE(heights().contains(0));
}

} // namespace
