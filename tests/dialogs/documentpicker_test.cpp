/*
 * Checks the picker for source documents twice over: as a bare ListPicker, and as the Frm1 window
 * driven by mouse clicks. The fixture writes two purchases, four transfers, two shops and a
 * supplier, then loads the caches, and the tests pick from those rows. What a picker lists depends
 * on the shop type in the startup values, so a test sets the type first, then builds the picker
 * and calls Fill_Frm1. The ticks in column 1 and the active row then decide together what
 * CMD_Ok_Click answers.
 */
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/startupvalues.h"
#include "dialogs/frm1.h"
#include "dialogs/listpicker.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/cachefixture.h"
#include "ui/gridview.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture makes Here the shop the program runs in. There is a second shop, and the transfer
// DB-4 goes on to a third, 11000002, for which the fixture inserts no shop row.
constexpr std::int64_t Here = 11000000;
constexpr std::int64_t There = 11000001;

// Purchases of both shops, transfers to and from here and one between
// two other shops.
class DocumentPickerTest : public CacheFixture {
protected:
    DocumentPickerTest() : CacheFixture({QStringLiteral("CGLS"), QStringLiteral("ZLKH")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopType = 1;
        // Clears group 100 first, so that the two shops inserted next are its whole content.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=100"));
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,KD,S1,TY,PX) VALUES (0,100,?,?,'南门店',0,0),"
                           "(0,100,?,?,'北门店',0,0)"),
            {whole(Here), whole(Here), whole(There), whole(There)});
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,CB,KD,CS,K1,BAHA,MICE,BDTY) VALUES (0,?,30000500,2,30000500,'G1','甲厂',0)"),
            {whole(Here)});
        // Within each kind the dates rise with the numbers, so a list with the newest first shows
        // these rows in the reverse of their insertion order. The remark of CG-1 holds a tab and a
        // line break on purpose: a grid filled from delimited text would split it.
        doc(6, 101, "CG-1", "2026-12-01", Here, 0, "12", "急\t货\n到");
        doc(6, 102, "CG-2", "2026-12-10", There, 0, "30", "");
        doc(3, 201, "DB-1", "2026-12-05", There, Here, "7", "");
        doc(3, 202, "DB-2", "2026-12-12", There, Here, "5", "");
        doc(3, 203, "DB-3", "2026-12-13", Here, There, "9", ""); // sent from here
        doc(3, 204, "DB-4", "2026-12-14", There, 11000002, "9", "");
        // The caches are loaded after the inserts, since the tests expect the shop and supplier
        // names written above to show in the lists.
        Load_ZLK1Cache();
        Load_ZLKHCache();
        CloseDB();
    }
    // The startup values outlive the test, so the shop type set by the constructor or by a test
    // goes back to 0 here.
    ~DocumentPickerTest() override { EditStartup().ThisShopType = 0; }

    // std::int64_t is long on some platforms, a type distinct from long long, so the cast fixes
    // which type SqlValue is built from.
    static SqlValue whole(std::int64_t v) { return SqlValue(static_cast<long long>(v)); }
    // Writes one document row. The supplier is 30000500 for purchases and transfers alike, the key
    // of the ZLKH row inserted by the constructor. The quantity comes as text and goes through
    // toLongLong, which gives 0 for anything but a whole number.
    static void doc(int kind, std::int64_t key, const QString &number, const QString &day, std::int64_t from,
                    std::int64_t to, const QString &quantity, const QString &remark) {
        sql(QStringLiteral("INSERT INTO CGLS (CS,KD,DH,DT,CF,MD,KH,SL,BZ,YG) VALUES (?,?,?,?,?,?,30000500,?,?,0)"),
            {whole(kind), whole(key), number, day, whole(from), whole(to), SqlValue(quantity.toLongLong()), remark});
    }

    static ListPickRequest sourceRequest() {
        ListPickRequest r;
        r.kind = ListPickKind::SourceDocument;
        return r;
    }
    // The document numbers in list order, read from column 4. Row 0 is the header, so a list
    // without documents gives an empty result.
    static QStringList numbers(const GridModel &grid) {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.text(r, 4);
        return out;
    }
};

