// A durable 50-line retail sale to a member saved through SaveDocument at
// the large shop (line rows, stock movements with each product's cache
// entry read again, the member's row, the account posting, the header with
// this shop's stock figures, the journal and the series step), caches
// loaded, beside its floor in the same run: the same rows written as one
// plain SQLite transaction on a connection opened alike (WAL, synchronous
// FULL). Until the member updates have their owner a stand-in writes the
// member's row and its journal row. Prints the ratio to the floor, over
// all rounds and the median of the rounds' own.
//
//   sale_save_benchmark                 builds the large shop in a temporary folder
//   sale_save_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/documents/savebench.h"
#include "benchmarks/support/plainwriter.h"
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "documents/documentsave.h"
#include "ui/entrypoints/members.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Lines = 50;
constexpr std::int64_t Customer = 40000001;
const LargeShopSize Size;

std::int64_t g_cash = 0;
SaveRounds g_rounds;

// The sale: fifty pieces spread over the shop, at their tag prices.
DocumentDraft sale() {
    DocumentDraft d;
    d.operation = SaveOperation::RetailSale;
    d.kind = DocumentKind::RetailSale;
    d.date = QStringLiteral("2026-12-16");
    d.header.number = NextDocNumber(QStringLiteral("XS"));
    d.header.party.tag = QString::number(Customer);
    d.header.party.caption = QStringLiteral("会员");
    d.options.retailSaleDirectOut = true;
    // The large shop's stock is spread thin; the shop sells beyond it.
    d.options.allowZeroStockOut = true;
    double total = 0;
    for (int k = 0; k < Lines; ++k) {
        const int product = 1 + (k * 1999) % Size.products;
        const int index = Find_ZLCPBarcode(LargeShopBarcode(product, k % Size.variantsPerProduct, Size.variantsPerProduct));
        const ProductCacheEntry &entry = Products()[index];
        const QList<VariantEntry> variants = ParseVariantList(entry.KCXX);
        DraftLine line;
        line.row = k + 1;
        line.cacheIndex = index;
        line.styleName = entry.MICE;
        const QString variant = variants.value(k % variants.size()).variantKey;
        line.variantKey = ValWhole(variant);
        line.quantity = 1;
        line.stock = static_cast<double>(Get_ZLCPVariantStock(Startup().ThisShopId, index, variant));
        line.tagPrice = line.price = Val(SingleText(Get_ZLCPSalePrice(Startup().ThisShopId, index)));
        total += line.price;
        d.lines.append(line);
    }
    d.header.till.receivable = d.header.till.received = NumberText(total);
    d.payments.methods = {{QString::number(g_cash), NumberText(total)}, {}, {}};
    d.payments.sign = QStringLiteral("+");
    return d;
}

// The member's row after the sale, in place of its owner: points, stamp,
// journal, cache.
void memberStandIn(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey) {
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE K1=?"), 1,
                             {SqlValue(static_cast<long long>(draft.header.party.key()))});
    if (!row || row->recordCount() != 1)
        throw DbError(QStringLiteral("no member"));
    AuditStamp(context, *row, DocumentStamp{context.shopId, draft.date, draft.time, documentKey});
    row->setValue(QStringLiteral("JIFE"), SqlValue(FieldNumber(row->value(QStringLiteral("JIFE"))) + 1));
    WriteJournal(context, row.get(), QStringLiteral("ZLKH"), row->value(QStringLiteral("ID")).integer(),
                 draft.header.party.key(), JournalOperation::Update);
    row->update();
    Refresh_ZLKHCache(draft.header.party.key());
}

// The floor: the same rows as one plain transaction.
class PlainSale : public PlainWriter {
public:
    explicit PlainSale(const QString &file) : PlainWriter(file) {
        m_line = prepare("INSERT INTO KCLS (TX,VE,OP,RB,BR,DT,TM,RQ,DH,KK,KD,CS,FL,CR,CF,KH,YG,K1,GX,GG,XH,YC,SL,XC,"
                         "CB,SJ,ZK,XJ,JF,ZF,UP,LC) VALUES (0,100,?,?,?,'2026-12-16','10:00:00','2026-12-16',?,?,?,7,2,"
                         "1,?,?,?,?,?,0,0,5,1,4,45.6,128,1,128,0,0,0,0)");
        m_stock = prepare("UPDATE ZLCP SET KCSS=?,BR=?,DT='2026-12-16',TM='10:00:00',VE=100,OP=? WHERE K1=?");
        m_member = prepare("UPDATE ZLKH SET JIFE=JIFE+1,DT='2026-12-16',TM='10:00:00' WHERE K1=?");
        m_account = prepare("UPDATE ZLK1 SET N1=N1+? WHERE Z0=138 AND N2=?");
        m_header = prepare("INSERT INTO CGLS (TX,VE,OP,RB,BR,DT,TM,KD,KK,CS,RQ,DH,YG,KH,YC,SL,XC,YK,SK,XK,YS,SS,SD,ZF)"
                           " VALUES (0,100,?,?,?,'2026-12-16','10:00:00',?,?,7,'2026-12-16',?,?,?,?,50,?,?,?,?,?,?,?,?)");
        m_series = prepare("UPDATE ZLK1 SET N2=N2+1 WHERE Z0=101 AND S1 LIKE 'XS%'");
        m_key = prepare("UPDATE KEY1 SET K1=K1+52");
    }

