/*
 * Builds stock, sale, member-money and settlement documents by hand, sends them through the row
 * writers inside RunSave and compares what the database then holds with expected texts. The
 * fixture seeds two products and two parties first and loads the caches afterwards, because the
 * writers look products, parties and codes up there. The table-driven tests write one row per case
 * into the same database and read it back as the newest by ID. The later tests follow document
 * numbers, payments on a settled row and a whole sale, and compare rows and caches after forced
 * write failures.
 */
#include "documents/documentidentity.h"
#include "documents/headerrows.h"
#include "documents/linerows.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/documentrows.h"
#include "core/startupvalues.h"
#include "core/linerow.h"
#include "core/options.h"
#include "core/optionindices.h"
#include "core/unitofwork.h"
#include "members/salepoints.h"
#include "platform/gridmodel.h"
#include "tests/documents/salewriters.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "ui/entrypoints/members.h"

#include <QFile>
#include <functional>

namespace {

constexpr long long Here = SeedShopKey;
constexpr long long NoShop = 11000005;   // no shop's key
constexpr long long TillShop = 11000007; // a shop key the buttons hold
constexpr long long ToShop = 11000008;
constexpr long long Operator = 11000099;
constexpr long long Employee = 10000004;
constexpr long long Shirt = 20000001;
constexpr long long Bare = 20000002; // no variant list, no stock
constexpr long long ShirtM = 21000011;
constexpr long long Member = 30000001;
constexpr long long MemberLevel = 12000050;
constexpr long long Supplier = 30000002;
constexpr long long SupplierClass = 12000060;
constexpr long long DocumentKey = 33000001;

// The document's own day. The rows carry 2026-12-16 in RQ, the day of writing, so a writer that
// mixed up the two dates would show in the expected texts.
const QString Date = QStringLiteral("2026-12-15");
const QString Time = QStringLiteral("18:20:00");

// Rows and their columns as the database holds them, numbers as number texts.
QString lastRow(const QString &table, const QString &columns) {
    // The columns come in parted by spaces and turn into a comma list, so an expression such as
    // length(BZ) works as long as it holds no space itself. The table text stands right before
    // ORDER BY and may therefore bring its own WHERE clause, as the ZLK1 lookups do.
    auto rs = OpenRecordset(QStringLiteral("SELECT ") + QString(columns).replace(u' ', u',') + QStringLiteral(" FROM ") +
                                table + QStringLiteral(" ORDER BY ID DESC LIMIT 1"),
                            0);
    // A missing recordset and an empty table both give a text that no expected row equals, so the
    // comparison fails with a readable message.
    if (!rs || rs->eof())
        return QStringLiteral("<none>");
    QStringList values;
    for (int i = 0; i < rs->fieldCount(); ++i)
        values << FieldText(rs->value(i));
    // An empty column leaves nothing between its separators, which is why some expected texts hold
    // two spaces in a row or end in one.
    return values.join(u' ');
}

// The count comes back as text, hence the comparisons with quoted numbers.
QString count(const QString &table) { return QueryValue(QStringLiteral("SELECT count(*) FROM ") + table, false); }

// The seeded shop, with helpers that build drafts, run one writer in a save of its own and
// describe the state as text. The helpers that take the state as text exist in pairs, database and
// cache, because a rollback has to restore both.
class DocumentRowsTest : public CacheFixture {
protected:
    // The order matters: rows go in first, the caches are loaded from them, and the code keys are
    // looked up in the loaded cache last. A row inserted after the loads would be unknown to the
    // writers.
    DocumentRowsTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH"), QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = Operator;
        // KCXX lists the variants in groups of six fields ending in the variant's key, here
        // 21000011 and 21000012. KCSS holds one stock entry for this shop: 5 pieces, cost 45.6,
        // price 99, then the variant's own group ending in its quantity 5 and its key. Only the
        // first variant has stock.
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES (?,1,?,'A1','衬衫',45.6,99,?,?)"),
            {Shirt, Here,
             QStringLiteral("11000116,11000117,6901,6901,,21000011,11000118,11000117,6902,6902,,21000012"),
             QStringLiteral("11000000,2026-12-01,08:00:00,5,45.6,99,11000116,11000117,6901,6901,5,21000011")});
        // A product with empty variant and stock texts. Its cost of 3 and price of 9 differ from
        // the shirt's, so the expected rows show which product a figure was taken from.
        sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BR,BAHA,MICE,MRJJ,MRSJ,KCXX,KCSS) VALUES (?,1,?,'B1','袜子',3,9,'','')"),
            {Bare, Here});
        // The balances of 100 points, 500 deposit and 20 gift money return in the header rows as
        // JFX, CKX and ZKX. The writers under test read them but do not move them.
        party(Member, MemberParty, MemberLevel, 100, 500, 20);
        party(Supplier, SupplierParty, SupplierClass, 0, 0, 0);
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Products().load();
        m_cash = Find_ZLK1Key(137, QStringLiteral("现金"));
        m_deposit = Find_ZLK1Key(137, QStringLiteral("存款"));
        m_account = Find_ZLK1Key(AccountCodeType, QStringLiteral("现金账户"));
        // A fixed 7 stands in for the points rule, so JFG in a sale's header row shows that the
        // entry point was asked. The rule itself is called directly in the test of odd figures.
        MembersEntry().CalcSalePoints = [](const DocumentDraft &, const Options &) { return 7; };
    }
    // The write counter outlives the test object. Disarming it here keeps a test that stopped
    // halfway from making a later test's writes fail.
    ~DocumentRowsTest() override { FailNthWrite(0); }

    // Inserts straight into the table, past the cache, so it has to run before Load_ZLKHCache. The
    // level ends up as KS in header rows: 12000050 for the member, 12000060 for the supplier.
    static void party(long long key, int kind, long long level, int points, int deposit, int gift) {
        sql(QStringLiteral("INSERT INTO ZLKH (K1,CS,BAHA,MICE,FELE,JIFE,CZHI,SOQU) VALUES (?,?,?,'张三',?,?,?,?)"),
            {key, kind, QString::number(key), level, points, deposit, gift});
    }

    // A line as the grid would give it, for the shirt's first variant unless told otherwise.
    // Discount, price and amount stay at their defaults; stock-take and stock-in lines then come
    // out with discount 1 and the tag price of 99.
    static DraftLine line(const QString &quantity, const QString &stock, long long product = Shirt,
                          long long variant = ShirtM) {
        DraftLine l;
        l.row = 1;
        l.cacheIndex = Products().findIndex(product);
        l.styleName = QStringLiteral("衬衫");
        l.variantKey = variant;
        l.quantity = Val(quantity); // as the grid's cells read
        l.stock = Val(stock);
        l.tagPrice = 99;
        return l;
    }

    // Kind and operation are set apart because they vary independently: a settlement of a purchase
    // keeps the kind Purchase but takes another path for its number and its header columns.
    static DocumentDraft draftOf(DocumentKind kind, SaveOperation operation = SaveOperation::Document) {
        DocumentDraft d;
        d.operation = operation;
        d.kind = kind;
        d.date = Date;
        d.time = Time;
        d.header.employee.tag = QString::number(Employee);
        d.header.number = QStringLiteral("PF0001");
        return d;
    }

    // Runs Append_KCLS as a save of its own. The written line is carried out through a captured
    // variable, since the save's result holds no value here. It stays empty both for a skipped row
    // and for a save that rolled back; the outcome pointer tells the two apart.
    static std::optional<WrittenLine> writeLine(const DocumentDraft &draft, const DraftLine &l,
                                                SaveOutcome *outcome = nullptr) {
        std::optional<WrittenLine> written;
        const SaveResult<> result = RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            written = Append_KCLS(context, draft, l, {DocumentKey, QStringLiteral("PF0001")}, Here);
            return SaveOutcome::Saved;
        });
        if (outcome)
            *outcome = result.outcome;
        return written;
    }

    // The stock before is set to 40 pieces worth 3960, unlike the 5 pieces worth 495 in the seeded
    // shop. The header row thus shows its two sources: YC and YK come from these figures, XC and
    // XK from the shop's stock at the time of writing.
    static HeaderFigures figures() {
        return {{DocumentKey, QStringLiteral("PF0001")}, Date, Time, 40, 3960, 0, false};
    }

    // Append_CGLS alone, without lines, stock or postings, so a header case can be checked without
    // changing the stock or balances that the next case reads.
    static SaveResult<> writeHeader(const DocumentDraft &draft, const HeaderFigures &f) {
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            Append_CGLS(context, draft, f);
            return SaveOutcome::Saved;
        });
    }

    // A sale of two lines of one variant and a product without variants,
    // paid in cash, as the till hands it over.
    DocumentDraft sale() const {
        DocumentDraft d = draftOf(DocumentKind::RetailSale, SaveOperation::RetailSale);
        d.header.number = QStringLiteral("11000001");
        // The tag holds the party's key as text. Cash is 210 with an open amount of -3, the change
        // given back, so the amount received is 207.
        d.header.party.tag = QString::number(Member);
        d.header.till.points.tag = QStringLiteral("100");
        d.header.till.receivable = QStringLiteral("207");
        d.header.till.received = QStringLiteral("207");
        d.options.retailSaleDirectOut = true;
        // The second line shows 3 in stock, what is left once the first line has taken 2 of the 5.
        // Both name the same variant, so the stock has to be moved between the lines for their
        // opening figures to differ.
        DraftLine second = line(QStringLiteral("1"), QStringLiteral("3"));
        second.row = 2;
        // The variant key is kept although the product has no variant list; for such a product the
        // row writer accepts it instead of failing.
        DraftLine bare = line(QStringLiteral("1"), QString(), Bare, 21000099);
        bare.row = 3;
        bare.tagPrice = 9;
        // A trailing empty grid row. It has no style name, the mark by which Append_KCLS skips a
        // line, so a saved sale leaves three line rows and not four.
        DraftLine empty;
        empty.row = 4;
        d.lines = {line(QStringLiteral("2"), QStringLiteral("5")), second, bare, empty};
        // Three payment slots, of which the unused ones stay empty. Their position counts: the
        // header cases put the deposit money used into the third.
        d.payments.methods = {{QString::number(m_cash), QStringLiteral("210")}, {}, {}};
        d.payments.openAmount = QStringLiteral("-3");
        return d;
    }

    // Every row, stock text, balance, counter and journal row a save can
    // leave, and what the caches hold of them.
    static QString footprint() {
        // The caches are part of the text because a rollback of the database alone would leave
        // them ahead of it. The cached lists count from 1 up to and including count().
        QString cached;
        for (int i = 1; i <= Products().count(); ++i)
            cached += Products()[i].KCSS + u'#';
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == AccountCodeType || Codes()[i].Z0 == 101)
                cached += QString::number(Codes()[i].N1) + u':' + QString::number(Codes()[i].N2) + u'#';
        // The journal count and the key in KEY1 are included, so a failed save that used up a key
        // or left a journal row changes the text even when the business rows are unchanged.
        return QueryValue(QStringLiteral("SELECT group_concat(K1||'|'||KCSS||'|'||ifnull(DT,''), '#') FROM ZLCP"), false) +
               u'/' + QueryValue(QStringLiteral("SELECT group_concat(N1||':'||N2, '#') FROM ZLK1 WHERE Z0 IN (138,101)"),
                                 false) +
               u'/' + count(QStringLiteral("KCLS")) + u'/' + count(QStringLiteral("CGLS")) + u'/' +
               count(QStringLiteral("DWUP")) + u'/' + QueryValue(QStringLiteral("SELECT K1 FROM KEY1"), false) + u'/' +
               cached;
    }
    // The caches as the database holds the same rows.
    static QString cachedAsStored() {
        // Walks the caches for the order and asks the database for the values, product by K1 and
        // code by ID. The text therefore lines up with cachedNow entry by entry, whatever order a
        // plain SELECT would give.
        QString stored;
        for (int i = 1; i <= Products().count(); ++i)
            stored += QueryValue(QStringLiteral("SELECT KCSS FROM ZLCP WHERE K1=?"), false,
                                 {static_cast<long long>(Products()[i].K1)}) +
                      u'#';
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == AccountCodeType || Codes()[i].Z0 == 101)
                stored += NumberText(ValWhole(QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE ID=?"), false,
                                                         {static_cast<long long>(Codes()[i].ID)}))) +
                          u':' +
                          QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE ID=?"), false,
                                     {static_cast<long long>(Codes()[i].ID)}) +
                          u'#';
        return stored;
    }
    // The counterpart of cachedAsStored, read purely from memory. The two are equal when a save,
    // or its rollback, left the caches in step with the tables.
    static QString cachedNow() {
        QString cached;
        for (int i = 1; i <= Products().count(); ++i)
            cached += Products()[i].KCSS + u'#';
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == AccountCodeType || Codes()[i].Z0 == 101)
                cached += NumberText(static_cast<std::int64_t>(Codes()[i].N1)) + u':' + NumberText(Codes()[i].N2) + u'#';
        return cached;
    }

    // A member is constructed before the constructor's body runs, so the recorder is in place
    // before CalcSalePoints is set there.
    EntryPointRecorder entryPoints; // takes CalcSalePoints away again
    std::int64_t m_cash = 0;
    std::int64_t m_deposit = 0;
    std::int64_t m_account = 0;
};

