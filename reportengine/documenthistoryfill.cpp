#include "reportengine/documenthistoryfill.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/productcache.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "platform/gridmodel.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"

QString HistoryEmployeeName(const QString &key) { return Get_ZLYGField(ValWhole(key), QStringLiteral("NAME")); }

std::function<QString(const QString &)> HistoryCodeName(std::int64_t type) {
    return [type](const QString &key) { return Get_ZLK1Name(type, ValWhole(key)); };
}

const ProductCacheEntry &HistoryProductOf(const QString &key) { return Products()[Find_ZLCPIndex(ValWhole(key))]; }

std::function<QString(const QStringList &)> HistoryProductNumber(int field) {
    return [field](const QStringList &f) {
        QString text;
        HistoryProductOf(f.value(field)).BAHA.appendTo(text);
        return text;
    };
}

std::function<QString(const QStringList &)> HistoryProductName(int field) {
    return [field](const QStringList &f) {
        QString text;
        HistoryProductOf(f.value(field)).MICE.appendTo(text);
        return text;
    };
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
    documents.setCellType(totals, HistoryDocColumn::Tick, GridCellType::TextBox);
    documents.setBold(totals, HistoryDocColumn::Tick, true);
    return totals;
}

QString TotalsDiscountText(double amount, double tagAmount) {
    return tagAmount == 0 ? QStringLiteral("1.00") : HistoryRateText(amount / tagAmount);
}

void EndDocumentHistoryRun(const ReportContext &context, GridModel &documents, GridModel &lines, int count) {
    FinishHistoryGrid(documents);
    FinishHistoryGrid(lines);
    if (count <= 0)
        context.notice(NoticeNoData, NoHistoryDataText);
}
