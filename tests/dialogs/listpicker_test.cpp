/*
 * Exercises the list picker, first through its own methods and at the end through the form Frm1.
 * Test rows are written to ZLK1 with code(), reload() follows, and then Fill_Frm1 builds the grid
 * for the kind named in the request. CMD_Ok_Click and CMD_Clear_Click turn the active cell into an
 * outcome: whether the list closes, and an optional answer. That order matters, because the picker
 * lists what was loaded and its buttons work on the grid Fill_Frm1 left behind.
 */
#include "dialogs/frm1.h"
#include "dialogs/listpicker.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/staff/stafffixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using K = ListPickKind;

// Code rows of the method and feature types; a stopped and a removed one.
class ListPickerTest : public StaffFixture {
protected:
    // The base goes first, since the delete runs on the database it prepares. Clearing these types
    // lets the tests compare whole lists and row counts without rows they did not add.
    void SetUp() override {
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (104,105,131,132)"));
    }

    // The update writes both columns, so a kd of -1 stands for the key itself. code(104, name, 1)
    // stores TY=1 and KD=key, a stopped entry; code(104, name, 0, 0) stores TY=0 and KD=0, a
    // removed one.
    std::int64_t code(std::int64_t type, const QString &name, std::int64_t ty = 0, std::int64_t kd = -1) {
        const std::int64_t key = addCode(type, name);
        if (ty != 0 || kd != -1)
            sql(QStringLiteral("UPDATE ZLK1 SET TY=?, KD=? WHERE K1=?"),
                {whole(ty), whole(kd == -1 ? key : kd), whole(key)});
        return key;
    }

    static QStringList column(const GridModel &grid, int col) {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.text(r, col);
        return out;
    }

    static ListPickRequest request(K kind) {
        ListPickRequest r;
        r.kind = kind;
        return r;
    }
};

// Of the four rows of type 104, the one with TY=1 and the one with KD=0 drop out, and the
// numbering in column 1 ends at 2. The grid puts a blank before each name and keeps the stored
// ones, so " 退货入库 " shows with two in front.
TEST_F(ListPickerTest, EachMethodListHoldsTheLiveEntriesOfItsType) {
    code(132, QStringLiteral("单行显示"));
    code(132, QStringLiteral("多行显示"));
    code(104, QStringLiteral("采购入库"));
    code(104, QStringLiteral("停用方式"), 1);
    code(104, QStringLiteral("已删方式"), 0, 0);
    code(104, QStringLiteral(" 退货入库 "));
    code(105, QStringLiteral("调拨出库"));
    reload();
    struct Case {
        K kind;
        QStringList names;
        int rowHeight;
    };
    const Case cases[] = {
        {K::StockTakeMethod, {" 单行显示", " 多行显示"}, 40},
        {K::StockInMethod, {" 采购入库", "  退货入库 "}, 28},
        {K::StockOutMethod, {" 调拨出库"}, 28},
    };
    for (const Case &c : cases) {
        ListPicker picker(request(c.kind));
        picker.Fill_Frm1();
        EXPECT_EQ(column(picker.Grid1(), 3), c.names);
        EXPECT_EQ(column(picker.Grid1(), 1).last(), QString::number(c.names.size())); // counts the listed only
        EXPECT_EQ(picker.Grid1().rowHeight(0), 0); // no header
        EXPECT_EQ(picker.Grid1().rowHeight(1), c.rowHeight);
        EXPECT_EQ(picker.Grid1().columnWidth(2), 0);
    }
}

// The answer holds the bare name, without the blanks stored with it or added for the grid. With no
// active cell, OK takes a row just when it is the single one.
TEST_F(ListPickerTest, ChoosingAMethodAnswersItsKeyAndTrimmedName) {
    const std::int64_t only = code(104, QStringLiteral(" 退货入库 "));
    const std::int64_t out1 = code(105, QStringLiteral("调拨出库"));
    code(105, QStringLiteral("报损出库"));
    reload();

    ListPicker single(request(K::StockInMethod));
    single.Fill_Frm1();
    const ListPicker::Outcome one = single.CMD_Ok_Click(); // one row, none active: that row
    EXPECT_TRUE(one.closes);
    EXPECT_EQ(one.answer, (ListPick{only, QStringLiteral("退货入库")}));

    ListPicker two(request(K::StockOutMethod));
    two.Fill_Frm1();
    const ListPicker::Outcome none = two.CMD_Ok_Click(); // several, none active: nothing
    EXPECT_FALSE(none.closes);
    two.Grid1().setActiveCell(1, 3);
    EXPECT_EQ(two.CMD_Ok_Click().answer, (ListPick{out1, QStringLiteral("调拨出库")}));
    // Clearing is an answer in itself: an empty ListPick that the caller must apply, unlike a
    // missing answer, which changes nothing.
    const ListPicker::Outcome cleared = two.CMD_Clear_Click();
    EXPECT_TRUE(cleared.closes);
    EXPECT_EQ(cleared.answer, ListPick{});
    EXPECT_TRUE(folder.messageTexts().isEmpty());

    ListPicker empty(request(K::StockTakeMethod));
    empty.Fill_Frm1();
    EXPECT_FALSE(empty.CMD_Ok_Click().closes); // an empty type
    EXPECT_FALSE(empty.clearOffered());
}

