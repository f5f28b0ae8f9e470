#pragma once

#include "core/unitofwork.h"
#include "masterdata/shoplist.h"

#include <QString>
#include <cstdint>

class CodeCache;
class GridModel;

// Storing a shop (code type 100) from the shop face of the entry dialog.

inline const QString ShopNameMissingText = QStringLiteral("||‘店名’没有填写，不能保存。");
inline const QString ShopNumbersUsedUpText = QStringLiteral("||店铺编号已用完，不能新增店铺。");
inline const QString ShopSaveFailedText = QStringLiteral("||保存失败");

// The shop face as the save reads it.
struct ShopForm {
    QString name;
    ShopDetails details;
    QString remark;
};

// The shop number (K1) for a new shop: a two-digit prefix followed by
// "000000", the prefix one above the highest in use (11 for the first
// shop); past 99 the first free of 12 to 19, 10, 11 and 20 to 99; 0 when
// all 90 are taken. The prefix is the one NewKey puts before every key
// made at that shop, so no two shops may share it.
std::int64_t NextShopNumber(const CodeCache &codes);

// The boxes of the shop face a check can find wanting.
enum class ShopBox { None, Name, Phone, Manager, Address, Remark };

// Whether the shop can be saved: a name, no "‖" or control character in
// the phone, manager and address, which are packed into one text, and no
// control character in the name and the remark (its line breaks aside),
// which the lists show. The first failing box after its hint; None when it
// may be saved.
ShopBox Check_ZLK1Shop(const ShopForm &form);

struct ShopSaveRequest {
    bool adding = false;
    std::int64_t id = 0; // the row changed (not adding)
};

// Writes the shop row with its stamp and journal and brings the cache up to
// date, in one unit of work; the value is the saved shop's cache entry.
// While no shop is confirmed (the save context holds no shop type) the shop
// saved becomes this installation's shop (N2 1, and no other row keeps the
// mark) and a new one is a head office; once one is confirmed a new shop is
// a branch (N1 2, N2 0) and a change keeps N1 and N2. A new shop without a
// free number is refused and nothing is written (RolledBack).
SaveResult<int> Save_ZLK1Shop(const ShopForm &form, const ShopSaveRequest &request);

// The shop list after a save: a new shop appended, a changed one rewritten
// in the row, both as the list shows the stored entry; every row's 本店
// tick follows the cache.
void WriteSavedShopRow(GridModel &list, bool adding, int row, int cacheIndex);
