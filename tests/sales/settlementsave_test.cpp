/*
 * Drives payments on open documents and sundry entries through the save path and checks what they
 * leave in the database, the cached codes, the two grids and the message list. Boxes filled by the
 * fixture become a draft through SettlementDraftOf, SaveSettlement or SaveSundryEntry writes it
 * and fills a SettlementWritten, and the Show functions then copy the outcome into the lists from
 * draft and SettlementWritten. Tests that reset rows by SQL go past the caches, so they reload the
 * codes and lay the lists out again before the next save. The failure tests compare a footprint
 * taken before the save with one taken after it.
 */
#include "caches/docnumbers.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "sales/settlementhistory.h"
#include "tests/sales/settlementfixture.h"
#include "ui/entrypoints/documents.h"

namespace {

using namespace settlementfixture;

// Compared as the whole list of message texts, so a second message after a failed save fails the
// test just as a missing one does.
const QString Failed = QStringLiteral("||操 作 失 败");

class SettlementSaveTest : public SettlementFixture {
protected:
    // A payment saved on the open item, shown in the list as 结算 does.
    SaveResult<SavedDocument> pay(long long id, const QString &amount, const QDateTime &when,
                                  const QString &account = QStringLiteral("现金")) {
        // The draft is kept in a variable because the list update needs the same draft that was
        // saved, together with the history the save hands back.
        const DocumentDraft draft = SettlementDraftOf(payment(id, amount, account), when);
        SettlementWritten written;
        const SaveResult<SavedDocument> result = SaveSettlement(draft, &written);
        // A save that did not go through leaves the grid alone, so the list cannot show a payment
        // that is not stored.
        if (result.saved())
            ShowSettledPayment(openItems, rowOf(id), draft, written.history);
        return result;
    }
    void click(long long id) {
        // GridSF1_Click is given no row, so the active cell has to be set before it is called.
        openItems.setActiveCell(rowOf(id), 2);
        GridSF1_Click(openItems, lines);
    }
    QStringList lineTexts() const {
        QStringList out;
        // Row 0 and column 0 are skipped as headings, so a list without settlements gives an empty
        // result.
        for (int r = 1; r < lines.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < lines.cols(); ++c)
                cells << lines.text(r, c);
            out << cells.join(u',');
        }
        return out;
    }
    static const char *const RowColumns;
};
const char *const SettlementSaveTest::RowColumns = "SD,WS,ZF,DT,TM,BR,KD,KK,RQ";

