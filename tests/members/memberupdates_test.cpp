/*
 * Runs the two writers of a member's row, after a sale and for a balance change, inside saves of
 * their own, and checks the row, the member cache and the journal against each other. The usual
 * path is to put known balances in the row and the cache, build a draft, run the writer and
 * compare the stored text. The failure tests count the writes of a good save, then break them one
 * at a time and expect the same footprint as before. The upgrade tests call the level rules
 * directly with option values and spending rows, and the last one goes through a sale.
 */
#include "members/memberupdates.h"

#include "core/database.h"
#include "core/unitofwork.h"
#include "memberfixture.h"

namespace {

using namespace memberfixture;

// Handed to the upgrade rules as the current day, so windows in days count back from here: 30 days
// reach 2026-11-16.
const QDate Today{2026, 12, 16};
// The writers put this key in KD. setStored leaves 5 there, so finding this value proves that the
// writer ran.
constexpr long long SaleKey = 11000777;

class MemberUpdateTest : public MemberFixture {
protected:
    // The writer run in a save of its own, as the document's save runs it.
    static SaveResult<> afterSale(const DocumentDraft &draft, const Options &options) {
        // The lambda answers Saved whatever the writer did. A rolledBack result in the tests below
        // therefore means that a failure ended the lambda early or that the commit failed.
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Update_ZLKH_AfterSale(context, draft, options, SaleKey);
            return SaveOutcome::Saved;
        });
    }
    static SaveResult<> balanceUpdate(const DocumentDraft &draft) {
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Update_ZLKH_Balance(context, draft, SaleKey);
            return SaveOutcome::Saved;
        });
    }
    // Every case starts from its own figures. The statement goes straight to the table, so the
    // cache has to be loaded again or the writer would start from the balances of the case before.
    static void setStored(double points, double deposit, double gift) {
        sql(QStringLiteral("UPDATE ZLKH SET JIFE=?, CZHI=?, SOQU=?, KD=5 WHERE K1=?"), {points, deposit, gift, Member});
        Load_ZLKHCache();
    }
    // Everything a failed save must leave as it was.
    static QString footprint() {
        const MemberCacheEntry &e = cached();
        // All members are joined, so a write to the wrong one shows too. A NULL in a chain of ||
        // makes the whole text NULL and group_concat would drop that member, hence the ifnull
        // around CPXX. The journal count and the cached figures follow the slash, which lets one
        // comparison cover row, journal and cache.
        return QueryValue(QStringLiteral("SELECT group_concat(K1||':'||JIFE||':'||CZHI||':'||SOQU||':'||FELE||':'||"
                                         "KD||':'||DT||':'||ifnull(CPXX,'-'), ';') FROM ZLKH"),
                          false) +
               QStringLiteral("/%1/%2 %3 %4 %5 %6").arg(journalRows()).arg(e.JIFE).arg(e.CZHI).arg(e.SOQU).arg(e.FELE).arg(e.KD);
    }
    // The date is a day before the one a sale is stamped with, so a stamp taken from anywhere but
    // the draft would show up in the DT comparison.
    static DocumentDraft money(SaveOperation operation, std::map<int, QString> boxes, const QString &combo = {}) {
        DocumentDraft draft;
        draft.operation = operation;
        draft.kind = DocumentKind::MemberAccount;
        draft.header.party.tag = QString::number(Member);
        draft.date = QStringLiteral("2026-12-15");
        draft.time = QStringLiteral("18:20:00");
        draft.memberMoney.combo = combo;
        // Boxes not named by a case stay out of the draft. That differs from a box given as an
        // empty text, which the balance edit case with the emptied deposit box reads as 0.
        for (const auto &[number, text] : boxes)
            draft.memberMoney.boxes[number] = text;
        return draft;
    }
};

