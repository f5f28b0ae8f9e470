/*
 * Holds rows of table ZLK1 in memory and answers lookups by type and key, key alone, type and
 * name, or type alone. The lookups keep entry numbers, not entries, so they have to be emptied and
 * changed in step with the entry array; changeEntry sees to that for a single entry. Adding and
 * refreshing read the row back from the database, so it must be written there first. A lookup that
 * ends at index 0 reads the blank entry. The free functions at the end all work on the one shared
 * cache.
 */
#include "caches/codecache.h"

#include "core/coderow.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/optionrows.h"
#include "core/startupvalues.h"

struct CodeCache::Columns {
    int TDX, ID, BR, DT, TM, VE, OP, KD, Z0, K1, N1, N2, S1, T1, B1, PY, BZ, TY, PX;

    explicit Columns(const CacheRow &row) {
        const auto c = [&](const char *name) { return row.column(name); };
        TDX = c("TDX"), ID = c("ID"), BR = c("BR"), DT = c("DT"), TM = c("TM"), VE = c("VE"), OP = c("OP");
        KD = c("KD"), Z0 = c("Z0"), K1 = c("K1"), N1 = c("N1"), N2 = c("N2"), S1 = c("S1"), T1 = c("T1");
        B1 = c("B1"), PY = c("PY"), BZ = c("BZ"), TY = c("TY"), PX = c("PX");
    }
};

namespace {

// The row of a type and key; by the key alone when the type is below 1.
// When the query finds not exactly one row, the hint shows and none is read.
std::unique_ptr<SqlRecordset> openCodeRow(std::int64_t type, std::int64_t key) {
    auto rs = type < 1 ? OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE K1=?"), 0,
                                       {SqlValue(static_cast<long long>(key))})
                       : OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE Z0=? AND K1=?"), 0,
                                       {SqlValue(static_cast<long long>(type)), SqlValue(static_cast<long long>(key))});
    if (rs && rs->recordCount() != 1) {
        ShowMessage(NotUniqueRecordText, QStringLiteral("h"));
        // appendRow and refreshEntry take a null recordset as no row, so nothing is copied.
        rs.reset();
    }
    return rs;
}

bool isRemoved(const CodeCacheEntry &entry) { return entry.Z0 == 0 && entry.K1 == 0; }

} // namespace

CodeCache::CodeCache() { clear(); }

void CodeCache::clear() {
    m_slots.reset();
    m_byTypeKey.clear();
    m_byKey.clear();
    m_byTypeName.clear();
    m_byType.clear();
}

void CodeCache::load(const CacheLoadStep &step) {
    clear();
    std::optional<Columns> columns;
    // The sort order decides the entry numbers, and so which of several matching entries counts as
    // the first. Rows added later go to the end whatever their PX.
    const bool read = m_slots.loadRows(QStringLiteral("SELECT * FROM ZLK1 WHERE TDX>=0 ORDER BY Z0,PX,ID,N2,N1"),
                                       QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE TDX>=0"), step,
                                       [&](int i, const CacheRow &row) {
                                           // The column positions are looked up at the first row
                                           // and serve the whole load, as all rows come from one
                                           // statement.
                                           if (!columns)
                                               columns.emplace(row);
                                           copyRow(i, row, *columns);
                                       });
    // Rows read before the failure are already filed in the lookups, which loadRows does not know
    // of; clear() empties them too.
    if (!read)
        clear();
}

// Z0, K1 and S1 are lookup keys, so they may change only inside changeEntry, while the entry is
// filed nowhere. SearchText is built last because it joins the new S1 and PY.
void CodeCache::copyRow(int index, const CacheRow &row, const Columns &c) {
    changeEntry(index, [&](CodeCacheEntry &e) {
        e.TDX = row.whole(c.TDX);
        CopyStampFields(e, row, c);
        e.KD = row.whole(c.KD);
        e.Z0 = row.whole(c.Z0);
        e.K1 = row.whole(c.K1);
        e.N1 = row.number(c.N1);
        e.N2 = row.number(c.N2);
        e.S1 = row.text(c.S1);
        e.T1 = row.text(c.T1);
        e.B1 = row.text(c.B1);
        e.PY = row.text(c.PY);
        e.BZ = row.text(c.BZ);
        e.TY = row.whole(c.TY);
        e.PX = row.whole(c.PX);
        e.SearchText = e.S1 + u' ' + e.PY;
    });
}

void CodeCache::indexEntry(int index) {
    const CodeCacheEntry &e = m_slots[index];
    if (isRemoved(e))
        return;
    m_byTypeKey.insert({e.Z0, e.K1}, index);
    m_byKey.insert(e.K1, index);
    m_byTypeName.insert({e.Z0, e.S1}, index);
    m_byType.insert(e.Z0, index);
}

// Must run while the entry still has its old Z0, K1 and S1: the erase finds what indexEntry filed
// by those same values.
void CodeCache::unindexEntry(int index) {
    const CodeCacheEntry &e = m_slots[index];
    if (isRemoved(e))
        return;
    m_byTypeKey.erase({e.Z0, e.K1}, index);
    m_byKey.erase(e.K1, index);
    m_byTypeName.erase({e.Z0, e.S1}, index);
    m_byType.erase(e.Z0, index);
}

