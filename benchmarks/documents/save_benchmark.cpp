// A durable 50-line document save through the unit of work, beside its
// floor in the same run: the same 50 line rows inserted as one plain SQLite
// transaction on a connection opened the same way (WAL, synchronous FULL).
//
// The save writes what a stock-in document writes: a document key, 50 line
// rows, the stock text of 50 products with each product's cache entry read
// again, one header row, one journal row per changed row and the number
// series step. Argument 1 closes the file before every save, as every save
// did before the connection was kept open between uses.
#include "benchmarks/documents/savebench.h"
#include "benchmarks/support/plainwriter.h"
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/modewords.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/programfolder.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Lines = 50;
constexpr std::int64_t Shop = 11000000;
// The fifty products take consecutive keys, 11100001 to 11100050, so the seeding, the saves and
// the floor all reach product i as FirstProduct + i.
constexpr std::int64_t FirstProduct = 11100001;

// The one variant holds the whole quantity, and everything else is fixed. Equal quantities
// therefore give equal texts, which lets BM_FiftyLineSave compare the cache with a freshly built
// text.
QString stockText(int quantity) {
    const VariantEntry variant{KeyText(AllKey), KeyText(AllKey), QStringLiteral("6900001"), QStringLiteral("6900001"),
                               QString::number(quantity), KeyText(11200001)};
    return FormatShopStockEntry({KeyText(Shop), QStringLiteral("2026-12-16"), QStringLiteral("09:30:00"),
                                 QString::number(quantity), QStringLiteral("45.6"), QStringLiteral("128"), {variant}});
}

// A program folder on disk with fifty products in stock, its caches loaded.
class SaveShop {
public:
    // The order matters: the folder is laid out under the AppPath just set, the products are
    // inserted into the database chosen there, and the caches are loaded last so that they hold
    // the fifty new rows.
    SaveShop() {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        EditStartup().AppPath = m_dir.path() + QStringLiteral("/");
        LayOutProgramFolder(Startup().AppPath);
        SwitchDatabaseFile(QString(), false);
        EditStartup().ThisShopId = Shop;
        EditStartup().ThisShopType = 1;
        EditStartup().OperatorId = AdministratorId;
        RunSave({}, [](const SaveContext &) -> SaveResult<> {
            for (int i = 0; i < Lines; ++i)
                ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,BAHA,MICE,KCSL,MRJJ,MRSJ,KCXX,KCSS,TJSS) "
                                          "VALUES (?,?,1,?,?,'纯棉圆领短袖T恤',100,45.6,128,?,?,'')"),
                           false,
                           {SqlValue(static_cast<long long>(FirstProduct + i)), SqlValue(static_cast<long long>(Shop)),
                            SqlValue(static_cast<long long>(Shop)), QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("%1,%1,6900001,6900001,,11200001").arg(AllKey), stockText(100)});
            return SaveOutcome::Saved;
        });
        Load_ZLK1Cache();
        Load_ZLCPCache();
        CloseDB();
    }

    // PlainInserts opens this same file, so the save and its floor write to one database.
    QString file() const { return Startup().AppPath + QStringLiteral("Data/demo.db"); }

private:
    // Removes the folder when the shop is destroyed, so connections to its file have to be closed
    // by then.
    QTemporaryDir m_dir;
    // The saves are made on the stock-in screen.
    const ModeWordScope m_screen{{ScreenTitle::StockInScreen, {}, {}}};
};

