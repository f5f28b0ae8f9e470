/*
 * Builds, fills and links two grids: receipts under two header rows in grid 4, and their lines in
 * grid 5. The layout runs first, making the receipts' columns from a spec and the payment methods
 * and leaving the method count and keys in header tags. FillReceiptHistory reads those tags back,
 * so its cells follow the columns that were laid out, whatever the code cache holds by then. It
 * fills the receipts, adds the totals row, runs the spec's grouping, and only then fills the lines
 * and matches them to receipts. The second-last receipts column holds the key that joins the
 * grids, for the merging and for both clicks.
 */
#include "reportengine/receipthistory.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/gridsetup.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reportengine/fillslices.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportlayouts.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Compared with a code row's Z0 to pick the payment methods; the next constant picks the deposits
// the same way.
constexpr std::int64_t PaymentMethodCodeType = 137;
constexpr std::int64_t DailyDepositCodeType = 197;
constexpr int RowHeight = 24;

// The 17 captions stand in the order of ReceiptLineColumn 1 to 17, and the fill writes by those
// numbers, so a column added or moved here must be changed there too.
const QString SalesLines = QStringLiteral("| 00040 序号   | C0000 KD     | C0040 日期 | C0040 时间   "
                                          "| C0060 单号   | C0050 员工   | C0050 会员 | L0.10 款号   "
                                          "| L0.20 款名   | C0.05 规格   | C0.05 型号 | Z0.05 数量   "
                                          "| 10.05 进货价 | 10.05 吊牌价 | D0.05 折扣 | 10.05 折扣价 "
                                          "| 10.05 金额   ");

