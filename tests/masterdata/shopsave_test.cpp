/*
 * Works the shop dialog the way a user does and checks what a save leaves in ZLK1, the code cache,
 * the shop list and the messages. A step function is set up first, the modal dialog is then
 * opened, and the step types, saves or leaves while it runs. A successful save closes the dialog;
 * a refused one leaves it open with its text, so the step has to leave it itself. Which marks a
 * saved shop gets depends on whether the program started with a confirmed shop. Tests that change
 * ZLK1 by SQL have to reload the cache, and refill the list when they go on to use its rows.
 */
#include "tests/support/programstate.h"
#include "masterdata/frm4.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/shoplist.h"
#include "masterdata/shopsave.h"
#include "tests/masterdata/masterdatafixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class ShopSaveTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        openScreen(ScreenId::Shops);
        SetCurrentScreen(ScreenTitle::ShopsScreen);
    }

    GridModel &list() { return shops().List(); }
    // The shop of that row chosen by a click on the list.
    void clickRow(int row) {
        // The click makes the row active, and the active row decides which shop an Update request
        // opens.
        ClickCell(view(*shops().Frame(), list()), row, ShopListColumn::Name);
        // A failed ASSERT returns from this helper but not from the calling test, which goes on
        // with its next statement.
        ASSERT_EQ(list().activeRow(), row);
    }

    // The dialog as 新增 or 修改 opens it on the shop list; the step works
    // it as the user does once it is laid out, and ends it.
    void edit(const QString &mode, const std::function<void(Frm4 &)> &step) {
        // The answer has to be in place before ShowFrm4, because that call does not return until
        // the dialog is closed. Checks in the step run inside it, and a failed ASSERT there leaves
        // the step, not the test.
        auto answer = AnswerUntilClosed<Frm4>(step);
        ShowFrm4(Frm4Request::ForShop(list(), mode == RecordCommand::Add));
        EXPECT_TRUE(answer.answered());
    }

    // Rewrites all five boxes; an argument left out empties its box. The remark is a multi-line
    // box, so it is clicked, selected with Ctrl+A and deleted before the new text is typed.
    static void type(Frm4 &dialog, const QString &name, const QString &phone = {}, const QString &manager = {},
                     const QString &address = {}, const QString &remark = {}) {
        Retype(dialog.Text2(), name);
        Retype(dialog.Text3(), phone);
        Retype(dialog.Text4(), manager);
        Retype(dialog.Text5(), address);
        QTest::mouseClick(dialog.Text6()->viewport(), Qt::LeftButton);
        QTest::keyClick(dialog.Text6(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.Text6(), Qt::Key_Backspace);
        TypeText(dialog.Text6(), remark);
    }
    // Text with line breaks and control characters, as pasted into the boxes.
    static void paste(Frm4 &dialog, const QString &name, const QString &phone, const QString &manager,
                      const QString &address, const QString &remark = {}) {
        dialog.Text2()->setText(name);
        dialog.Text3()->setText(phone);
        dialog.Text4()->setText(manager);
        dialog.Text5()->setText(address);
        dialog.Text6()->setPlainText(remark);
    }
    static void save(Frm4 &dialog) { ClickButton(dialog, QStringLiteral("保存")); }
    static void leave(Frm4 &dialog) { ClickButton(dialog, QStringLiteral("退出")); }

    // The zero defaults are what shop() returns when it does not find exactly one row, so
    // expecting a nonzero mark or a name also proves that the row exists.
    struct ShopRow {
        std::int64_t n1 = 0, n2 = 0, ty = 0, px = 0;
        QString s1, t1, b1, bz;
    };
    // Reads the table itself and not the cache, so it shows what was really stored. The values are
    // copied into the row before CloseDB().
    static ShopRow shop(std::int64_t key) {
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE Z0=100 AND K1=?"), 0, {whole(key)});
        ShopRow row;
        if (rs && rs->recordCount() == 1) {
            row = {FieldWhole(rs->value(QStringLiteral("N1"))), FieldWhole(rs->value(QStringLiteral("N2"))),
                   FieldWhole(rs->value(QStringLiteral("TY"))), FieldWhole(rs->value(QStringLiteral("PX"))),
                   FieldText(rs->value(QStringLiteral("S1"))), FieldText(rs->value(QStringLiteral("T1"))),
                   FieldText(rs->value(QStringLiteral("B1"))), FieldText(rs->value(QStringLiteral("BZ")))};
        }
        CloseDB();
        return row;
    }

    // No shop confirmed: the seed shop is gone and the program started again.
    void withoutConfirmedShop() {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=100"));
        // The confirmed shop is a start-up value, so deleting the row is not enough; it takes a
        // restart for ThisShopType to become 0.
        restart();
        ASSERT_EQ(Startup().ThisShopType, 0);
    }
};

