#pragma once

#include "core/optionrows.h"
#include "core/unitofwork.h"

#include <QString>
#include <cstdint>
#include <optional>

class Options;

// The savers of the settings page: each change of an option rewrites that
// option's one row of ZLK1 from the option store, stamped, journalled and
// refreshed in the code cache, as one unit of work.

inline const QString OptionNotSavedHint = QStringLiteral("||此选项未能保存：数据库中没有该选项记录或记录重复");

// Option numbers are kept as 32-bit whole numbers.
constexpr std::int64_t LargestOptionNumber = 2147483647;

// A number box's value as stored: the leading number of its text, made
// positive, to the nearest whole number (halves to even) and at most
// LargestOptionNumber; 0 for a text that does not begin with a number.
std::int64_t OptionNumber(const QString &text);

// The data columns the saver of the code writes, read from the store; none
// for the codes the page never saves (307, 308, 314, 326, 363, 364, 350 and
// every code outside the options) and for a rounding rule that is none of
// the three.
std::optional<OptionRowValues> OptionRowFromStore(std::int64_t code, const Options &store);

// The key a created row gets: 10000000 plus the code, for 366 the first
// five digits of the shop's key followed by 366; 0 for the codes whose row
// is never created.
std::int64_t CreatedOptionKey(std::int64_t code, std::int64_t shopId);

// Saves the option from the store. It journals as the settings page (系统设置,
// 1011) whichever screen is current. Rows 362, 366 and 367 are created when
// missing ("ADD") and of several the first is rewritten; every other code
// needs exactly one row and otherwise is not saved: nothing written,
// OptionNotSavedHint shown, RolledBack. A row whose data columns stay as
// they were is not written, yet the key drawn for its stamp stays drawn
// (Unchanged); during a reload, and for what the saver never writes,
// nothing happens (Unchanged). The cached row follows the saved one, a
// created row is added to the cache.
SaveResult<> SaveOption(std::int64_t code, const Options &store);
