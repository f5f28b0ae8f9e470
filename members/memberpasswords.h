#pragma once

#include "core/unitofwork.h"

#include <QString>
#include <cstdint>
#include <optional>

// The rules of a member's password (ZLKH.MIMA), without a window. A
// password is stored only in its one-way form; a value of older data
// without the marker is a clear password, accepted as typed until it is
// next set. Typed text is taken without the blanks around it.

inline const QString WrongMemberPasswordText = QStringLiteral("||密 码 错 误");
inline const QString PasswordsDifferText = QStringLiteral("||失败：两次输入密码不一致。");
inline const QString PasswordNotSavedText = QStringLiteral("||保存失败");
// The longest password a box takes.
constexpr int MemberPasswordLength = 20;

enum class PasswordCheck {
    NoMember, // the member is not cached: nothing happens
    Wrong,    // the hint has been shown
    Accepted,
};
// Whether the typed text is the member's password; never re-hashes the
// stored value.
PasswordCheck VerifyMemberPassword(std::int64_t memberKey, const QString &typed);

// How setting a password ended.
struct PasswordSetting {
    enum class Stop {
        None,     // the save ran: see save
        Differs,  // the two entries differ; the hint has been shown
        NoMember, // the member is not cached: nothing happens
    };
    Stop stop = Stop::None;
    // Saved (MIMA, stamp and journal row written and the cache entry
    // refreshed), Unchanged (the member already has that password in its
    // one-way form, or has none and none is set: nothing written) or
    // RolledBack ("||保存失败" shown, nothing changed).
    SaveResult<> save;
    // Whether the dialog closes.
    bool done() const { return stop == Stop::None && !save.rolledBack(); }
};
// Sets the member's password to the first entry when the confirmation
// matches it; both empty removes it.
PasswordSetting SetMemberPassword(std::int64_t memberKey, const QString &password, const QString &confirmation);