TEST_F(DocumentPickerTest, TheListsFollowTheShopType) {
    struct Case {
        int shopType;
        bool tabs;
        DocumentList list;
        QStringList numbers;
    };
    const Case cases[] = {
        {1, true, DocumentList::Purchases, {"CG-2", "CG-1"}}, // every shop's, newest first
        {2, false, DocumentList::Transfers, {"DB-2", "DB-1"}}, // only those sent here
        {3, false, DocumentList::None, {}},
        {0, false, DocumentList::None, {}},
    };
    // A new picker is built for each shop type, after the type is set, so that no list or tab
    // state carries over from the case before.
    for (const Case &c : cases) {
        EditStartup().ThisShopType = c.shopType;
        ListPicker picker(sourceRequest());
        picker.Fill_Frm1();
        EXPECT_EQ(picker.documents().tabsShown(), c.tabs) << c.shopType;
        EXPECT_EQ(picker.documents().list(), c.list) << c.shopType;
        EXPECT_EQ(numbers(picker.Grid1()), c.numbers) << c.shopType;
    }
    EditStartup().ThisShopType = 1;
    ListPicker picker(sourceRequest());
    picker.Fill_Frm1();
    // The reference stays good across the switch to the transfers below, which refills this same
    // grid. Until then row 2 is CG-1, the older purchase.
    const GridModel &grid = picker.Grid1();
    EXPECT_EQ(grid.text(2, 1), "0");
    EXPECT_EQ(grid.text(2, 6), "南门店");
    EXPECT_EQ(grid.text(2, 8), "甲厂");
    EXPECT_EQ(grid.text(2, 9), "12");
    EXPECT_EQ(grid.text(2, 10), "急\t货\n到"); // one cell, whatever it holds
    EXPECT_EQ(grid.note(2, 10), "急\t货\n到");
    EXPECT_EQ(grid.columnCellType(1), GridCellType::CheckBox);
    EXPECT_TRUE(grid.columnLocked(4));
    EXPECT_FALSE(picker.doubleClickChooses()); // not on the purchases
    picker.documents().Fill_TransferDocList();
    EXPECT_EQ(numbers(picker.Grid1()), (QStringList{"DB-2", "DB-1"}));
    // DB-2 went from There to Here, so on the transfers column 7 names the sender and column 8 the
    // receiver. On the purchases column 8 held the supplier.
    EXPECT_EQ(grid.text(1, 7), "北门店");
    EXPECT_EQ(grid.text(1, 8), "南门店");
    EXPECT_TRUE(picker.doubleClickChooses());
}

TEST_F(DocumentPickerTest, TheAnswerTakesTheTickedDocumentsAndItsSourceFromATickedRow) {
    ListPicker picker(sourceRequest());
    picker.Fill_Frm1();
    GridModel &grid = picker.Grid1();
    EXPECT_FALSE(picker.CMD_Ok_Click().closes); // two documents, no row: nothing

    grid.setText(1, 1, QStringLiteral("1"));
    grid.setText(2, 1, QStringLiteral("1"));
    // The cursor stands on CG-1, the second row, so that the source key 101 differs from the first
    // ticked key 102. A picker that simply took the first tick would fail here.
    grid.setActiveCell(2, 4);
    ListPicker::Outcome outcome = picker.CMD_Ok_Click();
    ASSERT_TRUE(outcome.closes && outcome.answer);
    EXPECT_EQ(outcome.answer->sourceKind, DocumentKind::Purchase);
    EXPECT_EQ(outcome.answer->documentKeys, (std::vector<std::int64_t>{102, 101})); // top down
    EXPECT_EQ(outcome.answer->sourceKey, 101); // the cursor row, ticked
    // The total runs over the ticked rows: 30 of CG-2 and 12 of CG-1 give 42. With CG-1 unticked
    // below it falls to 30.
    EXPECT_EQ(outcome.answer->caption, "采购数 = 42");

    grid.setText(2, 1, QStringLiteral("0"));
    outcome = picker.CMD_Ok_Click(); // the cursor row not ticked: the first ticked row's
    EXPECT_EQ(outcome.answer->sourceKey, 102);
    EXPECT_EQ(outcome.answer->caption, "采购数 = 30");

    // The cursor is still on row 2. With no tick left there is a source document but no document
    // keys, and the caption carries no total.
    grid.setText(1, 1, QStringLiteral("0"));
    outcome = picker.CMD_Ok_Click(); // nothing ticked: the cursor row, no lines
    EXPECT_EQ(outcome.answer->sourceKey, 101);
    EXPECT_TRUE(outcome.answer->documentKeys.empty());
    EXPECT_EQ(outcome.answer->caption, "选择单");

    // The transfers total over the ticked rows too; a switch loses the ticks.
    picker.documents().Fill_TransferDocList();
    grid.setText(1, 1, QStringLiteral("1"));
    grid.setText(2, 1, QStringLiteral("1"));
    grid.setActiveCell(1, 4);
    outcome = picker.CMD_Ok_Click();
    EXPECT_EQ(outcome.answer->sourceKind, DocumentKind::StockOut);
    EXPECT_EQ(outcome.answer->documentKeys, (std::vector<std::int64_t>{202, 201}));
    // 5 of DB-2 and 7 of DB-1 make 12.
    EXPECT_EQ(outcome.answer->caption, "调拨数 = 12");
    picker.documents().Fill_PurchaseDocList();
    picker.documents().Fill_TransferDocList();
    EXPECT_EQ(grid.text(1, 1), "0");

    // Clearing is an answer of its own: the outcome holds a value whose cleared() is true, which a
    // caller can tell from no answer at all.
    const ListPicker::Outcome cleared = picker.CMD_Clear_Click();
    EXPECT_TRUE(cleared.closes);
    ASSERT_TRUE(cleared.answer.has_value());
    EXPECT_TRUE(cleared.answer->cleared());
}

