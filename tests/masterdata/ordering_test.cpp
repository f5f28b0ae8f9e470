#include "tests/support/programstate.h"
#include "masterdata/codeordering.h"
#include "masterdata/entrylist.h"
#include "masterdata/frmb.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/codecombos.h"

#include <QComboBox>

namespace {

class OrderingTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        SetCurrentScreen(ScreenTitle::CodeTablesScreen);
        SetEditMode(RecordCommand::Sort);
    }

    static QStringList names(const GridModel &order) {
        QStringList shown;
        for (int r = 1; r < order.rows(); ++r)
            shown << order.text(r, OrderColumn::Number) + order.text(r, OrderColumn::Name);
        return shown;
    }

    // Three brands A, B and C listed in that order, numbered 1 to 3.
    void threeBrands() {
        a = addCode(CodeType::Brand, QStringLiteral("A"), 0, 0, {}, {}, 0, 1);
        b = addCode(CodeType::Brand, QStringLiteral("B"), 0, 0, {}, {}, 0, 2);
        c = addCode(CodeType::Brand, QStringLiteral("C"), 0, 0, {}, {}, 0, 3);
        Codes().load();
        choose(QStringLiteral("品    牌"));
    }

    std::int64_t a = 0, b = 0, c = 0;
};

TEST_F(OrderingTest, MovesWrapAroundAndKeepTheMovedEntryChosen) {
    threeBrands();
    struct Case {
        int row;
        bool up;
        QStringList expected;
        int chosen;
    };
    const Case cases[] = {
        {3, true, {"1A", "2C", "3B"}, 2},
        {1, true, {"1B", "2C", "3A"}, 3},
        {3, false, {"1C", "2A", "3B"}, 1},
        {1, false, {"1B", "2A", "3C"}, 2},
    };
    for (const Case &k : cases) {
        Frmb dialog(screen().EntryList(), CodeType::Brand);
        dialog.Grid1().setActiveCell(k.row, 1);
        if (k.up)
            dialog.CMD_Shang_Click();
        else
            dialog.CMD_Xia_Click();
        EXPECT_EQ(names(dialog.Grid1()), k.expected) << k.row << k.up;
        EXPECT_EQ(dialog.Grid1().activeRow(), k.chosen);
        EXPECT_EQ(dialog.Grid1().text(k.chosen, OrderColumn::Key),
                  screen().EntryList().text(k.row, EntryListColumn::Key));
    }
}

TEST_F(OrderingTest, AnEmptyTableAsksForARowAndSavesNothing) {
    choose(QStringLiteral("特征字符"));
    Frmb dialog(screen().EntryList(), CodeType::Feature);
    EXPECT_EQ(dialog.Grid1().rows(), 1);
    const Footprint before = footprint();
    dialog.CMD_Shang_Click();
    dialog.CMD_Xia_Click();
    dialog.CMD_Save_Click();
    EXPECT_EQ(folder.messages().size(), 2u);
    EXPECT_EQ(folder.messages().back(), std::make_pair(OrderNoRowText, QStringLiteral("h")));
    EXPECT_EQ(footprint(), before);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(OrderingTest, SavingStoresThePositionsAndJournalsOnlyWhatMoved) {
    threeBrands();
    const std::int64_t journal = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
    {
        Frmb unmoved(screen().EntryList(), CodeType::Brand);
        unmoved.CMD_Save_Click();
        EXPECT_EQ(unmoved.result(), QDialog::Accepted);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT KD) FROM ZLK1 WHERE Z0=120")), 1);

    Frmb dialog(screen().EntryList(), CodeType::Brand);
    dialog.Grid1().setActiveCell(3, 1);
    dialog.CMD_Shang_Click(); // A, C, B
    dialog.CMD_Save_Click();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal + 2);
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(a)}), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(c)}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(b)}), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT KD) FROM ZLK1 WHERE Z0=120")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT DT||' '||TM FROM ZLK1 WHERE K1=?"), {whole(a)}),
              QStringLiteral("2026-12-16 09:30:00"));

    // Choice boxes filled afterwards follow the new order.
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"A", "C", "B"}));
    QComboBox combo;
    FillCodeCombo(&combo, CodeType::Brand, false, 0, false, false);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("C"));
    // The list shows the new order when the type is chosen again.
    choose(QStringLiteral("品    牌"));
    EXPECT_EQ(screen().EntryList().text(2, EntryListColumn::Name), QStringLiteral("C"));
}

