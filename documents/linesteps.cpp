/*
 * Changes the lines of a stock document from the toolbar and the grid: one piece up or down,
 * deletion, the sum of a selection, and the marks. StepActiveLine and DeleteLines choose the
 * routine by document kind. Those routines work on the grid's active row or selection and hold the
 * repaint back while they write. A stock-take change ends by passing the product and variant keys
 * to GridPD_FS2_UpdateData, so the keys are read before the row is altered or removed.
 */
#include "documents/linesteps.h"

#include "core/documentkindrules.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/stocktakecounting.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double PlainSize = 10.5;
constexpr double WarningSize = 18;

// The grid's repaint held back while a step writes, one repaint after.
class HeldRedraw {
public:
    explicit HeldRedraw(GridModel &lines) : m_lines(lines) { m_lines.setRedraw(false); }
    // Runs on every way out of the step, an exception included, so the grid cannot be left with
    // its repaint switched off.
    ~HeldRedraw() {
        m_lines.setRedraw(true);
        m_lines.refresh();
    }
    HeldRedraw(const HeldRedraw &) = delete;
    HeldRedraw &operator=(const HeldRedraw &) = delete;

private:
    GridModel &m_lines;
};

// A figure of the stock-take shown empty at 0.
QString emptyAtZero(double value) { return value == 0 ? QString() : NumberText(value); }

void stepStockTake(GridModel &lines, const QString &method, int step) {
    LineRow row(lines, DocumentKind::StockTake, lines.activeRow());
    const QString product = row.productKeyText();
    const QString variant = row.variantKeyText();
    // A count never goes below an empty cell.
    const auto stepped = [step](const QString &text) {
        const double value = Val(text) + step;
        // Stepping down from 1 leaves an empty cell, and stepping down again keeps it empty.
        return value <= 0 ? QString() : NumberText(value);
    };
    row.setCountedText(stepped(row.countedText()));
    row.setCountedTotalText(stepped(row.countedTotalText()));
    // The difference follows the total over all counts, not the single count: a total of 7 against
    // a stock of 10 gives -3, and at a tag price of 200 an amount of -600. At 10 both cells are
    // empty.
    const double difference = Val(row.countedTotalText()) - row.stock();
    row.setDifferenceText(emptyAtZero(difference));
    const QString amount = FormatNumberText(NumberText(row.tagPrice() * difference));
    // Tests the formatted text, so an amount that rounds to zero is shown empty as well.
    row.setAmountText(Val(amount) == 0 ? QString() : amount);
    GridPD_FS2_UpdateData(lines, method, product, variant, VariantKeyPlace::Tag);
}

// The stock-in's quantity: dark red and large while a received/expected
// text differs from what was expected.
void lookOfReceived(GridModel &lines, int r) {
    const LineRow row(lines, DocumentKind::StockIn, r);
    const int col = row.columns().quantity;
    const bool differs = row.quantityText().contains(u'/') && Val(row.expectedQuantityText()) != row.quantity();
    lines.setForeColour(r, col, differs ? DarkRedColour : BlackColour);
    lines.setFontSize(r, col, differs ? WarningSize : PlainSize);
}

void stepStockIn(GridModel &lines, int step) {
    const int r = lines.activeRow();
    LineRow row(lines, DocumentKind::StockIn, r);
    // Read before the cell is rewritten, because the step up asks the old text whether it had a
    // slash.
    const QString text = row.quantityText();
    const double expected = std::fabs(Val(row.expectedQuantityText()));
    const QString ofExpected = QStringLiteral("/") + NumberText(expected);
    // With 5 expected, "3/5" goes up to "4/5" and a plain "3" to "4", but the plain "3" goes down
    // to "2/5". Down from 1 gives "0/5", and a further step down stays there.
    const double value = row.quantity() + step;
    if (step > 0) {
        // Up keeps the n/m form only where the text has it.
        row.setQuantityText(NumberText(value) + (text.contains(u'/') ? ofExpected : QString()));
    } else if (value > 0) {
        // Down builds it whenever an expected quantity is known.
        row.setQuantityText(NumberText(value) + (expected != 0 ? ofExpected : QString()));
    } else {
        row.setQuantityText(expected != 0 ? QStringLiteral("0") + ofExpected : QStringLiteral("0"));
    }
    // Reads the quantity back from the cell just written, where "4/5" counts as 4: at a tag price
    // of 100 the amount is 400.
    row.setAmountText(NumberText(row.quantity() * row.tagPrice()));
    lookOfReceived(lines, r);
}

