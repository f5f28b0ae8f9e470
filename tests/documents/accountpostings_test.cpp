/*
 * These tests check how saving a document moves the balances of money accounts, which are the ZLK1
 * rows with Z0=138. Each test builds a draft, either a checkout with payment lines or a settlement
 * naming an account, and passes it to Update_ZLK1_Accounts inside RunSave. The outcome is then
 * read from three places that must agree: the account rows, the DWUP journal and the code cache.
 * The last test makes each write fail in turn and expects all three to be unchanged.
 */
#include "documents/accountpostings.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/paymenttext.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "tests/support/cachefixture.h"

namespace {

constexpr long long Here = 11000000;
constexpr long long CashMethod = 10000001;
constexpr long long CardMethod = 10000002;
constexpr long long DepositMethod = 10000003;
constexpr long long Drawer = 12000001; // cash drawer, linked to cash
constexpr long long Bank = 12000002;   // linked to the card
constexpr long long Spare = 12000003;  // also linked to the card, later in order

class AccountPostingTest : public CacheFixture {
protected:
    // The shop and operator set here are the values that a posting stamps into BR and OP. The
    // cache is loaded after the accounts are inserted, so it starts out equal to the table.
    AccountPostingTest() {
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = 11000099;
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=138"));
        account(Drawer, "钱箱", 300, CashMethod, 1);
        account(Bank, "银行", 1000.25, CardMethod, 2);
        account(Spare, "备用", 0, CardMethod, 3);
        Load_ZLK1Cache();
    }
    // An ASSERT that fails leaves a test early, so the write failure is switched off here and
    // cannot carry over into the next test.
    ~AccountPostingTest() override { FailNthWrite(0); }

    // The starting stamps (KD 5, BR 1, the first of January, OP 10000000) differ from everything a
    // posting writes, so a touched row can be told from an untouched one. The method goes into N2,
    // which links the account to it.
    static void account(long long key, const char *name, double balance, long long method, int position) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1,PX,KD,BR,DT,TM,OP) "
                           "VALUES (0,138,?,?,?,?,?,5,1,'2026-01-01','01:00:00',10000000)"),
            {key, balance, method, QString::fromUtf8(name), position});
    }
    static QString row(long long key) {
        return QueryValue(QStringLiteral("SELECT N1||' '||BR||' '||DT||' '||TM||' '||KD||' '||OP FROM ZLK1 "
                                         "WHERE Z0=138 AND K1=?"),
                          false, {key});
    }
    static double balance(long long key) {
        return QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138 AND K1=?"), false, {key}).toDouble();
    }
    // Sums up all that a posting can change here: balances and stamps in the table, the number of
    // journal rows, and the cached balances. The cache is included because undoing the database
    // writes does not by itself restore values held in memory.
    static QString footprint() {
        QString cached;
        for (long long key : {Drawer, Bank, Spare})
            cached += QString::number(Codes()[Find_ZLK1Index(138, key)].N1) + u',';
        return QueryValue(QStringLiteral("SELECT group_concat(K1||':'||N1||':'||KD||':'||DT, ';') FROM ZLK1 "
                                         "WHERE Z0=138"),
                          false) +
               u'/' + QueryValue(QStringLiteral("SELECT count(*) FROM DWUP"), false) + u'/' + cached;
    }
    // Reports two separate results. The return value says whether an amount was posted, and *saved
    // says whether the save as a whole went through.
    static bool posting(const DocumentDraft &draft, std::int64_t documentKey = 11000777, bool *saved = nullptr) {
        bool posted = false;
        // The callback answers Saved even when nothing was posted, so a false *saved comes from
        // RunSave itself and not from this step.
        const SaveResult<> result = RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            posted = Update_ZLK1_Accounts(context, draft, QStringLiteral("2026-12-15"), QStringLiteral("18:20:00"),
                                          documentKey);
            return SaveOutcome::Saved;
        });
        if (saved)
            *saved = result.saved();
        return posted;
    }
    static DocumentDraft checkout(SaveOperation operation, QList<PaymentLine> methods, const QString &open) {
        DocumentDraft draft;
        draft.operation = operation;
        draft.payments.methods = std::move(methods);
        draft.payments.openAmount = open;
        return draft;
    }
    // The amount goes into the one field that belongs to the operation: paid for a settlement,
    // sundryAmount for a sundry entry.
    static DocumentDraft settlement(SaveOperation operation, const QString &account, int direction,
                                    const QString &amount) {
        DocumentDraft draft;
        draft.operation = operation;
        draft.settlement.account = account;
        draft.settlement.direction = direction;
        (operation == SaveOperation::Settlement ? draft.settlement.paid : draft.settlement.sundryAmount) = amount;
        return draft;
    }
};

