#pragma once

// The shop's daily bank deposit: one code row of type 197 per date, with
// the amount deposited and the balance left, both as typed.

#include "core/unitofwork.h"

#include <QString>

constexpr std::int64_t DailyDepositCodeType = 197;

// The page's boxes as typed.
struct DailyDepositForm {
    QString date; // the date cell, "yyyy-mm-dd"; empty: today
    QString deposit;
    QString balance;
};

enum class DepositBox { None, Date, Deposit, Balance };
// A date that is no date, or an amount that is no plain number (an empty
// amount is 0), after a hint naming its box; None when it may be saved.
DepositBox CheckDailyDeposit(const DailyDepositForm &form);

// Writes the date's row (the first of that date, any TDX, made live; a new
// one when there is none) with its journal row and brings the code cache up
// to date, in one unit of work: "||保 存 失 败" and nothing kept on a
// failure. Needs the right 402 itself. The value is the cache index.
SaveResult<int> SaveDailyDeposit(const DailyDepositForm &form);
