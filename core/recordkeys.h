#pragma once

#include "core/savecontext.h"

#include <QString>
#include <cstdint>
#include <optional>

class SqlValue;

// The 8-digit business keys: the first two digits of this shop's key and
// a 6-digit counter from KEY1, shared by every table. Works on the shared
// connection, so inside a transaction a rollback gives the counter back.
//
// The tag names the table whose K1 the key must not collide with: "K1"
// (ZLK1), "YG" (ZLYG), "SP" (ZLCP), "KH" (ZLKH); it is emptied on return.
// Any other tag is left as it was and nothing is checked.
//
// Throws DbError when no key can be given (no counter row, a counter that
// is not a whole number from 0 to 999998), so the caller's save rolls back.
//
// The shop prefix is the context's; without one, CurrentSaveContext()'s.
std::int64_t NewKey(const SaveContext &context, QString &tag);
std::int64_t NewKey(QString &tag);
std::int64_t NewKey();

struct SaveRequest;
// A key taken in a unit of work of its own, committed at once (a key a
// later save or a whole run carries); none when it could not be taken,
// after the request's failure message.
std::optional<std::int64_t> NewKeyInOwnUnit(const SaveRequest &request);

// The key made from a shop key's first two digits and a counter value.
std::int64_t MakeRecordKey(std::int64_t shopId, std::int64_t counter);

// The highest counter KEY1 may hold: the key keeps six digits of it and
// one more must still be given.
constexpr std::int64_t LastKeyCounter = 999998;

// The counter as NewKey reads it from KEY1: a whole number from 0 to
// LastKeyCounter, stored as a number; none for anything else (Null, text,
// a fraction, a negative or a spent counter).
std::optional<std::int64_t> UsableKeyCounter(const SqlValue &stored);
