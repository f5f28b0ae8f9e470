#pragma once

// The stored shape of a document's rows: one line row in KCLS per line and
// one header row in CGLS per document. The values are worked out by the
// document writers (or the demo shop's seed); these builders only bind them
// to their columns in the table's order, so that every writer stores the
// same columns the same way.

#include "platform/sqlitedb.h"

#include <QList>
#include <QString>
#include <cstdint>

// The key and number that the header and every line of one saved document
// carry, fixed once before the first row.
struct SavedDocument {
    std::int64_t key = 0; // KD
    QString number;       // DH
    bool operator==(const SavedDocument &) const = default;
};

struct BoundColumn {
    QString name;
    SqlValue value;
};
using BoundRow = QList<BoundColumn>;

// "INSERT INTO table (columns) VALUES (?, ...)" and its parameters.
QString InsertStatement(const QString &table, const BoundRow &row);
SqlParams InsertParams(const BoundRow &row);

// A price or amount kept in single precision (a price column of a line):
// the value of its text of at most 7 significant digits.
SqlValue SingleValue(double value);
// An amount rounded to two decimals ("0.00", halves away from zero).
SqlValue MoneyValue(double value);
SqlValue WholeValue(std::int64_t value);

// One line row (KCLS). The amounts are as they are to be stored; the
// columns not named here are always 0.
struct LineRowValues {
    std::int64_t version = 0;      // VE
    std::int64_t operatorId = 0;   // OP
    std::int64_t shop = 0;         // RB: the shop that wrote the row
    std::int64_t documentShop = 0; // BR
    QString date;                  // DT: the document's date
    QString time;                  // TM
    QString writtenOn;             // RQ: the day the row was written
    QString number;                // DH
    std::int64_t changeKey = 0;    // KK
    std::int64_t documentKey = 0;  // KD
    int kind = 0;                  // CS
    int direction = 0;             // FL: 0 none, 1 in, 2 out
    int applied = 0;               // CR
    std::int64_t fromShop = 0;     // CF
    std::int64_t party = 0;        // KH
    std::int64_t employee = 0;     // YG
    std::int64_t product = 0;      // K1
    std::int64_t variant = 0;      // GX
    std::int64_t size = 0;         // GG
    std::int64_t colour = 0;       // XH
    std::int64_t stockBefore = 0;  // YC
    std::int64_t quantity = 0;     // SL
    std::int64_t stockAfter = 0;   // XC
    double cost = 0;               // CB, single precision
    double tagPrice = 0;           // SJ, single precision
    double rate = 0;               // ZK, single precision
    double price = 0;              // XJ, single precision
    int priceBasis = 0;            // JF
    int paymentKind = 0;           // ZF
    int shortage = 0;              // LC
};
BoundRow LineRowColumns(const LineRowValues &v);

// One header row (CGLS). Money columns are stored to two decimals.
struct HeaderRowValues {
    std::int64_t shop = 0;         // RB
    std::int64_t documentShop = 0; // BR
    QString date;                  // DT
    QString time;                  // TM
    std::int64_t version = 0;      // VE
    std::int64_t operatorId = 0;   // OP
    std::int64_t changeKey = 0;    // KK
    std::int64_t documentKey = 0;  // KD
    int kind = 0;                  // CS
    QString writtenOn;             // RQ
    QString number;                // DH
    std::int64_t employee = 0;     // YG
    std::int64_t party = 0;        // KH
    std::int64_t partyLevel = 0;   // KS
    std::int64_t method = 0;       // FS
    std::int64_t fromShop = 0;     // CF
    std::int64_t toShop = 0;       // MD
    std::int64_t bookQuantity = 0; // KJ
    std::int64_t countedQuantity = 0; // BJ
    std::int64_t sourceNumber = 0; // GJ
    std::int64_t stockBefore = 0;  // YC
    std::int64_t quantity = 0;     // SL
    std::int64_t stockAfter = 0;   // XC
    std::int64_t stockValueBefore = 0; // YK
    double goodsValue = 0;         // SK
    double stockValueAfter = 0;    // XK
    double cost = 0;               // CB
    double due = 0;                // YS
    double amount = 0;             // SS
    double settled = 0;            // SD
    double open = 0;               // WS
    QString payment;               // ZF
    std::int64_t pointsBefore = 0, pointsUsed = 0, pointsTopUp = 0, pointsEarned = 0, pointsAfter = 0;
    std::int64_t depositBefore = 0, depositChange = 0, depositAfter = 0;
    std::int64_t giftBefore = 0, giftChange = 0, giftTopUp = 0, giftAfter = 0;
    QString remark;                // BZ
    int shortage = 0;              // LC
    int posted = 0;                // ZFGL
};
BoundRow HeaderRowColumns(const HeaderRowValues &v);

// What the caller of the header writer hands over with the draft: the
// document's key and number, its date and time, this shop's stock and
// stock value before the save (YC, YK), the save's shortage flag (LC) and
// whether an account balance was posted (ZFGL).
struct HeaderFigures {
    SavedDocument document;
    QString date;
    QString time;
    std::int64_t stockBefore = 0;
    std::int64_t stockValueBefore = 0;
    int shortage = 0;
    bool posted = false;
};
