#include "core/databasebuilder.h"

#include "core/builtinentries.h"
#include "core/clock.h"
#include "core/pinyindictionary.h"
#include "core/schema.h"
#include "core/startupvalues.h"

#include <QFile>

namespace {

// Packed date range and amount of a member upgrade rule: two empty dates
// (ten blanks each) followed by the amount.
QString upgradeRange(const QString &amount) { return QString(20, u' ') + amount; }

class Seeder {
public:
    explicit Seeder(SqliteDatabase &db) : m_db(db), m_date(TodayText()), m_time(NowTimeText()) {}

    // Keys of the seed rows come from the key counter, as NewKey makes them.
    std::int64_t nextKey() {
        ++m_counter;
        return SeedShopKey / 1000000 * 1000000 + m_counter;
    }

    void codeRow(int type, std::int64_t key, double n1, double n2, const QString &s1, const QString &t1,
                 const QString &b1, const QString &py, const QString &bz, int px) {
        // Every row carries a change key, as a save gives it: a live entry.
        const std::int64_t changeKey = nextKey();
        m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                    "VALUES (0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?)"),
                     {SqlValue(static_cast<long long>(SeedShopKey)), m_date, m_time, Startup().RecordVersion,
                      SqlValue(static_cast<long long>(AdministratorId)), SqlValue(static_cast<long long>(changeKey)),
                      type, SqlValue(static_cast<long long>(key)),
                      n1, n2, s1, t1, b1, py, bz, px});
    }

    std::int64_t listEntry(int type, const QString &name, int position, double n1 = 0, double n2 = 0,
                           const QString &t1 = {}, const QString &b1 = {}) {
        const std::int64_t key = nextKey();
        codeRow(type, key, n1, n2, name, t1, b1, QString(), QString(), position);
        return key;
    }

    void finishCounter() {
        m_db.execute(QStringLiteral("DELETE FROM KEY1"));
        m_db.execute(QStringLiteral("INSERT INTO KEY1 (K1) VALUES (?)"), {SqlValue(static_cast<long long>(m_counter))});
    }

private:
    SqliteDatabase &m_db;
    QString m_date;
    QString m_time;
    std::int64_t m_counter = 0;
};

} // namespace

const QList<OptionSeed> &OptionSeeds() {
    // Sizes and colours are on with the captions 尺码 and 颜色, and money is
    // rounded 四舍五入: a clothing shop needs them and the settings page
    // cannot change them. Row 314 (receipt printer) is left out, so the
    // receipt printer group stays usable.
    static const QList<OptionSeed> seeds = {
        {300, 0, 0, {}, {}, {}, {}},
        {307, 1, 0, QStringLiteral("尺码"), {}, {}, {}},
        {308, 0, 1, QStringLiteral("颜色"), {}, {}, {}},
        {309, 0, 0, {}, {}, {}, {}},
        {313, 0, 0, {}, {}, {}, {}},
        {317, 0, 0, {}, {}, {}, {}},
        {318, 0, 2, {}, {}, {}, {}},
        {319, 0, 0, {}, {}, {}, {}},
        {320, 0, 0, {}, {}, {}, {}},
        {321, 0, 0, {}, {}, {}, {}},
        {322, 0, 0, {}, {}, {}, {}},
        {323, 0, 0, {}, {}, {}, {}},
        {324, 0, 0, {}, {}, {}, {}},
        {325, 0, 0, {}, {}, {}, {}},
        {326, 0, 0, {}, {}, {}, {}},
        {327, 1, 0, {}, {}, {}, {}},
        {328, 10, 1, {}, {}, {}, {}},
        {329, 0, 2, QStringLiteral("2"), {}, {}, {}},
        {330, 0, 2, QStringLiteral("2"), {}, {}, {}},
        {331, 0, 0, {}, {}, {}, {}},
        {332, 0, 0, QStringLiteral("1000"), QStringLiteral("90"), QStringLiteral("2800"), upgradeRange(QStringLiteral("2800"))},
        {333, 0, 0, QStringLiteral("1800"), QStringLiteral("183"), QStringLiteral("4800"), upgradeRange(QStringLiteral("2800"))},
        {334, 0, 0, QStringLiteral("2800"), QStringLiteral("365"), QStringLiteral("9800"), upgradeRange(QStringLiteral("2800"))},
        {335, 0, 0, {}, {}, {}, upgradeRange(QStringLiteral("2800"))},
        {336, 0, 0, {}, {}, {}, upgradeRange(QStringLiteral("2800"))},
        {337, 0, 0, {}, {}, {}, {}},
        {339, 0, 0, {}, {}, {}, {}},
        {340, 0, 0, {}, {}, {}, {}},
        {341, 0, 0, {}, {}, {}, {}},
        {342, 0, 0, {}, {}, {}, {}},
        {343, 0, 0, {}, {}, {}, {}},
        {344, 0, 0, QStringLiteral("1500"), QStringLiteral("200"), {}, {}},
        {345, 0, 0, QStringLiteral("3000"), QStringLiteral("500"), {}, {}},
        {346, 0, 0, {}, {}, {}, {}},
        {347, 0, 0, {}, {}, {}, {}},
        {348, 0, 0, {}, {}, {}, {}},
        {351, 0, 0, {}, {}, {}, {}},
        {353, 0, 0, {}, {}, {}, {}},
        {354, 0, 0, {}, {}, {}, {}},
        {355, 0, 0, {}, {}, {}, {}},
        {356, 0, 0, {}, {}, {}, {}},
        {357, 1, 0, {}, {}, {}, {}},
        {360, 0, 0, {}, {}, {}, {}},
        {362, 0, 0, {}, {}, {}, {}},
        {363, 0, 0, {}, {}, {}, {}},
        {364, 0, 0, {}, {}, {}, {}},
        {366, 0, 0, QStringLiteral("0.7"), {}, {}, {}},
        {367, 0, 0, {}, {}, {}, {}},
    };
    return seeds;
}

