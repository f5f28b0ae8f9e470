/*
 * Reads the stock documents of one kind, shop and date range together with their lines, and shows
 * them in two grids. The filter and the right are first frozen into a StockHistoryAsk; the query
 * closure carries that copy to the worker, where the statements are built and the rows collected
 * as texts; the fill functions then turn codes into names and write the cells. Three lists have to
 * agree for this to work: the column order in each SELECT, the field constants in the header, and
 * the column maps in the fills. A column added to one must be followed through the other two.
 */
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
#include "reportengine/documenthistoryfill.h"

namespace {

using C = ReportCell;

// The code type of the stock-take methods (盘点方式).
constexpr std::int64_t StockTakeMethodCodeType = 132;

// The value compared with CS in both the document and the line table. The switch has no default,
// so a compiler can warn when a new kind is added; the last return serves only a value outside the
// enum.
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
    // For the lines of a stock-in of shop 3 this ends as WHERE BR=? AND CS=? AND DT>=? AND DT<=?
    // ORDER BY DT,KD,ID, with 3, 2, from and to bound in that order.
    s.sql = QStringLiteral("SELECT %1 WHERE ").arg(columnsAndTable);
    // Shop 0 means all shops and adds no condition. A negative key does not get this far, as
    // buildsStatements turns it away.
    if (ask.shop > 0) {
        s.sql += take ? QStringLiteral("RB=? AND ") : QStringLiteral("BR=? AND ");
        // Bound in the same branch that writes its placeholder. The placeholders are positional,
        // so the shop has to come before the kind and the dates.
        s.params.push_back(BoundWhole(ask.shop));
    }
    s.sql += QStringLiteral("CS=? AND DT>=? AND DT<=? ORDER BY DT,KD");
    // ID settles the order of rows with equal DT and KD. The one statement without it is that of
    // the stock-take documents.
    if (!take || lines)
        s.sql += QStringLiteral(",ID");
    s.params.push_back(BoundWhole(documentKind(ask.kind)));
    // The days are yyyy-mm-dd texts, whose alphabetical order is also their date order, so the two
    // comparisons include both end days.
    s.params.push_back(ask.from);
    s.params.push_back(ask.to);
    return s;
}

// The one gate for the whole read. Both statement functions and ReadStockHistory ask it, which is
// why readTake and readMove may dereference the optional statements without a test.
bool buildsStatements(const StockHistoryAsk &ask) { return ask.allowed && ask.shop >= 0; }

bool isNull(const SqlRow &r, int column) { return r.type(column) == SqlRow::Type::Null; }

bool bothWhole(const SqlRow &r, int a, int b) {
    return r.type(a) == SqlRow::Type::Integer && r.type(b) == SqlRow::Type::Integer;
}

// later − earlier as stored numbers; empty when either is empty.
QString difference(const SqlRow &r, int later, int earlier) {
    // A null on either side gives an empty text, so a value that was not recorded is not shown as
    // a difference of 0.
    if (isNull(r, later) || isNull(r, earlier))
        return {};
    // Two integers are subtracted as integers and so stay exact beyond the range of a double:
    // later 12 and earlier 15 give -3. Any other mix goes through StoredNumber as floating point.
    if (bothWhole(r, later, earlier))
        return QString::number(r.integer(later) - r.integer(earlier));
    return NumberText(StoredNumber(r, later) - StoredNumber(r, earlier));
}

// price × quantity as stored numbers; empty when either is empty.
double product(const SqlRow &r, int price, int quantity) { return StoredNumber(r, price) * StoredNumber(r, quantity); }
// Asked before product, which returns a bare number and so cannot tell an empty result from 0.
bool hasBoth(const SqlRow &r, int a, int b) { return !isNull(r, a) && !isNull(r, b); }

