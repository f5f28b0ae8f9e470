#pragma once

#include "caches/cachememory.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <vector>

// The index of a large cache by a lookup key: one flat table of (hash,
// entry index) slots, filled by open addressing, so that a million keys take
// a few bytes each and no allocation of their own. Several slots may share
// a hash (a key held by several entries, or two keys whose hashes meet); a
// lookup hands each candidate to the caller, which compares the entry's
// own key, and answers what a walk of the cache array would find: the
// lowest index that holds the key (a walk from entry 1) or the highest (a
// walk from the last entry down). Index 0 is never stored.
class HashIndex {
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t index = 0; // 0: empty
    };

    static std::uint32_t fold(std::size_t hash) {
        return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
    }

public:
    void clear() {
        Slots().swap(m_slots);
        m_count = 0;
    }
    // Room for count keys without growing.
    void reserve(qsizetype count) {
        if (static_cast<std::size_t>(count) > capacityFor(m_slots.size()))
            rebuild(slotsFor(static_cast<std::size_t>(count)));
    }
    qsizetype count() const { return static_cast<qsizetype>(m_count); }

    // The hash a whole-number key is filed under.
    static std::size_t hashOfKey(std::int64_t key) {
        auto x = static_cast<std::uint64_t>(key);
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<std::size_t>(x ^ (x >> 31));
    }

    void insert(std::size_t hash, int index) {
        if (m_count + 1 > capacityFor(m_slots.size()))
            rebuild(slotsFor(2 * (m_count + 1)));
        place({fold(hash), index});
        ++m_count;
    }

    // Files many keys in a row, each key's slot fetched from memory a few
    // keys ahead of its insert, for a large index is far bigger than the
    // processor's caches. Reserve room first: a full table still grows.
    class Filler {
    public:
        explicit Filler(HashIndex &index) : m_index(index) {}
        Filler(const Filler &) = delete;
        Filler &operator=(const Filler &) = delete;
        ~Filler() { finish(); }

        void add(std::size_t hash, int index) {
            if (m_index.m_count + Ahead + 1 > capacityFor(m_index.m_slots.size())) {
                // Near full: the rest go one by one, growing the table.
                finish();
                m_index.insert(hash, index);
                return;
            }
            const Slot slot{fold(hash), index};
            __builtin_prefetch(&m_index.m_slots[m_index.home(slot.hash)], 1);
            if (m_pending == Ahead)
                placeOldest();
            m_ring[(m_first + m_pending) % Ahead] = slot;
            ++m_pending;
        }
        // Places the keys still waiting.
        void finish() {
            while (m_pending > 0)
                placeOldest();
        }

    private:
        static constexpr std::size_t Ahead = 8;
        void placeOldest() {
            m_index.place(m_ring[m_first]);
            ++m_index.m_count;
            m_first = (m_first + 1) % Ahead;
            --m_pending;
        }
        HashIndex &m_index;
        Slot m_ring[Ahead];
        std::size_t m_first = 0;
        std::size_t m_pending = 0;
    };

    // Takes out one slot of the hash and index, if there is one.
    void erase(std::size_t hash, int index) {
        if (m_slots.empty())
            return;
        const std::uint32_t key = fold(hash);
        for (std::size_t i = home(key); m_slots[i].index != 0; i = next(i)) {
            if (m_slots[i].hash == key && m_slots[i].index == index) {
                removeAt(i);
                --m_count;
                return;
            }
        }
    }

    template <typename Holds>
    int lowestWhere(std::size_t hash, Holds holds) const {
        int best = 0;
        forEachCandidate(hash, [&](int index) {
            if ((best == 0 || index < best) && holds(index))
                best = index;
        });
        return best;
    }

    // Fetches ahead of a lookup over scattered keys: the hash's first slot
    // now; a few keys later, with that slot in the cache, firstIndexOf names
    // the entry to fetch (0: none), so a lookup finds both in the cache.
    void prefetch(std::size_t hash) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[home(fold(hash))]);
    }
    int firstIndexOf(std::size_t hash) const {
        int first = 0;
        forEachCandidate(hash, [&first](int index) {
            if (first == 0)
                first = index;
        });
        return first;
    }

    template <typename Holds>
    int highestWhere(std::size_t hash, Holds holds) const {
        int best = 0;
        forEachCandidate(hash, [&](int index) {
            if (index > best && holds(index))
                best = index;
        });
        return best;
    }

private:
    // Filled to at most four fifths, so that probes stay short.
    static std::size_t capacityFor(std::size_t slotCount) { return slotCount / 5 * 4; }
    static std::size_t slotsFor(std::size_t count) { return count / 4 * 5 + 16; }

    // The first slot to try, spread over the table by the hash's high bits.
    std::size_t home(std::uint32_t key) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * m_slots.size()) >> 32);
    }
    std::size_t next(std::size_t i) const { return i + 1 == m_slots.size() ? 0 : i + 1; }

    template <typename F>
    void forEachCandidate(std::size_t hash, F f) const {
        if (m_slots.empty())
            return;
        const std::uint32_t key = fold(hash);
        for (std::size_t i = home(key); m_slots[i].index != 0; i = next(i))
            if (m_slots[i].hash == key)
                f(m_slots[i].index);
    }

    void place(Slot slot) {
        std::size_t i = home(slot.hash);
        while (m_slots[i].index != 0)
            i = next(i);
        m_slots[i] = slot;
    }

    // Empties slot i and moves later slots of its run back, so that every
    // slot stays reachable from its home without gaps.
    void removeAt(std::size_t i) {
        const std::size_t size = m_slots.size();
        std::size_t gap = i;
        for (std::size_t j = next(i); m_slots[j].index != 0; j = next(j)) {
            const std::size_t fromHome = (j + size - home(m_slots[j].hash)) % size;
            const std::size_t fromGap = (j + size - gap) % size;
            if (fromHome >= fromGap) {
                m_slots[gap] = m_slots[j];
                gap = j;
            }
        }
        m_slots[gap] = Slot();
    }

    void rebuild(std::size_t slotCount) {
        Slots old = std::move(m_slots);
        m_slots.assign(slotCount, Slot());
        for (const Slot &slot : old)
            if (slot.index != 0)
                place(slot);
    }

    using Slots = std::vector<Slot, CacheAllocator<Slot>>;
    Slots m_slots;
    std::size_t m_count = 0;
};
