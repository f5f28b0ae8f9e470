/*
 * Keeps the rows of ZLKH, members and suppliers alike, in memory and finds them by key, by kind
 * and number, or by mobile. load reads the rows unsorted, sorts them by number and only then
 * indexes them, because the indexes store positions. A later change takes the entry out of the
 * indexes first and files it again afterwards. The pick-row and search texts are made on demand or
 * ahead of time by a background thread, whose results are merged in; a change of an entry drops
 * its prepared texts.
 */
#include "caches/membercache.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <array>

// Column positions, looked up by name once per result set and reused for its rows, since SELECT *
// promises no order this code could rely on.
struct MemberCache::Columns {
    int TDX, ID, CB, BR, DT, TM, VE, OP, KD, CS, K1, BAHA, MICE, ZJFH, PYFH, KHXB, SHRI, FELE, JIFE, CZHI, SOQU, MIMA,
        LXRM, LXDH, DIZI, KHYH, YHZH, BDTY, BZXX, CPXX;

    explicit Columns(const CacheRow &row) {
        const auto c = [&](const char *name) { return row.column(name); };
        TDX = c("TDX"), ID = c("ID"), CB = c("CB"), BR = c("BR"), DT = c("DT"), TM = c("TM"), VE = c("VE");
        OP = c("OP"), KD = c("KD"), CS = c("CS"), K1 = c("K1"), BAHA = c("BAHA"), MICE = c("MICE"), ZJFH = c("ZJFH");
        PYFH = c("PYFH"), KHXB = c("KHXB"), SHRI = c("SHRI"), FELE = c("FELE"), JIFE = c("JIFE"), CZHI = c("CZHI");
        SOQU = c("SOQU"), MIMA = c("MIMA"), LXRM = c("LXRM"), LXDH = c("LXDH"), DIZI = c("DIZI"), KHYH = c("KHYH");
        YHZH = c("YHZH"), BDTY = c("BDTY"), BZXX = c("BZXX"), CPXX = c("CPXX");
    }
};

namespace {

// Brings one row at most, even if the key is repeated; an empty recordset means no row has the
// key.
std::unique_ptr<SqlRecordset> openPartyRow(std::int64_t key) {
    return OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE K1=? LIMIT 1"), 0, {SqlValue(static_cast<long long>(key))});
}

// Zero and negative balances show as an empty cell, here and in the overload below.
QString balanceCell(std::int64_t balance) { return balance > 0 ? NumberText(balance) : QString(); }
// Money to the cent: a balance kept through many postings may carry a
// binary trace beyond it.
QString balanceCell(double balance) { return balance > 0 ? FormatNumberValue(balance) : QString(); }

constexpr qsizetype MobileLength = 11;

// Indexing, unindexing and findMobile must share this test, or an entry could be filed and never
// taken out. The length is in UTF-16 units to agree with QString::size; the characters are not
// checked to be digits.
bool hasMobileNumber(const MemberCacheEntry &e) { return e.CS == MemberParty && e.LXRM.utf16Size() == MobileLength; }

// Mixes the kind in so that a member and a supplier with the same number normally get different
// hashes. Hashes can still meet, so findCode compares both fields again.
std::size_t kindCodeHash(std::int64_t kind, std::size_t numberHash) { return numberHash ^ HashIndex::hashOfKey(kind); }

// How the database orders a number: no value first, then the texts byte by
// byte.
enum NumberKind : char { NoNumber, TextNumber };

} // namespace

// The language guarantees offsetof for standard-layout types only; a virtual function added to the
// entry, for instance, would stop the build here.
static_assert(std::is_standard_layout_v<MemberCacheEntry>, "the row texts find their entry by their offset");
std::size_t MemberPickRowTextOffset() { return offsetof(MemberCacheEntry, PickRowText); }
std::size_t MemberListRowTextOffset() { return offsetof(MemberCacheEntry, ListRowText); }
std::size_t MemberSearchTextOffset() { return offsetof(MemberCacheEntry, SearchText); }

