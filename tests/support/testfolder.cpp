/*
 * Surrounds a test with a program folder of its own: state is reset first, then clock, databases,
 * application path and message presenter are set, and the destructor takes the hooks away.
 */
#include "tests/support/testfolder.h"

#include "core/clock.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "tests/support/programstate.h"

#include <QApplication>

TestProgramFolder::TestProgramFolder() {
    EnsureApplication();
    ResetProgramState();
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0)));
    LayOutProgramFolder(path());
    SwitchDatabaseFile(QString(), false);
    FailNthWrite(0);
    EditStartup().AppPath = path();
    SetMessagePresenter([this](const QString &text, const QString &type) {
        m_messages.emplace_back(text, type);
        return m_answer;
    });
}

TestProgramFolder::~TestProgramFolder() {
    ResetProgramState();
    SwitchDatabaseFile(QString(), false);
    FailNthWrite(0);
    // The presenter captures this object, so it must not stay installed once the folder is gone.
    SetMessagePresenter({});
    SetFixedClock(std::nullopt);
}

void EnsureApplication() {
    if (!QApplication::instance()) {
        // QApplication keeps a reference to argc and uses argv while it lives, so both are static.
        static int argc = 1;
        static char name[] = "orl_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}
