#pragma once

#include <QString>
#include <QStringView>

// Names and codes are joined into list rows and packed texts by tabs and
// other separators; a control character typed or pasted into one (a tab,
// a line break) would shift every cell after it. The one test of typed
// text for them, and the hint of a refused box.

// A Unicode control character, or a line or paragraph separator. A memo
// may keep its own line breaks (line feeds) when they are allowed.
bool HasControlCharacter(QStringView text, bool lineBreaksAllowed = false);

// "||‘" caption "’不能有控制字符。"
QString ControlCharacterHint(const QString &caption);