// ---- line rows ------------------------------------------------------------

TEST_F(DocumentRowsTest, LineRowColumnsOfEachKind) {
    using Setup = std::function<void(DocumentDraft &, DraftLine &)>;
    // Replaces the whole draft, so a case has to call it before it sets options or tags of its
    // own. The price of 79.2 is 99 times 0.8 and equals neither the tag, the member nor the
    // special price, which gives JF 4; the cases below change the price to reach the other values.
    const auto retail = [](DocumentDraft &d, DraftLine &l) {
        d = draftOf(DocumentKind::RetailSale, SaveOperation::RetailSale);
        d.header.party.tag = QString::number(Member);
        l.discount = 0.8;
        l.price = 79.2;
        l.memberPrice = 88;
        l.specialPrice = 66;
    };
    const QString columns = QStringLiteral("FL CR CF KH YG YC SL XC SJ ZK XJ JF ZF LC");
    // One line per case. YC stays 5 from case to case although some rows say the stock moved:
    // Append_KCLS writes the row and the direction, while moving the stock is another writer's
    // work. FL is 2 for goods going out, 1 for goods coming in and 0 when nothing moves.
    const struct {
        const char *name;
        QString quantity, stock;
        Setup setup;
        QString expected;
    } cases[] = {
        {"sale moved at once", "2", "5",
         [&](DocumentDraft &d, DraftLine &l) { retail(d, l), d.options.retailSaleDirectOut = true; },
         "2 1 11000000 30000001 10000004 5 2 3 99 0.8 79.2 4 0 0"},
        {"sale not moved", "2", "5", retail, "0 0 11000000 30000001 10000004 5 2 5 99 0.8 79.2 4 0 0"},
        {"return moved back, never short", "-1", "", [&](DocumentDraft &d, DraftLine &l) {
             // The stock cell is empty, yet YC is 5: a sale's opening stock follows the product's
             // stored stock, not the cell. Taking away -1 gives 5 + 1 = 6, and LC stays 0 because
             // a return cannot run short.
             retail(d, l), d.options.retailReturnDirectIn = true;
         },
         "1 1 11000000 30000001 10000004 5 -1 6 99 0.8 79.2 4 0 0"},
        {"paid with points", "1", "5", [&](DocumentDraft &d, DraftLine &l) {
             // The line kind decides before the price does. At 99, the tag price, JF would be 0,
             // but an exchange for points gives JF 1 and ZF 2.
             retail(d, l), l.retailKind = RetailLineKind::PointsExchange, l.price = 99;
         },
         "0 0 11000000 30000001 10000004 5 1 5 99 0.8 99 1 2 0"},
        {"gift money at the tag price", "1", "5", [&](DocumentDraft &d, DraftLine &l) {
             // Gift money leaves the price class alone: 99 is the tag price, so JF is 0, and the
             // way of paying shows in ZF as 1.
             retail(d, l), l.retailKind = RetailLineKind::GiftMoney, l.price = 99;
         },
         "0 0 11000000 30000001 10000004 5 1 5 99 0.8 99 0 1 0"},
        {"member price", "1", "5", [&](DocumentDraft &d, DraftLine &l) { retail(d, l), l.price = 88; },
         "0 0 11000000 30000001 10000004 5 1 5 99 0.8 88 2 0 0"},
        {"special price", "1", "5", [&](DocumentDraft &d, DraftLine &l) { retail(d, l), l.price = 66; },
         "0 0 11000000 30000001 10000004 5 1 5 99 0.8 66 3 0 0"},
        {"short, till shop, no employee", "2", "1", [&](DocumentDraft &d, DraftLine &l) {
             // The shortage goes by the stock cell: 2 wanted and 1 shown gives LC 1, even though
             // YC is 5 and nothing is moved. With the employee's tag empty, YG falls back to the
             // operator.
             retail(d, l), d.header.shop.tag = QString::number(TillShop), d.header.employee.tag.clear();
         },
         "0 0 11000007 30000001 11000099 5 2 5 99 0.8 79.2 4 0 1"},
        {"wholesale at the tag price, short", "7", "4", [](DocumentDraft &d, DraftLine &l) {
             // Selling 7 with 5 in stock would leave -2; the row holds 0 and marks the shortage in
             // LC. The party's tag is negative here, and KH receives the key without its sign.
             d = draftOf(DocumentKind::Wholesale), d.options.wholesaleDirectOut = true;
             d.header.party.tag = QStringLiteral("-30000001");
             l.discount = 1.00, l.price = 99;
         },
         "2 1 11000000 30000001 10000004 5 7 0 99 1 99 0 0 1"},
        {"wholesale return at another price", "-2", "4", [](DocumentDraft &d, DraftLine &l) {
             // The grid shows a return's discount and price as negative figures. The row keeps
             // both positive, 0.9 and 89.1, and leaves the sign to the quantity: 5 + 2 = 7 on hand
             // afterwards.
             d = draftOf(DocumentKind::Wholesale), d.options.wholesaleReturnDirectIn = true;
             l.discount = -0.9, l.price = -89.1;
         },
         "1 1 11000000 0 10000004 5 -2 7 99 0.9 89.1 4 0 0"},
        {"purchase", "3", "-4", [](DocumentDraft &d, DraftLine &l) {
             // A purchase leaves the stock alone, so FL and CR are 0. XC is taken from the stock
             // cell without its sign, 4 for -4, while YC still shows the stored 5.
             d = draftOf(DocumentKind::Purchase), d.header.party.tag = QString::number(Supplier);
             l.discount = 0.5, l.price = 49.5;
         },
         "0 0 11000000 30000002 10000004 5 3 4 99 0.5 49.5 4 0 0"},
        {"stock-take loss", "-3", "10", [](DocumentDraft &d, DraftLine &) { d = draftOf(DocumentKind::StockTake); },
         "2 2 11000000 0 10000004 10 -3 7 99 1 99 0 0 0"},
        {"stock-take without difference", "0", "10", [](DocumentDraft &d, DraftLine &) { d = draftOf(DocumentKind::StockTake); },
         "0 0 11000000 0 10000004 10 0 10 99 1 99 0 0 0"},
        {"stock-in of a counted/expected quantity", "3/5", "4", [](DocumentDraft &d, DraftLine &) {
             // Val stops at the slash, so 3/5 counts as 3. XC builds on the stock cell, 4 + 3 = 7,
             // not on the stored 5 that stands in YC.
             d = draftOf(DocumentKind::StockIn);
         },
         "1 1 11000000 0 10000004 5 3 7 99 1 99 0 0 0"},
        {"stock-out beyond the stock", "7", "4", [](DocumentDraft &d, DraftLine &l) {
             d = draftOf(DocumentKind::StockOut), d.header.shop.tag = QString::number(TillShop);
             // For a stock-out the XJ column takes the line's amount, 7 times 99, where the sale
             // cases put a unit price.
             l.amount = 693;
         },
         "2 1 11000007 0 10000004 5 7 0 99 1 693 0 0 1"},
    };
    // The expected text serves twice. Split at the spaces, its fields 0, 6 and 13 are FL, SL and
    // LC and are held against the returned line and GetLineQuantity, so no expected value in this
    // table may contain a space.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentDraft d;
        DraftLine l = line(c.quantity, c.stock);
        c.setup(d, l);
        const std::optional<WrittenLine> written = writeLine(d, l);
        ASSERT_TRUE(written);
        EXPECT_EQ(lastRow(QStringLiteral("KCLS"), columns), c.expected);
        const QStringList values = c.expected.split(u' ');
        EXPECT_EQ(written->direction, values[0].toInt());
        EXPECT_EQ(written->shortage, values[13].toInt());
        EXPECT_EQ(GetLineQuantity(d, l), values[6].toLongLong());
    }
}

