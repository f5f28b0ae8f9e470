// Deleting at the large shop, caches loaded, each beside its floor in the
// same run: the same rows read, written and deleted as one plain SQLite
// transaction on a connection opened alike (WAL, synchronous FULL).
//
//   a 50-line wholesale document deleted, and deleted for a restore (its
//     stock put back line by line, the restore handed its lines);
//   a 50-line retail sale to a member deleted (points and member card given
//     back, the cash account taken back, the stock put back);
//   a member deleted from the member list (the money check, the row, the
//     journal, the cache entry and the list row);
//   the special prices of 1,000 products saved (each row read, stamped,
//     journalled and written, its cache entry read again).
//
// Each round writes two identical documents (or members) first, untimed:
// the program deletes one, the floor the other. Prints each ratio.
//
//   deletion_benchmark                 builds the large shop in a temporary folder
//   deletion_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/support/plainwriter.h"
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "documents/documentdeletion.h"
#include "masterdata/masterdeletion.h"
#include "masterdata/specialpricesave.h"
#include "members/memberupdates.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Lines = 50;
constexpr int SpecialPrices = 1000;
constexpr std::int64_t Customer = 40000001;
const LargeShopSize Size;

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

PlainOptions g_options;
QString g_file;
std::int64_t g_cash = 0;

// The time of the program and of its floor, per benchmark.
struct Times {
    double program = 0;
    double floor = 0;
    int rounds = 0;
};
std::map<std::string, Times> g_times;

void count(benchmark::State &state, const std::string &name, double program, double floor) {
    Times &t = g_times[name];
    t.program += program;
    t.floor += floor;
    ++t.rounds;
    state.SetIterationTime(program);
    state.counters["program_ms"] = t.program * 1000 / t.rounds;
    state.counters["floor_ms"] = t.floor * 1000 / t.rounds;
}

// A line of a seeded document: a variant of a product spread over the shop.
struct SeedLine {
    std::int64_t product = 0;
    QString variant;
    QString kcss; // the product's stock text, as the floor writes it back
};

std::vector<SeedLine> seedLines(int round) {
    std::vector<SeedLine> lines;
    for (int k = 0; k < Lines; ++k) {
        const int product = 1 + (k * 1999 + round * 7) % Size.products;
        const int index =
            Find_ZLCPBarcode(LargeShopBarcode(product, k % Size.variantsPerProduct, Size.variantsPerProduct));
        const ProductCacheEntry &entry = Products()[index];
        const QList<VariantEntry> variants = ParseVariantList(entry.KCXX);
        lines.push_back({entry.K1, variants.value(k % variants.size()).variantKey, entry.KCSS});
    }
    return lines;
}

