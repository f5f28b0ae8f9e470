// The program's start and end as a shop leaves it at night, in a process of
// its own so that its exit (the static objects going after main) is seen
// by the test: the login form, then 员工练习 or 登 录 as 管理员, the title
// bar's close and 是; or 退 出 at the login form. Exits with the program's
// own status; 3 when a step found nothing to click.

#include "app/programstart.h"
#include "controls/picturebutton/virauc.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/windowplacement.h"
#include "ui/zmsg.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

QString g_route; // practice, working or login

void fail(const char *what) {
    std::fprintf(stderr, "programexit_driver: %s\n", what);
    QCoreApplication::exit(3);
}

// Runs the step once the condition holds, looking again every 20 ms; a
// step that never comes fails the run after ten seconds.
void when(const std::function<bool()> &ready, const std::function<void()> &step, const char *what, int tries = 500) {
    if (ready()) {
        step();
        return;
    }
    if (tries == 0) {
        fail(what);
        return;
    }
    QTimer::singleShot(20, [=] { when(ready, step, what, tries - 1); });
}

Frm0 *loginShown() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *login = qobject_cast<Frm0 *>(window); login && login->isVisible())
            return login;
    return nullptr;
}

// Clicked as the user would: on the window shown and laid out.
void click(QWidget *widget) {
    if (!WaitUntilLaidOut(*widget)) {
        fail("a window that never was laid out");
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void closeTheWindow() {
    // 是 in the question the close asks, once it shows.
    when([] { return ZMSG::current() && ZMSG::current()->isVisible(); },
         [] { click(ZMSG::current()->confirmButton()); }, "no exit question");
    auto *window = qobject_cast<Fmin *>(MainWindowWidget());
    click(window->MME1(0));
}

void drive() {
    when([] { return loginShown() != nullptr; },
         [] {
             Frm0 *login = loginShown();
             if (g_route == QLatin1String("login")) {
                 click(login->CMD_END());
                 return;
             }
             when([] { return MainWindowWidget() && MainWindowWidget()->isVisible(); }, closeTheWindow,
                  "no main window");
             click(g_route == QLatin1String("practice") ? login->But_Lianxi() : login->CMD_START());
         },
         "no login form");
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    g_route = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("practice");
    QTimer::singleShot(0, drive);
    return RunProgram();
}
