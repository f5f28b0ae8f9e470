#pragma once

#include "caches/cacherow.h"
#include "caches/cacheslots.h"
#include "core/database.h"

#include <cstdint>
#include <memory>

// What the four caches share around their entry array: reading entries,
// and the one way an entry is added, re-read or removed while the cache's
// lookups follow it and a unit of work can give it back (CacheSlots).
//
// The cache (Owner) keeps its own row reading and lookups, reached as a
// friend:
//   struct Columns, made from a CacheRow: the positions of the row's columns;
//   copyRow(index, row, columns): fills entry index through changeEntry;
//   indexEntry(index), unindexEntry(index): files the entry in the lookups
//     and takes it out again; a removed entry is filed nowhere;
//   firstOfKey(key): the first entry of a key, for removeKey.
template <typename Owner, typename Entry>
class CacheTable {
public:
    // The number of entries after entry 0 (n).
    int count() const { return m_slots.count(); }
    // Entry i; an index outside 0..n gives the blank entry 0.
    const Entry &operator[](int index) const { return m_slots[index]; }
    const Entry &entry(int index) const { return m_slots[index]; }
    // Steps whenever an entry may have changed (see CacheSlots::changes).
    std::uint64_t changes() const { return m_slots.changes(); }

    // Overwrites entry index (1..n) with the recordset's current row.
    void copyRow(int index, const SqlRecordset &rs) {
        const CacheRow row(rs);
        owner().copyRow(index, row, typename Owner::Columns(row));
    }

protected:
    CacheTable() {
        // A rolled-back save puts entries back through the same lookups.
        m_slots.keepIndexesWith([this](int i) { owner().unindexEntry(i); }, [this](int i) { owner().indexEntry(i); });
    }

    // Where an add puts its entry. The member and product caches append
    // the entry before they read the row, and a failed read leaves it
    // there, blank; the others append only a row that was read.
    enum class AddOrder { AppendAfterRead, AppendFirst };

    // Appends an entry and copies the row that open() reads into it; the
    // new index, or 0 when the read finds not exactly one row.
    template <typename Open>
    int appendRow(AddOrder order, Open open) {
        int index = order == AddOrder::AppendFirst ? m_slots.append() : 0;
        const std::unique_ptr<SqlRecordset> rs = open();
        if (!isOneRow(rs))
            return 0;
        if (index == 0)
            index = m_slots.append();
        copyRow(index, *rs);
        return index;
    }

    // Re-reads entry index from the row that open() reads; index, or 0
    // when index is 0 (nothing is read then) or the read finds not exactly
    // one row (the entry stays as it was).
    template <typename Open>
    int refreshEntry(int index, Open open) {
        if (index == 0)
            return 0;
        const std::unique_ptr<SqlRecordset> rs = open();
        if (!isOneRow(rs))
            return 0;
        copyRow(index, *rs);
        return index;
    }

    // Changes entry index (1..n) through change(entry) while the entry is
    // out of the lookups, and files it again after; false for any other
    // index. Inside a unit of work the entry is kept as it was first.
    template <typename Change>
    bool changeEntry(int index, Change change) {
        Entry *e = m_slots.mutableEntry(index);
        if (!e)
            return false;
        owner().unindexEntry(index);
        change(*e);
        owner().indexEntry(index);
        return true;
    }

    // Removes the entry at index when it holds the key, else the first
    // entry of the key (an index can be stale), through blank(entry).
    template <typename Blank>
    void removeKey(std::int64_t key, int index, Blank blank) {
        if (index <= 0 || m_slots[index].K1 != key)
            index = owner().firstOfKey(key);
        changeEntry(index, blank);
    }

    CacheSlots<Entry> m_slots;

private:
    static bool isOneRow(const std::unique_ptr<SqlRecordset> &rs) { return rs && rs->recordCount() == 1; }

    Owner &owner() { return static_cast<Owner &>(*this); }
};
