/*
 * Fills a SQLite shop file with a year of generated trade, so that report benchmarks have a large,
 * repeatable database to run on. UseLargeHistory decides whether the file on disk can serve and
 * otherwise has BuildLargeHistory make it: first the shop, then the trade through a
 * HistoryGenerator, then the statistics and the version mark. The generator reads the shop's
 * products, parties and employees into memory, adds shops and sundry kinds, and writes documents
 * day by day until the wanted number of lines is reached. Its random draws come from one seeded
 * engine, so the order of the calls is part of the result.
 */
#include "benchmarks/reports/largehistory.h"

#include "benchmarks/caches/largeshop.h"
#include "core/schema.h"
#include "platform/sqlitedb.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Key = std::int64_t;
SqlValue whole(Key value) { return SqlValue(static_cast<long long>(value)); }
// Amounts are stored to the cent, as a save stores them.
double money(double value) { return std::round(value * 100.0) / 100.0; }

// The code type of the daily bank deposit (members/dailydeposit.h).
constexpr int DepositCodeType = 197;

// The code type of the kinds of sundry income and expense.
constexpr int SundryKindCodeType = 113;

// Document kinds as CGLS.CS and KCLS.CS hold them.
enum Kind { StockTake = 1, StockIn = 2, StockOut = 3, Wholesale = 5, Purchase = 6, Retail = 7, Sundry = 8, Member = 9 };

// One row of ZLCP as the generator needs it: tag is MRSJ and cost is MRJJ. Purchases are priced
// from cost, other lines from a share of tag.
struct Product {
    Key key;
    double tag;
    double cost;
};

// The header columns beyond the row's kind, day and shop.
struct Header {
    Key party = 0;
    // Goes to MD as it stands, 0 when the document has none; the stock lines put the recording
    // shop in CF in place of that 0.
    Key toShop = 0;
    int method = 0; // FS
    int quantity = 0;
    // The quantity before a short delivery is cut, so it is at or above quantity on a receipt made
    // from a purchase and stays 0 on other kinds.
    int purchased = 0; // KJ
    double tagAmount = 0; // YS
    double amount = 0; // SS
    double settled = 0; // SD; WS is the rest
    Key sundryKind = 0; // KS of a sundry item
};

// Good for one run: the counters, the till balance and the lists start fresh with the object and
// are not reset. An added, dropped or moved draw shifts what is drawn after it, and so changes the
// rows of the whole file from there on.
class HistoryGenerator {
public:
    HistoryGenerator(SqliteDatabase &db, const LargeHistorySize &size) : m_db(db), m_size(size), m_random(20260101) {}