// With a confirmed shop, an added one is stored as a branch, N1=2 and N2=0, whatever the hidden
// kind box shows. It gets the number after the seed shop's, 12000000, and the seed shop keeps its
// own mark.
TEST_F(ShopSaveTest, ANewShopOfAConfirmedShopIsABranch) {
    // Counted before the save, which has to add exactly one row to DWUP.
    const std::int64_t journal = number(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
    edit(RecordCommand::Add, [](Frm4 &dialog) {
        ASSERT_TRUE(dialog.IsShopFace());
        EXPECT_TRUE(dialog.Text2()->text().isEmpty());
        EXPECT_TRUE(dialog.Text2()->hasFocus());
        for (QWidget *box : std::initializer_list<QWidget *>{dialog.Text2(), dialog.Text3(), dialog.Text4(),
                                                              dialog.Text5(), dialog.Text6()})
            EXPECT_TRUE(Reachable(box));
        EXPECT_TRUE(AllControlsReachable(dialog));
        EXPECT_FALSE(dialog.Combo1()->isVisible()); // the kind is not chosen here
        EXPECT_EQ(dialog.Combo1()->currentText(), QStringLiteral("总部"));
        // The spaces around the texts must be gone after saving. The manager is left empty, so the
        // stored details have two separators in a row: "0571-8888‖‖延安路".
        type(dialog, QStringLiteral("  东店  "), QStringLiteral(" 0571-8888 "), QString(), QStringLiteral(" 延安路 "),
             QStringLiteral(" 新开 "));
        save(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });

    const ShopRow row = shop(12000000);
    EXPECT_EQ(row.n1, 2);
    EXPECT_EQ(row.n2, 0);
    EXPECT_EQ(row.s1, QStringLiteral("东店"));
    EXPECT_EQ(row.t1, QStringLiteral("0571-8888‖‖延安路"));
    EXPECT_EQ(row.bz, QStringLiteral("新开"));
    EXPECT_EQ(row.ty, 0);
    EXPECT_EQ(row.px, 0);
    EXPECT_TRUE(row.b1.isEmpty());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM DWUP")), journal + 1);
    EXPECT_EQ(shop(SeedShop).n2, 1);

    // The list gains the shop as it stores it, as its last row.
    ASSERT_EQ(list().rows(), 3);
    EXPECT_EQ(list().text(2, ShopListColumn::Number), QStringLiteral("2"));
    EXPECT_EQ(list().text(2, ShopListColumn::Key), QStringLiteral("12000000"));
    EXPECT_EQ(list().text(2, ShopListColumn::Kind), QStringLiteral("分店"));
    EXPECT_EQ(list().text(2, ShopListColumn::Name), QStringLiteral(" 东店"));
    EXPECT_EQ(list().text(2, ShopListColumn::Address), QStringLiteral("延安路"));
    // The hidden column holds the shop's position in the code cache, so reading the cache there
    // has to give the new key.
    const int index = static_cast<int>(ValWhole(list().text(2, ShopListColumn::CacheIndex)));
    EXPECT_EQ(Codes()[index].K1, 12000000);
    // The title is redrawn when this installation's shop is saved, and here another shop was.
    EXPECT_FALSE(recorder.calls.contains(QStringLiteral("Init_LabelTitle 店铺资料")));
}

TEST_F(ShopSaveTest, ThisShopRenamedThroughTheTitleLabelKeepsItsMarksAndRetitlesTheWindow) {
    // The details go in as one packed text and have to show up split over the three boxes. The
    // reload brings them into the cache before the editor opens.
    sql(QStringLiteral("UPDATE ZLK1 SET T1=?, BZ=? WHERE K1=?"),
        {QStringLiteral("0571-1‖王‖延安路"), QStringLiteral("老店"), whole(SeedShop)});
    Codes().load();
    // The title label runs the editor modally; the user types and saves.
    auto answer = AnswerUntilClosed<Frm4>([](Frm4 &dialog) {
        EXPECT_EQ(dialog.Text2()->text(), QStringLiteral("本店"));
        EXPECT_EQ(dialog.Text3()->text(), QStringLiteral("0571-1"));
        EXPECT_EQ(dialog.Text4()->text(), QStringLiteral("王"));
        EXPECT_EQ(dialog.Text5()->text(), QStringLiteral("延安路"));
        EXPECT_EQ(dialog.Text6()->toPlainText(), QStringLiteral("老店"));
        Retype(dialog.Text2(), QStringLiteral("湖滨店"));
        save(dialog);
    });
    // Opens the dialog for this shop without a row being chosen, so the answer is set up directly
    // and edit() is not used.
    ThisShopEditor();
    EXPECT_TRUE(answer.answered());
    const ShopRow row = shop(SeedShop);
    EXPECT_EQ(row.s1, QStringLiteral("湖滨店"));
    EXPECT_EQ(row.n1, 1);
    EXPECT_EQ(row.n2, 1);
    EXPECT_EQ(list().text(1, ShopListColumn::Name), QStringLiteral(" 湖滨店"));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("Init_LabelTitle 店铺资料")));
    EXPECT_TRUE(Startup().ThisShopName == QStringLiteral("本店")); // start-up values stay until the next start
}

