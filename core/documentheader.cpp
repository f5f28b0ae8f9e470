/*
 * Works out a header button's key and its text colour from the header's values.
 */
#include "core/documentheader.h"

#include "core/numbers.h"

std::int64_t HeaderField::key() const { return ValWhole(tag); }

QColor StateColour(bool marked) { return marked ? DarkRedColour : BlackColour; }

QColor HeaderForeColour(const DocumentHeader &header, const HeaderField &field) {
    // Fields are told apart by address, not by content: a copy of header.date would come out
    // black.
    if (&field == &header.date)
        return StateColour(!header.followsToday);
    if (&field == &header.till.points)
        return StateColour(header.till.pointsShort);
    if (&field == &header.till.gift)
        return StateColour(header.till.giftShort);
    return BlackColour;
}
