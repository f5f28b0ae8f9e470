/*
 * Adds up the lines of a document grid and writes the figures into row 0 of its totals grid.
 * UpdateDocumentTotals picks one of three routines by the kind's line shape: priced, movement or
 * counted. Each reads cells through Cells, sums whole figures with WholeSum, lets shapeTotals make
 * room and then writes with redrawing off. UpdateProductTotals_PD works apart from the lines and
 * sums a shop's stock over the product cache.
 */
#include "documents/documenttotals.h"

#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/documentkindrules.h"
#include "core/linegridcolumns.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/stockdocumentscreen.h"
#include "platform/gridmodel.h"
#include "ui/screenhost.h"

#include <QStringView>
#include <algorithm>

namespace {

// A whole-number sum that rounds after each addition, halves to even, so
// that 1.5 + 1.5 gives 4 as the totals always showed.
class WholeSum {
public:
    // Because each step rounds, the result can differ from rounding a plain sum once: 0.5 added
    // twice stays 0, as both steps round 0.5 down to the even 0.
    void add(double value) { m_sum = RoundHalfEven(static_cast<double>(m_sum) + value); }
    std::int64_t value() const { return m_sum; }

private:
    std::int64_t m_sum = 0;
};

// The numbers and fill of a grid's cells.
class Cells {
public:
    explicit Cells(const GridModel &grid) : m_grid(grid) {}
    // A column of 0 or below stands for one the kind does not have and reads as 0, so the summing
    // loops need no test of their own.
    double number(int row, int col) const { return col > 0 ? Val(m_grid.text(row, col)) : 0; }
    bool filled(int row, int col) const { return !m_grid.text(row, col).isEmpty(); }

private:
    const GridModel &m_grid;
};

// Whether a text is the digits of a row number already, so that numbering
// a long grid again writes only the rows that moved.
bool isRowNumber(QStringView text, int row) {
    // Filled from the end, so no reversing is needed: row 37 puts 7 at index 11 and 3 at index 10,
    // and the view starts at 10. The do loop gives row 0 one digit, and 12 places hold the ten
    // digits of the largest 32-bit int. Comparing in this buffer avoids building a string for each
    // row.
    char16_t digits[12];
    int at = 12;
    do {
        digits[--at] = static_cast<char16_t>(u'0' + row % 10);
        row /= 10;
    } while (row > 0);
    return text == QStringView(digits + at, 12 - at);
}

// Row 0 of the totals grid holds the figures; a grid that is smaller than
// the kind's cells is grown to them.
void shapeTotals(GridModel &totals, const TotalsColumns &c) {
    // Columns count from 0, so a widest column of 7 needs 8 columns. The grid is grown but not
    // shrunk, which leaves extra columns alone.
    const int widest = std::max({c.lineCount, c.stock, c.quantity, c.tagAmount, c.discount, c.amount, c.difference,
                                 c.productStock});
    if (totals.rows() < 1)
        totals.setRows(1);
    if (totals.cols() <= widest)
        totals.setCols(widest + 1);
}

} // namespace

void UpdateTotals_PriceDocument(const GridModel &lines, GridModel &totals) {
    const LineColumns &l = LineColumnsOf(DocumentKind::Purchase);
    const TotalsColumns &t = TotalsColumnsOf(DocumentKind::Purchase);
    const Cells cells(lines);
    std::int64_t count = 0;
    WholeSum stock;
    WholeSum quantity;
    double atTagPrice = 0;
    double amount = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        // A row without a style name, such as an empty entry row, is left out of both the count
        // and the sums.
        if (!cells.filled(r, LineGrid::StyleName))
            continue;
        ++count;
        const double q = cells.number(r, l.quantity);
        stock.add(cells.number(r, l.stock));
        quantity.add(q);
        atTagPrice += cells.number(r, l.tagPrice) * q;
        amount += cells.number(r, l.amount);
    }
    shapeTotals(totals, t);
    totals.setRedraw(false);
    totals.setText(0, t.lineCount, NumberText(count));
    totals.setText(0, t.stock, NumberText(stock.value()));
    totals.setText(0, t.quantity, NumberText(quantity.value()));
    totals.setText(0, t.tagAmount, NumberText(atTagPrice));
    // The discount is the amount over the value at tag price: two pieces tagged 100 and sold for
    // 150 in all give 150 / 200 = 0.75. The test avoids dividing by zero when there are no lines
    // or when returns cancel the sales.
    totals.setText(0, t.discount, atTagPrice != 0 ? FormatFixed(amount / atTagPrice, 2) : QStringLiteral("0.00"));
    totals.setText(0, t.amount, NumberText(amount));
    totals.setRedraw(true);
    totals.refresh();
}