// The shop is a franchise, N1=3, and has to stay one with no mark. TY is set to 1 beforehand to
// show that a save puts it back to 0. Filling in just the manager of an empty "‖‖" gives "‖赵‖".
TEST_F(ShopSaveTest, ChangingAnotherShopKeepsItsKindAndLeavesTheTitleAlone) {
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1,T1,TY,PX) VALUES (0,100,12000000,3,0,'加盟','‖‖',1,0)"));
    Codes().load();
    shops().Fill_GridDP();
    // Row 2 is the inserted franchise, listed after the seed shop; it has to be active before the
    // Update request is made.
    clickRow(2);
    edit(RecordCommand::Update, [](Frm4 &dialog) {
        EXPECT_EQ(dialog.Text2()->text(), QStringLiteral("加盟"));
        Retype(dialog.Text4(), QStringLiteral("赵"));
        save(dialog);
    });
    const ShopRow row = shop(12000000);
    EXPECT_EQ(row.n1, 3);
    EXPECT_EQ(row.n2, 0);
    EXPECT_EQ(row.ty, 0);
    EXPECT_EQ(row.t1, QStringLiteral("‖赵‖"));
    EXPECT_EQ(list().text(2, ShopListColumn::Kind), QStringLiteral("加盟店"));
    EXPECT_EQ(list().text(2, ShopListColumn::Manager), QStringLiteral(" 赵"));
    EXPECT_FALSE(recorder.calls.contains(QStringLiteral("Init_LabelTitle 店铺资料")));
}

