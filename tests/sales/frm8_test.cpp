/*
 * Drives the dialog that settles an open document or books a sundry receipt or payment, from its
 * captions down to the rows it writes. Tests of looks and typing build the dialog and show it;
 * tests of OK and 退出 mostly go through settle, which opens it modally, runs a step inside it and
 * hands back its answer. Footprints, balances and grid fingerprints taken before and after tell
 * whether a step wrote anything. The later tests start from a selected row instead, first with a
 * dialog passed in by the test and at the end through the registered entry point.
 */
#include "caches/cachelinks.h"
#include "caches/docnumbers.h"
#include "core/numbers.h"
#include "reportengine/reportfill.h"
#include "sales/frm8.h"
#include "sales/salesregistration.h"
#include "sales/settlementhistory.h"
#include "tests/sales/settlementfixture.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/sales.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

using namespace settlementfixture;

// What a failed save must say, and what a missing connection must not.
const QString Failed = QStringLiteral("||操 作 失 败");

// Takes the entries in list order, blanks included, so a comparison checks the order and the blank
// entry too.
QStringList itemsOf(const QComboBox *combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A label draws its text in the WindowText role, so this is the colour the user sees.
QColor foreOf(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

// Adds the dialog's requests and its modal opening to the settlement fixture, whose openItems and
// lines are the two lists that settling changes.
class Frm8Test : public SettlementFixture {
protected:
    Frm8Test() {
        // The operator starts with 25D and 25C but without 25E; the test of the selected row
        // counts on that gap to see a purchase refused.
        LinkCachesToCore();
        rights(QStringLiteral("25D,25C"));
    }
    // Replaces the operator's whole list of rights, so rights("25E") also takes 25D and 25C away.
    // The employee cache is loaded again because the update alone would leave the old rights in
    // it.
    static void rights(const QString &codes) {
        sql(QStringLiteral("UPDATE ZLYG SET QXXX=? WHERE K1=?"), {codes, Operator});
        Load_ZLYGCache();
    }
    // Built from the row as it stands now, so a test that wants other lines in the request fills
    // them before calling.
    SettlementRequest requestFor(long long id) { return SettlementRequestOf(openItems, lines, rowOf(id)); }
    // A sundry page starts from no row, only from the page and the two lists. Tests that press OK
    // pass the fixture's lists; those that only look or type pass null.
    static SettlementRequest sundryRequest(SettlementPage page, GridModel *openItems, GridModel *lines) {
        SettlementRequest r;
        r.page = page;
        r.openItems = openItems;
        r.settlements = lines;
        return r;
    }
    static QStringList labels(const Frm8 &d, std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << d.label(n)->text();
        return out;
    }
    // Frm8 has a result() of its own, the save's outcome, which hides QDialog's. The accepted or
    // rejected code therefore has to be asked for by its qualified name.
    bool accepted(const Frm8 &d) const { return d.QDialog::result() == QDialog::Accepted; }

    // The dialog opened on the request as 应收应付 opens it, the step run in
    // it once it is shown and laid out; left open, it is closed with 退出.
    // Answers what the dialog answered.
    static SaveResult<SavedDocument> settle(const SettlementRequest &request, const std::function<void(Frm8 &)> &step) {
        // Set up before the dialog opens, since a modal call comes back only once the dialog is
        // closed.
        auto answer = AnswerModal<Frm8>([step](Frm8 &dialog) {
            step(dialog);
            if (dialog.isVisible())
                QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
        });
        const SaveResult<SavedDocument> result = OpenFrm8(request);
        // Without this a dialog that never opened would pass, as none of the step's checks would
        // have run.
        EXPECT_TRUE(answer.answered());
        return result;
    }
};

TEST_F(Frm8Test, TheSettlePageCaptionsFollowTheClassAndTheDirection) {
    using D = MoneyDirection;
    const QStringList receipt = {"应    收", "已    收", "未    收", "本次收款", "收款日期", "收款账户"};
    const QStringList payment = {"应    付", "已    付", "未    付", "本次付款", "付款日期", "付款账户"};
    const struct {
        const char *kind;
        MoneyDirection due;
        QString label17;
        MoneyDirection direction;
        QColor colour;
        QStringList captions;
    } cases[] = {
        {"批发 收款", D::Received, "批发 (收款)", D::Received, BlueColour, receipt},
        {"采购 付款", D::Paid, "采购 (付款)", D::Paid, MagentaColour, payment},
        {"日常 付款", D::Paid, "日常 (付款)", D::Paid, MagentaColour, payment},
        // A known class with no direction of its own receives.
        {"批发 收款", D::None, "批发 (收款)", D::Received, BlueColour, receipt},
        {"其他 付款", D::Paid, "-", D::None, QColor(),
         {"应    收:", "已    收:", "未    收:", "本次收款:", "日    期:", "账    户:"}},
    };
    // The kind is read as a class and a direction with a space between: "批发 收款" becomes "批发 (收款)".
    // The class 其他 is not known, so even with money due to be paid it keeps "-", no direction, no
    // colour and the captions with colons.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const SettlePageCaptions captions = SettlePageCaptionsOf(QString::fromUtf8(c.kind), c.due);
        EXPECT_EQ(captions.kind, c.label17);
        EXPECT_EQ(captions.direction, c.direction);
        EXPECT_EQ(captions.colour, c.colour);
        EXPECT_EQ(captions.labels, c.captions);
    }
}

TEST_F(Frm8Test, APaymentPageShowsItsItemAndTheLists) {
    Frm8 receipt(requestFor(WholesaleId));
    ASSERT_TRUE(ShowLaidOut(receipt));
    EXPECT_TRUE(receipt.Frame1()->isVisible());
    EXPECT_FALSE(receipt.Frame2()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), receipt.text(1)) << "the amount paid waits";
    EXPECT_EQ(receipt.label(17)->text(), QStringLiteral("批发 (收款)"));
    EXPECT_EQ(foreOf(receipt.label(17)), BlueColour);
    // Labels 7, 8 and 9 are the due, the paid and the open amount, here 100, 0 and 100 as nothing
    // has been paid yet.
    EXPECT_EQ(labels(receipt, {1, 4, 6, 7, 8, 9}),
              (QStringList{"应    收", "本次收款", "收款账户", "100", "0", "100"}));
    EXPECT_EQ(receipt.GDTP1().text(1, 1), QStringLiteral("2026-12-16"));
    EXPECT_EQ(itemsOf(receipt.combo(1)), (QStringList{"现金", "银行", ""}));
    // Nothing is chosen, which differs from the blank entry being chosen: that one would be index
    // 2.
    EXPECT_EQ(receipt.combo(1)->currentIndex(), -1);
    // In service here, in code order; the operator chosen.
    EXPECT_EQ(itemsOf(receipt.combo(5)), (QStringList{"001/王五", "003/钱七"}));
    EXPECT_EQ(receipt.combo(5)->currentText(), QStringLiteral("003/钱七"));
    EXPECT_EQ(receipt.text(1)->maxLength(), 6);
    EXPECT_EQ(receipt.text(3)->maxLength(), 100);

    // A payable, whose lines already hold a payment: the amounts are the
    // last line's, not the list row's.
    lines.setRows(3);
    for (const auto &[row, cells] : {std::pair{1, QStringList{"1", "300", "100", "200"}},
                                     std::pair{2, QStringList{"2", "-300", "120.5", "179.5"}}})
        for (int c = 0; c < cells.size(); ++c)
            lines.setText(row, c + 1, cells[c]);
    Frm8 payment(requestFor(PurchaseId));
    ASSERT_TRUE(ShowLaidOut(payment));
    EXPECT_EQ(payment.label(17)->text(), QStringLiteral("采购 (付款)"));
    EXPECT_EQ(foreOf(payment.label(17)), MagentaColour);
    // The second line's -300 shows as 300 without its sign, then 120.5 paid and 179.5 open. The
    // first line's 100 and 200 must not appear.
    EXPECT_EQ(labels(payment, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
              (QStringList{"应    付", "已    付", "未    付", "本次付款", "付款日期", "付款账户", "300", "120.5", "179.5"}));
}

TEST_F(Frm8Test, TheSundryPagesColoursNumberAndLists) {
    // Read before the dialog opens, to be compared with the number on its label and with the next
    // number afterwards.
    const QString next = NextDocNumber(QStringLiteral("ZF"));
    Frm8 income(sundryRequest(SettlementPage::SundryReceipt, nullptr, nullptr));
    ASSERT_TRUE(ShowLaidOut(income));
    EXPECT_FALSE(income.Frame1()->isVisible());
    EXPECT_TRUE(income.Frame2()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), income.text(4)) << "the amount paid now waits";
    EXPECT_EQ(labels(income, {22, 13, 19}), (QStringList{"杂费收款", "本次收款", next}));
    EXPECT_EQ(foreOf(income.label(22)), BlueColour);
    EXPECT_EQ(NextDocNumber(QStringLiteral("ZF")), next); // showing it moved nothing
    EXPECT_EQ(itemsOf(income.combo(3)), (QStringList{"房租", ""}));
    EXPECT_EQ(itemsOf(income.combo(2)), (QStringList{"现金", "银行", ""}));
    // The operator first and chosen, then this shop's others, those who left too.
    EXPECT_EQ(itemsOf(income.combo(4)), (QStringList{"003/钱七", "001/王五", "002/赵六", ""}));
    EXPECT_EQ(income.combo(4)->currentIndex(), 0);

    // The built-in administrator has no entry: no item of his own, the
    // blank chosen.
    EditStartup().OperatorId = AdministratorId;
    Frm8 expense(sundryRequest(SettlementPage::SundryPayment, nullptr, nullptr));
    ASSERT_TRUE(ShowLaidOut(expense));
    EXPECT_EQ(labels(expense, {22, 13}), (QStringList{"杂费付款", "本次付款"}));
    EXPECT_EQ(foreOf(expense.label(22)), MagentaColour);
    EXPECT_EQ(itemsOf(expense.combo(4)), (QStringList{"001/王五", "002/赵六", "003/钱七", ""}));
    // Index 3 is the blank at the end, after the three employees, who now stand in plain code
    // order.
    EXPECT_EQ(expense.combo(4)->currentIndex(), 3);
    Frm8 settlePage(requestFor(WholesaleId));
    ASSERT_TRUE(ShowLaidOut(settlePage));
    // The settlement page's employee list has no blank entry to fall back on, so for the
    // administrator nothing is chosen at all.
    EXPECT_EQ(settlePage.combo(5)->currentIndex(), -1);
}

