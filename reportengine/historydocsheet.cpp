/*
 * Builds the sheet that is printed or exported from a history's documents and lines grids. A table
 * with one entry per kind of sheet holds the column numbers, widths and layout pieces, and the
 * rest of the code takes them from there. BuildHistoryDocSheet adds up the ticked documents,
 * collects, sorts and numbers their visible lines, and then writes title block, captions, repeated
 * captions and totals in that order, as later steps count on the rows of earlier ones. Both source
 * grids are only read. The documents grid must already have its totals row, since its last row is
 * never taken as a document.
 */
#include "reportengine/historydocsheet.h"

#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/options.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/tickeddocuments.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// What one kind of sheet reads and writes. Columns of 0 are not read.
struct SheetKind {
    HistorySheetKind kind;
    // GridBG1
    int quantity, tagAmount, amount, method, remark;
    // GridBG2
    int lineQuantity, lineTagPrice, lineDiscount, linePrice, lineAmount;
    // The sheet's columns: widths of 序号 to 型号 (款名 with both variants
    // shown), then the figures' pieces of the layout.
    int numberWidth, styleWidth, nameWidth, variantWidth;
    // Cut to the same number of columns as shownLines gives fields: ten for purchase and
    // wholesale, eight for stock moves.
    const char *figures;
    QString separator;        // between the header line's fields
    std::vector<int> right;   // caption cells right-aligned
    int totalsTag, totalsDiscount, totalsAmount; // totals row columns; 0 none
};

const QString EightBlanks = QStringLiteral("        ");
const QString FourBlanks = QStringLiteral("    ");

const SheetKind &sheetKind(HistorySheetKind kind) {
    // Static, so that the references handed out stay valid after the call.
    static const SheetKind kinds[] = {
        {HistorySheetKind::Purchase, 10, 11, 13, 0, 17, 9, 10, 11, 12, 13, 40, 110, 230, 50,
         "| Z0031 数量 | 10050 吊牌价 | D0055 折扣 | D0067 采购价 | D0067 金额 ", EightBlanks, {7, 8, 9, 10}, 7, 8, 10},
        {HistorySheetKind::StockMove, 11, 0, 13, 16, 17, 10, 12, 0, 0, 13, 40, 120, 260, 75,
         "| Z0050 数量 | 10060 吊牌价 | 10070 金额 ", FourBlanks, {7, 8}, 0, 0, 8},
        {HistorySheetKind::Wholesale, 11, 13, 15, 0, 19, 9, 10, 11, 12, 13, 40, 110, 230, 50,
         "| Z0031 数量 | 10050 吊牌价 | D0055 折扣 | D0067 批发价 | D0067 金额 ", EightBlanks, {7, 8, 9, 10}, 7, 8,
         10},
    };
    // The kind's value is the index, so the entries must keep the order of the enum, and a new
    // kind needs its entry at the matching place.
    return kinds[static_cast<int>(kind)];
}

// The tick is read from the cell's text: "1" counts, while "0" or an empty cell does not.
bool ticked(const GridModel &documents, int row) { return Val(documents.text(row, HistoryDocColumn::Tick)) == 1; }

// The documents between the caption row and the totals row, which is no document.
int lastDocumentRow(const GridModel &documents) { return documents.rows() - 2; }

// Column 0 gives 0, so the stock sheets, which have no tag amount, run through the same sums.
double valueAt(const GridModel &grid, int row, int col) { return col > 0 ? Val(grid.text(row, col)) : 0.0; }

// What the ticked documents add up to. Amounts in double: a total of
// 123456.78 keeps its cents.
struct DocumentSums {
    // 0 means that nothing is ticked, as row 0 is the caption row.
    int first = 0; // the first ticked row
    std::int64_t quantity = 0;
    double tagAmount = 0;
    double amount = 0;
    QString remarks;
};

