/*
 * Drives the product editor with simulated clicks and keystrokes and checks what reaches the
 * product list, the product cache and the database. The set-up writes sizes and colours and
 * reloads the caches; a test then works on the form inside a callback handed to openAndRun, which
 * comes back once the form has closed. The form is one shared instance, so what an opening leaves
 * behind, such as the focus, can be seen in the next. The options and the list belong to the
 * fixture, so the form is unloaded before they go.
 */
#include "tests/support/programstate.h"
#include "caches/productcache.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "masterdata/fzsp.h"
#include "masterdata/productlist.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace VariantColumn;

// The editor's form on the test window: three sizes and four colours with
// generated barcodes, picked by double-clicks on its lists. A run under a
// real display saves what the form showed when ORLINSOFT_SCREENSHOT names
// a file.
class FzspFormTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        SetCurrentScreen(ScreenTitle::ProductsScreen);
        for (const OptionCheck o : {OptionCheck::UseSpec, OptionCheck::UseModel, OptionCheck::BarcodeScanning,
                                    OptionCheck::UseOriginalBarcode, OptionCheck::UseCurrentBarcode,
                                    OptionCheck::AutoCurrentBarcode})
            options.setChecked(o, true);
        // Only a pointer is handed over, so the options member has to outlive its use; TearDown
        // sets the pointer back to null before the fixture is destroyed.
        SetOptions(&options);
        for (const char *name : {"S", "M", "L"})
            addCode(116, QString::fromUtf8(name));
        for (const char *name : {"红", "蓝", "黑", "白"})
            addCode(117, QString::fromUtf8(name));
        // The codes were written to the database only, so the cache has to be read again before
        // the form can offer them.
        Codes().load();
        Products().clear();
        Products().load();
        LayOutProductList(list);
    }

    void TearDown() override {
        // The shared form goes first, while the options and the list it worked with still exist.
        Fzsp::unload();
        SetOptions(nullptr);
        MasterDataFixture::TearDown();
    }

    // Opens the form as the product list does; the work runs on it shown
    // and laid out, and ends it (保存 that closes it, or 退出). The window
    // under it takes the keyboard back, as on the desktop.
    void openAndRun(const ProductEditorRequest &request, const std::function<void(Fzsp &)> &work) {
        // The callback has to be in place before the form opens, because answered() is read as
        // soon as Open_Fzsp returns.
        auto answer = AnswerUntilClosed<Fzsp>(work);
        Fzsp::instance().Open_Fzsp(request, &list);
        EXPECT_TRUE(answer.answered());
        KeepAWindowActive();
    }

    static void screenshot(Fzsp &form, const char *name) {
        // The value serves as the start of the path: /tmp/form with the name -add gives
        // /tmp/form-add.png. Unset or empty, nothing is saved.
        const QString path = qEnvironmentVariable("ORLINSOFT_SCREENSHOT");
        if (!path.isEmpty())
            form.grab().save(path + QString::fromUtf8(name) + QStringLiteral(".png"));
    }

    PlainOptions options;
    GridModel list;
};