// Figures typed oddly reach the rows through one reading of the grid: each
// case sets one cell of a plain line to an odd text and keeps what the line
// row, the sale's header row and its points come to. The expected rows are
// kept beside this test; ORLINSOFT_UPDATE_CASES=1 writes them anew.
TEST_F(DocumentRowsTest, OddFiguresWriteTheRowsTheyAlwaysWrote) {
    using Set = void (LineRow::*)(const QString &);
    // The setters share one signature, so a member pointer picks the cell to spoil. A name here
    // becomes part of the stored text: renaming or reordering entries changes the expected file.
    const struct {
        const char *name;
        Set set;
    } cells[] = {
        {"quantity", &LineRow::setQuantityText},       {"stock", &LineRow::setStockText},
        {"tag", &LineRow::setTagPriceText},            {"discount", &LineRow::setDiscountText},
        {"price", &LineRow::setPriceText},             {"member", &LineRow::setMemberPriceText},
        {"special", &LineRow::setSpecialPriceText},    {"amount", &LineRow::setAmountText},
        {"counted", &LineRow::setCountedText},         {"countedTotal", &LineRow::setCountedTotalText},
        {"difference", &LineRow::setDifferenceText},   {"groupMark", &LineRow::setGroupMarkText},
    };
    // Twelve texts meet twelve cells and six kinds, 864 combinations in all. They cover what a
    // number reader may stop at or overflow on: blanks, a slash, a line break, full-width digits,
    // an exponent and figures far longer than a number type can hold.
    const struct {
        const char *name;
        QString text;
    } odd[] = {
        {"empty", QString()},
        {"minus zero", QStringLiteral("-0")},
        {"exponent", QStringLiteral("1e3")},
        {"leading blank", QStringLiteral(" 5")},
        {"trailing zero", QStringLiteral("12.50")},
        {"half", QStringLiteral("2.5")},
        {"full width", QStringLiteral("１２")},
        {"formula", QStringLiteral("=1+1")},
        {"counted of expected", QStringLiteral("-3/5")},
        {"line break", QStringLiteral("1\n2")},
        {"ten thousand digits", QString(10000, u'9')},
        {"ten thousand decimals", QStringLiteral("0.") + QString(9998, u'5')},
    };
    const DocumentKind kinds[] = {DocumentKind::StockTake, DocumentKind::StockIn,   DocumentKind::StockOut,
                                  DocumentKind::Wholesale, DocumentKind::Purchase, DocumentKind::RetailSale};
    // The plain line's discount of 0.8 lies above the limit of 0.7, so it can earn points, and an
    // odd text in the discount cell can push it below. The options are set in full here so that
    // the points do not depend on stored settings.
    PlainOptions options;
    options.setChecked(OptionCheck::NoPointsBelowDiscount, true);
    options.setText(OptionText::NoPointsDiscountLimit, QStringLiteral("0.7"));
    options.setText(OptionText::YuanPerPoint, QStringLiteral("10"));
    options.setRoundingText(RoundingHalfUp);
    // RQ and KK are left out because they hold the day of writing and the row's change key, which
    // do not follow from the grid and would make the stored text differ from run to run.
    const auto text = [](const BoundRow &row) {
        QStringList values;
        for (const BoundColumn &c : row)
            if (c.name != QLatin1String("RQ") && c.name != QLatin1String("KK"))
                values << c.name + u'=' + FieldText(c.value);
        return values.join(u' ');
    };

    QString written;
    for (const DocumentKind kind : kinds) {
        const bool retail = kind == DocumentKind::RetailSale;
        for (const auto &figure : cells) {
            for (const auto &o : odd) {
                // A fresh grid per combination, so that no odd text leaks into the next one. The
                // line goes into row 1, and the check for exactly one draft line shows that row 0
                // is not read as a line.
                GridModel grid;
                grid.setCols(LineColumnsOf(kind).columnCount);
                grid.setRows(2);
                LineRow row(grid, kind, 1);
                const ProductCacheEntry &shirt = Products()[Products().findIndex(Shirt)];
                row.setProduct(shirt.ID, Products().findIndex(Shirt), Shirt, QStringLiteral("A1"), QStringLiteral("衬衫"));
                row.setVariant(QStringLiteral("M"), QStringLiteral("红"), QString::number(ShirtM));
                row.setQuantityText(QStringLiteral("2"));
                row.setStockText(QStringLiteral("5"));
                row.setTagPriceText(QStringLiteral("99"));
                row.setDiscountText(QStringLiteral("0.8"));
                row.setPriceText(QStringLiteral("79.2"));
                row.setMemberPriceText(QStringLiteral("88"));
                row.setSpecialPriceText(QStringLiteral("66"));
                row.setAmountText(QStringLiteral("158.4"));
                row.setCountedText(QStringLiteral("2"));
                row.setCountedTotalText(QStringLiteral("7"));
                row.setDifferenceText(QStringLiteral("2"));
                row.setGroupMarkText(QStringLiteral("1"));
                (row.*figure.set)(o.text);

                // The draft is read back from the grid by ReadDraftLines instead of being built by
                // line(), because the reading of the cells is what this test is about.
                DocumentDraft d = draftOf(kind, retail ? SaveOperation::RetailSale : SaveOperation::Document);
                d.header.party.tag = QString::number(retail ? Member : Supplier);
                d.options.retailSaleDirectOut = d.options.wholesaleDirectOut = true;
                d.lines = ReadDraftLines(kind, grid);
                ASSERT_EQ(d.lines.size(), 1);
                QString rows;
                // Row values need a save's context, but nothing is appended. The save ends as
                // Unchanged and so leaves no row behind that could influence a later combination.
                const SaveResult<> result = RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
                    const DraftLine &l = d.lines[0];
                    rows = QStringLiteral("  line ") + text(LineRowColumns(LineRowValuesOf(
                                                           context, d, l, {DocumentKey, QStringLiteral("PF0001")}, Here))) +
                           QStringLiteral("\n  quantity ") + NumberText(GetLineQuantity(d, l)) + u'\n';
                    if (retail)
                        rows += QStringLiteral("  header ") + text(HeaderRowColumns(HeaderRowValuesOf(context, d, figures()))) +
                                QStringLiteral("\n  points ") + NumberText(CalcSalePoints(d, options, QDate(2026, 12, 15))) +
                                u'\n';
                    return SaveOutcome::Unchanged;
                });
                ASSERT_EQ(result.outcome, SaveOutcome::Unchanged) << figure.name << ' ' << o.name;
                // The label starts with the number of the kind, not its name, so a change to the
                // order of DocumentKind shows up as a difference in the expected file.
                written += QStringLiteral("%1 %2 %3\n").arg(int(kind)).arg(QLatin1String(figure.name), QLatin1String(o.name)) +
                           rows;
            }
        }
    }
    QFile file(QStringLiteral(ORL_ODD_FIGURE_ROWS));
    // Being set is enough, even to an empty value. The run then writes the file and returns before
    // comparing, so it proves nothing; the test has to run again without the variable.
    if (qEnvironmentVariableIsSet("ORLINSOFT_UPDATE_CASES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList actual = written.split(u'\n');
    // The sizes have to agree first, since the loop reads both lists by the same index. It stops
    // at the first differing line, whose number in the message is its line in the expected file.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST_F(DocumentRowsTest, EveryLineCarriesTheDocumentAndItsOwnKey) {
    DocumentDraft d = draftOf(DocumentKind::Wholesale);
    ASSERT_TRUE(writeLine(d, line(QStringLiteral("1"), QStringLiteral("5"))));
    ASSERT_TRUE(writeLine(d, line(QStringLiteral("1"), QStringLiteral("5"))));
    // GG and XH, 11000116 and 11000117, are the first two fields of the variant's group in KCXX,
    // found through the variant's key. CB is the product's cost of 45.6. RQ is the day of writing,
    // one day after the document's DT.
    EXPECT_EQ(lastRow(QStringLiteral("KCLS"),
                      QStringLiteral("TX VE OP RB BR DT TM RQ DH KD CS K1 GX GG XH CB UP YXS MJS MJT DGS DGT ZGS ZGT XGS XGT")),
              "0 100 11000099 11000000 11000000 2026-12-15 18:20:00 2026-12-16 PF0001 33000001 5 20000001 21000011 "
              "11000116 11000117 45.6 0 0 0 0 0 0 0 0 0 0");
    // Distinct change keys mean that each row drew its own, while KD above is shared by the lines
    // of one document.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(DISTINCT KK) FROM KCLS WHERE KK>11000000"), false), "2");
    EXPECT_EQ(count(QStringLiteral("DWUP")), "2") << "each row journalled";

    // A product without variants, an empty row and a variant the list lacks.
    ASSERT_TRUE(writeLine(d, line(QStringLiteral("1"), QString(), Bare, 21000099)));
    // Without a variant list GG and XH are 0, but the given variant key still reaches GX. YC is 0
    // because the product's stock text is empty, and the cost is that product's own 3.
    EXPECT_EQ(lastRow(QStringLiteral("KCLS"), QStringLiteral("K1 GX GG XH YC CB")), "20000002 21000099 0 0 0 3");
    DraftLine empty = line(QStringLiteral("1"), QString());
    // The style name alone marks the row as empty: product and variant are still set, and no row
    // is written.
    empty.styleName.clear();
    EXPECT_FALSE(writeLine(d, empty));
    const QString before = footprint();
    SaveOutcome outcome = SaveOutcome::Saved;
    // The shirt has a variant list and this key is not in it. The save rolls back although the
    // callback would have returned Saved, and the footprint shows that no key, journal row or line
    // remains.
    EXPECT_FALSE(writeLine(d, line(QStringLiteral("1"), QString(), Shirt, 21000777), &outcome));
    EXPECT_EQ(outcome, SaveOutcome::RolledBack);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(count(QStringLiteral("KCLS")), "3");
}

// ---- header rows ----------------------------------------------------------

TEST_F(DocumentRowsTest, HeaderRowColumnsOfEachContext) {
    using Setup = std::function<void(DocumentDraft &, HeaderFigures &)>;
    // Quantities 2, 1 and -1 add up to SL 2 and, at a cost of 45.6, to CB 91.2. Cash of 150 less
    // the open 50 gives the 100 that ZF, SS and SD hold.
    const auto tillSale = [this](DocumentDraft &d) {
        d = draftOf(DocumentKind::RetailSale, SaveOperation::RetailSale);
        d.header.till.points.tag = QStringLiteral("0");
        d.lines = {line(QStringLiteral("2"), QStringLiteral("5")), line(QStringLiteral("1"), QStringLiteral("5")),
                   line(QStringLiteral("-1"), QStringLiteral("5"))};
        d.payments.methods = {{QString::number(m_cash), QStringLiteral("150")}, {}, {}};
        d.payments.openAmount = QStringLiteral("-50");
        d.header.till.receivable = QStringLiteral("198");
        d.header.till.received = QStringLiteral("100");
    };
    // Adds the member on top of the till sale. The tags carry the balances before the sale; what
    // is used comes from the captions and the payments.
    const auto withMember = [&](DocumentDraft &d) {
        tillSale(d);
        d.header.party.tag = QString::number(Member);
        d.header.till.points.tag = QStringLiteral("100");
        d.header.till.deposit.tag = QStringLiteral("500");
        d.header.till.gift.tag = QStringLiteral("20");
    };
    const auto memberMoney = [](DocumentDraft &d, SaveOperation operation) {
        d = draftOf(DocumentKind::MemberAccount, operation);
        d.header.party.tag = QString::number(Member);
        d.header.till.points.tag = QStringLiteral("100");
    };
    // Clears the stock figures and puts the settled document's number into the identity, as
    // Append_CGLS takes both from the figures it is given. The negative amount paid reaches the
    // row as 40.
    const auto settle = [this](DocumentDraft &d, HeaderFigures &f, const char *kindText) {
        d = draftOf(DocumentKind::Purchase, SaveOperation::Settlement);
        d.settlement.settledKindText = QString::fromUtf8(kindText);
        d.settlement.settledNumber = QStringLiteral("CG000123");
        d.settlement.direction = 2;
        d.settlement.openAmount = QStringLiteral("100");
        d.settlement.paid = QStringLiteral("-40");
        d.settlement.account = QStringLiteral("现金账户");
        d.settlement.date = Date;
        d.settlement.time = Time;
        f.stockBefore = f.stockValueBefore = 0;
        f.document.number = d.settlement.settledNumber;
    };
    // The points, deposit and gift money columns, in three groups. The closing balances JFX, CKX
    // and ZKX show what the member's row holds at the moment of writing, so they stay at 100, 500
    // and 20 while the header is written alone.
    const QString trail = QStringLiteral("JFY JFK JFB JFG JFX CKY CKK CKX ZKY ZKK ZKB ZKX");
    const QString cash = QString::number(m_cash);
    // A case names just the columns it is about. The rows pile up in CGLS and the newest is read,
    // which works because no case moves stock or balances.
    const struct {
        const char *name;
        Setup setup;
        QString columns;
        QString expected;
    } cases[] = {
        {"a document's own columns", [](DocumentDraft &d, HeaderFigures &) { d = draftOf(DocumentKind::Wholesale); },
         "TX VE OP RB BR DT TM KD CS RQ DH YG YC YK XC XK ZT UP LC ZFGL ZF BZ",
         "0 100 11000099 11000000 11000000 2026-12-15 18:20:00 33000001 5 2026-12-16 PF0001 10000004 40 3960 5 495 "
         "0 0 0 0  "},
        {"sale without a member", [&](DocumentDraft &d, HeaderFigures &) { tillSale(d); },
         "CS FS KH KS SL SK CB YS SS SD WS ZF " + trail,
         "7 0 0 0 2 198 91.2 198 100 100 0 " + cash + ",100 0 0 0 7 0 0 0 0 0 0 0 0"},
        {"points within the balance", [&](DocumentDraft &d, HeaderFigures &) {
             withMember(d);
             // The caption tells how many points remain, not how many are spent: a balance of 100
             // with 20 left gives JFK 80.
             d.header.till.points.caption = QStringLiteral("余额 100  可用 20");
         },
         "KH KS " + trail, "30000001 12000050 100 80 0 7 100 500 0 500 20 0 0 20"},
        {"points beyond the balance", [&](DocumentDraft &d, HeaderFigures &) {
             withMember(d);
             // Beyond the balance the caption names the excess instead. With pointsShort set, the
             // full 100 go to JFK and the missing 30 to JFB; without the flag the number would
             // have to be read as a remainder.
             d.header.till.points.caption = QStringLiteral("余额 100  超额 30");
             d.header.till.pointsShort = true;
         },
         "JFY JFK JFB", "100 100 30"},
        {"gift money used and topped up", [&](DocumentDraft &d, HeaderFigures &) {
             withMember(d);
             // The same rule as for points: all 20 of the gift money are used and 10 more are
             // topped up. The third payment slot separately supplies the 30 of deposit money in
             // CKK.
             d.header.till.gift.caption = QStringLiteral("余额 20  超额 10");
             d.header.till.giftShort = true;
             d.payments.methods[2].amount = QStringLiteral("30");
         },
         "CKY CKK ZKY ZKK ZKB", "500 30 20 20 10"},
        {"gift money counted as deposit", [&](DocumentDraft &d, HeaderFigures &) {
             withMember(d);
             // With this option the combined balance of 520 is recorded as deposit in CKY, and the
             // gift columns ZKY, ZKK and ZKB stay 0, so the same money is not listed twice.
             d.options.giftIntoDeposit = true;
             d.header.till.gift.tag = QStringLiteral("520");
             d.header.till.gift.caption = QStringLiteral("余额 520  可用 5");
             d.header.till.deposit.tag = QStringLiteral("0");
         },
         "CKY ZKY ZKK ZKB", "520 0 0 0"},
        {"wholesale return", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::Wholesale);
             d.header.party.tag = QString::number(Member);
             // Wholesale figures come from the totals row by position: 11 is the quantity, 12 the
             // sum, which also fills YS, and 15 the amount agreed. Nothing is paid, so WS keeps
             // the whole -300.
             d.totals = QStringList(16);
             d.totals[11] = QStringLiteral("-3"), d.totals[12] = QStringLiteral("-297"), d.totals[15] = QStringLiteral("-300");
         },
         "FS KH KS CF MD SL SK YS SS SD WS", "2 30000001 12000050 11000000 11000000 -3 -297 -297 -300 0 -300"},
        {"purchase of nothing", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::Purchase);
             d.header.party.tag = QString::number(Supplier);
         },
         "FS KH KS CF MD", "2 30000002 12000060 11000000 0"},
        {"recharge", [&](DocumentDraft &d, HeaderFigures &) {
             memberMoney(d, SaveOperation::MemberRecharge);
             // The amount charged comes from the combo box and fills YS, SS and SD alike. The
             // boxes give the balances before, and the -5 is stored as 5 in ZKY.
             d.memberMoney.combo = QStringLiteral("300");
             d.memberMoney.boxes[6] = QStringLiteral("200");
             d.memberMoney.boxes[7] = QStringLiteral("-5");
             d.payments.methods = {{cash, QStringLiteral("300")}};
         },
         "CS FS YS SS SD WS ZF " + trail, "9 1 300 300 300 0 " + cash + ",300 100 0 0 0 100 200 0 500 5 0 0 20"},
        {"withdrawal", [&](DocumentDraft &d, HeaderFigures &) {
             memberMoney(d, SaveOperation::MemberWithdrawal);
             // The sign turns the 200 of box 18 into -200 in the money columns, while CKK holds
             // the same amount without a sign.
             d.payments.sign = QStringLiteral("-");
             d.memberMoney.boxes[17] = QStringLiteral("500");
             d.memberMoney.boxes[18] = QStringLiteral("200");
             d.memberMoney.boxes[19] = QStringLiteral("20");
             d.memberMoney.boxes[20] = QStringLiteral("5");
         },
         "CS FS YS SS SD WS CKY CKK ZKY ZKK", "9 2 -200 -200 -200 0 500 200 20 5"},
        {"balance edit", [&](DocumentDraft &d, HeaderFigures &) {
             memberMoney(d, SaveOperation::BalanceEdit);
             // The row records the difference between the new and the old figure: 350 - 500 = -150
             // for the deposit and 50 - 20 = 30 for the gift money. The deposit's change is also
             // entered in ZF under the deposit's code.
             d.memberMoney.boxes[15] = QStringLiteral("500");
             d.memberMoney.boxes[14] = QStringLiteral("350");
             d.memberMoney.boxes[11] = QStringLiteral("20");
             d.memberMoney.boxes[10] = QStringLiteral("50");
         },
         "FS CKY CKK CKX ZKY ZKK ZKX ZF", "3 500 -150 500 20 30 20 " + QString::number(m_deposit) + ",-150"},
        {"points edit", [&](DocumentDraft &d, HeaderFigures &) {
             memberMoney(d, SaveOperation::PointsEdit);
             // Again new less old, 100 - 120 = -20, with the old figure taken from box 8 and not
             // from the member's stored 100. The remark of 250 characters is cut to 200.
             d.memberMoney.boxes[8] = QStringLiteral("120");
             d.memberMoney.boxes[5] = QStringLiteral("100");
             d.memberMoney.remark = QString(250, u'备');
         },
         "FS " + trail + " ZF length(BZ)", "4 120 -20 0 0 100 500 0 500 20 0 0 20  200"},
        {"settlement of a purchase", [&](DocumentDraft &d, HeaderFigures &f) { settle(d, f, "采购 付款"); },
         "CS FS DH YS SS SD WS YC YK XC XK KH YG ZF",
         "6 4 CG000123 100 40 40 60 0 0 0 0 0 11000099 40," + QString::number(m_account) +
             ",2026-12-15 18:20:00,11000099"},
        {"settlement of a sundry entry", [&](DocumentDraft &d, HeaderFigures &f) { settle(d, f, "日常 收款"); }, "CS",
         "8"},
        {"settlement of an unknown kind", [&](DocumentDraft &d, HeaderFigures &f) { settle(d, f, "其他"); }, "CS", "0"},
        {"sundry entry", [](DocumentDraft &d, HeaderFigures &f) {
             d = draftOf(DocumentKind::SundryPayment, SaveOperation::SundryEntry);
             d.settlement.direction = 1;
             d.settlement.sundryDue = QStringLiteral("80");
             d.settlement.sundryAmount = QStringLiteral("30");
             // An account name that no code bears is written as 0 in the payment entry, and the
             // save still succeeds. Due 80 less 30 paid leaves 50 in WS, and the remark loses its
             // surrounding blanks and line break.
             d.settlement.account = QStringLiteral("无此账户");
             d.settlement.employee = Employee;
             d.settlement.date = Date;
             d.settlement.time = Time;
             d.settlement.remark = QStringLiteral(" 房租\n");
             f.document.number = QStringLiteral("ZF000007");
         },
         "CS FS DH YG YS SS SD WS ZF BZ", "8 3 ZF000007 10000004 80 30 30 50 30,0,2026-12-15 18:20:00,11000099 房租"},
        {"stock-take of a shop no shop names", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::StockTake);
             // The row falls back to this shop's key in CF instead of taking over the tag.
             d.header.shop.tag = QString::number(NoShop);
             d.header.method.tag = QStringLiteral("12000070");
             d.header.remark.caption = QStringLiteral(" ");
             d.totals = QStringList(15);
             // Counted and expected stock are tied by the difference: 10 with a loss of 4 gives 6
             // in BJ. The value of -396.004 is rounded to -396.
             d.totals[9] = QStringLiteral("10"), d.totals[12] = QStringLiteral("-4"), d.totals[14] = QStringLiteral("-396.004");
         },
         "CS FS CF MD KH KJ BJ GJ SL SK BZ", "1 12000070 11000000 0 0 10 6 0 -4 -396 "},
        {"stock-take of every product", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::StockTake);
             d.header.method.caption = QStringLiteral("(本店所有)单行显示");
             d.totals = QStringList(15);
             // In this display mode the difference is read from the labelled text, -9, and the -4
             // of the ordinary total is passed over. The next case has another label in the same
             // place and falls back to -4.
             d.totals[5] = QStringLiteral("本店 盈亏数量 = -9"), d.totals[12] = QStringLiteral("-4");
         },
         "SL", "-9"},
        {"stock-take of every product, no count shown", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::StockTake);
             d.header.method.caption = QStringLiteral("(本店所有)单行显示");
             d.totals = QStringList(15);
             d.totals[5] = QStringLiteral("本店库存 = 88"), d.totals[12] = QStringLiteral("-4");
         },
         "SL", "-4"},
        {"stock-in without a source", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::StockIn);
             d.totals = QStringList(15);
             // Without a source document this shop stands in for the sender, KH, as well as for CF
             // and MD. KJ and GJ stay 0, and BJ takes the quantity received.
             d.totals[11] = QStringLiteral("12"), d.totals[14] = QStringLiteral("1188");
         },
         "CS KH CF MD KJ BJ GJ SL SK", "2 11000000 11000000 11000000 0 12 0 12 1188"},
        {"stock-out between two shops", [](DocumentDraft &d, HeaderFigures &) {
             d = draftOf(DocumentKind::StockOut);
             d.header.shop.tag = QString::number(TillShop);
             d.header.secondShop.tag = QString::number(ToShop);
             d.header.method.tag = QStringLiteral("12000080");
         },
         "CS FS CF MD", "3 12000080 11000007 11000008"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentDraft d;
        HeaderFigures f = figures();
        c.setup(d, f);
        ASSERT_TRUE(writeHeader(d, f).saved());
        EXPECT_EQ(lastRow(QStringLiteral("CGLS"), c.columns), c.expected);
    }
}