void UpdateTotals_StockMovement(const GridModel &lines, GridModel &totals) {
    const LineColumns &l = LineColumnsOf(DocumentKind::StockIn);
    const TotalsColumns &t = TotalsColumnsOf(DocumentKind::StockIn);
    const Cells cells(lines);
    std::int64_t count = 0;
    WholeSum stock;
    WholeSum quantity;
    double atTagPrice = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        if (!cells.filled(r, LineGrid::StyleName))
            continue;
        ++count;
        const double q = cells.number(r, l.quantity); // "3/5" received 3 of 5
        stock.add(cells.number(r, l.stock));
        quantity.add(q);
        // The tag value follows the received pieces: "3/5" at a tag price of 100 adds 300, not
        // 500.
        atTagPrice += cells.number(r, l.tagPrice) * q;
    }
    shapeTotals(totals, t);
    totals.setRedraw(false);
    totals.setText(0, t.lineCount, NumberText(count));
    totals.setText(0, t.stock, NumberText(stock.value()));
    totals.setText(0, t.quantity, NumberText(quantity.value()));
    totals.setText(0, t.tagAmount, FormatNumberText(NumberText(atTagPrice)));
    totals.setRedraw(true);
    totals.refresh();
}

// The one routine of the three that also writes to the lines: it renumbers them in the same pass,
// so both grids have redrawing turned off in turn.
void UpdateTotals_PD(GridModel &lines, GridModel &totals) {
    const LineColumns &l = LineColumnsOf(DocumentKind::StockTake);
    const TotalsColumns &t = TotalsColumnsOf(DocumentKind::StockTake);
    const Cells cells(lines);
    WholeSum book;
    WholeSum counted;
    double amount = 0;
    lines.setRedraw(false);
    for (int r = 1; r < lines.rows(); ++r) {
        if (!isRowNumber(lines.text(r, LineGrid::Number), r))
            lines.setText(r, LineGrid::Number, NumberText(r));
        // Only rows whose difference cell carries the tag 1 enter the sums. The numbering above
        // comes first so that skipped rows are numbered too.
        if (ValWhole(lines.tag(r, l.difference)) != 1)
            continue;
        book.add(cells.number(r, l.stock));
        counted.add(cells.number(r, l.countedTotal));
        amount += cells.number(r, l.amount);
    }
    lines.setRedraw(true);
    lines.refresh();
    shapeTotals(totals, t);
    totals.setRedraw(false);
    // Counts every row below the heading, tagged or not; the lower bound keeps a grid without even
    // a heading from showing -1.
    totals.setText(0, t.lineCount, NumberText(std::max(lines.rows() - 1, 0)));
    totals.setText(0, t.stock, NumberText(book.value()));
    totals.setText(0, t.quantity, NumberText(counted.value()));
    // Taken from the two rounded sums, so the three figures shown agree: 12 counted against 15 in
    // the books gives -3.
    totals.setText(0, t.difference, NumberText(counted.value() - book.value()));
    totals.setText(0, t.amount, NumberText(amount));
    totals.setRedraw(true);
    totals.refresh();
}

void UpdateDocumentTotals(DocumentKind kind, GridModel &lines, GridModel &totals) {
    switch (KindRulesOf(kind).lines) {
    case LineShape::Priced: UpdateTotals_PriceDocument(lines, totals); return;
    case LineShape::Movement: UpdateTotals_StockMovement(lines, totals); return;
    case LineShape::Counted: UpdateTotals_PD(lines, totals); return;
    // These shapes have no totals routine here, and the totals grid is left as it was.
    case LineShape::Retail:
    case LineShape::None: return;
    }
}

void UpdateDocumentTotals(DocumentKind kind) {
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    if (StockDocumentScreen *screen = id ? ScreenOf<StockDocumentScreen>(*id) : nullptr)
        UpdateDocumentTotals(kind, screen->LineModel(), screen->TotalsModel());
}

std::int64_t UpdateProductTotals_PD(int flag, std::int64_t &shop, GridModel *totals) {
    // The parameter is a reference: a caller passing 0 gets this shop's key back in its own
    // variable.
    if (shop == 0)
        shop = Startup().ThisShopId;
    const ProductCache &products = Products();
    const int n = products.count();
    std::int64_t sum = 0;
    if (shop == Startup().ThisShopId) {
        // The cache keeps this shop's stock at each copy.
        for (int i = 1; i <= n; ++i) {
            const ProductCacheEntry &product = products[i];
            if (product.K1 > 0)
                sum += product.ShopStock;
        }
    } else {
        // Another shop's stock is not in the ShopStock field, so it is looked up product by
        // product; the K1 condition is the same in both loops to keep the sums comparable.
        for (int i = 1; i <= n; ++i) {
            const ProductCacheEntry &product = products[i];
            if (product.K1 > 0)
                sum += ShopStockOf(product, shop);
        }
    }
    // The sum is returned in any case; the cell is written just for flag 1 with a grid given, and
    // refreshing the grid is left to the caller.
    if (flag == 1 && totals) {
        const TotalsColumns &t = TotalsColumnsOf(DocumentKind::StockTake);
        shapeTotals(*totals, t);
        totals->setText(0, t.productStock, NumberText(sum));
    }
    return sum;
}
