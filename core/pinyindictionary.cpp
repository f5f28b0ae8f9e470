/*
 * Builds each seed text from its array of literal pieces, anew at every call.
 */
#include "core/pinyindictionary.h"

namespace {

#include "core/data/pinyindictionary.inc"

template <std::size_t N>
QString Join(const char *const (&parts)[N]) {
    // Joined as bytes and decoded once, so a character may straddle two pieces.
    QByteArray text;
    for (const char *part : parts)
        text += part;
    return QString::fromUtf8(text);
}

} // namespace

QString PinyinSeedT1() { return Join(PinyinSeedT1Parts); }
QString PinyinSeedB1() { return Join(PinyinSeedB1Parts); }
QString PinyinSeedBZ() { return Join(PinyinSeedBZParts); }
QString PolyphoneSeed() { return Join(PolyphoneSeedParts); }