DocumentSums sumTicked(const GridModel &documents, const SheetKind &k) {
    DocumentSums sums;
    // With captions, three documents and totals the grid has 5 rows and the loop ends at row 3.
    // With the caption row alone the limit is -1 and nothing is read.
    for (int r = 1; r <= lastDocumentRow(documents); ++r) {
        if (!ticked(documents, r))
            continue;
        if (sums.first == 0)
            sums.first = r;
        // Rounded after each document and not once at the end: 2.5 and 2.5 give 2, then 4.5
        // becomes 4.
        sums.quantity = RoundHalfEven(static_cast<double>(sums.quantity) + valueAt(documents, r, k.quantity));
        sums.tagAmount += valueAt(documents, r, k.tagAmount);
        sums.amount += valueAt(documents, r, k.amount);
        const QString remark = documents.text(r, k.remark).trimmed();
        // The comma follows each remark, the last one too: "A" and "B" give "A,B,".
        if (!remark.isEmpty())
            sums.remarks += remark + u',';
    }
    return sums;
}

// The shown lines of the ticked documents, as the sheet's fields from 序号.
std::vector<QStringList> shownLines(const GridModel &documents, const GridModel &lines, const SheetKind &k,
                                    const std::function<void()> &step) {
    const QSet<QString> keys = TickedDocumentKeys(documents);
    std::vector<QStringList> rows;
    for (int r = 1; r < lines.rows(); ++r) {
        // A line with height 0 is hidden in the grid and stays off the sheet even when its
        // document is ticked.
        if (lines.rowHeight(r) > 0 && keys.contains(lines.text(r, HistoryLineColumn::Document))) {
            // Field n lands in sheet column n + 1. The first is left empty because the numbers are
            // given after sorting.
            QStringList fields{QString(), lines.text(r, 4), lines.text(r, 5), lines.text(r, 6), lines.text(r, 7),
                               lines.text(r, k.lineQuantity), lines.text(r, k.lineTagPrice)};
            if (k.lineDiscount > 0) {
                fields << FormatFixed(Val(lines.text(r, k.lineDiscount)), 2) << lines.text(r, k.linePrice)
                       << lines.text(r, k.lineAmount);
            } else {
                fields << FormatNumberValue(Val(lines.text(r, k.lineAmount)), 0);
            }
            rows.push_back(std::move(fields));
        }
        // Called for skipped lines too, so progress follows the grid's rows and not the lines
        // found.
        step();
    }
    return rows;
}

void rule(GridModel &sheet, int row) {
    const int last = sheet.cols() - 1;
    sheet.setBorderEdge(row, 1, row, last, GridEdge::Top, GridLineStyle::Thin);
    sheet.setBorderEdge(row, 1, row, last, GridEdge::Bottom, GridLineStyle::Thin);
}

QString titleOf(const SheetKind &k, ScreenId history) {
    switch (k.kind) {
    case HistorySheetKind::Purchase: return QStringLiteral("商品采购历史");
    case HistorySheetKind::Wholesale: return QStringLiteral("商品批发历史");
    // Stock in and stock out share one kind, so their title comes from the screen.
    case HistorySheetKind::StockMove: break;
    }
    return QStringLiteral("商品") + ScreenTitleOf(history);
}

// Date, number and employee come from the one given row, while quantity and amount are those of
// all ticked documents.
QString headerLine(const GridModel &documents, int row, const SheetKind &k, const DocumentSums &sums) {
    const QString &gap = k.separator;
    QString line = QStringLiteral("日期:") + documents.text(row, HistoryDocColumn::Date) + gap + QStringLiteral("单号:") +
                   documents.text(row, 9) + gap + QStringLiteral("员工:") + documents.text(row, 8) + gap +
                   QStringLiteral("数量:") + NumberText(sums.quantity) + gap + QStringLiteral("金额:") +
                   FullNumberText(sums.amount);
    if (k.method > 0)
        line += gap + QStringLiteral("方式:") + documents.text(row, k.method);
    return line;
}

} // namespace

std::optional<HistorySheetKind> HistorySheetKindOf(ScreenId history) {
    switch (history) {
    case ScreenId::PurchaseHistory: return HistorySheetKind::Purchase;
    case ScreenId::StockInHistory:
    case ScreenId::StockOutHistory: return HistorySheetKind::StockMove;
    case ScreenId::WholesaleHistory: return HistorySheetKind::Wholesale;
    default: return std::nullopt;
    }
}