// What is left of the points and the gift money comes from the captions, the deposit from the
// stored figure. In the first case 80 of 120 points remain and the 150 line earns 15, giving 95.
// With 30 points too many nothing remains and 15 are earned. A return of 200 takes 20 from 10
// points and stops at 0. A payment of 300 from 250.6 also stops at 0.
TEST_F(MemberUpdateTest, BalancesAfterASale) {
    const auto special = [](const char *amount) { return Line(RetailLineKind::SpecialPrice, QString::fromUtf8(amount)); };
    const struct {
        const char *what;
        double points, deposit, gift; // as stored
        QList<DraftLine> lines;
        QString pointsCaption;
        // Set when the caption's second figure is an excess and not a remainder. The points or
        // gift money left then count as 0, and the figure itself is not carried into the balance.
        bool pointsShort;
        QString giftCaption;
        bool giftShort;
        QString depositPaid;
        // With this on, deposit and gift money are one sum and the gift column ends at 0. Stored
        // 250.6 and 50 make 300.6, shown as 301. The caption leaves 201, so the lines used 100,
        // and a payment of 100 leaves 100.6. The cents come from the stored figures, not from the
        // rounded caption.
        bool giftIntoDeposit;
        QString after; // JIFE CZHI SOQU
    } cases[] = {
        {"points used and earned", 120, 250.6, 50, {special("150")}, "余额 120  可用 80", false, "", false,
         "", false, "95.0 250.6 50.0"},
        {"points beyond the balance", 120, 250.6, 50, {special("150")}, "余额 120  超额 30", true, "",
         false, "", false, "15.0 250.6 50.0"},
        {"a return never leaves points below 0", 10, 250.6, 50, {special("-200")}, "余额 10  可用 10", false, "",
         false, "", false, "0.0 250.6 50.0"},
        {"a deposit payment above the deposit", 120, 250.6, 50, {}, "余额 120  可用 120", false, "",
         false, "300", false, "120.0 0.0 50.0"},
        {"a deposit payment keeps the cents", 120, 250.6, 50, {}, "余额 120  可用 120", false,
         "余额 50  可用 50", false, "100", false, "120.0 150.6 50.0"},
        {"gift money used", 120, 250.6, 50, {}, "", false, "余额 50  可用 20", false, "", false,
         "120.0 250.6 20.0"},
        {"gift lines beyond the gift money", 120, 250.6, 50, {}, "", false, "余额 50  超额 20",
         true, "100", false, "120.0 150.6 0.0"},
        {"gift money in the deposit", 120, 400, 100, {}, "", false, "余额 500  可用 500", false, "100",
         true, "120.0 400.0 0.0"},
        {"gift money in the deposit, lines use some", 120, 250.6, 50, {}, "", false, "余额 301  可用 201",
         false, "100", true, "120.0 100.6 0.0"},
        {"gift money in the deposit, used up", 120, 250.6, 50, {}, "", false, "余额 301  超额 9",
         true, "", true, "120.0 0.0 0.0"},
        {"a returned points line gives points back", 120, 0, 0, {}, "余额 120  可用 150", false, "",
         false, "", false, "150.0 0.0 0.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setStored(c.points, c.deposit, c.gift);
        DocumentDraft draft = sale(c.lines);
        draft.header.till.points = Button(c.pointsCaption);
        draft.header.till.gift = Button(c.giftCaption);
        draft.header.till.pointsShort = c.pointsShort;
        draft.header.till.giftShort = c.giftShort;
        // The deposit payment is the third method's amount. The first two rows are empty but have
        // to be present so that it stands in its place.
        draft.payments.methods = {{QStringLiteral("1"), QString()}, {QStringLiteral("2"), QString()},
                                  {QStringLiteral("3"), c.depositPaid}};
        draft.options.giftIntoDeposit = c.giftIntoDeposit;
        EXPECT_TRUE(afterSale(draft, pointOptions()).saved());
        // The balances text has the level as its fourth word, which this test leaves out.
        EXPECT_EQ(balances().section(u' ', 0, 2), c.after);
        // The cache holds the same balances: points whole, money as stored
        // (which the row's text shows to 15 digits).
        const QStringList after = c.after.split(u' ');
        EXPECT_EQ(cached().JIFE, RoundHalfEven(after[0].toDouble()));
        EXPECT_NEAR(cached().CZHI, after[1].toDouble(), 1e-9);
        EXPECT_NEAR(cached().SOQU, after[2].toDouble(), 1e-9);
    }
}

// The points start at 120 with all of them free and the 150 line adds 15, so row and journal must
// both show 135.
TEST_F(MemberUpdateTest, ASaleStampsTheRowAndJournalsIt) {
    EditStartup().ThisShopId = 11000000;
    DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("150"))});
    draft.header.till.points = Button(QStringLiteral("余额 120  可用 120"));
    ASSERT_TRUE(afterSale(draft, pointOptions()).saved());
    // The brackets make an emptied CPXX visible at the end of the text. If the writer stored NULL
    // instead, the whole expression would be NULL and the comparison would fail.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT BR||' '||VE||' '||OP||' '||DT||' '||TM||' '||KD||' ['||CPXX||']' "
                                        "FROM ZLKH WHERE K1=?"),
                         false, {Member}),
              QStringLiteral("11000000 100 11000099 2026-12-16 09:30:00 11000777 []"));
    // Exactly one journal row may name the new points. The pattern leaves the rest of the journal
    // text open, so a further column in it does not break the test.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE 'ZLKH=2|%JIFE=135%'"), false), "1");
    EXPECT_EQ(cached().KD, SaleKey);
    EXPECT_EQ(balances(OtherMember), QStringLiteral("5.0 5.0 5.0 11000062")) << "another member";
}