// The blank between fields keeps the end of one and the start of the next from forming a word.
// MemberMatchesSearch and PrefetchMemberSearch go through the same seven fields, so a field added
// here belongs there too.
QString MemberSearchText(const MemberCacheEntry &e) {
    return QStringList{e.BAHA, e.MICE, e.ZJFH, e.PYFH, e.LXRM, e.LXDH, e.DIZI}.join(u' ').toUpper();
}

bool MemberMatchesSearch(const SearchWords &words, const MemberCacheEntry &e) {
    return words.isEmpty() || words.matchesUpperOf({e.BAHA.utf8(), e.MICE.utf8(), e.ZJFH.utf8(), e.PYFH.utf8(),
                                                    e.LXRM.utf8(), e.LXDH.utf8(), e.DIZI.utf8()});
}

void PrefetchMemberSearch(const MemberCacheEntry &e) {
    for (const CacheText *text : {&e.BAHA, &e.MICE, &e.ZJFH, &e.PYFH, &e.LXRM, &e.LXDH, &e.DIZI})
        text->prefetch();
}

// Takes names from the code table, so a text built earlier goes out of date when a code is
// renamed, and it must not be built on the background thread.
QString MemberListRowText(const MemberCacheEntry &e) {
    const QString id = NumberText(e.ID);
    const QString position = NumberText(static_cast<std::int64_t>(e.CacheIndex));
    const QString key = NumberText(e.K1);
    if (e.CS == MemberParty)
        return JoinCells({id, position, key, e.BAHA, e.MICE, Get_ZLK1Name(123, e.FELE), FormatPhoneNumber(e.LXRM),
                          Format_Birthday(e.SHRI), balanceCell(e.JIFE), balanceCell(e.CZHI), balanceCell(e.SOQU),
                          Get_ZLK1Name(ShopCodeType, e.CB)});
    if (e.CS == SupplierParty)
        return JoinCells({id, position, key, e.BAHA, e.MICE, Get_ZLK1Name(124, e.FELE), e.LXDH, e.DIZI});
    return QString();
}

// Called on the background thread through makePrepared, so it may depend on nothing but the entry
// itself and plain formatting.
QString MemberPickRowText(const MemberCacheEntry &e) {
    const QString id = NumberText(e.ID);
    const QString position = NumberText(static_cast<std::int64_t>(e.CacheIndex));
    const QString key = NumberText(e.K1);
    if (e.CS == MemberParty)
        return JoinCells({id, position, key, e.BAHA, e.MICE, FormatPhoneNumber(e.LXRM), balanceCell(e.JIFE),
                          balanceCell(e.CZHI), balanceCell(e.SOQU)});
    if (e.CS == SupplierParty)
        return JoinCells({id, position, key, e.BAHA, e.MICE, e.LXDH});
    return QString();
}

// Skips the first of five characters and splits the other four: "10315" gives "03-15". A text of
// another length gives an empty one.
QString Format_Birthday(const QString &birthdayKey) {
    if (birthdayKey.size() != 5)
        return QString();
    return birthdayKey.mid(1, 2) + u'-' + birthdayKey.mid(3, 2);
}

// Groups digits with the last eight in two fours: "12345678901" becomes "123 4567 8901". A text
// that is no number comes back as typed, blanks included.
QString FormatPhoneNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    const double value = trimmed.toDouble(&isNumber);
    if (text.isEmpty() || !isNumber || !std::isfinite(value))
        return text;
    // Two mobiles typed together run past any 64-bit integer: plain digits
    // are grouped as written, other numbers through the rounded double.
    const bool plainDigits = std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit(); });
    const double whole = std::round(value);
    // A sign, point or exponent sends the number through its rounded value: "-12.6" gives the
    // digits "13" here and "-000 0000 0013" in the end.
    QString digits = plainDigits ? trimmed : QString::number(std::fabs(whole), 'f', 0);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // Zeros in front were dropped and are now filled up to eleven digits, so "0123" and "123" both
    // read "000 0000 0123". Longer numbers are not cut; their extra digits go into the first
    // group.
    digits = digits.rightJustified(11, u'0');
    const qsizetype head = digits.size() - 8;
    const QString grouped = digits.left(head) + u' ' + digits.mid(head, 4) + u' ' + digits.right(4);
    return whole < 0 ? u'-' + grouped : grouped;
}