// The rows the benchmarks delete, written plainly; and the floors.
class PlainRows : public PlainWriter {
public:
    explicit PlainRows(const QString &file) : PlainWriter(file) {
        m_header = prepare("INSERT INTO CGLS (TX,VE,OP,RB,BR,DT,TM,KD,KK,CS,RQ,DH,YG,KH,CF,MD,SL,YS,SS,SD,ZF,JFK,JFG,"
                           "ZKK,ZFGL,BZ) VALUES (0,100,?,?,?,'2026-12-16','10:00:00',?,?,?,'2026-12-16','D',?,?,?,?,"
                           "50,?,?,?,?,?,?,0,1,'')");
        m_line = prepare("INSERT INTO KCLS (TX,VE,OP,RB,BR,DT,TM,RQ,DH,KK,KD,CS,FL,CR,CF,KH,YG,K1,GX,GG,XH,YC,SL,XC,"
                         "CB,SJ,ZK,XJ,JF,ZF,UP,LC) VALUES (0,100,?,?,?,'2026-12-16','10:00:00','2026-12-16','D',?,?,?,"
                         "2,1,?,?,?,?,?,0,0,5,1,4,45.6,128,1,128,0,0,0,0)");
        m_member = prepare("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,KD,CS,K1,BAHA,MICE,FELE,JIFE,CZHI,SOQU) "
                           "VALUES (0,?,'2026-12-16','10:00:00',100,?,?,1,?,?,'测试会员',0,0,0,0)");
        m_readHeader = prepare("SELECT * FROM CGLS WHERE CS=? AND KD=?");
        m_readLines = prepare("SELECT * FROM KCLS WHERE CS=? AND KD=? ORDER BY ID");
        m_dropHeader = prepare("DELETE FROM CGLS WHERE CS=? AND KD=?");
        m_dropLines = prepare("DELETE FROM KCLS WHERE CS=? AND KD=?");
        m_stock = prepare("UPDATE ZLCP SET KCSS=?,BR=?,DT='2026-12-16',TM='10:00:00',VE=100,OP=? WHERE K1=?");
        m_points = prepare("UPDATE ZLKH SET JIFE=JIFE+5,CZHI=CZHI+?,BR=?,DT='2026-12-16',TM='10:00:00',VE=100,OP=? "
                           "WHERE K1=?");
        m_account = prepare("UPDATE ZLK1 SET N1=N1-?,DT='2026-12-16',TM='10:00:00' WHERE Z0=138 AND N2=?");
        m_money = prepare("SELECT CZHI,SOQU FROM ZLKH WHERE ID=?");
        m_dropMember = prepare("DELETE FROM ZLKH WHERE ID=?");
        m_special = prepare("UPDATE ZLCP SET TJSS=?,BR=?,DT='2026-12-16',TM='10:00:00',VE=100,OP=? WHERE ID=?");
    }