void readTake(const StockHistoryAsk &ask, SqliteDatabase &db, ReportRows &rows) {
    const HistoryStatement docs = *StockDocumentsStatement(ask);
    db.forEachRow(docs.sql, docs.params, [&](const SqlRow &r) {
        // Copies SQL columns 0 to 9, whose positions equal their field numbers. Value, field 10,
        // is not stored and has to be appended next.
        ReportRow row = StoredRow(r, TakeDocField::Value);
        // XK minus YK: 500 and 620 give -120. Two SQL columns become one cell here, so every later
        // field sits one below its column.
        row.cells << difference(r, 10, 11);
        // Columns 12 to 14 (FS, CF, BZ) land in fields 11 to 13: Method, Shop and Remark. The
        // order of these appends is what gives the cells their field numbers.
        for (int c = 12; c <= 14; ++c)
            row.cells << StoredValueText(r, c);
        rows.add(std::move(row), 1);
    });
    // Without documents there is nothing for lines to belong to, and the second statement is not
    // run.
    if (rows.rows(1).empty())
        return;
    const HistoryStatement lines = *StockLinesStatement(ask);
    db.forEachRow(lines.sql, lines.params, [&](const SqlRow &r) {
        // Here the SQL columns and the field numbers match up to TagPrice, so the same constants
        // may index both the SQL row and the finished cells.
        ReportRow row = StoredRow(r, TakeLineField::Value);
        // The tag price times the counted difference, so a shortage is negative: 99 and -2 make
        // -198. The empty text in the other case still adds a cell, which keeps the row at its
        // full length.
        row.cells << (hasBoth(r, TakeLineField::TagPrice, TakeLineField::Difference)
                          ? HistoryAmountText(product(r, TakeLineField::TagPrice, TakeLineField::Difference))
                          : QString());
        rows.add(std::move(row), 2);
    });
}

void readMove(const StockHistoryAsk &ask, SqliteDatabase &db, ReportRows &rows) {
    const HistoryStatement docs = *StockDocumentsStatement(ask);
    // All 17 columns are taken as they stand, so the SELECT order is the field order of
    // MoveDocField, with no cell computed.
    db.forEachRow(docs.sql, docs.params,
                  [&](const SqlRow &r) { rows.add(StoredRow(r, MoveDocField::Count), 1); });
    if (rows.rows(1).empty())
        return;
    const HistoryStatement lines = *StockLinesStatement(ask);
    db.forEachRow(lines.sql, lines.params, [&](const SqlRow &r) {
        // Copies columns 0 to 8; the amount appended below becomes field 9.
        ReportRow row = StoredRow(r, MoveLineField::Amount);
        row.cells << (hasBoth(r, MoveLineField::TagPrice, MoveLineField::Quantity)
                          ? NumberText(product(r, MoveLineField::TagPrice, MoveLineField::Quantity))
                          : QString());
        rows.add(std::move(row), 2);
    });
}

ReportQuery prepared(StockHistoryKind kind, const ReportContext &context) {
    // Settled before the closure is made and captured by value. The worker ignores the context it
    // is given, so a filter changed meanwhile cannot alter a read under way.
    const StockHistoryAsk ask = AskStockHistory(kind, context.definition.viewRights, context.filter);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadStockHistory(ask, db); };
}

} // namespace

StockHistoryAsk AskStockHistory(StockHistoryKind kind, const QStringList &rights, const ReportFilter &filter) {
    StockHistoryAsk ask;
    ask.kind = kind;
    // A missing right is recorded, not reported. The ask is still returned complete, and the
    // refusal happens when statements are wanted.
    ask.allowed = HoldsAnyRight(rights);
    ask.shop = filter.shop;
    ask.from = HistoryDayText(filter.from);
    ask.to = HistoryDayText(filter.to);
    return ask;
}

std::optional<HistoryStatement> StockDocumentsStatement(const StockHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    // A stock-take selects XK and YK for its value difference; a movement selects the stored SK
    // instead, and adds MD, KJ and KH for the target shop, the purchased quantity and the
    // supplier.
    return statement(ask,
                     ask.kind == StockHistoryKind::Take
                         ? QStringLiteral("ID,KD,DT,TM,OP,YG,DH,YC,SL,XC,XK,YK,FS,CF,BZ FROM CGLS")
                         : QStringLiteral("ID,KD,DT,TM,OP,YG,DH,YC,SL,XC,SK,CF,MD,FS,BZ,KJ,KH FROM CGLS"),
                     false);
}

