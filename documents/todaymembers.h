#pragma once

#include "core/documentdraft.h"
#include "core/todaymembersfile.h"

#include <QString>
#include <optional>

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
