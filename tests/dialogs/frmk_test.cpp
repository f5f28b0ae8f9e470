/*
 * Tests the Frmk dialog in its three uses: the long remark with its presets, the receipt lookup
 * and the rights of a post. Some tests build the dialog directly and show it, others go through
 * DialogsEntry as the program does. For the latter, onDialog must be called first, because the
 * opening call returns only after the dialog has closed. The rights tests compare a footprint of
 * tables and cache from before and after, to prove that a refused or failed save changed nothing.
 */
#include "core/clock.h"
#include "core/modewords.h"
#include "core/rightsgrid.h"
#include "dialogs/postrights.h"
#include "dialogs/receiptlookup.h"
#include "dialogs/remarkpresets.h"
#include "sales/retailtillscreen.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/dialogs/frmkfixture.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

using namespace RightsGrid;

class FrmkTest : public FrmkFixture {
protected:
    // Keys of the presets. Their ascending order matters: the ordering test expects presets of the
    // same kind to be listed by it.
    static constexpr std::int64_t Delivery = 11950001;
    static constexpr std::int64_t Wrapped = 11950002;
    static constexpr std::int64_t Wholesale = 11950003;
    static constexpr std::int64_t MemberPrice = 11950004;

    // The last number is the document kind a preset belongs to: here 7 is offered to retail sales,
    // 5 to wholesale and 0 to every kind. The code cache is loaded after the rows are added, so a
    // dialog has to be built after this call to offer them.
    void addPresets() {
        preset(Delivery, QStringLiteral("送货上门"), 7);
        preset(Wrapped, QStringLiteral("礼品包装"), 0);
        preset(Wholesale, QStringLiteral("批发专用"), 5);
        preset(MemberPrice, QStringLiteral("会员价"), 7);
        Codes().load();
    }

    // The cells of one column from row 1 down, leaving out the header.
    static QStringList column(const GridModel &grid, int col) {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.text(r, col);
        return cells;
    }

