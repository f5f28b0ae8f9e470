/*
 * Converts only when a lower-case ASCII letter or any non-ASCII character appears.
 */
#include "core/uppertext.h"

QString UpperText(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return text.toUpper();
    }
    return text;
}