// The document, saved once through the unit of work.
void saveDocument(int round) {
    // The round number makes every save change the stock text: round 0 writes a quantity of 101,
    // round 1 writes 102. All the writes happen inside one RunSave call, and the lines and header
    // share one document key and number.
    const SaveResult<> result = RunSave({}, [round](const SaveContext &context) -> SaveResult<> {
        QString noTag;
        const std::int64_t document = NewKey(context, noTag);
        const QString number = NextDocNumber(context, QStringLiteral("RK"));
        // Opened only as a target for addNew; no row it might hold is read.
        auto lines = OpenRecordset(QStringLiteral("SELECT * FROM KCLS WHERE ID=0"), 1);
        for (int i = 0; i < Lines; ++i) {
            const std::int64_t product = FirstProduct + i;
            lines->addNew();
            AuditStamp(context, *lines, false);
            lines->setValue(QStringLiteral("KD"), SqlValue(static_cast<long long>(document)));
            // Each line takes a key of its own besides the document's, so one save draws 51 keys.
            lines->setValue(QStringLiteral("KK"), SqlValue(static_cast<long long>(NewKey(context, noTag))));
            lines->setValue(QStringLiteral("DH"), number);
            lines->setValue(QStringLiteral("CS"), SqlValue(2));
            lines->setValue(QStringLiteral("FL"), SqlValue(1));
            lines->setValue(QStringLiteral("K1"), SqlValue(static_cast<long long>(product)));
            lines->setValue(QStringLiteral("GX"), SqlValue(11200001));
            lines->setValue(QStringLiteral("SL"), SqlValue(1));
            lines->setValue(QStringLiteral("SJ"), SqlValue(128.0));
            // Here, as for the stock and header rows, the journal is written after the values are
            // set and before update.
            WriteJournal(context, lines.get(), QStringLiteral("KCLS"), 0, 0, JournalOperation::Add);
            lines->update();

            auto stock = OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE K1=?"), 1,
                                       {SqlValue(static_cast<long long>(product))});
            stock->setValue(QStringLiteral("KCSS"), stockText(100 + round + 1));
            WriteJournal(context, stock.get(), QStringLiteral("KCSS"), 0, product, JournalOperation::Update,
                         QStringLiteral("KCSS=2|BR=%1|DT=2026-12-16|TM=09:30:00|K1=%2|GX=11200001|SL=1|ZB=1")
                             .arg(Shop)
                             .arg(product));
            stock->update();
            // Has to follow the update, because it reads the product again. Called earlier it
            // would pick up the previous round's text, and the check after the timing loop would
            // fail.
            Products().refresh(product);
        }
        auto header = OpenRecordset(QStringLiteral("SELECT * FROM CGLS WHERE ID=0"), 1);
        header->addNew();
        AuditStamp(context, *header, false);
        header->setValue(QStringLiteral("KD"), SqlValue(static_cast<long long>(document)));
        header->setValue(QStringLiteral("CS"), SqlValue(2));
        header->setValue(QStringLiteral("DH"), number);
        header->setValue(QStringLiteral("SL"), SqlValue(Lines));
        WriteJournal(context, header.get(), QStringLiteral("CGLS"), 0, 0, JournalOperation::Add);
        header->update();
        AdvanceDocNumber(QStringLiteral("RK"), QString());
        return SaveOutcome::Saved;
    });
    // A failed save stops the run instead of leaving a meaningless time.
    if (result.outcome != SaveOutcome::Saved)
        throw std::runtime_error("the save failed");
}

// The floor: the same fifty line rows as one plain transaction.
class PlainInserts : public PlainWriter {
public:
    explicit PlainInserts(const QString &file) : PlainWriter(file) {
        // Prepared once and reused each round, so parsing the SQL is not part of the floor. The
        // open parameters are, in order, BR, OP, KD, KK, DH and K1.
        m_insert = prepare("INSERT INTO KCLS (BR,DT,TM,VE,OP,KD,KK,DH,CS,FL,K1,GX,SL,SJ) "
                           "VALUES (?,'2026-12-16','09:30:00',100,?,?,?,?,2,1,?,11200001,1,128.0)");
    }

    void run(std::int64_t document) {
        // Takes the write lock at once and puts the fifty inserts under one commit. Without it
        // each insert would commit, and sync, by itself.
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (int i = 0; i < Lines; ++i) {
            bind(m_insert, {Shop, AdministratorId, document, document + i + 1}, 1);
            // The literal outlives the statement, so SQLITE_STATIC spares SQLite a copy.
            sqlite3_bind_text(m_insert, 5, "11000001", -1, SQLITE_STATIC);
            sqlite3_bind_int64(m_insert, 6, FirstProduct + i);
            step(m_insert);
        }
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    sqlite3_stmt *m_insert = nullptr;
};

void BM_FiftyLineSave(benchmark::State &state) {
    const bool closeBetween = state.range(0) == 1;
    SaveShop shop;
    // Declared after the shop and so destroyed before it, while the folder still exists.
    PlainInserts plain(shop.file());
    SaveRounds rounds;
    for (auto _ : state) {
        // Closing comes before the clock starts, so with argument 1 the save's time includes
        // opening the file again but not closing it.
        if (closeBetween)
            CloseDatabaseFile();
        const auto saveStart = SaveClock::now();
        saveDocument(rounds.rounds());
        const double save = SecondsSince(saveStart);
        const auto floorStart = SaveClock::now();
        // Steps of 100 keep the rounds' keys apart: round 0 uses 90000000 to 90000050, round 1
        // starts at 90000100.
        plain.run(90000000 + rounds.rounds() * 100);
        rounds.add(save, SecondsSince(floorStart));
        state.SetIterationTime(save);
    }
    // add has raised the count past the last round's number, so the sums agree: after three rounds
    // the last save was round 2, which wrote 100 + 2 + 1 = 103.
    if (Products()[Products().findIndex(FirstProduct)].KCSS != stockText(100 + rounds.rounds()))
        state.SkipWithError("the cache did not follow the saves");
    rounds.count(state);
    state.counters["ratio"] = rounds.ratio();
    CloseDatabaseFile();
}
// The library may call the function several times with more iterations until three seconds of save
// time are reached; each call builds a new shop and counts from round 0.
BENCHMARK(BM_FiftyLineSave)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    return RunSaveBenchmarks(argc, argv, OtherArguments::Refused) ? 0 : 1;
}
