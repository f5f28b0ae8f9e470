#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Sums kept per whole-number key, in the order the keys were first met:
// open addressing over slots that point into the sums. Faster than a
// GROUP BY for the rankings, which read their rows once and add them up.
// Entry is default-constructible and names its key by KeyField.
template <typename Entry, std::int64_t Entry::*KeyField> class KeyedSums {
public:
    KeyedSums() : m_slots(1024, Empty) {}

    Entry &of(std::int64_t key) {
        std::size_t slot = home(key);
        while (m_slots[slot] != Empty) {
            Entry &entry = m_entries[static_cast<std::size_t>(m_slots[slot])];
            if (entry.*KeyField == key)
                return entry;
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        if ((m_entries.size() + 1) * 2 > m_slots.size()) {
            grow();
            return of(key);
        }
        m_slots[slot] = static_cast<std::int32_t>(m_entries.size());
        Entry &entry = m_entries.emplace_back();
        entry.*KeyField = key;
        return entry;
    }
    std::vector<Entry> take() { return std::move(m_entries); }

private:
    static constexpr std::int32_t Empty = -1;
    std::size_t home(std::int64_t key) const {
        // Fibonacci hashing spreads the keys, which come in runs.
        const auto mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(m_slots.size())));
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, Empty);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = home(m_entries[i].*KeyField);
            while (m_slots[slot] != Empty)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = static_cast<std::int32_t>(i);
        }
    }
    std::vector<std::int32_t> m_slots;
    std::vector<Entry> m_entries;
};
