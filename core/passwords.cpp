/*
 * Turns typed passwords into libsodium argon2id strings and checks typed text against a stored
 * value that is empty, clear text or such a string. Empty and clear values are settled before
 * libsodium is needed; hashing and verifying both go through requireSodium first. The shared
 * g_cost shapes new hashes only, because a stored string carries its own parameters.
 */
#include "core/passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {

PasswordHashCost g_cost = DefaultPasswordHashCost();

void requireSodium() {
    // sodium_init is safe to call again; below 0 the library cannot work.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

PasswordHashCost DefaultPasswordHashCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost LowestPasswordHashCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void SetPasswordHashCost(const PasswordHashCost &cost) { g_cost = cost; }

bool IsHashedPassword(const QString &stored) { return stored.startsWith(PasswordHashMarker); }

bool PasswordMatches(const QString &typed, const QString &stored) {
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!IsHashedPassword(stored))
        return typed == stored;
    requireSodium();
    const QByteArray hash = stored.toLatin1();
    // PasswordStoredForm hashes the UTF-8 bytes too; changing the encoding on one side would stop
    // existing non-ASCII passwords from matching.
    const QByteArray password = typed.toUtf8();
    // A damaged hash never falls back to the clear comparison.
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

QString PasswordStoredForm(const QString &typed) {
    if (typed.isEmpty())
        return QString();
    requireSodium();
    const QByteArray password = typed.toUtf8();
    // The size includes the terminating zero, which marks the end for fromLatin1.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.constData(), static_cast<unsigned long long>(password.size()),
                              g_cost.operations, g_cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(out);
}