// While no shop is confirmed the shop saved becomes this installation's
// shop; at most one row keeps the mark.
TEST_F(ShopSaveTest, WithoutAConfirmedShopTheShopSavedBecomesThisShop) {
    // With the table empty the first shop gets 11000000. It is saved with kind 1, the head office
    // that the kind box starts on.
    withoutConfirmedShop();
    edit(RecordCommand::Add, [](Frm4 &first) {
        type(first, QStringLiteral("一店"));
        save(first);
    });
    EXPECT_EQ(shop(11000000).n1, 1);
    EXPECT_EQ(shop(11000000).n2, 1);

    // The start-up values have not changed since the first save, so there is still no confirmed
    // shop and the second one takes the mark over. The first must lose it in the table, in the
    // list and in the cache.
    edit(RecordCommand::Add, [](Frm4 &second) {
        type(second, QStringLiteral("二店"));
        save(second);
    });
    EXPECT_EQ(shop(12000000).n1, 1);
    EXPECT_EQ(shop(12000000).n2, 1);
    EXPECT_EQ(shop(11000000).n2, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=100 AND N2=1")), 1);
    EXPECT_EQ(list().text(1, ShopListColumn::ThisShop), QStringLiteral("0"));
    EXPECT_EQ(list().text(2, ShopListColumn::ThisShop), QStringLiteral("1"));
    EXPECT_EQ(Codes()[Find_ZLK1Index(CodeType::Shop, 11000000)].N2, 0);

    // An edited branch becomes this shop and stays a branch.
    sql(QStringLiteral("UPDATE ZLK1 SET N1=2 WHERE K1=11000000"));
    Codes().load();
    shops().Fill_GridDP();
    clickRow(FindShopListRow(list(), 11000000));
    // Saving without changing a box is enough to move the mark, and the kind stays 2.
    edit(RecordCommand::Update, [](Frm4 &branch) { save(branch); });
    EXPECT_EQ(shop(11000000).n1, 2);
    EXPECT_EQ(shop(11000000).n2, 1);
    EXPECT_EQ(shop(12000000).n2, 0);

    // At the next start it is this shop.
    restart();
    EXPECT_EQ(Startup().ThisShopId, 11000000);
    EXPECT_EQ(Startup().ThisShopType, 2);
}

// The footprint is compared inside the step, right after the save and before the dialog is left,
// so a write made by the refused save itself would show.
TEST_F(ShopSaveTest, RefusedSavesWriteNothingAndKeepTheDialogOpen) {
    const Footprint before = footprint();
    edit(RecordCommand::Add, [&](Frm4 &blank) {
        // A name of spaces alone counts as missing. The phone is filled in to show that a refusal
        // does not clear the other boxes.
        type(blank, QStringLiteral("   "), QStringLiteral("电话"));
        save(blank);
        EXPECT_EQ(footprint(), before);
        EXPECT_TRUE(blank.isVisible());
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(ShopNameMissingText, QStringLiteral("h")));
        EXPECT_EQ(blank.Text3()->text(), QStringLiteral("电话"));
        EXPECT_TRUE(blank.Text2()->hasFocus());
        leave(blank);
    });

    // Fills 12 to 99 here and 10 below; the seed shop already holds 11. All 90 prefixes are then
    // in use and no number is left for a new shop.
    for (int prefix = 12; prefix <= 99; ++prefix)
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,?,2,0,'店')"), {whole(prefix * 1000000LL)});
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1) VALUES (0,100,10000000,2,0,'店')"));
    Codes().load();
    // Taken again, because the rows just inserted changed the earlier footprint.
    const Footprint full = footprint();
    edit(RecordCommand::Add, [&](Frm4 &none) {
        type(none, QStringLiteral("百店"));
        save(none);
        EXPECT_EQ(footprint(), full);
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(ShopNumbersUsedUpText, QStringLiteral("h")));
        EXPECT_TRUE(none.isVisible());
        leave(none);
    });
}

// The row is deleted while the dialog is open, so the list and the cache still know the shop but
// the table does not. The save has to fail as a whole: the list keeps the old name, the cache too,
// and the typed name stays in the box.
TEST_F(ShopSaveTest, AShopGoneSinceTheListWasFilledFailsWithNothingWritten) {
    clickRow(1);
    const QString listed = list().text(1, ShopListColumn::Name);
    edit(RecordCommand::Update, [&](Frm4 &dialog) {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=100"));
        // Taken after the delete, so the comparison covers the save alone.
        const Footprint before = footprint();
        Retype(dialog.Text2(), QStringLiteral("新名"));
        save(dialog);
        EXPECT_EQ(footprint(), before);
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(ShopSaveFailedText, QStringLiteral("h")));
        EXPECT_EQ(list().text(1, ShopListColumn::Name), listed);
        EXPECT_EQ(Codes()[Find_ZLK1Index(CodeType::Shop, SeedShop)].S1, QStringLiteral("本店"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Text2()->text(), QStringLiteral("新名"));
        leave(dialog);
    });
}

// Hostile text is stored as typed, trimmed and cut to the column's length.
TEST_F(ShopSaveTest, NamesWithQuotesAndLineBreaksAreStoredAsTyped) {
    // These 27 characters fit into the 30 of the column, so left(30) below changes nothing. The
    // quotes and the semicolon have to arrive as plain data.
    const QString name = QStringLiteral("O'Neil\"; DROP TABLE ZLK1;--");
    edit(RecordCommand::Add, [&name](Frm4 &dialog) {
        paste(dialog, name, QString(), QString(), QString(), QStringLiteral("第一行\n第二行") + QString(10000, u'x'));
        save(dialog);
    });
    const ShopRow row = shop(12000000);
    EXPECT_EQ(row.s1, name.left(30));
    EXPECT_TRUE(row.bz.startsWith(QStringLiteral("第一行\n第二行")));
    // The two lines with their break are 7 characters, and 10000 more make 10007: the long remark
    // is kept whole.
    EXPECT_EQ(row.bz.size(), 10007);
}