// Every button of the strip lies whole inside the dialog and none covers
// another, so each takes its own clicks. Each list shows its longest choice
// whole: an employee of a three-character name, an account or a kind of
// four characters.
TEST_F(Frm8Test, TheStripsButtonsSitApartOnEveryPage) {
    // Adds the longest choices the lists must show whole. Both caches are loaded afterwards, so
    // that the dialogs built below can list them.
    employee(11000058, "004", "孙晓雯", 0);
    code(138, 11000062, "现金账户", 0, 3);
    code(113, 11000064, "员工餐费", 0, 2);
    Load_ZLK1Cache();
    Load_ZLYGCache();
    const struct {
        const char *page;
        SettlementRequest request;
        // The two party buttons show on the sundry pages only, which makes four there; the
        // settlement page and the empty request show just 确定 and 退出.
        int buttons;
    } cases[] = {
        {"settlement", requestFor(WholesaleId), 2},
        {"sundry receipt", sundryRequest(SettlementPage::SundryReceipt, nullptr, nullptr), 4},
        {"sundry payment", sundryRequest(SettlementPage::SundryPayment, nullptr, nullptr), 4},
        {"no page", SettlementRequest{}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        Frm8 d(c.request);
        ASSERT_TRUE(ShowLaidOut(d));
        EXPECT_TRUE(AllControlsWhole(d));
        // A closed list shows only its current entry, so every entry is chosen in turn and the
        // whole dialog measured again each time.
        for (QComboBox *list : d.findChildren<QComboBox *>()) {
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                EXPECT_TRUE(AllControlsWhole(d));
            }
        }
        QList<CommandButton *> shown;
        // Hidden buttons are left out, as they may share a place with a visible one without taking
        // its clicks.
        for (CommandButton *button : {d.CMD_HY(), d.CMD_GHS(), d.CMD_Ok(), d.CMD_End()})
            if (button->isVisible())
                shown << button;
        EXPECT_EQ(shown.size(), c.buttons);
        for (CommandButton *button : shown) {
            EXPECT_TRUE(d.rect().contains(button->geometry())) << button->objectName().toStdString();
            // childAt answers the topmost child at that point, so anything lying over the button's
            // middle would be returned in its place.
            EXPECT_EQ(d.childAt(button->geometry().center()), button) << button->objectName().toStdString();
            // A button always intersects itself, so that pair is let through.
            for (CommandButton *other : shown)
                EXPECT_TRUE(other == button || !other->geometry().intersects(button->geometry()))
                    << button->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
}

TEST_F(Frm8Test, AmountBoxesTakeNumbersOnlyAndTheDueIsMirrored) {
    Frm8 d(sundryRequest(SettlementPage::SundryPayment, nullptr, nullptr));
    ASSERT_TRUE(ShowLaidOut(d));
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {{"12a3", "123"}, {"-12.345", "-12.34"}, {"1.2.3", "1.23"}, {"1234567", "123456"}, {"x' ;", ""}};
    // Letters, quotes, blanks and a second point drop out as they are typed: 1.2.3 leaves 1.23.
    // The longest texts kept, -12.34 and 123456, are six characters each, and the digit after them
    // is lost.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, since typed keys would otherwise be added to what the last case left.
        d.text(2)->clear();
        QTest::keyClicks(d.text(2), QString::fromUtf8(c.typed));
        EXPECT_EQ(d.text(2)->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(d.text(4)->text(), QString::fromUtf8(c.kept)); // Text4 follows Text2
    }
    // The copy goes one way and overwrites. The last case left Text2 empty, so typing 9 there
    // makes both boxes 9 and the 5 set by hand is gone.
    d.text(4)->setText(QStringLiteral("5"));
    QTest::keyClicks(d.text(2), QStringLiteral("9"));
    EXPECT_EQ(d.text(4)->text(), QStringLiteral("9"));
}

// An amount box entered by a click offers its whole amount to be typed
// over: the due copied into the amount paid now, then that clicked and
// typed, is the new amount, never both run together. A click into the box
// the keyboard is already in places the caret.
TEST_F(Frm8Test, AnAmountBoxEnteredByAClickIsTypedOver) {
    const struct {
        const char *what;
        SettlementPage page;
        int typedFirst; // the box typed into before, 0: none
        const char *first;
        int clicked;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"paid now after the due", SettlementPage::SundryPayment, 2, "300", 4, "120", "120"},
        {"the due again", SettlementPage::SundryReceipt, 2, "300", 2, "250", "250"},
        {"a payment", SettlementPage::SettleDocument, 1, "50", 1, "80", "80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A settlement needs a real row behind it, while a sundry page needs only its page number.
        Frm8 d(c.page == SettlementPage::SettleDocument ? requestFor(WholesaleId)
                                                        : sundryRequest(c.page, nullptr, nullptr));
        ASSERT_TRUE(ShowLaidOut(d));
        QLineEdit *first = d.text(c.typedFirst);
        QTest::mouseClick(first, Qt::LeftButton);
        TypeText(first, QString::fromUtf8(c.first));
        // The remark is box 3 on the settlement page and box 5 on the sundry pages. The focus has
        // to leave the amounts, or the next click would not count as entering the box.
        QLineEdit *remark = d.text(c.page == SettlementPage::SettleDocument ? 3 : 5);
        QTest::mouseClick(remark, Qt::LeftButton); // away from the amounts
        QLineEdit *box = d.text(c.clicked);
        QTest::mouseClick(box, Qt::LeftButton);
        // The whole amount is selected, so typing replaces it: 300 copied into box 4 and then 120
        // typed gives 120, not 300120.
        EXPECT_EQ(box->selectedText(), box->text());
        TypeText(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        // The box already has the focus, so this click drops the selection and lets a single digit
        // be corrected.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->selectedText().isEmpty()) << "a second click places the caret";
    }
}

TEST_F(Frm8Test, OkRefusesAnEmptyAmountWithAHintAndKeepsWhatWasTyped) {
    // Taken before either dialog opens, so the comparison at the end covers both refusals.
    const QString before = footprint();
    const SaveResult<SavedDocument> settled = settle(requestFor(WholesaleId), [](Frm8 &d) {
        d.text(3)->setText(QStringLiteral("备注"));
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.text(3)->text(), QStringLiteral("备注"));
        EXPECT_EQ(QApplication::focusWidget(), d.text(1)) << "back to the amount missing";
    });
    const SaveResult<SavedDocument> sundry = settle(sundryRequest(SettlementPage::SundryReceipt, &openItems, &lines), [](Frm8 &d) {
        // Only the amount paid now is typed. It does not fill in the due, so OK still finds that
        // one empty and sends the focus there.
        QTest::keyClicks(d.text(4), QStringLiteral("7"));
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.text(4)->text(), QStringLiteral("7"));
        EXPECT_EQ(QApplication::focusWidget(), d.text(2)) << "back to the amount due";
    });
    EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{NoPaymentText, "h"}, {NoSundryAmountText, "h"}}));
    EXPECT_EQ(footprint(), before);
    // A refused OK leaves the answer as it was, and closing with 退出 afterwards reports that
    // nothing changed.
    EXPECT_TRUE(settled.unchanged());
    EXPECT_TRUE(sundry.unchanged());
}