// The list leaves the member level 同一系统 out; its cache slot and values
// stay as they were, and no listed entry is lost or doubled.
TEST_F(OrderingTest, EntriesTheListDidNotShowKeepTheirSlots) {
    addCode(CodeType::MemberLevel, QStringLiteral("普通"), 0, 0, QStringLiteral("1.00"), {}, 0, 1);
    const std::int64_t hidden = addCode(CodeType::MemberLevel, QStringLiteral("同一系统"), 0, 0, {}, {}, 0, 2);
    addCode(CodeType::MemberLevel, QStringLiteral("银卡"), 0, 0, QStringLiteral("0.95"), {}, 0, 3);
    addCode(CodeType::MemberLevel, QStringLiteral("金卡"), 0, 0, QStringLiteral("0.90"), {}, 0, 4);
    Codes().load();
    const int hiddenSlot = Find_ZLK1Index(CodeType::MemberLevel, hidden);
    choose(QStringLiteral("会员等级"));
    ASSERT_EQ(screen().EntryList().rows(), 4);

    Frmb dialog(screen().EntryList(), CodeType::MemberLevel);
    dialog.Grid1().setActiveCell(1, 1);
    dialog.CMD_Xia_Click();
    dialog.CMD_Xia_Click(); // 银卡, 金卡, 普通
    dialog.CMD_Save_Click();
    EXPECT_EQ(cachedNames(CodeType::MemberLevel), (QStringList{"银卡", "同一系统", "金卡", "普通"}));
    EXPECT_EQ(Find_ZLK1Index(CodeType::MemberLevel, hidden), hiddenSlot);
    EXPECT_EQ(Codes()[hiddenSlot].PX, 2);
    EXPECT_EQ(Codes()[Find_ZLK1Index(CodeType::MemberLevel, Find_ZLK1Key(CodeType::MemberLevel,
                                                                         QStringLiteral("普通")))].T1,
              QStringLiteral("1.00"));
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(hidden)}), 2);
}

TEST_F(OrderingTest, ReorderingTheCacheNeverReadsPastTheListedKeys) {
    threeBrands();
    const std::int64_t extra = addCode(CodeType::Brand, QStringLiteral("D"));
    Codes().load();
    // Only B and A listed, in that order; C and D keep their places.
    ReorderCodeCache(CodeType::Brand, {b, a, 12345});
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"B", "A", "C", "D"}));
    EXPECT_GT(Find_ZLK1Index(CodeType::Brand, extra), 0);
}

// An entry removed elsewhere while the order was being made: the save
// refuses with a hint, writes nothing, reads the list again from the
// database, and the cache holds every entry once; the next save stores the
// order.
TEST_F(OrderingTest, AnEntryRemovedElsewhereMakesTheSaveRefuseAndReadTheListAgain) {
    threeBrands();
    Frmb dialog(screen().EntryList(), CodeType::Brand, nullptr, [this] { screen().Fill_Grid5(); });
    dialog.Grid1().setActiveCell(3, 1);
    dialog.CMD_Shang_Click(); // A, C, B
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE K1=?"), {whole(b)});
    const Footprint before = footprint();
    folder.clearMessages();
    dialog.CMD_Save_Click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(folder.messages().back(), std::make_pair(OrderListChangedText, QStringLiteral("h")));
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"A", "C"}));
    EXPECT_EQ(names(dialog.Grid1()), (QStringList{"1A", "2C"}));
    EXPECT_EQ(screen().EntryList().rows(), 3);

    dialog.Grid1().setActiveCell(2, 1);
    dialog.CMD_Shang_Click(); // C, A
    folder.clearMessages();
    dialog.CMD_Save_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"C", "A"}));
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(c)}), 1);
}

} // namespace