// A sale without a usable member key is an ordinary sale. An empty tag, 0, a negative number and a
// word all make the writer step aside without failing the save around it.
TEST_F(MemberUpdateTest, NoMemberWritesNothing) {
    const QString before = footprint();
    for (const QString &tag : {QString(), QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("abc")}) {
        DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("150"))});
        draft.header.party.tag = tag;
        EXPECT_FALSE(afterSale(draft, pointOptions()).rolledBack());
        EXPECT_EQ(footprint(), before) << tag.toStdString();
    }
}

// A positive key that leads to no member is different from no key at all. The sale must not be
// stored without the member's balances, so the whole save is undone.
TEST_F(MemberUpdateTest, AMemberThatVanishedRollsTheSaleBack) {
    const QString before = footprint();
    DocumentDraft uncached = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("150"))}, 11000555);
    EXPECT_TRUE(afterSale(uncached, pointOptions()).rolledBack());
    EXPECT_EQ(footprint(), before);
    EXPECT_TRUE(folder.messageTexts().contains(SaveFailedText));

    // Cached, but the row is gone.
    sql(QStringLiteral("DELETE FROM ZLKH WHERE K1=?"), {Member});
    // The row was deleted without loading the cache again, so the member is still found there and
    // it is the update of the row that has nothing to change.
    DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("150"))});
    EXPECT_TRUE(afterSale(draft, pointOptions()).rolledBack());
    // The balance writer keeps the same rule when the cached member has no row.
    EXPECT_TRUE(balanceUpdate(money(SaveOperation::PointsEdit, {{5, "7"}})).rolledBack());
    EXPECT_EQ(journalRows(), 0);
}

// The draft touches both points and deposit: 100 points remain, 15 are earned and 50 are paid from
// the deposit. A half-finished save would therefore show in more than one figure.
TEST_F(MemberUpdateTest, AFailedWriteLeavesRowCacheAndJournal) {
    DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("150"))});
    draft.header.till.points = Button(QStringLiteral("余额 120  可用 100"));
    draft.payments.methods = {{QStringLiteral("1"), QString()}, {QStringLiteral("2"), QString()},
                              {QStringLiteral("3"), QStringLiteral("50")}};
    const QString before = footprint();
    // Count the writes of one save, then fail each in turn.
    FailNthWrite(0);
    // A run with no failure set, done to learn how many writes one save makes. It changes the
    // member, which is why the row, the journal and the cache are put back afterwards.
    afterSale(draft, pointOptions());
    // Read before the statements that restore the data, so that they cannot be part of the count.
    const int writes = CountedWrites();
    ASSERT_GE(writes, 3); // journal, row, commit
    Load_ZLKHCache();
    sql(QStringLiteral("DELETE FROM DWUP"));
    sql(QStringLiteral("UPDATE ZLKH SET JIFE=120, CZHI=250.6, SOQU=50, KD=5, DT='2026-01-01', CPXX='草稿' WHERE K1=?"),
        {Member});
    Load_ZLKHCache();
    // The loop compares with the footprint taken before the counting run, so the restored data
    // must match it exactly. Otherwise each round would fail for a reason that has nothing to do
    // with the save.
    ASSERT_EQ(footprint(), before);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        // Messages pile up over the rounds, and the check below wants exactly one for this
        // failure.
        folder.clearMessages();
        FailNthWrite(n);
        EXPECT_TRUE(afterSale(draft, pointOptions()).rolledBack());
        // Turned off before the footprint is read and before the next round starts, so that the
        // failure hits nothing but the save under test.
        FailNthWrite(0);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(folder.messageTexts(), QStringList{SaveFailedText});
    }
    // One past the last write, so nothing fails and the sale goes through. This shows that the
    // loop covered the whole save and that the earlier failures left nothing behind that blocks a
    // new try.
    FailNthWrite(writes + 1);
    EXPECT_TRUE(afterSale(draft, pointOptions()).saved());
}

