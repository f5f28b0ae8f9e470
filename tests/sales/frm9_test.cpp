/*
 * Drives the checkout dialog with keys, clicks and typed amounts, and checks its payment lines,
 * the payments it hands to the save and the answer it returns. The fixture puts a lambda in the
 * SaveDocument entry point that counts the calls, keeps the payments and returns the outcome the
 * test has set. Most tests call checkout(), which arms a step for the modal dialog, opens it and
 * returns its answer, so the step has finished before the assertions after the call run.
 */
#include "sales/frm9.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/database.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/documents.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

class Frm9Test : public CacheFixture {
protected:
    Frm9Test() {
        // The application object must exist before any widget is built; the payment methods the
        // dialog offers come from the cache loaded next.
        EnsureApplication();
        Load_ZLK1Cache();
        DocumentsEntry().SaveDocument = [this](const DocumentDraft &draft, const SaveCallbacks &callbacks) {
            ++saves;
            paid = draft.payments;
            // Runs while the dialog is still waiting for its save, which lets a test send input at
            // exactly that moment.
            if (during)
                during();
            SaveResult<SavedDocument> result(outcome, SavedDocument{33000001, QStringLiteral("11000001")});
            if (result.saved() && callbacks.afterSave)
                callbacks.afterSave();
            return result;
        };
    }

