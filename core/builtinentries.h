#pragma once

#include <QList>
#include <QStringList>
#include <cstdint>

// The code entries every database is built with that the program relies
// on: the checkout needs 现金, 银行卡 and 存款 as its first three payment
// methods, the stock screens offer the stock-in and stock-out methods.
// They carry the fixed mark (N1 = 1), so that the code-table screen
// neither deletes, renames nor moves them.

struct BuiltInEntries {
    std::int64_t codeType;
    QStringList names; // in their seeded order
};

namespace BuiltInType {
constexpr std::int64_t PaymentMethod = 137;
constexpr std::int64_t StockInMethod = 104;
constexpr std::int64_t StockOutMethod = 105;
} // namespace BuiltInType

// The payment methods in the order the checkout finds them.
const QStringList &BuiltInPaymentMethods();
// Every type whose seeded entries carry the mark, with their names.
const QList<BuiltInEntries> &MarkedBuiltInEntries();

// The start-up step after the indexes: the built-in entries of a database
// made before they were marked gain the mark, in one unit of work. The
// number of entries marked; -1 when the unit rolled back (after its
// message).
int MarkBuiltInEntries();