MemberCache::MemberCache() {
    // Gives the slots a way to end the background thread, which reads entries without a lock. What
    // the thread has made so far is taken over, not lost.
    m_slots.stopReadersWith([this] { takePrepared(m_preparing.stop()); });
    clear();
}

void MemberCache::clear() {
    // The slots go before the prepared texts and arenas: stopping readers can hand over more texts
    // through the hook set in the constructor, and those have to be dropped as well.
    m_slots.reset();
    m_prepared.clear();
    m_preparedTexts.release();
    m_threadTexts.release();
    // Counts on instead of starting again at 0, so a count remembered from before the clear does
    // not match by chance.
    ++m_changes;
    m_byKey.clear();
    m_byKindCode.clear();
    m_byMobile.clear();
}

void MemberCache::load(const CacheLoadStep &step, SqliteDatabase *connection) {
    clear();
    // The rows come in table order and are sorted here: the database would
    // sort the whole table on disk first.
    std::optional<Columns> columns;
    // Indexed like the slots, so the first element stands for the blank entry 0.
    std::vector<char> numberKinds{NoNumber};
    const bool read = m_slots.loadRows(QStringLiteral("SELECT * FROM ZLKH"), QStringLiteral("SELECT COUNT(*) FROM ZLKH"),
                                       step, [&](int i, const CacheRow &row) {
                                           if (!columns) {
                                               columns.emplace(row);
                                               numberKinds.reserve(static_cast<std::size_t>(m_slots.count()) + 1);
                                           }
                                           // Written straight into the slot, without the index
                                           // hooks: nothing is indexed yet, and the sort may still
                                           // move the entry.
                                           fillEntry(*m_slots.mutableEntry(i), row, *columns);
                                           // Noted beside the entry because the sort places a
                                           // missing number ahead of an empty one.
                                           numberKinds.push_back(row.isNull(columns->BAHA) ? NoNumber : TextNumber);
                                       },
                                       connection);
    // A load that did not complete leaves an empty cache, not part of the table.
    if (!read) {
        clear();
        return;
    }
    sortByNumber(numberKinds);
    const int rows = m_slots.count();
    m_byKey.reserve(rows);
    m_byKindCode.reserve(rows);
    m_byMobile.reserve(rows);
    for (int i = 1; i <= rows; ++i) {
        m_slots.mutableEntry(i)->CacheIndex = i;
        indexEntry(i);
    }
}

void MemberCache::sortByNumber(const std::vector<char> &numberKinds) {
    // The numbers are copied side by side first (they are short), so that
    // the sort does not chase every entry's text.
    struct Key {
        char kind;
        // With the kind byte in front these make sixteen bytes, so an ordinary four-byte index
        // follows without padding.
        std::array<char, 15> head; // the number's first bytes, zero-padded
        int index;
    };
    std::vector<Key> keys(static_cast<std::size_t>(m_slots.count()));
    for (int i = 1; i <= m_slots.count(); ++i) {
        Key &key = keys[static_cast<std::size_t>(i - 1)];
        key.kind = numberKinds[static_cast<std::size_t>(i)];
        const QByteArrayView number = m_slots[i].BAHA.utf8();
        key.head.fill(0);
        std::memcpy(key.head.data(), number.data(), static_cast<std::size_t>(std::min<qsizetype>(number.size(), 15)));
        key.index = i;
    }
    // Stable, so entries with equal numbers stay in the order in which the table gave them.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        // The padding already puts a shorter number first: "12" and "120" differ at the third
        // byte, zero against the character "0".
        if (const int head = std::memcmp(a.head.data(), b.head.data(), a.head.size()); head != 0)
            return head < 0;
        // Heads alike: the whole numbers decide, byte by byte, a shorter
        // number first (a zero byte in a number is padding's equal).
        const QByteArrayView numberA = m_slots[a.index].BAHA.utf8();
        const QByteArrayView numberB = m_slots[b.index].BAHA.utf8();
        const int common = std::memcmp(numberA.data(), numberB.data(),
                                       static_cast<std::size_t>(std::min(numberA.size(), numberB.size())));
        return common != 0 ? common < 0 : numberA.size() < numberB.size();
    });
    // Old positions in their new sequence, without entry 0, which keeps its place.
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Key &key : keys)
        order.push_back(key.index);
    m_slots.reorder(order);
}

