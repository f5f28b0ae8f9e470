/*
 * Fills two grids from the database: a shop's retail receipts, and the lines of the receipt
 * chosen. The grids carry all the state between calls. Init_ReceiptGrid adds one column per
 * payment method and puts the method's key in the header's tag; FillReceipts stores each receipt's
 * key and payment text in hidden columns and has SplitReceiptPayments match that text against the
 * tags. FillReceiptLines then takes the receipt's key back from its hidden cell. Both grids
 * therefore need their Init call before they are filled.
 */
#include "dialogs/receiptlookup.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/paymenttext.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"

#include <QStringList>
#include <vector>

namespace {

// The order here must agree with ReceiptColumn and with the cells FillReceipts appends, as cells
// are placed by position alone.
const QString ReceiptLayout = QStringLiteral(
    "| C0000 KD | C0090 日期 | C0080 时间 | C0080 单号 | C0080 会员 | Z0060 数量 | R0060 实收 | R0000 支付明细 ");
const QColor GridLines{192, 192, 192};
constexpr int MethodColumnWidth = 60;

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// Cells are written one by one, never as a tab-separated row: a name or a
// text of the database may hold a tab or a line break.
void appendRow(GridModel &grid, const QStringList &cells) {
    // The row count includes the header, so the old count is the index of the new row. Column 0 is
    // left alone: the first cell goes to column 1.
    const int row = grid.rows();
    grid.setRows(row + 1);
    for (int c = 0; c < cells.size(); ++c)
        grid.setText(row, c + 1, cells.at(c));
}

// The amount is worked out from the line's price and quantity, so 79.5 times 2 gives 159.
QString lineAmount(const SqlRecordset &line) {
    const double amount = FieldNumber(line.value(QStringLiteral("XJ"))) * FieldNumber(line.value(QStringLiteral("SL")));
    return FormatNumberText(NumberText(amount), 0);
}

} // namespace

void Init_ReceiptGrid(GridModel &receipts) {
    receipts.setRedraw(false);
    receipts.setRows(1);
    InitGrid(ReceiptLayout, receipts, 28, false, false, false);
    receipts.setScrollBars(GridScrollBars::Both);
    receipts.setGridLineColour(GridLines);
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &method = codes[i];
        if (method.Z0 != PaymentMethodCodeType || method.KD <= 0)
            continue;
        // The old column count is the new column's index. The first method must land on
        // ReceiptColumn::FirstMethod, so a column added to the layout text moves that constant
        // too.
        const int col = receipts.cols();
        receipts.setCols(col + 1);
        receipts.setText(0, col, method.S1);
        // The key is kept as NumberText writes it, because SplitReceiptPayments compares texts and
        // converts its keys the same way.
        receipts.setTag(0, col, NumberText(method.K1));
        receipts.setColumnWidth(col, MethodColumnWidth);
        receipts.setColumnAlignment(col, GridAlign::RightCenter);
        receipts.setAlignment(0, col, GridAlign::CenterCenter);
    }
    receipts.setRedraw(true);
    receipts.refresh();
}

void Init_ReceiptLinesGrid(GridModel &lines, const Options &options) {
    lines.setRedraw(false);
    lines.setRows(1);
    const QString layout = QStringLiteral("| 00040 序号 | L0.15 款号 | L0.30 款名 | C0.07 ") + Startup().SpecCaption +
                           QStringLiteral("| Z0.07 ") + Startup().ModelCaption +
                           QStringLiteral(" | C0.06 数量 | R0.07 吊牌价 | D0.06 折扣 | R0.07 折扣价 | R0000 金额 ");
    InitGrid(layout, lines, 24, true, false, false);
    // An unused column gets width 0 instead of being removed, so the ReceiptLineColumn indexes and
    // the order of cells in FillReceiptLines stay valid.
    if (!options.checked(OptionCheck::UseSpec))
        lines.setColumnWidth(ReceiptLineColumn::Size, 0);
    if (!options.checked(OptionCheck::UseModel))
        lines.setColumnWidth(ReceiptLineColumn::Model, 0);
    lines.setGridLineColour(GridLines);
    lines.setRedraw(true);
    lines.refresh();
}

