/*
 * Narrows a half-open range from both ends; an all-blank text leaves first == end and gives "".
 */
#include "core/trimblanks.h"

QString TrimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return text.mid(first, end - first);
}