// Adds a product with every pairing of size and colour, finds it by its barcodes, then changes its
// price through a second opening. The second half depends on the list row and the cache index that
// the first half left.
TEST_F(FzspFormTest, ThreeSizesByFourColoursAreAddedScannedAndChanged) {
    SaveResult<SavedProduct> added;
    openAndRun({}, [&](Fzsp &form) {
        for (QWidget *control : std::initializer_list<QWidget *>{form.Text10(), form.Text11(), form.Text19(),
                                                                  form.Text3(), form.CMD_Save(), form.Grid1View(),
                                                                  form.GridGGView(), form.GridDSView()})
            EXPECT_TRUE(Reachable(control));
        EXPECT_TRUE(AllControlsReachable(form));
        // Clicked only when ticked, since a click toggles it. It must be clear for the save to
        // close the form, which is checked below.
        if (form.Check1()->isChecked())
            QTest::mouseClick(form.Check1(), Qt::LeftButton);
        EXPECT_FALSE(form.Check1()->isChecked());
        Retype(form.Text10(), QStringLiteral("xv-312"));
        Retype(form.Text11(), QStringLiteral("三码四色衬衫"));
        Retype(form.Text19(), QStringLiteral("159"));
        form.editor().Grid1().setActiveCell(1, Size);
        // The size list keeps the row of its first size in the tag of cell (0, 0), so the loop
        // starts there and not at a fixed row. The colour list simply starts below its header.
        const int firstSize = static_cast<int>(ValWhole(form.GridGG().tag(0, 0)));
        for (int s = firstSize; s < form.GridGG().rows(); ++s) {
            for (int c = 1; c < form.GridDS().rows(); ++c) {
                // One double-click on a size and one on a colour make a pair; 3 sizes by 4 colours
                // give the 12 variants expected below.
                DoubleClickCell(*form.GridGGView(), s, 3);
                DoubleClickCell(*form.GridDSView(), c, 3);
            }
        }
        screenshot(form, "-add");
        QTest::mouseClick(form.CMD_Save(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << "saved and closed";
    });
    // The header and the one new product. The test stops here on failure, as row 1 is read next,
    // and prints the last message shown as a hint to the reason.
    ASSERT_EQ(list.rows(), 2) << (folder.messages().empty() ? std::string() : folder.messages().back().first.toStdString());
    // Typed as xv-312: the style number is upper-cased on its way to the list.
    EXPECT_EQ(list.text(1, ProductListColumn::StyleNo), QStringLiteral("XV-312"));
    // The list row holds the product's index in the cache, which leads to the stored variant text
    // in KCXX.
    const int index = static_cast<int>(ValWhole(list.text(1, ProductListColumn::CacheIndex)));
    const QList<VariantEntry> variants = ParseVariantList(Products()[index].KCXX);
    ASSERT_EQ(variants.size(), 12);
    // Scanned: the till's line entry finds products through this lookup.
    for (const VariantEntry &v : variants)
        EXPECT_EQ(Find_ZLCPBarcode(v.currentBarcode), index) << v.currentBarcode.toStdString();

    list.setActiveCell(1, 1);
    // The request names an existing product by its cache index and id, where the empty request
    // above started a new one.
    openAndRun({false, index, ValWhole(list.text(1, ProductListColumn::Id))}, [&](Fzsp &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("修改"));
        // The header, the 12 variants and one row more.
        EXPECT_EQ(form.editor().Grid1().rows(), 14);
        Retype(form.Text19(), QStringLiteral("149"));
        screenshot(form, "-change");
        QTest::mouseClick(form.CMD_Save(), Qt::LeftButton);
    });
    EXPECT_EQ(list.text(1, ProductListColumn::ShownTagPrice), QStringLiteral("149"));
    EXPECT_EQ(list.rows(), 2) << "the row rewritten in place";
    // Both sides pass through the same parser and formatter, so the comparison shows that changing
    // the price left the variants as they were.
    EXPECT_EQ(FormatVariantList(ParseVariantList(Products()[index].KCXX)), FormatVariantList(variants));
}

// The product is inserted behind the cache's back and the cache reloaded, so that the form has a
// style number to collide with. Typing ab-1 matches AB-1 whatever the case and turns the box red;
// one more key makes it ab-12, which no product has, and the colour goes.
TEST_F(FzspFormTest, TheStyleNumberLabelCountsAndWarnsWhileTyping) {
    sql(QStringLiteral("INSERT INTO ZLCP (K1,ZB,BAHA,MICE,KCSL) VALUES (31000000,1,'AB-1','x',0)"));
    Products().clear();
    Products().load();
    openAndRun({}, [&](Fzsp &form) {
        EXPECT_TRUE(Reachable(form.Text10()));
        QTest::mouseClick(form.Text10(), Qt::LeftButton);
        QTest::keyClicks(form.Text10(), QStringLiteral("ab-1"));
        EXPECT_TRUE(form.Text10()->styleSheet().contains(QStringLiteral("192,0,0")));
        QTest::keyClicks(form.Text10(), QStringLiteral("2"));
        EXPECT_TRUE(form.Text10()->styleSheet().isEmpty());
        ClickButton(form, QStringLiteral("退出"));
    });
}

TEST_F(FzspFormTest, TheColourSearchNarrowsTheColourListAndEmptyingItShowsAllAgain) {
    addCode(117, QStringLiteral("Navy"));
    sql(QStringLiteral("UPDATE ZLK1 SET PY='HONG' WHERE S1='红'"));
    Codes().load();
    // The order matters: the database is changed, the code cache reloaded, and only then are the
    // form's lists filled again from it.
    Fzsp::instance().Init_FzspGrids(); // as the code table's change asks
    openAndRun({}, [](Fzsp &form) {
        const int all = form.GridDS().rows();
        // The typed text is trimmed and upper-cased, so " ho" becomes HO and finds 红 through its
        // PY value HONG. 黑 has no case and is found by its name. The names expected start with a
        // space, as the list shows them.
        const struct {
            QString typed;
            QStringList names;
        } cases[] = {
            {QStringLiteral(" ho"), {QStringLiteral(" 红")}},
            {QStringLiteral("navy"), {}}, // the text is upper-cased, names are compared as stored
            {QStringLiteral("黑"), {QStringLiteral(" 黑")}},
        };
        EXPECT_TRUE(Reachable(form.Text3()));
        for (const auto &c : cases) {
            Retype(form.Text3(), c.typed);
            QStringList names;
            for (int r = 1; r < form.GridDS().rows(); ++r)
                names << form.GridDS().text(r, 3);
            EXPECT_EQ(names, c.names) << c.typed.toStdString();
        }
        Retype(form.Text3(), QString());
        EXPECT_EQ(form.GridDS().rows(), all);
        ClickButton(form, QStringLiteral("退出"));
    });
}

// Every way out of the editor leaves the focus in 款号, so the next
// opening takes the style number typed at once (and an Enter meant for
// the new product never lands on 退出).
TEST_F(FzspFormTest, EveryWayOutGivesTheFocusBackToTheStyleNumber) {
    // Each case is one way to end the form. The saving one needs a style number, a name and a
    // clear Check1, or the form would not close.
    const struct {
        const char *way;
        std::function<void(Fzsp &)> leave;
    } cases[] = {
        {"退出", [](Fzsp &form) { ClickButton(form, QStringLiteral("退出")); }},
        {"Esc", [](Fzsp &) { PressKey(Qt::Key_Escape); }},
        {"the close box", [](Fzsp &form) { form.close(); }},
        {"保存 without 连续增加", [](Fzsp &form) {
             Retype(form.Text10(), QStringLiteral("FOCUS-1"));
             Retype(form.Text11(), QStringLiteral("焦点"));
             if (form.Check1()->isChecked())
                 QTest::mouseClick(form.Check1(), Qt::LeftButton);
             QTest::mouseClick(form.CMD_Save(), Qt::LeftButton);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        openAndRun({}, [&](Fzsp &form) {
            // The focus somewhere else first, as after typing a price.
            QTest::mouseClick(form.Text19(), Qt::LeftButton);
            // Makes sure the focus really left the style number; otherwise the check after
            // reopening would prove nothing.
            ASSERT_EQ(QApplication::focusWidget(), form.Text19());
            c.leave(form);
        });
        // Nothing is clicked in this second opening: the keys go to whatever has the focus, so AB
        // appears in the style number only if the focus was given back.
        openAndRun({}, [](Fzsp &form) {
            EXPECT_EQ(form.focusWidget(), form.Text10());
            TypeKeys(QStringLiteral("AB"));
            EXPECT_EQ(form.Text10()->text(), QStringLiteral("AB"));
            EXPECT_EQ(QApplication::focusWidget(), form.Text10());
            ClickButton(form, QStringLiteral("退出"));
        });
    }
    EXPECT_EQ(Products().count(), 1) << "the one product saved";
}

// A tab or line break pasted into the style number or name would shift
// the product lists: refused with the box's caption and the box focused;
// nothing is saved until it is taken out.
TEST_F(FzspFormTest, AControlCharacterPastedIntoTheStyleNumberOrNameIsRefused) {
    // The flag picks the box pasted into: true for the name, false for the style number. The
    // literal with \x7f is split in two because a hex escape takes in all hex digits that follow,
    // so the digits 312 would become part of it.
    const struct {
        bool name;
        QString pasted;
        QString hint;
    } cases[] = {
        {true, QStringLiteral("亚麻\t衬衫"), QStringLiteral("||‘款名’不能有控制字符。")},
        {true, QStringLiteral("亚麻\n衬衫"), QStringLiteral("||‘款名’不能有控制字符。")},
        {false, QStringLiteral("XV\t312"), QStringLiteral("||‘款号’不能有控制字符。")},
        {false, QStringLiteral("XV\x7f" "312"), QStringLiteral("||‘款号’不能有控制字符。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        // Kept to show that a refused save does not use up a product key.
        const std::int64_t counter = number(QStringLiteral("SELECT K1 FROM KEY1"));
        openAndRun({}, [&](Fzsp &form) {
            // Both boxes first get acceptable text, so the pasted one is the only reason for a
            // refusal.
            Retype(form.Text10(), QStringLiteral("XV-312"));
            Retype(form.Text11(), QStringLiteral("亚麻衬衫"));
            QLineEdit *box = c.name ? form.Text11() : form.Text10();
            QApplication::clipboard()->setText(c.pasted);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // The box itself lets the control character in, so the refusal checked below comes
            // from the save.
            ASSERT_EQ(box->text(), c.pasted);
            folder.clearMessages();
            QTest::mouseClick(form.CMD_Save(), Qt::LeftButton);
            // Compared as a whole list: exactly one message, the one for this box.
            EXPECT_EQ(folder.messageTexts(), QStringList{c.hint});
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLCP")), 0);
            EXPECT_EQ(number(QStringLiteral("SELECT K1 FROM KEY1")), counter);
            // Only the header: no row was added to the list either.
            EXPECT_EQ(list.rows(), 1);
            ClickButton(form, QStringLiteral("退出"));
        });
    }
}

} // namespace