bool FillReceipts(GridModel &receipts, GridModel &lines, std::int64_t shopKey, const QString &from,
                  const QString &to) {
    receipts.setRedraw(false);
    // The old receipts go before the database is opened, so a failed read can't leave another
    // search's rows on show.
    receipts.setRows(1);
    bool read = false;
    if (OpenDB()) {
        const auto rs = OpenRecordset(
            QStringLiteral("SELECT * FROM CGLS WHERE CS=? AND BR=? AND DT>=? AND DT<=? ORDER BY DH DESC"), 0,
            {whole(static_cast<int>(DocumentKind::RetailSale)), whole(shopKey), from, to});
        if (rs) {
            // Set once the query has run, even if it finds no rows: a period without sales returns
            // true with an empty list.
            read = true;
            for (; !rs->eof(); rs->moveNext()) {
                const auto field = [&rs](const char *name) { return FieldText(rs->value(QLatin1String(name))); };
                appendRow(receipts, {field("KD"), field("DT"), field("TM"), field("DH"),
                                     Get_ZLKHField(FieldWhole(rs->value(QStringLiteral("KH"))), QStringLiteral("NAME")),
                                     field("SL"), field("SS"), field("ZF")});
            }
        }
        CloseDB();
    }
    // Splitting needs only the texts already in the grid, so it runs after the database is closed.
    for (int r = 1; r < receipts.rows(); ++r) {
        SplitReceiptPayments(receipts, r);
        receipts.setBackColour(r, ReceiptColumn::Received, PanelColour);
    }
    receipts.setRedraw(true);
    receipts.refresh();
    lines.setRows(1);
    return read;
}

void SplitReceiptPayments(GridModel &receipts, int row) {
    const QString text = receipts.text(row, ReceiptColumn::Payments);
    if (text.isEmpty())
        return;
    // Keys and amounts alternate between commas. The complete text 1,50,2,30 has three commas, an
    // odd count; 1,50,2 has two, so its last entry is dropped.
    QList<PaymentEntry> entries = ParsePaymentEntries(text);
    // A last key without its amount pays nothing.
    if (text.count(u',') % 2 == 0 && !entries.isEmpty())
        entries.removeLast();
    // Both lists are indexed by grid column. The second one tells a method paid with 0, which gets
    // an amount text, from a method not named, whose cell is emptied.
    std::vector<double> paid(static_cast<std::size_t>(receipts.cols()), 0);
    std::vector<bool> used(paid.size(), false);
    for (const PaymentEntry &entry : entries) {
        const QString key = NumberText(entry.methodKey);
        for (int c = ReceiptColumn::FirstMethod; c < receipts.cols(); ++c) {
            if (receipts.tag(0, c) == key) {
                // Amounts add up when a method occurs twice: 50 and then 30 give 80.
                paid[static_cast<std::size_t>(c)] += entry.amount;
                used[static_cast<std::size_t>(c)] = true;
                break;
            }
        }
    }
    for (int c = ReceiptColumn::FirstMethod; c < receipts.cols(); ++c)
        receipts.setText(row, c, used[static_cast<std::size_t>(c)] ? PaymentAmountText(paid[static_cast<std::size_t>(c)]) : QString());
}

bool FillReceiptLines(GridModel &lines, const GridModel &receipts, int row) {
    // A row outside the receipts counts as success and leaves the lines grid as it was.
    if (row < 1 || row >= receipts.rows())
        return true;
    lines.setRedraw(false);
    lines.setRows(1);
    bool read = false;
    if (OpenDB()) {
        const auto rs = OpenRecordset(QStringLiteral("SELECT * FROM KCLS WHERE KD=? ORDER BY ID"), 0,
                                      {whole(ValWhole(receipts.text(row, ReceiptColumn::Key)))});
        if (rs) {
            read = true;
            const ProductCache &products = Products();
            for (int n = 1; !rs->eof(); rs->moveNext(), ++n) {
                const auto field = [&rs](const char *name) { return FieldText(rs->value(QLatin1String(name))); };
                // Style number and name come from the product cache, while quantity, prices and
                // discount come from the stored receipt line.
                const ProductCacheEntry &product = products[Find_ZLCPIndex(FieldWhole(rs->value(QStringLiteral("K1"))))];
                appendRow(lines, {NumberText(n), product.BAHA.toString(), product.MICE.toString(),
                                  Get_ZLK1Name(SizeCodeType, FieldWhole(rs->value(QStringLiteral("GG")))),
                                  Get_ZLK1Name(ColourCodeType, FieldWhole(rs->value(QStringLiteral("XH")))),
                                  field("SL"), field("SJ"), FormatFixed(field("ZK"), 2), field("XJ"), lineAmount(*rs)});
            }
        }
        CloseDB();
    }
    lines.setRedraw(true);
    lines.refresh();
    return read;
}