    // The order matters: shops() extends the list readShop() loads, and sundryKinds() and the
    // deposits take the first shop from it. One transaction spans all the inserts, which spares
    // SQLite a commit for each row.
    void run() {
        m_db.begin();
        readShop();
        shops();
        sundryKinds();
        const QDate first(m_size.year, 1, 1);
        // daysTo leaves out the starting day, hence the 1: for 2026 it gives 364, so 365 days.
        const int days = first.daysTo(QDate(m_size.year, 12, 31)) + 1;
        // The lines are spread over the days; at the end of each day this
        // shop banks its takings.
        const int linesPerDay = m_size.lines / days + 1;
        // With 1,000,000 lines over 365 days linesPerDay is 2740; 364 days reach 997,360 and the
        // cap leaves 2,640 for the last. Rounding up ensures the days suffice, but a small size
        // ends early: 100 lines give 1 a day and stop by day 100.
        for (int d = 0; d < days && m_lines < m_size.lines; ++d) {
            const QDate day = first.addDays(d);
            // A running total, not a day's own count: a document may overshoot it, and the next
            // day then writes that much less.
            const int target = std::min(m_size.lines, (d + 1) * linesPerDay);
            m_takings = 0;
            // Top-ups, withdrawals and sundry items add no lines, so they come on top and the loop
            // goes on until a document with lines reaches the target.
            while (m_lines < target)
                document(day);
            deposit(day);
        }
        m_db.commit();
    }

private:
    // Gives 0 to count - 1. The count must be above zero, so the lists picked from by their size
    // must not be empty.
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    // The ORDER BY clauses fix each list's order, so that the same draw finds the same row in
    // every build. The employees need at least 30 rows, because the documents index them with
    // pick(30).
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
        // The first entry stands for this shop from here on: it records the added code rows, its
        // retail receipts fill the till, and the deposits are its own.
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
        // Only ever shortens the list, when the file already held more shops than asked for; the
        // loop above has filled any gap. At least one shop must remain, as the first is used
        // throughout.
        m_shops.resize(static_cast<std::size_t>(m_size.shops));
        // Squares of the places counted from the end: ten shops weigh 100, 81, 64 down to 1, 385
        // in all, so the first gets about 26% of the documents and the last about 0.3%.
        for (int s = 0; s < m_size.shops; ++s)
            m_shopWeights.push_back((m_size.shops - s) * (m_size.shops - s));
    }

    // The kinds of sundry income and expense (code type 113) the sundry
    // items name in KS.
    void sundryKinds() {
        const QStringList names = {QStringLiteral("房租"), QStringLiteral("水电"), QStringLiteral("工资"),
                                   QStringLiteral("运费"), QStringLiteral("维修"), QStringLiteral("其它收入")};
        Key next = 39800001;
        for (const QString &name : names) {
            const Key key = next++;
            m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                        "VALUES (0,?,'2025-12-01','09:00:00',100,10000000,1,?,?,0,0,?,'','','','',0,?)"),
                         {whole(m_shops.front()), SundryKindCodeType, whole(key), name,
                          static_cast<int>(m_sundryKinds.size()) + 1});
            m_sundryKinds.push_back(key);
        }
    }

    // The weights match m_shops place by place, so the drawn index serves for both lists.
    Key shop() {
        std::discrete_distribution<int> choose(m_shopWeights.begin(), m_shopWeights.end());
        return m_shops[static_cast<std::size_t>(choose(m_random))];
    }

    // The bounds are cumulative per thousand: 905 passes 860 and falls below 910, a StockOut.
    // Moving one bound changes the share of the kinds on both sides of it.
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

    // Runs from 09:00:00 to 20:59:59, which keeps a day's documents before its deposit at 21
    // hours. Times are drawn freely, so key order within a day is not time order.
    QString time() {
        return QStringLiteral("%1:%2:%3")
            .arg(9 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'));
    }

    // Must run before the document's lines are inserted: it draws the key they carry in KD and
    // leaves in m_time the time they share. The totals in h must be final by then, since the row
    // is not updated later.
    Key header(const QDate &day, Key shop, Kind kind, const Header &h) {
        const Key key = m_nextDocument++;
        const QString date = day.toString(Qt::ISODate);
        m_time = time();
        // DH is the kind followed by the key's last six digits: key 70000001 of a Retail gives
        // 7000001. WS is taken from the two rounded amounts and rounded again, so that SD and WS
        // add up to SS to the cent.
        m_db.execute(QStringLiteral("INSERT INTO CGLS (RB,BR,DT,TM,VE,OP,KK,KD,CS,RQ,DH,YG,KH,KS,FS,CF,MD,ZT,KJ,SL,YS,"
                                    "SS,SD,WS,BZ) VALUES (?,?,?,?,100,?,0,?,?,?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,'')"),
                     {whole(shop), whole(shop), date, m_time, whole(m_employees[static_cast<std::size_t>(pick(30))]),
                      whole(key), static_cast<int>(kind), date,
                      QStringLiteral("%1%2").arg(static_cast<int>(kind)).arg(key % 1000000, 6, 10, QLatin1Char('0')),
                      whole(m_employees[static_cast<std::size_t>(pick(30))]), whole(h.party), whole(h.sundryKind),
                      h.method, whole(shop),
                      whole(h.toShop), h.purchased, h.quantity, money(h.tagAmount), money(h.amount), money(h.settled),
                      money(money(h.amount) - money(h.settled))});
        return key;
    }

    // An item to settle: a third open, a sixth part-settled, the rest
    // settled; the settled part has the amount's sign.
    double settledPart(double amount) {
        const int p = pick(6);
        if (p < 2)
            return 0.0;
        // Between 30 and 70 percent: an amount of 200 with a draw of 15 settles 45%, which is
        // 90.00.
        if (p == 2)
            return money(amount * (30 + pick(41)) / 100.0);
        return money(amount);
    }

    Key supplier() { return m_suppliers[static_cast<std::size_t>(pick(static_cast<int>(m_suppliers.size())))]; }
    Key member() { return m_members[static_cast<std::size_t>(pick(static_cast<int>(m_members.size())))]; }

    // This shop's deposit of the day: the cash in the till above a float
    // of 500, in whole hundreds; the balance is what stays in the till.
    void deposit(const QDate &day) {
        // From a balance of 500 and takings of 1,234.50 the cash is 1,734.50: 1,200 is banked and
        // 534.50 stays for the next day. Cash of exactly 600 is left alone, as the test is strict.
        const double cash = m_tillBalance + m_takings;
        const double banked = cash > 600.0 ? std::floor((cash - 500.0) / 100.0) * 100.0 : 0.0;
        m_tillBalance = money(cash - banked);
        const QString date = day.toString(Qt::ISODate);
        // Both keys come from the documents' sequence, one for K1 and one for KD, so header keys
        // skip two numbers at a day's end. The row is written even when nothing was banked, with 0
        // in N1.
        const Key key = m_nextDocument++;
        const Key change = m_nextDocument++;
        m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,BZ,TY,PX) "
                                    "VALUES (0,?,?,?,100,?,?,?,?,?,?,?,'','','',0,0)"),
                     {whole(m_shops.front()), date, QStringLiteral("21:%1:00").arg(pick(60), 2, 10, QLatin1Char('0')),
                      whole(m_employees.front()), whole(change), DepositCodeType, whole(key), banked, m_tillBalance,
                      date});
    }

    // Works in three steps: the kind sets the parties and the number of lines, the lines are drawn
    // and totalled in memory, then the header and the lines are written. Member and Sundry items
    // return after their header.
    void document(const QDate &day) {
        const Key from = shop();
        const Kind k = kind();
        Header h;
        int lines = 1;
        bool fromPurchase = false;
        bool returned = false;
        switch (k) {
        case Retail:
            lines = 1 + pick(5);
            h.party = pick(3) == 0 ? member() : 0;
            break;
        case Wholesale:
        case Purchase:
            lines = 5 + pick(30);
            h.party = supplier();
            // One in eight is a return: its quantities are negated below, which makes the amounts
            // negative and turns FS round.
            returned = pick(8) == 0;
            break;
        case StockIn:
            lines = 5 + pick(20);
            // A third are the goods of a supplier's purchase coming in.
            fromPurchase = pick(3) == 0;
            if (fromPurchase)
                h.party = supplier();
            // The drawn shop may be the recording shop itself; a receipt from a purchase stays
            // where it was recorded.
            h.toShop = fromPurchase ? from : m_shops[static_cast<std::size_t>(pick(m_size.shops))];
            break;
        case StockOut:
            lines = 5 + pick(20);
            h.toShop = m_shops[static_cast<std::size_t>(pick(m_size.shops))];
            break;
        case StockTake: lines = 20 + pick(60); break;
        case Member: {
            // A top-up (FS 1) or a withdrawal (FS 2): a header without lines.
            const bool topUp = pick(2) == 0;
            h.party = member();
            h.method = topUp ? 1 : 2;
            h.amount = h.tagAmount = h.settled = topUp ? 100.0 * (1 + pick(20)) : -50.0 * (1 + pick(4));
            header(day, from, Member, h);
            return;
        }
        case Sundry:
            // An income to collect (FS 1) or an expense to pay (FS 2), half
            // of them still open.
            h.method = 1 + pick(2);
            h.amount = h.tagAmount = 10.0 * (1 + pick(50));
            h.settled = pick(2) == 0 ? 0.0 : h.amount;
            h.sundryKind = m_sundryKinds[static_cast<std::size_t>(pick(static_cast<int>(m_sundryKinds.size())))];
            header(day, from, Sundry, h);
            return;
        }
        // Cuts the last document so that the total meets the wanted size exactly. At least one
        // line is left, since run() calls this only below that size.
        lines = std::min(lines, m_size.lines - m_lines);
        // Lines wait here because the header needs their totals first. The product pointer leads
        // into m_products, which must not grow or shrink while they are held.
        struct Line {
            const Product *product;
            int quantity;
            double price;
            bool bestSeller;
        };
        std::vector<Line> chosen;
        // A short delivery: some lines come in below the quantity bought.
        const bool shortDelivery = fromPurchase && pick(3) == 0;
        for (int n = 0; n < lines; ++n) {
            // One line in 200 is the chain's best seller, one variant of the
            // first product: the tracking table of a busy variant.
            const bool bestSeller = pick(200) == 0;
            const Product &p = bestSeller ? m_products.front()
                                          : m_products[static_cast<std::size_t>(pick(static_cast<int>(m_products.size())))];
            int q = k == Retail ? 1 + pick(2) : 1 + pick(12);
            if (returned)
                q = -q;
            // Retail sells at 80 to 100 percent of the tag price, a purchase is at cost, and the
            // other kinds take 60 percent of the tag.
            const double price = k == Purchase ? p.cost : p.tag * (k == Retail ? (80 + pick(21)) / 100.0 : 0.6);
            if (fromPurchase) {
                // The first line of a short delivery: 10 bought, 8 came.
                if (shortDelivery && n == 0)
                    q = 10;
                // Counted before the cut below, which is what sets KJ above SL. A cut takes a
                // fifth, at least 1: 12 becomes 10, and 4 becomes 3.
                h.purchased += q;
                if (shortDelivery && q > 1 && (n == 0 || pick(3) == 0))
                    q -= std::max(1, q / 5);
            }
            chosen.push_back({&p, q, price, bestSeller});
            h.quantity += q;
            // Each line is rounded before it is added, so SS is the sum of amounts in whole cents.
            h.amount += money(q * price);
            h.tagAmount += q * p.tag;
        }
        switch (k) {
        case Retail:
            // A receipt is paid in full, and its tag total from the loop gives way to the amount
            // paid.
            h.tagAmount = h.settled = h.amount;
            if (from == m_shops.front())
                m_takings += money(h.amount);
            break;
        case Wholesale:
            // Goods out: a receivable, a return a payable.
            h.method = h.amount >= 0 ? 1 : 2;
            h.settled = settledPart(h.amount);
            break;
        case Purchase:
            // The reverse of wholesale: goods bought are owed for, so a purchase of 350 is FS 2
            // and a return of -350 is FS 1.
            h.method = h.amount >= 0 ? 2 : 1;
            h.settled = settledPart(h.amount);
            break;
        default: h.settled = h.amount; break;
        }
        const Key key = header(day, from, k, h);
        const QString date = day.toString(Qt::ISODate);
        for (const Line &line : chosen) {
            // Drawn for the line alone, not carried on from the product's previous line, so YC and
            // XC form no running balance and XC can fall below zero.
            const int before = pick(50);
            // Every line but a purchase's moved the stock at once (CR), as a
            // save with the shop's usual options writes it.
            const int applied = k == Purchase ? 0 : 1;
            // XC subtracts for the kinds that send goods out and adds for the rest; a wholesale
            // return of -3 on a stock of 20 thus gives 23. ZK is the price over the tag, with 1
            // for a tag of zero to avoid the division.
            m_db.execute(QStringLiteral("INSERT INTO KCLS (RB,BR,DT,TM,VE,OP,RQ,KK,KD,DH,CS,CF,KH,YG,K1,GG,XH,YC,SL,XC,SJ,"
                                        "ZK,XJ,JF,ZF,CR) VALUES (?,?,?,?,100,10000000,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?)"),
                         {whole(from), whole(from), date, m_time, date, whole(key), QString::number(key),
                          static_cast<int>(k), whole(h.toShop ? h.toShop : from), whole(h.party),
                          whole(m_employees[static_cast<std::size_t>(pick(30))]), whole(line.product->key),
                          line.bestSeller ? 1 : pick(10), line.bestSeller ? 1 : pick(20), before, line.quantity,
                          before + (k == StockOut || k == Retail || k == Wholesale ? -line.quantity : line.quantity),
                          line.product->tag, line.product->tag > 0 ? line.price / line.product->tag : 1.0, line.price,
                          applied});
            ++m_lines;
        }
    }

    // Held by reference, so the database must stay open and outlive the generator.
    SqliteDatabase &m_db;
    LargeHistorySize m_size;
    std::mt19937 m_random;
    std::vector<Product> m_products;
    std::vector<Key> m_members;
    std::vector<Key> m_suppliers;
    std::vector<Key> m_employees;
    std::vector<Key> m_shops;
    std::vector<Key> m_sundryKinds;
    std::vector<int> m_shopWeights;
    // Shared by document headers and deposits, which keeps their keys apart.
    Key m_nextDocument = 70000001;
    QString m_time;
    int m_lines = 0;
    double m_takings = 0; // this shop's retail takings of the day
    // Carried from day to day, unlike the takings; it opens at the float that deposit() leaves in
    // the till.
    double m_tillBalance = 500.0;
};

} // namespace

