/*
 * Checks the Frmk dialog in its three uses: editing a document's long remark, choosing the dates
 * of the receipt lookup, and ticking the rights of a post. A request object selects the use. Some
 * tests build the dialog unshown and call its click handlers; others go through an entry point or
 * the till screen, where it runs modally, so they queue onDialog() first. The rights tests also
 * compare a text taken from the tables and the cache before and after a save that is refused,
 * unchanged or failed.
 */
#include "core/clock.h"
#include "core/modewords.h"
#include "core/rightsgrid.h"
#include "sales/postrights.h"
#include "sales/receiptlookup.h"
#include "sales/remarkpresets.h"
#include "sales/retailtillscreen.h"
#include "tests/support/testscreenhost.h"
#include "tests/sales/frmkfixture.h"
#include "ui/commandbutton.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

namespace {

using namespace RightsGrid;

class FrmkTest : public FrmkFixture {
protected:
    static constexpr std::int64_t Delivery = 11950001;
    static constexpr std::int64_t Wrapped = 11950002;
    static constexpr std::int64_t Wholesale = 11950003;
    static constexpr std::int64_t MemberPrice = 11950004;

    // The last argument ties a preset to a kind of document: 7 shows up under retail sales, 5
    // under wholesale and 0 under every kind. The member price has the highest id but belongs to
    // retail, so it must come ahead of the wrapping preset, which a plain sort by id would not do.
    void addPresets() {
        preset(Delivery, QStringLiteral("送货上门"), 7);
        preset(Wrapped, QStringLiteral("礼品包装"), 0);
        preset(Wholesale, QStringLiteral("批发专用"), 5);
        preset(MemberPrice, QStringLiteral("会员价"), 7);
        // The dialog takes its presets from the cache, so the cache is loaded after the rows are
        // in place.
        Codes().load();
    }

    static QStringList column(const GridModel &grid, int col) {
        QStringList cells;
        // Row 0 holds the headings.
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.text(r, col);
        return cells;
    }

    // Runs `act` on the next modal dialog once it shows; closes it with
    // 退出 when act leaves it open.
    static void onDialog(std::function<void(Frmk &)> act) {
        // A zero timer fires once an event loop runs, here the dialog's own modal loop. So
        // onDialog() comes before the call that opens the dialog, and one call serves one dialog.
        QTimer::singleShot(0, [act] {
            // With no Frmk on top the callback is dropped, not kept for a later dialog.
            auto *dialog = qobject_cast<Frmk *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            act(*dialog);
            if (dialog->isVisible())
                dialog->CMD_End_Click();
        });
    }
};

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
    for (const auto &c : cases) {
        GridModel presets;
        EXPECT_EQ(FillRemarkPresets(presets, c.kind), c.texts.size());
        EXPECT_EQ(column(presets, RemarkPresetColumn::Text), c.texts) << static_cast<int>(c.kind);
        QStringList numbers;
        // The numbers restart at 1 for each kind, so they give the place in the list, not the
        // preset's id.
        for (int n = 1; n <= c.texts.size(); ++n)
            numbers << QString::number(n);
        EXPECT_EQ(column(presets, RemarkPresetColumn::Number), numbers);
    }
}

TEST_F(FrmkTest, WithoutPresetsTheRemarkWindowHoldsOnlyTheTextBox) {
    // No preset has been added yet, so there is no list: the window is 3750 / 15 = 250 high and
    // the text box starts at the top. With a list it is 500 high and the box sits below the top of
    // the grid.
    Frmk bare(FrmkRequest::Remark({QStringLiteral(" 旧备注"), DocumentKind::StockOut}));
    EXPECT_FALSE(bare.Grid1().visible());
    EXPECT_EQ(bare.height(), 3750 / 15);
    EXPECT_EQ(bare.Text1()->geometry().top(), -1);
    EXPECT_EQ(bare.Text1()->toPlainText(), " 旧备注");
    EXPECT_EQ(bare.windowTitle(), "商品出库 - 备注");
    // isHidden() is used because the dialog is never shown here, and isVisible() would be false
    // for every widget in it.
    EXPECT_FALSE(bare.CMD_OK()->isHidden());
    EXPECT_TRUE(bare.ButtonM1()->isHidden());

    addPresets();
    Frmk offered(FrmkRequest::Remark({QString(), DocumentKind::RetailSale}));
    EXPECT_TRUE(offered.Grid1().visible());
    EXPECT_EQ(offered.height(), 7500 / 15);
    EXPECT_GT(offered.Text1()->geometry().top(), offered.Grid1().geometry().top() + 200);
    EXPECT_EQ(offered.windowTitle(), "商品销售 - 备注");
}