// A share of a length taken to whole pixels, a half to the even neighbour.
int wholePixels(double twips) { return TwipsPerPixel * static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

// Ends the quiet stretch a layout begins with setRedraw(false); the grid is shown last, when its
// content is complete.
void finish(GridModel &grid) {
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(true);
}

// The receipts over the bar over the lines; mode 1 keeps the receipts'
// left, top and height (the user's splitter).
void placeReceiptGrids(ReportLayoutContext &c, bool opening) {
    // On opening, both grids are left with redraw off, and finish turns it on again once their
    // columns stand. A re-fit has no such later step, so it turns redraw on here itself.
    GridModel &receipts = c.grids[4];
    GridModel &lines = c.grids[5];
    receipts.setRedraw(false);
    if (opening) {
        PlaceGrid(receipts, -15, -15, c.width + 30, wholePixels(c.height * 0.51));
    } else {
        const QRect now = GridTwips(receipts);
        PlaceGrid(receipts, now.x(), now.y(), c.width + 30, now.height());
        receipts.setRedraw(true);
        receipts.refresh();
    }
    // Read back from the grid, so the bar and the lines follow where the receipts really stand, in
    // either mode.
    const QRect upper = GridTwips(receipts);
    c.chrome.splitterShown = true;
    c.chrome.splitterTop = upper.y() + upper.height();
    lines.setRedraw(false);
    if (opening)
        lines.setRows(1);
    // The lines start below the bar and reach 15 past the area's bottom: with height 9000, the bar
    // at 4575 and 60 high, top is 4635 and the height 4380, ending at 9015.
    const int top = c.chrome.splitterTop + c.splitterHeight;
    PlaceGrid(lines, -15, top, upper.width(), c.height - top + 15);
    if (!opening) {
        lines.setRedraw(true);
        lines.refresh();
    }
}

// Columns that are not used get width 0 and are not removed, so the ReceiptLineColumn numbers hold
// whatever the settings and rights.
void layOutLines(ReportLayoutContext &c) {
    GridModel &lines = c.grids[5];
    InitGrid(SalesLines, lines, RowHeight, false, false, false);
    if (!c.useSpec)
        lines.setColumnWidth(ReceiptLineColumn::Spec, 0);
    if (!c.useModel)
        lines.setColumnWidth(ReceiptLineColumn::Model, 0);
    if (!c.seeCost) {
        // The name column takes over the cost column's width, which keeps the total width the
        // same. This must come before the cost width is set to 0, or there would be nothing left
        // to add.
        lines.setColumnWidth(ReceiptLineColumn::StyleName, lines.columnWidth(ReceiptLineColumn::StyleName) +
                                                               lines.columnWidth(ReceiptLineColumn::Cost));
        lines.setColumnWidth(ReceiptLineColumn::Cost, 0);
    }
    lines.setScrollBars(GridScrollBars::Vertical);
    finish(lines);
}

// Strips the grid to its two header rows and one column, so nothing of an earlier layout with
// another number of methods remains when InitGrid builds the columns.
void startReceipts(GridModel &receipts) {
    receipts.setRows(2);
    receipts.setFixedRows(2);
    receipts.setCols(1);
}

void writeMethodTags(GridModel &receipts, const std::vector<PaymentMethodColumn> &methods) {
    QStringList keys;
    for (const PaymentMethodColumn &m : methods)
        keys << QString::number(m.key);
    // Keys 3 and 7 give the tags "2" and "3|7". PaymentMethodCount and PaymentMethodKeys read
    // exactly these two cells, so the positions and the separator must change together.
    receipts.setTag(0, 1, QString::number(methods.size()));
    receipts.setTag(0, 2, keys.join(u'|'));
}

void copyCaptionDown(GridModel &g, int col, int alignment) {
    g.setText(1, col, g.text(0, col));
    g.setAlignment(1, col, alignment);
}

void mergeHeaderRows(GridModel &g, int first, int last) {
    for (int col = first; col <= last; ++col)
        g.merge(0, col, 1, col);
}

void headerStep(GridModel &g, const ReceiptHeaderStep &step, int methods) {
    // Positions are resolved against the finished grid: with 24 columns and 3 methods, at 12 with
    // perMethod 1 is column 15, and at -6 with perMethod 0 is column 18.
    const int first = step.first.on(g.cols(), methods);
    const int last = step.last.on(g.cols(), methods);
    switch (step.kind) {
    case ReceiptHeaderStep::Kind::Tall: mergeHeaderRows(g, first, last); return;
    case ReceiptHeaderStep::Kind::Group:
        // A group over the method columns can be empty: from column 12 to 11 plus one per method,
        // no methods give 12 to 11, and the merge below would get a reversed range.
        if (last < first)
            return;
        // The captions go down before row 0 is overwritten; after the group caption is set, the
        // first column's own caption would be lost.
        for (int col = first; col <= last; ++col)
            copyCaptionDown(g, col, step.alignment);
        g.setText(0, first, step.caption);
        g.merge(0, first, 0, last);
        return;
    case ReceiptHeaderStep::Kind::TwoLines:
        g.merge(0, first, 1, first);
        g.setWordWrap(0, first, true);
        g.setText(0, first, step.caption);
        return;
    }
}

double cellValue(const GridModel &g, int row, int col) { return Val(g.text(row, col)); }

// A sum as the grids show it: every digit, no exponent.
QString sumText(double value) { return FullNumberText(value); }

// The row count is checked first, so a grid with headers alone is never taken to end in a totals
// row.
bool lastIsTotals(const GridModel &receipts) {
    return receipts.rows() > receipts.fixedRows() && IsSummaryRow(receipts, receipts.rows() - 1);
}

// A line's product: its number and name decoded by the cache's own fast
// path. A run's lines name many products once each: they are looked up
// directly, not kept.
const ProductCacheEntry &productOf(const QStringList &fields) {
    // The number and the name of a line each come through here, so a line costs two lookups.
    return Products()[Find_ZLCPIndex(ValWhole(fields[LineField::Product]))];
}

QString productNumber(const QStringList &fields) {
    QString text;
    productOf(fields).BAHA.appendTo(text);
    return text;
}

QString productName(const QStringList &fields) {
    QString text;
    productOf(fields).MICE.appendTo(text);
    return text;
}

// A line paid from gift money shows its 吊牌价 in magenta, one paid by
// points in dark red.
QColor paidFromColour(const QString &kind) {
    switch (ValWhole(kind)) {
    case 1: return MagentaColour;
    case 2: return DarkRedColour;
    // An invalid QColor, which stands for no colour of its own.
    default: return {};
    }
}

// The lines, the same in every receipt history: 单号 the line's own and
// 会员 empty until MergeHistoryLines finds its receipt.
const ReportColumnMap &lineColumns() {
    using namespace ReceiptLineColumn;
    using C = ReportCell;
    // A column may be listed more than once: the date and 款号 cells get a text and a Tag, 吊牌价 a
    // text and a colour. The date's Tag is what day merging and the date click compare, as the
    // visible text has no year.
    static const ReportColumnMap map = {
        {.column = Number, .kind = C::Counter},
        {.column = Document, .field = LineField::Document},
        {.column = Date, .kind = C::MonthDay, .field = LineField::Date},
        {.column = Date, .kind = C::Tag, .field = LineField::Date},
        {.column = Time, .kind = C::HourMinute, .field = LineField::Time},
        {.column = DocNumber, .field = LineField::DocNumber},
        {.column = Employee, .name = EmployeeNameOf, .field = LineField::Person},
        {.column = StyleNo, .compose = productNumber},
        {.column = StyleNo, .kind = C::Tag, .field = LineField::Product},
        {.column = StyleName, .compose = productName},
        {.column = Spec, .name = CodeNameOf(SizeCodeType), .field = LineField::Size},
        {.column = Model, .name = CodeNameOf(ColourCodeType), .field = LineField::Model},
        {.column = Quantity, .field = LineField::Quantity},
        {.column = Cost, .field = LineField::Cost},
        {.column = TagPrice, .field = LineField::TagPrice},
        {.column = TagPrice, .kind = C::Fore, .field = LineField::Kind, .colour = paidFromColour},
        {.column = Discount, .field = LineField::Discount},
        {.column = NetPrice, .field = LineField::NetPrice},
        {.column = Amount, .field = LineField::Amount},
    };
    return map;
}

} // namespace

