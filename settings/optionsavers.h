#pragma once

#include "core/optionrows.h"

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

enum class OptionSaveResult {
    Skipped,    // a reload in progress, or nothing the saver writes
    Written,    // the row was written (or created) and journalled
    Unchanged,  // no data column changed: nothing written but the key drawn
    RowMissing, // no row or several rows: nothing written, the hint shown
    Failed,     // the database refused: rolled back, the failure shown once
};

// Saves the option from the store. It journals as the settings page (系统设置,
// 1011) whichever screen is current. Rows 362, 366 and 367 are created when
// missing ("ADD") and of several the first is rewritten; every other code
// needs exactly one row and otherwise shows OptionNotSavedHint. After the
// commit the cached row is refreshed, a created row added to the cache.
OptionSaveResult SaveOption(std::int64_t code, const Options &store);
