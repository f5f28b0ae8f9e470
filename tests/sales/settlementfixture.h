/*
 * Builds a small settlement world in the test database and in two grids, then offers helpers to
 * fill in a settlement and to read back what it did. The constructor writes the rows first, loads
 * the caches from them, binds the document writers and lays out the lists last. A test typically
 * takes boxes from payment() or sundry(), runs a settlement on them and checks the result through
 * cgls(), settlementRows() and balance(). The two fingerprints, footprint() for stored data and
 * listFingerprint() for a grid, are texts to compare before and after, for cases where nothing may
 * change.
 */
#pragma once

// A shop with two accounts, a sundry kind, two employees and open
// documents to settle, the settlement dialog's writers wired to the real
// document writers; 应收应付's two lists laid out and holding the open
// documents, a summary row below.

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/accountpostings.h"
#include "documents/headerrows.h"
#include "platform/gridmodel.h"
#include "sales/receivablesscreen.h"
#include "sales/settlement.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"
#include "ui/entrypoints/documents.h"

#include <QColor>

namespace settlementfixture {

constexpr long long Here = 11000000;
constexpr long long Operator = 11000099;
constexpr long long Clerk = 11000050;   // 001/王五, in service here
constexpr long long Leaver = 11000051;  // 002/赵六, left
constexpr long long Drawer = 12000001;  // 现金
constexpr long long Bank = 12000002;    // 银行
constexpr long long Rent = 13000001;    // 房租, a sundry kind
constexpr long long WholesaleId = 1;    // 批发 收款, 100 open
constexpr long long PurchaseId = 2;     // 采购 付款, 300 open
constexpr long long ReturnId = 3;       // a wholesale return: 批发 付款, SS -80
constexpr long long SundryId = 4;       // 日常 付款, 50 open
constexpr long long RetailId = 5;       // a retail sale, never listed

// One entry feeds both the CGLS row and the line in the open items, so the two agree. The kind
// goes to CS and the state to FS; the amount keeps its sign in the table, while the list shows it
// without one, so the return's -80 appears as 80 and the direction is told by state and listKind.
struct OpenDocument {
    long long id;
    int kind, state;
    const char *number;
    double amount;
    const char *listKind;
    const char *party;
};
inline const OpenDocument Documents[] = {
    {WholesaleId, 5, 1, "11000001", 100, "批发 收款", "张三"},
    {PurchaseId, 6, 2, "11000002", 300, "采购 付款", "供货商甲"},
    {ReturnId, 5, 2, "11000003", -80, "批发 付款", "张三"},
    {SundryId, 8, 2, "11000004", 50, "日常 付款", "房租"},
};

} // namespace settlementfixture

class SettlementFixture : public CacheFixture {
protected:
    // The base class and the members, entryPoints among them, are constructed before this body
    // runs, so the writers assigned below replace what is in place by then.
    SettlementFixture() : CacheFixture({QStringLiteral("CGLS"), QStringLiteral("ZLYG")}) {
        using namespace settlementfixture;
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = Operator;
        SetCurrentScreen(ScreenTitle::ReceivablesScreen);
        // Only these two kinds of code are emptied, so that the fixture's accounts and sundry kind
        // are the only ones. The rows of kind 101 must stay, because zfCounter() reads its number
        // there.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (138,113)"));
        code(138, Drawer, "现金", 500, 1);
        code(138, Bank, "银行", 1000, 2);
        code(113, Rent, "房租", 0, 1);
        employee(Clerk, "001", "王五", 0);
        employee(Leaver, "002", "赵六", 1);
        employee(Operator, "003", "钱七", 0);
        // The amount is written to YS, SS and WS while SD starts at 0, so each document is wholly
        // open. KK and KD are derived from the ID to keep them distinct: ID 1 gets 11000502 and
        // 11000503, ID 2 gets 11000504 and 11000505.
        for (const OpenDocument &d : Documents)
            sql(QStringLiteral("INSERT INTO CGLS (ID,TX,BR,DT,TM,KK,KD,CS,FS,DH,YS,SS,SD,WS,ZF,RQ) "
                               "VALUES (?,0,?,'2026-12-01','10:00:00',?,?,?,?,?,?,?,0,?,'','2026-12-01')"),
                {d.id, Here, 11000500 + 2 * d.id, 11000501 + 2 * d.id, d.kind, d.state, QString::fromUtf8(d.number),
                 d.amount, d.amount, d.amount});
        // The opposite of the rows above: SD equals SS and WS is 0, so nothing is open. It is not
        // part of Documents, so rowOf(RetailId) gives 0.
        sql(QStringLiteral("INSERT INTO CGLS (ID,TX,BR,DT,TM,KK,KD,CS,FS,DH,SS,SD,WS,ZF) "
                           "VALUES (?,0,?,'2026-12-01','11:00:00',11000600,11000601,7,0,'11000005',70,70,0,'')"),
            {RetailId, Here});
        // The caches are read after the inserts; loaded earlier they would lack the accounts and
        // employees that the boxes name.
        Load_ZLK1Cache();
        Load_ZLYGCache();
        DocumentEntryPoints &d = DocumentsEntry();
        // The lambdas pass their arguments on unchanged and capture nothing, so they do not depend
        // on the lifetime of the fixture.
        d.Append_CGLS = [](const SaveContext &c, const DocumentDraft &draft, const HeaderFigures &f) {
            Append_CGLS(c, draft, f);
        };
        d.Update_CGLS = [](const SaveContext &c, const DocumentDraft &draft) { return Update_CGLS(c, draft); };
        d.Update_ZLK1_Accounts = [](const SaveContext &c, const DocumentDraft &draft, const QString &date,
                                    const QString &time, std::int64_t key) {
            return Update_ZLK1_Accounts(c, draft, date, time, key);
        };
        layOutLists();
    }
    // Sets the count back before the members and the base class are torn down, so that a write
    // failure a test has asked for does not carry over.
    ~SettlementFixture() override { FailNthWrite(0); }