std::vector<PaymentMethodColumn> PaymentMethodsOf(const CodeCache &codes) {
    std::vector<PaymentMethodColumn> methods;
    // The cache counts from 1 to count() inclusive. The order found here becomes the order of the
    // method columns and of the keys in the header tag.
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == PaymentMethodCodeType && e.KD > 0)
            methods.push_back({e.K1, e.S1});
    }
    return methods;
}

int PaymentMethodCount(const GridModel &receipts) {
    // A grid that has no column 1 yet holds no tag, so it counts as having no methods.
    return receipts.rows() > 0 && receipts.cols() > 1 ? static_cast<int>(ValWhole(receipts.tag(0, 1))) : 0;
}

QString PaymentMethodKeys(const GridModel &receipts) {
    return receipts.rows() > 0 && receipts.cols() > 2 ? receipts.tag(0, 2) : QString();
}

void LayoutReceiptHistoryWith(ReportLayoutContext &c, const std::vector<PaymentMethodColumn> &methods,
                              const ReceiptLayoutSpec &spec) {
    // A re-fit only moves the grids; the methods and the spec are not looked at, which is why
    // LayoutReceiptHistory can pass an empty list then.
    if (c.mode == 1) {
        placeReceiptGrids(c, false);
        return;
    }
    GridModel &receipts = c.grids[4];
    QString methodFields;
    // A method named Cash with methodColumn "10047" adds "| 10047 Cash " to the layout text.
    for (const PaymentMethodColumn &m : methods)
        methodFields += QStringLiteral("| ") + spec.methodColumn + u' ' + m.name + u' ';
    QString layout = spec.head;
    // A block is the whole run of methods, so with n methods a method's second column lies n to
    // the right of its first. GroupSalesHistoryDays relies on that distance.
    for (int block = 0; block < spec.methodBlocks; ++block)
        layout += methodFields;
    layout += spec.tail;
    receipts.setRedraw(false);
    startReceipts(receipts);
    placeReceiptGrids(c, true);
    InitGrid(layout, receipts, RowHeight, true, false, false);
    // Taken after InitGrid, because positions counted from the right need the final number of
    // columns.
    const int cols = receipts.cols();
    const int n = static_cast<int>(methods.size());
    for (const ReceiptColumnAt &col : spec.hidden)
        receipts.setColumnWidth(col.on(cols, n), 0);
    if (!c.seeCost && spec.costColumn > 0)
        receipts.setColumnWidth(spec.costColumn, 0);
    receipts.setReadOnly(false);
    receipts.setScrollBars(GridScrollBars::Both);
    // Written once the columns exist, since the tags sit in columns 1 and 2.
    writeMethodTags(receipts, methods);
    for (const ReceiptHeaderStep &step : spec.headers)
        headerStep(receipts, step, n);
    finish(receipts);
    layOutLines(c);
}

