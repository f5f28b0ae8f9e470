#pragma once

#include "core/documentdraft.h"
#include "core/savecontext.h"

#include <QString>
#include <cstdint>

// The code type of the shop's money accounts: N1 the balance, N2 the
// payment method whose payments go into the account, S1 its name.
constexpr std::int64_t AccountCodeType = 138;

// Moves the balances of the accounts a save pays into or out of, inside the
// caller's unit: the checkout's payment lines of a sale, a recharge or a
// withdrawal to the account linked to each line's method, a settlement or
// a sundry entry's amount (its size) to the account chosen by name. A
// withdrawal and a payment out never take a balance below 0. Each account
// row is stamped with the document's date and time and KD the document key
// (0 for a settlement). True when a balance was posted, for the header's
// ZFGL. A database failure reaches the unit; nothing is caught.
bool Update_ZLK1_Accounts(const SaveContext &context, const DocumentDraft &draft, const QString &date,
                          const QString &time, std::int64_t documentKey);

// A deleted receipt's postings taken back, inside the caller's unit: each
// payment entry of its text, signed and whole, off the first account linked
// to its method (a withdrawal's back on), never below 0. Stamped with the
// deletion's date and time.
void Reverse_ZLK1_Accounts(const SaveContext &context, const QString &paymentText, bool withdrawal,
                           const QString &date, const QString &time);