TEST_F(FrmkTest, OKAnswersTheTrimmedRemarkAndExitAnswersNothing) {
    addPresets();
    // The answer is the trimmed text behind a single space. An emptied remark therefore answers
    // one space, while line breaks inside the text stay.
    const struct {
        const char *typed;
        const char *answer;
    } cases[] = {
        {"  送货上门  ", " 送货上门"}, {"", " "}, {"    ", " "}, {" 不变", " 不变"}, {"两行\n第二行 ", " 两行\n第二行"},
    };
    for (const auto &c : cases) {
        Frmk dialog(FrmkRequest::Remark({QStringLiteral(" 原来"), DocumentKind::RetailSale}));
        dialog.Text1()->setPlainText(QString::fromUtf8(c.typed));
        dialog.CMD_OK_Click();
        EXPECT_EQ(dialog.remarkAnswer(), std::optional<QString>(QString::fromUtf8(c.answer))) << c.typed;
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    Frmk left(FrmkRequest::Remark({QStringLiteral(" 原来"), DocumentKind::RetailSale}));
    left.Text1()->setPlainText(QStringLiteral("改了"));
    left.CMD_End_Click();
    // No value at all, unlike the single space of an emptied remark, so the caller can tell
    // leaving from clearing.
    EXPECT_EQ(left.remarkAnswer(), std::nullopt);

    // A double-clicked preset takes the place of what was typed.
    Frmk picked(FrmkRequest::Remark({QStringLiteral(" 原来"), DocumentKind::RetailSale}));
    // Row 2 of the retail list is the member price, after the delivery preset in row 1.
    picked.Grid1_DblClick(2);
    EXPECT_EQ(picked.Text1()->toPlainText(), "会员价");
    picked.Grid1_DblClick(0); // the header: nothing
    EXPECT_EQ(picked.Text1()->toPlainText(), "会员价");
    picked.CMD_OK_Click();
    EXPECT_EQ(picked.remarkAnswer(), std::optional<QString>(" 会员价"));
}

TEST_F(FrmkTest, TheRemarkEntryPointOpensTheDialogOnTheRemarkAndAnswersIt) {
    addPresets();
    QStringList seen;
    onDialog([&seen](Frmk &d) {
        seen << d.windowTitle() << d.Text1()->toPlainText() << d.Grid1().text(1, RemarkPresetColumn::Text);
        d.Text1()->setPlainText(QStringLiteral("  改好了 "));
        d.CMD_OK_Click();
    });
    EXPECT_EQ(Subsystems().sales.Frmk_Remark(RemarkRequest{QStringLiteral(" 原来"), DocumentKind::RetailSale}),
              std::optional<QString>(" 改好了"));
    EXPECT_EQ(seen, (QStringList{"商品销售 - 备注", " 原来", "送货上门"}));

    // An empty callback leaves the dialog open, so onDialog() closes it through the exit button.
    onDialog([](Frmk &) {});
    EXPECT_EQ(Subsystems().sales.Frmk_Remark(RemarkRequest{QStringLiteral(" 原来"), DocumentKind::Purchase}),
              std::nullopt);
}

TEST_F(FrmkTest, TheTillsRemarkButtonOffersTheTillsPresetsAndShowsTheAnswer) {
    addPresets();
    TestScreenHost host;
    host.build(true, {BuildStep::FrmLS});
    host.OpenScreen(ScreenId::RetailSale);
    RetailTillScreen &till = *ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
    QStringList offered;
    onDialog([&offered](Frmk &d) {
        offered = column(d.Grid1(), RemarkPresetColumn::Text);
        d.Grid1_DblClick(1);
        d.CMD_OK_Click();
    });
    till.butLS_BZ_Click();
    EXPECT_EQ(offered, (QStringList{"送货上门", "会员价", "礼品包装"}));
    EXPECT_EQ(till.header().remark.caption, " 送货上门");
    EXPECT_EQ(SubMode, "");

    // The text is changed but not confirmed, so the till keeps the remark from the first round.
    onDialog([](Frmk &d) { d.Text1()->setPlainText(QStringLiteral("改了")); }); // left with 退出
    till.butLS_BZ_Click();
    EXPECT_EQ(till.header().remark.caption, " 送货上门");
}

// ---- the receipt lookup's dates ----

TEST_F(FrmkTest, ThePickedDatesGoOnTheDialogsOwnButtons) {
    std::vector<DatePickRequest> asked;
    QStringList modes;
    std::optional<QDate> answer = QDate(2026, 12, 1);
    // Takes the place of the date picker and returns whatever answer holds at that moment.
    // EditMode is noted during the call because it is empty again afterwards.
    Subsystems().dialogs.Frmd = [&](const DatePickRequest &request) {
        asked.push_back(request);
        modes << EditMode;
        return answer;
    };
    Frmk dialog(FrmkRequest::Receipts());
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-16");
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-16");
    dialog.ButtonM1_Click();
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-01");
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-16");
    answer = QDate(2026, 12, 20);
    dialog.ButtonM2_Click();
    EXPECT_EQ(dialog.ButtonM2()->caption(), "2026-12-20");
    answer = std::nullopt; // closed without a pick
    dialog.ButtonM1_Click();
    EXPECT_EQ(dialog.ButtonM1()->caption(), "2026-12-01");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].current, QDate(2026, 12, 16));
    EXPECT_EQ(asked[1].current, QDate(2026, 12, 16));
    // The third request starts from the date picked first, 1 December, not from the opening date
    // of the 16th.
    EXPECT_EQ(asked[2].current, QDate(2026, 12, 1));
    EXPECT_EQ(asked[0].target, DatePickTarget::From);
    EXPECT_EQ(asked[1].target, DatePickTarget::To);
    EXPECT_FALSE(asked[0].screen.has_value()); // the dialog's own buttons
    EXPECT_EQ(modes, (QStringList{DateTarget::DateFrom, DateTarget::DateTo, DateTarget::DateFrom}));
    EXPECT_EQ(EditMode, "");

}

