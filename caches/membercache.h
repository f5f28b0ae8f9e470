#pragma once

#include "caches/cachefields.h"
#include "caches/cachetable.h"
#include "caches/cachetext.h"
#include "caches/derivedfield.h"
#include "caches/hashindex.h"
#include "caches/preparedtext.h"
#include "caches/textsonthread.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SearchWords;
class SqlRecordset;

// The kinds of party in ZLKH.
constexpr std::int64_t MemberParty = 1;
constexpr std::int64_t SupplierParty = 2;

struct MemberCacheEntry;

// The row texts of a party, made from its fields when they are read.
QString MemberPickRowText(const MemberCacheEntry &e);
QString MemberListRowText(const MemberCacheEntry &e);
QString MemberSearchText(const MemberCacheEntry &e);
std::size_t MemberPickRowTextOffset();
std::size_t MemberListRowTextOffset();
std::size_t MemberSearchTextOffset();
// Whether the party's search text holds every search word; read from the
// fields the text joins, without making it.
bool MemberMatchesSearch(const SearchWords &words, const MemberCacheEntry &e);
// Fetches those fields ahead of a walk that matches them.
void PrefetchMemberSearch(const MemberCacheEntry &e);

// One party of ZLKH (member, customer or supplier) as the program keeps it.
// The points are a whole number; the stored value and the gift money are
// money, kept as stored with their cents. The row texts are made when they
// are read, from the fields and the code table as they are then.
struct MemberCacheEntry {
    std::int64_t TDX = 0;
    std::int64_t ID = 0;
    std::int64_t BR = 0;
    StampDate DT;
    StampTime TM;
    StampVersion VE;
    std::int64_t OP = 0;
    std::int64_t CB = 0; // registering shop
    std::int64_t KD = 0;
    std::int64_t CS = 0; // 1 member, 2 supplier
    std::int64_t K1 = 0; // live while above 0
    CacheText BAHA;      // number
    CacheText MICE;      // name
    CacheText ZJFH;
    CacheText PYFH;
    std::int64_t KHXB = 0;
    CacheText SHRI;        // birthday key
    std::int64_t FELE = 0; // member level (123) or supplier class (124)
    std::int64_t JIFE = 0; // points
    double CZHI = 0;       // stored value
    double SOQU = 0;       // gift money
    CacheText MIMA;
    CacheText LXRM; // mobile 手机
    CacheText LXDH; // contact 联系信息
    CacheText DIZI;
    std::int64_t KHYH = 0;
    CacheText YHZH;
    std::int64_t BDTY = 0; // 0 active, 1 stopped
    CacheText BZXX;
    [[no_unique_address]] DerivedText<MemberCacheEntry, &MemberPickRowText, &MemberPickRowTextOffset> PickRowText;
    CacheText CPXX;
    [[no_unique_address]] DerivedText<MemberCacheEntry, &MemberListRowText, &MemberListRowTextOffset> ListRowText;
    // upper case: number, name, pinyin, mobile, contact, address
    [[no_unique_address]] DerivedText<MemberCacheEntry, &MemberSearchText, &MemberSearchTextOffset> SearchText;
    int CacheIndex = 0; // the entry's own index, a cell of its row texts
};

// The in-memory party table. Entry 0 is blank; a removed party keeps its
// slot with K1 and KD 0 and is found by no lookup.
class MemberCache : public CacheTable<MemberCache, MemberCacheEntry> {
public:
    MemberCache();

    void clear();
    // Reads every party, in number order as the database sorts the numbers
    // (ties in table order). The code table must be loaded first. With a
    // connection of the caller's own the rows come from it, on any thread,
    // and a failure is a DbError (CacheSlots::loadRows).
    void load(const CacheLoadStep &step = {}, SqliteDatabase *connection = nullptr);
    // Appends a blank entry and copies the party into it; 0 (the blank
    // entry stays) when the row is not found.
    int add(std::int64_t key);
    int refresh(std::int64_t key);
    void remove(std::int64_t key, int index);
    using CacheTable::copyRow;

