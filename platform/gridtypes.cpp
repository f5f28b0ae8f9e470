/*
 * Tells numeric texts from others and turns alignment codes into Qt flags.
 */
#include "platform/gridtypes.h"

#include <cmath>

// On false, *value keeps what it held; value may be null.
bool IsGridNumber(const QString &text, double *value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // A NaN would compare with no other number, and both read as names here.
    if (!ok || !std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

// Code 6 gives 6 / 4 = 1, left, and 6 % 4 = 2, centred vertically; code 0 lets numericText pick
// the side and centres vertically.
Qt::Alignment GridAlignmentFlags(int code, bool numericText) {
    Qt::Alignment flags;
    switch ((code / 4) % 4) {
    case 1: flags = Qt::AlignLeft; break;
    case 2: flags = Qt::AlignHCenter; break;
    case 3: flags = Qt::AlignRight; break;
    default: flags = numericText ? Qt::AlignRight : Qt::AlignLeft; break;
    }
    switch (code % 4) {
    case 1: flags |= Qt::AlignTop; break;
    case 2: flags |= Qt::AlignVCenter; break;
    case 3: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignVCenter; break;
    }
    return flags;
}