void LayoutReceiptHistory(ReportLayoutContext &c, const ReceiptLayoutSpec &spec) {
    // The relayout of every receipt history is the same re-fit.
    LayoutReceiptHistoryWith(c, c.mode == 1 ? std::vector<PaymentMethodColumn>{} : PaymentMethodsOf(Codes()), spec);
}

QString SplitPaymentColumns(const QString &paymentText, const QString &methodKeys) {
    // Splitting an empty string gives one empty key, not none, which would yield a stray cell for
    // a grid without methods.
    if (methodKeys.isEmpty())
        return {};
    QString cells;
    for (const QString &amount : SpreadKeyedValues(paymentText, methodKeys.split(u'|')))
        cells += amount + u'\t';
    return cells;
}

int FindHistoryDocRow(const GridModel &receipts, const QString &key, int &start) {
    // With 10 rows and a totals row at index 9 the last receipt is row 8; without totals it is row
    // 9.
    const int last = receipts.rows() - (lastIsTotals(receipts) ? 2 : 1);
    const int keyCol = receipts.cols() - 2;
    if (keyCol < 1)
        return 0;
    // Searches downwards only and leaves start alone on a miss, so a key that is not listed does
    // not spoil the search for the next one.
    for (int r = std::max(start, receipts.fixedRows()); r <= last; ++r)
        if (receipts.text(r, keyCol) == key) {
            start = r;
            return r;
        }
    return 0;
}

DepositLookup DepositsOf(const CodeCache &codes) {
    // Shared with the returned function, so the table lives as long as any copy of it. The
    // pointers handed out point into this table and must not outlive the lookup.
    auto byDate = std::make_shared<QHash<QString, DailyDeposit>>();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        // QHash::insert would replace an existing entry, so the check is what keeps the first one
        // of a date.
        if (e.Z0 == DailyDepositCodeType && !byDate->contains(e.DT.toString()))
            byDate->insert(e.DT.toString(), {e.N1, e.N2});
    }
    return [byDate](const QString &date) -> const DailyDeposit * {
        const auto found = byDate->constFind(date);
        return found == byDate->constEnd() ? nullptr : &*found;
    };
}

