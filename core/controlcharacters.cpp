/*
 * Looks for control characters in typed text and words the hint that refuses them.
 */
#include "core/controlcharacters.h"

bool HasControlCharacter(QStringView text, bool lineBreaksAllowed) {
    for (const QChar c : text) {
        // Only the line feed is excused; a carriage return is still refused.
        if (lineBreaksAllowed && c == u'\n')
            continue;
        // The two separators have Unicode categories of their own, so the control test alone would
        // miss them.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

QString ControlCharacterHint(const QString &caption) {
    return QStringLiteral("||‘%1’不能有控制字符。").arg(caption);
}