// Only the purchase history has a text of its own for printing; the others give the export text in
// both modes.
QString NothingTickedMessage(ScreenId history, DocOutputMode mode) {
    if (history == ScreenId::PurchaseHistory)
        return mode == DocOutputMode::Print ? QStringLiteral("|| 没 有 可 ‘打印’ 的 数 据")
                                            : QStringLiteral("|| 没 有 可 ‘导出’ 的 数 据");
    return QStringLiteral("|| 没 有 可 导 出 的 数 据");
}

bool HasTickedDocument(const GridModel &documents) {
    for (int r = 1; r <= lastDocumentRow(documents); ++r)
        if (ticked(documents, r))
            return true;
    return false;
}

QString HistorySheetLayout(HistorySheetKind kind, bool useSpec, bool useModel) {
    const SheetKind &k = sheetKind(kind);
    const int spec = useSpec ? k.variantWidth : 0;
    const int model = useModel ? k.variantWidth : 0;
    // A hidden variant column gives its width to the name, so the sheet stays equally wide. For
    // purchases the name is 230 with both shown, 280 with one and 330 with none.
    const int name = k.nameWidth + 2 * k.variantWidth - spec - model;
    // The layout takes widths as four digits, so 40 becomes "0040".
    const auto width = [](int pixels) { return QStringLiteral("%1").arg(pixels, 4, 10, QLatin1Char('0')); };
    // 规格 and 型号 become the shop's own captions as the grid is laid out.
    return QStringLiteral("| 2%1 序号 | L%2 款号 | L%3 款名 | C%4 规格 | C%5 型号 ")
               .arg(width(k.numberWidth), width(k.styleWidth), width(name), width(spec), width(model)) +
           QString::fromUtf8(k.figures);
}

// An upper limit for the calls of step: with 101 rows the lines make 100 calls and the seven
// stages of the build 7, against 108 returned. A stage added to the build has to be added here.
int HistorySheetSteps(const GridModel &lines) { return lines.rows() + 7; }