TEST_F(Frm8Test, OkSavesShowsTheResultAndCloses) {
    const SaveResult<SavedDocument> settled = settle(requestFor(PurchaseId), [](Frm8 &d) {
        // 40 of the 300 due is paid, so the document and its row in the list must show 260 open.
        QTest::keyClicks(d.text(1), QStringLiteral("40"));
        d.combo(1)->setCurrentText(QStringLiteral("银行"));
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        // Calls the handler directly, since the button of a hidden dialog can no longer be
        // clicked. A second save would raise the 40 paid to 80 and move the bank's balance again.
        d.CMD_Ok_Click(); // saved once only
    });
    EXPECT_TRUE(settled.saved());
    EXPECT_EQ(cgls(PurchaseId, "SD,WS"), QStringLiteral("40|260"));
    EXPECT_DOUBLE_EQ(balance(Bank), 960);
    EXPECT_EQ(openItems.text(rowOf(PurchaseId), 8), QStringLiteral("260"));
    EXPECT_EQ(settlementRows("11000002", "SS"), QStringLiteral("40"));

    QString number;
    const SaveResult<SavedDocument> sundry =
        settle(sundryRequest(SettlementPage::SundryPayment, &openItems, &lines), [&number](Frm8 &d) {
            // The number is read off the open dialog, to prove that the document is saved under
            // the very number the user saw.
            number = d.label(19)->text();
            QTest::keyClicks(d.text(2), QStringLiteral("90"));
            // Set after the due, because typing in box 2 copies itself into box 4 and would
            // overwrite the 30.
            d.text(4)->setText(QStringLiteral("30"));
            d.combo(3)->setCurrentText(QStringLiteral("房租"));
            d.combo(2)->setCurrentText(QStringLiteral("现金"));
            QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
    EXPECT_TRUE(sundry.saved());
    EXPECT_EQ(sundry.value.number, number);
    // The new item stands in row 1, right below the header, and its first payment is row 1 of the
    // lines.
    EXPECT_EQ(openItems.text(1, 3), number);
    EXPECT_EQ(openItems.text(1, 5), QStringLiteral("房租"));
    EXPECT_EQ(lines.text(1, 5), QStringLiteral("30"));
    EXPECT_EQ(lines.text(1, 6), QStringLiteral("钱七"));
    EXPECT_DOUBLE_EQ(balance(Drawer), 470);
    // A save that worked brings up no message; the closed dialog and the updated lists are the
    // only sign.
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(Frm8Test, WithoutAPageOkDoesNothing) {
    const QString before = footprint();
    const SaveResult<SavedDocument> result = settle(SettlementRequest{}, [](Frm8 &d) {
        EXPECT_FALSE(d.Frame1()->isVisible());
        EXPECT_FALSE(d.Frame2()->isVisible());
        // With no page to save, OK neither closes the dialog nor shows a refusal as an outcome:
        // the answer stays unchanged.
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.result().unchanged());
        // Closed inside the step so that the rejection can be checked here; settle then finds the
        // dialog hidden and does not click again.
        QTest::mouseClick(d.CMD_End(), Qt::LeftButton);
        EXPECT_EQ(d.QDialog::result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(result.unchanged());
    EXPECT_EQ(footprint(), before);
}

// Every write failed in turn from the dialog: the dialog stays open with
// what was typed, the lists unchanged, one message each time.
TEST_F(Frm8Test, AFailedSaveKeepsTheDialogAndTheLists) {
    // Presses OK again and again on the same dialog, failing the first write, then the second, and
    // so on, until a press gets through. With five writes in a save, presses 1 to 5 fail and the
    // sixth saves. Every failed press must leave the database, both lists and the typed text as
    // they were before the first.
    const auto failEachWrite = [&](Frm8 &d, const std::function<QStringList()> &typed) {
        const QString before = footprint();
        const QString listed = listFingerprint(openItems) + listFingerprint(lines);
        const QStringList kept = typed();
        int n = 1;
        // The limit of 60 ends the loop if no press ever saves; the check for acceptance after it
        // then fails.
        for (; n < 60; ++n) {
            SCOPED_TRACE(n);
            folder.clearMessages();
            FailNthWrite(n);
            QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
            // Switched off before anything is checked, so that the failure belongs to this one
            // press.
            FailNthWrite(0);
            if (d.result().saved())
                break;
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(accepted(d));
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(listFingerprint(openItems) + listFingerprint(lines), listed);
            EXPECT_EQ(folder.messageTexts(), QStringList{Failed});
            EXPECT_EQ(typed(), kept);
        }
        // Saving at press 4 or later means that at least three different writes were made to fail,
        // so the loop cannot pass by saving at once.
        EXPECT_GT(n, 3);
        EXPECT_TRUE(accepted(d));
        EXPECT_FALSE(d.isVisible());
    };
    const SaveResult<SavedDocument> settled = settle(requestFor(SundryId), [&](Frm8 &d) {
        QTest::keyClicks(d.text(1), QStringLiteral("20"));
        d.text(3)->setText(QStringLiteral("部分"));
        d.combo(1)->setCurrentText(QStringLiteral("现金"));
        // What must survive a failed save is read through a function, because it is asked for
        // again after each press.
        failEachWrite(d, [&d] { return QStringList{d.text(1)->text(), d.text(3)->text()}; });
    });
    EXPECT_TRUE(settled.saved());

    const SaveResult<SavedDocument> sundry = settle(sundryRequest(SettlementPage::SundryReceipt, &openItems, &lines), [&](Frm8 &d) {
        QTest::keyClicks(d.text(2), QStringLiteral("66"));
        // After the due again, as the copy from box 2 would replace the 6.
        d.text(4)->setText(QStringLiteral("6"));
        d.combo(2)->setCurrentText(QStringLiteral("银行"));
        failEachWrite(d, [&d] { return QStringList{d.text(2)->text(), d.text(4)->text()}; });
    });
    EXPECT_TRUE(sundry.saved());
}

// The database cannot be opened at OK: the settlement page closes, the
// sundry page stays open; only the connection message shows.
TEST_F(Frm8Test, ANoConnectionClosesTheSettlePageOnly) {
    const QString missing = folder.dataFile(QStringLiteral("missing.db"));
    const SaveResult<SavedDocument> settled = settle(requestFor(WholesaleId), [&](Frm8 &d) {
        QTest::keyClicks(d.text(1), QStringLiteral("10"));
        // The file is switched for the click alone, so the dialog opens on the working database
        // and the next part finds it back in place.
        SwitchDatabaseFile(missing, false);
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        SwitchDatabaseFile(QString(), false);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.QDialog::result(), QDialog::Rejected);
    });
    // The page closes as rejected, yet the answer is a rolled back save and not "unchanged", so
    // the caller can tell this from 退出.
    EXPECT_TRUE(settled.rolledBack());
    const SaveResult<SavedDocument> sundry = settle(sundryRequest(SettlementPage::SundryPayment, &openItems, &lines), [&](Frm8 &d) {
        QTest::keyClicks(d.text(2), QStringLiteral("10"));
        SwitchDatabaseFile(missing, false);
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
        SwitchDatabaseFile(QString(), false);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(accepted(d));
        EXPECT_EQ(d.text(2)->text(), QStringLiteral("10"));
    });
    EXPECT_FALSE(sundry.saved());
    // The general failure text must not follow the connection's own message. The loop would also
    // pass on an empty list, so the check after it asks for at least one message.
    for (const QString &text : folder.messageTexts())
        EXPECT_NE(text, Failed);
    EXPECT_FALSE(folder.messages().empty());
}

TEST_F(Frm8Test, ThePartyButtonsTakeThePickersAnswer) {
    // The picker has three answers: a party, an empty party that takes the choice away, and no
    // value when it is left without a pick.
    std::optional<PickedParty> answer = PickedParty{30000001, QStringLiteral("张三")};
    QStringList asked;
    std::vector<PartyPickRequest> requests;
    DialogsEntry().Frm7 = [&](const PartyPickRequest &request) {
        requests.push_back(request);
        // Noted while the picker is open, since SubMode is given back once the button's handler is
        // done.
        asked << SubMode + u' ' + CurrentScreen + u' ' + QString::number(static_cast<int>(request.kind));
        return answer;
    };
    Frm8 d(sundryRequest(SettlementPage::SundryPayment, nullptr, nullptr));
    ASSERT_TRUE(ShowLaidOut(d));
    const auto click = [](CommandButton *button) {
        // A failed ASSERT inside a lambda leaves only the lambda. The test itself goes on, and the
        // checks after the click report the rest.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    click(d.CMD_HY());
    EXPECT_EQ(d.CMD_HY()->tag() + u' ' + d.CMD_HY()->caption(), QStringLiteral("30000001 张三"));
    answer = PickedParty{30000009, QStringLiteral("供货商乙")};
    click(d.CMD_GHS());
    EXPECT_EQ(d.CMD_GHS()->tag() + u' ' + d.CMD_GHS()->caption(), QStringLiteral("30000009 供货商乙"));
    // A document has one party, so picking the supplier puts the member button back to key 0 and
    // its own caption.
    EXPECT_EQ(d.CMD_HY()->tag() + u' ' + d.CMD_HY()->caption(), QStringLiteral("0 会员"));
    answer = PickedParty{}; // the choice taken away
    click(d.CMD_GHS());
    EXPECT_EQ(d.CMD_GHS()->tag() + u' ' + d.CMD_GHS()->caption(), QStringLiteral("0 供货商"));
    answer.reset(); // left without a pick
    click(d.CMD_HY());
    // Leaving without a pick changes nothing: the button was already back at its caption and stays
    // there.
    EXPECT_EQ(d.CMD_HY()->caption(), QStringLiteral("会员"));
    EXPECT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("会员 应收应付 ")));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("供货商 应收应付 ")));
    EXPECT_TRUE(SubMode.isEmpty()); // given back
    ASSERT_EQ(requests.size(), 4u);
    ASSERT_TRUE(requests[0].quickAdd.has_value());
    EXPECT_EQ(requests[0].quickAdd->screen, ScreenId::Receivables);
    EXPECT_EQ(requests[0].kind, PartyPick::Member);
    EXPECT_EQ(requests[1].kind, PartyPick::Supplier);
    // The third request is the second click on the supplier button, made while it still showed the
    // supplier picked before.
    EXPECT_EQ(requests[2].shownKey, 30000009); // the supplier the button showed
    // Each button lists its own kind and offers no 新增.
    EXPECT_EQ(requests[0].list, PartyList::Members);
    EXPECT_EQ(requests[1].list, PartyList::Suppliers);
    EXPECT_EQ(requests[0].addButton, PartyAddButton::None);
    EXPECT_EQ(requests[1].addButton, PartyAddButton::None);
}

// The chosen party's name on its button: whole where the strip left of 确定
// holds it, the other button keeping its own caption whole; a longer name
// ends in "…" and shows whole as the button's tip.
TEST_F(Frm8Test, AChosenPartyShowsItsNameWhole) {
    std::optional<PickedParty> answer;
    // Captures the answer by reference, so each case only assigns a new party before it clicks.
    DialogsEntry().Frm7 = [&](const PartyPickRequest &) { return answer; };
    const struct {
        bool member;
        const char *name;
        bool fits;
    } cases[] = {
        {false, "纺织厂", true},
        {false, "布行甲", true},
        {true, "王丽华", true},
        {false, "上海明华服装辅料有限公司", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each name, so that widths and captions from the case before have no
        // part in the result.
        Frm8 d(sundryRequest(SettlementPage::SundryPayment, nullptr, nullptr));
        ASSERT_TRUE(ShowLaidOut(d));
        answer = PickedParty{30000009, QString::fromUtf8(c.name)};
        CommandButton *chosen = c.member ? d.CMD_HY() : d.CMD_GHS();
        CommandButton *other = c.member ? d.CMD_GHS() : d.CMD_HY();
        QTest::mouseClick(chosen, Qt::LeftButton);
        EXPECT_EQ(chosen->caption(), QString::fromUtf8(c.name));
        // The tip carries the full name even where the button shows it whole, so there is no
        // second rule for short names.
        EXPECT_EQ(chosen->toolTip(), QString::fromUtf8(c.name));
        EXPECT_TRUE(Reachable(chosen));
        EXPECT_TRUE(Reachable(other));
        EXPECT_LE(chosen->geometry().right(), d.CMD_Ok()->x()) << "left of 确定";
        EXPECT_FALSE(chosen->geometry().intersects(other->geometry()));
        // For the long name the check has to come out false, because the caption then ends in "…".
        EXPECT_EQ(bool(AllControlsWhole(d)), c.fits) << "the name whole where it fits";
        if (!c.fits) {
            EXPECT_GT(chosen->width(), other->width()) << "the name takes what the other caption leaves";
        }
    }
}

// 结算 on 应收应付: the row, the right of its class, then the dialog, the
// summary row and the row's lines again.
TEST_F(Frm8Test, SettlingTheSelectedRow) {
    QList<SettlementRequest> opened;
    // Takes the place of the real dialog but saves a true payment of 10 and updates the row. What
    // SettleSelectedRow does afterwards, the summary and the lines, can then be checked against
    // real data.
    const SettlementDialog dialog = [&](const SettlementRequest &r) -> SaveResult<SavedDocument> {
        opened << r;
        const DocumentDraft draft = SettlementDraftOf(payment(ValWhole(r.rowId), "10"), at(12, 0));
        SettlementWritten w;
        const SaveResult<SavedDocument> result = SaveSettlement(draft, &w);
        ShowSettledPayment(*r.openItems, r.row, draft, w.history);
        return result;
    };
    const int summary = openItems.rows() - 1;
    // The header and the summary row hold no document, so both get the request to choose a row and
    // no dialog.
    for (const int row : {0, summary}) {
        folder.clearMessages();
        openItems.setActiveCell(row, 2);
        SettleSelectedRow(openItems, lines, dialog);
        EXPECT_EQ(folder.messageTexts(), QStringList{ChooseRowText});
    }
    // 25E is missing: the purchase is refused, whatever the toolbar showed.
    folder.clearMessages();
    openItems.setActiveCell(rowOf(PurchaseId), 2);
    SettleSelectedRow(openItems, lines, dialog);
    EXPECT_EQ(folder.messages().size(), 1u);
    // The right is checked before the dialog is reached: neither the two rows without a document
    // nor the purchase has opened it.
    EXPECT_TRUE(opened.isEmpty());

    openItems.setActiveCell(rowOf(WholesaleId), 2);
    SettleSelectedRow(openItems, lines, dialog);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].page, SettlementPage::SettleDocument);
    EXPECT_EQ(opened[0].number, QStringLiteral("11000001"));
    EXPECT_EQ(opened[0].kindText, QStringLiteral("批发 收款"));
    EXPECT_EQ(opened[0].direction, MoneyDirection::Received);
    EXPECT_EQ(opened[0].open, QStringLiteral("100"));
    // One header row and one payment.
    ASSERT_EQ(lines.rows(), 2); // the new payment among the row's lines
    EXPECT_EQ(lines.text(1, 5), QStringLiteral("10"));
    // The summary row built again in place of the old one.
    EXPECT_EQ(openItems.rows(), summary + 1);
    EXPECT_TRUE(IsSummaryRow(openItems, summary));
    EXPECT_TRUE(openItems.text(summary, OpenItemColumn::Due).startsWith(QStringLiteral("应收")));

    // With 25E alone the purchase is let through, and the second request shows that the earlier
    // refusal hung on the right and not on the row.
    rights(QStringLiteral("25E"));
    openItems.setActiveCell(rowOf(PurchaseId), 2);
    SettleSelectedRow(openItems, lines, dialog);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(Frm8Test, AClickShowsTheLinesOfADocumentRowOnly) {
    // Gives this document one settlement of 5 on its 50, so that a click on its row has a line to
    // show.
    ASSERT_TRUE(SaveSettlement(SettlementDraftOf(payment(SundryId, "5"), at(9, 0))).saved());
    openItems.setActiveCell(rowOf(SundryId), 3);
    GridSF1_Click(openItems, lines);
    EXPECT_EQ(lines.rows(), 2);
    openItems.setActiveCell(openItems.rows() - 1, 3); // the summary row
    GridSF1_Click(openItems, lines);
    // Only the header is left. The lines of the row clicked before must not stay beside a row they
    // do not belong to.
    EXPECT_EQ(lines.rows(), 1);
    openItems.setActiveCell(rowOf(PurchaseId), 3); // no settlement yet
    GridSF1_Click(openItems, lines);
    EXPECT_EQ(lines.rows(), 1);

    // 结算历史's list holds the same columns three places further right.
    GridModel history;
    history.setRows(2);
    history.setCols(12);
    history.setText(1, 6, QStringLiteral("11000004"));
    history.setText(1, 7, QStringLiteral("日常 付款"));
    history.setText(1, 9, QStringLiteral("50"));
    history.setActiveCell(1, 1);
    ShowSettlementHistory(history, lines, SettlementSource::History);
    ASSERT_EQ(lines.rows(), 2);
    // Due 50, paid 5 and 45 left, found by the number from the history list's own column.
    EXPECT_EQ(lines.text(1, 2) + u',' + lines.text(1, 3) + u',' + lines.text(1, 4), QStringLiteral("50,5,45"));
}

} // namespace

