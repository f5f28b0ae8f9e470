#pragma once

#include "caches/cachefields.h"
#include "caches/cachetable.h"
#include "caches/indexmap.h"

#include <QString>
#include <cstdint>

class SqlRecordset;

// One employee of ZLYG as the program keeps it.
struct EmployeeCacheEntry {
    std::int64_t ID = 0;
    std::int64_t BR = 0;
    StampDate DT;
    StampTime TM;
    StampVersion VE;
    std::int64_t OP = 0;
    std::int64_t KD = 0; // live while above 0
    std::int64_t K1 = 0;
    QString CODE; // 工号
    QString NAME;
    std::int64_t XIBI = 0;
    QString SHRI;
    std::int64_t XULI = 0; // education, code type 112
    QString SHFZ;
    QString DIHU;
    std::int64_t ZHWU = 0; // post, code type 114
    QString HTQR;
    QString HTZR;
    std::int64_t QXFZ = 0;
    std::int64_t SSBR = 0; // shop, 0 = all shops
    QString RZRQ;
    QString LZRQ;
    std::int64_t LZYY = 0; // leave reason, code type 103
    std::int64_t BDTY = 0; // 0 in service, 1 left
    QString BZXX;
    QString QXXX; // right codes joined by ","
    QString PXLS;
    QString GZJL;
    QString ListRowText;
    QString PickRowText;
    QString PASS;
};

// The in-memory employee table, every shop's employees. Entry 0 is blank;
// a removed employee keeps its slot and its key with KD 0, so documents
// and histories still name it while the list leaves it out.
class EmployeeCache : public CacheTable<EmployeeCache, EmployeeCacheEntry> {
public:
    EmployeeCache();

    void clear();
    // Reads every employee in CODE order. The code table must be loaded first.
    void load(const CacheLoadStep &step = {});
    // Appends the employee; 0 when the key is not found exactly once.
    int add(std::int64_t key);
    int refresh(std::int64_t key);
    void remove(std::int64_t key, int index);
    using CacheTable::copyRow;

    int findIndex(std::int64_t key) const;
    // By "CODE/NAME", by CODE (a positive number, compared as text) or by
    // NAME; 0 when none.
    std::int64_t findKey(const QString &text) const;
    // The first employee (in service or left) with exactly this number.
    int findCode(const QString &code) const;
    // "CODE", "NAME" or "OP" (CODE/NAME); any case.
    QString field(std::int64_t key, const QString &fieldName) const;

private:
    friend CacheTable;
    struct Columns;
    void copyRow(int index, const CacheRow &row, const Columns &columns);
    void indexEntry(int index);
    void unindexEntry(int index);
    int firstOfKey(std::int64_t key) const { return m_byKey.lowest(key); }

    IndexMap<std::int64_t> m_byKey;
    IndexMap<QString> m_byCode;
    IndexMap<QString> m_byName;
    IndexMap<QString> m_byCodeName;
};

EmployeeCache &Employees();

void Load_ZLYGCache(const CacheLoadStep &step = {});
int Add_ZLYGCache(std::int64_t key);
int Refresh_ZLYGCache(std::int64_t key);
void Copy_ZLYGRow(int index, const SqlRecordset &rs);
void Remove_ZLYGCache(std::int64_t key, int index);
std::int64_t Find_ZLYGKey(const QString &text);
int Find_ZLYGIndex(std::int64_t key);
int Find_ZLYGCode(const QString &code);
QString Get_ZLYGField(std::int64_t key, const QString &fieldName);