    // 0 for keys below 10000000.
    int findIndex(std::int64_t key) const;
    // "CODE", "NAME" or "OP" (CODE/NAME); any case.
    QString field(std::int64_t key, const QString &fieldName) const;
    // The first live party of the kind with exactly this number.
    int findCode(std::int64_t kind, const QString &number) const;
    // The first live member whose 11-character mobile number is the
    // trimmed text.
    int findMobile(const QString &mobile) const;

    // Entry index's PickRowText and SearchText as the party picker lists
    // and searches them: made at the first asking and kept until the entry
    // changes (a write, a rollback, a load), so that a list of 200,000
    // parties is filled and searched without making them again. A text read
    // here stays readable until the cache is emptied or loaded again.
    QStringView preparedPickRow(int index) const;
    QStringView preparedSearchText(int index) const;
    // Fetches ahead of a walk over scattered entries: the prepared texts'
    // place of entry `far`, the search text of entry `near` (when made).
    void prefetchPrepared(int far, int near) const;
    // Makes every entry's prepared texts on a thread of its own (once the
    // main window shows), so that the picker's first opening finds them.
    // Until that thread ends, the texts asked for are made at the asking,
    // as before; any change of the entries stops it first, keeping what it
    // made. Nothing when it runs already.
    void prepareInBackground();
    // Whether that thread has been started and not yet taken over.
    bool preparing() const { return m_preparing.running(); }
    // Waits for that thread to end and takes over its texts.
    void waitForPrepared() const;
    // Fetches ahead of findIndex over scattered keys: the index's slot of
    // the key `far`, the entry of the key `near` (whose slot came earlier).
    void prefetchKey(std::int64_t far, std::int64_t near) const;
    // Moves on with every change of an entry and every load: a list made
    // from the cache stays true to it while this stays.
    std::uint64_t changes() const { return m_changes; }

private:
    friend CacheTable;
    struct Columns;
    void copyRow(int index, const CacheRow &row, const Columns &columns);
    static void fillEntry(MemberCacheEntry &e, const CacheRow &row, const Columns &columns);
    void sortByNumber(const std::vector<char> &numberKinds);
    void indexEntry(int index);
    void unindexEntry(int index);

    int firstOfKey(std::int64_t key) const;

    // The pick row and, after it, the search text, in one run of units.
    struct Prepared {
        PreparedText both; // made: both are
        std::uint32_t pickRowSize = 0;
        QStringView pickRow() const { return both.view().first(pickRowSize); }
        QStringView search() const { return both.view().sliced(pickRowSize); }
    };
    // Entry index's texts, made now if they were not; none outside 1..n.
    const Prepared *prepared(int index) const;
    static Prepared makePrepared(const MemberCacheEntry &e, TextArena &texts);
    void changing(int index);
    // Joins the texts a thread made to those made at the asking.
    void takePrepared(std::vector<Prepared> made) const;

    HashIndex m_byKey;
    HashIndex m_byKindCode;
    HashIndex m_byMobile;
    mutable std::vector<Prepared> m_prepared; // by index, made on demand
    mutable TextArena m_preparedTexts;        // their units
    mutable TextArena m_threadTexts;          // the units the thread makes, until taken over
    std::uint64_t m_changes = 0;
    // Last, so that it stops before the entries it reads go.
    mutable TextsOnThread<Prepared> m_preparing;
};

MemberCache &Members();

void Load_ZLKHCache(const CacheLoadStep &step = {});
int Add_ZLKHCache(std::int64_t key);
int Refresh_ZLKHCache(std::int64_t key);
void Copy_ZLKHRow(int index, const SqlRecordset &rs);
void Remove_ZLKHCache(std::int64_t key, int index);
int Find_ZLKHIndex(std::int64_t key);
QString Get_ZLKHField(std::int64_t key, const QString &fieldName);
int Find_ZLKHCode(std::int64_t kind, const QString &number);
int Find_ZLKHMobile(const QString &mobile);

// "mm-dd" of a 5-character birthday key (the solar or lunar flag first);
// "" for a text of any other length.
QString Format_Birthday(const QString &birthdayKey);
// A number text in the pattern "000 0000 0000"; other texts unchanged.
QString FormatPhoneNumber(const QString &text);
