#pragma once

// What a test of a shown window does as the user does it: keys to whatever
// has the keyboard, text typed into a box, clicks on a grid's cells. The
// journeys and the tests of single dialogs and screens share them.

#include "tests/support/shownwindow.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// What the desktop's window manager does: when the window that had the
// keyboard goes (a dialog closed or hid), the window under it takes it back:
// the modal dialog still open, else the main window, else another window.
inline void KeepAWindowActive() {
    if (QApplication::activeWindow())
        return;
    QWidget *window = QApplication::activeModalWidget();
    if (!window && MainWindowWidget() && MainWindowWidget()->isVisible())
        window = MainWindowWidget();
    if (!window) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = top->windowType();
            if (top->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
                window = top;
                break;
            }
        }
    }
    if (!window)
        return;
    window->activateWindow();
    // A dialog hidden to be kept (the product editor) still holds the
    // keyboard for Qt, and activateWindow() asks nothing of a window whose
    // dialog holds it: the window asks for it itself.
    if (window->windowHandle())
        window->windowHandle()->requestActivate();
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Where a key goes: the focused widget of the active window, or the window
// itself when none of its widgets can take the focus (a dialog that hid its
// boxes), as Qt delivers keys.
inline QWidget *KeyboardOwner() {
    KeepAWindowActive();
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
}

// Text typed into the box: plain characters as keys, Chinese as the input
// method hands it over (a box that takes no input method, a read-only one,
// gets none of it).
inline void TypeText(QWidget *box, const QString &text) {
    ASSERT_NE(box, nullptr) << "nothing to type into";
    qsizetype from = 0;
    while (from < text.size()) {
        const bool plain = text.at(from).unicode() < 0x80;
        qsizetype to = from;
        while (to < text.size() && (text.at(to).unicode() < 0x80) == plain)
            ++to;
        const QString run = text.mid(from, to - from);
        if (plain) {
            QTest::keyClicks(box, run);
        } else if (box->testAttribute(Qt::WA_InputMethodEnabled)) {
            QInputMethodEvent committed;
            committed.setCommitString(run);
            QCoreApplication::sendEvent(box, &committed);
        }
        from = to;
    }
}

// Keys typed key by key to whatever has the keyboard at each key, as a
// keyboard does: the first may open an editor that takes the rest.
inline void TypeKeys(const QString &keys) {
    for (const QChar key : keys) {
        QWidget *owner = KeyboardOwner();
        ASSERT_NE(owner, nullptr) << "nothing has the keyboard";
        TypeText(owner, QString(key));
    }
}

// A key pressed where the keyboard is.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *owner = KeyboardOwner();
    ASSERT_NE(owner, nullptr) << "nothing has the keyboard";
    QTest::keyClick(owner, key, modifiers);
}

// The middle of a grid's cell, which must show inside the grid: a cell laid
// out or scrolled out of reach fails, as the user could not click it either.
inline QPoint ReachableCell(GridView &view, int row, int col) {
    const QRect cell = view.cellRect(row, col);
    EXPECT_TRUE(view.isVisible() && cell.isValid() && view.viewport()->rect().contains(cell.center()))
        << "cell " << row << "," << col << " of " << view.objectName().toStdString() << " cannot be reached ("
        << (view.isVisible() ? "shown" : "hidden") << ", at " << cell.x() << "," << cell.y() << " " << cell.width()
        << "x" << cell.height() << " in " << view.viewport()->width() << "x" << view.viewport()->height() << ")";
    return cell.center();
}

// The first column right of the fixed one that shows: where the user
// clicks to choose a row of a list whose first columns are hidden keys.
inline int FirstShownColumn(const GridView &view) {
    const GridModel &g = view.model();
    for (int col = 1; col < g.cols(); ++col)
        if (g.columnWidth(col) > 0 || (col == g.cols() - 1 && g.extendLastCol()))
            return col;
    return 0;
}

// The cell clicked as the user clicks it.
inline void ClickCell(GridView &view, int row, int col) {
    KeepAWindowActive();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ReachableCell(view, row, col));
    shown_window_detail::settle();
}

// The cell double-clicked as the user does: the press and release of the
// first click, then the double-click and its release.
inline void DoubleClickCell(GridView &view, int row, int col) {
    KeepAWindowActive();
    const QPoint at = ReachableCell(view, row, col);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    shown_window_detail::settle();
}
