/*
 * Expands the received lines into one sheet row per piece and writes them as a workbook.
 * WriteLabelSheet counts the pieces first, and builds and exports only when they fit into a sheet.
 * Counting and building share the tests for a shown line and its pieces, so both arrive at the
 * same number of rows. The sheet's row 0 is its own caption row; the field names follow as an
 * ordinary row 1 and are exported with the pieces.
 */
#include "reportengine/labelsheet.h"

#include "core/gridsetup.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"

#include <QStringList>
#include <vector>

namespace {

const QString SheetLayout =
    QStringLiteral("| L0100 款号 | L0200 款名 | C0060 颜色 | C0060 尺码 | C0100 条码 | I0060 吊牌价 | I0060 数量 ");
const QStringList FieldNames = {QStringLiteral("款号"), QStringLiteral("款名"), QStringLiteral("颜色"),
                                QStringLiteral("尺码"), QStringLiteral("条码"), QStringLiteral("吊牌价"),
                                QStringLiteral("数量")};

bool shown(const GridModel &lines, int row) { return lines.rowHeight(row) > 0; }

// The pieces of one line; a quantity past `limit` counts as limit + 1.
std::int64_t piecesOf(const GridModel &lines, int row, std::int64_t limit) {
    const double quantity = Val(lines.text(row, StockInLineColumn::Quantity));
    if (quantity == 0)
        return 1;
    if (quantity < 0)
        return 0;
    // Compared as a double before any conversion, so an oversized figure is never turned into a
    // whole number; limit + 1 is already enough to stop the count.
    if (quantity > static_cast<double>(limit))
        return limit + 1;
    // 2.5 gives 2 pieces and 3.5 gives 4; 0.4 rounds to 0 and gives none.
    return RoundHalfEven(quantity);
}

} // namespace

std::int64_t LabelPieceCount(const GridModel &lines, std::int64_t limit) {
    std::int64_t count = 0;
    for (int r = 1; r < lines.rows() && count <= limit; ++r)
        if (shown(lines, r))
            count += piecesOf(lines, r, limit);
    return count;
}

void BuildLabelSheet(const GridModel &lines, GridModel &sheet, const std::function<void(int row)> &step) {
    sheet.setRows(1);
    InitGrid(SheetLayout, sheet, 24, false, false, false);
    std::vector<QStringList> rows{FieldNames};
    for (int r = 1; r < lines.rows(); ++r) {
        if (shown(lines, r)) {
            using namespace StockInLineColumn;
            // Both variant names stand in 颜色; 尺码 stays empty.
            const QString colour = (lines.text(r, Spec) + QLatin1Char(' ') + lines.text(r, Model)).trimmed();
            const QStringList piece = {lines.text(r, StyleNo), lines.text(r, StyleName), colour, QString(),
                                       lines.text(r, Barcode), lines.text(r, TagPrice), QStringLiteral("1")};
            for (std::int64_t n = piecesOf(lines, r, LabelSheetMaxPieces); n > 0; --n)
                rows.push_back(piece);
        }
        if (step)
            step(r);
    }
    sheet.appendRows(std::move(rows));
}

LabelSheetOutcome WriteLabelSheet(const GridModel &lines, GridModel &sheet, const QString &path,
                                  const std::function<void(int row)> &step) {
    if (lines.rows() <= 1)
        return LabelSheetOutcome::NoLines;
    // Counted before a row is built: one mistyped quantity would fill memory.
    if (LabelPieceCount(lines) > LabelSheetMaxPieces)
        return LabelSheetOutcome::TooManyPieces;
    BuildLabelSheet(lines, sheet, step);
    if (!sheet.exportWorkbook(path, false))
        return LabelSheetOutcome::Failed;
    // Row 0 and the field-name row make two rows, so a third one means at least one piece.
    return sheet.rows() <= 2 ? LabelSheetOutcome::WrittenWithoutPieces : LabelSheetOutcome::Written;
}
