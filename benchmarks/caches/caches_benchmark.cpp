// Loading 100,000 products of 10 variants each and 200,000 members, and the
// key and barcode lookups that scans and lists make; the lookups are timed
// on a small and a large cache to show that their cost does not grow.
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/startupvalues.h"
#include "largeshop.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Also the multiplier in barcodes and variant keys, so product * 10 + variant gives no number
// twice while variant stays within 0 to 9.
constexpr int VariantsPerProduct = 10;
constexpr std::int64_t Shop = 11000000;

// Bytes the program holds from the heap.
double heapBytes() {
    // uordblks counts the bytes in use inside the allocator's arenas and hblkhd those in blocks
    // mapped on their own; large arrays often land in the second group, so both are added.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Resident memory of the process in bytes.
double residentBytes() {
    // The kernel gives the figure in kB: "VmRSS:   2048 kB" loses its first six characters, is cut
    // at the blank and becomes 2048 * 1024 = 2097152. A status file that cannot be opened, or has
    // no such line, gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    return 0;
}

// "69" and eleven digits make 13 characters: product 1, variant 3 gives 13 and so "6900000000013".
// The lookups build their codes here too, so they match what was stored.
QString barcodeOf(std::int64_t product, int variant) {
    return QStringLiteral("69") + QString::number(product * VariantsPerProduct + variant).rightJustified(11, u'0');
}

// A database with the given numbers of products and members, built once per
// size and kept for the run.
class ShopData {
public:
    ShopData(int products, int members) : m_products(products) {
        m_path = m_dir.filePath(QStringLiteral("shop.db"));
        BuildWorkingDatabase(m_path);
        SqliteDatabase db;
        db.open(m_path);
        // One transaction holds all the rows; without it SQLite would commit each insert by
        // itself, which is far slower at this size.
        db.begin();
        // Sizes go under 116 with keys from 12000000 and colours under 117 with keys from
        // 12000100. The variants below refer to these keys.
        for (int i = 0; i < VariantsPerProduct; ++i) {
            db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX) VALUES (0,116,?,?,0,?)"),
                       {12000000LL + i, QStringLiteral("码%1").arg(i), i});
            db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX) VALUES (0,117,?,?,12100000,?)"),
                       {12000100LL + i, QStringLiteral("色%1").arg(i), i});
        }
        for (int p = 1; p <= products; ++p) {
            QList<VariantEntry> variants;
            QList<VariantEntry> stocked;
            for (int v = 0; v < VariantsPerProduct; ++v) {
                const QString code = barcodeOf(p, v);
                // Five sizes by two colours: variant 7 takes size key 12000002 (7 % 5) and colour
                // key 12000101 (7 / 5). Both code fields hold the same barcode.
                VariantEntry entry{KeyText(12000000 + v % 5), KeyText(12000100 + v / 5), code, code, QString(),
                                   KeyText(30000000 + static_cast<std::int64_t>(p) * VariantsPerProduct + v)};
                // Added before the quantity is set, so the product's variant list has no
                // quantities while the copy in the stock entry has them.
                variants.append(entry);
                entry.quantity = QString::number(v % 4);
                stocked.append(entry);
            }
            const ShopStockEntry stock{KeyText(Shop), QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"),
                                       QStringLiteral("15"), QStringLiteral("45.6"), QStringLiteral("128"), stocked};
            db.execute(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRSJ,"
                                      "SSRQ,GQRQ,KCXX,KCSS,TJSS) VALUES (?,?,1,?,'2026-12-01','10:00:00',100,10000000,"
                                      "?,'纯棉圆领短袖T恤','CMYLDXTX','CHUNMIANYUANLINGDUANXIUTXU',15,45.6,128,"
                                      "'2026-03-01','1999-09-09',?,?,'')"),
                       {20000000LL + p, Shop, Shop, QStringLiteral("K%1").arg(p, 6, 10, QLatin1Char('0')),
                        FormatVariantList(variants), FormatShopStockEntry(stock)});
        }
        // Member m gets a mobile of "139" and eight digits, 42 giving "13900000042";
        // BM_FindMemberByMobile rebuilds the same form. With no members asked for, the loop does
        // nothing.
        for (int m = 1; m <= members; ++m)
            db.execute(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,"
                                      "JIFE,CZHI,SOQU,LXRM,LXDH,DIZI,BDTY) VALUES (0,?,'2026-12-01','10:00:00',100,"
                                      "10000000,?,1,1,?,?,'王丽华','WLH','WANGLIHUA','00312',0,1280.5,300,20,?,'',"
                                      "'杭州市上城区',0)"),
                       {Shop, Shop, 40000000LL + m, QStringLiteral("%1").arg(m, 7, 10, QLatin1Char('0')),
                        QStringLiteral("139%1").arg(m, 8, 10, QLatin1Char('0'))});
        db.commit();
        db.close();
    }

    // Turns the program to this database. The old connection is closed before the path changes;
    // codes are loaded here, while products and members are left to the benchmark that measures or
    // needs them.
    void use() const {
        CloseDB();
        EditStartup().ConnectionString = m_path;
        EditStartup().ThisShopId = Shop;
        Load_ZLK1Cache();
    }
    int products() const { return m_products; }

    // The library may call a benchmark function several times while it looks for an iteration
    // count, so the database is built on the first call for a pair of sizes and found in the map
    // afterwards. The reference stays good until the program ends.
    static const ShopData &sized(int products, int members) {
        static std::map<std::pair<int, int>, std::unique_ptr<ShopData>> built;
        auto &data = built[{products, members}];
        if (!data)
            data = std::make_unique<ShopData>(products, members);
        return *data;
    }

