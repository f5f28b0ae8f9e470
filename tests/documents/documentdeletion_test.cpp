/*
 * Runs the deletions of receipts, wholesale and purchase documents against a small database and
 * compares what is left with figures worked out by hand. The fixture stores one member, one shirt
 * in two sizes, two money accounts and the caches over them. A test then writes a header row and
 * line rows as a save would have left them and calls the deletion on their key. Results are read
 * back from the tables and from the caches, since both have to move together. The failure tests
 * share one loop that repeats a deletion and breaks it at a different write on each pass.
 */
#include "documents/documentdeletion.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "members/memberupdates.h"
#include "tests/support/cachefixture.h"
#include "tests/support/programstate.h"
#include "ui/entrypoints/all.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <functional>
#include <tuple>
#include <utility>

// Deleting a receipt, a wholesale or a purchase document from its history:
// every posting of its save taken back from the stored figures, in one unit
// that a failure at any write rolls back whole.

namespace {

// The keys the tests share. Cash is tied to Drawer and Card to Bank by the second number of the
// account rows, so a cash payment shows up in the drawer's figure. MemberCard has no account, and
// what was paid with it returns to the member's deposit instead.
constexpr long long Here = 11000000;
constexpr long long There = 11000001;
constexpr long long Member = 11000100;
constexpr long long Cash = 10000001;
constexpr long long Card = 10000002;
constexpr long long MemberCard = 10000004;
constexpr long long Drawer = 12000001;
constexpr long long Bank = 12000002;
constexpr long long Shirt = 20000001;
constexpr long long ShirtM = 21000011;
constexpr long long ShirtL = 21000012;
constexpr long long Seller = 11000099;
constexpr long long Receipt = 11000500;

const QString ShirtKcxx = QStringLiteral("11000116,11000117,6901,6901,,21000011,11000118,11000117,6902,6902,,21000012");
// Opening stock, one record per shop parted by a semicolon, with the shop's total before its
// variants. There holds 4 of ShirtM; Here holds 5 of ShirtM and 3 of ShirtL, 8 in total. The
// expected stocks below are counted from these. Here is the second record, so a lookup that took
// the first one would read 4 instead of 5.
const QString ShirtKcss =
    QStringLiteral("11000001,2026-12-01,08:00:00,4,45.6,99,11000116,11000117,6901,6901,4,21000011;"
                   "11000000,2026-12-01,08:00:00,8,45.6,99,11000116,11000117,6901,6901,5,21000011,"
                   "11000118,11000117,6902,6902,3,21000012");

// A header row as the document writers leave it: the columns a deletion reads.
struct Header {
    // Decides how the deletion reads the row: 7 is a sale or return, 9 a recharge or withdrawal, 5
    // a wholesale and 6 a purchase document.
    int cs;
    long long shop;   // BR (CF for a wholesale document)
    long long member;
    QString paid;     // ZF
    int posted;       // ZFGL
    int method;       // FS: 1 recharge, 2 withdrawal
    // Used for a sale or return. For a recharge or withdrawal the deposit and gift figures before
    // and after count instead, as their difference is what the save moved.
    double pointsUsed, pointsEarned, giftUsed;
    double depositBefore, depositAfter, giftBefore, giftAfter;
    // The defaults let a case give the leading values and leave off the rest, so the order
    // matters: in {7, Here, Member, paid, 1, 0, 30, 12, 20} the last three are points used, points
    // earned and gift money used. A parameter put in the middle can shift the values of cases that
    // still compile.
    Header(int cs = 7, long long shop = Here, long long member = Member, QString paid = {}, int posted = 1,
           int method = 0, double pointsUsed = 0, double pointsEarned = 0, double giftUsed = 0,
           double depositBefore = 0, double depositAfter = 0, double giftBefore = 0, double giftAfter = 0)
        : cs(cs), shop(shop), member(member), paid(std::move(paid)), posted(posted), method(method),
          pointsUsed(pointsUsed), pointsEarned(pointsEarned), giftUsed(giftUsed), depositBefore(depositBefore),
          depositAfter(depositAfter), giftBefore(giftBefore), giftAfter(giftAfter) {}
};

struct Line {
    long long variant;
    long long quantity;
    // 2 left the shop and 1 came back as a return with a negative quantity. In both, adding the
    // signed quantity undoes the move: 5 + 2 = 7 for a sale of two, 5 - 1 = 4 for a return of one.
    // 0 moved no stock.
    int direction; // FL
    long long stockBefore;
    long long shop;
    double price;
    int paidBy; // ZF: 2 points, 1 gift money
    Line(long long variant = ShirtM, long long quantity = 1, int direction = 2, long long stockBefore = 5,
         long long shop = Here, double price = 99, int paidBy = 0)
        : variant(variant), quantity(quantity), direction(direction), stockBefore(stockBefore), shop(shop),
          price(price), paidBy(paidBy) {}
};

// Builds the payment text as a flat list in which a method's key is followed by its amount: cash
// 60 and card 40.5 give 10000001,60,10000002,40.5. Amounts come in as text, so they are stored
// exactly as written.
QString pay(std::initializer_list<std::pair<long long, const char *>> entries) {
    QStringList fields;
    for (const auto &[method, amount] : entries)
        fields << QString::number(method) << QString::fromLatin1(amount);
    return fields.join(u',');
}

// The helpers are static and work on the program-wide database and caches, so a test that changes
// rows by SQL has to load the caches again before it deletes or compares.
class DocumentDeletionTest : public CacheFixture {
protected:
    DocumentDeletionTest()
        : CacheFixture({QStringLiteral("ZLKH"), QStringLiteral("ZLK1"), QStringLiteral("ZLCP"), QStringLiteral("CGLS"),
                        QStringLiteral("KCLS"), QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopName = QStringLiteral("本店");
        EditStartup().OperatorId = Seller;
        // The code rows go in before the caches load further down, as a load picks up what the
        // tables hold at that moment.
        code(137, Cash, "现金", 0);
        code(137, Card, "银行卡", 0);
        code(137, MemberCard, "会员卡", 0);
        code(138, Drawer, "钱箱", 300, Cash);
        code(138, Bank, "银行", 1000.5, Card);
        code(100, Here, "本店", 0);
        code(116, 11000116, "M", 0);
        code(116, 11000118, "L", 0);
        code(117, 11000117, "黑", 0);
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,KD,CS,K1,BAHA,MICE,FELE,JIFE,CZHI,SOQU) "
                           "VALUES (0,1,'2026-01-01','08:00:00',100,10000000,5,1,?,'M1','张三',0,100,200,50)"),
            {Member});
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,DT,TM,VE,OP,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) "
                           "VALUES (?,3,?,'2026-12-01','08:00:00',100,10000000,'A1','衬衫',45.6,99,?,?)"),
            {Shirt, Here, ShirtKcxx, ShirtKcss});
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Products().load();
        // Puts the real function behind the entry point, so that the member's figures really move
        // in these tests. The destructor resets the entry points.
        MembersEntry().Reverse_ZLKH_Postings = Reverse_ZLKH_Postings;
    }
    ~DocumentDeletionTest() override {
        // A test that stops inside the write loop can leave a failure armed, so it is disarmed
        // here before the next test begins.
        FailNthWrite(0);
        ResetEntryPoints();
    }

    // n1 is the balance of an account row and n2 the payment method it takes in. Rows of the other
    // types pass 0 for n1 and leave n2 at its default.
    static void code(int type, long long key, const char *name, double n1, long long n2 = 0) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N1,N2,PX,KD,BR,DT,TM,OP) "
                           "VALUES (0,?,?,?,?,?,1,5,1,'2026-01-01','01:00:00',10000000)"),
            {type, key, QString::fromUtf8(name), n1, n2});
    }
    // For cs 5 and 6 BR is written as Here and the header's shop goes into CF; other kinds carry
    // the shop in both. A wholesale document of There therefore looks local by its BR, and the
    // shop check has to read CF to refuse it. The remark has a blank at both ends; the restore
    // test expects the front one kept and the end one dropped.
    static void document(long long key, const Header &h, const QList<Line> &lines = {}) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,KD,CS,DT,YG,KH,FS,CF,MD,ZF,ZFGL,JFK,JFG,ZKK,CKY,CKX,ZKY,ZKX,BZ) "
                           "VALUES (?,?,?,'2026-12-10',?,?,?,?,?,?,?,?,?,?,?,?,?,?,' 老客户 ')"),
            {h.cs == 5 || h.cs == 6 ? Here : h.shop, key, h.cs, Seller, h.member, h.method, h.shop, 0LL, h.paid,
             h.posted, h.pointsUsed, h.pointsEarned, h.giftUsed, h.depositBefore, h.depositAfter, h.giftBefore,
             h.giftAfter});
        // A line has its own shop, apart from the header's, so one document can move stock in two
        // shops. A variant other than ShirtM gets the size key of L, so a third variant would need
        // its own size here.
        for (const Line &l : lines)
            sql(QStringLiteral("INSERT INTO KCLS (BR,KD,CS,FL,K1,GX,GG,XH,YC,SL,ZK,XJ,ZF) "
                               "VALUES (?,?,?,?,?,?,?,11000117,?,?,0.9,?,?)"),
                {l.shop, key, h.cs, l.direction, Shirt, l.variant, l.variant == ShirtM ? 11000116LL : 11000118LL,
                 l.stockBefore, l.quantity, l.price, l.paidBy});
    }
    static QString value(const QString &sql, const SqlParams &params = {}) { return QueryValue(sql, false, params); }
    // %g drops needless zeros, so 118.0 reads 118. This reads the table, not the cached member.
    static QString member() {
        return value(QStringLiteral("SELECT printf('%g %g %g', JIFE, CZHI, SOQU) FROM ZLKH WHERE K1=?"), {Member});
    }
    // The inner query sorts by key, which puts the drawer 12000001 before the bank 12000002; the
    // expected pairs are written in that order.
    static QString accounts() {
        return value(QStringLiteral("SELECT group_concat(n, ' ') FROM (SELECT printf('%g', N1) AS n FROM ZLK1 WHERE Z0=138 ORDER BY K1)"));
    }
    // Looks the product up by its place in the cache, so the stocks compared here are the cached
    // ones. The stored KCSS text is compared in footprint().
    static long long stock(long long shop, long long variant) {
        return Get_ZLCPVariantStock(shop, Products().findIndex(Shirt), QString::number(variant));
    }
    static QString stocks() {
        return QStringLiteral("%1 %2 %3").arg(stock(Here, ShirtM)).arg(stock(Here, ShirtL)).arg(stock(There, ShirtM));
    }
    static QString rows(long long key) {
        return value(QStringLiteral("SELECT (SELECT count(*) FROM CGLS WHERE KD=?)||' '||(SELECT count(*) FROM KCLS "
                                    "WHERE KD=?)"),
                     {key, key});
    }
    // Everything a failed deletion must leave as it was: the rows, the
    // journal and the caches.
    static QString footprint() {
        const MemberCacheEntry &cached = Members()[Find_ZLKHIndex(Member)];
        QString codes;
        // The code cache is numbered from 1, with count() itself as the last index.
        for (int i = 1; i <= Codes().count(); ++i)
            codes += QString::number(Codes()[i].N1) + u',';
        // Tables and caches go into one text, so a single comparison finds a rollback that
        // restored the rows but left a cache changed, or the other way round. The stamps DT of
        // members and codes are part of it: a row holding its old figure but a new stamp still
        // counts as changed.
        return value(QStringLiteral("SELECT group_concat(x, '#') FROM (SELECT K1||':'||JIFE||':'||CZHI||':'||SOQU||':'"
                                    "||DT AS x FROM ZLKH UNION ALL SELECT K1||':'||N1||':'||DT FROM ZLK1 UNION ALL "
                                    "SELECT KCSS FROM ZLCP UNION ALL SELECT count(*) FROM CGLS UNION ALL SELECT "
                                    "count(*) FROM KCLS UNION ALL SELECT count(*) FROM DWUP)")) +
               QStringLiteral("/%1 %2 %3/").arg(cached.JIFE).arg(cached.CZHI).arg(cached.SOQU) + codes +
               Products()[Products().findIndex(Shirt)].KCSS;
    }
    // Fails each write of the deletion in turn: nothing of it may stay, and
    // one failure text shows.
    void failEveryWrite(const std::function<SaveResult<>()> &deletion, const std::function<void()> &reset) {
        // An unbroken run first tells how many writes the deletion makes. The counter is started
        // after the reset, so the reset's own statements stay out of the count and n means the
        // deletion's n-th write.
        reset();
        FailNthWrite(0);
        ASSERT_TRUE(deletion().saved());
        const int writes = CountedWrites();
        // With hardly any writes the loop below would prove little, so a minimum is demanded
        // before it starts.
        ASSERT_GT(writes, 2);
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(n);
            // Rebuilt on each pass, because the counting run has really deleted the document. The
            // messages are cleared after the reset and the failure is armed last, so neither can
            // be touched by the setup.
            reset();
            const QString before = footprint();
            folder.clearMessages();
            FailNthWrite(n);
            EXPECT_TRUE(deletion().rolledBack());
            FailNthWrite(0);
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(folder.messageTexts(), QStringList{DeletionFailedText});
        }
    }
};

