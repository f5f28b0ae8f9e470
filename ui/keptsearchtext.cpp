/*
 * Holds a single string, created empty on the first call, that callers read and change through the
 * returned reference.
 */
#include "ui/keptsearchtext.h"

QString &KeptSearchText() {
    static QString kept;
    return kept;
}