void GroupSalesHistoryDays(GridModel &receipts, bool withDeposits, const DepositLookup &deposits, bool seeCost) {
    using namespace SalesReceiptColumn;
    const int rows = receipts.rows();
    const int cols = receipts.cols();
    // Two header rows, one receipt and the totals row make four rows; with fewer there is no day
    // to group. The totals row must already be there, as the sums below are written into it.
    if (rows <= 3 || !lastIsTotals(receipts))
        return;
    const int n = PaymentMethodCount(receipts);
    const int totals = rows - 1;
    // With 3 methods the grid has 24 columns: the receipts' methods at 12 to 14, the day's at 15
    // to 17, then the day's total at 18, the deposit at 19 and the balance at 20.
    const int dayTotal = cols - 6;
    const int deposit = cols - 5;
    const int balance = cols - 4;
    // Days from the bottom up, told apart by the full date.
    std::vector<QRect> merges;
    const auto mergeDay = [&merges](int first, int last, int col) {
        merges.emplace_back(col, first, 1, last - first + 1);
    };
    int bottom = totals - 1;
    // bottom is the last row of the day being gathered. With receipts in rows 2 to 4, the first
    // two of one day, row 4 closes alone and bottom becomes 3; row 3 only loses its date text; row
    // 2 then closes the day over rows 2 to 3.
    for (int r = totals - 1; r >= 2; --r) {
        FillSlicePoint();
        // Compares Tags, which stay when the text is emptied. The r > 2 test keeps header row 1
        // out of the comparison and makes row 2 always close a day.
        if (r > 2 && receipts.tag(r - 1, Date) == receipts.tag(r, Date)) {
            receipts.setText(r, Date, QString());
            continue;
        }
        const bool several = bottom > r;
        if (several)
            mergeDay(r, bottom, Date);
        for (int c = FirstMethod + n; c <= 11 + 2 * n; ++c) {
            double sum = 0;
            // The second block's column c sums the receipts' own amounts at c - n. The sum goes
            // into the day's first row and the rows it covers are emptied, so the totals row does
            // not count the receipts' copies again.
            for (int k = r; k <= bottom; ++k)
                sum += cellValue(receipts, k, c - n);
            for (int k = r + 1; k <= bottom; ++k)
                receipts.setText(k, c, QString());
            if (several)
                mergeDay(r, bottom, c);
            receipts.setText(r, c, sumText(sum));
        }
        double paid = 0;
        for (int k = r; k <= bottom; ++k)
            paid += cellValue(receipts, k, Paid);
        if (several)
            for (const int col : {dayTotal, deposit, balance})
                mergeDay(r, bottom, col);
        receipts.setText(r, dayTotal, sumText(paid));
        bottom = r - 1;
    }
    // The merges are collected as rectangles of column, row, width and height, and handed over in
    // one call.
    receipts.mergeBlocks(merges);
    if (withDeposits && deposits) {
        for (int r = 2; r < totals; ++r) {
            FillSlicePoint();
            // Only a day's first row still shows a date, so each day is looked up once, by its
            // full date.
            if (receipts.text(r, Date).isEmpty())
                continue;
            if (const DailyDeposit *d = deposits(receipts.tag(r, Date))) {
                receipts.setText(r, deposit, FormatNumberValue(d->amount));
                receipts.setText(r, balance, FormatNumberValue(d->balance));
            }
        }
    }
    // Comes after the subtotals and deposits so that their zeros are emptied too. Only the exact
    // text "0" goes; "0.00" stays.
    for (int r = 2; r < totals; ++r) {
        FillSlicePoint();
        for (int c = FirstMethod; c <= balance; ++c)
            if (receipts.text(r, c) == u"0")
                receipts.setText(r, c, QString());
    }
    // Stops before the totals row, so what that row already holds is not added in.
    const auto columnSum = [&](int c) {
        double sum = 0;
        for (int r = 2; r < totals; ++r) {
            FillSlicePoint();
            sum += cellValue(receipts, r, c);
        }
        return sum;
    };
    receipts.setText(totals, Quantity, sumText(columnSum(Quantity)));
    receipts.setText(totals, Cost, seeCost ? sumText(columnSum(Cost)) : QString());
    const double due = columnSum(Due);
    const double paid = columnSum(Paid);
    receipts.setText(totals, Due, sumText(due));
    receipts.setText(totals, Paid, sumText(paid));
    // Paid 180 on due 200 gives "0.90"; a due of 0 shows "1.00", as there is nothing to divide by.
    receipts.setText(totals, Discount, due == 0 ? QStringLiteral("1.00") : FormatFixed(paid / due, 2));
    // Runs over the day subtotals, the day totals and the deposits. The balance is left out: it is
    // a state after each deposit, and adding such figures up means nothing.
    for (int c = FirstMethod + n; c <= deposit; ++c)
        receipts.setText(totals, c, sumText(columnSum(c)));
}

