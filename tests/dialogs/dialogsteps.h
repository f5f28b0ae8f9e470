#pragma once

// What the tests of shown windows do as the user does (clicks on cells and
// buttons, typing, a dialog worked to its end in its own loop) and what
// they check of a window laid out (every control inside it, lists that fit
// their box). Over tests/support/shownwindow.h.

#include "tests/support/shownwindow.h"
#include "ui/gridview.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace dialog_steps_detail {

// Runs the step, then closes a dialog the step left open: a failure, closed
// so that its loop returns and the failure shows instead of a hang.
template <typename Dialog> void runToTheEnd(QDialog &shown, const std::function<void(Dialog &)> &step) {
    auto *dialog = dynamic_cast<Dialog *>(&shown);
    if (!dialog) {
        ADD_FAILURE() << "another dialog showed: " << shown.windowTitle().toStdString();
        shown.reject();
        return;
    }
    step(*dialog);
    if (shown.isVisible()) {
        ADD_FAILURE() << shown.windowTitle().toStdString() << " still open after the step";
        shown.reject();
    }
}

} // namespace dialog_steps_detail

// AnswerModal for a step that ends the dialog, as the user's last click or
// key does. The program's pickers carry no meta-object of their own: for
// them the next modal dialog of any kind is answered, and one of another
// kind is a failure; a step that opens another such dialog answers it with
// AnswerModal of a type that has one.
template <typename Dialog>
[[nodiscard]] ModalAnswer AnswerUntilClosed(std::function<void(Dialog &)> step, int timeoutMs = 10000) {
    using Shown = std::conditional_t<QtPrivate::HasQ_OBJECT_Macro<Dialog>::Value, Dialog, QDialog>;
    return AnswerModal<Shown>(
        [step = std::move(step)](Shown &shown) { dialog_steps_detail::runToTheEnd<Dialog>(shown, step); },
        timeoutMs);
}

// A control the user can reach on the shown window: visible, with a size,
// and wholly inside the window's client area.
inline ::testing::AssertionResult Reachable(const QWidget *control) {
    if (!control)
        return ::testing::AssertionFailure() << "no control";
    const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                          : control->objectName();
    if (!control->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " is hidden";
    const QWidget *window = control->window();
    const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
    if (at.isEmpty() || !window->rect().contains(at))
        return ::testing::AssertionFailure()
               << name.toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
               << " outside its window of " << window->width() << "x" << window->height();
    return ::testing::AssertionSuccess();
}

// The cell clicked as the user clicks it.
inline void ClickCell(GridView &view, int row, int col) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(row, col).center());
}
// The cell double-clicked as the user does: the press and release of the
// first click, then the double-click and its release.
inline void DoubleClickCell(GridView &view, int row, int col) {
    const QPoint at = view.cellRect(row, col).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
}

// Text typed into the box as the user types it: plain characters as keys,
// Chinese as the input method hands it over, a run at a time, to a box
// that takes the input method's text.
inline void TypeText(QWidget *box, const QString &text) {
    qsizetype from = 0;
    while (from < text.size()) {
        const bool plain = text.at(from).unicode() < 0x80;
        qsizetype to = from;
        while (to < text.size() && (text.at(to).unicode() < 0x80) == plain)
            ++to;
        const QString run = text.mid(from, to - from);
        if (plain) {
            QTest::keyClicks(box, run);
        } else if (box->testAttribute(Qt::WA_InputMethodEnabled)) { // a read-only box takes none
            QInputMethodEvent committed;
            committed.setCommitString(run);
            QCoreApplication::sendEvent(box, &committed);
        }
        from = to;
    }
}

// Every control the window shows for input (buttons, boxes, lists of
// choices, text areas) is reachable: inside the window's client area.
inline ::testing::AssertionResult AllControlsReachable(const QWidget &window) {
    QStringList outside;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const bool input = qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QLineEdit *>(control) ||
                           qobject_cast<const QComboBox *>(control) || qobject_cast<const QPlainTextEdit *>(control) ||
                           qobject_cast<const QAbstractSpinBox *>(control);
        // A combo's own line edit and a spin box's lie inside their owner.
        const bool part = qobject_cast<const QComboBox *>(control->parentWidget()) ||
                          qobject_cast<const QAbstractSpinBox *>(control->parentWidget());
        if (!input || part || !control->isVisible())
            continue;
        if (const ::testing::AssertionResult reachable = Reachable(control); !reachable)
            outside << QString::fromStdString(reachable.message());
    }
    if (!outside.isEmpty())
        return ::testing::AssertionFailure() << outside.join(QStringLiteral("; ")).toStdString();
    return ::testing::AssertionSuccess();
}

// A list whose columns fit its box: no horizontal scroll bar once laid out.
inline ::testing::AssertionResult ColumnsFit(GridView &view) {
    if (!view.isVisible())
        return ::testing::AssertionFailure() << "the list is hidden";
    if (view.horizontalScrollBar()->isVisible())
        return ::testing::AssertionFailure() << "the list scrolls sideways: " << view.horizontalScrollBar()->maximum()
                                             << " pixels wider than its box of " << view.viewport()->width();
    return ::testing::AssertionSuccess();
}

// The box's text replaced as the user replaces it: a click into the box,
// everything selected, the new text typed.
inline void Retype(QLineEdit *box, const QString &text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        TypeText(box, text);
}

// The window's button of that caption, reachable, clicked as the user
// clicks it.
inline void ClickButton(QWidget &window, const QString &caption) {
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->text() == caption && button->isVisible()) {
            EXPECT_TRUE(Reachable(button)) << caption.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " shows";
}

// Keys typed as the user types them: each to the widget that has the focus
// as it comes (a cell's editor opened by the first, say).
inline void TypeKeys(const QString &keys) {
    for (const QChar key : keys) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no widget has the focus";
            return;
        }
        QTest::keyClick(focused, key.toLatin1());
    }
}