// The shop has to be there first, since the generator reads it. ANALYZE follows the inserts so
// that its statistics describe the full tables.
void BuildLargeHistory(const QString &path, const LargeHistorySize &size) {
    BuildLargeShop(path, size.shop);
    SqliteDatabase db;
    db.open(path);
    HistoryGenerator(db, size).run();
    db.execute(QStringLiteral("ANALYZE"));
    db.execute(QStringLiteral("PRAGMA user_version=%1").arg(LargeHistoryVersion));
    db.close();
}

// Opens read-only, so that asking for the version leaves the file as it is.
int LargeHistoryFileVersion(const QString &path) {
    SqliteDatabase db;
    db.open(path, SqliteDatabase::OpenMode::ReadOnly);
    const SqlResult version = db.query(QStringLiteral("PRAGMA user_version"));
    db.close();
    return version.rows.empty() ? 0 : static_cast<int>(version.rows[0][0].integer());
}

// The last --history= argument wins, and argv is left unchanged for later parsing. The size counts
// only when a file is built: an existing one is judged by its version alone.
QString UseLargeHistory(int argc, char **argv, const QString &fallbackPath, const LargeHistorySize &size) {
    QString path = fallbackPath;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--history=", 10) == 0)
            path = QString::fromLocal8Bit(argv[i] + 10);
    if (QFileInfo::exists(path)) {
        const int version = LargeHistoryFileVersion(path);
        if (version == LargeHistoryVersion)
            return path;
        std::fprintf(stderr, "the large history in %s is of generator version %d, not %d: building it anew\n",
                     qPrintable(path), version, LargeHistoryVersion);
        // The companions must go with the database: SQLite could take a leftover journal or
        // write-ahead log for part of the new file of the same name. Removing one that does not
        // exist just fails, and the result is ignored.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
    } else {
        std::fprintf(stderr, "building the large history in %s ...\n", qPrintable(path));
    }
    BuildLargeHistory(path, size);
    return path;
}

// Runs each statement whether or not its index is there, so the statements must allow for an
// existing one. Comparing the index counts before and after tells whether anything was made, which
// spares an up-to-date file the ANALYZE over its million lines.
void AddMissingWorkingIndexes(SqliteDatabase &db) {
    const auto indexCount = [&db] {
        return db.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'")).rows[0][0].integer();
    };
    const auto before = indexCount();
    for (const QString &statement : WorkingIndexSql())
        db.execute(statement);
    if (indexCount() != before)
        db.execute(QStringLiteral("ANALYZE"));
}