    void run(const DocumentDraft &d, std::int64_t document) {
        const std::int64_t shop = Startup().ThisShopId;
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (const DraftLine &line : d.lines) {
            const ProductCacheEntry &p = Products()[line.cacheIndex];
            bind(m_line, {Startup().OperatorId, shop, shop}, 1);
            text(m_line, 4, d.header.number);
            bind(m_line, {document + line.row, document, shop, Customer, Startup().OperatorId, p.K1, line.variantKey}, 5);
            step(m_line);
            journal(QStringLiteral("KCLS add ") + NumberText(line.variantKey));
            text(m_stock, 1, p.KCSS);
            bind(m_stock, {shop, Startup().OperatorId, p.K1}, 2);
            step(m_stock);
            journal(QStringLiteral("KCSS=2|BR=%1|K1=%2|GX=%3|SL=-1").arg(shop).arg(p.K1).arg(line.variantKey));
        }
        bind(m_member, {Customer}, 1);
        step(m_member);
        journal(QStringLiteral("ZLKH JIFE"));
        sqlite3_bind_double(m_account, 1, Val(d.header.till.received));
        bind(m_account, {g_cash}, 2);
        step(m_account);
        journal(QStringLiteral("ZLK1 N1"));
        bind(m_header, {Startup().OperatorId, shop, shop, document, document + 100}, 1);
        text(m_header, 6, d.header.number);
        bind(m_header, {Startup().OperatorId, Customer, 1000, 950, 100000}, 7);
        for (int i = 12; i <= 17; ++i)
            sqlite3_bind_double(m_header, i, Val(d.header.till.received));
        text(m_header, 18, d.payments.methods.value(0).methodKey + u',' + d.header.till.received);
        step(m_header);
        journal(QStringLiteral("CGLS add"));
        step(m_series);
        step(m_key);
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    sqlite3_stmt *m_line = nullptr, *m_stock = nullptr, *m_member = nullptr,
                 *m_account = nullptr, *m_header = nullptr, *m_series = nullptr, *m_key = nullptr;
};

QString g_file;

void BM_FiftyLineSale(benchmark::State &state) {
    PlainSale plain(g_file);
    for (auto _ : state) {
        const DocumentDraft d = sale();
        const auto saveStart = SaveClock::now();
        const SaveResult<SavedDocument> saved = SaveDocument(d, {});
        const double save = SecondsSince(saveStart);
        if (!saved.saved()) {
            state.SkipWithError("the sale was not saved");
            return;
        }
        const auto floorStart = SaveClock::now();
        plain.run(d, 90000000 + g_rounds.rounds() * 1000);
        g_rounds.add(save, SecondsSince(floorStart));
        state.SetIterationTime(save);
    }
    g_rounds.count(state);
    state.counters["median_ratio"] = g_rounds.medianRatio();
}
BENCHMARK(BM_FiftyLineSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    const SavedLargeShop shop(argc, argv, Size);
    g_file = shop.file();
    OpenLargeShop(g_file, {ShopCache::Codes, ShopCache::Members, ShopCache::Products});
    g_cash = Find_ZLK1Key(137, QStringLiteral("现金"));
    MembersEntry().Update_ZLKH_AfterSale = memberStandIn;

    RunSaveBenchmarks(argc, argv, OtherArguments::Allowed);
    if (g_rounds.rounds() > 0)
        std::printf("sale save %.2f ms, floor %.2f ms, ratio %.2f, median of %d rounds by turns %.2f\n",
                    g_rounds.saveMs(), g_rounds.floorMs(), g_rounds.ratio(), g_rounds.rounds(),
                    g_rounds.medianRatio());
    return 0;
}
