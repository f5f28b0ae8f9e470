#pragma once

#include "caches/cachefields.h"
#include "caches/cachetable.h"
#include "caches/indexmap.h"
#include "core/numbers.h"

#include <QString>
#include <cstdint>
#include <utility>

class SqlRecordset;
struct OptionRowValues;
struct WrittenCodeRow;

// One row of the code table ZLK1 as the program keeps it in memory.
// Whole-number fields are the column's leading number, halves to even.
// N1 and N2 are kept as stored: they hold money (an account's balance, a
// day's deposit) as well as keys, kinds and switches, which are whole and
// read exactly.
struct CodeCacheEntry {
    std::int64_t TDX = 0;
    std::int64_t ID = 0;
    std::int64_t BR = 0;
    StampDate DT;
    StampTime TM;
    StampVersion VE;
    std::int64_t OP = 0;
    std::int64_t KD = 0;
    std::int64_t Z0 = 0; // the code type
    std::int64_t K1 = 0; // the entry's key
    double N1 = 0;
    double N2 = 0;
    QString S1; // the name
    QString T1;
    QString B1;
    QString PY; // pinyin search code
    QString BZ;
    std::int64_t TY = 0; // 0 = offered in lists
    std::int64_t PX = 0; // sort position
    QString SearchText;  // S1, a blank, PY

    // N1 and N2 where they hold a key, a kind or a counter.
    std::int64_t wholeN1() const { return RoundHalfEven(N1); }
    std::int64_t wholeN2() const { return RoundHalfEven(N2); }
};

// The in-memory code table. Entry 0 is blank and index 0 means "not
// found"; entries never move, so an index stays valid for the whole run.
// A removed entry keeps its slot with Z0, K1 and KD set to 0 and matches
// no lookup. Lookups answer what a walk from entry 1 would find, through
// hash maps.
class CodeCache : public CacheTable<CodeCache, CodeCacheEntry> {
public:
    CodeCache();

    // Leaves entry 0 alone.
    void clear();
    // Reads the live rows (TDX >= 0) ordered by type, position, ID, N2, N1.
    void load(const CacheLoadStep &step = {});
    // Appends the row of that type (any type below 1) and key; 0 and the
    // "not unique" hint when not exactly one row is found.
    int add(std::int64_t type, std::int64_t key);
    // Re-reads the row into its entry (found by type and key when index is
    // 0, type 0 meaning any type); see Refresh_ZLK1Cache.
    int refresh(std::int64_t type, std::int64_t key, int index);
    using CacheTable::copyRow;
    // Blanks the keys of the first entry of that type (0 = any) and key.
    void remove(std::int64_t type, std::int64_t key);

    int findIndex(std::int64_t type, std::int64_t key) const;
    // The key of the first entry of the type named exactly the trimmed
    // name; an empty name of a size or colour gives AllKey.
    std::int64_t findKey(std::int64_t type, const QString &name) const;
    // The first live entry (KD > 0) of the type named exactly so, untrimmed;
    // 0 when none.
    int findLiveName(std::int64_t type, const QString &name) const;
    double n1(std::int64_t type, std::int64_t key) const;
    QString name(std::int64_t type, std::int64_t key) const;
    // Key -1 takes the first entry of the type.
    QString t1(std::int64_t type, std::int64_t key) const;
    QString b1(std::int64_t type, std::int64_t key) const;
    // The first entry of the type in cache order, 0 when none.
    int firstOfType(std::int64_t type) const;
    // The last entry of the type in cache order, 0 when none.
    int lastOfType(std::int64_t type) const;

private:
    friend CacheTable;
    struct Columns;
    void copyRow(int index, const CacheRow &row, const Columns &columns);
    void indexEntry(int index);
    void unindexEntry(int index);
    // The first entry of the type and key; of the key alone for type 0.
    int firstOf(std::int64_t type, std::int64_t key) const;
    int typeKeyIndex(std::int64_t type, std::int64_t key) const;

    IndexMap<std::pair<std::int64_t, std::int64_t>> m_byTypeKey;
    IndexMap<std::int64_t> m_byKey;
    IndexMap<std::pair<std::int64_t, QString>> m_byTypeName;
    IndexMap<std::int64_t> m_byType;
};

// The program's code-table cache.
CodeCache &Codes();

// An option row's columns as the option loaders read them: the options'
// numbers are whole.
OptionRowValues OptionRowOf(const CodeCacheEntry &entry);

// The code types the caches themselves look up.
constexpr std::int64_t ShopCodeType = 100;
constexpr std::int64_t SizeCodeType = 116;
constexpr std::int64_t ColourCodeType = 117;

inline const QString NotUniqueRecordText = QStringLiteral("||Error：取得记录数不是唯一记录。");

// The operations under the names the rest of the program calls them by.
void Load_ZLK1Cache(const CacheLoadStep &step = {});
int Add_ZLK1Cache(std::int64_t type, std::int64_t key);
int Refresh_ZLK1Cache(std::int64_t type, std::int64_t key, int index);
// Brings the entry of a row WriteCodeRow wrote up to date: an added row
// appended, a changed one read again where it is cached. Its cache index; 0
// when it cannot be cached.
int Update_ZLK1Cache(const WrittenCodeRow &row);
void Copy_ZLK1Row(int index, const SqlRecordset &rs);
void Remove_ZLK1Cache(std::int64_t type, std::int64_t key);
int Find_ZLK1Index(std::int64_t type, std::int64_t key);
std::int64_t Find_ZLK1Key(std::int64_t type, const QString &name);
int Find_ZLK1LiveName(std::int64_t type, const QString &name);
double Get_ZLK1N1(std::int64_t type, std::int64_t key);
QString Get_ZLK1Name(std::int64_t type, std::int64_t key);
QString Get_ZLK1T1(std::int64_t type, std::int64_t key);
QString Get_ZLK1B1(std::int64_t type, std::int64_t key);
