// 1,000 open wholesale and purchase documents of the large shop, each paid
// in part durably through SaveSettlement (the settled row read, checked and
// updated, the account posted, the settlement row, the journal and the
// keys), caches loaded, beside its floor in the same run: the same read,
// updates and inserts as one plain SQLite transaction per settlement on a
// connection opened alike (WAL, synchronous FULL). Prints the ratio.
//
//   settlement_benchmark                 builds the large shop in a temporary folder
//   settlement_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/caches/largeshop.h"
#include "benchmarks/documents/savebench.h"
#include "benchmarks/support/plainwriter.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "documents/accountpostings.h"
#include "documents/headerrows.h"
#include "sales/settlement.h"
#include "ui/entrypoints/documents.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Seeds pairs of matching open documents, then settles one of each pair through SaveSettlement and
// its twin with raw SQLite, timing the two back to back so that both meet the machine in a similar
// state. The set-up order matters: file and shop id come first, then the documents, the caches,
// the account name and the row IDs, since later steps read what earlier ones stored in the
// globals. payment builds the draft that both sides take, and g_rounds gathers both times for the
// reported figures and the printed line.
constexpr int Documents = 1000;
constexpr long long FirstDocumentKey = 95000000;
const LargeShopSize Size;

QString g_file;
QString g_account;
SaveRounds g_rounds;