void MergeHistoryLines(const GridModel &receipts, GridModel &lines, int memberColumn, bool mergeDays) {
    using namespace ReceiptLineColumn;
    const int count = lines.rows();
    if (count <= 1)
        return;
    // Walks up from the last line and reports each run of two or more rows. If rows 2, 3 and 5 of
    // five match the row above them, it applies 4 to 5 and then 1 to 3; a row standing alone is
    // not reported.
    const auto runs = [&](const auto &same, const auto &apply) {
        int last = count - 1;
        for (int r = count - 1; r >= 1; --r) {
            FillSlicePoint();
            if (r == 1 || !same(r - 1, r)) {
                if (last > r)
                    apply(r, last);
                last = r - 1;
            }
        }
    };
    // Each line's cells read once; a line only meets the one above it, so
    // two flags a line are kept rather than its texts (a year's million
    // lines would stall the window while three lists of texts are made).
    std::vector<char> sameDay(static_cast<std::size_t>(count), 0);
    std::vector<char> sameReceipt(static_cast<std::size_t>(count), 0);
    // Receipts begin at row 2, below their two headers.
    int start = 2;
    int doc = 0;
    QString previous;
    QString docNumber;
    QString member;
    QString lastDay, lastTime, lastNumber;
    for (int r = 1; r < count; ++r) {
        FillSlicePoint();
        const auto at = static_cast<std::size_t>(r);
        const QString key = lines.text(r, Document);
        // The receipt is looked up only when the key changes, and the search goes on below the
        // last one found. This makes one pass over both grids enough, but it needs the lines in
        // the receipts' order: a line whose receipt lies higher up is not matched.
        if (r == 1 || key != previous) {
            doc = FindHistoryDocRow(receipts, key, start);
            if (doc > 0) {
                start = doc + 1;
                docNumber = receipts.text(doc, SalesReceiptColumn::DocNumber);
                member = receipts.text(doc, memberColumn);
            }
        }
        previous = key;
        QString number;
        if (doc > 0) {
            lines.setText(r, DocNumber, docNumber);
            lines.setText(r, Member, member);
            number = docNumber;
        } else {
            // Without a listed receipt the line's own 单号 serves for the comparison, so such lines
            // can still merge among themselves.
            number = lines.text(r, DocNumber);
        }
        QString time = lines.text(r, Time);
        // Time and 单号 together decide whether a line continues the receipt above it; 单号 is
        // compared as the receipt gives it, not as the line first had it.
        sameReceipt[at] = r > 1 && time == lastTime && number == lastNumber;
        lastTime = std::move(time);
        lastNumber = std::move(number);
        if (mergeDays) {
            QString day = lines.tag(r, Date);
            sameDay[at] = r > 1 && day == lastDay;
            lastDay = std::move(day);
        }
    }
    std::vector<QRect> merges;
    if (mergeDays)
        runs([&](int, int b) { return sameDay[static_cast<std::size_t>(b)] != 0; },
             [&](int first, int last) { merges.emplace_back(Date, first, 1, last - first + 1); });
    runs([&](int, int b) { return sameReceipt[static_cast<std::size_t>(b)] != 0; },
         [&](int first, int last) {
             // These four columns follow the same flag, so their merged cells cover the same rows.
             for (const int col : {Time, DocNumber, Employee, Member})
                 merges.emplace_back(col, first, 1, last - first + 1);
         });
    lines.mergeBlocks(merges);
}

void SumMemberHistory(GridModel &receipts) {
    using namespace MemberReceiptColumn;
    const int totals = receipts.rows() - 1;
    if (totals < 2)
        return;
    const auto columnSum = [&](int c) {
        double sum = 0;
        for (int r = 2; r <= totals; ++r)
            sum += cellValue(receipts, r, c);
        return sum;
    };
    receipts.setText(totals, Quantity, RoundAmount(sumText(columnSum(Quantity))));
    receipts.setText(totals, Due, FormatNumberText(sumText(columnSum(Due)), 0));
    receipts.setText(totals, Paid, FormatNumberText(sumText(columnSum(Paid)), 0));
    // Due and Paid are read back from the totals cells just written, so the discount agrees with
    // the figures shown; the two must be set before this.
    const double due = cellValue(receipts, totals, Due);
    // 150 paid on 200 due gives "0.75". The sign is dropped, and a due of 0 leaves the cell empty,
    // unlike the "1.00" of GroupSalesHistoryDays.
    receipts.setText(totals, Discount,
                     due != 0 ? FormatFixed(std::fabs(cellValue(receipts, totals, Paid) / due), 2) : QString());
}

ReceiptGrouping SalesDays(bool withDeposits) {
    return [withDeposits](GridModel &receipts) {
        // Without deposits an empty function is passed and the code cache is not walked.
        GroupSalesHistoryDays(receipts, withDeposits, withDeposits ? DepositsOf(Codes()) : DepositLookup(),
                              HasRight(RightSeeCost) > 0);
    };
}

QString EmployeeNameOf(const QString &key) { return Get_ZLYGField(ValWhole(key), QStringLiteral("NAME")); }

QString MemberNameOf(const QString &key) { return Get_ZLKHField(ValWhole(key), QStringLiteral("NAME")); }

std::function<QString(const QString &key)> CodeNameOf(std::int64_t type) {
    return [type](const QString &key) { return Get_ZLK1Name(type, ValWhole(key)); };
}

