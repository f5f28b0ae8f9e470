#pragma once

#include <QChar>
#include <QString>

// Today's served parties: one line in XSHY.TXT in the program folder, the
// day's date and the key of every member or customer served that day in
// the order of the saves, each followed by "‖". The saves write it; the
// party picker offers those parties first.
inline const QString TodayMembersFileName = QStringLiteral("XSHY.TXT");
inline const QChar TodayMembersSeparator = QChar(0x2016);