TEST_F(DocumentDeletionTest, ReceiptsGiveBackWhatTheirSaveMoved) {
    // The first case worked out: points 100 + 30 used - 12 earned = 118, deposit 200 + 25 from the
    // member card = 225, gift money 50 + 20 = 70. The drawer gives up 60 of 300 and the bank 40.5
    // of 1000.5. ShirtM gets 2 back (7), ShirtL 2 from each of its two lines (7). With gift money
    // into the deposit the 20 goes there instead: 245, and the gift money stays 50.
    const struct {
        const char *what;
        Header header;
        QList<Line> lines;
        bool giftIntoDeposit;
        // The recharge raised the deposit from 200 to 300 and the gift money from 50 to 60, so 100
        // and 10 come off what the member has now: 200 becomes 100, 50 becomes 40. The withdrawal
        // took 50, which gives 250. Taking back a recharge of 900 from 200 would give -700; the
        // figure stops at 0, as does the drawer at 300 - 900.
        QString member;   // JIFE CZHI SOQU
        QString accounts; // drawer bank
        QString stocks;   // here M, here L, there M
    } cases[] = {
        {"a sale: points and gift money of several pieces, member card, cash and card",
         {7, Here, Member, pay({{Cash, "60"}, {Card, "40.5"}, {MemberCard, "25"}}), 1, 0, 30, 12, 20},
         {{ShirtM, 2, 2, 5}, {ShirtL, 2, 2, 3, Here, 15, 2}, {ShirtL, 2, 2, 3, Here, 10, 1}},
         false, "118 225 70", "240 960", "7 7 4"},
        {"the same with gift money into the deposit",
         {7, Here, Member, pay({{Cash, "60"}, {Card, "40.5"}, {MemberCard, "25"}}), 1, 0, 30, 12, 20},
         {{ShirtM, 2, 2, 5}},
         true, "118 245 50", "240 960", "7 3 4"},
        {"a return: the points it took off come back, stock goes out again",
         {7, Here, Member, pay({{Cash, "-30"}}), 1, 0, 0, -3},
         {{ShirtM, -1, 1, 5}},
         false, "103 200 50", "330 1000.5", "4 3 4"},
        {"a recharge", {9, Here, Member, pay({{Cash, "100"}}), 1, 1, 0, 0, 0, 200, 300, 50, 60}, {}, false,
         "100 100 40", "200 1000.5", "5 3 4"},
        {"a withdrawal puts the money back", {9, Here, Member, pay({{Cash, "50"}}), 1, 2, 0, 0, 0, 200, 150, 50, 50},
         {}, false, "100 250 50", "350 1000.5", "5 3 4"},
        {"none below 0", {9, Here, Member, pay({{Cash, "900"}}), 1, 1, 0, 0, 0, 0, 900, 0, 500}, {}, false,
         "100 0 0", "0 1000.5", "5 3 4"},
        {"not posted: the accounts stay; a line of no stock before puts nothing back",
         {7, Here, 0, pay({{Cash, "99"}}), 0}, {{ShirtM, 1, 2, 0}, {ShirtL, 1, 0, 3}}, false, "100 200 50",
         "300 1000.5", "5 3 4"},
    };
    long long key = Receipt;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one member, two accounts and one product, so the starting figures are
        // put back before each case. The SQL does not reach the caches, so they are loaded again
        // before the document is written and deleted.
        sql(QStringLiteral("UPDATE ZLKH SET JIFE=100, CZHI=200, SOQU=50"));
        sql(QStringLiteral("UPDATE ZLK1 SET N1=CASE K1 WHEN ? THEN 300 ELSE 1000.5 END WHERE Z0=138"), {Drawer});
        sql(QStringLiteral("UPDATE ZLCP SET KCSS=?"), {ShirtKcss});
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Products().load();
        document(++key, c.header, c.lines);
        // Counted after the document is written, so the two or more new entries demanded below
        // come from the deletion.
        const int journal = value(QStringLiteral("SELECT count(*) FROM DWUP")).toInt();
        ASSERT_TRUE(DeleteRetailDocument(key, c.giftIntoDeposit).saved());
        EXPECT_EQ(member(), c.member);
        EXPECT_EQ(accounts(), c.accounts);
        EXPECT_EQ(stocks(), c.stocks);
        EXPECT_EQ(rows(key), QStringLiteral("0 0"));
        EXPECT_EQ(Members()[Find_ZLKHIndex(Member)].CZHI, value(QStringLiteral("SELECT CZHI FROM ZLKH")).toDouble());
        // CGLS and KCLS journalled, and each row it moved.
        EXPECT_GE(value(QStringLiteral("SELECT count(*) FROM DWUP")).toInt(), journal + 2);
    }
    // The member row carries the deletion's stamp.
    EXPECT_EQ(value(QStringLiteral("SELECT BR||' '||OP FROM ZLKH")), QStringLiteral("11000000 11000099"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(DocumentDeletionTest, AnotherShopsReceiptOrWholesaleDocumentIsRefusedInsideTheUnit) {
    // The receipt is foreign by its BR, the wholesale document by its CF, as its BR is Here. The
    // refusals come back as rolled back and not as unchanged, since the shop is checked after the
    // unit has begun.
    document(Receipt, {7, There, Member, pay({{Cash, "60"}})}, {{ShirtM, 1, 2, 5}});
    document(Receipt + 1, {5, There, 0}, {{ShirtM, 2, 2, 5, There}});
    const QString before = footprint();
    EXPECT_TRUE(DeleteRetailDocument(Receipt, false).rolledBack());
    EXPECT_TRUE(DeleteOrUndo_PFLS(DocumentDeletion::Delete, Receipt + 1).rolledBack());
    DeletionHooks hooks;
    // Answered yes, so that the restore gets as far as the shop check. The flag then shows that a
    // refused document is not handed to the screen.
    hooks.mayReplace = [](DocumentKind) { return true; };
    bool restored = false;
    hooks.restore = [&restored](const RestoredDocument &) { return restored = true; };
    EXPECT_TRUE(DeleteOrUndoStockDocument(DocumentKind::Wholesale, DocumentDeletion::Restore, Receipt + 1, hooks)
                    .rolledBack());
    EXPECT_FALSE(restored);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(folder.messageTexts(),
              (QStringList{QStringLiteral("||本店不能删除其它店铺的单据"), QStringLiteral("||本店不能删除其它店铺的单据"),
                           QStringLiteral("||本店不能还原其它店铺的单据")}));
}

TEST_F(DocumentDeletionTest, AReceiptWhoseHeaderIsGoneStillTakesItsLinesBack) {
    document(Receipt, {7, Here, Member, pay({{Cash, "60"}})}, {{ShirtM, 2, 2, 5}});
    // The payments and the member's share stood on the header, so without it the member and the
    // accounts keep their opening figures. The lines still give ShirtM its 2 back, 5 to 7, and are
    // removed.
    sql(QStringLiteral("DELETE FROM CGLS"));
    ASSERT_TRUE(DeleteRetailDocument(Receipt, false).saved());
    EXPECT_EQ(member(), QStringLiteral("100 200 50"));
    EXPECT_EQ(accounts(), QStringLiteral("300 1000.5"));
    EXPECT_EQ(stocks(), QStringLiteral("7 3 4"));
    EXPECT_EQ(rows(Receipt), QStringLiteral("0 0"));
}

TEST_F(DocumentDeletionTest, WholesaleStockComesBackByDirectionPurchasesMoveNone) {
    // Line by line: ShirtM 5 + 3 = 8; ShirtL 3 - 1 = 2; direction 0 moves none of its 4; the last
    // line belongs to There, 4 + 2 = 6. The purchase has the same lines and starts from the stock
    // the wholesale deletion left, so 8 2 6 must still stand after it.
    const QList<Line> lines = {{ShirtM, 3, 2, 5}, {ShirtL, -1, 1, 3}, {ShirtL, 4, 0, 3}, {ShirtM, 2, 2, 4, There}};
    document(Receipt, {5, Here, Member}, lines);
    document(Receipt + 1, {6, Here, 0}, lines);
    ASSERT_TRUE(DeleteOrUndo_PFLS(DocumentDeletion::Delete, Receipt).saved());
    EXPECT_EQ(stocks(), QStringLiteral("8 2 6"));
    EXPECT_EQ(rows(Receipt), QStringLiteral("0 0"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM DWUP WHERE SS LIKE ?"), {QStringLiteral("%KD=11000500%")}),
              QStringLiteral("2"));
    ASSERT_TRUE(DeleteOrUndo_CGLS(DocumentDeletion::Delete, Receipt + 1).saved());
    EXPECT_EQ(stocks(), QStringLiteral("8 2 6"));
    EXPECT_EQ(rows(Receipt + 1), QStringLiteral("0 0"));
    EXPECT_EQ(member(), QStringLiteral("100 200 50"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(DocumentDeletionTest, ARestoreHandsOverTheDocumentOnlyAfterTheCommit) {
    document(Receipt, {5, Here, Member}, {{ShirtM, 3, 2, 5, Here, 80}, {ShirtL, -1, 1, 3, Here, 80}});
    document(Receipt + 1, {6, Here, Member}, {{ShirtM, 3, 0, 5, Here, 45.5}});
    QList<RestoredDocument> restored;
    QList<int> asked;
    int progressMax = 0, progressLast = 0;
    // The hook holds this by reference, so setting it to true later changes the answer without
    // building the hooks again.
    bool replace = false;
    DeletionHooks hooks;
    hooks.mayReplace = [&](DocumentKind kind) {
        asked << static_cast<int>(kind);
        return replace;
    };
    hooks.restore = [&](const RestoredDocument &document) {
        // The deletion is already committed when the screen is filled.
        EXPECT_EQ(rows(Receipt), QStringLiteral("0 0"));
        restored << document;
        return true;
    };
    hooks.progressStart = [&](int maximum) { progressMax = maximum; };
    hooks.progressStep = [&](int value) { progressLast = value; };

    // No to replacing the entry screen's lines: nothing changes.
    EXPECT_TRUE(DeleteOrUndoStockDocument(DocumentKind::Wholesale, DocumentDeletion::Restore, Receipt, hooks)
                    .unchanged());
    EXPECT_EQ(rows(Receipt), QStringLiteral("1 2"));
    EXPECT_TRUE(restored.isEmpty());

    replace = true;
    ASSERT_TRUE(
        DeleteOrUndoStockDocument(DocumentKind::Wholesale, DocumentDeletion::Restore, Receipt, hooks).saved());
    // Four steps a line and twelve for the rest: two lines give 20. The last step may stop short
    // of the maximum but not pass it.
    EXPECT_EQ(progressMax, 2 * 4 + 12);
    EXPECT_LE(progressLast, progressMax);
    EXPECT_EQ(stocks(), QStringLiteral("8 2 4"));
    ASSERT_EQ(restored.size(), 1);
    // Refers into the list that the purchase restore below appends to, so it must not be read
    // after that call.
    const RestoredDocument &w = restored[0];
    EXPECT_TRUE(w.headerFound);
    EXPECT_EQ(w.date.caption, QStringLiteral("2026-12-10"));
    EXPECT_EQ(w.party.tag, QString::number(Member));
    EXPECT_EQ(w.party.caption, QStringLiteral("张三"));
    EXPECT_EQ(w.shop, (HeaderField{QString::number(Here), QStringLiteral("本店")}));
    EXPECT_EQ(w.remark.caption, QStringLiteral(" 老客户"));
    ASSERT_EQ(w.lines.size(), 2);
    // The stock read inside the unit, before it was put back.
    EXPECT_EQ(w.lines[0], (RestoredLine{"1", Products()[Products().findIndex(Shirt)].ID, Products().findIndex(Shirt),
                                        Shirt, "A1", "衬衫", "M", "黑", QString::number(ShirtM), "5", "3", "99",
                                        "0.9", "80", "240"}));
    // A return line keeps its sign, and so does its amount: -1 at 80 is -80, as the first line's 3
    // at 80 is 240.
    EXPECT_EQ(w.lines[1].quantity, QStringLiteral("-1"));
    EXPECT_EQ(w.lines[1].amount, QStringLiteral("-80"));

    ASSERT_TRUE(
        DeleteOrUndoStockDocument(DocumentKind::Purchase, DocumentDeletion::Restore, Receipt + 1, hooks).saved());
    ASSERT_EQ(restored.size(), 2);
    // The stored 0.9 reads 0.90 on a purchase but 0.9 on a wholesale document, so the expected
    // text depends on the kind.
    EXPECT_EQ(restored[1].lines[0].discount, QStringLiteral("0.90"));
    EXPECT_EQ(restored[1].shop, HeaderField{});
    EXPECT_EQ(asked, (QList<int>{5, 5, 6}));
}

TEST_F(DocumentDeletionTest, AFailedRestoreLeavesTheEntryScreenAlone) {
    document(Receipt, {5, Here, Member}, {{ShirtM, 3, 2, 5}});
    bool restored = false;
    DeletionHooks hooks;
    hooks.mayReplace = [](DocumentKind) { return true; };
    hooks.restore = [&restored](const RestoredDocument &) { return restored = true; };
    failEveryWrite(
        [&] { return DeleteOrUndoStockDocument(DocumentKind::Wholesale, DocumentDeletion::Restore, Receipt, hooks); },
        [&] {
            // The counting run succeeds and does fill the screen, so the flag is cleared before
            // each run. What the check at the end sees is the last run, the one that fails at the
            // last write.
            restored = false;
            sql(QStringLiteral("DELETE FROM CGLS"));
            sql(QStringLiteral("DELETE FROM KCLS"));
            sql(QStringLiteral("UPDATE ZLCP SET KCSS=?"), {ShirtKcss});
            Products().load();
            document(Receipt, {5, Here, Member}, {{ShirtM, 3, 2, 5}, {ShirtL, -1, 1, 3}});
        });
    EXPECT_FALSE(restored);
}

TEST_F(DocumentDeletionTest, EachWriteOfEachDeletionFailsWhole) {
    const auto reset = [](const Header &header, const QList<Line> &lines) {
        // Header and lines are held by copy, so each reset writes the same document again.
        return [header, lines] {
            sql(QStringLiteral("DELETE FROM CGLS"));
            sql(QStringLiteral("DELETE FROM KCLS"));
            sql(QStringLiteral("UPDATE ZLKH SET JIFE=100, CZHI=200, SOQU=50"));
            sql(QStringLiteral("UPDATE ZLK1 SET N1=CASE K1 WHEN ? THEN 300 ELSE 1000.5 END WHERE Z0=138"), {Drawer});
            sql(QStringLiteral("UPDATE ZLCP SET KCSS=?"), {ShirtKcss});
            Load_ZLK1Cache();
            Load_ZLKHCache();
            Products().load();
            document(Receipt, header, lines);
        };
    };
    {
        SCOPED_TRACE("sale");
        failEveryWrite([] { return DeleteRetailDocument(Receipt, false); },
                       reset({7, Here, Member, pay({{Cash, "60"}, {Card, "40"}, {MemberCard, "25"}}), 1, 0, 30, 12, 20},
                             {{ShirtM, 2, 2, 5}, {ShirtL, 1, 2, 3, Here, 15, 2}}));
    }
    {
        SCOPED_TRACE("withdrawal");
        failEveryWrite([] { return DeleteRetailDocument(Receipt, false); },
                       reset({9, Here, Member, pay({{Cash, "50"}}), 1, 2, 0, 0, 0, 200, 150, 50, 50}, {}));
    }
    {
        SCOPED_TRACE("wholesale");
        failEveryWrite([] { return DeleteOrUndo_PFLS(DocumentDeletion::Delete, Receipt); },
                       reset({5, Here, Member}, {{ShirtM, 3, 2, 5}, {ShirtL, -1, 1, 3}}));
    }
    {
        SCOPED_TRACE("purchase");
        failEveryWrite([] { return DeleteOrUndo_CGLS(DocumentDeletion::Delete, Receipt); },
                       reset({6, Here, 0}, {{ShirtM, 3, 0, 5}}));
    }
}

TEST_F(DocumentDeletionTest, MemberShareComesFromTheReceiptsOwnFigures) {
    // The 900s are figures a sale must not use: points are 30 - 12 = 18, the deposit is the 25
    // paid by member card, the gift money the 20 used. For a recharge the 99s are left aside and
    // the differences count: 200 - 300 = -100 and 50 - 60 = -10. With gift money into the deposit,
    // the 20 moves there and the gift share is 0.
    const MemberPostingReversal sale = MemberReversalOf(7, 30, 12, 20, 25, 900, 0, 900, 0, false);
    EXPECT_EQ(std::tuple(sale.points, sale.deposit, sale.gift), std::tuple(18.0, 25.0, 20.0));
    const MemberPostingReversal merged = MemberReversalOf(7, 0, 5, 20, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(std::tuple(merged.points, merged.deposit, merged.gift), std::tuple(-5.0, 20.0, 0.0));
    const MemberPostingReversal recharge = MemberReversalOf(9, 99, 99, 99, 99, 200, 300, 50, 60, false);
    EXPECT_EQ(std::tuple(recharge.points, recharge.deposit, recharge.gift), std::tuple(0.0, -100.0, -10.0));
}

} // namespace