// A recharge adds the combo's amount to the deposit and box 9 to the gift money: 100 + 1500 = 1600
// and 50 + 200 = 250. A withdrawal takes box 18 from the deposit and box 20 from the gift money,
// stopping at 0. A balance edit stores boxes 14 and 10 as the new figures, and a points edit
// stores box 5. The other boxes in the cases must not affect the result.
TEST_F(MemberUpdateTest, BalanceUpdatesByOperation) {
    const struct {
        const char *what;
        SaveOperation operation;
        std::map<int, QString> boxes;
        QString combo;
        // Merges the gift money into the deposit for recharge, withdrawal and balance edit. The
        // merged recharge gives 100 + 50 + 1500 + 200 = 1850, the merged withdrawal 100 + 20 - 50
        // - 10 = 60. A points edit leaves both columns as they were even with this on.
        bool giftIntoDeposit;
        // The new figures start from these and not from the boxes that show them. Stored 100.6
        // plus 500 gives 600.6 although box 6 reads 101.
        double points, deposit, gift; // stored
        QString after;                // JIFE CZHI SOQU
    } cases[] = {
        {"recharge", SaveOperation::MemberRecharge, {{6, "100"}, {7, "50"}, {9, "200"}}, "1500", false, 30, 100, 50,
         "30.0 1600.0 250.0"},
        {"recharge into the deposit", SaveOperation::MemberRecharge, {{6, "150"}, {7, "0"}, {9, "200"}}, "1500", true,
         30, 100, 50, "30.0 1850.0 0.0"},
        {"recharge keeps the stored cents", SaveOperation::MemberRecharge, {{6, "101"}}, "500", false, 30, 100.6, 0,
         "30.0 600.6 0.0"},
        {"a recharge typed with a sign", SaveOperation::MemberRecharge, {{9, "-20"}}, "-500", false, 30, 100, 0,
         "30.0 600.0 20.0"},
        {"withdrawal", SaveOperation::MemberWithdrawal, {{17, "100"}, {18, "50"}, {19, "20"}, {20, "10"}}, "", false,
         30, 100, 20, "30.0 50.0 10.0"},
        {"withdrawal from the merged deposit", SaveOperation::MemberWithdrawal, {{18, "50"}, {20, "10"}}, "", true,
         30, 100, 20, "30.0 60.0 0.0"},
        {"a deduction above the gift money", SaveOperation::MemberWithdrawal, {{18, "50"}, {20, "30"}}, "", false, 30,
         100, 20, "30.0 50.0 0.0"},
        {"balance edit", SaveOperation::BalanceEdit, {{14, "300"}, {10, "40"}, {15, "100"}, {11, "20"}}, "", false,
         30, 100, 20, "30.0 300.0 40.0"},
        {"balance edit into the deposit", SaveOperation::BalanceEdit, {{14, "300"}, {10, "40"}}, "", true, 30, 100,
         20, "30.0 340.0 0.0"},
        {"balance edit with the deposit box emptied", SaveOperation::BalanceEdit, {{14, ""}, {10, "40"}}, "", false,
         30, 100, 20, "30.0 0.0 40.0"},
        {"balance edit keeps typed cents", SaveOperation::BalanceEdit, {{14, "99.5元"}, {10, "abc"}}, "", false, 30,
         100, 20, "30.0 99.5 0.0"},
        {"points edit", SaveOperation::PointsEdit, {{5, "120"}, {8, "30"}}, "", false, 30, 100.6, 20,
         "120.0 100.6 20.0"},
        {"points edit into the merged deposit", SaveOperation::PointsEdit, {{5, "0"}}, "", true, 30, 100, 20,
         "0.0 100.0 20.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setStored(c.points, c.deposit, c.gift);
        DocumentDraft draft = money(c.operation, c.boxes, c.combo);
        draft.options.giftIntoDeposit = c.giftIntoDeposit;
        // Filled inside the save, so a cache that is brought up to date after the commit would
        // leave it false. KD was set to 5 for this case, so the key cannot be left over from the
        // previous one.
        bool seenBeforeCommit = false;
        const SaveResult<> result = RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Update_ZLKH_Balance(context, draft, SaleKey);
            // The cache follows at once: the header row written next reads it.
            seenBeforeCommit = cached().KD == SaleKey;
            return SaveOutcome::Saved;
        });
        EXPECT_TRUE(result.saved());
        EXPECT_TRUE(seenBeforeCommit);
        EXPECT_EQ(balances().section(u' ', 0, 2), c.after);
        // The balance writer stamps the row with the draft's own date and time.
        EXPECT_EQ(QueryValue(QStringLiteral("SELECT DT||' '||TM||' '||KD FROM ZLKH WHERE K1=?"), false, {Member}),
                  QStringLiteral("2026-12-15 18:20:00 11000777"));
    }
}

