/*
 * Keeps the employee table in memory and answers lookups by key, code, name or code/name without a
 * query. Rows come in through load, add and refresh; copyRow turns a row into an entry and its
 * ready-made list texts, while indexEntry and unindexEntry keep four indexes in step with the
 * slots. Indexes hold slot numbers, with 0 for no match, and duplicates are allowed: most lookups
 * take the lowest slot. The free functions at the end all work on the one shared cache.
 */
#include "caches/employeecache.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

// Positions of the table's columns in a result, looked up by name once so that a load reads each
// further row by number.
struct EmployeeCache::Columns {
    int ID, BR, DT, TM, VE, OP, KD, K1, CODE, NAME, XIBI, SHRI, XULI, SHFZ, DIHU, ZHWU, HTQR, HTZR, QXFZ, SSBR, RZRQ,
        LZRQ, LZYY, BDTY, BZXX, QXXX, PXLS, GZJL, PASS;

    explicit Columns(const CacheRow &row) {
        const auto c = [&](const char *name) { return row.column(name); };
        ID = c("ID"), BR = c("BR"), DT = c("DT"), TM = c("TM"), VE = c("VE"), OP = c("OP"), KD = c("KD");
        K1 = c("K1"), CODE = c("CODE"), NAME = c("NAME"), XIBI = c("XIBI"), SHRI = c("SHRI"), XULI = c("XULI");
        SHFZ = c("SHFZ"), DIHU = c("DIHU"), ZHWU = c("ZHWU"), HTQR = c("HTQR"), HTZR = c("HTZR"), QXFZ = c("QXFZ");
        SSBR = c("SSBR"), RZRQ = c("RZRQ"), LZRQ = c("LZRQ"), LZYY = c("LZYY"), BDTY = c("BDTY"), BZXX = c("BZXX");
        QXXX = c("QXXX"), PXLS = c("PXLS"), GZJL = c("GZJL"), PASS = c("PASS");
    }
};

namespace {

QString codeNameText(const EmployeeCacheEntry &e) { return e.CODE + u'/' + e.NAME; }

} // namespace

EmployeeCache::EmployeeCache() { clear(); }

void EmployeeCache::clear() {
    m_slots.reset();
    m_byKey.clear();
    m_byCode.clear();
    m_byName.clear();
    m_byCodeName.clear();
}

void EmployeeCache::load(const CacheLoadStep &step) {
    clear();
    // Filled from the first row, since the names can only be resolved against a result; an empty
    // table never needs it.
    std::optional<Columns> columns;
    const bool read = m_slots.loadRows(QStringLiteral("SELECT * FROM ZLYG ORDER BY CODE"),
                                       QStringLiteral("SELECT COUNT(*) FROM ZLYG"), step, [&](int i, const CacheRow &row) {
                                           if (!columns)
                                               columns.emplace(row);
                                           copyRow(i, row, *columns);
                                       });
    // A failed read leaves an empty cache rather than part of the staff.
    if (!read)
        clear();
}

int EmployeeCache::add(std::int64_t key) {
    // No LIMIT: a key held by two rows adds nothing.
    return appendRow(AddOrder::AppendAfterRead, [&] {
        return OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE K1=?"), 0, {SqlValue(static_cast<long long>(key))});
    });
}

// LIMIT 1 makes a key held by two rows reread one of them, where add takes neither.
int EmployeeCache::refresh(std::int64_t key) {
    return refreshEntry(firstOfKey(key), [&] {
        return OpenRecordset(QStringLiteral("SELECT * FROM ZLYG WHERE K1=? LIMIT 1"), 0,
                             {SqlValue(static_cast<long long>(key))});
    });
}

void EmployeeCache::remove(std::int64_t key, int index) {
    // Only the live marker goes: the key still names the employee.
    removeKey(key, index, [](EmployeeCacheEntry &e) { e.KD = 0; });
}

void EmployeeCache::copyRow(int index, const CacheRow &row, const Columns &c) {
    changeEntry(index, [&](EmployeeCacheEntry &e) {
        // Has to come before the row texts below, which use the ID it fills in.
        CopyStampFields(e, row, c);
        e.KD = row.whole(c.KD);
        e.K1 = row.whole(c.K1);
        e.CODE = row.text(c.CODE);
        e.NAME = row.text(c.NAME);
        e.XIBI = row.whole(c.XIBI);
        e.SHRI = row.text(c.SHRI);
        e.XULI = row.whole(c.XULI);
        e.SHFZ = row.text(c.SHFZ);
        e.DIHU = row.text(c.DIHU);
        e.ZHWU = row.whole(c.ZHWU);
        e.HTQR = row.text(c.HTQR);
        e.HTZR = row.text(c.HTZR);
        e.QXFZ = row.whole(c.QXFZ);
        e.SSBR = row.whole(c.SSBR);
        e.RZRQ = row.text(c.RZRQ);
        e.LZRQ = row.text(c.LZRQ);
        e.LZYY = row.whole(c.LZYY);
        e.BDTY = row.whole(c.BDTY);
        e.BZXX = row.text(c.BZXX);
        e.QXXX = row.text(c.QXXX);
        e.PXLS = row.text(c.PXLS);
        e.GZJL = row.text(c.GZJL);
        e.PASS = row.text(c.PASS);

        const QString id = NumberText(e.ID);
        const QString position = NumberText(static_cast<std::int64_t>(index));
        const QString key = NumberText(e.K1);
        // Code names are looked up now and kept as text, so a code renamed later shows in these
        // rows only once the employee is copied again.
        const QString post = Get_ZLK1Name(114, e.ZHWU);
        e.PickRowText = JoinCells({id, position, key, e.CODE, e.NAME, post, e.DIHU});
        e.ListRowText = JoinCells({id, position, key, e.CODE, e.NAME, Get_ZLK1Name(112, e.XULI), post, e.DIHU, e.RZRQ,
                                   e.LZRQ, Get_ZLK1Name(103, e.LZYY), Get_ZLK1Name(ShopCodeType, e.SSBR)});
    });
}

