#pragma once

#include "core/unitofwork.h"

#include <QList>
#include <QString>
#include <cstdint>

class GridModel;

// The ordering of a code table's entries (the dialog Frmb): a copy of the
// entry list that the user reorders one move at a time; the save stores
// each row's position as its PX and puts the cache into the same order.

inline const QString OrderNoRowText = QStringLiteral("||请先选择一行记录");
inline const QString OrderSaveFailedText = QStringLiteral("||Error");
inline const QString OrderListChangedText =
    QStringLiteral("||排序期间有条目已在别处删除，列表已重新读取，请再排一次。");

namespace OrderColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int Name = 5;
} // namespace OrderColumn

QString OrderListLayout();
// Lays the grid out and copies every row of the entry list of the type into
// it, the rows a search has hidden too; the built-in payment methods come
// first, in the order the checkout finds them.
void FillOrderList(GridModel &order, const GridModel &entryList, std::int64_t codeType);

// The rows at the top that no move takes from their places: the built-in
// payment methods (marked fixed) of the payment-method list.
int PinnedOrderRows(const GridModel &order, std::int64_t codeType);

// Moves the active row one place up (the first movable row goes to the
// bottom) or down (the last goes to the first movable place) and keeps it
// active; a pinned row stays where it is. False, after the hint, when no
// row is active.
bool MoveOrderRowUp(GridModel &order, std::int64_t codeType);
bool MoveOrderRowDown(GridModel &order, std::int64_t codeType);

// Stores PX 1 to n by the rows' places, every row with fresh stamps and one
// change key, journalling only the entries whose PX changed; then the
// cached entries of the type take the new order in the slots they already
// hold. One unit of work; Unchanged without rows, RolledBack after a
// failure and its message.
SaveResult<> SaveEntryOrder(const GridModel &order, std::int64_t codeType);

// Whether every row of the order still stands in the database under the
// type; an entry removed elsewhere meanwhile makes the order stale.
bool OrderRowsStillStand(const GridModel &order, std::int64_t codeType);
// Takes out of the cache the entries of the type whose rows are gone.
void DropRemovedCodeEntries(std::int64_t codeType);

// Puts the type's cached entries of these keys into the keys' order, in the
// slots they hold now; entries of the type that are not listed keep their
// slots.
void ReorderCodeCache(std::int64_t codeType, const QList<std::int64_t> &keysInOrder);