TEST_F(DocumentRowsTest, StockInTakesOverItsSourceDocument) {
    // The source row is found by its key in KD and hands over its number to GJ; the quantity in KJ
    // comes from the caption. The new row has the higher ID, so lastRow does not pick up the
    // source row.
    sql(QStringLiteral("INSERT INTO CGLS (KD,CS,DH) VALUES (33000050,6,'11000042')"));
    DocumentDraft d = draftOf(DocumentKind::StockIn);
    d.header.source.tag = QStringLiteral("33000050");
    d.header.source.caption = QStringLiteral("采购数 = 12");
    ASSERT_TRUE(writeHeader(d, figures()).saved());
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("KJ GJ")), "12 11000042");
}

TEST_F(DocumentRowsTest, SeededRowsAreStoredAsTheWritersStoreThem) {
    // A line and a header through the writers, then the same values the way
    // the demo shop inserts them: every column alike but the row's ID.
    const DocumentDraft d = sale();
    ASSERT_TRUE(writeLine(d, d.lines[0]));
    ASSERT_TRUE(writeHeader(d, figures()).saved());
    // The values are built a second time after both rows were written. They come out alike because
    // neither writer moves stock or balances, so the opening and closing figures have not changed
    // in between.
    SaveContext context = LiveSaveContext();
    LineRowValues line = LineRowValuesOf(context, d, d.lines[0], {DocumentKey, QStringLiteral("PF0001")}, Here);
    // The change key differs with each draw, so the written row's key is copied. This has to
    // happen before the insert below, while the table holds a single row.
    line.changeKey = ValWhole(QueryValue(QStringLiteral("SELECT KK FROM KCLS"), false));
    line.writtenOn = QStringLiteral("2026-12-16");
    HeaderRowValues header = HeaderRowValuesOf(context, d, figures());
    header.changeKey = ValWhole(QueryValue(QStringLiteral("SELECT KK FROM CGLS"), false));
    header.writtenOn = QStringLiteral("2026-12-16");
    const BoundRow lineRow = LineRowColumns(line);
    const BoundRow headerRow = HeaderRowColumns(header);
    sql(InsertStatement(QStringLiteral("KCLS"), lineRow), InsertParams(lineRow));
    sql(InsertStatement(QStringLiteral("CGLS"), headerRow), InsertParams(headerRow));

    for (const QString &table : {QStringLiteral("KCLS"), QStringLiteral("CGLS")}) {
        SCOPED_TRACE(table.toStdString());
        auto rows = OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ID"), 0);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->recordCount(), 2);
        QList<QList<SqlValue>> values;
        for (; !rows->eof(); rows->moveNext()) {
            QList<SqlValue> row;
            // The ID is left out by name, as the table assigns it. The rest is compared as
            // SqlValue instead of as text, which is stricter than the printed form.
            for (int i = 0; i < rows->fieldCount(); ++i)
                if (rows->fieldName(i) != QLatin1String("ID"))
                    row << rows->value(i);
            values << row;
        }
        for (qsizetype i = 0; i < values[0].size(); ++i)
            EXPECT_TRUE(values[0][i] == values[1][i])
                << (FieldText(values[0][i]) + QStringLiteral(" != ") + FieldText(values[1][i])).toStdString();
    }
}