void FillReceiptHistory(const ReportContext &context, const ReportRows &rows, const ReceiptFillSpec &spec) {
    GridModel &receipts = context.grids[4];
    GridModel &lines = context.grids[5];
    // Both grids are emptied before either is filled, so lines of the last run never stand beside
    // new receipts. The layout must have run before, as the method tags are read next.
    ResetHistoryGrid(receipts, 2);
    ResetHistoryGrid(lines, 1);
    const int n = PaymentMethodCount(receipts);
    QStringList keys = n > 0 ? PaymentMethodKeys(receipts).split(u'|') : QStringList();
    // Makes the list match the counted columns: a short list is padded with empty keys, a long one
    // cut.
    keys.resize(n);
    // A copy, because the keys belong to this run's grid while the spec stays as declared.
    ReportColumnMap map = spec.receipts;
    for (ReportColumn &column : map)
        if (column.kind == ReportCell::Split)
            column.keys = keys;
    FillReportRows(receipts, rows.rows(4), map);
    // Counted before the totals row is added, so it is the number of receipts shown in that row.
    const int count = receipts.rows() - receipts.fixedRows();
    if (count > 0) {
        receipts.setTopRow(1);
        ReportTotalsLook look{DarkRedColour, {}};
        // The ends are resolved now, since their place depends on the number of methods.
        for (const auto &[first, last] : spec.totalsMerges)
            look.merges.emplace_back(first.on(receipts.cols(), n), last.on(receipts.cols(), n));
        AddTotalsRow(receipts, SalesReceiptColumn::Number, {}, QString::number(count), look);
        // The grouping needs the totals row as the last row, so it must follow AddTotalsRow.
        if (spec.group)
            spec.group(receipts);
    }
    FillReportRows(lines, rows.rows(5), lineColumns());
    // Needs the filled receipts, from which the lines take 单号 and 会员.
    if (lines.rows() > 1)
        MergeHistoryLines(receipts, lines, spec.memberColumn, spec.mergeLineDays);
    FinishHistoryGrid(receipts);
    FinishHistoryGrid(lines);
    // Raised last, when both grids are finished.
    if (count <= 0)
        context.notice(NoticeNoData, NoHistoryDataText);
}

void ReceiptGridClick(const ReportGrids &grids, int row, int col) {
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    // The header cell is made active first, so a click that finds no line leaves no earlier line
    // marked.
    lines.setActiveCell(0, 1);
    if (receipts.rows() <= 2 || lines.rows() <= 1)
        return;
    const auto focusLine = [&lines](int column, const auto &matches) {
        for (int r = 1; r < lines.rows(); ++r)
            if (matches(r)) {
                lines.setActiveCell(r, column);
                return;
            }
    };
    // Date is column 2 in the member history as well, so this test serves the three reports.
    if (col == SalesReceiptColumn::Date) {
        // The day of the row: the nearest date cell above it that shows one.
        for (int r = std::min(row, receipts.rows() - 1); r >= 2; --r) {
            if (receipts.text(r, SalesReceiptColumn::Date).isEmpty())
                continue;
            // Rows below a day's first have an empty date text, so a click on any of them climbs
            // to the first and takes the full date from its Tag.
            const QString day = receipts.tag(r, SalesReceiptColumn::Date);
            focusLine(ReceiptLineColumn::Date, [&](int l) { return lines.tag(l, ReceiptLineColumn::Date) == day; });
            return;
        }
        return;
    }
    if (row < 2 || row > receipts.rows() - 1)
        return;
    const QString key = receipts.text(row, receipts.cols() - 2);
    // A row without a key belongs to no receipt, and an empty key could match lines that have
    // none.
    if (key.isEmpty())
        return;
    focusLine(ReceiptLineColumn::DocNumber,
              [&](int l) { return lines.text(l, ReceiptLineColumn::Document) == key; });
}

void ReceiptLineClick(const ReportGrids &grids) {
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    const int row = lines.activeRow();
    if (row < 1 || row >= lines.rows())
        return;
    QString key;
    // A line without a key belongs to the nearest line above that has one.
    for (int r = row; r >= 1 && key.isEmpty(); --r)
        key = lines.text(r, ReceiptLineColumn::Document);
    // No key up to the first line: both grids go back to their top left, with no receipt marked.
    if (key.isEmpty()) {
        receipts.setActiveCell(0, 0);
        receipts.setTopRow(0);
        lines.setActiveCell(0, 0);
        lines.setTopRow(0);
        return;
    }
    const int keyCol = receipts.cols() - 2;
    // If no receipt has the key, the receipts grid keeps its place and its active cell.
    for (int r = 2; r < receipts.rows(); ++r)
        if (receipts.text(r, keyCol) == key) {
            // 单号 is column 4 in both receipt layouts, so the sales constant fits the member
            // history too.
            receipts.setActiveCell(r, SalesReceiptColumn::DocNumber);
            receipts.setTopRow(r);
            return;
        }
}
