#include "reportengine/stockhistories.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/builtinentries.h"
#include "core/notices.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportfill.h"

namespace {

using C = ReportCell;

// The code type of the stock-take methods (盘点方式).
constexpr std::int64_t StockTakeMethodCodeType = 132;

std::int64_t documentKind(StockHistoryKind kind) {
    switch (kind) {
    case StockHistoryKind::Take: return 1;
    case StockHistoryKind::In: return 2;
    case StockHistoryKind::Out: return 3;
    }
    return 1;
}

// A stock-take is filtered by the shop that recorded it (RB), a stock
// movement by its own shop (BR). The lines of a stock-take keep their
// saving order within the document.
HistoryStatement statement(const StockHistoryAsk &ask, const QString &columnsAndTable, bool lines) {
    const bool take = ask.kind == StockHistoryKind::Take;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT %1 WHERE ").arg(columnsAndTable);
    if (ask.shop > 0) {
        s.sql += take ? QStringLiteral("RB=? AND ") : QStringLiteral("BR=? AND ");
        s.params.push_back(BoundWhole(ask.shop));
    }
    s.sql += QStringLiteral("CS=? AND DT>=? AND DT<=? ORDER BY DT,KD");
    if (!take || lines)
        s.sql += QStringLiteral(",ID");
    s.params.push_back(BoundWhole(documentKind(ask.kind)));
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
    return s;
}

bool buildsStatements(const StockHistoryAsk &ask) { return ask.allowed && ask.shop >= 0; }

bool isNull(const SqlRow &r, int column) { return r.type(column) == SqlRow::Type::Null; }

double valueOf(const SqlRow &r, int column) {
    return r.type(column) == SqlRow::Type::Text ? Val(StoredValueText(r, column)) : r.real(column);
}

bool bothWhole(const SqlRow &r, int a, int b) {
    return r.type(a) == SqlRow::Type::Integer && r.type(b) == SqlRow::Type::Integer;
}

// later − earlier as stored numbers; empty when either is empty.
QString difference(const SqlRow &r, int later, int earlier) {
    if (isNull(r, later) || isNull(r, earlier))
        return {};
    if (bothWhole(r, later, earlier))
        return QString::number(r.integer(later) - r.integer(earlier));
    return NumberText(valueOf(r, later) - valueOf(r, earlier));
}

// price × quantity as stored numbers; empty when either is empty.
double product(const SqlRow &r, int price, int quantity) { return valueOf(r, price) * valueOf(r, quantity); }
bool hasBoth(const SqlRow &r, int a, int b) { return !isNull(r, a) && !isNull(r, b); }

ReportRow storedRow(const SqlRow &r, int count) {
    ReportRow row;
    row.cells.reserve(count + 1);
    for (int c = 0; c < count; ++c)
        row.cells << StoredValueText(r, c);
    return row;
}

void readTake(const StockHistoryAsk &ask, SqliteDatabase &db, ReportRows &rows) {
    const HistoryStatement docs = *StockDocumentsStatement(ask);
    db.forEachRow(docs.sql, docs.params, [&](const SqlRow &r) {
        ReportRow row = storedRow(r, TakeDocField::Value);
        row.cells << difference(r, 10, 11);
        for (int c = 12; c <= 14; ++c)
            row.cells << StoredValueText(r, c);
        rows.add(std::move(row), 1);
    });
    if (rows.rows(1).empty())
        return;
    const HistoryStatement lines = *StockLinesStatement(ask);
    db.forEachRow(lines.sql, lines.params, [&](const SqlRow &r) {
        ReportRow row = storedRow(r, TakeLineField::Value);
        row.cells << (hasBoth(r, TakeLineField::TagPrice, TakeLineField::Difference)
                          ? HistoryAmountText(product(r, TakeLineField::TagPrice, TakeLineField::Difference))
                          : QString());
        rows.add(std::move(row), 2);
    });
}

void readMove(const StockHistoryAsk &ask, SqliteDatabase &db, ReportRows &rows) {
    const HistoryStatement docs = *StockDocumentsStatement(ask);
    db.forEachRow(docs.sql, docs.params,
                  [&](const SqlRow &r) { rows.add(storedRow(r, MoveDocField::Count), 1); });
    if (rows.rows(1).empty())
        return;
    const HistoryStatement lines = *StockLinesStatement(ask);
    db.forEachRow(lines.sql, lines.params, [&](const SqlRow &r) {
        ReportRow row = storedRow(r, MoveLineField::Amount);
        row.cells << (hasBoth(r, MoveLineField::TagPrice, MoveLineField::Quantity)
                          ? NumberText(product(r, MoveLineField::TagPrice, MoveLineField::Quantity))
                          : QString());
        rows.add(std::move(row), 2);
    });
}

ReportQuery prepared(StockHistoryKind kind, const ReportContext &context) {
    const StockHistoryAsk ask = AskStockHistory(kind, context.definition.viewRights, context.filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadStockHistory(ask, db); };
}

// Names from the caches.
QString employeeName(const QString &key) { return Get_ZLYGField(ValWhole(key), QStringLiteral("NAME")); }
std::function<QString(const QString &)> codeName(std::int64_t type) {
    return [type](const QString &key) { return Get_ZLK1Name(type, ValWhole(key)); };
}

const ProductCacheEntry &productOf(const QString &key) { return Products()[Find_ZLCPIndex(ValWhole(key))]; }

std::function<QString(const QStringList &)> productNumber(int field) {
    return [field](const QStringList &f) {
        QString text;
        productOf(f.value(field)).BAHA.appendTo(text);
        return text;
    };
}

std::function<QString(const QStringList &)> productName(int field) {
    return [field](const QStringList &f) {
        QString text;
        productOf(f.value(field)).MICE.appendTo(text);
        return text;
    };
}

QString ticked(const QStringList &) { return QStringLiteral("1"); }

// The documents' columns both kinds share, up to 员工.
ReportColumnMap documentHead(int id, int doc, int date, int time, int op, int employee) {
    using namespace StockDocColumn;
    return {{.column = Number, .kind = C::Counter},
            {.column = Tick, .compose = ticked},
            {.column = Id, .field = id},
            {.column = Document, .field = doc},
            {.column = Date, .field = date},
            {.column = Date, .kind = C::Note, .field = time},
            {.column = Time, .field = time},
            {.column = 7, .name = employeeName, .field = op},
            {.column = 8, .name = employeeName, .field = employee}};
}

// The remark trimmed in the last column, and as its note when not empty.
void noteRemarks(GridModel &documents, int first) {
    const int col = documents.cols() - 1;
    for (int r = first; r < documents.rows(); ++r) {
        const QString remark = documents.text(r, col);
        if (!remark.isEmpty())
            documents.setNote(r, col, remark);
    }
}

// What every fill does once its documents are in: the ticks become a
// check box, only the ticks stay open, the totals row goes last.
int finishDocuments(GridModel &documents) {
    const int count = documents.rows() - documents.fixedRows();
    if (count <= 0)
        return 0;
    documents.setColumnCellType(StockDocColumn::Tick, GridCellType::CheckBox);
    if (documents.cols() > StockDocColumn::Id)
        documents.setLocked(documents.fixedRows(), StockDocColumn::Id, documents.rows() - 1, documents.cols() - 1,
                            true);
    return count;
}

void endRun(const ReportContext &context, GridModel &documents, GridModel &lines, int count) {
    FinishHistoryGrid(documents);
    FinishHistoryGrid(lines);
    if (count <= 0)
        context.notice(NoticeNoData, NoHistoryDataText);
}

} // namespace