int MemberCache::add(std::int64_t key) {
    return appendRow(AddOrder::AppendFirst, [&] { return openPartyRow(key); });
}

int MemberCache::refresh(std::int64_t key) {
    return refreshEntry(findIndex(key), [&] { return openPartyRow(key); });
}

void MemberCache::remove(std::int64_t key, int index) {
    // Key 0 names no party: an entry without a key stays as it is.
    if (key != 0)
        removeKey(key, index, [](MemberCacheEntry &e) {
            // With K1 at 0 indexEntry passes the entry over, so lookups no longer find it; its
            // other fields stay as they were.
            e.K1 = 0;
            e.KD = 0;
        });
}

void MemberCache::copyRow(int index, const CacheRow &row, const Columns &c) {
    // The change is made inside changeEntry because the old key, number and mobile must still be
    // in the entry when it is taken out of the indexes.
    changeEntry(index, [&](MemberCacheEntry &e) {
        fillEntry(e, row, c);
        e.CacheIndex = index;
    });
}

// Copies columns only; the indexes and CacheIndex are left to load and copyRow.
void MemberCache::fillEntry(MemberCacheEntry &e, const CacheRow &row, const Columns &c) {
    e.TDX = row.whole(c.TDX);
    CopyStampFields(e, row, c);
    e.CB = row.whole(c.CB);
    e.KD = row.whole(c.KD);
    e.CS = row.whole(c.CS);
    e.K1 = row.whole(c.K1);
    e.BAHA = row.cacheText(c.BAHA);
    e.MICE = row.cacheText(c.MICE);
    e.ZJFH = row.cacheText(c.ZJFH);
    e.PYFH = row.cacheText(c.PYFH);
    e.KHXB = row.whole(c.KHXB);
    e.SHRI = row.cacheText(c.SHRI);
    e.FELE = row.whole(c.FELE);
    e.JIFE = row.whole(c.JIFE);
    e.CZHI = row.number(c.CZHI);
    e.SOQU = row.number(c.SOQU);
    e.MIMA = row.cacheText(c.MIMA);
    e.LXRM = row.cacheText(c.LXRM);
    e.LXDH = row.cacheText(c.LXDH);
    e.DIZI = row.cacheText(c.DIZI);
    e.KHYH = row.whole(c.KHYH);
    e.YHZH = row.cacheText(c.YHZH);
    e.BDTY = row.whole(c.BDTY);
    e.BZXX = row.cacheText(c.BZXX);
    e.CPXX = row.cacheText(c.CPXX);
}

// Stores both texts as one run, pick row first, so its length also marks where the search text
// begins. The arena is passed in because the background thread and the main side each write to
// their own.
MemberCache::Prepared MemberCache::makePrepared(const MemberCacheEntry &e, TextArena &texts) {
    const QString pickRow = MemberPickRowText(e);
    return {PreparedText::keep(pickRow, texts, MemberSearchText(e)), static_cast<std::uint32_t>(pickRow.size())};
}