// ---- the settled row ------------------------------------------------------

TEST_F(DocumentRowsTest, SettlementPaymentsOnTheSettledRow) {
    // A row still to be settled, with WS as the amount due less the amount paid. Shop, date and
    // time are set to other values than the save's, so that the payment's changes to them show.
    const auto open = [](double ss, double sd, const QString &zf) {
        sql(QStringLiteral("INSERT INTO CGLS (KD,KK,CS,DH,FS,SS,SD,WS,ZF,BR,DT,TM,RQ) "
                           "VALUES (33000009,33000010,6,'CG000123',2,?,?,?,?,1,'2026-12-01','08:00:00','2026-12-01')"),
            {ss, sd, ss - sd, zf});
        return ValWhole(QueryValue(QStringLiteral("SELECT max(ID) FROM CGLS"), false));
    };
    // The row is addressed by its ID, not by its document key; two rows below share the same KD.
    // Update_CGLS returns the new payment text, which is compared with the stored one.
    const auto pay = [](std::int64_t rowId, const QString &amount, const QString &account, QString *zf = nullptr) {
        DocumentDraft d;
        d.operation = SaveOperation::Settlement;
        d.settlement.settledRowId = rowId;
        d.settlement.paid = amount;
        d.settlement.account = account;
        d.settlement.date = Date;
        d.settlement.time = Time;
        return RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            const QString text = Update_CGLS(context, d);
            if (zf)
                *zf = text;
            return SaveOutcome::Saved;
        });
    };
    // One payment is amount, account key, time and operator, and later payments follow after a
    // comma. This is the part behind the amount, so 40 and 60.5 in turn give 40 + entry + a comma
    // + 60.5 + entry.
    const QString entry = QStringLiteral(",%1,2026-12-15 18:20:00,11000099").arg(m_account);
    const QString account = QStringLiteral("现金账户");

    const std::int64_t row = open(100, 0, QString());
    QString zf;
    ASSERT_TRUE(pay(row, QStringLiteral("40"), account, &zf).saved());
    EXPECT_EQ(zf, "40" + entry) << "the first payment without a leading comma";
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("SD WS ZF BR DT TM RQ KD KK OP")),
              "40 60 " + zf + " 11000000 2026-12-15 18:20:00 2026-12-16 33000009 33000010 11000099")
        << "the document key stays: its lines carry it";
    // The sign typed is dropped, so this pays 60.5 more: 40 + 60.5 = 100.5 paid and -0.5 open.
    // Paying too much is accepted, not refused.
    ASSERT_TRUE(pay(row, QStringLiteral("-60.5"), account).saved());
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("SD WS ZF")),
              "100.5 -0.5 40" + entry + ",60.5" + entry);
    ASSERT_TRUE(pay(row, QString(), QString()).saved());
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("SD WS")), "100.5 -0.5") << "an empty amount pays 0";
    // Even a payment of nothing adds an entry, with 0 for the amount and 0 for the empty account
    // name.
    EXPECT_TRUE(lastRow(QStringLiteral("CGLS"), QStringLiteral("ZF")).endsWith(QStringLiteral(",0,0,2026-12-15 18:20:00,11000099")));
    EXPECT_EQ(count(QStringLiteral("DWUP")), "3");

    // The amounts due and paid are negative here. A payment of 30 moves them in the row's own
    // direction: -20 - 30 = -50 paid, -50 open.
    const std::int64_t refund = open(-100, -20, QStringLiteral("20,0,2026-12-01 08:00:00,11000099"));
    ASSERT_TRUE(pay(refund, QStringLiteral("30"), account).saved());
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("SD WS")), "-50 -50") << "a return keeps its sign";

    const QString before = footprint();
    EXPECT_TRUE(pay(999, QStringLiteral("30"), account).rolledBack()) << "a settled row that is gone";
    EXPECT_EQ(footprint(), before);
}