std::optional<HistoryStatement> StockLinesStatement(const StockHistoryAsk &ask) {
    if (!buildsStatements(ask))
        return std::nullopt;
    // The two lists differ in the order of SL and XC: a stock-take has the counted stock before
    // the difference, a movement the quantity before the resulting stock. The line field constants
    // follow this.
    return statement(ask,
                     ask.kind == StockHistoryKind::Take ? QStringLiteral("KD,DT,K1,GG,XH,YC,XC,SL,SJ FROM KCLS")
                                                        : QStringLiteral("KD,DT,K1,GG,XH,YC,SL,XC,SJ FROM KCLS"),
                     true);
}

ReportRows ReadStockHistory(const StockHistoryAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    // A refused ask returns the same empty rows as a period without documents, so the fills need
    // no case of their own for it.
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
    // Both grids are emptied before anything else. Without documents the lines are not filled
    // below, and those of the previous run would otherwise stay.
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    {
        namespace F = TakeDocField;
        // Gives the columns shared by the document histories; the ones pushed after it start at
        // column 9.
        ReportColumnMap map = DocumentHeadColumns(F::Id, F::Document, F::Date, F::Time, F::Operator, F::Employee);
        map.push_back({.column = 9, .field = F::DocNumber});
        map.push_back({.column = 10, .field = F::Before});
        map.push_back({.column = 11, .field = F::Difference});
        map.push_back({.column = 12, .field = F::After});
        map.push_back({.column = 13, .field = F::Value});
        map.push_back({.column = 14, .name = HistoryCodeName(StockTakeMethodCodeType), .field = F::Method});
        map.push_back({.column = 15, .name = HistoryCodeName(ShopCodeType), .field = F::Shop});
        map.push_back({.column = 16, .kind = C::Trimmed, .field = F::Remark});
        FillReportRows(documents, rows.rows(1), map);
    }
    // Works on the grid alone, so it has to follow the fill that puts the remarks there.
    NoteDocumentRemarks(documents);
    const int count = FinishDocumentRows(documents, true);
    if (count > 0) {
        // Kept for the tick commands, which skip the last row; it shows nothing.
        AddTotalsRow(documents, HistoryDocColumn::Number, {}, QString());
        // The totals row was just added, so it is the last one; height 0 hides it while it still
        // counts as a row.
        documents.setRowHeight(documents.rows() - 1, 0);
        namespace F = TakeLineField;
        FillReportRows(lines, rows.rows(2),
                       {{.column = 1, .kind = C::Counter},
                        {.column = 2, .field = F::Document},
                        {.column = 3, .field = F::Date},
                        {.column = 4, .kind = C::Tag, .field = F::Product},
                        {.column = 6, .name = HistoryCodeName(SizeCodeType), .field = F::Size},
                        {.column = 7, .name = HistoryCodeName(ColourCodeType), .field = F::Model},
                        {.column = 8, .field = F::Before},
                        {.column = 9, .field = F::Counted},
                        {.column = 10, .field = F::Difference},
                        {.column = 11, .field = F::TagPrice},
                        {.column = 12, .field = F::Value}});
        // A second pass over rows that already exist: it works on columns 4 and 5 from the product
        // key, which is why the map above has no column 5.
        FillProductColumns(lines, rows.rows(2), F::Product, 4, 5);
    }
    // Runs with a count of 0 as well, so the closing steps are not skipped when nothing was found.
    EndDocumentHistoryRun(context, documents, lines, count);
}

