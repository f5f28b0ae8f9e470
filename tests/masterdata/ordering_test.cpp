#include "tests/support/programstate.h"
#include "masterdata/codeordering.h"
#include "masterdata/entrylist.h"
#include "masterdata/frmb.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/codecombos.h"

#include <QComboBox>
#include <QTest>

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

    // The ordering dialog as 排序 opens it on the chosen type; the step works
    // it as the user does once it is laid out, and ends it.
    void order(const std::function<void(Frmb &)> &step) {
        auto answer = AnswerUntilClosed<Frmb>(step);
        ShowFrmb(screen());
        EXPECT_TRUE(answer.answered());
    }
    // The entry's row chosen by a click, then moved.
    static void move(Frmb &dialog, int row, const QString &button) {
        ClickCell(view(dialog, dialog.Grid1()), row, 1);
        ASSERT_EQ(dialog.Grid1().activeRow(), row);
        ClickButton(dialog, button);
    }
    static void leave(Frmb &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }

    const QString up = QStringLiteral("上移");
    const QString down = QStringLiteral("下移");
    const QString save = QStringLiteral("保存");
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
        order([&](Frmb &dialog) {
            EXPECT_TRUE(AllControlsReachable(dialog));
            move(dialog, k.row, k.up ? up : down);
            EXPECT_EQ(names(dialog.Grid1()), k.expected) << k.row << k.up;
            EXPECT_EQ(dialog.Grid1().activeRow(), k.chosen);
            EXPECT_EQ(dialog.Grid1().text(k.chosen, OrderColumn::Key),
                      screen().EntryList().text(k.row, EntryListColumn::Key));
            leave(dialog);
        });
    }
    // Left without 保存: nothing moved.
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"A", "B", "C"}));
}

TEST_F(OrderingTest, AnEmptyTableAsksForARowAndSavesNothing) {
    choose(QStringLiteral("特征字符"));
    const Footprint before = footprint();
    order([&](Frmb &dialog) {
        EXPECT_EQ(dialog.Grid1().rows(), 1);
        for (const QString &button : {up, down, save})
            ClickButton(dialog, button);
        EXPECT_EQ(folder.messages().size(), 2u);
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(OrderNoRowText, QStringLiteral("h")));
        EXPECT_EQ(footprint(), before);
        EXPECT_TRUE(dialog.isVisible());
        leave(dialog);
    });
}

TEST_F(OrderingTest, SavingStoresThePositionsAndJournalsOnlyWhatMoved) {
    threeBrands();
    const std::int64_t journal = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
    order([this](Frmb &unmoved) {
        ClickButton(unmoved, save);
        EXPECT_EQ(unmoved.result(), QDialog::Accepted);
    });
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(DISTINCT KD) FROM ZLK1 WHERE Z0=120")), 1);

    order([this](Frmb &dialog) {
        move(dialog, 3, up); // A, C, B
        ClickButton(dialog, save);
    });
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

// The checkout finds 现金, 银行卡 and 存款 by place: the ordering keeps them
// first in that order, without a word; the other methods move and wrap
// below them. A list whose order was changed before they were marked opens
// with them first, and 保存 stores that.
TEST_F(OrderingTest, ThePaymentMethodsStayFirstInTheirOrder) {
    addCode(CodeType::PaymentMethod, QStringLiteral("微信"), 0, 1, QStringLiteral("1"), {}, 0, 4);
    addCode(CodeType::PaymentMethod, QStringLiteral("支付宝"), 0, 1, QStringLiteral("1"), {}, 0, 5);
    const QStringList seeded = {"1现金", "2银行卡", "3存款", "4微信", "5支付宝"};
    struct Case {
        int row;
        bool up;
        QStringList expected;
        int chosen;
    };
    const Case cases[] = {
        {3, true, seeded, 3},  // 存款 up
        {1, true, seeded, 1},  // 现金 up: not to the bottom
        {2, false, seeded, 2}, // 银行卡 down
        {4, true, {"1现金", "2银行卡", "3存款", "4支付宝", "5微信"}, 5},  // the first movable up: to the bottom
        {5, false, {"1现金", "2银行卡", "3存款", "4支付宝", "5微信"}, 4}, // the last down: to the first movable
        {5, true, {"1现金", "2银行卡", "3存款", "4支付宝", "5微信"}, 4},
    };
    Codes().load();
    choose(QStringLiteral("支付分类"));
    for (const Case &k : cases) {
        order([&](Frmb &dialog) {
            EXPECT_EQ(names(dialog.Grid1()), seeded);
            move(dialog, k.row, k.up ? up : down);
            EXPECT_EQ(names(dialog.Grid1()), k.expected) << k.row << k.up;
            EXPECT_EQ(dialog.Grid1().activeRow(), k.chosen);
            leave(dialog);
        });
    }
    EXPECT_TRUE(folder.messages().empty());

    // 存款 put first before the marks came.
    sql(QStringLiteral("UPDATE ZLK1 SET PX=CASE trim(S1) WHEN '存款' THEN 1 WHEN '现金' THEN 2 WHEN '银行卡' THEN 3 "
                       "ELSE PX END WHERE Z0=?"),
        {whole(CodeType::PaymentMethod)});
    Codes().load();
    choose(QStringLiteral("支付分类"));
    ASSERT_EQ(screen().EntryList().text(1, EntryListColumn::Name), QStringLiteral("存款"));
    order([&](Frmb &dialog) {
        EXPECT_EQ(names(dialog.Grid1()), seeded);
        move(dialog, 4, up);
        ClickButton(dialog, save);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(cachedNames(CodeType::PaymentMethod), (QStringList{"现金", "银行卡", "存款", "支付宝", "微信"}));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(S1, ',') FROM (SELECT S1 FROM ZLK1 WHERE Z0=? ORDER BY PX)"),
                    {whole(CodeType::PaymentMethod)}),
              QStringLiteral("现金,银行卡,存款,支付宝,微信"));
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

    order([this](Frmb &dialog) {
        move(dialog, 1, down);
        ClickButton(dialog, down); // 银卡, 金卡, 普通
        ClickButton(dialog, save);
    });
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
    order([this](Frmb &dialog) {
        move(dialog, 3, up); // A, C, B
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE K1=?"), {whole(b)});
        const Footprint before = footprint();
        folder.clearMessages();
        ClickButton(dialog, save);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(OrderListChangedText, QStringLiteral("h")));
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"A", "C"}));
        EXPECT_EQ(names(dialog.Grid1()), (QStringList{"1A", "2C"}));
        EXPECT_EQ(screen().EntryList().rows(), 3);

        move(dialog, 2, up); // C, A
        folder.clearMessages();
        ClickButton(dialog, save);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"C", "A"}));
    EXPECT_EQ(number(QStringLiteral("SELECT PX FROM ZLK1 WHERE K1=?"), {whole(c)}), 1);
}

} // namespace