namespace {

// The program's own wiring: 应收应付's 结算 reaches the dialog through
// sales.SettleSelectedRow.
TEST_F(Frm8Test, TheRegisteredSettleOpensTheDialogOnTheRow) {
    // Installs the sales functions in the entry points; the calls through SalesEntry below rely on
    // it.
    RegisterSales();
    openItems.setActiveCell(openItems.rows() - 1, 2);
    SalesEntry().SettleSelectedRow(openItems, lines);
    EXPECT_EQ(folder.messageTexts(), QStringList{ChooseRowText});

    QString shown;
    auto answer = AnswerModal<Frm8>([&shown](Frm8 &dialog) {
        // EditMode is read while the dialog is open, because it is emptied again by the time the
        // call returns.
        shown = dialog.label(17)->text() + u' ' + dialog.label(9)->text() + u' ' + EditMode;
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    openItems.setActiveCell(rowOf(SundryId), 2);
    SalesEntry().SettleSelectedRow(openItems, lines);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(shown, QStringLiteral("日常 (付款) 50 收款付款"));
    EXPECT_TRUE(EditMode.isEmpty()); // given back
    // Left with 退出, so the paid amount is still 0.
    EXPECT_EQ(cgls(SundryId, "SD"), QStringLiteral("0"));
}

} // namespace