TEST_F(SettlementSaveTest, TwoPartPaymentsUpdateTheDocumentPostAndAppendASettlementEach) {
    // The clock stands at 17:00 while the payments carry 10:15 and 11:00, so a TM taken from the
    // clock instead of the draft would show up.
    SetFixedClock(at(17, 0)); // RQ: the day the rows are written
    const SaveResult<SavedDocument> first = pay(WholesaleId, "30", at(10, 15));
    ASSERT_TRUE(first.saved());
    EXPECT_EQ(first.value.number, QStringLiteral("11000001"));
    // A history entry has four comma-separated fields: amount, account key, date with time, and a
    // closing key that is not the employee, since YG below is 11000050.
    const QString entry1 = QStringLiteral("30,12000001,2026-12-16 10:15:00,11000099");
    // KD and KK of the document stay: its lines carry the KD.
    EXPECT_EQ(cgls(WholesaleId, RowColumns),
              QStringLiteral("30|70|%1|2026-12-16|10:15:00|11000000|11000503|11000502|2026-12-16").arg(entry1));
    // YS is the amount open before this payment, SS the payment and WS what is left: 100 - 30 =
    // 70. KD is the key the save returned, while the document keeps its own.
    EXPECT_EQ(settlementRows("11000001", "CS,FS,DH,YS,SS,SD,WS,ZF,YG,BZ,ZFGL,KD,DT,TM,BR,RB,KH"),
              QStringLiteral("5|3|11000001|100|30|30|70|%1|11000050|第一笔|1|%2|2026-12-16|10:15:00|11000000|11000000|0")
                  .arg(entry1)
                  .arg(first.value.key));
    EXPECT_DOUBLE_EQ(balance(Drawer), 530);
    // The cached code entry has to carry the new balance too, 500 + 30, or later reads of the
    // cache would work from the old one.
    EXPECT_DOUBLE_EQ(Codes()[Find_ZLK1Index(138, Drawer)].N1, 530);

    // The second payment reads its open amount from the settlement lines.
    click(WholesaleId);
    ASSERT_EQ(lines.rows(), 2);
    lines.setText(1, 4, QStringLiteral("70")); // the list row is not asked
    // The planted 999 would give 978.5 open if the save trusted the list row; the expected 49.5 is
    // 70 - 20.5.
    openItems.setText(rowOf(WholesaleId), 8, QStringLiteral("999"));
    const SaveResult<SavedDocument> second = pay(WholesaleId, "20.5", at(11, 0), QStringLiteral("银行"));
    ASSERT_TRUE(second.saved());
    EXPECT_NE(second.value.key, first.value.key);
    const QString entry2 = QStringLiteral("20.5,12000002,2026-12-16 11:00:00,11000099");
    // SD adds up to 30 + 20.5 and WS falls to 49.5. The second history entry is appended after a
    // comma, so ZF then holds eight fields in a row.
    EXPECT_EQ(cgls(WholesaleId, "SD,WS,ZF,KD"), QStringLiteral("50.5|49.5|%1,%2|11000503").arg(entry1, entry2));
    // The second settlement starts from 70, where the first one ended, so the stored rows form a
    // chain: WS of one is YS of the next.
    EXPECT_EQ(settlementRows("11000001", "YS,SS,WS,ZF"),
              QStringLiteral("100|30|70|%1;70|20.5|49.5|%2").arg(entry1, entry2));
    EXPECT_DOUBLE_EQ(balance(Bank), 1020.5);
    // The list row shows the new figures until it is queried again.
    const int row = rowOf(WholesaleId);
    EXPECT_EQ(openItems.text(row, 7), QStringLiteral("50.5"));
    EXPECT_EQ(openItems.text(row, 8), QStringLiteral("49.5"));
    EXPECT_EQ(openItems.text(row, 9), entry1 + u',' + entry2);

    // The settlement lines with their running totals.
    click(WholesaleId);
    // Column 2 repeats the document's 100 although the second stored row has YS 70. Columns 3 and
    // 4 run on, 30 to 50.5 paid and 70 to 49.5 open, while column 5 holds the single payments.
    EXPECT_EQ(lineTexts(), (QStringList{"1,100,30,70,30,钱七,2026-12-16 10:15:00,现金,第一笔",
                                        "2,100,50.5,49.5,20.5,钱七,2026-12-16 11:00:00,银行,第一笔"}));
    EXPECT_DOUBLE_EQ(lines.fontSize(1, 5), 10.5);
}

