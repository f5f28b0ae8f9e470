/*
 * Turns the values of one header or line row into an ordered list of column and value pairs, and
 * that list into an INSERT text with its parameters. A values struct goes through LineRowColumns
 * or HeaderRowColumns, and the resulting row goes to both InsertStatement and InsertParams, whose
 * results match by position alone. The only change made to a figure is the rounding in SingleValue
 * and MoneyValue. No state is kept between calls.
 */
#include "core/documentrows.h"

#include "core/numbers.h"

#include <QStringList>

// Names and question marks grow in the same loop, so there is one mark for each column: TX and VE
// for table KCLS give "INSERT INTO KCLS (TX,VE) VALUES (?,?)". Table and column names enter the
// text unquoted and must be plain identifiers; the values never enter it. The row needs at least
// one column, as empty brackets are not valid SQL.
QString InsertStatement(const QString &table, const BoundRow &row) {
    QStringList names;
    QStringList marks;
    for (const BoundColumn &c : row) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
           QStringLiteral(") VALUES (") + marks.join(u',') + u')';
}

// Follows the row's order, so it must be given the same unchanged row as InsertStatement; a column
// added or moved between the two calls would bind values to the wrong names.
SqlParams InsertParams(const BoundRow &row) {
    SqlParams params;
    params.reserve(static_cast<std::size_t>(row.size()));
    for (const BoundColumn &c : row)
        params.push_back(c.value);
    return params;
}

// The way through text drops the digits that single precision adds when widened: 19.99 becomes a
// float near 19.9899998, is written as "19.99" and read back as 19.99. A plain cast back to double
// would store the longer number.
SqlValue SingleValue(double value) { return SqlValue(Val(SingleText(static_cast<float>(value)))); }

// Rounds in the text and reads the number back, so 0.125 becomes "0.13" and is stored as the
// number 0.13, not as text.
SqlValue MoneyValue(double value) { return SqlValue(Val(FormatFixed(value, 2))); }