void stepStockOut(GridModel &lines, int step) {
    const int r = lines.activeRow();
    LineRow row(lines, DocumentKind::StockOut, r);
    const double value = row.quantity() + step;
    // The floor is a written 0, not the empty cell of the stock-take. It holds for a step up too:
    // -3 becomes 0, not -2.
    row.setQuantityText(value <= 0 ? QStringLiteral("0") : NumberText(value));
    row.setAmountText(NumberText(row.quantity() * row.tagPrice()));
    const int col = row.columns().quantity;
    lines.setForeColour(r, col, BlackColour);
    lines.setFontSize(r, col, PlainSize);
}

// After rows went, the active cell on the row that took the first one's
// place (or the last line), so that the old selection deletes nothing more.
void selectAfterRemoval(GridModel &lines, int firstRemoved) {
    // With rows 2 and 3 of five lines gone, row 2 is active again. With the last line gone it is
    // the one above, and with no line left it is the caption row 0, which HasActiveDataRow
    // refuses.
    const int row = std::min(firstRemoved, lines.rows() - 1);
    lines.setActiveCell(row, std::max(lines.activeCol(), 1));
}

// A row height of 0 is how a hidden row is known here.
bool shown(const GridModel &lines, int r) { return lines.rowHeight(r) != 0; }

} // namespace

// Row 0 is the caption, so an active row there, or one past the end, is no line to work on.
bool HasActiveDataRow(const GridModel &lines) { return lines.activeRow() >= 1 && lines.activeRow() < lines.rows(); }

// As in the five step functions below, the active row is checked before the repaint is held, so a
// call without a line touches nothing.
void AddOne_GridPD(GridModel &lines, const QString &method) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockTake(lines, method, 1);
}

void SubtractOne_GridPD(GridModel &lines, const QString &method) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockTake(lines, method, -1);
}

void AddOne_GridRK(GridModel &lines) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockIn(lines, 1);
}

void SubtractOne_GridRK(GridModel &lines) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockIn(lines, -1);
}

void AddOne_GridCK(GridModel &lines) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockOut(lines, 1);
}

void SubtractOne_GridCK(GridModel &lines) {
    if (!HasActiveDataRow(lines))
        return;
    const HeldRedraw held(lines);
    stepStockOut(lines, -1);
}

// True says that the kind has such a step, not that a line changed: it is returned even when no
// line is active. The method matters to the stock-take alone.
bool StepActiveLine(DocumentKind kind, GridModel &lines, bool up, const QString &method) {
    switch (kind) {
    case DocumentKind::StockTake: up ? AddOne_GridPD(lines, method) : SubtractOne_GridPD(lines, method); return true;
    case DocumentKind::StockIn: up ? AddOne_GridRK(lines) : SubtractOne_GridRK(lines); return true;
    case DocumentKind::StockOut: up ? AddOne_GridCK(lines) : SubtractOne_GridCK(lines); return true;
    default: return false;
    }
}

void DeleteRow_GridPD(GridModel &lines, const QString &method) {
    if (!HasActiveDataRow(lines))
        return;
    const int r = lines.activeRow();
    const ConstLineRow row(lines, DocumentKind::StockTake, r);
    // Both keys are copied out first, since after the removal index r belongs to another line or
    // to none.
    const QString product = row.productKeyText();
    const QString variant = row.variantKeyText();
    const HeldRedraw held(lines);
    lines.removeRows(r);
    GridPD_FS2_UpdateData(lines, method, product, variant, VariantKeyPlace::Tag);
    selectAfterRemoval(lines, r);
}