const MemberCache::Prepared *MemberCache::prepared(int index) const {
    if (index < 1 || index > count())
        return nullptr;
    // Takes over the results of a thread that has ended. One still running is not waited for; the
    // text wanted is then made here, in the main arena.
    if (m_preparing.finished())
        takePrepared(m_preparing.wait());
    // One element more than there are entries, for entry 0: 100 entries need 101. Growing moves
    // the elements, so a pointer returned by an earlier call may no longer be valid.
    if (m_prepared.size() <= static_cast<std::size_t>(index))
        m_prepared.resize(static_cast<std::size_t>(count()) + 1);
    Prepared &p = m_prepared[static_cast<std::size_t>(index)];
    if (!p.both.made())
        p = makePrepared(m_slots[index], m_preparedTexts);
    return &p;
}

QStringView MemberCache::preparedPickRow(int index) const {
    if (const Prepared *p = prepared(index))
        return p->pickRow();
    // Entry 0 and indexes out of range share this text, built at the first such call. The views
    // returned own nothing: this one reads a static text, the one above an arena that clear
    // releases.
    static const QString blank = MemberPickRowText(m_slots[0]);
    return blank;
}

QStringView MemberCache::preparedSearchText(int index) const {
    if (const Prepared *p = prepared(index))
        return p->search();
    static const QString blank = MemberSearchText(m_slots[0]);
    return blank;
}

void MemberCache::prepareInBackground() {
    // An earlier run's texts must be taken over before the next start, since both runs write to
    // m_threadTexts.
    if (m_preparing.finished())
        takePrepared(m_preparing.wait());
    // The thread reads the entries alone: the row texts read no code table
    // and no option, and every change of an entry stops it first. Its units
    // go to an arena of its own, taken over with its texts.
    m_preparing.start(count(), [this](int index, Prepared &p) { p = makePrepared(m_slots[index], m_threadTexts); });
}

void MemberCache::waitForPrepared() const { takePrepared(m_preparing.wait()); }

void MemberCache::takePrepared(std::vector<Prepared> made) const {
    // The thread has ended: its units are read from here on.
    m_preparedTexts.adopt(m_threadTexts);
    // Fills gaps only: a text already made on this side stays, and slots the thread did not reach
    // are skipped.
    TakeOverSlots(m_prepared, std::move(made), [](Prepared &mine, Prepared &theirs) {
        if (theirs.both.made() && !mine.both.made())
            mine = theirs;
    });
}

// Works in two stages because a text's address is stored in its slot. The slot is fetched for the
// far index; when that index later comes round as the near one, the address can be read at once
// and the text fetched.
void MemberCache::prefetchPrepared(int far, int near) const {
    const auto slot = [&](int index) -> const Prepared * {
        return index >= 0 && static_cast<std::size_t>(index) < m_prepared.size() ? &m_prepared[static_cast<std::size_t>(index)]
                                                                                 : nullptr;
    };
    if (const Prepared *p = slot(far))
        __builtin_prefetch(p);
    // Aims behind the pick row, at the start of the search text.
    if (const Prepared *p = slot(near); p && p->both.made())
        __builtin_prefetch(p->both.units() + p->pickRowSize);
}

// Every change of an entry passes here, before and after it (the lookups'
// hooks): its prepared texts are made again when next asked for.
void MemberCache::changing(int index) {
    ++m_changes;
    // The thread's texts have to be taken over before this point; taken over later, an old text
    // would fill the slot just emptied.
    if (index >= 0 && static_cast<std::size_t>(index) < m_prepared.size())
        m_prepared[static_cast<std::size_t>(index)] = Prepared{};
}

void MemberCache::indexEntry(int index) {
    changing(index);
    const MemberCacheEntry &e = m_slots[index];
    // Removed entries and blank ones have no key and stay out of all three indexes, the number and
    // mobile lookups included.
    if (e.K1 == 0)
        return;
    m_byKey.insert(HashIndex::hashOfKey(e.K1), index);
    m_byKindCode.insert(kindCodeHash(e.CS, e.BAHA.hash()), index);
    if (hasMobileNumber(e))
        m_byMobile.insert(e.LXRM.hash(), index);
}