// ---- numbers --------------------------------------------------------------

TEST_F(DocumentRowsTest, TheDocumentNumberIsTakenOncePerSave) {
    // The number is carried out by the captured variable even when the save rolls back, so a test
    // can see which number a failed save had been given.
    const auto numberOf = [](const DocumentDraft &d, bool fail = false) {
        QString number;
        RunSave({}, [&](const SaveContext &context) -> SaveResult<> {
            number = GetDocumentNumber(context, d);
            return fail ? SaveOutcome::RolledBack : SaveOutcome::Saved;
        });
        return number;
    };
    const auto counter = [] { return QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1='XS=销售'"), false); };
    DocumentDraft d = sale();
    EXPECT_EQ(numberOf(d), "11000001") << "the number the till shows";
    EXPECT_EQ(counter(), "1");
    d.header.number.clear();
    // The number is handed out and the save then fails. The next save receives the same 11000001
    // and only then does the counter step to 2, so a failed save leaves no gap in the series.
    EXPECT_EQ(numberOf(d, true), "11000001");
    EXPECT_EQ(counter(), "1") << "a rollback gives the step back";
    EXPECT_EQ(numberOf(d), "11000001") << "the counter's number, used up";
    EXPECT_EQ(counter(), "2");
    d.header.number = QStringLiteral("1");
    EXPECT_EQ(numberOf(d), "11000002") << "a number below the counter is not shown";
    d.operation = SaveOperation::MemberRecharge;
    // A member recharge follows the same rule as a sale: a shown number above the counter is taken
    // as it is. The counter is still 3 further down, so this does not use up a step.
    d.header.number = QStringLiteral("11000009");
    EXPECT_EQ(numberOf(d), "11000009");

    // The other documents bring their number along, each from its own field: the header, the
    // settled document or the sundry entry. None of them touches the sales series.
    DocumentDraft other = draftOf(DocumentKind::Purchase);
    EXPECT_EQ(numberOf(other), "PF0001");
    other.operation = SaveOperation::Settlement;
    other.settlement.settledNumber = QStringLiteral("CG000123");
    EXPECT_EQ(numberOf(other), "CG000123");
    other.operation = SaveOperation::SundryEntry;
    other.settlement.sundryNumber = QStringLiteral("ZF000007");
    EXPECT_EQ(numberOf(other), "ZF000007");
    EXPECT_EQ(counter(), "3");

    // A whole sale: header and lines share the number; one step of the
    // series for the save, none per row.
    d = sale();
    d.header.number.clear();
    const SaveResult<SavedDocument> saved = SaveSaleThroughWriters(d);
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(saved.value.number, "11000003");
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT group_concat(DISTINCT DH) FROM KCLS"), false), "11000003");
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("DH")), "11000003");
    EXPECT_EQ(counter(), "5");
}