// The same count and restore steps as for a sale, with a recharge that changes deposit and gift
// money together.
TEST_F(MemberUpdateTest, ABalanceUpdateThatFailsLeavesEverything) {
    const DocumentDraft draft = money(SaveOperation::MemberRecharge, {{9, "200"}}, "1500");
    const QString before = footprint();
    FailNthWrite(0);
    balanceUpdate(draft);
    const int writes = CountedWrites();
    ASSERT_GE(writes, 3);
    sql(QStringLiteral("DELETE FROM DWUP"));
    // CPXX is not restored here as it is after a sale. The footprint includes it, so the
    // comparison below also requires the balance writer to leave that column alone.
    sql(QStringLiteral("UPDATE ZLKH SET JIFE=120, CZHI=250.6, SOQU=50, KD=5, DT='2026-01-01' WHERE K1=?"), {Member});
    Load_ZLKHCache();
    ASSERT_EQ(footprint(), before);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        FailNthWrite(n);
        EXPECT_TRUE(balanceUpdate(draft).rolledBack());
        FailNthWrite(0);
        EXPECT_EQ(footprint(), before);
    }
}

// Box 5 is filled with points that a points edit would store. The operation decides first, so for
// a retail sale the box is ignored and the save still does not fail.
TEST_F(MemberUpdateTest, OperationsThatAreNoMemberMoneyWriteNothing) {
    const QString before = footprint();
    DocumentDraft draft = money(SaveOperation::RetailSale, {{5, "999"}});
    EXPECT_FALSE(balanceUpdate(draft).rolledBack());
    EXPECT_EQ(footprint(), before);
}

// When the operation is the general one, the mode text picks the kind of change. The same boxes
// are used twice: the first save takes box 5 and leaves the money at 250.6 and 50, the second
// takes boxes 14 and 10.
TEST_F(MemberUpdateTest, TheDialogsPageNamesTheOperation) {
    DocumentDraft draft = money(SaveOperation::Document, {{5, "77"}, {14, "300"}, {10, "40"}});
    draft.memberMoney.mode = QStringLiteral("积分修改");
    ASSERT_TRUE(balanceUpdate(draft).saved());
    EXPECT_EQ(balances().section(u' ', 0, 2), QStringLiteral("77.0 250.6 50.0"));
    draft.memberMoney.mode = QStringLiteral("余额修改");
    ASSERT_TRUE(balanceUpdate(draft).saved());
    EXPECT_EQ(balances().section(u' ', 0, 2), QStringLiteral("77.0 300.0 40.0"));
}

// Upgrade rules.