TEST_F(FrmkTest, TheReceiptLookupOpensOnTodayWithPrintingDisabled) {
    Frmk dialog(FrmkRequest::Receipts());
    EXPECT_EQ(dialog.windowTitle(), "小票重打");
    EXPECT_FALSE(dialog.CMD_Print()->isHidden());
    EXPECT_FALSE(dialog.CMD_Print()->isEnabled());
    EXPECT_FALSE(dialog.CMD_Search()->isHidden());
    EXPECT_TRUE(dialog.CMD_Save()->isHidden());
    EXPECT_TRUE(dialog.Grid1().visible());
    EXPECT_TRUE(dialog.Grid2().visible());
    EXPECT_EQ(dialog.Grid1().text(0, ReceiptColumn::Received), "实收");
}

TEST_F(FrmkTest, TheReceiptLookupNeedsItsRight) {
    int opened = 0;
    onDialog([&opened](Frmk &) { ++opened; });
    logInClerk(RightCodeTablesModify);
    Subsystems().sales.Frmk();
    // Lets the queued timer run out with no dialog on screen. Left pending, it would fire on the
    // dialog opened below and push the count to 2.
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);

    logInClerk(RightReceiptReprint);
    QString screen;
    onDialog([&opened, &screen](Frmk &d) {
        ++opened;
        screen = CurrentScreen;
        EXPECT_EQ(d.use(), FrmkRequest::Use::Receipts);
    });
    Subsystems().sales.Frmk();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen, DialogPurpose::ReceiptReprintMode);
}

