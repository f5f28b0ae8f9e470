#pragma once

#include "caches/cachefields.h"
#include "caches/cacherow.h"
#include "core/database.h"

#include <cstddef>
#include <vector>

// The entry array of a cache. Entry 0 is blank and index 0 means "not
// found"; entries are only appended, never moved or taken out, so an index
// stays valid for the whole run.
template <typename Entry>
class CacheSlots {
public:
    CacheSlots() { reset(); }

    // The number of entries after entry 0 (n).
    int count() const { return static_cast<int>(m_entries.size()) - 1; }

    // Entry i; an index outside 0..n gives a blank entry that outlives
    // every append.
    const Entry &operator[](int index) const {
        if (index < 0 || index > count()) {
            static const Entry blank;
            return blank;
        }
        return m_entries[static_cast<std::size_t>(index)];
    }

    // Entry i to change, for 1..n only; entry 0 stays blank.
    Entry *mutableEntry(int index) {
        if (index < 1 || index > count())
            return nullptr;
        return &m_entries[static_cast<std::size_t>(index)];
    }

    // Entry 0 and rows blank entries after it.
    void reset(int rows = 0) {
        m_entries.clear();
        m_entries.resize(static_cast<std::size_t>(rows) + 1);
    }

    // Adds a blank entry at the end; its index.
    int append() {
        m_entries.emplace_back();
        return count();
    }

    // Room for entries 1..rows without moving the array while it fills.
    void reserve(qsizetype rows) { m_entries.reserve(static_cast<std::size_t>(rows) + 1); }

    // Steps the query and fills one entry per row, in row order, straight
    // from the statement: copyRow(i, row) copies the row into the new entry
    // i, then the load step runs. countSql counts the rows beforehand, so
    // the array is sized once. A failed query leaves entry 0 alone; false.
    template <typename CopyRow>
    bool loadRows(const QString &sql, const QString &countSql, const CacheLoadStep &step, CopyRow copyRow) {
        reset();
        reserve(QueryValue(countSql, false).toLongLong());
        const bool read = ForEachRow(sql, [&](const SqlRow &statementRow) {
            const int index = append();
            copyRow(index, CacheRow(statementRow));
            if (step)
                step();
        });
        if (!read)
            reset();
        return read;
    }

    // Puts entries 1..n in a new order: entry i takes the entry that was at
    // order[i - 1]. The entries are moved in place, cycle by cycle.
    void reorder(std::vector<int> order) {
        for (int i = 1; i <= count(); ++i) {
            int from = order[static_cast<std::size_t>(i - 1)];
            if (from == i || from < 0)
                continue;
            // Walk the cycle through i, moving each entry once.
            Entry held = std::move(m_entries[static_cast<std::size_t>(i)]);
            int to = i;
            while (from != i) {
                m_entries[static_cast<std::size_t>(to)] = std::move(m_entries[static_cast<std::size_t>(from)]);
                order[static_cast<std::size_t>(to - 1)] = -1;
                to = from;
                from = order[static_cast<std::size_t>(to - 1)];
            }
            m_entries[static_cast<std::size_t>(to)] = std::move(held);
            order[static_cast<std::size_t>(to - 1)] = -1;
        }
    }

private:
    std::vector<Entry> m_entries;
};