    // Runs `act` on the next dialog once it is shown and laid out; closes
    // it with 退出 when act leaves it open. Made before the call that opens it.
    [[nodiscard]] static ModalAnswer onDialog(std::function<void(Frmk &)> act) {
        // The function is copied into the handler, which runs long after this call has returned.
        // Whatever act itself captures by reference must live until the dialog closes. The result
        // has to be kept in a variable, since the wait ends when it is destroyed.
        return AnswerModal<Frmk>([act](Frmk &dialog) {
            act(dialog);
            if (dialog.isVisible())
                QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        });
    }
    // Looks the grid up by its object name. findChild gives null when there is none, which
    // doubleClickRow checks before it uses the view.
    static GridView *view(Frmk &dialog, const char *name) {
        return dialog.findChild<GridView *>(QString::fromLatin1(name));
    }
    // A double click on a row of the dialog's upper list, where it shows.
    static void doubleClickRow(Frmk &dialog, int row) {
        GridView *list = view(dialog, "Grid1");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        const QRect cell = list->cellRect(row, RemarkPresetColumn::Text);
        // The click goes to a point in the viewport. Were the row scrolled out of view, the point
        // would lie outside and the double click would miss it, so this is checked first. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(list->viewport()->rect().contains(cell.center())) << "the row shows";
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The remark dialog opened as the documents open it, `act` run in it.
    static std::optional<QString> remark(const RemarkRequest &request, std::function<void(Frmk &)> act) {
        // Must come before the entry point, which holds the test until the dialog is closed. The
        // remark is empty as an optional when the dialog was left without OK.
        auto answer = onDialog(std::move(act));
        std::optional<QString> answered = DialogsEntry().Frmk_Remark(request);
        EXPECT_TRUE(answer.answered());
        return answered;
    }
};

TEST_F(FrmkTest, EveryUseShowsItsControlsWhole) {
    addPresets();
    // With the presets loaded, the remark use shows its list and its text box together, the fuller
    // of its two layouts.
    for (const FrmkRequest &request : {FrmkRequest::Receipts(), FrmkRequest::PostRights(Manager, QStringLiteral("店长")),
                                       FrmkRequest::Remark({QString(), DocumentKind::RetailSale})}) {
        Frmk dialog(request);
        ASSERT_TRUE(ShowLaidOut(dialog));
        SCOPED_TRACE(dialog.windowTitle().toStdString());
        EXPECT_TRUE(AllControlsWhole(dialog));
    }
}

// ---- the long remark ----

TEST_F(FrmkTest, ThePresetsOfTheKindComeFirstThenThoseForEveryKind) {
    addPresets();
    const struct {
        DocumentKind kind;
        QStringList texts;
    } cases[] = {
        {DocumentKind::RetailSale, {"送货上门", "会员价", "礼品包装"}},
        {DocumentKind::Wholesale, {"批发专用", "礼品包装"}},
        {DocumentKind::StockIn, {"礼品包装"}},
    };
    // A retail sale gets its own two presets first, keys 11950001 and 11950004, and only then the
    // general one, although its key 11950002 lies between them. A stock-in has none of its own and
    // gets just the general one.
    for (const auto &c : cases) {
        GridModel presets;
        EXPECT_EQ(FillRemarkPresets(presets, c.kind), c.texts.size());
        EXPECT_EQ(column(presets, RemarkPresetColumn::Text), c.texts) << static_cast<int>(c.kind);
        QStringList numbers;
        // The numbers count the rows shown, 1 to 3 for a retail sale, and have nothing to do with
        // the keys.
        for (int n = 1; n <= c.texts.size(); ++n)
            numbers << QString::number(n);
        EXPECT_EQ(column(presets, RemarkPresetColumn::Number), numbers);
    }
}

TEST_F(FrmkTest, WithoutPresetsTheRemarkWindowHoldsOnlyTheTextBox) {
    // Built before addPresets, so there is nothing to offer and the list stays hidden. The leading
    // blank of the old remark must come through unchanged.
    Frmk bare(FrmkRequest::Remark({QStringLiteral(" 旧备注"), DocumentKind::StockOut}));
    ASSERT_TRUE(ShowLaidOut(bare));
    EXPECT_FALSE(bare.Grid1().visible());
    EXPECT_FALSE(view(bare, "Grid1")->isVisible());
    EXPECT_TRUE(bare.Text1()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bare.Text1());
    // 250 pixels, half the 500 of the window with presets below. The text box moves up to the top
    // edge, into the place of the missing list.
    EXPECT_EQ(bare.height(), 3750 / 15);
    EXPECT_EQ(bare.Text1()->geometry().top(), -1);
    EXPECT_EQ(bare.Text1()->toPlainText(), " 旧备注");
    EXPECT_EQ(bare.windowTitle(), "商品出库 - 备注");
    EXPECT_TRUE(bare.CMD_OK()->isVisible());
    EXPECT_FALSE(bare.ButtonM1()->isVisible());

    // The presets are added only now, so that one test sees both layouts. They show in the dialog
    // built after this line.
    addPresets();
    Frmk offered(FrmkRequest::Remark({QString(), DocumentKind::RetailSale}));
    ASSERT_TRUE(ShowLaidOut(offered));
    EXPECT_TRUE(offered.Grid1().visible());
    EXPECT_TRUE(view(offered, "Grid1")->isVisible());
    EXPECT_TRUE(offered.Text1()->isVisible());
    EXPECT_EQ(offered.height(), 7500 / 15);
    EXPECT_GT(offered.Text1()->geometry().top(), offered.Grid1().geometry().top() + 200);
    EXPECT_EQ(offered.windowTitle(), "商品销售 - 备注");
}

TEST_F(FrmkTest, OKAnswersTheTrimmedRemarkAndExitAnswersNothing) {
    addPresets();
    // The answer is one blank followed by the trimmed text. That makes an empty box and one of
    // four blanks both answer a single blank, and leaves a text that already has its one leading
    // blank as it was. A line break inside the text is kept.
    const struct {
        const char *typed;
        const char *answer;
    } cases[] = {
        {"  送货上门  ", " 送货上门"}, {"", " "}, {"    ", " "}, {" 不变", " 不变"}, {"两行\n第二行 ", " 两行\n第二行"},
    };
    const RemarkRequest request{QStringLiteral(" 原来"), DocumentKind::RetailSale};
    for (const auto &c : cases) {
        const std::optional<QString> answer = remark(request, [&c](Frmk &d) {
            d.Text1()->setPlainText(QString::fromUtf8(c.typed));
            QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(answer, std::optional<QString>(QString::fromUtf8(c.answer))) << c.typed;
    }
    // Left with 退出, the changed text is dropped. The caller gets no value, which differs from the
    // single blank that stands for an emptied remark.
    EXPECT_EQ(remark(request,
                     [](Frmk &d) {
                         d.Text1()->setPlainText(QStringLiteral("改了"));
                         QTest::mouseClick(d.CMD_End(), Qt::LeftButton);
                     }),
              std::nullopt);

    // A double-clicked preset takes the place of what was typed.
    const std::optional<QString> picked = remark(request, [](Frmk &d) {
        // Row 2 of the retail presets is 会员价, after 送货上门 and before the general 礼品包装.
        doubleClickRow(d, 2);
        EXPECT_EQ(d.Text1()->toPlainText(), "会员价");
        EXPECT_EQ(QApplication::focusWidget(), d.Text1()) << "typing goes on after the preset";
        d.Grid1_DblClick(0); // the header: nothing
        EXPECT_EQ(d.Text1()->toPlainText(), "会员价");
        QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
    });
    EXPECT_EQ(picked, std::optional<QString>(" 会员价"));
}

TEST_F(FrmkTest, TheRemarkEntryPointOpensTheDialogOnTheRemarkAndAnswersIt) {
    addPresets();
    QStringList seen;
    EXPECT_EQ(remark(RemarkRequest{QStringLiteral(" 原来"), DocumentKind::RetailSale},
                     [&seen](Frmk &d) {
                         seen << d.windowTitle() << d.Text1()->toPlainText()
                              << d.Grid1().text(1, RemarkPresetColumn::Text);
                         // Two blanks before and one after: trimmed and given its single blank,
                         // this comes back as " 改好了".
                         d.Text1()->setPlainText(QStringLiteral("  改好了 "));
                         QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
                     }),
              std::optional<QString>(" 改好了"));
    EXPECT_EQ(seen, (QStringList{"商品销售 - 备注", " 原来", "送货上门"}));

    // The steps do nothing, so onDialog itself closes the dialog with 退出 and no remark is
    // answered.
    EXPECT_EQ(remark(RemarkRequest{QStringLiteral(" 原来"), DocumentKind::Purchase}, [](Frmk &) {}), std::nullopt);
}

TEST_F(FrmkTest, TheTillsRemarkButtonOffersTheTillsPresetsAndShowsTheAnswer) {
    addPresets();
    TestScreenHost host;
    host.build(true, {BuildStep::FrmLS});
    // The host has to be shown and the till opened and laid out before the button is used, because
    // the mouse click needs a visible button in its final place.
    ASSERT_TRUE(ShowLaidOut(host));
    host.OpenScreen(ScreenId::RetailSale);
    ASSERT_TRUE(WaitUntilLaidOut(host));
    RetailTillScreen &till = *ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
    CommandButton *button = till.button(TillPart::Remark);
    ASSERT_TRUE(button->isVisible());
    QStringList offered;
    auto picked = onDialog([&offered](Frmk &d) {
        // Copied out while the dialog is open, since the grid belongs to the dialog and the
        // comparison comes after it has closed.
        offered = column(d.Grid1(), RemarkPresetColumn::Text);
        doubleClickRow(d, 1);
        QTest::mouseClick(d.CMD_OK(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(picked.answered());
    EXPECT_EQ(offered, (QStringList{"送货上门", "会员价", "礼品包装"}));
    EXPECT_EQ(till.header().remark.caption, " 送货上门");
    // The sub mode must be empty again once the dialog is gone, so that the till does not go on as
    // if the remark were still being entered.
    EXPECT_EQ(SubMode, "");

    auto left = onDialog([](Frmk &d) { d.Text1()->setPlainText(QStringLiteral("改了")); }); // left with 退出
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(left.answered());
    // Leaving without OK keeps the remark chosen the first time and does not take the typed text.
    EXPECT_EQ(till.header().remark.caption, " 送货上门");
}

// ---- the receipt lookup's dates ----

TEST_F(FrmkTest, ThePickedDatesGoOnTheDialogsOwnButtons) {
    std::vector<DatePickRequest> asked;
    QStringList modes;
    std::optional<QDate> answer = QDate(2026, 12, 1);
    // Takes the place of the date dialog: it notes the request and the edit mode at that moment
    // and returns answer. As answer is captured by reference, the test can set a different date,
    // or none, between two clicks.
    DialogsEntry().Frmd = [&](const DatePickRequest &request) {
        asked.push_back(request);
        modes << EditMode;
        return answer;
    };
    Frmk dialog(FrmkRequest::Receipts());
    ASSERT_TRUE(ShowLaidOut(dialog));
    const auto click = [](CommandButton *button) {
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-16");
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-16");
    click(dialog.ButtonM1());
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-01");
    // A pick changes only the button that was clicked. The other date must stay.
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-16");
    answer = QDate(2026, 12, 20);
    click(dialog.ButtonM2());
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-20");
    answer = std::nullopt; // closed without a pick
    click(dialog.ButtonM1());
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-01");
    // Fatal, because the elements 0 to 2 are read next.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].current, QDate(2026, 12, 16));
    EXPECT_EQ(asked[1].current, QDate(2026, 12, 16));
    // The third request starts from 2026-12-01, the date the first click put on the button, and
    // not from the date the dialog opened with.
    EXPECT_EQ(asked[2].current, QDate(2026, 12, 1));
    EXPECT_EQ(asked[0].target, DatePickTarget::From);
    EXPECT_EQ(asked[1].target, DatePickTarget::To);
    // The edit mode tells the two dates apart while the date is being picked. Afterwards it is
    // empty again, even though the last pick was given up.
    EXPECT_EQ(modes, (QStringList{DateTarget::DateFrom, DateTarget::DateTo, DateTarget::DateFrom}));
    EXPECT_EQ(EditMode, "");
}

TEST_F(FrmkTest, TheReceiptLookupOpensOnTodayWithPrintingDisabled) {
    auto shown = onDialog([](Frmk &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "小票重打");
        EXPECT_TRUE(dialog.CMD_Print()->isVisible());
        // No receipt has been chosen yet, so the print button is shown but cannot be used.
        EXPECT_FALSE(dialog.CMD_Print()->isEnabled());
        EXPECT_TRUE(dialog.CMD_Search()->isVisible());
        EXPECT_FALSE(dialog.CMD_Save()->isVisible());
        EXPECT_TRUE(view(dialog, "Grid1")->isVisible());
        EXPECT_TRUE(view(dialog, "Grid2")->isVisible());
        EXPECT_EQ(dialog.Grid1().text(0, ReceiptColumn::Received), "实收");
    });
    DialogsEntry().Frmk();
    EXPECT_TRUE(shown.answered());
}

TEST_F(FrmkTest, TheReceiptLookupNeedsItsRight) {
    int opened = 0;
    // This clerk holds some right, only not the one for reprinting, so the refusal comes from the
    // missing right and not from having none.
    logInClerk(RightCodeTablesModify);
    {
        // The steps count the openings. They are expected not to run, which is why answered() is
        // not checked here and the inner block ends the wait.
        auto refused = onDialog([&opened](Frmk &) { ++opened; });
        DialogsEntry().Frmk();
    } // nothing opened: the wait ends here
    EXPECT_EQ(opened, 0);

    logInClerk(RightReceiptReprint);
    QString screen;
    auto allowed = onDialog([&opened, &screen](Frmk &d) {
        ++opened;
        // Read while the dialog is open, as the entry point may set the screen back when it
        // closes.
        screen = CurrentScreen;
        EXPECT_EQ(d.use(), FrmkRequest::Use::Receipts);
    });
    DialogsEntry().Frmk();
    EXPECT_TRUE(allowed.answered());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen, DialogPurpose::ReceiptReprintMode);
}

// ---- the rights of a post ----

class PostRightsDialogTest : public FrmkTest {
protected:
    // Everything a failed save must leave as it was.
    static QString footprint() {
        // Four parts joined by '|': the rows of ZLK1, the number of rows in DWUP, the key counter
        // and the cache entry of the Manager post. The cache entry of another post is not covered,
        // so a test on one has to check it separately.
        const CodeCacheEntry &entry = Codes()[Find_ZLK1Index(114, Manager)];
        // ifnull is needed because joining a null with || gives null in SQL and group_concat skips
        // nulls: a row with one empty field would vanish from the footprint, and a change to it
        // would go unseen.
        return value(QStringLiteral("SELECT group_concat(ID||','||ifnull(T1,'')||','||ifnull(KD,'')||','||ifnull(DT,'')"
                                    "||','||ifnull(TM,'')||','||ifnull(B1,'')||','||ifnull(BZ,''),';') FROM ZLK1")) +
               u'|' + value(QStringLiteral("SELECT COUNT(*) FROM DWUP")) + u'|' +
               value(QStringLiteral("SELECT K1 FROM KEY1")) + u'|' +
               QStringLiteral("%1,%2,%3,%4").arg(entry.T1).arg(entry.KD).arg(entry.ID).arg(entry.B1);
    }
    static QString ticks(const GridModel &grid) { return RightsTextOfTicks(grid); }

    // The post's rights opened as the code tables open them, `act` run in
    // the dialog; left open, it is closed with 退出.
    static void postRights(std::int64_t post, const QString &name, std::function<void(Frmk &)> act) {
        // Sets up the steps, then opens the dialog and expects it to have opened and closed. The
        // steps therefore have finished when this returns, and they may use the caller's locals by
        // reference.
        auto answer = onDialog(std::move(act));
        DialogsEntry().Frmk_PostRights(post, name);
        EXPECT_TRUE(answer.answered());
    }
    // Only clicks. Whether the save succeeded is for the caller to check, by the result and by
    // whether the dialog is still visible.
    static void save(Frmk &dialog) {
        ASSERT_TRUE(dialog.CMD_Save()->isVisible());
        QTest::mouseClick(dialog.CMD_Save(), Qt::LeftButton);
    }
};

TEST_F(PostRightsDialogTest, TwoRightsTickedAreSavedAndShownTickedNextTime) {
    // What the Manager post should hold, put together from the code lists and not read back from
    // the table. It is compared at the end, to show that saving one post leaves the other alone.
    const QString before = firstCodes(3, 1) + u',' + firstCodes(1, 0);
    postRights(Cashier, QStringLiteral("收银"), [](Frmk &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "类别资料 - 收银");
        EXPECT_TRUE(dialog.CMD_Save()->isVisible());
        EXPECT_FALSE(dialog.ButtonM1()->isVisible());
        EXPECT_FALSE(dialog.Grid2().visible());
        EXPECT_FALSE(view(dialog, "Grid2")->isVisible());
        EXPECT_TRUE(view(dialog, "Grid1")->isVisible());
        ASSERT_TRUE(dialog.rightsLoaded());
        EXPECT_EQ(ticks(dialog.Grid1()), "");
        // The grid holds several groups side by side, each with its own code and tick column, so a
        // code is searched over rows and groups. The codes are ticked in the opposite order to the
        // expected text, which proves that the saved text does not depend on the order of ticking.
        for (const QString &code : {RightReceiptReprint, RightLogin})
            for (int r = 1; r < dialog.Grid1().rows(); ++r)
                for (int g = 0; g < Groups; ++g)
                    if (dialog.Grid1().text(r, CodeColumn(g)) == code)
                        dialog.Grid1().setText(r, TickColumn(g), QStringLiteral("1"));
        save(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
    const QString expected = RightLogin + u',' + RightReceiptReprint;
    EXPECT_EQ(storedRights(Cashier), expected);
    EXPECT_EQ(cachedRights(Cashier), expected);
    // The second opening changes nothing. It shows that the ticks are built again from what was
    // saved.
    postRights(Cashier, QStringLiteral("收银"), [&expected](Frmk &again) { EXPECT_EQ(ticks(again.Grid1()), expected); });
    EXPECT_EQ(storedRights(Manager), before); // the other post untouched
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(PostRightsDialogTest, SavingTheTicksAsStoredWritesNothingAndCloses) {
    // Pressing save without a change must not even use up a key or add a journal row, and the
    // footprint holds both the counter and the number of journal rows.
    const QString before = footprint();
    postRights(Cashier, QStringLiteral("收银"), [](Frmk &dialog) {
        save(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(footprint(), before);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(PostRightsDialogTest, ExitLeavesThePostAsItWas) {
    const QString before = footprint();
    postRights(Manager, QStringLiteral("店长"), [](Frmk &dialog) {
        // An empty text takes away all ticks. The dialog now differs from the stored rights, so a
        // write on leaving would show in the footprint.
        SetRightsTicks(dialog.Grid1(), QString());
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(footprint(), before);
}

TEST_F(PostRightsDialogTest, SavingNeedsTheModifyRight) {
    // The view right is enough to open the dialog, as postRights expects, but not to save. The
    // refusal comes at the save button and leaves the dialog open, after which onDialog closes it.
    logInClerk(RightCodeTablesView);
    const QString before = footprint();
    postRights(Manager, QStringLiteral("店长"), [](Frmk &dialog) {
        SetRightsTicks(dialog.Grid1(), QString());
        save(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||") + RightsModifyRefusedText});
}

TEST_F(PostRightsDialogTest, AnUnreadableTemplateSavesNothing) {
    // Two cases: with empty content the template file is missing, with the other it exists but
    // cannot be read as a template.
    for (const QByteArray &content : {QByteArray(), QByteArray("damaged")}) {
        QFile::remove(RightsTemplatePath());
        if (!content.isEmpty()) {
            // The file object ends with this block, which closes it and gets its content written
            // out before the dialog reads it.
            QFile file(RightsTemplatePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        folder.clearMessages();
        const QString before = footprint();
        postRights(Manager, QStringLiteral("店长"), [](Frmk &dialog) {
            EXPECT_FALSE(dialog.rightsLoaded());
            save(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        });
        EXPECT_EQ(footprint(), before);
        // Two copies of the same text. The messages were cleared before the dialog was opened, so
        // the opening and the one press of save together account for both.
        EXPECT_EQ(folder.messageTexts(), QStringList(2, RightsTemplateUnreadableText));
    }
}

// Each write of the save failed in turn (the key counter, the row, the
// journal row, the commit): the post, its journal, the counter and its
// cache entry stay as they were, and the dialog stays open with its ticks.
TEST_F(PostRightsDialogTest, AFailedWriteAtAnyStepLeavesEverythingAsItWas) {
    const QString before = footprint();
    const QString stored = storedRights(Manager);
    const QString wanted = RightLogin + u',' + RightReceiptReprint;
    // Declared outside the steps because the number of failed rounds is checked after the dialog
    // has closed.
    int n = 1;
    postRights(Manager, QStringLiteral("店长"), [&](Frmk &dialog) {
        // The ticks are set once, before the loop. Each later round saves what the failed one
        // before has left in the grid, so a dialog that lost its ticks would fail.
        SetRightsTicks(dialog.Grid1(), wanted);
        // Fails the first write, then the second, and so on, until n is greater than the number of
        // writes and the save succeeds. With four writes, rounds 1 to 4 fail and n stops at 5, so
        // n - 1 is 4. The limit of 20 keeps a save that never succeeds from looping for ever.
        for (; n < 20; ++n) {
            folder.clearMessages();
            FailNthWrite(n);
            save(dialog);
            // Set back before anything is checked, so that a failure still waiting cannot strike a
            // later write outside this save.
            FailNthWrite(0);
            if (dialog.result() == QDialog::Accepted)
                break;
            SCOPED_TRACE(n);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(storedRights(Manager), stored);
            EXPECT_EQ(ticks(dialog.Grid1()), wanted);
            // One message for each failed save, the same whichever step failed. The clearing at
            // the start of the round keeps the earlier ones out.
            EXPECT_EQ(folder.messageTexts(), QStringList{RightsSaveFailedText});
        }
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_GE(n - 1, 4); // the key counter, the row, the journal row, the commit
    // The last round had no failure in its way, so table and cache both hold the new rights. This
    // shows that the failed attempts did not block a later save from the same dialog.
    EXPECT_EQ(storedRights(Manager), wanted);
    EXPECT_EQ(cachedRights(Manager), wanted);
}

TEST_F(PostRightsDialogTest, ThePostRightsEntryPointOpensTheRightsUse) {
    QStringList seen;
    postRights(Manager, QStringLiteral("店长"), [&seen](Frmk &d) {
        // The screen and the edit mode are read inside the steps, while the dialog is open,
        // because they describe the program's state during this use.
        seen << d.windowTitle() << CurrentScreen << EditMode << RightsTextOfTicks(d.Grid1());
    });
    EXPECT_EQ(seen, (QStringList{"类别资料 - 店长", ScreenTitle::CodeTablesScreen, DialogCommand::PositionRights,
                                 firstCodes(4, 0)}));
}

} // namespace