// std::int64_t is long on some platforms and long long on others; the cast gives SqlValue the same
// type on both.
SqlValue WholeValue(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// Each value sits beside its column name, so a pair can only move as a whole. A field added to
// LineRowValues is not stored until it gets an entry here. TX, UP and the run from YXS to XGT have
// no field in the struct and are written as zeros, so the INSERT names them too.
BoundRow LineRowColumns(const LineRowValues &v) {
    const auto whole = [](std::int64_t x) { return WholeValue(x); };
    return {
        {QStringLiteral("TX"), whole(0)},
        {QStringLiteral("VE"), whole(v.version)},
        {QStringLiteral("OP"), whole(v.operatorId)},
        {QStringLiteral("RB"), whole(v.shop)},
        {QStringLiteral("BR"), whole(v.documentShop)},
        {QStringLiteral("DT"), v.date},
        {QStringLiteral("TM"), v.time},
        {QStringLiteral("RQ"), v.writtenOn},
        {QStringLiteral("DH"), v.number},
        {QStringLiteral("KK"), whole(v.changeKey)},
        {QStringLiteral("KD"), whole(v.documentKey)},
        {QStringLiteral("CS"), whole(v.kind)},
        {QStringLiteral("FL"), whole(v.direction)},
        {QStringLiteral("CR"), whole(v.applied)},
        {QStringLiteral("CF"), whole(v.fromShop)},
        {QStringLiteral("KH"), whole(v.party)},
        {QStringLiteral("YG"), whole(v.employee)},
        {QStringLiteral("K1"), whole(v.product)},
        {QStringLiteral("GX"), whole(v.variant)},
        {QStringLiteral("GG"), whole(v.size)},
        {QStringLiteral("XH"), whole(v.colour)},
        {QStringLiteral("YC"), whole(v.stockBefore)},
        {QStringLiteral("SL"), whole(v.quantity)},
        {QStringLiteral("XC"), whole(v.stockAfter)},
        {QStringLiteral("CB"), SingleValue(v.cost)},
        {QStringLiteral("SJ"), SingleValue(v.tagPrice)},
        {QStringLiteral("ZK"), SingleValue(v.rate)},
        {QStringLiteral("XJ"), SingleValue(v.price)},
        {QStringLiteral("JF"), whole(v.priceBasis)},
        {QStringLiteral("ZF"), whole(v.paymentKind)},
        {QStringLiteral("UP"), whole(0)},
        {QStringLiteral("LC"), whole(v.shortage)},
        {QStringLiteral("YXS"), whole(0)},
        {QStringLiteral("MJS"), whole(0)},
        {QStringLiteral("MJT"), SingleValue(0)},
        {QStringLiteral("DGS"), whole(0)},
        {QStringLiteral("DGT"), whole(0)},
        {QStringLiteral("ZGS"), whole(0)},
        {QStringLiteral("ZGT"), whole(0)},
        {QStringLiteral("XGS"), whole(0)},
        {QStringLiteral("XGT"), whole(0)},
    };
}

// Not interchangeable with the line row, though many names recur: ZF is text here and a whole
// number there, and CB is rounded to two decimals here but kept in single precision there. YK is
// bound as a whole number, while SK and XK beside it keep two decimals. KD and DH must be the
// values the document's lines carry.
BoundRow HeaderRowColumns(const HeaderRowValues &v) {
    const auto whole = [](std::int64_t x) { return WholeValue(x); };
    return {
        {QStringLiteral("TX"), whole(0)},
        {QStringLiteral("VE"), whole(v.version)},
        {QStringLiteral("OP"), whole(v.operatorId)},
        {QStringLiteral("RB"), whole(v.shop)},
        {QStringLiteral("BR"), whole(v.documentShop)},
        {QStringLiteral("DT"), v.date},
        {QStringLiteral("TM"), v.time},
        {QStringLiteral("KD"), whole(v.documentKey)},
        {QStringLiteral("KK"), whole(v.changeKey)},
        {QStringLiteral("CS"), whole(v.kind)},
        {QStringLiteral("RQ"), v.writtenOn},
        {QStringLiteral("DH"), v.number},
        {QStringLiteral("YG"), whole(v.employee)},
        {QStringLiteral("KH"), whole(v.party)},
        {QStringLiteral("KS"), whole(v.partyLevel)},
        {QStringLiteral("FS"), whole(v.method)},
        {QStringLiteral("CF"), whole(v.fromShop)},
        {QStringLiteral("MD"), whole(v.toShop)},
        {QStringLiteral("ZT"), whole(0)},
        {QStringLiteral("KJ"), whole(v.bookQuantity)},
        {QStringLiteral("BJ"), whole(v.countedQuantity)},
        {QStringLiteral("GJ"), whole(v.sourceNumber)},
        {QStringLiteral("YC"), whole(v.stockBefore)},
        {QStringLiteral("SL"), whole(v.quantity)},
        {QStringLiteral("XC"), whole(v.stockAfter)},
        {QStringLiteral("YK"), whole(v.stockValueBefore)},
        {QStringLiteral("SK"), MoneyValue(v.goodsValue)},
        {QStringLiteral("XK"), MoneyValue(v.stockValueAfter)},
        {QStringLiteral("CB"), MoneyValue(v.cost)},
        {QStringLiteral("YS"), MoneyValue(v.due)},
        {QStringLiteral("SS"), MoneyValue(v.amount)},
        {QStringLiteral("SD"), MoneyValue(v.settled)},
        {QStringLiteral("WS"), MoneyValue(v.open)},
        {QStringLiteral("ZF"), v.payment},
        {QStringLiteral("JFY"), whole(v.pointsBefore)},
        {QStringLiteral("JFK"), whole(v.pointsUsed)},
        {QStringLiteral("JFB"), whole(v.pointsTopUp)},
        {QStringLiteral("JFG"), whole(v.pointsEarned)},
        {QStringLiteral("JFX"), whole(v.pointsAfter)},
        {QStringLiteral("CKY"), whole(v.depositBefore)},
        {QStringLiteral("CKK"), whole(v.depositChange)},
        {QStringLiteral("CKX"), whole(v.depositAfter)},
        {QStringLiteral("ZKY"), whole(v.giftBefore)},
        {QStringLiteral("ZKK"), whole(v.giftChange)},
        {QStringLiteral("ZKB"), whole(v.giftTopUp)},
        {QStringLiteral("ZKX"), whole(v.giftAfter)},
        {QStringLiteral("BZ"), v.remark},
        {QStringLiteral("UP"), whole(0)},
        {QStringLiteral("LC"), whole(v.shortage)},
        {QStringLiteral("ZFGL"), whole(v.posted)},
    };
}