// A refused question still closes the list but leaves the answer empty, so the caller keeps its
// present method. Without counted lines the question is skipped and the prepared answer plays no
// part.
TEST_F(ListPickerTest, AStockTakingMethodOverCountedLinesIsAskedFirst) {
    const std::int64_t single = code(132, QStringLiteral("单行显示"));
    code(132, QStringLiteral("多行显示"));
    reload();
    struct Case {
        bool holdsLines;
        int answer;
        bool asked;
        bool answered;
    };
    for (const Case &c : {Case{false, 1, false, true}, Case{true, 1, true, true}, Case{true, 0, true, false}}) {
        folder.clearMessages();
        folder.setAnswer(c.answer);
        ListPickRequest r = request(K::StockTakeMethod);
        r.gridHoldsLines = c.holdsLines;
        ListPicker picker(r);
        picker.Fill_Frm1();
        picker.Grid1().setActiveCell(1, 3); // also the method already chosen
        const ListPicker::Outcome outcome = picker.CMD_Ok_Click();
        EXPECT_TRUE(outcome.closes);
        EXPECT_EQ(outcome.answer.has_value(), c.answered);
        if (outcome.answer) {
            EXPECT_EQ(outcome.answer->key, single);
        }
        EXPECT_EQ(folder.messageTexts(),
                  c.asked ? QStringList{ListPicker::ReplaceCountQuestion} : QStringList{});
    }
}

// Each feature takes two columns, a hidden key and then its name, so feature n (from 0) sits in
// row n/4+1 with its name in column 2*(n%4)+2. 防水 is n=3, giving row 1, column 8; 透气 is n=4,
// giving row 2, column 2.
TEST_F(ListPickerTest, FeaturesAreFourToARowAndReportedAsAddedOrRemoved) {
    std::vector<std::int64_t> keys;
    for (const char *name : {"纯棉", "修身", "加厚", "防水", "透气"})
        keys.push_back(code(131, QString::fromUtf8(name)));
    code(131, QStringLiteral("停用"), 1);
    reload();
    ListPickRequest r = request(K::ProductFeatures);
    QStringList reported;
    r.added = [&](std::int64_t key, const QString &name) { reported << "+" + QString::number(key) + name; };
    r.removed = [&](std::int64_t key) { reported << "-" + QString::number(key); };
    ListPicker picker(r);
    picker.Fill_Frm1();
    const GridModel &grid = picker.Grid1();
    ASSERT_EQ(grid.rows(), 3); // five features: two rows
    EXPECT_EQ(grid.text(1, 1), QString::number(keys[0]));
    EXPECT_EQ(grid.text(1, 8), " 防水");
    EXPECT_EQ(grid.text(2, 2), " 透气");
    // A sixth feature would stand here. The row count alone could not show that the stopped one is
    // left out, as six would also fill two rows.
    EXPECT_EQ(grid.text(2, 4), "");
    EXPECT_EQ(grid.columnWidth(1), 0);

    EXPECT_FALSE(picker.CMD_Ok_Click().closes); // no active cell: nothing
    struct Step {
        int row, col;
        bool add;
    };
    const Step steps[] = {
        {1, 4, true},  // 修身
        {2, 2, true},  // 透气
        {1, 4, true},  // again: appended again
        {2, 4, true},  // an empty cell: nothing
        {1, 3, true},  // a hidden key cell: nothing
        {2, 2, false}, // 取消选择 on 透气
        {2, 4, false}, // on an empty cell: nothing
    };
    // Seven clicks give four reports: a click on an empty or key cell calls neither callback, and
    // adding the same feature twice reports it twice, so the receiver has to cope with repeats.
    for (const Step &s : steps) {
        picker.Grid1().setActiveCell(s.row, s.col);
        const ListPicker::Outcome outcome = s.add ? picker.CMD_Ok_Click() : picker.CMD_Clear_Click();
        EXPECT_FALSE(outcome.closes); // the list stays open
    }
    const QString k1 = QString::number(keys[1]);
    const QString k4 = QString::number(keys[4]);
    EXPECT_EQ(reported, (QStringList{"+" + k1 + "修身", "+" + k4 + "透气", "+" + k1 + "修身", "-" + k4}));
}

// The handler has to be set up before Open_Frm1, which returns only once the dialog is closed.
// Leaving by CMD_End gives no value, while CMD_Clear accepts the dialog with an empty pick.
TEST_F(ListPickerTest, TheFormOffersItsButtonsByKind) {
    code(132, QStringLiteral("单行显示"));
    code(104, QStringLiteral("采购入库"));
    reload();
    auto stockTake = AnswerUntilClosed<Frm1>([](Frm1 &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "选择");
        EXPECT_FALSE(dialog.CMD_Clear()->isVisible());
        EXPECT_TRUE(Reachable(dialog.CMD_Ok()));
        EXPECT_TRUE(Reachable(dialog.CMD_End()));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_GT(dialog.CMD_Ok()->width(), dialog.CMD_End()->width());
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    EXPECT_FALSE(Frm1::Open_Frm1(request(K::StockTakeMethod)).has_value());
    // Without this check a handler that never ran would pass, as the expectations inside it would
    // simply be skipped.
    EXPECT_TRUE(stockTake.answered());

    auto stockIn = AnswerUntilClosed<Frm1>([](Frm1 &dialog) {
        for (QPushButton *button : {dialog.CMD_Ok(), dialog.CMD_Clear(), dialog.CMD_End()})
            EXPECT_TRUE(Reachable(button));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        QTest::mouseClick(dialog.CMD_Clear(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Frm1::Open_Frm1(request(K::StockInMethod)), ListPick{});
    EXPECT_TRUE(stockIn.answered());
}

} // namespace
