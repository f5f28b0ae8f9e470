#pragma once

#include "reportengine/reportfill.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class GridModel;
struct ReportContext;

// What the fills of the five document histories share on the GUI thread:
// names from the caches, the documents' first columns, the remarks' notes,
// the tick column and the run's end.

QString HistoryEmployeeName(const QString &key);
// The name of a code of the type, by its key.
std::function<QString(const QString &)> HistoryCodeName(std::int64_t type);
// 款号 and 款名 of each filled row's product (the field holds its key;
// empty when gone from the cache) into the two columns. The products are
// found in one pass before any text is made: their entries lie far apart,
// and a tight pass lets those reads overlap. Each row's product index in
// the cache comes back (0: none).
std::vector<int> FillProductColumns(GridModel &grid, const std::vector<ReportRow> &rows, int field, int numberColumn,
                                    int nameColumn);

// The columns every documents grid starts with: 序号, 显示 ("1"), ID, KD,
// 日期 with the time as its note, 时间, 登录, 员工.
ReportColumnMap DocumentHeadColumns(int id, int doc, int date, int time, int op, int employee);

// The remark in the last column as its note too, when not empty.
void NoteDocumentRemarks(GridModel &documents);

// Once the documents are in: the tick column a check box and, when lockRest,
// the cells right of it locked. Returns the number of documents.
int FinishDocumentRows(GridModel &documents, bool lockRest);

// The totals row under the documents: the count in 序号, the sum columns
// added up in double, 显示 to 9 one plain bold cell; the list back at its
// top. Returns the totals row.
int AddDocumentTotalsRow(GridModel &documents, int count, const std::vector<int> &sumColumns);

// A totals row's discount: amount ÷ tag amount as "0.00", "1.00" without
// a tag amount.
QString TotalsDiscountText(double amount, double tagAmount);

// Both grids read-only and shown; without documents the no-data notice.
void EndDocumentHistoryRun(const ReportContext &context, GridModel &documents, GridModel &lines, int count);

// The columns the ticks, the line display and the exports read.
namespace HistoryDocColumn {
constexpr int Number = 1, Tick = 2, Id = 3, Document = 4, Date = 5, Time = 6;
} // namespace HistoryDocColumn
namespace HistoryLineColumn {
constexpr int Number = 1, Document = 2;
} // namespace HistoryLineColumn
