#pragma once

#include "core/documentdraft.h"

#include <QString>
#include <optional>

// Today's served parties: one line in XSHY.TXT, the day's date and the key
// of every member or customer served that day in the order of the saves,
// each followed by "‖", so that the pickers offer them first.
inline const QString TodayMembersFileName = QStringLiteral("XSHY.TXT");
inline const QChar TodayMembersSeparator = QChar(0x2016);

// The party a save adds: the till's member, a wholesale document's
// customer; none for every other save.
std::optional<QString> ServedPartyOf(const DocumentDraft &draft);

// The file's new line from its old one: a new day starts it anew, today's
// line gets the party appended; without a party the line stays.
QString TodayMembersLine(const QString &oldLine, const QString &today, const std::optional<QString> &party);

// Rewrites the file in the program folder after a save. Errors are
// ignored: an unreadable file counts as empty, an unwritable one stays as
// it was, and the caller is never interrupted.
void AppendTodayMember(const DocumentDraft &draft);