// The settlement row's FS is the document's FS plus 2, so 1 gives 3 and 2 gives 4, and this
// decides the way the drawer moves. Amounts on the settlement row of a return are positive even
// though its document holds negative ones: -30 and -50 there, 30 and 50 here.
TEST_F(SettlementSaveTest, PaymentsOfEachKindAndSign) {
    const struct {
        const char *what;
        long long id;
        QString amount;
        QString document; // SD|WS|FS of the settled row
        QString settlement; // CS|FS|YS|SS|WS|ZFGL
        // Balance after the payment, counted from the 500 that each round sets again.
        double drawer;
    } cases[] = {
        {"a purchase paid in full", PurchaseId, "300", "300|0|2", "6|4|300|300|0|1", 200},
        {"a return paid back: SD and WS negative", ReturnId, "30", "-30|-50|2", "5|4|80|30|50|1", 470},
        {"a sundry expense paid later", SundryId, "50", "50|0|2", "8|4|50|50|0|1", 450},
        {"a negative amount counts as its size", WholesaleId, "-30", "30|70|1", "5|3|100|30|70|1", 530},
        {"above the open amount: WS goes negative", WholesaleId, "150", "150|-50|1", "5|3|100|150|-50|1", 650},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The wholesale document is paid in three of the cases, so its earlier payment has to be
        // undone first. WS=SS also suits the return, whose -80 is then split into -30 paid and -50
        // open.
        sql(QStringLiteral("UPDATE CGLS SET SD=0, WS=SS, ZF='' WHERE ID=?"), {c.id});
        // Settlement rows have FS 3 or 4. Left in place, those of earlier rounds would come back
        // with the same document number and spoil the comparison with a single row.
        sql(QStringLiteral("DELETE FROM CGLS WHERE FS>=3"));
        sql(QStringLiteral("UPDATE ZLK1 SET N1=500 WHERE Z0=138 AND K1=?"), {Drawer});
        // The balance was changed by plain SQL, so the cached codes are loaded again before the
        // lists are laid out and the payment is made.
        Load_ZLK1Cache();
        layOutLists();
        ASSERT_TRUE(pay(c.id, c.amount, at(10, 0)).saved());
        EXPECT_EQ(cgls(c.id, "SD,WS,FS"), c.document);
        const QString number = cgls(c.id, "DH");
        EXPECT_EQ(settlementRows(number, "CS,FS,YS,SS,WS,ZFGL"), c.settlement);
        EXPECT_DOUBLE_EQ(balance(Drawer), c.drawer);
    }
    // The last case overpays by 50, and the list shows the negative rest rather than 0.
    EXPECT_EQ(openItems.text(rowOf(WholesaleId), 8), QStringLiteral("-50"));
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(SettlementSaveTest, NoAccountNoEmployeeAndAnUnknownDirection) {
    SettlementBoxes boxes = payment(WholesaleId, "25", QString());
    boxes.employee.clear();
    boxes.direction = MoneyDirection::None; // neither way: a receipt that moves no balance
    ASSERT_TRUE(SaveSettlement(SettlementDraftOf(boxes, at(9, 0))).saved());
    // Without an employee YG falls back to 11000099, the same key that closes the history entry,
    // and the missing account is written there as 0.
    EXPECT_EQ(settlementRows("11000001", "FS,YG,ZFGL,ZF"),
              QStringLiteral("3|11000099|0|25,0,2026-12-16 09:00:00,11000099"));
    EXPECT_DOUBLE_EQ(balance(Drawer), 500);
    // With an account named but still no direction, the account row gets the payment's time while
    // its balance stays at 500.
    boxes.account = QStringLiteral("现金");
    ASSERT_TRUE(SaveSettlement(SettlementDraftOf(boxes, at(9, 5))).saved());
    EXPECT_DOUBLE_EQ(balance(Drawer), 500); // stamped, not moved
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT TM FROM ZLK1 WHERE K1=?"), false, {Drawer}), QStringLiteral("09:05:00"));
}

// The settled row must still be the listed document; otherwise nothing of
// the payment stays and the one failure message shows.
TEST_F(SettlementSaveTest, APaymentOnARowThatIsNoLongerTheListedDocumentIsRolledBack) {
    const struct {
        const char *what;
        const char *change;
    } cases[] = {
        {"the row is gone", "DELETE FROM CGLS WHERE ID=1"},
        {"another document took its place", "UPDATE CGLS SET DH='11000999' WHERE ID=1"},
        {"it is a retail sale now", "UPDATE CGLS SET CS=7 WHERE ID=1"},
        {"it is a settlement row now", "UPDATE CGLS SET FS=3 WHERE ID=1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        folder.clearMessages();
        // The boxes are filled while the list and the row still agree. The change comes after
        // that, so the draft describes a document that is no longer there.
        const SettlementBoxes boxes = payment(WholesaleId, "30");
        sql(QString::fromUtf8(c.change));
        // Taken after the change, so the comparison covers the save alone and not the change made
        // by the test.
        const QString before = footprint();
        SettlementWritten written;
        EXPECT_TRUE(SaveSettlement(SettlementDraftOf(boxes, at(10, 0)), &written).rolledBack());
        // The mismatch is found inside the unit of work, so this is a real rollback and not a
        // refusal before the start.
        EXPECT_TRUE(written.unitBegan);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(folder.messageTexts(), QStringList{Failed});
        // One case has deleted the row and the others altered it, so it is removed and inserted
        // afresh to give the next round the same open document of 100.
        sql(QStringLiteral("DELETE FROM CGLS WHERE ID=1"));
        sql(QStringLiteral("INSERT INTO CGLS (ID,TX,BR,KK,KD,CS,FS,DH,SS,SD,WS,ZF) "
                           "VALUES (1,0,?,11000502,11000503,5,1,'11000001',100,0,100,'')"),
            {Here});
    }
    // The summary row (no ID): nothing happens, nothing is said.
    SettlementBoxes none = payment(WholesaleId, "30");
    // Without a row ID the result is unchanged, which is neither saved nor rolled back, and
    // callers have to tell the three apart.
    none.rowId.clear();
    folder.clearMessages();
    EXPECT_TRUE(SaveSettlement(SettlementDraftOf(none, at(10, 0))).unchanged());
    EXPECT_TRUE(folder.messages().empty());
}

// The entry's own row takes the due amount as YS and SS, what is paid now as SD and the rest as
// WS, so 200 with 50 paid leaves 150. A payment now also writes a settlement row and moves the
// drawer; without one there is neither.
TEST_F(SettlementSaveTest, SundryEntriesWithAndWithoutAPaymentNow) {
    const struct {
        const char *what;
        SettlementPage page;
        QString due, paidNow;
        QString entry;      // FS|YS|SS|SD|WS|ZF|KS|YG|KH|CS|BZ
        // Empty where no settlement row may exist at all.
        QString settlement; // CS|FS|YS|SS|SD|WS|ZFGL|YG
        double drawer;
    } cases[] = {
        {"an expense paid in part", SettlementPage::SundryPayment, "200", "50",
         "2|200|200|50|150|50,12000001,2026-12-16 10:15:00,11000099|13000001|11000050|0|8|十二月",
         "8|4|200|50|50|150|1|11000050", 450},
        {"an expense not paid at all", SettlementPage::SundryPayment, "200", "",
         "2|200|200|0|200||13000001|11000050|0|8|十二月", "", 500},
        {"an income paid in full", SettlementPage::SundryReceipt, "80.25", "80.25",
         "1|80.25|80.25|80.25|0|80.25,12000001,2026-12-16 10:15:00,11000099|13000001|11000050|0|8|十二月",
         "8|3|80.25|80.25|80.25|0|1|11000050", 580.25},
        {"a negative amount now: its size, but no history", SettlementPage::SundryPayment, "60", "-20",
         "2|60|60|20|40||13000001|11000050|0|8|十二月", "8|4|60|20|20|40|1|11000050", 480},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("UPDATE ZLK1 SET N1=500 WHERE Z0=138 AND K1=?"), {Drawer});
        Load_ZLK1Cache();
        layOutLists();
        // Number and counter are read before the save. The save has to issue the very number
        // previewed here and move the counter by exactly one, so asking for the next number must
        // not use it up.
        const QString number = NextDocNumber(QStringLiteral("ZF"));
        const QString counter = zfCounter();
        const DocumentDraft draft = SettlementDraftOf(sundry(c.page, c.due, c.paidNow), at(10, 15));
        SettlementWritten written;
        const SaveResult<SavedDocument> saved = SaveSundryEntry(draft, &written);
        ASSERT_TRUE(saved.saved());
        EXPECT_EQ(saved.value.number, number);
        EXPECT_EQ(written.number, number);
        EXPECT_EQ(zfCounter().toLongLong(), counter.toLongLong() + 1);
        EXPECT_EQ(cgls(written.rowId, "FS,YS,SS,SD,WS,ZF,KS,YG,KH,CS,BZ"), c.entry);
        EXPECT_EQ(cgls(written.rowId, "DH,KD,DT,TM"),
                  QStringLiteral("%1|%2|2026-12-16|10:15:00").arg(number).arg(saved.value.key));
        EXPECT_EQ(settlementRows(number, "CS,FS,YS,SS,SD,WS,ZFGL,YG"), c.settlement);
        if (!c.settlement.isEmpty()) {
            // The entry and its settlement share one KD, unlike a payment on an existing document,
            // where the document keeps its earlier one.
            EXPECT_EQ(settlementRows(number, "KD"), QString::number(saved.value.key));
        }
        EXPECT_DOUBLE_EQ(balance(Drawer), c.drawer);

        // The entry on top of the list, its payment the one settlement line.
        ShowSundryEntry(openItems, lines, draft, written, QStringLiteral("001/王五"));
        EXPECT_EQ(openItems.text(1, 3), number);
        EXPECT_EQ(openItems.text(1, 4), c.page == SettlementPage::SundryReceipt ? QStringLiteral("日常 收款")
                                                                                : QStringLiteral("日常 付款"));
        EXPECT_EQ(openItems.text(1, 10), QString::number(written.rowId));
        // The new entry stands in row 1 but takes the highest sequence number, so the rows below
        // it need no renumbering.
        EXPECT_EQ(openItems.text(1, 1), QString::number(openItems.rows() - 1));
        EXPECT_EQ(openItems.foreColour(1, 6), c.page == SettlementPage::SundryReceipt ? BlueColour : MagentaColour);
        // The former first row has moved down by one. This holds in every round because the lists
        // are laid out afresh before each save.
        EXPECT_EQ(openItems.text(2, 3), QStringLiteral("11000001"));
        // A negative amount paid now moves the drawer by its size but leaves no history, so for
        // -20 the lines show only their heading row.
        EXPECT_EQ(lines.rows(), Val(c.paidNow) > 0 ? 2 : 1);
        if (lines.rows() == 2) {
            // Only the part after the slash of "001/王五" reaches the employee column.
            EXPECT_EQ(lines.text(1, 6), QStringLiteral("王五"));
            EXPECT_EQ(lines.text(1, 8), QStringLiteral("现金"));
        }
    }
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(SettlementSaveTest, TheFirstSundryEntryOfAnEmptyListIsRowOne) {
    // A fresh grid with its heading row only, so there is no earlier row from which a sequence
    // number or position could be taken.
    GridModel empty;
    InitGrid(OpenItemsLayout(), empty, 28, true, false, true);
    const DocumentDraft draft = SettlementDraftOf(sundry(SettlementPage::SundryReceipt, "10", "0"), at(8, 0));
    SettlementWritten written;
    ASSERT_TRUE(SaveSundryEntry(draft, &written).saved());
    ShowSundryEntry(empty, lines, draft, written, QStringLiteral("/"));
    ASSERT_EQ(empty.rows(), 2);
    EXPECT_EQ(empty.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(empty.text(1, 8), QStringLiteral("10"));
}

// Every write of a payment and of a sundry entry failed in turn: nothing of
// it stays, the caches and lists are as before and one message shows.
TEST_F(SettlementSaveTest, EachFailedWriteLeavesNothingBehind) {
    // Fails write 1, then write 2 and so on, until n lies past the last write and the save goes
    // through. A save of five writes would be rolled back for n = 1 to 5 and succeed at n = 6,
    // which ends the loop with n - 1 equal to the writes counted.
    const auto failEachWrite = [&](const std::function<SaveResult<SavedDocument>()> &save) {
        const QString before = footprint();
        const QString listed = listFingerprint(openItems) + listFingerprint(lines);
        int n = 1;
        // The limit ends the loop for a save that does not succeed at any n; the comparison of
        // counts after the loop then reports it.
        for (; n < 60; ++n) {
            SCOPED_TRACE(n);
            folder.clearMessages();
            FailNthWrite(n);
            const SaveResult<SavedDocument> result = save();
            if (result.saved())
                break;
            FailNthWrite(0);
            EXPECT_TRUE(result.rolledBack());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(listFingerprint(openItems) + listFingerprint(lines), listed);
            EXPECT_EQ(folder.messageTexts(), QStringList{Failed});
        }
        // The count belongs to the last, successful run, so it is read before FailNthWrite is
        // called again.
        const int writes = CountedWrites();
        FailNthWrite(0);
        EXPECT_EQ(n - 1, writes); // every write of a clean run was failed once
        EXPECT_GT(writes, 3);
        // Shows that the footprint does notice a completed save, without which the equal
        // footprints above would prove nothing.
        EXPECT_NE(footprint(), before);
    };
    // Built once outside the lambda, so the repeated attempts save the same draft and a rolled
    // back one must still be fit to save again.
    const DocumentDraft payment30 = SettlementDraftOf(payment(PurchaseId, "30"), at(10, 0));
    failEachWrite([&] { return SaveSettlement(payment30); });
    // One payment of 30 off 300, however many attempts came before it.
    EXPECT_EQ(cgls(PurchaseId, "SD,WS"), QStringLiteral("30|270"));
    const DocumentDraft expense = SettlementDraftOf(sundry(SettlementPage::SundryPayment, "120", "20"), at(10, 0));
    failEachWrite([&] { return SaveSundryEntry(expense); });
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=8 AND SS=120"), false), QStringLiteral("1"));
}

TEST_F(SettlementSaveTest, WithoutTheDocumentWritersNothingIsSavedAsIfItWere) {
    // With this entry point empty both kinds of save have to report a rollback, not a success with
    // the document row left unwritten.
    DocumentsEntry().Update_CGLS.reset();
    const QString before = footprint();
    EXPECT_TRUE(SaveSettlement(SettlementDraftOf(payment(WholesaleId, "30"), at(10, 0))).rolledBack());
    EXPECT_TRUE(SaveSundryEntry(SettlementDraftOf(sundry(SettlementPage::SundryPayment, "9", "9"), at(10, 0)))
                    .rolledBack());
    EXPECT_EQ(footprint(), before);
}

// An amount that is no money amount to the cent is refused, and so is an
// empty or 0 one where the page needs one; the box to go back to with it.
TEST_F(SettlementSaveTest, OkRefusesAnAmountThatIsNoneOrNoMoney) {
    // The first two characters of the hint are cut off because the expected texts put their own
    // "||" and the name of the box in front of it.
    const QString notANumber = NotANumberHint.mid(2);
    const struct {
        SettlementPage page;
        QString amount;
        QString paidNow; // the sundry page's Text4
        // Empty means the amounts are accepted. That includes -5, since a negative payment counts
        // by its size, whereas -0.00 is refused as zero.
        QString refusal;
        // Box 1 is the payment of a document, 2 the due amount and 4 the amount paid now. It is
        // set for accepted input too, and a bad paid-now amount is reported only once the due
        // amount has passed.
        int box;
    } cases[] = {
        {SettlementPage::SettleDocument, "", "", NoPaymentText, 1},
        {SettlementPage::SettleDocument, "0", "", NoPaymentText, 1},
        {SettlementPage::SettleDocument, "-0.00", "", NoPaymentText, 1},
        {SettlementPage::SettleDocument, "-5", "", QString(), 1},
        {SettlementPage::SettleDocument, "0.01", "", QString(), 1},
        {SettlementPage::SettleDocument, "-", "", QStringLiteral("||‘本次金额’") + notANumber, 1},
        {SettlementPage::SettleDocument, "12.345", "", MoneyDecimalsHint, 1},
        {SettlementPage::SundryPayment, "", "", NoSundryAmountText, 2},
        {SettlementPage::SundryReceipt, "0", "", NoSundryAmountText, 2},
        {SettlementPage::SundryReceipt, "12", "", QString(), 2},
        {SettlementPage::SundryReceipt, ".", "", QStringLiteral("||‘应收’") + notANumber, 2},
        {SettlementPage::SundryPayment, "12", "-.", QStringLiteral("||‘本次金额’") + notANumber, 4},
        {SettlementPage::SundryPayment, "12", "1.005", MoneyDecimalsHint, 4},
        {SettlementPage::SundryPayment, "12", "1.5", QString(), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.amount + u'/' + c.paidNow).toStdString());
        SettlementBoxes b = c.page == SettlementPage::SettleDocument ? payment(WholesaleId, c.amount)
                                                                     : sundry(c.page, c.amount, c.paidNow);
        // Starts at 0, which no case expects, so a call that leaves the box unset is noticed.
        int box = 0;
        EXPECT_EQ(SettlementRefusal(SettlementDraftOf(b, at(10, 0)), &box), c.refusal);
        EXPECT_EQ(box, c.box);
    }
}

TEST_F(SettlementSaveTest, TheDraftTakesTheBoxDateOrTodayAndNowsTime) {
    SettlementBoxes b = payment(WholesaleId, "5");
    b.date = QStringLiteral("2026-11-30");
    DocumentDraft d = SettlementDraftOf(b, at(14, 5));
    // The date comes from the box but the time from the moment passed in, so a payment dated back
    // to November still carries 14:05.
    EXPECT_EQ(d.settlement.date + u' ' + d.settlement.time, QStringLiteral("2026-11-30 14:05:00"));
    EXPECT_EQ(d.operation, SaveOperation::Settlement);
    EXPECT_EQ(d.settlement.direction, 1);
    EXPECT_EQ(d.settlement.settledRowId, WholesaleId);
    EXPECT_EQ(d.settlement.employee, Clerk);
    b.date.clear();
    EXPECT_EQ(SettlementDraftOf(b, at(14, 5)).settlement.date, QStringLiteral("2026-12-16"));
    // Text that is not a real date is dropped as a whole and today's date used, so none of it
    // reaches the draft.
    b.date = QStringLiteral("2026-13-45\n'; DROP");
    EXPECT_EQ(SettlementDraftOf(b, at(14, 5)).settlement.date, QStringLiteral("2026-12-16"));
    const DocumentDraft s = SettlementDraftOf(sundry(SettlementPage::SundryPayment, "5", "1"), at(14, 5));
    EXPECT_EQ(s.operation, SaveOperation::SundryEntry);
    EXPECT_EQ(s.settlement.direction, 2);
    EXPECT_EQ(s.settlement.sundryKind, QStringLiteral("房租"));
    // 0 stands for no settled document, as a sundry entry creates its own row.
    EXPECT_EQ(s.settlement.settledRowId, 0);
}

// A remark of any text is stored trimmed and cut, never read as SQL.
TEST_F(SettlementSaveTest, HostileRemarksAndNumbersAreStoredAsText) {
    SettlementBoxes b = payment(WholesaleId, "5");
    b.remark = QStringLiteral(" x'); DELETE FROM CGLS; --\n") + QString(10000, u'长');
    b.number = QStringLiteral("11000001"); // the number is bound too
    ASSERT_TRUE(SaveSettlement(SettlementDraftOf(b, at(10, 0))).saved());
    const QString bz = settlementRows("11000001", "BZ");
    // The leading blank is trimmed and the rest cut to 100 characters; the line break inside the
    // text survives, as the next check shows.
    EXPECT_EQ(bz.size(), 100);
    EXPECT_TRUE(bz.startsWith(QStringLiteral("x'); DELETE FROM CGLS; --\n")));
    // Five rows were there before and the settlement adds the sixth, so the DELETE in the remark
    // was not carried out.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS"), false), QStringLiteral("6"));
    // A list row whose number holds a quote finds no settlements, harmlessly.
    openItems.setText(rowOf(WholesaleId), 3, QStringLiteral("1' OR '1'='1"));
    click(WholesaleId);
    // Spliced into the query, this number would match every document and list the settlement just
    // saved; bound as a value it matches none, and only the heading row is left.
    EXPECT_EQ(lines.rows(), 1);
}

} // namespace

namespace {

// One journal row for each row a save writes: the settled row, the account
// and the settlement row; a sundry entry's own row, and with a payment now
// the account and the settlement row (the series step is not journalled).
TEST_F(SettlementSaveTest, EachSaveJournalsTheRowsItWrites) {
    // Returns the growth of the journal rather than its size, so the three saves can follow one
    // another in a single test.
    const auto journalled = [](const std::function<bool()> &save) {
        const long long before = QueryValue(QStringLiteral("SELECT count(*) FROM DWUP"), false).toLongLong();
        EXPECT_TRUE(save());
        return QueryValue(QStringLiteral("SELECT count(*) FROM DWUP"), false).toLongLong() - before;
    };
    EXPECT_EQ(journalled([&] { return SaveSettlement(SettlementDraftOf(payment(WholesaleId, "5"), at(9, 0))).saved(); }), 3);
    EXPECT_EQ(journalled([&] {
                  return SaveSundryEntry(SettlementDraftOf(sundry(SettlementPage::SundryPayment, "9", "4"), at(9, 0))).saved();
              }),
              3);
    EXPECT_EQ(journalled([&] {
                  return SaveSundryEntry(SettlementDraftOf(sundry(SettlementPage::SundryPayment, "9", ""), at(9, 0))).saved();
              }),
              1);
}

} // namespace

namespace {

// Parts in cents add up in double, rounded to two decimals as stored: a
// document paid in full is left with exactly 0 open, and so leaves the list.
TEST_F(SettlementSaveTest, ADocumentPaidInFullByPartsIsLeftWithExactlyZero) {
    // In plain double arithmetic 0.1 + 0.2 is slightly more than 0.3, and 0.3 - 0.1 - 0.2 ends a
    // little below 0. Without rounding at each step the document would stay open by a tiny amount.
    sql(QStringLiteral("UPDATE CGLS SET SS=0.3, WS=0.3 WHERE ID=?"), {WholesaleId});
    for (const char *part : {"0.1", "0.2"}) {
        // The list is not refreshed between the parts, so the second one has to start from the
        // stored open amount.
        SettlementBoxes b = payment(WholesaleId, QString::fromLatin1(part));
        ASSERT_TRUE(SaveSettlement(SettlementDraftOf(b, at(10, 0))).saved());
    }
    // The database itself compares the stored values, because a formatted text could hide a
    // remainder.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE ID=? AND WS=0 AND SD=0.3"), false, {WholesaleId}),
              QStringLiteral("1"));
    // Three parts that cannot be equal: 33.33 + 33.33 + 33.34 = 100.
    sql(QStringLiteral("UPDATE CGLS SET SS=100, WS=100 WHERE ID=?"), {PurchaseId});
    for (const char *part : {"33.33", "33.33", "33.34"})
        ASSERT_TRUE(SaveSettlement(SettlementDraftOf(payment(PurchaseId, QString::fromLatin1(part)), at(11, 0))).saved());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE ID=? AND WS=0"), false, {PurchaseId}),
              QStringLiteral("1"));
}

} // namespace