private:
    // Deletes its folder when destroyed. The objects sit in a static map, so this happens after
    // main has closed the database.
    QTemporaryDir m_dir;
    QString m_path;
    int m_products;
};

// The cache is emptied before the first readings, so that products left by an earlier benchmark do
// not count towards the starting level.
void BM_LoadProducts(benchmark::State &state) {
    const ShopData &data = ShopData::sized(static_cast<int>(state.range(0)), 0);
    data.use();
    Products().clear();
    const double heapBefore = heapBytes();
    const double residentBefore = residentBytes();
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        Load_ZLCPCache();
        // Memory is read after the first load only, as later passes start with a filled cache.
        // held is the growth of the heap, peak the growth of resident memory at this same moment.
        if (held == 0) {
            held = heapBytes() - heapBefore;
            peak = residentBytes() - residentBefore;
        }
    }
    state.counters["products"] = Products().count();
    state.counters["variants"] = static_cast<double>(Products().count()) * VariantsPerProduct;
    state.counters["held_MB"] = held / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    Products().clear();
}
// A fixed count of two passes replaces the library's own search for one; the time shown is the
// average per pass.
BENCHMARK(BM_LoadProducts)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Reads the same table as a plain recordset without filling the product cache, for comparison with
// BM_LoadProducts. Both use the same built database, as their sizes are equal.
void BM_ReadProductRows(benchmark::State &state) {
    ShopData::sized(static_cast<int>(state.range(0)), 0).use();
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenRecordset(QStringLiteral("SELECT * FROM ZLCP ORDER BY ID"), 0));
}
BENCHMARK(BM_ReadProductRows)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Uses 100 products, the same pair of sizes as BM_FindMemberByMobile, so the database for 200,000
// members is built once for both.
void BM_LoadMembers(benchmark::State &state) {
    const ShopData &data = ShopData::sized(100, static_cast<int>(state.range(0)));
    data.use();
    Members().clear();
    const double heapBefore = heapBytes();
    double held = 0;
    for (auto _ : state) {
        Load_ZLKHCache();
        if (held == 0)
            held = heapBytes() - heapBefore;
    }
    state.counters["members"] = Members().count();
    state.counters["held_MB"] = held / (1024.0 * 1024.0);
    Members().clear();
}
BENCHMARK(BM_LoadMembers)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A scan: the barcode of some variant of some product, spread over the cache.
void BM_FindBarcode(benchmark::State &state) {
    const ShopData &data = ShopData::sized(static_cast<int>(state.range(0)), 0);
    data.use();
    Load_ZLCPCache();
    // The codes are made before the timing starts, so that formatting is not measured. Steps of
    // 7919, a prime, jump about the cache: with 100,000 products, i = 1 gives product 7920,
    // variant 1.
    QStringList codes;
    for (int i = 0; i < 1024; ++i)
        codes.append(barcodeOf(1 + (i * 7919) % data.products(), i % VariantsPerProduct));
    // The mask 1023 brings the index back to 0 after 1,024 codes, which works because the list's
    // length is a power of two.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Find_ZLCPBarcode(codes[i++ & 1023]));
    Products().clear();
}
BENCHMARK(BM_FindBarcode)->Arg(100)->Arg(100000);