// Must find the entry as indexEntry left it: the hashes are worked out again from its fields, and
// a field changed in between would leave its old slot in the index.
void MemberCache::unindexEntry(int index) {
    changing(index);
    const MemberCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.erase(HashIndex::hashOfKey(e.K1), index);
    m_byKindCode.erase(kindCodeHash(e.CS, e.BAHA.hash()), index);
    if (hasMobileNumber(e))
        m_byMobile.erase(e.LXRM.hash(), index);
}

int MemberCache::findIndex(std::int64_t key) const {
    if (key < NoKeyBelow)
        return 0;
    return firstOfKey(key);
}

void MemberCache::prefetchKey(std::int64_t far, std::int64_t near) const {
    m_byKey.prefetch(HashIndex::hashOfKey(far));
    // Only hashes are compared here, so the entry fetched may belong to another key; that costs a
    // fetch but changes no answer.
    if (const int index = m_byKey.firstIndexOf(HashIndex::hashOfKey(near)); index > 0)
        __builtin_prefetch(&m_slots[index]);
}

int MemberCache::firstOfKey(std::int64_t key) const {
    return m_byKey.lowestWhere(HashIndex::hashOfKey(key), [&](int index) { return m_slots[index].K1 == key; });
}

QString MemberCache::field(std::int64_t key, const QString &fieldName) const {
    const int index = findIndex(key);
    if (index == 0)
        return QString();
    const MemberCacheEntry &e = (*this)[index];
    const QString name = fieldName.toUpper();
    if (name == QLatin1String("CODE"))
        return e.BAHA;
    if (name == QLatin1String("NAME"))
        return e.MICE;
    // Number and name in one text, such as "8001/ABC".
    if (name == QLatin1String("OP"))
        return e.BAHA.toString() + u'/' + e.MICE.toString();
    return QString();
}

int MemberCache::findCode(std::int64_t kind, const QString &number) const {
    // HashOf must give a QString the same hash as the stored text's own hash(), or filed entries
    // would be missed. The number is compared as given, without trimming.
    return m_byKindCode.lowestWhere(kindCodeHash(kind, CacheText::HashOf(number)), [&](int index) {
        return m_slots[index].CS == kind && m_slots[index].BAHA == number;
    });
}

int MemberCache::findMobile(const QString &mobile) const {
    const QString trimmed = mobile.trimmed();
    // The mobile index holds texts of exactly this length, so another length cannot be found.
    if (trimmed.size() != MobileLength)
        return 0;
    return m_byMobile.lowestWhere(CacheText::HashOf(trimmed), [&](int index) {
        return hasMobileNumber(m_slots[index]) && m_slots[index].LXRM == trimmed;
    });
}

MemberCache &Members() {
    // Built at the first call and shared by the functions below, so they all work on the same
    // entries.
    static MemberCache cache;
    return cache;
}

void Load_ZLKHCache(const CacheLoadStep &step) { Members().load(step); }
int Add_ZLKHCache(std::int64_t key) { return Members().add(key); }
int Refresh_ZLKHCache(std::int64_t key) { return Members().refresh(key); }
void Copy_ZLKHRow(int index, const SqlRecordset &rs) { Members().copyRow(index, rs); }
void Remove_ZLKHCache(std::int64_t key, int index) { Members().remove(key, index); }
int Find_ZLKHIndex(std::int64_t key) { return Members().findIndex(key); }
QString Get_ZLKHField(std::int64_t key, const QString &fieldName) { return Members().field(key, fieldName); }
int Find_ZLKHCode(std::int64_t kind, const QString &number) { return Members().findCode(kind, number); }
int Find_ZLKHMobile(const QString &mobile) { return Members().findMobile(mobile); }