int CodeCache::add(std::int64_t type, std::int64_t key) {
    return appendRow(AddOrder::AppendAfterRead, [&] { return openCodeRow(type, key); });
}

// An index of 1 or more is taken as given: its entry gets the row of type and key whatever it held
// before. With 0 the entry is searched for, and when there is none the database is not asked and
// the answer is 0.
int CodeCache::refresh(std::int64_t type, std::int64_t key, int index) {
    if (index < 0 || index > count())
        return 0;
    if (index == 0)
        index = firstOf(type, key);
    // A row that is gone or not unique leaves the entry, and its index is
    // the answer all the same.
    refreshEntry(index, [&] { return openCodeRow(type, key); });
    return index;
}

// The entry keeps its place, so other indexes stay valid. With Z0 and K1 at 0 it counts as removed
// and changeEntry does not file it again. When nothing matches, changeEntry gets index 0 and does
// nothing.
void CodeCache::remove(std::int64_t type, std::int64_t key) {
    changeEntry(firstOf(type, key), [](CodeCacheEntry &e) {
        e.Z0 = 0;
        e.K1 = 0;
        e.KD = 0;
    });
}

int CodeCache::firstOf(std::int64_t type, std::int64_t key) const {
    return type == 0 ? m_byKey.lowest(key) : typeKeyIndex(type, key);
}

int CodeCache::typeKeyIndex(std::int64_t type, std::int64_t key) const { return m_byTypeKey.lowest({type, key}); }

// Type 0 is looked up as a type here, not as "the key alone" as in firstOf().
int CodeCache::findIndex(std::int64_t type, std::int64_t key) const { return typeKeyIndex(type, key); }

// An empty name stands for AllKey with sizes and colours; with other types it is searched for like
// any name.
std::int64_t CodeCache::findKey(std::int64_t type, const QString &name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() && (type == SizeCodeType || type == ColourCodeType))
        return AllKey;
    return (*this)[m_byTypeName.lowest({type, trimmed})].K1;
}

// Several entries may share a type and name: if entry 4 has KD 0 and entry 9 has KD 1, the answer
// is 9. The name is not trimmed here, unlike in findKey().
int CodeCache::findLiveName(std::int64_t type, const QString &name) const {
    for (int index : m_byTypeName.all({type, name}))
        if ((*this)[index].KD > 0)
            return index;
    return 0;
}

double CodeCache::n1(std::int64_t type, std::int64_t key) const { return (*this)[typeKeyIndex(type, key)].N1; }

QString CodeCache::name(std::int64_t type, std::int64_t key) const {
    if (key < NoKeyBelow || key == AllKey)
        return QString();
    return (*this)[typeKeyIndex(type, key)].S1;
}

// Key -1 asks for the first entry of the type instead of a certain key; b1() does the same.
QString CodeCache::t1(std::int64_t type, std::int64_t key) const {
    return (*this)[key == -1 ? firstOfType(type) : typeKeyIndex(type, key)].T1;
}

QString CodeCache::b1(std::int64_t type, std::int64_t key) const {
    return (*this)[key == -1 ? firstOfType(type) : typeKeyIndex(type, key)].B1;
}

int CodeCache::firstOfType(std::int64_t type) const { return m_byType.lowest(type); }

// Goes by entry number: with 50 entries loaded, an added one becomes 51 and is the last of its
// type until the next load sorts it in.
int CodeCache::lastOfType(std::int64_t type) const { return m_byType.highest(type); }

CodeCache &Codes() {
    static CodeCache cache;
    return cache;
}

OptionRowValues OptionRowOf(const CodeCacheEntry &e) {
    return OptionRowValues{e.wholeN1(), e.wholeN2(), e.S1, e.T1, e.B1, e.BZ};
}

void Load_ZLK1Cache(const CacheLoadStep &step) { Codes().load(step); }
int Add_ZLK1Cache(std::int64_t type, std::int64_t key) { return Codes().add(type, key); }
int Refresh_ZLK1Cache(std::int64_t type, std::int64_t key, int index) { return Codes().refresh(type, key, index); }
// Index 0 makes the refresh find the entry by type and key.
int Update_ZLK1Cache(const WrittenCodeRow &row) {
    return row.added ? Add_ZLK1Cache(row.codeType, row.key) : Refresh_ZLK1Cache(row.codeType, row.key, 0);
}
void Copy_ZLK1Row(int index, const SqlRecordset &rs) { Codes().copyRow(index, rs); }
void Remove_ZLK1Cache(std::int64_t type, std::int64_t key) { Codes().remove(type, key); }
int Find_ZLK1Index(std::int64_t type, std::int64_t key) { return Codes().findIndex(type, key); }
std::int64_t Find_ZLK1Key(std::int64_t type, const QString &name) { return Codes().findKey(type, name); }
int Find_ZLK1LiveName(std::int64_t type, const QString &name) { return Codes().findLiveName(type, name); }
double Get_ZLK1N1(std::int64_t type, std::int64_t key) { return Codes().n1(type, key); }
QString Get_ZLK1Name(std::int64_t type, std::int64_t key) { return Codes().name(type, key); }
QString Get_ZLK1T1(std::int64_t type, std::int64_t key) { return Codes().t1(type, key); }
QString Get_ZLK1B1(std::int64_t type, std::int64_t key) { return Codes().b1(type, key); }