class UpgradeTest : public MemberFixture {
protected:
    // One document in the spending history. The defaults make it a retail document of the tested
    // member, and other values give rows that the sums must leave out.
    static void retail(const char *date, double amount, long long member = Member, int kind = 7) {
        sql(QStringLiteral("INSERT INTO CGLS (CS,DT,KH,SS) VALUES (?,?,?,?)"),
            {kind, QString::fromUtf8(date), member, amount});
    }
    // The fields are filled by position in the cases, so their order matters. An empty text leaves
    // a criterion unfilled, and a rule may hold a one-off amount, an amount within days or an
    // amount between dates.
    struct Rule {
        int number = 0;
        QString target{};
        QString oneOff{}, days{}, inDays{}, from{}, to{}, inRange{};
        bool on = true;
    };
    static PlainOptions rules(std::initializer_list<Rule> list) {
        PlainOptions o;
        for (const Rule &r : list) {
            // Rules are numbered from 1 while the table starts at 0.
            const UpgradeRuleControls &c = UpgradeRules[r.number - 1];
            o.setChecked(c.check, r.on);
            // The target is set by its name, as the options hold it. A name that matches no level
            // makes the rule useless, which one of the cases checks.
            o.setMemberClassText(c.memberClass, r.target);
            o.setText(c.oneOffSpend, r.oneOff);
            o.setText(c.days, r.days);
            o.setText(c.spendInDays, r.inDays);
            o.setDateText(c.fromDate, r.from);
            o.setDateText(c.toDate, r.to);
            o.setText(c.rangeSpend, r.inRange);
        }
        return o;
    }
    // The spending history starts empty, so the sums consist of nothing but the rows a test adds.
    void SetUp() override { sql(QStringLiteral("DELETE FROM CGLS")); }
};

// Higher rule numbers are tried first, and a member at the target of rule n is tried on the rules
// above n alone. If Silver is the target of rules 1 and 3, the lower number counts: rule 3 needs
// 1000 and fails at 50, then rule 2 needs 10 and gives Gold. A level that is no rule's target
// starts from rule 1. The one-off amount is reached at equality, so 1000 passes and 999 does not.
TEST_F(UpgradeTest, EachRulesResult) {
    const struct {
        const char *what;
        PlainOptions options;
        long long level;
        QString due;
        // The level passed in comes back when no rule applies, even if it is 0 or no longer
        // exists.
        long long reached;
    } cases[] = {
        {"no level", rules({{2, "金卡", "1000"}}), 0, "5000", 0},
        {"a level that no longer exists", rules({{2, "金卡", "1000"}}), 11000069, "5000", 11000069},
        {"one-off at the amount", rules({{2, "金卡", "1000"}}), Ordinary, "1000", Gold},
        {"one-off below it", rules({{2, "金卡", "1000"}}), Ordinary, "999", Ordinary},
        {"one-off as typed, with its sign", rules({{2, "金卡", "-5"}}), Ordinary, "0", Gold},
        {"rule off", rules({Rule{2, "金卡", "1000", {}, {}, {}, {}, {}, false}}), Ordinary, "5000", Ordinary},
        {"rule without a level, ticked", rules({{2, "", "1000"}}), Ordinary, "5000", Ordinary},
        {"ticked rule with nothing filled", rules({{2, "金卡"}}), Ordinary, "5000", Ordinary},
        {"blanks fill nothing", rules({{2, "金卡", "  "}}), Ordinary, "5000", Ordinary},
        {"at rule 3's target, rules 1 to 3 are skipped", rules({{2, "钻石", "10"}, {3, "银卡", "10"}}), Silver, "50",
         Silver},
        {"at rule 3's target, rule 4 is tried", rules({{3, "银卡", "10"}, {4, "金卡", "10"}}), Silver, "50", Gold},
        {"rule 5 wins over rule 4", rules({{4, "金卡", "10"}, {5, "钻石", "10"}}), Ordinary, "50", Diamond},
        {"rule 4 alone fires", rules({{4, "金卡", "10"}, {5, "钻石", "100"}}), Ordinary, "50", Gold},
        {"the target of no rule may take rule 1", rules({{1, "银卡", "10"}}), Crown, "50", Silver},
        {"the level name no longer resolves", rules({{2, "白金", "10"}}), Ordinary, "50", Ordinary},
        {"the lowest-numbered rule ranks the level",
         rules({{1, "银卡", "10"}, {2, "金卡", "10"}, {3, "银卡", "1000"}}), Silver, "50", Gold},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UpgradeMemberLevel(Member, c.level, c.due, c.options, Today), c.reached);
    }
}

