#include "core/programswitches.h"
#include "app/programstart.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlinsoft"));
    ReadProgramSwitches(QApplication::arguments());
    return RunProgram();
}
