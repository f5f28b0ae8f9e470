#pragma once

#include "caches/packedtexts.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class GridModel;
struct CodeCacheEntry;

// The shop list of 店铺资料 (GridDP), filled from the cached shop entries
// (code type 100): head offices, then branches, then franchise shops, this
// installation's shop first within its kind.

namespace ShopListColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int Kind = 5;     // 总部, 分店, 加盟店 (hidden)
constexpr int ThisShop = 6; // N2 as a tick (hidden)
constexpr int Name = 7;
constexpr int Manager = 8;
constexpr int Phone = 9;
constexpr int Remark = 10;
constexpr int Address = 11;
} // namespace ShopListColumn

// A row's state: the shop kept for purchase returns, which no one modifies.
constexpr std::uint32_t ReturnsShopRow = 1;


QString ShopListLayout();
void LayOutShopList(GridModel &list);

// Refills the list from the code cache.
void FillShopList(GridModel &list);
// Appends the row of the cached shop at the index, numbered n.
void AddShopListRow(GridModel &list, int n, int cacheIndex, const QString &kindText);
// The eleven cells of a shop's row (column 1 on).
QStringList ShopListCells(int n, const CodeCacheEntry &entry, int cacheIndex, const QString &kindText);

// The row whose K1 is the key; 0 when none.
int FindShopListRow(const GridModel &list, std::int64_t key);
// Column 6 of every row again from its cache entry, after a save moved the
// mark of this installation's shop.
void RefreshThisShopTicks(GridModel &list);