void DeleteSelectedRows(GridModel &lines) {
    // The limits keep the caption row and rows past the end out of the deletion, whatever the
    // selection covers.
    const int first = std::max(lines.selectionFirstRow(), 1);
    const int last = std::min(lines.selectionLastRow(), lines.rows() - 1);
    // Rows a search filter hides are not the user's to delete unseen.
    std::vector<bool> removed(static_cast<std::size_t>(lines.rows()), false);
    bool any = false;
    for (int r = first; r <= last; ++r) {
        if (shown(lines, r)) {
            removed[static_cast<std::size_t>(r)] = true;
            any = true;
        }
    }
    // With no visible row in the selection, the active line is deleted instead.
    if (!any) {
        if (!HasActiveDataRow(lines))
            return;
        removed[static_cast<std::size_t>(lines.activeRow())] = true;
    }
    int firstRemoved = lines.rows();
    std::vector<int> kept;
    kept.reserve(static_cast<std::size_t>(lines.rows()));
    // Row 0 is never flagged, so the caption is always among the kept rows. firstRemoved ends as
    // the lowest row removed.
    for (int r = 0; r < lines.rows(); ++r) {
        if (removed[static_cast<std::size_t>(r)])
            firstRemoved = std::min(firstRemoved, r);
        else
            kept.push_back(r);
    }
    const HeldRedraw held(lines);
    lines.keepRows(kept);
    NumberGridRows(lines);
    selectAfterRemoval(lines, firstRemoved);
}

// The stock-take deletes just its active row, because the update that follows is for one product
// and variant. The other kinds delete the whole selection.
void DeleteLines(DocumentKind kind, GridModel &lines, const QString &method) {
    if (KindRulesOf(kind).counted())
        DeleteRow_GridPD(lines, method);
    else
        DeleteSelectedRows(lines);
}

void ShowSelectionSum(const GridModel &lines, DocumentKind kind, GridModel &totals) {
    const LineColumns &c = LineColumnsOf(kind);
    const int col = KindRulesOf(kind).counted() ? c.counted : c.quantity;
    const int totalCol = TotalsColumnsOf(kind).quantity;
    // Column 0 stands for a figure the kind does not have.
    if (col == 0 || totalCol == 0 || totalCol >= totals.cols() || totals.rows() < 1)
        return;
    const QString current = totals.text(0, totalCol);
    const int first = lines.selectionFirstRow();
    const int last = lines.selectionLastRow();
    if (first == last) {
        // The total alone again; an empty total stays empty.
        totals.setText(0, totalCol, current.isEmpty() ? QString() : NumberText(Val(current)));
        return;
    }
    std::int64_t sum = 0;
    for (int r = std::max(first, 1); r <= std::min(last, lines.rows() - 1); ++r)
        if (shown(lines, r))
            sum = RoundHalfEven(static_cast<double>(sum) + Val(lines.text(r, col)));
    // A total of 120 with 15 selected shows "120(15)". The next change reads 120 back from that
    // text, so the sums in brackets do not pile up.
    totals.setText(0, totalCol, NumberText(Val(current)) + u'(' + NumberText(sum) + u')');
}

bool MarkLine(GridModel &lines, int row, int col) {
    if (row < 1 || row >= lines.rows() || col < 1 || col >= lines.cols())
        return false;
    LineRow line(lines, DocumentKind::StockIn, row); // the marks are the same on every stock grid
    // Flag and highlight are both read before either is written, as each new value depends on the
    // old state.
    const RowFlag flag = line.rowFlag();
    const bool marked = line.highlighted();
    if (col == LineGrid::Number) {
        // Pink, or back to the line's mark.
        line.setRowFlag(flag == RowFlag::Pink ? (marked ? RowFlag::Mark : RowFlag::None) : RowFlag::Pink);
        return true;
    }
    // A pink row keeps its colour here while its highlight still switches. When the pink is taken
    // off in the number column, the highlight decides whether the mark comes back.
    if (flag != RowFlag::Pink)
        line.setRowFlag(flag == RowFlag::None ? RowFlag::Mark : RowFlag::None);
    line.setHighlighted(!marked);
    return true;
}
