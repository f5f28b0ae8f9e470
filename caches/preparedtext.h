#pragma once

#include "caches/cachememory.h"

#include <QStringView>
#include <algorithm>
#include <cstdint>

// A prepared text of a large cache (a picker's row or search text) kept as
// UTF-16 units in a TextArena, one after another, instead of a QString of
// its own each: 300,000 entries' texts would otherwise take a heap block,
// its header and its slack apiece. The text goes with the arena; one made
// again after its entry changed takes new room there, and the old room
// comes back when the cache is emptied.
class PreparedText {
public:
    PreparedText() = default;
    // A copy of text, then more after it, in the arena.
    static PreparedText keep(QStringView text, TextArena &arena, QStringView more = {}) {
        PreparedText kept;
        kept.m_size = static_cast<std::uint32_t>(text.size() + more.size());
        if (kept.m_size == 0) {
            kept.m_units = u"";
            return kept;
        }
        auto *units = reinterpret_cast<char16_t *>(arena.allocate(sizeof(char16_t) * kept.m_size, alignof(char16_t)));
        std::copy(more.utf16(), more.utf16() + more.size(), std::copy(text.utf16(), text.utf16() + text.size(), units));
        kept.m_units = units;
        return kept;
    }

    bool made() const { return m_units != nullptr; }
    QStringView view() const { return QStringView(m_units, static_cast<qsizetype>(m_size)); }
    const char16_t *units() const { return m_units; }

private:
    const char16_t *m_units = nullptr; // none until made
    std::uint32_t m_size = 0;
};