// ---- a sale through every writer -----------------------------------------

TEST_F(DocumentRowsTest, ASaleThroughEveryWriter) {
    // The account balance is compared as a difference, so the test does not depend on the opening
    // balance the fixture gives the account.
    const QString accountBefore = lastRow(QStringLiteral("ZLK1 WHERE Z0=138"), QStringLiteral("N1"));
    const SaveResult<SavedDocument> saved = SaveSaleThroughWriters(sale());
    ASSERT_TRUE(saved.saved());
    // Stock is moved line by line: 5 to 3, then 3 to 2. The product without stock reads 0 to 0 in
    // its row, and the empty grid row has left nothing.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT group_concat(YC||'>'||XC||':'||FL, ' ') FROM KCLS WHERE KD=?"), false,
                         {static_cast<long long>(saved.value.key)}),
              "5>3:2 3>2:2 0>0:2")
        << "the second line of a variant starts where the first left it";
    EXPECT_EQ(Products()[Products().findIndex(Shirt)].KCSS,
              "11000000,2026-12-15,18:20:00,2,45.6,99,11000116,11000117,6901,6901,2,21000011");
    // After the sale the shop holds 2 shirts at 99 and -1 of the other product at 9, so XC is 2 -
    // 1 = 1 and XK is 198 - 9 = 189. A piece sold without stock thus counts against the shop's
    // total.
    EXPECT_EQ(lastRow(QStringLiteral("CGLS"), QStringLiteral("CS YC YK XC XK SL SD ZFGL ZF")),
              QStringLiteral("7 5 495 1 189 4 207 1 %1,207").arg(m_cash))
        << "the shop's stock before and after, the change taken off the cash";
    EXPECT_EQ(Val(lastRow(QStringLiteral("ZLK1 WHERE Z0=138"), QStringLiteral("N1"))) - Val(accountBefore), 207);
    EXPECT_EQ(cachedNow(), cachedAsStored());
}

