// Lays out a program folder: databases, Settings.ini and resource folders.
#include "caches/demoshop.h"
#include "core/programfolder.h"
#include "platform/sqlitedb.h"

#include <QCoreApplication>
#include <cstdio>

// Lays out the folder named by the single argument, handing SeedDemoShop to the layout as its
// seeding function. The exit code is 2 for a wrong argument count, 1 for a DbError and 0 on
// success.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orl_makefolder <program folder>\n");
        return 2;
    }
    try {
        LayOutProgramFolder(args[1], SeedDemoShop);
    } catch (const DbError &e) {
        std::fprintf(stderr, "orl_makefolder: %s\n", e.what());
        return 1;
    }
    return 0;
}