StockHistoryAsk AskStockHistory(StockHistoryKind kind, const QStringList &rights, const ReportFilter &filter) {
    StockHistoryAsk ask;
    ask.kind = kind;
    for (const QString &right : rights)
        if (HasRight(right) > 0) {
            ask.allowed = true;
            break;
        }
    ask.shop = filter.shop;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> StockDocumentsStatement(const StockHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return statement(ask,
                     ask.kind == StockHistoryKind::Take
                         ? QStringLiteral("ID,KD,DT,TM,OP,YG,DH,YC,SL,XC,XK,YK,FS,CF,BZ FROM CGLS")
                         : QStringLiteral("ID,KD,DT,TM,OP,YG,DH,YC,SL,XC,SK,CF,MD,FS,BZ,KJ,KH FROM CGLS"),
                     false);
}

std::optional<HistoryStatement> StockLinesStatement(const StockHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    return statement(ask,
                     ask.kind == StockHistoryKind::Take ? QStringLiteral("KD,DT,K1,GG,XH,YC,XC,SL,SJ FROM KCLS")
                                                        : QStringLiteral("KD,DT,K1,GG,XH,YC,SL,XC,SJ FROM KCLS"),
                     true);
}

ReportRows ReadStockHistory(const StockHistoryAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    if (!buildsStatements(ask))
        return rows;
    if (ask.kind == StockHistoryKind::Take)
        readTake(ask, db, rows);
    else
        readMove(ask, db, rows);
    return rows;
}

ReportQuery QueryStockTakeHistory(const ReportContext &context) { return prepared(StockHistoryKind::Take, context); }

ReportQuery QueryStockMoveHistory(const ReportContext &context, StockMove move) {
    return prepared(move == StockMove::In ? StockHistoryKind::In : StockHistoryKind::Out, context);
}

void FillStockTakeHistory(const ReportContext &context, const ReportRows &rows) {
    GridModel &documents = context.grids[1];
    GridModel &lines = context.grids[2];
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    {
        namespace F = TakeDocField;
        ReportColumnMap map = documentHead(F::Id, F::Document, F::Date, F::Time, F::Operator, F::Employee);
        map.push_back({.column = 9, .field = F::DocNumber});
        map.push_back({.column = 10, .field = F::Before});
        map.push_back({.column = 11, .field = F::Difference});
        map.push_back({.column = 12, .field = F::After});
        map.push_back({.column = 13, .field = F::Value});
        map.push_back({.column = 14, .name = codeName(StockTakeMethodCodeType), .field = F::Method});
        map.push_back({.column = 15, .name = codeName(ShopCodeType), .field = F::Shop});
        map.push_back({.column = 16, .kind = C::Trimmed, .field = F::Remark});
        FillReportRows(documents, rows.rows(1), map);
    }
    noteRemarks(documents, documents.fixedRows());
    const int count = finishDocuments(documents);
    if (count > 0) {
        // Kept for the tick commands, which skip the last row; it shows nothing.
        AddTotalsRow(documents, StockDocColumn::Number, {}, QString());
        documents.setRowHeight(documents.rows() - 1, 0);
        namespace F = TakeLineField;
        FillReportRows(lines, rows.rows(2),
                       {{.column = 1, .kind = C::Counter},
                        {.column = 2, .field = F::Document},
                        {.column = 3, .field = F::Date},
                        {.column = 4, .compose = productNumber(F::Product)},
                        {.column = 4, .kind = C::Tag, .field = F::Product},
                        {.column = 5, .compose = productName(F::Product)},
                        {.column = 6, .name = codeName(SizeCodeType), .field = F::Size},
                        {.column = 7, .name = codeName(ColourCodeType), .field = F::Model},
                        {.column = 8, .field = F::Before},
                        {.column = 9, .field = F::Counted},
                        {.column = 10, .field = F::Difference},
                        {.column = 11, .field = F::TagPrice},
                        {.column = 12, .field = F::Value}});
    }
    endRun(context, documents, lines, count);
}

void FillStockMoveHistory(const ReportContext &context, const ReportRows &rows, StockMove move) {
    GridModel &documents = context.grids[1];
    GridModel &lines = context.grids[2];
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    const std::int64_t methodType = move == StockMove::In ? BuiltInType::StockInMethod : BuiltInType::StockOutMethod;
    const std::vector<ReportRow> &docs = rows.rows(1);
    {
        namespace F = MoveDocField;
        ReportColumnMap map = documentHead(F::Id, F::Document, F::Date, F::Time, F::Operator, F::Employee);
        map.push_back({.column = 9, .field = F::DocNumber});
        map.push_back({.column = 10, .field = F::Before});
        map.push_back({.column = StockDocColumn::MoveQuantity, .field = F::Quantity});
        map.push_back({.column = 12, .field = F::After});
        map.push_back({.column = StockDocColumn::MoveAmount, .field = F::Amount});
        map.push_back({.column = 14, .name = codeName(ShopCodeType), .field = F::FromShop});
        map.push_back({.column = 15, .name = codeName(ShopCodeType), .field = F::ToShop});
        map.push_back({.column = StockDocColumn::MoveMethod, .name = codeName(methodType), .field = F::Method});
        map.push_back({.column = 17, .kind = C::Trimmed, .field = F::Remark});
        FillReportRows(documents, docs, map);
    }
    const int first = documents.fixedRows();
    noteRemarks(documents, first);
    // A stock-in from a purchase: the supplier and the purchased quantity
    // as the method's note, the quantity dark red when fewer or more came.
    for (std::size_t i = 0; i < docs.size() && first + static_cast<int>(i) < documents.rows(); ++i) {
        const QStringList &f = docs[i].cells;
        const QString purchased = f.value(MoveDocField::Purchased);
        const double kj = Val(purchased);
        if (!(kj > 0))
            continue;
        const int row = first + static_cast<int>(i);
        documents.setNote(row, StockDocColumn::MoveMethod,
                          Get_ZLKHField(ValWhole(f.value(MoveDocField::Supplier)), QStringLiteral("NAME")) +
                              QStringLiteral(" (采购数=") + purchased + u')');
        documents.setForeColour(row, StockDocColumn::MoveQuantity,
                                kj == Val(f.value(MoveDocField::Quantity)) ? BlackColour : DarkRedColour);
    }
    const int count = finishDocuments(documents);
    if (count > 0) {
        documents.setTopRow(1);
        AddTotalsRow(documents, StockDocColumn::Number, {StockDocColumn::MoveQuantity, StockDocColumn::MoveAmount},
                     QString::number(count), {.fore = {}, .merges = {{StockDocColumn::Tick, 9}}});
        const int totals = documents.rows() - 1;
        documents.setCellType(totals, StockDocColumn::Tick, GridCellType::TextBox);
        documents.setBold(totals, StockDocColumn::Tick, true);
        namespace F = MoveLineField;
        const auto labelCode = [](const QStringList &f) {
            return VariantLabelCode(productOf(f.value(F::Product)).K1, ValWhole(f.value(F::Size)),
                                    ValWhole(f.value(F::Model)));
        };
        FillReportRows(lines, rows.rows(2),
                       {{.column = 1, .kind = C::Counter},
                        {.column = 2, .field = F::Document},
                        {.column = 3, .field = F::Date},
                        {.column = 4, .compose = productNumber(F::Product)},
                        {.column = 5, .compose = productName(F::Product)},
                        {.column = 6, .name = codeName(SizeCodeType), .field = F::Size},
                        {.column = 7, .name = codeName(ColourCodeType), .field = F::Model},
                        {.column = 8, .field = F::Product},
                        {.column = 9, .field = F::Before},
                        {.column = 10, .field = F::Quantity},
                        {.column = 11, .field = F::After},
                        {.column = 12, .field = F::TagPrice},
                        {.column = 13, .field = F::Amount},
                        {.column = 14, .compose = labelCode}});
    }
    endRun(context, documents, lines, count);
}