    // The received field is the sum the payment lines have to cover: with 100 here, 150 in cash
    // leaves -50 on the open line and 80 is refused.
    static DocumentDraft sale(const QString &amount) {
        DocumentDraft d;
        d.operation = SaveOperation::RetailSale;
        d.kind = DocumentKind::RetailSale;
        d.header.till.received = amount;
        return d;
    }
    // Writes straight into the model, so the editor's key handling is not exercised, but the open
    // amount is still recalculated.
    static void pay(Frm9 &dialog, int row, const QString &amount) {
        dialog.lines().model().setText(row, PaymentLines::AmountColumn, amount);
    }
    // A key pressed where the focus is, as the cashier types.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // The checkout opened on the draft as the till opens it, the step run
    // in it once it is shown and laid out; a step that leaves it open
    // closes it with Esc. Answers what the checkout answered.
    SaveResult<SavedDocument> checkout(const DocumentDraft &draft, const std::function<void(Frm9 &)> &step) {
        // Armed before the dialog opens, because OpenFrm9 does not return until the checkout has
        // closed.
        auto answer = AnswerModal<Frm9>([step](Frm9 &dialog) {
            step(dialog);
            // Esc goes to the dialog itself, so it does not matter which widget the step left
            // focused.
            if (dialog.isVisible())
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        const SaveResult<SavedDocument> result = OpenFrm9(draft);
        // If the checkout never opened, none of the expectations in the step would run and the
        // test could pass without checking anything.
        EXPECT_TRUE(answer.answered());
        return result;
    }

    EntryPointRecorder entryPoints;
    int saves = 0;
    DraftPayments paid;
    // Read anew at each save, so a step can make the first try fail and the next succeed in the
    // same dialog.
    SaveOutcome outcome = SaveOutcome::Saved;
    std::function<void()> during;
};

// The first checkout pays 150 on 100 and saves once, and only for Enter with Control alone. The
// second leaves by Esc, which answers rolled back and must not reach SaveDocument.
TEST_F(Frm9Test, CtrlEnterSettlesAndEscLeaves) {
    const SaveResult<SavedDocument> settled = checkout(sale(QStringLiteral("100")), [this](Frm9 &dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.Grid1()) << "the cash amount waits for the cashier";
        EXPECT_EQ(dialog.lines().model().activeRow(), PaymentLines::CashRow);
        EXPECT_EQ(dialog.LabFuHao()->text(), "+");
        pay(dialog, PaymentLines::CashRow, QStringLiteral("150"));
        EXPECT_EQ(dialog.lines().model().text(dialog.lines().openRow(), PaymentLines::AmountColumn), "-50")
            << "a typed amount recalculates";
        QTest::keyClick(&dialog, Qt::Key_Return);
        press(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(saves, 0) << "Enter alone and Ctrl+Shift+Enter do nothing";
        EXPECT_TRUE(dialog.isVisible());
        press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(settled.outcome, SaveOutcome::Saved);
    // The cash line goes out as typed, not cut down to the 100 due; the surplus travels as the
    // open amount, 100 - 150 = -50.
    EXPECT_EQ(paid.methods.value(0).amount, "150");
    EXPECT_EQ(paid.openAmount, "-50");

    const SaveResult<SavedDocument> left = checkout(sale(QStringLiteral("100")), [](Frm9 &dialog) {
        press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(left.rolledBack());
    EXPECT_EQ(saves, 1);
}

// The click on OK calls SaveDocument, which calls during, so the Ctrl+Enter, Esc and close() below
// arrive nested inside the running save. Had Ctrl+Enter got through, saves would have gone past 1.
TEST_F(Frm9Test, NothingGetsThroughWhileTheSaveRuns) {
    bool stillOpen = false;
    const SaveResult<SavedDocument> result = checkout(sale(QStringLiteral("100")), [&](Frm9 &dialog) {
        pay(dialog, PaymentLines::CashRow, QStringLiteral("100"));
        during = [&] {
            QTest::keyClick(&dialog, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.close();
            // Taken inside the save, because the dialog closes once the save has succeeded.
            stillOpen = dialog.isVisible();
            EXPECT_TRUE(InputBlocked()) << "the window's commands wait";
        };
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(saves, 1) << "saved once";
    EXPECT_TRUE(result.saved());
    EXPECT_FALSE(InputBlocked());
}

TEST_F(Frm9Test, ARefusalKeepsTheLinesAndAFailedSaveShowsThemAgain) {
    const SaveResult<SavedDocument> result = checkout(sale(QStringLiteral("100")), [this](Frm9 &dialog) {
        // 80 against 100 leaves 20 open, so OK is refused before SaveDocument is called and saves
        // stays 0.
        pay(dialog, PaymentLines::CashRow, QStringLiteral("80"));
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||不能结单，有未结款。")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Grid1()->isVisible());
        EXPECT_EQ(dialog.lines().model().activeRow(), PaymentLines::CashRow);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Grid1());

        // A failed save: the save has said so; the lines and OK show again
        // as they stood, the cash amount waits, and OK tries once more.
        outcome = SaveOutcome::RolledBack;
        pay(dialog, PaymentLines::CashRow, QStringLiteral("100"));
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_EQ(saves, 1);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_TRUE(Reachable(dialog.Grid1()));
        EXPECT_TRUE(Reachable(dialog.CMD_Ok()));
        EXPECT_FALSE(dialog.Label1()->isVisible()) << "nothing covers the lines";
        EXPECT_FALSE(dialog.PB1()->isVisible());
        EXPECT_EQ(dialog.lines().model().text(PaymentLines::CashRow, PaymentLines::AmountColumn), "100");
        EXPECT_EQ(QApplication::focusWidget(), dialog.Grid1());
        EXPECT_EQ(dialog.lines().model().activeRow(), PaymentLines::CashRow);
        EXPECT_FALSE(dialog.result().saved());

        outcome = SaveOutcome::Saved;
        // Nothing is typed again before this click, so the 100 that reaches paid comes from the
        // lines kept through the failed save.
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_EQ(saves, 2);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(paid.methods.value(0).amount, "100");
}

// Typed on the grid: the first key opens the cell's editor, the rest go to it.
TEST_F(Frm9Test, TheAmountCellRefusesASeventhCharacterAndLetters) {
    checkout(sale(QStringLiteral("100")), [](Frm9 &dialog) {
        GridView *grid = dialog.Grid1();
        // The open editor's line (a closed one may linger hidden until deleted).
        const auto line = [grid]() -> QLineEdit * {
            for (QLineEdit *l : grid->viewport()->findChildren<QLineEdit *>())
                if (l->isVisible())
                    return l;
            return nullptr;
        };
        // The cases run in order in one dialog. The seventh character of 1234567 is dropped,
        // letters after 12 are ignored, and a leading letter does not stop the 5 behind it. The
        // lone x changes nothing, so the 5 of the case before it remains.
        const struct {
            const char *typed;
            const char *kept; // the cash amount after Enter
        } cases[] = {{"1234567", "123456"}, {"12abc", "12"}, {"a5", "5"}, {"x", "5"}};
        for (const auto &c : cases) {
            dialog.lines().model().setActiveCell(PaymentLines::CashRow, PaymentLines::AmountColumn);
            for (const QChar key : QString::fromLatin1(c.typed)) {
                // Chosen again for each key, because an accepted first key moves the typing from
                // the grid to its editor.
                QWidget *target = grid->editing() ? static_cast<QWidget *>(line()) : grid;
                ASSERT_NE(target, nullptr);
                QTest::keyClick(target, key.toLatin1());
            }
            // A refused key may leave no editor open, and Enter on a cell that is not being edited
            // would open one.
            if (grid->editing())
                QTest::keyClick(line(), Qt::Key_Return);
            EXPECT_EQ(dialog.lines().model().text(PaymentLines::CashRow, PaymentLines::AmountColumn),
                      QString::fromLatin1(c.kept))
                << c.typed;
        }
    });
}

// An amount opened for editing by a double click, Enter or F2 offers its
// whole text to be typed over; a key typed on the cell starts afresh.
TEST_F(Frm9Test, AnAmountOpenedForEditingIsTypedOver) {
    checkout(sale(QStringLiteral("100")), [](Frm9 &dialog) {
        GridView &grid = *dialog.Grid1();
        const GridModel &model = dialog.lines().model();
        const auto cash = [&] { return model.text(PaymentLines::CashRow, PaymentLines::AmountColumn); };
        // The last entry only selects the cell, so there the first digit typed has to open the
        // editor and replace the old amount.
        const std::function<void()> opens[] = {
            [&] { DoubleClickCell(grid, PaymentLines::CashRow, PaymentLines::AmountColumn); },
            [&] {
                ClickCell(grid, PaymentLines::CashRow, PaymentLines::AmountColumn);
                PressKey(Qt::Key_F2);
            },
            [&] {
                ClickCell(grid, PaymentLines::CashRow, PaymentLines::AmountColumn);
                PressKey(Qt::Key_Return);
            },
            [&] { ClickCell(grid, PaymentLines::CashRow, PaymentLines::AmountColumn); },
        };
        int step = 0;
        for (const std::function<void()> &open : opens) {
            SCOPED_TRACE(step);
            // Each round starts from 50 and then types 60, 61, 62 or 63. Text added to the old
            // amount would give something like 5060, and a different number per round cannot be
            // confused with an earlier result.
            ClickCell(grid, PaymentLines::CashRow, PaymentLines::AmountColumn);
            TypeKeys(QStringLiteral("50"));
            PressKey(Qt::Key_Return);
            ASSERT_EQ(cash(), "50");
            open();
            const QString amount = QString::number(60 + step++);
            TypeKeys(amount);
            PressKey(Qt::Key_Return);
            EXPECT_EQ(cash(), amount);
        }
    });
}

TEST_F(Frm9Test, FewerThanThreeMethodsRefuseToOpen) {
    // Takes one row out of the payment methods, which leaves too few. The cache must be loaded
    // again because the checkout goes by the cached methods, not by the table.
    sql(QStringLiteral("UPDATE ZLK1 SET TY=1 WHERE Z0=137 AND S1='存款'"));
    Load_ZLK1Cache();
    // Should the checkout open after all, closing it makes the test fail instead of hanging.
    auto never = AnswerModal<Frm9>([](Frm9 &dialog) {
        ADD_FAILURE() << "the checkout opened";
        dialog.close();
    });
    EXPECT_TRUE(OpenFrm9(sale(QStringLiteral("100"))).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{PaymentMethodsRefusalText});
    EXPECT_EQ(saves, 0);
}

TEST_F(Frm9Test, TheAmountsShowInsideTheDialog) {
    checkout(sale(QStringLiteral("168")), [](Frm9 &dialog) {
        const GridModel &model = dialog.lines().model();
        const auto *grid = dialog.findChild<GridView *>(QStringLiteral("Grid1"));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(dialog.rect().contains(grid->geometry())) << "the grid lies inside the dialog";
        int width = 0;
        for (int c = 0; c < model.cols(); ++c)
            width += model.columnWidth(c);
        // Compared with the viewport, which excludes the grid's frame and any vertical scroll bar.
        EXPECT_LE(width, grid->viewport()->width()) << "the amount column ends inside the grid";
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_GT(model.columnWidth(PaymentLines::AmountColumn), 0);
        EXPECT_TRUE(dialog.rect().contains(dialog.CMD_Ok()->geometry())) << "OK can be reached";
    });
}

TEST_F(Frm9Test, EveryPurposeShowsItsLinesAndOkWhole) {
    DocumentDraft recharge = sale(QString());
    recharge.operation = SaveOperation::MemberRecharge;
    recharge.memberMoney.combo = QStringLiteral("500");
    DocumentDraft withdrawal = sale(QString());
    withdrawal.operation = SaveOperation::MemberWithdrawal;
    withdrawal.memberMoney.boxes[18] = QStringLiteral("200");
    for (const DocumentDraft &draft : {sale(QStringLiteral("168")), recharge, withdrawal}) {
        // Built and shown directly, not through OpenFrm9, since only the layout is checked and no
        // answer is needed.
        Frm9 dialog(draft);
        ASSERT_TRUE(ShowLaidOut(dialog));
        SCOPED_TRACE(static_cast<int>(draft.operation));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_TRUE(Reachable(dialog.Grid1()));
    }
}

// Ctrl+Enter has to take in the text still in the editor before it settles. The keys 1, 2 and 0
// make 120, which covers the 100 due, and that same 120 must be what the save receives.
TEST_F(Frm9Test, CtrlEnterSettlesFromTheAmountBeingTyped) {
    const SaveResult<SavedDocument> result = checkout(sale(QStringLiteral("100")), [this](Frm9 &dialog) {
        press(Qt::Key_1); // opens the cash cell's editor
        QLineEdit *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the amount is still being typed";
        EXPECT_TRUE(dialog.Grid1()->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("20"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(paid.methods.value(0).amount, "120");
}

} // namespace
