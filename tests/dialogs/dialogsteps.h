#pragma once

// What the tests of shown windows do as the user does (clicks on cells and
// buttons, typing, a dialog worked to its end in its own loop) and what
// they check of a window laid out (every control inside it, lists that fit
// their box). Over tests/support/shownwindow.h.

#include "tests/support/shownwindow.h"
#include "tests/support/useractions.h"
#include "ui/gridview.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

// AnswerModal for a step that ends the dialog, as the user's last click or
// key does: a dialog the step leaves open is a failure, closed so that its
// loop returns and the failure shows instead of a hang.
template <typename Dialog>
[[nodiscard]] ModalAnswer AnswerUntilClosed(std::function<void(Dialog &)> step, int timeoutMs = 10000) {
    return AnswerModal<Dialog>(
        [step = std::move(step)](Dialog &dialog) {
            step(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << dialog.windowTitle().toStdString() << " still open after the step";
                static_cast<QDialog &>(dialog).reject();
            }
        },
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
    // Every widget between the control and its window clips it: a box cut
    // by the edge of the frame it sits on is cut for the user too. Only its
    // one-pixel border may lie behind an edge the box fills from end to end.
    const QWidget *window = control->window();
    for (const QWidget *holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect at(control->mapTo(holder, QPoint(0, 0)), control->size());
        if (at.isEmpty() || !holder->rect().contains(at.adjusted(1, 1, -1, -1)))
            return ::testing::AssertionFailure()
                   << name.toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                   << at.height() << " outside " << (holder == window ? "its window" : "the frame it sits on")
                   << " of " << holder->width() << "x" << holder->height();
        if (holder == window)
            break;
    }
    return ::testing::AssertionSuccess();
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

// Every control of the window reachable, and every caption of its buttons
// and check boxes shown whole at the program's font.
inline ::testing::AssertionResult AllControlsWhole(const QWidget &window) {
    if (const ::testing::AssertionResult reachable = AllControlsReachable(window); !reachable)
        return reachable;
    QStringList cut;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const bool box = qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button);
        // A push button draws its caption between margins of four pixels.
        const int needed = box ? button->sizeHint().width() : button->fontMetrics().horizontalAdvance(button->text()) + 8;
        if (needed > button->width())
            cut << QStringLiteral("%1 '%2' needs %3 of its %4 pixels")
                       .arg(button->objectName(), button->text())
                       .arg(needed)
                       .arg(button->width());
    }
    // A list of choices shows its chosen item whole beside its arrow.
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        if (!combo->isVisible() || combo->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (needed > field.width())
            cut << QStringLiteral("%1 '%2' needs %3 of its %4 pixels")
                       .arg(combo->objectName(), combo->currentText())
                       .arg(needed)
                       .arg(field.width());
    }
    if (!cut.isEmpty())
        return ::testing::AssertionFailure() << cut.join(QStringLiteral("; ")).toStdString();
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