TEST_F(UpgradeTest, SpendingWithinDaysIsStrictlyAboveTheAmount) {
    retail("2026-11-16", 3000);                 // 30 days ago: counted
    retail("2026-11-15", 9000);                 // 31 days ago
    retail("2026-12-16", 9000, OtherMember);    // another member
    retail("2026-12-16", 9000, Member, 5);      // a wholesale document
    // The 3000 from 30 days ago counts in each case and the other three rows do not. With 2000
    // more the sum equals 5000 and is not above it, and the one cent of 2000.01 does not lift it
    // over either. With 2001 it passes. A return of 1000 leaves 2000, which beats 1500 but not
    // 2000.
    const struct {
        double more;
        QString amount;
        long long reached;
    } cases[] = {
        {2000, "5000", Ordinary},   {2000.01, "5000", Ordinary}, {2001, "5000", Gold},
        {2001, "-5000", Gold},      {3000, "5000", Gold},        {3000, "5000.5", Gold},
        {-1000, "1500", Gold},      {-1000, "2000", Ordinary}, // a return lowers the sum
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.more);
        // Removes the row of the case before, while the four fixed rows stay.
        sql(QStringLiteral("DELETE FROM CGLS WHERE DT='2026-12-01'"));
        retail("2026-12-01", c.more);
        EXPECT_EQ(UpgradeMemberLevel(Member, Ordinary, "0", rules({{2, "金卡", {}, "30", c.amount}}), Today),
                  c.reached) << c.amount.toStdString();
    }
    // The days are taken without their sign.
    EXPECT_EQ(UpgradeMemberLevel(Member, Ordinary, "0", rules({{2, "金卡", {}, "-30", "1000"}}), Today), Gold);
    // Days without an amount is no criterion.
    EXPECT_EQ(UpgradeMemberLevel(Member, Ordinary, "0", rules({{2, "金卡", {}, "30", ""}}), Today), Ordinary);
}

// The two March documents make 1200, which is above 1100 but not above 1200. The April one would
// bring the sum to 6200, so counting it by mistake would make the second case reach Gold.
TEST_F(UpgradeTest, SpendingBetweenDates) {
    retail("2026-03-01", 600);
    retail("2026-03-31", 600);
    retail("2026-04-01", 5000);
    const struct {
        const char *what;
        // Both cells must read as dates for the rule to count. The cell with the quote is rejected
        // as no date, although the spending would easily pass its amount of 10.
        QString from, to, amount;
        long long reached;
    } cases[] = {
        {"both ends counted", "2026-03-01", "2026-03-31", "1100", Gold},
        {"not above", "2026-03-01", "2026-03-31", "1200", Ordinary},
        {"another form of date", "2026/3/1", "2026/3/31", "1100", Gold},
        {"a cell that is no date", "2026-03-01", "三月底", "1100", Ordinary},
        {"a quote in a cell", "2026-03-01' OR '1'='1", "2026-12-31", "10", Ordinary},
        {"an empty cell", "", "2026-12-31", "10", Ordinary},
        {"no amount", "2026-01-01", "2026-12-31", " ", Ordinary},
        {"the amount without its sign", "2026-03-01", "2026-03-31", "-1100", Gold},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UpgradeMemberLevel(Member, Ordinary, "0", rules({{3, "金卡", {}, {}, {}, c.from, c.to, c.amount}}),
                                     Today),
                  c.reached);
    }
}

// Takes a level rule through the sale's writer: a due of 1000 meets the one-off amount of 1000,
// and the new level must reach both the row and the cache.
TEST_F(UpgradeTest, ASaleRaisesTheLevelItsDueReaches) {
    PlainOptions options = rules({{2, "金卡", "1000"}});
    // With points off, the draft needs no points caption and the level change stands alone.
    options.setChecked(OptionCheck::UseMemberPoints, false);
    DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("1000"))});
    draft.header.till.received = QStringLiteral("1000");
    ASSERT_TRUE(RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
                    Update_ZLKH_AfterSale(context, draft, options, SaleKey);
                    return SaveOutcome::Saved;
                }).saved());
    EXPECT_EQ(balances().section(u' ', 3), QString::number(Gold));
    EXPECT_EQ(cached().FELE, Gold);
}

} // namespace
