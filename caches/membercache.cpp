#include "caches/membercache.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <algorithm>
#include <cmath>

struct MemberCache::Columns {
    int TDX, ID, CB, BR, DT, TM, VE, OP, KD, CS, K1, BAHA, MICE, ZJFH, PYFH, KHXB, SHRI, FELE, JIFE, CZHI, SOQU, MIMA,
        LXRM, LXDH, DIZI, KHYH, YHZH, BDTY, BZXX, CPXX;

    explicit Columns(const SqlRecordset &rs) {
        const auto c = [&](const char *name) { return RequiredColumn(rs, QString::fromLatin1(name)); };
        TDX = c("TDX"), ID = c("ID"), CB = c("CB"), BR = c("BR"), DT = c("DT"), TM = c("TM"), VE = c("VE");
        OP = c("OP"), KD = c("KD"), CS = c("CS"), K1 = c("K1"), BAHA = c("BAHA"), MICE = c("MICE"), ZJFH = c("ZJFH");
        PYFH = c("PYFH"), KHXB = c("KHXB"), SHRI = c("SHRI"), FELE = c("FELE"), JIFE = c("JIFE"), CZHI = c("CZHI");
        SOQU = c("SOQU"), MIMA = c("MIMA"), LXRM = c("LXRM"), LXDH = c("LXDH"), DIZI = c("DIZI"), KHYH = c("KHYH");
        YHZH = c("YHZH"), BDTY = c("BDTY"), BZXX = c("BZXX"), CPXX = c("CPXX");
    }
};

namespace {

std::unique_ptr<SqlRecordset> openPartyRow(std::int64_t key) {
    return OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE K1=? LIMIT 1"), 0, {SqlValue(static_cast<long long>(key))});
}

QString balanceCell(std::int64_t balance) { return balance > 0 ? NumberText(balance) : QString(); }

constexpr qsizetype MobileLength = 11;

} // namespace

QString Format_Birthday(const QString &birthdayKey) {
    if (birthdayKey.size() != 5)
        return QString();
    return birthdayKey.mid(1, 2) + u'-' + birthdayKey.mid(3, 2);
}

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
    QString digits = plainDigits ? trimmed : QString::number(std::fabs(whole), 'f', 0);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    digits = digits.rightJustified(11, u'0');
    const qsizetype head = digits.size() - 8;
    const QString grouped = digits.left(head) + u' ' + digits.mid(head, 4) + u' ' + digits.right(4);
    return whole < 0 ? u'-' + grouped : grouped;
}

MemberCache::MemberCache() {
    // A rolled-back save puts entries back through the same lookups.
    m_slots.keepIndexesWith([this](int i) { unindexEntry(i); }, [this](int i) { indexEntry(i); });
    clear();
}

void MemberCache::clear() {
    m_slots.reset();
    m_byKey.clear();
    m_byKindCode.clear();
    m_byMobile.clear();
}

void MemberCache::load(const CacheLoadStep &step) {
    clear();
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH ORDER BY BAHA"), 0);
    if (!rs || rs->recordCount() <= 0)
        return;
    const int rows = rs->recordCount();
    const Columns columns(*rs);
    m_byKey.reserve(rows);
    m_byKindCode.reserve(rows);
    m_byMobile.reserve(rows);
    m_slots.readRows(*rs, step, [&](int i) { copyRow(i, *rs, columns); });
}

int MemberCache::add(std::int64_t key) {
    const int index = m_slots.append();
    auto rs = openPartyRow(key);
    if (!rs || rs->recordCount() != 1)
        return 0;
    copyRow(index, *rs);
    return index;
}

int MemberCache::refresh(std::int64_t key) {
    const int index = findIndex(key);
    if (index == 0)
        return 0;
    auto rs = openPartyRow(key);
    if (!rs || rs->recordCount() != 1)
        return 0;
    copyRow(index, *rs);
    return index;
}

void MemberCache::remove(std::int64_t key, int index) {
    if (key == 0)
        return;
    if (index <= 0 || (*this)[index].K1 != key)
        index = m_byKey.lowest(key);
    MemberCacheEntry *e = m_slots.mutableEntry(index);
    if (!e)
        return;
    unindexEntry(index);
    e->K1 = 0;
    e->KD = 0;
}

void MemberCache::copyRow(int index, const SqlRecordset &rs) { copyRow(index, rs, Columns(rs)); }

