#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class GridModel;

// The label data workbook of 入库历史: one row per received piece, read by
// the label-printing program as its data source.

// The columns of 入库历史's lines grid the sheet reads.
namespace StockInLineColumn {
constexpr int StyleNo = 4, StyleName = 5, Spec = 6, Model = 7, Quantity = 10, TagPrice = 12, Barcode = 14;
} // namespace StockInLineColumn

// A workbook sheet's rows after the field-name row.
constexpr std::int64_t LabelSheetMaxPieces = 1048575;

// The piece rows the shown lines give (a hidden line gives none): a
// positive quantity rounded half to even, one for 0, none below 0. The
// count stops just past `limit`, so a mistyped quantity costs nothing.
std::int64_t LabelPieceCount(const GridModel &lines, std::int64_t limit = LabelSheetMaxPieces);

// Lays the sheet out and fills it: the field-name row, then the piece rows
// in the order of the lines. `step` hears each line's row as it is done.
void BuildLabelSheet(const GridModel &lines, GridModel &sheet, const std::function<void(int row)> &step = {});

enum class LabelSheetOutcome {
    NoLines,              // the report holds no line: nothing written
    TooManyPieces,        // more than a sheet holds: nothing written
    Failed,               // the write failed: the earlier workbook stays
    Written,
    WrittenWithoutPieces, // the field-name row alone
};

// Builds the sheet from the lines and writes it (field-name row and piece
// rows only) over the workbook at `path`, which changes only when the new
// one is complete.
LabelSheetOutcome WriteLabelSheet(const GridModel &lines, GridModel &sheet, const QString &path,
                                  const std::function<void(int row)> &step = {});