// Pads to six digits, so document 7 is B000007. main finds the row IDs again by this text, so
// seeding and lookup must both use it.
QString documentNumber(int i) { return QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')); }
// Kinds alternate by parity. Documents must stay even, or document i and its twin Documents + i
// would be of different kinds.
bool wholesale(int i) { return i % 2 == 0; }

// The open documents, in one plain transaction before the run.
void addOpenDocuments() {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the shop");
    // One transaction around the inserts spares a durable commit per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO CGLS (TX,BR,RB,DT,TM,KK,KD,CS,FS,DH,YS,SS,SD,WS,ZF,RQ) "
                       "VALUES (0,?,?,'2026-11-01','09:00:00',?,?,?,?,?,500,500,0,500,'','2026-11-01')",
                       -1, &s, nullptr);
    // Twice as many as are settled per side: 0 to 999 go to SaveSettlement, 1000 to 1999 to the
    // floor, so neither side meets a row the other has already paid.
    for (int i = 0; i < Documents * 2; ++i) {
        sqlite3_bind_int64(s, 1, Startup().ThisShopId);
        sqlite3_bind_int64(s, 2, Startup().ThisShopId);
        // Two consecutive keys per document, so KK and KD do not collide: document 0 takes
        // 95000000 and 95000001, document 1999 takes 95003998 and 95003999.
        sqlite3_bind_int64(s, 3, FirstDocumentKey + 2 * i);
        sqlite3_bind_int64(s, 4, FirstDocumentKey + 2 * i + 1);
        sqlite3_bind_int(s, 5, wholesale(i) ? 5 : 6);
        sqlite3_bind_int(s, 6, wholesale(i) ? 1 : 2);
        const QByteArray number = documentNumber(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, as number lives only for this pass while
        // the binding outlasts it.
        sqlite3_bind_text(s, 7, number.constData(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// The settlement dialog's boxes for a part of 10 paid on document i.
DocumentDraft payment(int i, long long id) {
    SettlementBoxes b;
    b.page = SettlementPage::SettleDocument;
    b.direction = wholesale(i) ? MoneyDirection::Received : MoneyDirection::Paid;
    b.paid = QStringLiteral("10");
    // Matches the WS of 500 that addOpenDocuments wrote, so the draft fits a document only before
    // its first payment.
    b.openAmount = QStringLiteral("500");
    b.account = g_account;
    b.remark = QStringLiteral("分期");
    b.rowId = QString::number(id);
    b.number = documentNumber(i);
    b.kindText = wholesale(i) ? QStringLiteral("批发 收款") : QStringLiteral("采购 付款");
    // The fixed moment is the same one written as literals in PlainSettlement's SQL; change them
    // together.
    return SettlementDraftOf(b, QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
}

// The floor: the same read and writes as one plain transaction.
class PlainSettlement : public PlainWriter {
public:
    // Statements are prepared once here, before the timed loop, so the floor's time holds no SQL
    // parsing.
    explicit PlainSettlement(const QString &file) : PlainWriter(file) {
        m_read = prepare("SELECT * FROM CGLS WHERE ID=?");
        // SD and WS move by the same 10, from 0 and 500 to 10 and 490, so their sum stays at SS.
        // ZF is appended to, not replaced, which is why run puts a comma before the entry.
        m_settled = prepare("UPDATE CGLS SET BR=?,VE=100,OP=?,DT='2026-12-16',TM='10:00:00',RQ='2026-12-16',"
                            "SD=SD+10,WS=WS-10,ZF=ZF||? WHERE ID=?");
        m_account = prepare("UPDATE ZLK1 SET N1=N1+?,BR=?,VE=100,OP=?,DT='2026-12-16',TM='10:00:00',KD=0 "
                            "WHERE Z0=138 AND S1=?");
        m_row = prepare("INSERT INTO CGLS (TX,VE,OP,RB,BR,DT,TM,KD,KK,CS,RQ,DH,YG,KH,KS,FS,CF,MD,ZT,KJ,BJ,GJ,YC,SL,XC,"
                        "YK,SK,XK,CB,YS,SS,SD,WS,ZF,JFY,JFK,JFB,JFG,JFX,CKY,CKK,CKX,ZKY,ZKK,ZKB,ZKX,BZ,UP,LC,ZFGL) "
                        "VALUES (0,100,?,?,?,'2026-12-16','10:00:00',?,?,?,'2026-12-16',?,?,0,0,?,0,0,0,0,0,0,0,0,0,"
                        "0,0,0,0,500,10,10,490,?,0,0,0,0,0,0,0,0,0,0,0,0,'分期',0,0,1)");
        // Advances the counter by two, but the new row does not read it: its KD and KK are derived
        // from the settled row's ID.
        m_key = prepare("UPDATE KEY1 SET K1=K1+2");
    }

    void run(const DocumentDraft &d, long long id) {
        const SettlementDraft &s = d.settlement;
        const QString entry = QStringLiteral("10,0,2026-12-16 10:00:00,%1").arg(Startup().OperatorId);
        // IMMEDIATE takes the write lock at the start, so no other writer can change the row
        // between the read and its update.
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        step(m_key);
        sqlite3_bind_int64(m_read, 1, id);
        if (sqlite3_step(m_read) != SQLITE_ROW)
            throw std::runtime_error("no settled row");
        // Ends the read after its one row, so no open cursor is left when the transaction commits.
        sqlite3_reset(m_read);
        bind(m_settled, {Startup().ThisShopId, Startup().OperatorId}, 1);
        text(m_settled, 3, QStringLiteral(",") + entry);
        sqlite3_bind_int64(m_settled, 4, id);
        step(m_settled);
        journal(QStringLiteral("CGLS SD WS ZF"));
        // Money received (direction 1) raises the account by 10; money paid lowers it by 10.
        sqlite3_bind_double(m_account, 1, s.direction == 1 ? 10 : -10);
        bind(m_account, {Startup().ThisShopId, Startup().OperatorId}, 2);
        text(m_account, 4, g_account);
        step(m_account);
        journal(QStringLiteral("ZLK1 N1"));
        // Parameters 1 to 6, with CS 5 for wholesale and 6 for purchase as in the seeded rows. The
        // number follows as 7, operator and FS as 8 and 9, and the ZF entry as 10.
        bind(m_row, {Startup().OperatorId, Startup().ThisShopId, Startup().ThisShopId, 96000000 + id, 96500000 + id,
                      s.settledKindText.contains(QStringLiteral("批发")) ? 5 : 6},
             1);
        text(m_row, 7, s.settledNumber);
        bind(m_row, {Startup().OperatorId, s.direction == 2 ? 4 : 3}, 8);
        text(m_row, 10, entry);
        step(m_row);
        journal(QStringLiteral("CGLS add"));
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    sqlite3_stmt *m_read = nullptr, *m_settled = nullptr, *m_account = nullptr, *m_row = nullptr,
                 *m_key = nullptr;
};

// The row IDs of the open documents, in their order.
std::vector<long long> g_ids;

void BM_SettleThousandDocuments(benchmark::State &state) {
    PlainSettlement plain(g_file);
    for (auto _ : state) {
        for (int i = 0; i < Documents; ++i) {
            const DocumentDraft d = payment(i, g_ids[static_cast<std::size_t>(i)]);
            // The clock starts after the draft is built, so only the save itself is measured.
            const auto saveStart = SaveClock::now();
            const SaveResult<SavedDocument> saved = SaveSettlement(d);
            const double save = SecondsSince(saveStart);
            if (!saved.saved()) {
                state.SkipWithError("a settlement was not saved");
                return;
            }
            // The floor pays the twin document of the second thousand.
            const auto floorStart = SaveClock::now();
            DocumentDraft twin = d;
            // Only the number needs changing: Documents is even, so the twin has the same kind,
            // direction and amounts. For i = 3, B000003 is saved and B001003 is paid by the floor.
            twin.settlement.settledNumber = documentNumber(Documents + i);
            plain.run(twin, g_ids[static_cast<std::size_t>(Documents + i)]);
            g_rounds.add(save, SecondsSince(floorStart));
        }
        // Reports the time of the saves alone; the floor runs inside the same loop but stays out
        // of the benchmark's own time.
        state.SetIterationTime(g_rounds.saveSeconds());
    }
    g_rounds.count(state);
}
// A single iteration, because the run uses up its documents: a second would find WS at 490 while
// the draft still says 500.
BENCHMARK(BM_SettleThousandDocuments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    const SavedLargeShop shop(argc, argv, Size);
    g_file = shop.file();
    EditStartup().ConnectionString = g_file;
    EditStartup().ThisShopId = LargeShopThisShop();
    addOpenDocuments();
    Load_ZLK1Cache();
    Load_ZLYGCache();
    // Needs the code cache loaded above. The result is the account's name, which the floor matches
    // against S1, so both sides post to the same account.
    g_account = Get_ZLK1Name(AccountCodeType, ValWhole(QueryValue(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=138 "
                                                                                 "ORDER BY PX LIMIT 1"),
                                                                  false)));
    // Filled in document order, so g_ids[i] belongs to documentNumber(i) and g_ids[Documents + i]
    // to its twin.
    for (int i = 0; i < 2 * Documents; ++i)
        g_ids.push_back(QueryValue(QStringLiteral("SELECT ID FROM CGLS WHERE DH=?"), false, {documentNumber(i)})
                            .toLongLong());
    CloseDB();
    DocumentEntryPoints &documents = DocumentsEntry();
    // The writers are put into the entry-point table before any settlement runs; the lambdas only
    // pass arguments and results through.
    documents.Append_CGLS = [](const SaveContext &c, const DocumentDraft &d, const HeaderFigures &f) {
        Append_CGLS(c, d, f);
    };
    documents.Update_CGLS = [](const SaveContext &c, const DocumentDraft &d) { return Update_CGLS(c, d); };
    documents.Update_ZLK1_Accounts = [](const SaveContext &c, const DocumentDraft &d, const QString &date,
                                        const QString &time, std::int64_t key) {
        return Update_ZLK1_Accounts(c, d, date, time, key);
    };

    RunSaveBenchmarks(argc, argv, OtherArguments::Allowed);
    // With no rounds, for example when a filter excludes the benchmark, there is nothing to
    // average and no line is printed.
    if (g_rounds.rounds() > 0)
        std::printf("%d settlements: save %.2f ms, floor %.2f ms, ratio %.2f\n", g_rounds.rounds(), g_rounds.saveMs(),
                    g_rounds.floorMs(), g_rounds.ratio());
    return 0;
}