void MemberCache::copyRow(int index, const SqlRecordset &rs, const Columns &c) {
    MemberCacheEntry *entry = m_slots.mutableEntry(index);
    if (!entry)
        return;
    unindexEntry(index);
    MemberCacheEntry &e = *entry;
    e.TDX = FieldWhole(rs.value(c.TDX));
    CopyStampFields(e, rs, c);
    e.CB = FieldWhole(rs.value(c.CB));
    e.KD = FieldWhole(rs.value(c.KD));
    e.CS = FieldWhole(rs.value(c.CS));
    e.K1 = FieldWhole(rs.value(c.K1));
    e.BAHA = FieldText(rs.value(c.BAHA));
    e.MICE = FieldText(rs.value(c.MICE));
    e.ZJFH = FieldText(rs.value(c.ZJFH));
    e.PYFH = FieldText(rs.value(c.PYFH));
    e.KHXB = FieldWhole(rs.value(c.KHXB));
    e.SHRI = FieldText(rs.value(c.SHRI));
    e.FELE = FieldWhole(rs.value(c.FELE));
    e.JIFE = FieldWhole(rs.value(c.JIFE));
    e.CZHI = FieldWhole(rs.value(c.CZHI));
    e.SOQU = FieldWhole(rs.value(c.SOQU));
    e.MIMA = FieldText(rs.value(c.MIMA));
    e.LXRM = FieldText(rs.value(c.LXRM));
    e.LXDH = FieldText(rs.value(c.LXDH));
    e.DIZI = FieldText(rs.value(c.DIZI));
    e.KHYH = FieldWhole(rs.value(c.KHYH));
    e.YHZH = FieldText(rs.value(c.YHZH));
    e.BDTY = FieldWhole(rs.value(c.BDTY));
    e.BZXX = FieldText(rs.value(c.BZXX));
    e.CPXX = FieldText(rs.value(c.CPXX));

    e.SearchText = QStringList{e.BAHA, e.MICE, e.ZJFH, e.PYFH, e.LXRM, e.LXDH, e.DIZI}.join(u' ').toUpper();

    const QString id = NumberText(e.ID);
    const QString position = NumberText(static_cast<std::int64_t>(index));
    const QString key = NumberText(e.K1);
    if (e.CS == MemberParty) {
        const QString phone = FormatPhoneNumber(e.LXRM);
        const QString points = balanceCell(e.JIFE);
        const QString stored = balanceCell(e.CZHI);
        const QString gift = balanceCell(e.SOQU);
        e.ListRowText = JoinCells({id, position, key, e.BAHA, e.MICE, Get_ZLK1Name(123, e.FELE), phone,
                                   Format_Birthday(e.SHRI), points, stored, gift, Get_ZLK1Name(ShopCodeType, e.CB)});
        e.PickRowText = JoinCells({id, position, key, e.BAHA, e.MICE, phone, points, stored, gift});
    } else if (e.CS == SupplierParty) {
        e.ListRowText = JoinCells({id, position, key, e.BAHA, e.MICE, Get_ZLK1Name(124, e.FELE), e.LXDH, e.DIZI});
        e.PickRowText = JoinCells({id, position, key, e.BAHA, e.MICE, e.LXDH});
    }
    indexEntry(index);
}

void MemberCache::indexEntry(int index) {
    const MemberCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.insert(e.K1, index);
    m_byKindCode.insert({e.CS, e.BAHA}, index);
    if (e.CS == MemberParty && e.LXRM.size() == MobileLength)
        m_byMobile.insert(e.LXRM, index);
}

void MemberCache::unindexEntry(int index) {
    const MemberCacheEntry &e = m_slots[index];
    if (e.K1 == 0)
        return;
    m_byKey.erase(e.K1, index);
    m_byKindCode.erase({e.CS, e.BAHA}, index);
    if (e.CS == MemberParty && e.LXRM.size() == MobileLength)
        m_byMobile.erase(e.LXRM, index);
}

int MemberCache::findIndex(std::int64_t key) const {
    if (key < NoKeyBelow)
        return 0;
    return m_byKey.lowest(key);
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
    if (name == QLatin1String("OP"))
        return e.BAHA + u'/' + e.MICE;
    return QString();
}

int MemberCache::findCode(std::int64_t kind, const QString &number) const { return m_byKindCode.lowest({kind, number}); }

int MemberCache::findMobile(const QString &mobile) const {
    const QString trimmed = mobile.trimmed();
    if (trimmed.size() != MobileLength)
        return 0;
    return m_byMobile.lowest(trimmed);
}

MemberCache &Members() {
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
