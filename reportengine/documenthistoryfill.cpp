/*
 * Turns query rows and cached names into finished cells of the history grids. The name functions
 * and FillProductColumns resolve key texts through the caches, and the column map says which query
 * field goes to which column. The other helpers work on grids already filled: FinishDocumentRows
 * counts each row below the fixed ones, so it has to run before AddDocumentTotalsRow, or the
 * totals row would count as a document. Its count then feeds the totals row and the end of the
 * run.
 */
#include "reportengine/documenthistoryfill.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/productcache.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

#include <QHash>
#include <algorithm>

QString HistoryEmployeeName(const QString &key) { return Get_ZLYGField(ValWhole(key), QStringLiteral("NAME")); }

// The type is captured by value, so the returned function can outlive this call.
std::function<QString(const QString &)> HistoryCodeName(std::int64_t type) {
    return [type](const QString &key) { return Get_ZLK1Name(type, ValWhole(key)); };
}

std::vector<int> FillProductColumns(GridModel &grid, const std::vector<ReportRow> &rows, int field, int numberColumn,
                                    int nameColumn) {
    const int first = grid.fixedRows();
    // The shorter of rows and grid decides. The max keeps a grid with fewer rows than first from
    // turning into a huge unsigned count.
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(std::max(0, grid.rows() - first)));
    std::vector<std::int64_t> keys(count);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = ValWhole(rows[i].cells.value(field));
    const ProductCache &products = Products();
    constexpr std::size_t SlotAhead = 16;
    constexpr std::size_t KeyAhead = 8;
    std::vector<int> indexes(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Row 0 announces the keys of rows 16 and 8, so a key has been announced at both distances
        // before its own lookup. Near the end 0 is passed instead of reading past the keys.
        products.prefetchKey(i + SlotAhead < count ? keys[i + SlotAhead] : 0,
                             i + KeyAhead < count ? keys[i + KeyAhead] : 0);
        indexes[i] = Find_ZLCPIndex(keys[i]);
    }
    // A product on many lines shares its texts.
    QHash<int, std::pair<QString, QString>> texts;
    constexpr std::size_t EntryAhead = 16;
    constexpr std::size_t TextAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        // The entry is requested 16 rows ahead because asking for its texts, 8 rows ahead, already
        // reads the entry. Index 0 passes through here too, so products[0] must be readable.
        if (i + EntryAhead < count)
            __builtin_prefetch(&products[indexes[i + EntryAhead]]);
        if (i + TextAhead < count) {
            const ProductCacheEntry &ahead = products[indexes[i + TextAhead]];
            ahead.BAHA.prefetch();
            ahead.MICE.prefetch();
        }
        const int index = indexes[i];
        // The row's two cells stay as they were, and the caller sees the 0 in the returned
        // indexes.
        if (index <= 0)
            continue;
        auto found = texts.constFind(index);
        if (found == texts.constEnd()) {
            std::pair<QString, QString> made;
            products[index].BAHA.appendTo(made.first);
            products[index].MICE.appendTo(made.second);
            found = texts.insert(index, std::move(made));
        }
        const int row = first + static_cast<int>(i);
        grid.setText(row, numberColumn, found->first);
        grid.setText(row, nameColumn, found->second);
    }
    return indexes;
}

ReportColumnMap DocumentHeadColumns(int id, int doc, int date, int time, int op, int employee) {
    using C = ReportCell;
    using namespace HistoryDocColumn;
    return {{.column = Number, .kind = C::Counter},
            {.column = Tick, .compose = [](const QStringList &) { return QStringLiteral("1"); }},
            {.column = Id, .field = id},
            {.column = Document, .field = doc},
            {.column = Date, .field = date},
            {.column = Date, .kind = C::Note, .field = time},
            {.column = Time, .field = time},
            {.column = 7, .name = HistoryEmployeeName, .field = op},
            {.column = 8, .name = HistoryEmployeeName, .field = employee}};
}

void NoteDocumentRemarks(GridModel &documents) {
    const int col = documents.cols() - 1;
    for (int r = documents.fixedRows(); r < documents.rows(); ++r) {
        const QString remark = documents.text(r, col);
        if (!remark.isEmpty())
            documents.setNote(r, col, remark);
    }
}

int FinishDocumentRows(GridModel &documents, bool lockRest) {
    const int count = documents.rows() - documents.fixedRows();
    if (count <= 0)
        return 0;
    documents.setColumnCellType(HistoryDocColumn::Tick, GridCellType::CheckBox);
    // Number and Tick stay outside the locked range, so ticking still works.
    if (lockRest && documents.cols() > HistoryDocColumn::Id)
        documents.setLocked(documents.fixedRows(), HistoryDocColumn::Id, documents.rows() - 1, documents.cols() - 1,
                            true);
    return count;
}

int AddDocumentTotalsRow(GridModel &documents, int count, const std::vector<int> &sumColumns) {
    documents.setTopRow(1);
    AddTotalsRow(documents, HistoryDocColumn::Number, sumColumns, QString::number(count),
                 {.fore = {}, .merges = {{HistoryDocColumn::Tick, 9}}});
    const int totals = documents.rows() - 1;
    // FinishDocumentRows made this column check boxes; the totals cell has to show text again.
    documents.setCellType(totals, HistoryDocColumn::Tick, GridCellType::TextBox);
    documents.setBold(totals, HistoryDocColumn::Tick, true);
    return totals;
}

QString TotalsDiscountText(double amount, double tagAmount) {
    // An amount of 80 on a tag amount of 100 gives 0.80; the test avoids dividing by zero.
    return tagAmount == 0 ? QStringLiteral("1.00") : HistoryRateText(amount / tagAmount);
}

void EndDocumentHistoryRun(const ReportContext &context, GridModel &documents, GridModel &lines, int count) {
    FinishHistoryGrid(documents);
    FinishHistoryGrid(lines);
    if (count <= 0)
        context.notice(NoticeNoData, NoHistoryDataText);
}