TEST_F(DocumentRowsTest, AFailureAtAnyWriteOfASaleLeavesNothing) {
    const DocumentDraft d = sale();
    const QString before = footprint();
    // A number far beyond what the sale needs: the writes are counted and none fails. The count
    // then sets the range of the loop, and the check for more than 10 guards against a loop that
    // tries hardly anything.
    FailNthWrite(1000);
    ASSERT_TRUE(SaveSaleThroughWriters(d).saved());
    const int writes = CountedWrites();
    const QString after = footprint();
    ASSERT_NE(after, before);
    ASSERT_GT(writes, 10);
    // Each failing run starts from what the last one left: nothing.
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        const QString start = footprint();
        // Fails write n of an otherwise good sale and disarms the counter before the state is
        // read. If a later sale needed fewer writes than the first, the last runs would be saved
        // and the rollback check would fail.
        FailNthWrite(n);
        EXPECT_TRUE(SaveSaleThroughWriters(d).rolledBack());
        FailNthWrite(0);
        EXPECT_EQ(footprint(), start) << "rows, stock, postings, journal, keys and series as they were";
        EXPECT_EQ(cachedNow(), cachedAsStored());
    }

    // A table whose recordset cannot be opened fails the sale as a whole.
    for (const QString &table : {QStringLiteral("KCLS"), QStringLiteral("CGLS"), QStringLiteral("ZLCP")}) {
        SCOPED_TRACE(table.toStdString());
        const QString start = footprint();
        // With the table renamed, the failure comes from opening or using it and not from the
        // counted writes. The name has to be restored before footprint(), which reads the same
        // tables.
        sql(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO AWAY"));
        EXPECT_TRUE(SaveSaleThroughWriters(d).rolledBack());
        sql(QStringLiteral("ALTER TABLE AWAY RENAME TO ") + table);
        EXPECT_EQ(footprint(), start);
        EXPECT_EQ(cachedNow(), cachedAsStored());
    }
}

} // namespace