void SeedWorkingDatabase(SqliteDatabase &db) {
    Seeder seed(db);

    // This installation's shop: head office (N1 1), confirmed (N2 1); T1
    // holds phone, manager and address.
    seed.codeRow(100, SeedShopKey, 1, 1, SeedShopName, QStringLiteral("‖‖"), QString(), QString(), QString(), 0);

    // Number series: the counter in N2 is the next number to hand out.
    const QStringList series = {QStringLiteral("XS=销售"), QStringLiteral("PD=盘点"), QStringLiteral("RK=入库"),
                                QStringLiteral("CK=出库"), QStringLiteral("PF=批发"), QStringLiteral("CG=采购"),
                                QStringLiteral("ZF=杂费"), QStringLiteral("HY=会员"), QStringLiteral("GH=供货商"),
                                QStringLiteral("YG=员工")};
    int position = 1;
    for (const QString &name : series)
        seed.listEntry(101, name, position++, 0, 1);

    // Payment methods (rate "1", printed on the receipt), fixed; 存款 is
    // the member's deposit.
    std::int64_t cashKey = 0;
    position = 1;
    for (const QString &name : BuiltInPaymentMethods()) {
        const std::int64_t key =
            seed.listEntry(BuiltInType::PaymentMethod, name, position++, 1, 1, QStringLiteral("1"));
        if (cashKey == 0)
            cashKey = key;
    }
    // One account, linked to cash.
    seed.listEntry(138, QStringLiteral("现金账户"), 1, 0, static_cast<double>(cashKey));

    const auto plainList = [&](int type, const QStringList &names) {
        int px = 1;
        for (const QString &name : names)
            seed.listEntry(type, name, px++);
    };
    plainList(132, {QStringLiteral("单行显示"), QStringLiteral("多行显示"), QStringLiteral("采集条码导入")});
    // The stock-in and stock-out methods are fixed.
    for (const BuiltInEntries &type : MarkedBuiltInEntries()) {
        if (type.codeType == BuiltInType::PaymentMethod)
            continue;
        int px = 1;
        for (const QString &name : type.names)
            seed.listEntry(static_cast<int>(type.codeType), name, px++, 1);
    }
    // One shift type: start and end as "hh:mm".
    seed.listEntry(115, QStringLiteral("全天班"), 1, 0, 0, QStringLiteral("09:00"), QStringLiteral("21:00"));

    for (const OptionSeed &option : OptionSeeds()) {
        // Option 366 carries a key made from the shop prefix, the others a
        // fixed key of their code.
        const std::int64_t key = option.code == 366 ? SeedShopKey / 1000 * 1000 + 366 : AdministratorId + option.code;
        seed.codeRow(option.code, key, option.n1, option.n2, option.s1, option.t1, option.b1, QString(), option.bz, 0);
    }

    // The pinyin dictionaries: T1, B1 and BZ, the polyphones in PY.
    seed.codeRow(350, AdministratorId + 350, 0, 0, QString(), PinyinSeedT1(), PinyinSeedB1(), PolyphoneSeed(),
                 PinyinSeedBZ(), 0);

    seed.finishCounter();
}

void BuildWorkingDatabase(const QString &path) {
    if (QFile::exists(path))
        throw DbError(QStringLiteral("%1 exists already").arg(path));
    SqliteDatabase db;
    db.open(path, SqliteDatabase::OpenMode::Create);
    db.begin();
    db.executeScript(WorkingSchemaSql());
    SeedWorkingDatabase(db);
    db.commit();
    db.close();
}

namespace {
void makeTemporaryDatabase(const QString &path) {
    SqliteDatabase db;
    db.open(path, SqliteDatabase::OpenMode::Create);
    db.executeScript(TemporarySchemaSql());
    // A store made before its rows carried their document's key gains the
    // column; the rows stay.
    if (db.query(QStringLiteral("SELECT 1 FROM pragma_table_info('PDRKCK') WHERE name='KD'")).rows.empty())
        db.execute(QStringLiteral("ALTER TABLE PDRKCK ADD COLUMN KD INTEGER"));
    db.close();
}
} // namespace

void EnsureTemporaryDatabase(const QString &path) {
    try {
        makeTemporaryDatabase(path);
    } catch (const DbError &e) {
        if (!e.fileIsNoDatabase())
            throw;
        // Scratch data only: a file that is no database is made again.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        makeTemporaryDatabase(path);
    }
}