    // The type goes to Z0, the key to K1 and the balance to N1, the column balance() reads; N2
    // starts at 0.
    static void code(long long type, long long key, const char *name, double balance, int position) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,TY,Z0,K1,N1,N2,S1,PX,KD,BR,DT,TM,OP) "
                           "VALUES (0,0,?,?,?,0,?,?,5,1,'2026-01-01','01:00:00',10000000)"),
            {type, key, balance, QString::fromUtf8(name), position});
    }
    // A left of 1 marks an employee who is gone, 0 one in service. Boxes name an employee by code
    // and name joined with a slash, as in 001/王五, so both must match what is written here.
    static void employee(long long key, const char *code, const char *name, int left) {
        sql(QStringLiteral("INSERT INTO ZLYG (K1,CODE,NAME,SSBR,KD,BDTY,QXXX) VALUES (?,?,?,?,5,?,'')"),
            {key, QString::fromUtf8(code), QString::fromUtf8(name), settlementfixture::Here, left});
    }

    // The open items as the query lists them, newest first, and the
    // summary row in MarkColour.
    void layOutLists() {
        using namespace settlementfixture;
        InitGrid(OpenItemsLayout(), openItems, 28, true, false, true);
        InitGrid(SettlementsLayout(), lines, 28, true, false, true);
        openItems.setRows(1);
        lines.setRows(1);
        for (const OpenDocument &d : Documents) {
            // The row count before growing is the index of the new row, and it also serves as the
            // running number in column 1.
            const int r = openItems.rows();
            openItems.setRows(r + 1);
            // Cell 0 goes to column 1, so the order here fixes the columns: the open amount is in
            // column 8 and the ID in column 10, where rowOf() looks for it.
            const QStringList cells = {QString::number(r), "2026-12-01", QString::fromUtf8(d.number),
                                       QString::fromUtf8(d.listKind), QString::fromUtf8(d.party),
                                       QString::number(std::abs(d.amount)), "0", QString::number(std::abs(d.amount)),
                                       "", QString::number(d.id), ""};
            for (int c = 0; c < cells.size(); ++c)
                openItems.setText(r, c + 1, cells[c]);
            // The direction is kept with the row itself and not only in its text and colour.
            openItems.setRowState(r, static_cast<std::uint32_t>(MoneyDirectionOf(d.state)));
            openItems.setForeColour(r, 6, r, 9, d.state == 1 ? BlueColour : MagentaColour);
        }
        // With four documents in rows 1 to 4 this is row 5. Its ID column stays empty, so rowOf()
        // never finds it.
        const int summary = openItems.rows();
        openItems.setRows(summary + 1);
        openItems.setBackColour(summary, 1, summary, 11, MarkColour);
        openItems.setText(summary, 2, QStringLiteral("合计"));
    }
    // Starts below the caption row, which makes 0 free to mean that the ID is not listed.
    int rowOf(long long id) const {
        for (int r = 1; r < openItems.rows(); ++r)
            if (openItems.text(r, 10) == QString::number(id))
                return r;
        return 0;
    }

    // Column values of a CGLS row as the program reads them, joined by "|".
    static QString cgls(long long id, const QString &columns) {
        QStringList values;
        // Runs one query per column. The column names become part of the SQL text, because a name
        // cannot be bound as a parameter; the ID is bound.
        for (const QString &column : columns.split(u','))
            values << QueryValue(QStringLiteral("SELECT %1 FROM CGLS WHERE ID=?").arg(column), false, {id});
        return values.join(u'|');
    }
    // The settlement rows of a document number, oldest first, joined by ";".
    static QString settlementRows(const QString &number, const QString &columns) {
        // A settlement shares its document's number, so the state tells them apart: the fixture's
        // own rows have FS 0, 1 or 2 and drop out. The inner query sorts before the IDs are
        // joined. With no settlement the list of IDs is empty, the split skips the empty part and
        // the result is an empty text.
        QStringList rows;
        const QString ids = QueryValue(QStringLiteral("SELECT group_concat(ID, ',') FROM (SELECT ID FROM CGLS "
                                                      "WHERE FS>=3 AND DH=? ORDER BY ID)"),
                                       false, {number});
        for (const QString &id : ids.split(u',', Qt::SkipEmptyParts))
            rows << cgls(id.toLongLong(), columns);
        return rows.join(u';');
    }
    // Reads the table and not the cache, so it shows what was really stored.
    static double balance(long long key) {
        return QueryValue(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138 AND K1=?"), false, {key}).toDouble();
    }
    static QString zfCounter() {
        return QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'ZF%'"), false);
    }
    // Everything a settlement may change: every CGLS row, the accounts, the
    // journal, the key and number counters, and the caches of the accounts.
    static QString footprint() {
        QString cached;
        // The cached balances are added next to the stored ones, so a settlement that fails but
        // still changes the cache is noticed as well.
        for (long long key : {settlementfixture::Drawer, settlementfixture::Bank})
            cached += QString::number(Codes()[Find_ZLK1Index(138, key)].N1) + u',';
        // In SQL, joining with NULL gives NULL, and group_concat leaves NULLs out. The fixture's
        // inserts therefore fill each column named here, ZF with an empty text, or the row would
        // vanish from the fingerprint. Of DWUP only the number of rows is compared.
        return QueryValue(QStringLiteral("SELECT group_concat(ID||':'||CS||':'||FS||':'||DH||':'||SD||':'||WS||':'||"
                                         "ZF||':'||DT, ';') FROM CGLS"),
                          false) +
               u'/' + QueryValue(QStringLiteral("SELECT group_concat(K1||':'||N1||':'||N2, ';') FROM ZLK1"), false) +
               u'/' + QueryValue(QStringLiteral("SELECT count(*) FROM DWUP"), false) + u'/' +
               QueryValue(QStringLiteral("SELECT group_concat(K1, ';') FROM KEY1"), false) + u'/' + cached;
    }
    // Covers the texts from the caption row down, starting at column 1; colours and row states are
    // not part of it.
    static QString listFingerprint(const GridModel &list) {
        QStringList cells;
        for (int r = 0; r < list.rows(); ++r)
            for (int c = 1; c < list.cols(); ++c)
                cells << list.text(r, c);
        return cells.join(u'|');
    }

    // The boxes of a payment on the open item of that ID.
    SettlementBoxes payment(long long id, const QString &amount, const QString &account = QStringLiteral("现金")) {
        const int row = rowOf(id);
        const SettlementRequest request = SettlementRequestOf(openItems, lines, row);
        SettlementBoxes b;
        b.page = SettlementPage::SettleDocument;
        b.direction = SettlePageCaptionsOf(request.kindText, request.direction).direction;
        b.paid = amount;
        b.openAmount = request.open;
        b.account = account;
        b.employee = QStringLiteral("001/王五");
        // The blanks around the remark are deliberate, so that a test can see what becomes of them
        // when it is stored.
        b.remark = QStringLiteral("  第一笔  ");
        b.rowId = request.rowId;
        b.number = request.number;
        b.kindText = request.kindText;
        return b;
    }
    // There is no open document behind these boxes, so row ID, number and open amount keep their
    // defaults. Due and paidNow are separate, which lets a test pay only part of what is due. Any
    // page other than SundryReceipt gets the direction Paid.
    static SettlementBoxes sundry(SettlementPage page, const QString &due, const QString &paidNow,
                                  const QString &account = QStringLiteral("现金")) {
        SettlementBoxes b;
        b.page = page;
        b.direction = page == SettlementPage::SundryReceipt ? MoneyDirection::Received : MoneyDirection::Paid;
        b.due = due;
        b.paidNow = paidNow;
        b.account = account;
        b.employee = QStringLiteral("001/王五");
        // Has to be the name given to the Rent code in the constructor.
        b.sundryKind = QStringLiteral("房租");
        b.remark = QStringLiteral("十二月");
        return b;
    }
    // Fifteen days after the date of the fixture's documents, so rows written by a settlement can
    // be told from them by date.
    static QDateTime at(int hour, int minute) { return QDateTime(QDate(2026, 12, 16), QTime(hour, minute, 0)); }

    // Declared before the grids, so it is constructed first and destroyed after them.
    EntryPointRecorder entryPoints;
    GridModel openItems;
    // Holds nothing but its caption row until a test fills it.
    GridModel lines;
};