    // A document of kind cs under key: its header and one line per seed.
    void document(int cs, std::int64_t key, const std::vector<SeedLine> &lines, double cardPaid) {
        const std::int64_t shop = Startup().ThisShopId;
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        bind(m_header, {Startup().OperatorId, shop, shop, key, key + 1, cs, Startup().OperatorId, Customer, shop, shop}, 1);
        for (int i = 11; i <= 13; ++i)
            sqlite3_bind_double(m_header, i, 128.0 * Lines);
        text(m_header, 14, QStringLiteral("%1,%2").arg(g_cash).arg(128.0 * Lines - cardPaid));
        bind(m_header, {10, 5}, 15);
        step(m_header);
        std::int64_t row = 0;
        for (const SeedLine &line : lines) {
            bind(m_line, {Startup().OperatorId, shop, shop, key + 2 + row++, key, cs, shop, Customer, Startup().OperatorId, line.product,
                          ValWhole(line.variant)},
                 1);
            step(m_line);
        }
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

    // A member without money; its row ID.
    std::int64_t member(std::int64_t key) {
        bind(m_member, {Startup().ThisShopId, Startup().OperatorId, key, key}, 1);
        text(m_member, 5, QStringLiteral("B%1").arg(key));
        step(m_member);
        return sqlite3_last_insert_rowid(m_db);
    }

    // The floor of a document deletion: the header and lines read, the
    // member and account given back (a sale), each line's stock written,
    // header and lines deleted, everything journalled.
    void deleteDocument(int cs, std::int64_t key, const std::vector<SeedLine> &lines, bool sale) {
        const std::int64_t shop = Startup().ThisShopId;
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        readAll(m_readHeader, cs, key);
        if (sale) {
            sqlite3_bind_double(m_points, 1, 0);
            bind(m_points, {shop, Startup().OperatorId, Customer}, 2);
            step(m_points);
            journal(QStringLiteral("ZLKH JIFE CZHI"));
            sqlite3_bind_double(m_account, 1, 128.0 * Lines);
            bind(m_account, {g_cash}, 2);
            step(m_account);
            journal(QStringLiteral("ZLK1 N1"));
        }
        bind(m_dropHeader, {cs, key}, 1);
        step(m_dropHeader);
        readAll(m_readLines, cs, key);
        for (const SeedLine &line : lines) {
            text(m_stock, 1, line.kcss);
            bind(m_stock, {shop, Startup().OperatorId, line.product}, 2);
            step(m_stock);
            journal(QStringLiteral("KCSS=2|BR=%1|K1=%2|GX=%3|SL=1").arg(shop).arg(line.product).arg(line.variant));
        }
        bind(m_dropLines, {cs, key}, 1);
        step(m_dropLines);
        journal(QStringLiteral("CGLS del %1").arg(key));
        journal(QStringLiteral("KCLS del %1").arg(key));
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

    void deleteMember(std::int64_t id, std::int64_t key) {
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        bind(m_money, {id}, 1);
        while (sqlite3_step(m_money) == SQLITE_ROW) {
        }
        sqlite3_reset(m_money);
        bind(m_dropMember, {id}, 1);
        step(m_dropMember);
        journal(QStringLiteral("ZLKH del %1").arg(key));
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

    void specialPrices(const std::vector<SpecialPriceWrite> &writes) {
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (const SpecialPriceWrite &w : writes) {
            text(m_special, 1, w.tjss);
            bind(m_special, {Startup().ThisShopId, Startup().OperatorId, w.id}, 2);
            step(m_special);
            journal(QStringLiteral("TJSS=") + w.tjss);
        }
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    void readAll(sqlite3_stmt *s, int cs, std::int64_t key) {
        bind(s, {cs, key}, 1);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
        sqlite3_reset(s);
    }

    sqlite3_stmt *m_header = nullptr, *m_line = nullptr, *m_member = nullptr, *m_readHeader = nullptr,
                 *m_readLines = nullptr, *m_dropHeader = nullptr, *m_dropLines = nullptr, *m_stock = nullptr,
                 *m_points = nullptr, *m_account = nullptr, *m_money = nullptr, *m_dropMember = nullptr,
                 *m_special = nullptr;
};

// Document keys of the rounds: apart from the large shop's and each other.
std::int64_t g_nextKey = 95000000;

void deleteStockDocument(benchmark::State &state, DocumentDeletion mode, const std::string &name) {
    PlainRows plain(g_file);
    DeletionHooks hooks;
    hooks.restore = [](const RestoredDocument &document) {
        benchmark::DoNotOptimize(document.lines.size());
        return true;
    };
    hooks.mayReplace = [](DocumentKind) { return true; };
    hooks.progressStart = [](int) {};
    hooks.progressStep = [](int) {};
    int round = 0;
    for (auto _ : state) {
        const std::vector<SeedLine> lines = seedLines(round++);
        const std::int64_t mine = g_nextKey, floors = g_nextKey + 100;
        g_nextKey += 200;
        plain.document(5, mine, lines, 0);
        plain.document(5, floors, lines, 0);
        const auto start = Clock::now();
        const SaveResult<> deleted = DeleteOrUndoStockDocument(DocumentKind::Wholesale, mode, mine, hooks);
        const double program = secondsSince(start);
        if (!deleted.saved()) {
            state.SkipWithError("the document was not deleted");
            return;
        }
        const auto floorStart = Clock::now();
        plain.deleteDocument(5, floors, lines, false);
        count(state, name, program, secondsSince(floorStart));
    }
}

void BM_DeleteWholesale(benchmark::State &state) {
    deleteStockDocument(state, DocumentDeletion::Delete, "wholesale delete");
}
BENCHMARK(BM_DeleteWholesale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RestoreWholesale(benchmark::State &state) {
    deleteStockDocument(state, DocumentDeletion::Restore, "wholesale restore");
}
BENCHMARK(BM_RestoreWholesale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DeleteMemberSale(benchmark::State &state) {
    PlainRows plain(g_file);
    int round = 0;
    for (auto _ : state) {
        const std::vector<SeedLine> lines = seedLines(round++);
        const std::int64_t mine = g_nextKey, floors = g_nextKey + 100;
        g_nextKey += 200;
        plain.document(7, mine, lines, 0);
        plain.document(7, floors, lines, 0);
        const auto start = Clock::now();
        const SaveResult<> deleted = DeleteRetailDocument(mine, false);
        const double program = secondsSince(start);
        if (!deleted.saved()) {
            state.SkipWithError("the sale was not deleted");
            return;
        }
        const auto floorStart = Clock::now();
        plain.deleteDocument(7, floors, lines, true);
        count(state, "member sale delete", program, secondsSince(floorStart));
    }
}
BENCHMARK(BM_DeleteMemberSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DeleteMember(benchmark::State &state) {
    PlainRows plain(g_file);
    for (auto _ : state) {
        const std::int64_t mine = g_nextKey, floors = g_nextKey + 1;
        g_nextKey += 2;
        const std::int64_t id = plain.member(mine);
        const std::int64_t floorId = plain.member(floors);
        const int index = Add_ZLKHCache(mine);
        GridModel list;
        list.setCols(6);
        list.setRows(2);
        list.setText(1, 2, QString::number(id));
        list.setText(1, 3, QString::number(index));
        list.setText(1, 4, QString::number(mine));
        list.setActiveCell(1, 5);
        const auto start = Clock::now();
        const SaveResult<> deleted = DeleteMasterRecord(list, MasterTable::Parties);
        const double program = secondsSince(start);
        if (!deleted.saved()) {
            state.SkipWithError("the member was not deleted");
            return;
        }
        const auto floorStart = Clock::now();
        plain.deleteMember(floorId, floors);
        count(state, "member delete", program, secondsSince(floorStart));
    }
}
BENCHMARK(BM_DeleteMember)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveSpecialPrices(benchmark::State &state) {
    PlainRows plain(g_file);
    int round = 0;
    for (auto _ : state) {
        // Every other round takes the prices off again, so each save changes its rows.
        const QString tjss = round % 2 == 0
                                 ? FormatSpecialPrice({QString::number(Startup().ThisShopId), QStringLiteral("2026-12-01"),
                                                       QStringLiteral("2026-12-31"), QString::number(88 + round)})
                                 : QString();
        // The program and the floor write as many rows, of different products.
        const auto writes = [&tjss, round](int offset) {
            std::vector<SpecialPriceWrite> writes;
            for (int k = 0; static_cast<int>(writes.size()) < SpecialPrices; ++k) {
                const int index = 1 + (offset + k * 37 + round) % Products().count();
                const ProductCacheEntry &e = Products()[index];
                if (e.K1 != 0)
                    writes.push_back({k + 1, index, e.ID, e.K1, tjss});
            }
            return writes;
        };
        const std::vector<SpecialPriceWrite> mine = writes(0), floors = writes(Products().count() / 2);
        ++round;
        const auto start = Clock::now();
        const SaveResult<int> saved = Save_ZLCP_TJSS(mine);
        const double program = secondsSince(start);
        if (!saved.saved()) {
            state.SkipWithError("the special prices were not saved");
            return;
        }
        const auto floorStart = Clock::now();
        plain.specialPrices(floors);
        count(state, "special prices 1000", program, secondsSince(floorStart));
    }
}
BENCHMARK(BM_SaveSpecialPrices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("shop.db"));
    CopyOrBuildLargeShop(argc, argv, g_file, Size);
    EditStartup().OperatorId = AdministratorId;
    SetOptions(&g_options);
    OpenLargeShop(g_file, {ShopCache::Codes, ShopCache::Members, ShopCache::Products});
    g_cash = Find_ZLK1Key(137, QStringLiteral("现金"));
    MembersEntry().Reverse_ZLKH_Postings = [](const SaveContext &context, const MemberPostingReversal &back) {
        Reverse_ZLKH_Postings(context, back);
    };

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[name, t] : g_times)
        if (t.rounds > 0)
            std::printf("%s: %.2f ms, floor %.2f ms, ratio %.2f\n", name.c_str(), t.program * 1000 / t.rounds,
                        t.floor * 1000 / t.rounds, t.program / std::max(t.floor, 1e-9));
    SetOptions(nullptr);
    return 0;
}