// Cash 100 with an open amount of -10 adds 90, so the drawer goes from 300 to 390. Bank and Spare
// are both linked to the card, and Bank gets the money because its position, 2, comes before 3.
// Withdrawing 500 from 300 stops at 0 instead of reaching -200.
TEST_F(AccountPostingTest, CheckoutPostsEachLineToItsMethodsFirstAccount) {
    const QString cash = QString::number(CashMethod), card = QString::number(CardMethod);
    const struct {
        const char *what;
        SaveOperation operation;
        QList<PaymentLine> methods;
        QString open;
        bool posted;
        double drawer, bank, spare;
    } cases[] = {
        {"cash 100 for 90: the drawer keeps 90", SaveOperation::RetailSale, {{cash, "100"}, {card, ""}}, "-10", true,
         390, 1000.25, 0},
        {"cash and card", SaveOperation::RetailSale, {{cash, "60"}, {card, "40.5"}}, "0", true, 360, 1040.75, 0},
        {"a return pays out", SaveOperation::RetailSale, {{cash, "-80"}}, "", true, 220, 1000.25, 0},
        {"a recharge", SaveOperation::MemberRecharge, {{cash, "50"}}, "", true, 350, 1000.25, 0},
        {"a withdrawal never below 0", SaveOperation::MemberWithdrawal, {{cash, "500"}}, "", true, 0, 1000.25, 0},
        {"a method without an account", SaveOperation::RetailSale, {{cash, " "}, {QString::number(DepositMethod), "70"}},
         "", false, 300, 1000.25, 0},
        {"no lines", SaveOperation::RetailSale, {}, "-5", false, 300, 1000.25, 0},
        {"a stock document posts nothing", SaveOperation::Document, {{cash, "100"}}, "", false, 300, 1000.25, 0},
        {"a points edit posts nothing", SaveOperation::PointsEdit, {{cash, "100"}}, "", false, 300, 1000.25, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Balances are reset by plain SQL, which the cache does not see, so it has to be loaded
        // again before the next posting.
        sql(QStringLiteral("UPDATE ZLK1 SET N1=CASE K1 WHEN ? THEN 300 WHEN ? THEN 1000.25 ELSE 0 END WHERE Z0=138"),
            {Drawer, Bank});
        Load_ZLK1Cache();
        bool saved = false;
        EXPECT_EQ(posting(checkout(c.operation, c.methods, c.open), 11000777, &saved), c.posted);
        // A draft that posts nothing is still a successful save.
        EXPECT_TRUE(saved);
        EXPECT_DOUBLE_EQ(balance(Drawer), c.drawer);
        EXPECT_DOUBLE_EQ(balance(Bank), c.bank);
        EXPECT_DOUBLE_EQ(balance(Spare), c.spare);
    }
    // The drawer moves by what the payment text records for cash.
    EXPECT_EQ(PaymentAmountOf(BuildPaymentText({{cash, "100"}}, "-10"), CashMethod), 90);
}

// The drawer gets 300 + 12.5 = 312.5 together with the shop, date, time, document key and
// operator. Bank keeps its starting stamps, since no line was paid into it.
TEST_F(AccountPostingTest, PostingsStampTheDocumentAndTheCacheFollows) {
    posting(checkout(SaveOperation::RetailSale, {{QString::number(CashMethod), "12.5"}}, ""));
    EXPECT_EQ(row(Drawer), QStringLiteral("312.5 11000000 2026-12-15 18:20:00 11000777 11000099"));
    EXPECT_EQ(row(Bank), QStringLiteral("1000.25 1 2026-01-01 01:00:00 5 10000000")) << "an account not paid into";
    EXPECT_EQ(Codes()[Find_ZLK1Index(138, Drawer)].KD, 11000777);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE 'ZLK1=2|%N1=312.5%'"), false), "1");
}

TEST_F(AccountPostingTest, SettlementsPostTheSizeOfTheAmountByDirection) {
    const struct {
        const char *what;
        SaveOperation operation;
        QString account;
        int direction;
        QString amount;
        bool posted;
        double bank;
    } cases[] = {
        {"a receipt", SaveOperation::Settlement, "银行", 1, "-30.5", true, 1030.75},
        {"a payment", SaveOperation::Settlement, "银行", 2, "30.5", true, 969.75},
        {"a sundry payment never below 0", SaveOperation::SundryEntry, "银行", 2, "5000", true, 0},
        {"a sundry receipt", SaveOperation::SundryEntry, "银行", 1, "0.25", true, 1000.5},
        {"no direction: only the stamp", SaveOperation::SundryEntry, "银行", 0, "10", false, 1000.25},
        {"an unknown account", SaveOperation::Settlement, "不存在", 1, "10", false, 1000.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("UPDATE ZLK1 SET N1=1000.25 WHERE K1=?"), {Bank});
        Load_ZLK1Cache();
        EXPECT_EQ(posting(settlement(c.operation, c.account, c.direction, c.amount), 0), c.posted);
        EXPECT_DOUBLE_EQ(balance(Bank), c.bank);
    }
    // The loop resets only the balance, so the stamp is what the cases left behind. The row
    // started with KD 5, so a 0 here must have been written by a posting.
    EXPECT_TRUE(row(Bank).endsWith(QStringLiteral(" 0 11000099"))) << "a settlement stamps KD 0";
}

TEST_F(AccountPostingTest, AFailureAtAnyWriteLeavesNothing) {
    const DocumentDraft draft =
        checkout(SaveOperation::RetailSale, {{QString::number(CashMethod), "60"}, {QString::number(CardMethod), "40"}}, "");
    const QString before = footprint();
    // This first run only counts the writes: 1000 lies far beyond what the save needs, so it must
    // succeed, and the count then sets the range of the loop.
    FailNthWrite(1000);
    bool saved = false;
    posting(draft, 11000777, &saved);
    ASSERT_TRUE(saved);
    const int writes = CountedWrites();
    FailNthWrite(0);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        // The counting run really posted, so balance, KD, date and journal, all of them part of
        // the footprint, go back to a known state before each round.
        sql(QStringLiteral("UPDATE ZLK1 SET N1=CASE K1 WHEN ? THEN 300 WHEN ? THEN 1000.25 ELSE 0 END, KD=5, "
                           "DT='2026-01-01' WHERE Z0=138"),
            {Drawer, Bank});
        sql(QStringLiteral("DELETE FROM DWUP"));
        Load_ZLK1Cache();
        const QString start = footprint();
        FailNthWrite(n);
        posting(draft, 11000777, &saved);
        // Switched off at once, so that the setup of the next round runs with no failure pending.
        FailNthWrite(0);
        EXPECT_FALSE(saved);
        EXPECT_EQ(footprint(), start) << "balances, stamps, journal and cache as they were";
    }
    EXPECT_FALSE(before.isEmpty());
}

} // namespace