TEST_F(DocumentPickerTest, OneDocumentIsTakenWithoutARowAndAFranchiseOnlyCloses) {
    EditStartup().ThisShopType = 2;
    // Shop type 2 lists the transfers sent here, DB-2 and DB-1. Deleting DB-1 before the fill
    // leaves one document, which OK then takes with no tick and no row chosen.
    sql(QStringLiteral("DELETE FROM CGLS WHERE KD=201"));
    ListPicker branch(sourceRequest());
    branch.Fill_Frm1();
    const ListPicker::Outcome one = branch.CMD_Ok_Click();
    ASSERT_TRUE(one.answer.has_value());
    EXPECT_EQ(one.answer->sourceKey, 202);

    // Type 3 has no list at all, so OK has nothing to take and does not close, while clearing
    // closes without an answer.
    EditStartup().ThisShopType = 3;
    ListPicker franchise(sourceRequest());
    franchise.Fill_Frm1();
    EXPECT_FALSE(franchise.CMD_Ok_Click().closes);
    const ListPicker::Outcome cleared = franchise.CMD_Clear_Click();
    EXPECT_TRUE(cleared.closes);
    EXPECT_FALSE(cleared.answer.has_value());
}

// The form as the source-document button opens it: the tabs above the list
// switch it, and a double-click on a transfer takes it.
TEST_F(DocumentPickerTest, TheFormShowsTheTabsAtTheHeadOffice) {
    // The steps are set up before Open_Frm1 is called, because that call returns the pick and so
    // comes back only once the form is closed.
    auto answer = AnswerUntilClosed<Frm1>([](Frm1 &dialog) {
        EXPECT_TRUE(Reachable(dialog.purchaseTab()));
        EXPECT_TRUE(Reachable(dialog.transferTab()));
        EXPECT_TRUE(AllControlsWhole(dialog));
        for (QPushButton *button : {dialog.CMD_Ok(), dialog.CMD_Clear(), dialog.CMD_End()})
            EXPECT_TRUE(Reachable(button));
        // The list starts below the tabs.
        EXPECT_GE(dialog.Grid1View()->y(), dialog.purchaseTab()->geometry().bottom());
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        EXPECT_TRUE(dialog.purchaseTab()->isChecked());
        EXPECT_EQ(numbers(dialog.picker().Grid1()), (QStringList{"CG-2", "CG-1"}));
        QTest::mouseClick(dialog.transferTab(), Qt::LeftButton);
        EXPECT_EQ(dialog.picker().documents().list(), DocumentList::Transfers);
        EXPECT_TRUE(dialog.transferTab()->isChecked());
        EXPECT_FALSE(dialog.purchaseTab()->isChecked());
        // Fatal, because the double-click below relies on row 2 being there. That row is DB-1,
        // whose key 201 is expected as the pick.
        ASSERT_EQ(numbers(dialog.picker().Grid1()), (QStringList{"DB-2", "DB-1"}));
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        DoubleClickCell(*dialog.Grid1View(), 2, 4);
    });
    const std::optional<ListPick> pick = Frm1::Open_Frm1(sourceRequest());
    EXPECT_TRUE(answer.answered());
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->sourceKind, DocumentKind::StockOut);
    EXPECT_EQ(pick->sourceKey, 201);
}

} // namespace
