#include "benchmarks/reports/largehistory.h"

#include "benchmarks/caches/largeshop.h"
#include "platform/sqlitedb.h"

#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Key = std::int64_t;
SqlValue whole(Key value) { return SqlValue(static_cast<long long>(value)); }

// Document kinds as CGLS.CS and KCLS.CS hold them.
enum Kind { StockTake = 1, StockIn = 2, StockOut = 3, Wholesale = 5, Purchase = 6, Retail = 7, Sundry = 8, Member = 9 };

struct Product {
    Key key;
    double tag;
    double cost;
};

class HistoryGenerator {
public:
    HistoryGenerator(SqliteDatabase &db, const LargeHistorySize &size) : m_db(db), m_size(size), m_random(20260101) {}

    void run() {
        m_db.begin();
        readShop();
        shops();
        const QDate first(m_size.year, 1, 1);
        const int days = first.daysTo(QDate(m_size.year, 12, 31)) + 1;
        // The lines are spread over the days; each day every shop deposits
        // its takings.
        const int linesPerDay = m_size.lines / days + 1;
        for (int d = 0; d < days && m_lines < m_size.lines; ++d) {
            const QDate day = first.addDays(d);
            const int target = std::min(m_size.lines, (d + 1) * linesPerDay);
            while (m_lines < target)
                document(day);
            for (std::size_t s = 0; s < m_shops.size(); ++s)
                header(day, m_shops[s], Sundry, 0, 0, 0, 0.0, QStringLiteral("存款"), 1);
        }
        m_db.commit();
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    void readShop() {
        m_db.forEachRow(QStringLiteral("SELECT K1, MRSJ, MRJJ FROM ZLCP ORDER BY ID LIMIT 20000"), {},
                        [this](const SqlRow &row) { m_products.push_back({row.integer(0), row.real(1), row.real(2)}); });
        m_db.forEachRow(QStringLiteral("SELECT K1 FROM ZLKH WHERE CS = 1 ORDER BY ID"), {},
                        [this](const SqlRow &row) { m_members.push_back(row.integer(0)); });
        m_db.forEachRow(QStringLiteral("SELECT K1 FROM ZLKH WHERE CS = 2 ORDER BY ID"), {},
                        [this](const SqlRow &row) { m_suppliers.push_back(row.integer(0)); });
        m_db.forEachRow(QStringLiteral("SELECT K1 FROM ZLYG ORDER BY ID"), {},
                        [this](const SqlRow &row) { m_employees.push_back(row.integer(0)); });
        m_db.forEachRow(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0 = 100 ORDER BY PX"), {},
                        [this](const SqlRow &row) { m_shops.push_back(row.integer(0)); });
    }

    // The chain's shops: this one and the large shop's others, the rest
    // added; shares fall with the shop's place, so the first is busiest.
    void shops() {
        if (m_shops.empty())
            m_shops.push_back(LargeShopThisShop());
        Key next = 39900000;
        while (static_cast<int>(m_shops.size()) < m_size.shops) {
            const Key key = next++;
            m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                        "VALUES (0,?,'2025-12-01','09:00:00',100,10000000,1,100,?,0,0,?,'','','','',0,?)"),
                         {whole(m_shops.front()), whole(key), QStringLiteral("分店%1").arg(m_shops.size() + 1),
                          static_cast<int>(m_shops.size()) + 1});
            m_shops.push_back(key);
        }
        m_shops.resize(static_cast<std::size_t>(m_size.shops));
        for (int s = 0; s < m_size.shops; ++s)
            m_shopWeights.push_back((m_size.shops - s) * (m_size.shops - s));
    }

    Key shop() {
        std::discrete_distribution<int> choose(m_shopWeights.begin(), m_shopWeights.end());
        return m_shops[static_cast<std::size_t>(choose(m_random))];
    }

    Kind kind() {
        const int p = pick(1000);
        if (p < 700) return Retail;
        if (p < 760) return Wholesale;
        if (p < 810) return Purchase;
        if (p < 860) return StockIn;
        if (p < 910) return StockOut;
        if (p < 930) return StockTake;
        if (p < 980) return Member;
        return Sundry;
    }

    QString time() {
        return QStringLiteral("%1:%2:%3")
            .arg(9 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'));
    }

    Key header(const QDate &day, Key shop, Kind kind, Key party, Key toShop, int quantity, double amount,
               const QString &method, int settled) {
        const Key key = m_nextDocument++;
        const QString date = day.toString(Qt::ISODate);
        m_time = time();
        m_db.execute(QStringLiteral("INSERT INTO CGLS (BR,DT,TM,VE,OP,KK,KD,CS,RQ,DH,YG,KH,FS,CF,MD,ZT,SL,SK,SS,BZ) "
                                    "VALUES (?,?,?,100,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,'')"),
                     {whole(shop), date, m_time, whole(m_employees[static_cast<std::size_t>(pick(30))]), whole(key),
                      static_cast<int>(kind), date, QStringLiteral("%1%2").arg(static_cast<int>(kind)).arg(key % 1000000, 6, 10, QLatin1Char('0')),
                      whole(m_employees[static_cast<std::size_t>(pick(30))]), whole(party), method, whole(shop),
                      whole(toShop), settled, quantity, amount, settled ? amount : 0.0});
        return key;
    }

    void document(const QDate &day) {
        const Key from = shop();
        const Kind k = kind();
        Key party = 0;
        Key to = 0;
        int lines = 1;
        int settled = 1;
        switch (k) {
        case Retail:
            lines = 1 + pick(5);
            party = pick(3) == 0 ? m_members[static_cast<std::size_t>(pick(static_cast<int>(m_members.size())))] : 0;
            break;
        case Wholesale:
        case Purchase:
            lines = 5 + pick(30);
            party = m_suppliers[static_cast<std::size_t>(pick(static_cast<int>(m_suppliers.size())))];
            settled = pick(3) == 0 ? 0 : 1; // open items among them
            break;
        case StockIn:
        case StockOut:
            lines = 5 + pick(20);
            to = m_shops[static_cast<std::size_t>(pick(m_size.shops))];
            break;
        case StockTake: lines = 20 + pick(60); break;
        case Member:
            // A top-up or a withdrawal: a header without lines.
            header(day, from, Member, m_members[static_cast<std::size_t>(pick(static_cast<int>(m_members.size())))], 0, 0,
                   pick(2) == 0 ? 100.0 * (1 + pick(20)) : -50.0 * (1 + pick(4)),
                   pick(2) == 0 ? QStringLiteral("充值") : QStringLiteral("取款"), 1);
            return;
        case Sundry: header(day, from, Sundry, 0, 0, 0, 10.0 * (1 + pick(50)), QStringLiteral("杂费"), pick(2)); return;
        }
        lines = std::min(lines, m_size.lines - m_lines);
        struct Line {
            const Product *product;
            int quantity;
            double price;
        };
        std::vector<Line> chosen;
        int quantity = 0;
        double amount = 0;
        for (int n = 0; n < lines; ++n) {
            const Product &p = m_products[static_cast<std::size_t>(pick(static_cast<int>(m_products.size())))];
            const int q = k == Retail ? 1 + pick(2) : 1 + pick(12);
            const double price = k == Purchase ? p.cost : p.tag * (k == Retail ? (80 + pick(21)) / 100.0 : 0.6);
            chosen.push_back({&p, q, price});
            quantity += q;
            amount += q * price;
        }
        const Key key = header(day, from, k, party, to, quantity, amount, QString(), settled);
        const QString date = day.toString(Qt::ISODate);
        for (const Line &line : chosen) {
            const int before = pick(50);
            m_db.execute(QStringLiteral("INSERT INTO KCLS (BR,DT,TM,VE,OP,RQ,KK,KD,DH,CS,CF,KH,YG,K1,GG,XH,YC,SL,XC,SJ,ZK,XJ,"
                                        "JF,ZF) VALUES (?,?,?,100,10000000,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0)"),
                         {whole(from), date, m_time, date, whole(key), QString::number(key), static_cast<int>(k),
                          whole(to ? to : from), whole(party), whole(m_employees[static_cast<std::size_t>(pick(30))]),
                          whole(line.product->key), pick(10), pick(20), before, line.quantity,
                          before + (k == StockOut || k == Retail || k == Wholesale ? -line.quantity : line.quantity),
                          line.product->tag, line.product->tag > 0 ? line.price / line.product->tag : 1.0, line.price});
            ++m_lines;
        }
    }

    SqliteDatabase &m_db;
    LargeHistorySize m_size;
    std::mt19937 m_random;
    std::vector<Product> m_products;
    std::vector<Key> m_members;
    std::vector<Key> m_suppliers;
    std::vector<Key> m_employees;
    std::vector<Key> m_shops;
    std::vector<int> m_shopWeights;
    Key m_nextDocument = 70000001;
    QString m_time;
    int m_lines = 0;
};

} // namespace

void BuildLargeHistory(const QString &path, const LargeHistorySize &size) {
    BuildLargeShop(path);
    SqliteDatabase db;
    db.open(path);
    HistoryGenerator(db, size).run();
    db.execute(QStringLiteral("ANALYZE"));
    db.close();
}

QString UseLargeHistory(int argc, char **argv, const QString &fallbackPath) {
    QString path = fallbackPath;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--history=", 10) == 0)
            path = QString::fromLocal8Bit(argv[i] + 10);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "building the large history in %s ...\n", qPrintable(path));
        BuildLargeHistory(path);
    }
    return path;
}
