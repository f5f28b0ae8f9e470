#pragma once

#include "caches/cachefields.h"
#include "caches/cachememory.h"
#include "caches/cacherow.h"
#include "core/database.h"
#include "core/unitofwork.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The entry array of a cache. Entry 0 is blank and index 0 means "not
// found"; entries are only appended, never moved or taken out, so an index
// stays valid for the whole run.
//
// While a unit of work is open, every entry about to change is copied
// once, before its first change, and the number of entries is noted; when
// the unit rolls back each copied entry is put back whole and the entries
// appended in the unit are taken out again, with the owner's lookups
// following through the unindex and index hooks. Nobody has to remember an
// undo: every change goes through mutableEntry or append.
//
// The texts a load reads lie in the slots' arena, emptied with the entries;
// a copy of an entry takes its texts along on the heap.
template <typename Entry>
class CacheSlots : private UnitParticipant {
public:
    CacheSlots() { reset(); }

    // How the owning cache takes an entry out of its lookups and puts it
    // in again; a rollback calls them around every entry it gives back.
    void keepIndexesWith(std::function<void(int)> unindex, std::function<void(int)> index) {
        m_unindex = std::move(unindex);
        m_index = std::move(index);
    }

    // What must stop before any entry changes, moves or goes: a thread of
    // the owning cache that reads the entries (its prepared texts).
    void stopReadersWith(std::function<void()> stop) { m_stopReaders = std::move(stop); }

    // The number of entries after entry 0 (n).
    int count() const { return static_cast<int>(m_entries.size()) - 1; }

    // Goes up whenever an entry may change, come or go (every way in to
    // change the entries steps it): a figure summed over the entries stays
    // good while this stays the same.
    std::uint64_t changes() const { return m_changes; }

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
        stopReaders();
        keepBeforeChange(index);
        ++m_changes;
        return &m_entries[static_cast<std::size_t>(index)];
    }

    // Entry 0 and rows blank entries after it; the memory of before is
    // given back. Inside a unit of work the entries of before are gone: a
    // rollback has nothing left to give back.
    void reset(int rows = 0) {
        stopReaders();
        ++m_changes;
        if (InUnitOfWork()) {
            joinUnit();
            m_reloadedInUnit = true;
            m_before.clear();
        }
        Entries().swap(m_entries);
        m_texts.release();
        m_entries.resize(static_cast<std::size_t>(rows) + 1);
    }

    // Adds a blank entry at the end; its index.
    int append() {
        stopReaders();
        ++m_changes;
        if (InUnitOfWork())
            joinUnit();
        m_entries.emplace_back();
        return count();
    }

    // Room for entries 1..rows without moving the array while it fills.
    void reserve(qsizetype rows) {
        m_entries.reserve(static_cast<std::size_t>(rows) + 1);
        // A load fills the room from the start, entry after entry.
        PrefaultCacheMemory(m_entries.data() + m_entries.size(), (m_entries.capacity() - m_entries.size()) * sizeof(Entry));
    }

    // Steps the query and fills one entry per row, in row order, straight
    // from the statement: copyRow(i, row) copies the row into the new entry
    // i, then the load step runs. countSql counts the rows beforehand, so
    // the array is sized once. A failed query leaves entry 0 alone; false.
    //
    // With a connection of the caller's own (a load on another thread) the
    // rows come from it instead of the shared connection, and a failure is
    // a DbError for the caller, entry 0 left alone.
    template <typename CopyRow>
    bool loadRows(const QString &sql, const QString &countSql, const CacheLoadStep &step, CopyRow copyRow,
                  SqliteDatabase *connection = nullptr) {
        reset();
        const auto fill = [&](const SqlRow &statementRow) {
            const int index = append();
            copyRow(index, CacheRow(statementRow, &m_texts));
            if (step)
                step();
        };
        if (connection) {
            try {
                reserve(connection->query(countSql).rows.at(0).at(0).integer());
                connection->forEachRow(sql, {}, fill);
            } catch (...) {
                reset();
                throw;
            }
            m_texts.giveBackFaultedAhead();
            return true;
        }
        reserve(QueryValue(countSql, false).toLongLong());
        const bool read = ForEachRow(sql, fill);
        if (!read)
            reset();
        m_texts.giveBackFaultedAhead();
        return read;
    }

    // Puts entries 1..n in a new order: entry i takes the entry that was at
    // order[i - 1]. The entries are moved in place, cycle by cycle.
    void reorder(std::vector<int> order) {
        stopReaders();
        ++m_changes;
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
    void stopReaders() {
        if (m_stopReaders)
            m_stopReaders();
    }

    void joinUnit() {
        if (m_joined)
            return;
        JoinUnitOfWork(*this);
        m_joined = true;
        m_countBefore = count();
        m_reloadedInUnit = false;
    }

    void keepBeforeChange(int index) {
        if (!InUnitOfWork())
            return;
        joinUnit();
        if (!m_reloadedInUnit && index <= m_countBefore)
            m_before.try_emplace(index, m_entries[static_cast<std::size_t>(index)]);
    }

    void unitEnded(bool committed) override {
        if (!committed && !m_reloadedInUnit)
            giveBack();
        m_before.clear();
        m_joined = false;
        m_reloadedInUnit = false;
    }

    void giveBack() {
        stopReaders();
        ++m_changes;
        for (int i = count(); i > m_countBefore; --i) {
            if (m_unindex)
                m_unindex(i);
        }
        m_entries.resize(static_cast<std::size_t>(m_countBefore) + 1);
        for (auto &[index, entry] : m_before) {
            if (m_unindex)
                m_unindex(index);
            m_entries[static_cast<std::size_t>(index)] = std::move(entry);
            if (m_index)
                m_index(index);
        }
    }

    using Entries = std::vector<Entry, CacheAllocator<Entry>>;
    Entries m_entries;
    TextArena m_texts; // the long texts of the load
    std::function<void(int)> m_unindex;
    std::function<void(int)> m_index;
    std::function<void()> m_stopReaders;
    bool m_joined = false;
    bool m_reloadedInUnit = false;
    int m_countBefore = 0;
    std::uint64_t m_changes = 0;
    std::unordered_map<int, Entry> m_before; // entries as they were before the unit
};
