#pragma once

#include "caches/cachefields.h"
#include "platform/sqlrecordset.h"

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

    // Makes one blank entry per row of the recordset and fills entries 1..n
    // in row order: copyRow(i) copies the current row into entry i, then
    // the recordset moves on and the load step runs.
    template <typename CopyRow>
    void readRows(SqlRecordset &rs, const CacheLoadStep &step, CopyRow copyRow) {
        const int rows = rs.recordCount();
        reset(rows);
        for (int i = 1; i <= rows; ++i) {
            copyRow(i);
            rs.moveNext();
            if (step)
                step();
        }
    }

private:
    std::vector<Entry> m_entries;
};
