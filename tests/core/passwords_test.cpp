/*
 * Checks how a typed password is compared with the value stored for it, and how a new password
 * becomes that value. A stored value that is not a hash is compared as plain text, while a salted
 * hash is matched only by the password it was made from. The hashing cost is one program-wide
 * setting: the fixture lowers it before each test and puts the default back afterwards.
 */
#include "core/passwords.h"

#include <gtest/gtest.h>

namespace {

class PasswordsTest : public ::testing::Test {
protected:
    PasswordsTest() { SetPasswordHashCost(LowestPasswordHashCost()); }
    ~PasswordsTest() override { SetPasswordHashCost(DefaultPasswordHashCost()); }
};

struct MatchCase {
    const char *typed;
    const char *stored;
    bool matches;
};

// Stored values that are not hashed: an old database's clear passwords
// and the empty value of a new employee.
TEST_F(PasswordsTest, ClearAndEmptyStoredValuesCompareAsText) {
    // "$argon2i" matches itself as text, so that beginning alone does not make a stored value a
    // hash.
    const MatchCase cases[] = {
        {"", "", true},          {"x", "", false},        {" ", "", false},
        {"abc", "abc", true},    {"ABC", "abc", false},   {"abc ", "abc", false},
        {"", "abc", false},      {"密码1", "密码1", true}, {"$argon2i", "$argon2i", true},
    };
    for (const MatchCase &c : cases) {
        EXPECT_EQ(PasswordMatches(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.matches)
            << c.typed << " / " << c.stored;
    }
    // A Null column reads as a null text.
    EXPECT_TRUE(PasswordMatches(QString(), QString()));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("0"), QString()));
}

TEST_F(PasswordsTest, StoredFormIsASaltedHashThatMatchesOnlyItsPassword) {
    const QString stored = PasswordStoredForm(QStringLiteral("店长2026"));
    EXPECT_TRUE(stored.startsWith(PasswordHashMarker));
    EXPECT_TRUE(IsHashedPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("店长2026")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("店长2026"), stored));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("店长2025"), stored));
    EXPECT_FALSE(PasswordMatches(QString(), stored));
    // The hash text itself is not a password.
    EXPECT_FALSE(PasswordMatches(stored, stored));
    // Salted: the same password hashes differently each time.
    EXPECT_NE(PasswordStoredForm(QStringLiteral("店长2026")), stored);
}

TEST_F(PasswordsTest, EmptyNewPasswordIsStoredEmpty) {
    EXPECT_EQ(PasswordStoredForm(QString()), QString());
    EXPECT_TRUE(PasswordMatches(QString(), PasswordStoredForm(QString())));
}

TEST_F(PasswordsTest, ValuesHashedAtAnotherCostStillMatch) {
    // One operation more and twice the memory of the cost in force at the check below, so the
    // match must not depend on the current setting.
    SetPasswordHashCost({LowestPasswordHashCost().operations + 1, LowestPasswordHashCost().memoryBytes * 2});
    const QString stored = PasswordStoredForm(QStringLiteral("abc"));
    SetPasswordHashCost(LowestPasswordHashCost());
    EXPECT_TRUE(PasswordMatches(QStringLiteral("abc"), stored));
}

TEST_F(PasswordsTest, DamagedHashMatchesNothing) {
    QString stored = PasswordStoredForm(QStringLiteral("abc"));
    // The front of the text keeps its marker, so the value still counts as a hash. Falling back to
    // text comparison would let it match itself.
    stored.chop(4);
    EXPECT_FALSE(PasswordMatches(QStringLiteral("abc"), stored));
    EXPECT_FALSE(PasswordMatches(stored, stored));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("x"), PasswordHashMarker));
}

} // namespace