// The values used here must match those in unindexEntry; a new index needs a line in both, and one
// in clear.
void EmployeeCache::indexEntry(int index) {
    const EmployeeCacheEntry &e = m_slots[index];
    m_byKey.insert(e.K1, index);
    m_byCode.insert(e.CODE, index);
    m_byName.insert(e.NAME, index);
    m_byCodeName.insert(codeNameText(e), index);
}

// Erases under the values the entry holds now, so it must run before they are overwritten.
// Otherwise the old code or name would still lead to this slot.
void EmployeeCache::unindexEntry(int index) {
    const EmployeeCacheEntry &e = m_slots[index];
    m_byKey.erase(e.K1, index);
    m_byCode.erase(e.CODE, index);
    m_byName.erase(e.NAME, index);
    m_byCodeName.erase(codeNameText(e), index);
}

int EmployeeCache::findIndex(std::int64_t key) const { return m_byKey.lowest(key); }

// Chooses the index by the form of the text: 101/Li is matched as code and name together, 101 as a
// code, and Li, whose Val is 0, as a name. Empty text and negative numbers give 0. A miss reads K1
// from entry 0.
std::int64_t EmployeeCache::findKey(const QString &text) const {
    if (text.isEmpty())
        return 0;
    if (text.contains(u'/'))
        return (*this)[m_byCodeName.lowest(text)].K1;
    const double number = Val(text);
    if (number > 0)
        return (*this)[m_byCode.lowest(text)].K1;
    if (number < 0)
        return 0;
    return (*this)[m_byName.lowest(text)].K1;
}

// Several employees can share a code, so this goes through all of them and takes the first whose
// BDTY is 0 or 1. If the first has 2 and the second 1, the second one's slot is returned; if none
// qualifies, 0.
int EmployeeCache::findCode(const QString &code) const {
    for (int index : m_byCode.all(code)) {
        const std::int64_t status = (*this)[index].BDTY;
        if (status == 0 || status == 1)
            return index;
    }
    return 0;
}

QString EmployeeCache::field(std::int64_t key, const QString &fieldName) const {
    const QString name = fieldName.toUpper();
    // Answered before the index is consulted, so the administrator needs no employee row.
    if (key == AdministratorId) {
        if (name == QLatin1String("CODE"))
            return QStringLiteral("Admin");
        if (name == QLatin1String("NAME"))
            return QStringLiteral("管理员");
        if (name == QLatin1String("OP"))
            return QStringLiteral("Admin/管理员");
        return QString();
    }
    // KD is not checked, so an entry whose live marker is cleared can still give its name for
    // older records.
    const int index = m_byKey.lowest(key);
    if (index == 0)
        return QString();
    const EmployeeCacheEntry &e = (*this)[index];
    if (name == QLatin1String("CODE"))
        return e.CODE;
    if (name == QLatin1String("NAME"))
        return e.NAME;
    // The same code/name form that findKey accepts, so this text can be turned back into a key.
    if (name == QLatin1String("OP"))
        return codeNameText(e);
    return QString();
}

// Created empty on the first call; lookups find nobody until load or add has run.
EmployeeCache &Employees() {
    static EmployeeCache cache;
    return cache;
}

void Load_ZLYGCache(const CacheLoadStep &step) { Employees().load(step); }
int Add_ZLYGCache(std::int64_t key) { return Employees().add(key); }
int Refresh_ZLYGCache(std::int64_t key) { return Employees().refresh(key); }
void Copy_ZLYGRow(int index, const SqlRecordset &rs) { Employees().copyRow(index, rs); }
void Remove_ZLYGCache(std::int64_t key, int index) { Employees().remove(key, index); }
std::int64_t Find_ZLYGKey(const QString &text) { return Employees().findKey(text); }
int Find_ZLYGIndex(std::int64_t key) { return Employees().findIndex(key); }
int Find_ZLYGCode(const QString &code) { return Employees().findCode(code); }
QString Get_ZLYGField(std::int64_t key, const QString &fieldName) { return Employees().field(key, fieldName); }