// Keys run from 20000001, the key of product 1: with 100 products, i = 1 asks for 20000001 + 7919
// % 100 = 20000020. The arithmetic is cheap enough to stay inside the loop.
void BM_FindProductByKey(benchmark::State &state) {
    const ShopData &data = ShopData::sized(static_cast<int>(state.range(0)), 0);
    data.use();
    Load_ZLCPCache();
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Find_ZLCPIndex(20000001 + (i++ * 7919) % data.products()));
    Products().clear();
}
BENCHMARK(BM_FindProductByKey)->Arg(100)->Arg(100000);

void BM_FindMemberByMobile(benchmark::State &state) {
    const int members = static_cast<int>(state.range(0));
    ShopData::sized(100, members).use();
    Load_ZLKHCache();
    // Numbers run from 1 to members, so each mobile belongs to a stored member: with 200,000
    // members, i = 1 gives "13900007920".
    QStringList mobiles;
    for (int i = 0; i < 1024; ++i)
        mobiles.append(QStringLiteral("139%1").arg(1 + (i * 7919) % members, 8, 10, QLatin1Char('0')));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Find_ZLKHMobile(mobiles[i++ & 1023]));
    Members().clear();
}
BENCHMARK(BM_FindMemberByMobile)->Arg(100)->Arg(200000);

// The members of the large shop (mobiles spread as a real shop's, one in
// twenty without one), built once; 1,024 of their mobiles to look up.
struct LargeShopMembers {
    QTemporaryDir dir;
    QString path;
    QStringList mobiles;
    // The database is built on the first call, which the benchmarks make before their timed loops.
    // The private constructor leaves this as the one way to get the object.
    static LargeShopMembers &get() {
        static LargeShopMembers members;
        return members;
    }

private:
    LargeShopMembers() {
        path = dir.filePath(QStringLiteral("large.db"));
        // Members keep the default number of LargeShopSize; products are cut to ten with one
        // variant each, as these benchmarks look up members only.
        LargeShopSize size;
        size.products = 10;
        size.variantsPerProduct = 1;
        BuildLargeShop(path, size);
        use();
        // Takes each 157th member, counting from 1, until 1,024 mobiles are found. The length test
        // passes over members without a mobile, so the list can end up shorter.
        for (int i = 1; i <= Members().count() && mobiles.size() < 1024; i += 157)
            if (QString(Members()[i].LXRM).size() == 11)
                mobiles.append(Members()[i].LXRM);
        Members().clear();
    }

public:
    // Leaves the member cache filled, so a caller clears it when done; the constructor also relies
    // on this to read the mobiles.
    void use() const {
        CloseDB();
        EditStartup().ConnectionString = path;
        EditStartup().ThisShopId = LargeShopThisShop();
        Load_ZLK1Cache();
        Load_ZLKHCache();
    }
};

void BM_FindMemberByMobileLargeShop(benchmark::State &state) {
    const LargeShopMembers &shop = LargeShopMembers::get();
    shop.use();
    int i = 0;
    // The list may hold fewer than 1,024 mobiles, so the index wraps by its true length, which
    // must be above zero.
    const int n = static_cast<int>(shop.mobiles.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Find_ZLKHMobile(shop.mobiles[i++ % n]));
    state.counters["members"] = Members().count();
    Members().clear();
}
BENCHMARK(BM_FindMemberByMobileLargeShop);

// The floor beside it: a plain hash of the same mobiles to their index.
void BM_MobileHashFloorLargeShop(benchmark::State &state) {
    const LargeShopMembers &shop = LargeShopMembers::get();
    shop.use();
    QHash<QString, int> byMobile;
    for (int m = 1; m <= Members().count(); ++m) {
        const QString mobile = Members()[m].LXRM;
        // The first member with a mobile keeps it, so a duplicate does not replace the index
        // already stored.
        if (mobile.size() == 11 && !byMobile.contains(mobile))
            byMobile.insert(mobile, m);
    }
    // The hash has its own strings and indexes, so the cache can go before the timing starts.
    Members().clear();
    int i = 0;
    const int n = static_cast<int>(shop.mobiles.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(byMobile.value(shop.mobiles[i++ % n]));
}
BENCHMARK(BM_MobileHashFloorLargeShop);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    // Takes the library's own options out of argc and argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the database before the static objects delete their temporary folders, which happens
    // after main returns.
    CloseDB();
    return 0;
}