// ---- the rights of a post ----

class PostRightsDialogTest : public FrmkTest {
protected:
    // Everything a failed save must leave as it was.
    static QString footprint() {
        const CodeCacheEntry &entry = Codes()[Find_ZLK1Index(114, Manager)];
        // Each column that may be empty goes through ifnull, because in SQLite joining text with
        // NULL gives NULL and group_concat would then leave the whole row out. The rest adds the
        // number of DWUP rows, the K1 counter and the manager's cache entry, so a change in one of
        // these shows as well.
        return value(QStringLiteral("SELECT group_concat(ID||','||ifnull(T1,'')||','||ifnull(KD,'')||','||ifnull(DT,'')"
                                    "||','||ifnull(TM,'')||','||ifnull(B1,'')||','||ifnull(BZ,''),';') FROM ZLK1")) +
               u'|' + value(QStringLiteral("SELECT COUNT(*) FROM DWUP")) + u'|' +
               value(QStringLiteral("SELECT K1 FROM KEY1")) + u'|' +
               QStringLiteral("%1,%2,%3,%4").arg(entry.T1).arg(entry.KD).arg(entry.ID).arg(entry.B1);
    }
    static QString ticks(const GridModel &grid) { return RightsTextOfTicks(grid); }
};

TEST_F(PostRightsDialogTest, TwoRightsTickedAreSavedAndShownTickedNextTime) {
    const QString before = firstCodes(3, 1) + u',' + firstCodes(1, 0);
    {
        // The scope ends the first dialog before the second is built, so the ticks seen later must
        // come from what was stored.
        Frmk dialog(FrmkRequest::PostRights(Cashier, QStringLiteral("收银")));
        EXPECT_EQ(dialog.windowTitle(), "类别资料 - 收银");
        EXPECT_FALSE(dialog.CMD_Save()->isHidden());
        EXPECT_TRUE(dialog.ButtonM1()->isHidden());
        EXPECT_FALSE(dialog.Grid2().visible());
        ASSERT_TRUE(dialog.rightsLoaded());
        EXPECT_EQ(ticks(dialog.Grid1()), "");
        // Ticked in the opposite order to the text expected below: the stored list does not follow
        // the order of ticking.
        for (const QString &code : {RightReceiptReprint, RightLogin})
            for (int r = 1; r < dialog.Grid1().rows(); ++r)
                for (int g = 0; g < Groups; ++g)
                    if (dialog.Grid1().text(r, CodeColumn(g)) == code)
                        dialog.Grid1().setText(r, TickColumn(g), QStringLiteral("1"));
        dialog.CMD_Save_Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const QString expected = RightLogin + u',' + RightReceiptReprint;
    EXPECT_EQ(storedRights(Cashier), expected);
    EXPECT_EQ(cachedRights(Cashier), expected);
    Frmk again(FrmkRequest::PostRights(Cashier, QStringLiteral("收银")));
    EXPECT_EQ(ticks(again.Grid1()), expected);
    EXPECT_EQ(storedRights(Manager), before); // the other post untouched
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(PostRightsDialogTest, SavingTheTicksAsStoredWritesNothingAndCloses) {
    const QString before = footprint();
    Frmk dialog(FrmkRequest::PostRights(Cashier, QStringLiteral("收银")));
    dialog.CMD_Save_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The footprint includes the K1 counter, so an unchanged save may not even use up a key.
    EXPECT_EQ(footprint(), before);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(PostRightsDialogTest, ExitLeavesThePostAsItWas) {
    const QString before = footprint();
    Frmk dialog(FrmkRequest::PostRights(Manager, QStringLiteral("店长")));
    // The ticks are changed first, so a save made on leaving would show in the footprint.
    SetRightsTicks(dialog.Grid1(), QString());
    dialog.CMD_End_Click();
    EXPECT_EQ(footprint(), before);
}

TEST_F(PostRightsDialogTest, SavingNeedsTheModifyRight) {
    logInClerk(RightCodeTablesView);
    const QString before = footprint();
    // With the view right alone the dialog can still be built and ticked; it is the save that
    // refuses.
    Frmk dialog(FrmkRequest::PostRights(Manager, QStringLiteral("店长")));
    SetRightsTicks(dialog.Grid1(), QString());
    dialog.CMD_Save_Click();
    EXPECT_EQ(footprint(), before);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||") + RightsModifyRefusedText});
}

TEST_F(PostRightsDialogTest, AnUnreadableTemplateSavesNothing) {
    for (const QByteArray &content : {QByteArray(), QByteArray("damaged")}) {
        // Removed in both rounds: the first runs with no file at all, the second with one whose
        // content cannot be read.
        QFile::remove(RightsTemplatePath());
        if (!content.isEmpty()) {
            QFile file(RightsTemplatePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        folder.clearMessages();
        const QString before = footprint();
        Frmk dialog(FrmkRequest::PostRights(Manager, QStringLiteral("店长")));
        EXPECT_FALSE(dialog.rightsLoaded());
        dialog.CMD_Save_Click();
        EXPECT_EQ(footprint(), before);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Messages were cleared before the dialog was built, so opening it and pressing Save
        // together account for the two.
        EXPECT_EQ(folder.messageTexts(), QStringList(2, RightsTemplateUnreadableText));
    }
}

// Each write of the save failed in turn (the key counter, the row, the
// journal row, the commit): the post, its journal, the counter and its
// cache entry stay as they were, and the dialog stays open with its ticks.
TEST_F(PostRightsDialogTest, AFailedWriteAtAnyStepLeavesEverythingAsItWas) {
    const QString before = footprint();
    const QString stored = storedRights(Manager);
    // One dialog serves every attempt, so a failed save must also leave it able to try again.
    Frmk dialog(FrmkRequest::PostRights(Manager, QStringLiteral("店长")));
    const QString wanted = RightLogin + u',' + RightReceiptReprint;
    SetRightsTicks(dialog.Grid1(), wanted);
    int n = 1;
    // Fails write 1, then 2, and so on until the save has no nth write left and succeeds. With
    // four writes, rounds 1 to 4 fail and round 5 is accepted, which makes n - 1 the number of
    // writes. The bound of 20 ends the loop should the save never succeed.
    for (; n < 20; ++n) {
        folder.clearMessages();
        FailNthWrite(n);
        dialog.CMD_Save_Click();
        // Switched off before the checks, so a failure not yet used up cannot strike a later
        // write.
        FailNthWrite(0);
        if (dialog.result() == QDialog::Accepted)
            break;
        SCOPED_TRACE(n);
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(storedRights(Manager), stored);
        EXPECT_EQ(ticks(dialog.Grid1()), wanted);
        EXPECT_EQ(folder.messageTexts(), QStringList{RightsSaveFailedText});
    }
    EXPECT_GE(n - 1, 4); // the key counter, the row, the journal row, the commit
    EXPECT_EQ(storedRights(Manager), wanted);
    EXPECT_EQ(cachedRights(Manager), wanted);
}

TEST_F(PostRightsDialogTest, ThePostRightsEntryPointOpensTheRightsUse) {
    QStringList seen;
    onDialog([&seen](Frmk &d) {
        // CurrentScreen and EditMode are read while the dialog is open, because the test is about
        // their values during the call.
        seen << d.windowTitle() << CurrentScreen << EditMode << RightsTextOfTicks(d.Grid1());
    });
    Subsystems().sales.Frmk_PostRights(Manager, QStringLiteral("店长"));
    EXPECT_EQ(seen, (QStringList{"类别资料 - 店长", ScreenTitle::CodeTablesScreen, DialogCommand::PositionRights,
                                 firstCodes(4, 0)}));
}

} // namespace
