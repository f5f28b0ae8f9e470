#pragma once

#include "core/database.h"
#include "tests/support/shownwindow.h"
#include "tests/support/useractions.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

class ProgramRun;
class QComboBox;
class QTimer;
class ZMSG;

// The first row under the captions whose cells, from the column on, hold
// the texts (blanks around a cell not counting); 0 when none does.
int RowHolding(const GridView *grid, int fromCol, const QStringList &texts);
// A combo box clicked open and the item taken from its list with the arrow
// keys and Enter.
void ChooseItem(QComboBox *box, const QString &item);

// A whole task the way a shop's staff do it: the real program started in a
// program folder laid out as the build lays it out (the demonstration shop
// in the practice database), driven through its windows by clicks and keys,
// every dialog and message box shown as in the program and answered after
// it is laid out; the task ends by reading the rows it wrote.
//
// A dialog nobody answers is a failure: it is closed after a few seconds,
// so a journey that meets an unexpected message fails instead of hanging.
class Journey : public ::testing::Test {
protected:
    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    // ---- the login form ----
    // 员工练习: the practice shop, as the administrator.
    void practice();
    // The employee chosen in the operator box, the password typed, Enter.
    void logIn(const QString &employee, const QString &password = {});
    // The program ends at once (as if killed) and starts again on the same
    // folder, back at the login form.
    void restart();

    // ---- the main window ----
    // A click on the side-bar button (SideBarIndex).
    void open(int sideBarIndex);
    // Typed into the widget that has the keyboard.
    void type(const QString &text);
    // Typed, then Enter.
    void enter(const QString &text = {});
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A left click in the middle of the widget.
    void click(QWidget *widget);
    // The visible button of the toolbar along the bottom with that caption
    // (blanks inside the caption do not count).
    void clickToolbar(const QString &caption);
    // The visible command button of that caption inside the widget (the
    // active screen's frame, a dialog...).
    void clickButton(QWidget *inside, const QString &caption);
    // The screen's visible widget of that type and object name.
    template <typename W>
    W *find(const QString &objectName) const {
        for (W *w : mainWindow()->findChildren<W *>(objectName))
            if (w->isVisible())
                return w;
        ADD_FAILURE() << "nothing visible named " << objectName.toStdString();
        return nullptr;
    }

    // ---- dialogs ----
    // Answers the next modal dialog of the type once it is shown and laid
    // out. Every dialog expected must have shown by the end of the journey.
    template <typename Dialog>
    void expectDialog(std::function<void(Dialog &)> step) {
        m_answers.push_back(AnswerModal<Dialog>(std::move(step), 8000));
    }
    // The next message box: its text (blanks not counting) must hold the
    // words; it is confirmed, or declined when confirm is false.
    void expectMessage(const QString &words, bool confirm = true);
    // What the message box shows, blanks removed.
    static QString messageText(ZMSG &box);
    // 保存's question confirmed, then the hint after the save that its copy
    // could not go.
    void confirmSaveThenHint();
    // The notice the main window shows, "" for none.
    QString notice() const;

    // ---- the rows ----
    // Rows of the database the program works on (the practice or the
    // working one), read on a connection of their own; each row's values
    // joined by "|".
    QStringList rows(const QString &sql, const SqlParams &params = {}) const;
    QString value(const QString &sql, const SqlParams &params = {}) const;
    // The stock this shop holds of the variant that carries the barcode.
    std::int64_t stockOf(const QString &barcode) const;

    QWidget *mainWindow() const;
    QString folder() const { return m_dir.path() + QStringLiteral("/"); }

private:
    void start();
    void stop();
    void watchDialogs();

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramRun> m_run;
    std::deque<ModalAnswer> m_answers;
    QTimer *m_watch = nullptr;
    QWidget *m_watched = nullptr;
    qint64 m_watchedSince = 0;
};