// The shop lists show the name and the remark, the employee list the
// name: a control character in either is refused with the box's caption
// and the box focused; the remark keeps its line breaks (above).
TEST_F(ShopSaveTest, AControlCharacterInTheNameOrRemarkIsRefused) {
    // The name is tried with a tab and with U+2029, a paragraph separator outside the ASCII
    // control range, and the remark with a tab.
    const struct {
        QString name, remark, caption;
    } cases[] = {
        {QStringLiteral("东\t店"), QString(), QStringLiteral("店名")},
        {QStringLiteral("东\u2029店"), QString(), QStringLiteral("店名")},
        {QStringLiteral("东店"), QStringLiteral("周一\t休息"), QStringLiteral("备注")},
    };
    const Footprint before = footprint();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        edit(RecordCommand::Add, [&](Frm4 &dialog) {
            paste(dialog, c.name, QString(), QString(), QString(), c.remark);
            // Older messages are dropped first, since the check below expects this one text and no
            // other.
            folder.clearMessages();
            save(dialog);
            EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||‘%1’不能有控制字符。").arg(c.caption)});
            EXPECT_TRUE(dialog.isVisible());
            // The two boxes are of different classes, so one is cast to QWidget to give the
            // conditional expression a common type.
            EXPECT_TRUE((c.remark.isEmpty() ? static_cast<QWidget *>(dialog.Text2()) : dialog.Text6())->hasFocus());
            leave(dialog);
        });
    }
    EXPECT_EQ(footprint(), before);
}

// The phone, manager and address are packed into one text joined by "‖":
// a box holding the separator or a control character would shift the
// fields, so the save refuses it, names the character and writes nothing.
TEST_F(ShopSaveTest, PackedBoxesRefuseTheirSeparatorAndControlCharacters) {
    struct Case {
        const char *phone, *manager, *address;
        const char16_t *hint;
    };
    // A line break, a tab and other control characters are each named differently in the message.
    // The last case has two bad boxes, a separator in the manager and a carriage return in the
    // address; the manager's is the one reported, as the box that comes first.
    const Case cases[] = {
        {"0571‖李明", "", "", u"||‘电话’里不能有“‖”，请删去后再保存。"},
        {"0571", "李\n明", "", u"||‘店长’里不能有换行，请删去后再保存。"},
        {"", "", "延安路\t1号", u"||‘地址’里不能有制表符，请删去后再保存。"},
        {"", "", "延安路\x01", u"||‘地址’里不能有控制字符，请删去后再保存。"},
        {"", "‖", "\r", u"||‘店长’里不能有“‖”，请删去后再保存。"},
    };
    const Footprint before = footprint();
    for (const Case &c : cases) {
        edit(RecordCommand::Add, [&](Frm4 &dialog) {
            paste(dialog, QStringLiteral("东店"), QString::fromUtf8(c.phone), QString::fromUtf8(c.manager),
                  QString::fromUtf8(c.address));
            folder.clearMessages();
            save(dialog);
            // EXPECT is used and not ASSERT, so a mismatch still lets the step reach leave(). The
            // test for an empty list below keeps back() from being called on nothing.
            EXPECT_EQ(folder.messages().size(), 1u) << c.phone << c.manager << c.address;
            if (!folder.messages().empty()) {
                EXPECT_EQ(folder.messages().back().first, QString::fromUtf16(c.hint));
            }
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Text3()->text(), QString::fromUtf8(c.phone)); // kept for correcting
            leave(dialog);
        });
    }
    // Covers all the cases at once: none of the refused saves may have left a trace.
    EXPECT_EQ(footprint(), before);

    // Clean boxes save, and the list and the title bar read the same fields.
    folder.clearMessages();
    edit(RecordCommand::Add, [](Frm4 &dialog) {
        type(dialog, QStringLiteral("东店"), QStringLiteral("0571-1234"), QStringLiteral("李明"),
             QStringLiteral("延安路1号"));
        save(dialog);
    });
    EXPECT_TRUE(folder.messages().empty());
    // A newly added shop is the last row of the list. The cells are trimmed below because the
    // phone and the manager are shown with a leading space.
    const int row = list().rows() - 1;
    EXPECT_EQ(list().text(row, ShopListColumn::Phone).trimmed(), QStringLiteral("0571-1234"));
    EXPECT_EQ(list().text(row, ShopListColumn::Manager).trimmed(), QStringLiteral("李明"));
    EXPECT_EQ(list().text(row, ShopListColumn::Address).trimmed(), QStringLiteral("延安路1号"));
    EXPECT_EQ(SplitShopDetails(QStringLiteral("0571-1234‖李明‖延安路1号")).address, QStringLiteral("延安路1号"));
}

} // namespace
