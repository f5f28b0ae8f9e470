#include "core/clock.h"
#include "core/programswitches.h"
#include "app/programstart.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv) {
    PinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlinsoft"));
    // Calendars and date editors name months and weekdays in Chinese too.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    ReadProgramSwitches(QApplication::arguments());
    return RunProgram();
}