bool BuildHistoryDocSheet(const GridModel &documents, const GridModel &lines, GridModel &sheet, ScreenId history,
                          DocOutputMode mode, const Options &options, const std::function<void()> &step) {
    // Both refusals, an unsuitable screen and nothing ticked, come before the sheet is touched.
    const std::optional<HistorySheetKind> kind = HistorySheetKindOf(history);
    if (!kind)
        return false;
    const SheetKind &k = sheetKind(*kind);
    const DocumentSums sums = sumTicked(documents, k);
    if (sums.first == 0)
        return false;
    // The active row heads the sheet whether it is ticked or not; the first ticked row steps in
    // when there is none.
    const int header = documents.activeRow() > 0 ? documents.activeRow() : sums.first;
    // Calling an empty std::function would throw, so a missing step is replaced by one that does
    // nothing.
    const std::function<void()> next = step ? step : [] {};

    sheet.setRows(1);
    InitGrid(HistorySheetLayout(*kind, options.checked(OptionCheck::UseSpec), options.checked(OptionCheck::UseModel)),
             sheet, 24, false, false, false);
    const int last = sheet.cols() - 1;
    next();

    // Rows filled field by field: a tab or a line break in a name stays in its cell.
    std::vector<QStringList> rows = shownLines(documents, lines, k, next);
    // Lines of one 款号 keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a[1] < b[1]; });
    // Numbered after the sort, so that the numbers run down the sheet without jumps.
    for (std::size_t n = 0; n < rows.size(); ++n)
        rows[n][0] = QString::number(n + 1);
    // Taken before the three blank rows go in front, because the page rule below counts lines
    // only. Those rows become the two title rows and the captions, so the lines start in row 4.
    const int lineCount = static_cast<int>(rows.size());
    rows.insert(rows.begin(), 3, QStringList());
    sheet.appendRows(std::move(rows));
    next();

    // The title takes the block of two rows and two columns at the left; the header line and the
    // remarks share the rest, one row each. The texts go into the first cell of each merged range.
    sheet.merge(1, 1, 2, 2);
    sheet.merge(1, 3, 1, last);
    sheet.merge(2, 3, 2, last);
    sheet.setRowHeight(1, 28);
    sheet.setRowHeight(2, 28);
    sheet.setText(1, 1, titleOf(k, history));
    sheet.setAlignment(1, 1, GridAlign::LeftCenter);
    sheet.setFontSize(1, 1, 14);
    sheet.setBold(1, 1, true);
    sheet.setText(1, 3, headerLine(documents, header, k, sums));
    sheet.setAlignment(1, 3, GridAlign::LeftCenter);
    sheet.setText(2, 3, QStringLiteral("备注:") + sums.remarks);
    sheet.setAlignment(2, 3, GridAlign::LeftCenter);
    next();

    constexpr int CaptionRow = 3;
    for (int c = 1; c <= last; ++c) {
        // Copied from row 0, where the layout has already put the shop's own captions.
        sheet.setText(CaptionRow, c, sheet.text(0, c));
        sheet.setAlignment(CaptionRow, c, GridAlign::CenterGeneral);
    }
    // Overrides the centring just set, as the loop after it does for the figures, so the order
    // matters.
    sheet.setAlignment(CaptionRow, 1, CaptionRow, std::min(3, last), GridAlign::LeftCenter);
    for (const int c : k.right)
        sheet.setAlignment(CaptionRow, c, GridAlign::RightCenter);
    rule(sheet, CaptionRow);
    next();

    // A printed page holds 44 rows: the first the title block, the captions
    // and 41 lines, every later one the captions again and 43 lines.
    std::vector<bool> captionRow(static_cast<std::size_t>(sheet.rows()), false);
    if (mode == DocOutputMode::Print && lineCount > 41) {
        // The limit is read anew each time because every insertion adds a row. With 100 lines,
        // captions go in at rows 45 and 89, which leaves 41, 43 and 16 lines on three pages.
        for (int r = 45; r <= sheet.rows() - 1; r += 44) {
            sheet.insertRows(r);
            for (int c = 1; c <= last; ++c) {
                sheet.setText(r, c, sheet.text(CaptionRow, c));
                sheet.setAlignment(r, c, sheet.alignment(CaptionRow, c));
            }
            rule(sheet, r);
            // The flags shift along with the sheet's rows, so that an index means the same row in
            // both.
            captionRow.insert(captionRow.begin() + r, true);
        }
    }
    next();

    // Compared before the row above is emptied, so a run shows its style
    // in its first row only; a line under a caption row keeps its own.
    if (options.checked(OptionCheck::MergeOnExport)) {
        // Runs upwards: with one style in rows 4 to 6, row 6 is compared with 5 and then 5 with 4.
        // Running downwards, row 6 would meet an emptied row 5 and keep its text. Row 4 is left
        // out, as the captions stand above it.
        for (int r = sheet.rows() - 1; r > CaptionRow + 1; --r) {
            if (captionRow[static_cast<std::size_t>(r - 1)] || captionRow[static_cast<std::size_t>(r)])
                continue;
            if (sheet.text(r, 2) == sheet.text(r - 1, 2)) {
                sheet.setText(r, 2, QString());
                sheet.setText(r, 3, QString());
            }
        }
    }
    next();

    // Added last, so that neither the repeated captions nor the emptying of equal styles touches
    // the totals row.
    const int totals = sheet.rows();
    sheet.setRows(totals + 1);
    sheet.setText(totals, 5, QStringLiteral("合计"));
    sheet.setText(totals, 6, NumberText(sums.quantity));
    if (k.totalsTag > 0)
        sheet.setText(totals, k.totalsTag, FullNumberText(sums.tagAmount));
    // An amount of 300 on a tag amount of 400 shows 0.75; without a tag amount the cell stays
    // empty.
    if (k.totalsDiscount > 0 && sums.tagAmount != 0)
        sheet.setText(totals, k.totalsDiscount, FormatFixed(sums.amount / sums.tagAmount, 2));
    sheet.setText(totals, k.totalsAmount, FullNumberText(sums.amount));
    rule(sheet, totals);
    next();
    return true;
}

QString HistorySheetFooter(const QString &shopName) {
    QString name = shopName;
    // In the footer & starts a code, such as &N and &P below, so one in the shop's name is doubled
    // to be printed as itself: "A&B" becomes "A&&B".
    name.replace(u'&', QStringLiteral("&&"));
    return name + QStringLiteral("        共 &N 页  第 &P 页");
}