void FillStockMoveHistory(const ReportContext &context, const ReportRows &rows, StockMove move) {
    GridModel &documents = context.grids[1];
    GridModel &lines = context.grids[2];
    ResetHistoryGrid(documents, 1);
    ResetHistoryGrid(lines, 1);
    // Stock-in and stock-out methods are separate code types; the wrong one would name a method
    // number from the other list.
    const std::int64_t methodType = move == StockMove::In ? BuiltInType::StockInMethod : BuiltInType::StockOutMethod;
    const std::vector<ReportRow> &docs = rows.rows(1);
    {
        namespace F = MoveDocField;
        ReportColumnMap map = DocumentHeadColumns(F::Id, F::Document, F::Date, F::Time, F::Operator, F::Employee);
        map.push_back({.column = 9, .field = F::DocNumber});
        map.push_back({.column = 10, .field = F::Before});
        map.push_back({.column = StockDocColumn::MoveQuantity, .field = F::Quantity});
        map.push_back({.column = 12, .field = F::After});
        map.push_back({.column = StockDocColumn::MoveAmount, .field = F::Amount});
        map.push_back({.column = 14, .name = HistoryCodeName(ShopCodeType), .field = F::FromShop});
        map.push_back({.column = 15, .name = HistoryCodeName(ShopCodeType), .field = F::ToShop});
        map.push_back({.column = StockDocColumn::MoveMethod, .name = HistoryCodeName(methodType), .field = F::Method});
        map.push_back({.column = 17, .kind = C::Trimmed, .field = F::Remark});
        FillReportRows(documents, docs, map);
    }
    const int first = documents.fixedRows();
    NoteDocumentRemarks(documents);
    // A stock-in from a purchase: the supplier and the purchased quantity
    // as the method's note, the quantity dark red when fewer or more came.
    for (std::size_t i = 0; i < docs.size() && first + static_cast<int>(i) < documents.rows(); ++i) {
        // Document i stands in grid row first + i, in the order it was filled. Sorting the grid
        // before this loop would put notes on the wrong documents.
        const QStringList &f = docs[i].cells;
        const QString purchased = f.value(MoveDocField::Purchased);
        const double kj = Val(purchased);
        // Written as a negation so that NaN is skipped along with 0 and negative numbers.
        // Documents without a purchased quantity keep their method cell without this note.
        if (!(kj > 0))
            continue;
        const int row = first + static_cast<int>(i);
        // Purchased and Supplier have no column of their own and are read from the row's cells.
        // The note reads as the supplier's name followed by, for example, (采购数=120).
        documents.setNote(row, StockDocColumn::MoveMethod,
                          Get_ZLKHField(ValWhole(f.value(MoveDocField::Supplier)), QStringLiteral("NAME")) +
                              QStringLiteral(" (采购数=") + purchased + u')');
        // With 120 purchased, a quantity of 118 or 125 turns dark red and exactly 120 is set to
        // black.
        documents.setForeColour(row, StockDocColumn::MoveQuantity,
                                kj == Val(f.value(MoveDocField::Quantity)) ? BlackColour : DarkRedColour);
    }
    const int count = FinishDocumentRows(documents, true);
    if (count > 0) {
        // Unlike the stock-take's hidden row, this one shows sums, of the quantity and amount
        // columns. It comes after FinishDocumentRows because it needs the document count.
        AddDocumentTotalsRow(documents, count, {StockDocColumn::MoveQuantity, StockDocColumn::MoveAmount});
        namespace F = MoveLineField;
        FillReportRows(lines, rows.rows(2),
                       {{.column = 1, .kind = C::Counter},
                        {.column = 2, .field = F::Document},
                        {.column = 3, .field = F::Date},
                        {.column = 6, .name = HistoryCodeName(SizeCodeType), .field = F::Size},
                        {.column = 7, .name = HistoryCodeName(ColourCodeType), .field = F::Model},
                        {.column = 8, .field = F::Product},
                        {.column = 9, .field = F::Before},
                        {.column = 10, .field = F::Quantity},
                        {.column = 11, .field = F::After},
                        {.column = 12, .field = F::TagPrice},
                        {.column = 13, .field = F::Amount}});
        // The label code (条码) of each line's product and variant.
        const std::vector<ReportRow> &lineRows = rows.rows(2);
        // The result runs parallel to lineRows, entry i being the product cache index for line i,
        // so the loop below need not look the products up again.
        const std::vector<int> products = FillProductColumns(lines, lineRows, F::Product, 4, 5);
        for (std::size_t i = 0; i < products.size(); ++i) {
            const QStringList &f = lineRows[i].cells;
            // The label code is built from the product's K1 with the line's size and model keys,
            // taken from the raw cells because the grid already shows names in their place.
            lines.setText(lines.fixedRows() + static_cast<int>(i), 14,
                          VariantLabelCode(Products()[products[i]].K1, ValWhole(f.value(F::Size)),
                                           ValWhole(f.value(F::Model))));
        }
    }
    EndDocumentHistoryRun(context, documents, lines, count);
}
