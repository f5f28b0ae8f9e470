#pragma once

#include <QString>
#include <cstdint>

// Login passwords (ZLYG.PASS) are kept only in a one-way form: libsodium's
// argon2id string, told from an older clear value by its "$argon2id$"
// marker. A clear value is compared as text until the password is next set.

inline const QString PasswordHashMarker = QStringLiteral("$argon2id$");

// Whether the typed text is the password the stored value stands for. A
// Null or empty stored value matches only the empty text; a hashed value
// the text that hashes to it; anything else is a clear password that must
// be equal, case included.
bool PasswordMatches(const QString &typed, const QString &stored);

// The value to store for a new password: the salted hash, or "" for the
// empty password (a new employee's). Throws std::runtime_error when
// hashing fails (out of memory), so nothing weaker is ever stored.
QString PasswordStoredForm(const QString &typed);

// Whether a stored value is in the hashed form.
bool IsHashedPassword(const QString &stored);

// The work the hash costs. The default is libsodium's interactive level;
// tests lower it to the minimum to stay quick. A stored value carries its
// own cost, so values made at any level keep matching.
struct PasswordHashCost {
    std::uint64_t operations;
    std::size_t memoryBytes;
};
PasswordHashCost DefaultPasswordHashCost();
PasswordHashCost LowestPasswordHashCost();
void SetPasswordHashCost(const PasswordHashCost &cost);
