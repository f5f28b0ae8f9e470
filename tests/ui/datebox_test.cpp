/*
 * Sends clicks and keys to the date box and compares the cell, the messages and whether the box is
 * still open. A click or a first digit opens an editor over cell (1, 1), and Enter, a calendar day
 * or leaving the box hands its text back to the cell. Text that is no date brings one hint and
 * leaves the cell as it was. SetUp replaces the message presenter and the source of today's date,
 * both shared beyond the fixture, so that hints are collected and today is fixed.
 */
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "tests/support/testfolder.h"
#include "tests/support/useractions.h"
#include "ui/gridcelleditor.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

// A date box as the forms lay it out (a one-cell date grid), clicked and
// typed into key by key: the date typed is the date the cell takes.
namespace {

class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answer comes back at once, so a refused date does not hold the test up in a dialog;
        // the text is kept for comparison.
        SetMessagePresenter([this](const QString &text, const QString &) {
            messages << text;
            return 1;
        });
        SetGridToday([] { return QDate(2026, 12, 16); });
        window.resize(300, 80);
        view = new GridView(&window);
        view->setGeometry(20, 20, 120, 22);
        // The model keeps a geometry of its own, set here to the view's rectangle so that the two
        // agree.
        view->model().setGeometry(view->geometry());
        InitDateGrid(view->model(), 0, 1, 0, QStringLiteral("Left"));
        ASSERT_TRUE(ShowLaidOut(window));
    }
    // Both functions stay installed after the fixture is gone, and the presenter holds its this
    // pointer, so they are taken out after each test.
    void TearDown() override {
        SetMessagePresenter({});
        SetGridToday({});
    }

    QString cell() const { return view->model().text(1, 1); }
    // The open editor (one closed waits hidden for its deletion).
    GridCellEditor *editor() const {
        // Searched anew on each call, because every opening may bring another editor; null means
        // that the box is closed.
        for (GridCellEditor *e : view->viewport()->findChildren<GridCellEditor *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // The application must exist before the first widget.
    struct Application {
        // Declared above window, and therefore constructed before it.
        Application() { EnsureApplication(); }
    } application;
    QWidget window;
    // A child of window, which deletes it.
    GridView *view = nullptr;
    QStringList messages;
};

// Year, month and day may be parted by "-", "/" or ".", but by the same sign both times, so
// "2026-1/5" is refused. Without separators all eight digits are needed: "20261201" passes and
// "202612" does not. The day must exist, so February 29 is taken for 2028 and refused for 2026.
// What is typed replaces the old text, and the cell gets month and day with two digits.
TEST_F(DateBoxTest, TheDateTypedIsTheDateTaken) {
    const struct {
        const char *before;
        const char *keys;
        const char *after; // the cell once Enter is pressed
        bool refused;      // the hint shows and the box stays open
    } cases[] = {
        {"", "2026-12-01", "2026-12-01", false},
        {"2025-06-30", "2026-12-01", "2026-12-01", false},
        {"", "2026-1-5", "2026-01-05", false},
        {"", "20261201", "2026-12-01", false},
        {"", "2026/12/1", "2026-12-01", false},
        {"", "2026.12.01", "2026-12-01", false},
        {"", "2028-2-29", "2028-02-29", false},
        {"", "2026-1x-05", "2026-01-05", false}, // a letter is not taken
        {"", "", "2026-12-16", false},           // Enter alone: the date shown, today
        {"2025-06-30", "", "2025-06-30", false},
        {"2025-06-30", "2026-02-30", "2025-06-30", true},
        {"", "2026-2-29", "", true},
        {"", "2026-13-01", "", true},
        {"", "202612", "", true},
        {"", "2026-1/5", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        view->model().setText(1, 1, QString::fromLatin1(c.before));
        messages.clear();
        ClickCell(*view, 1, 1);
        ASSERT_NE(editor(), nullptr) << "the click opens the date box";
        // TypeKeys() is given no widget, so the keys reach the box only if the focus lies inside
        // the editor.
        EXPECT_TRUE(editor()->isAncestorOf(QApplication::focusWidget()));
        TypeKeys(QString::fromLatin1(c.keys));
        PressKey(Qt::Key_Return);
        EXPECT_EQ(cell(), QString::fromLatin1(c.after));
        EXPECT_EQ(messages, c.refused ? QStringList{DateWrongText} : QStringList{});
        EXPECT_EQ(editor() != nullptr, c.refused);
        if (editor()) {
            auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.keys)) << "what was typed stays to be corrected";
            // Escape closes the refused box without writing, so the cell still has the value from
            // before the click.
            PressKey(Qt::Key_Escape);
            EXPECT_EQ(cell(), QString::fromLatin1(c.after));
        }
        // The next case needs a closed box to click on, hence an assertion that ends the test.
        ASSERT_EQ(editor(), nullptr);
    }
}

TEST_F(DateBoxTest, ADigitOnTheBoxStartsTheDateAndEmptyingItEmptiesTheBox) {
    view->model().setText(1, 1, QStringLiteral("2025-06-30"));
    view->setFocus();
    view->model().setActiveCell(1, 1);
    // No click comes first: the first digit opens the box and must itself be kept, or the year
    // would lack its 2.
    TypeKeys(QStringLiteral("2026-1-5"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(cell(), QStringLiteral("2026-01-05"));

    ClickCell(*view, 1, 1);
    // One Backspace is enough for all ten characters. Enter on the emptied box then clears the
    // cell without a hint, whereas Enter on an untouched box over an empty cell takes today.
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(cell(), QString());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DateBoxTest, ADayChosenFromTheCalendarIsTaken) {
    view->model().setText(1, 1, QStringLiteral("2026-1-5"));
    ClickCell(*view, 1, 1);
    ASSERT_NE(editor(), nullptr);
    auto *drop = editor()->findChild<QToolButton *>();
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop, Qt::LeftButton);
    // The calendar is looked up below the editor, so it has to be a descendant of it even while it
    // shows.
    auto *calendar = editor()->findChild<QCalendarWidget *>();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 5)) << "it opens on the box's date";
    ASSERT_NE(editor(), nullptr) << "the box stays open while the calendar shows";
    // The next day by the arrow key, taken by Enter.
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(), QStringLiteral("2026-01-06"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DateBoxTest, LeavingTheBoxTakesADateAndKeepsTheCellForAnyOtherText) {
    // Destroyed before window, as a local of the test, so the parent does not delete it a second
    // time.
    QLineEdit other(&window);
    other.setGeometry(160, 20, 100, 22);
    other.show();
    // The order of the cases matters: the second one expects the date that the first one left in
    // the cell. Unlike Enter, leaving with a wrong date closes the box after the hint.
    const struct {
        const char *keys;
        const char *after;
        bool refused;
    } cases[] = {
        {"2026-12-01", "2026-12-01", false},
        {"2026-02-30", "2026-12-01", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        messages.clear();
        ClickCell(*view, 1, 1);
        TypeKeys(QString::fromLatin1(c.keys));
        QTest::mouseClick(&other, Qt::LeftButton);
        shown_window_detail::settle();
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(cell(), QString::fromLatin1(c.after));
        EXPECT_EQ(messages, c.refused ? QStringList{DateWrongText} : QStringList{});
    }
}

} // namespace
