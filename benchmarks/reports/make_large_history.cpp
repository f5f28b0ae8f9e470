// Writes the large shop with a year of trade to a file, for the report
// benchmarks and for trying the reports at that size:
// make_large_history FILE (FILE must not exist).
#include "benchmarks/reports/largehistory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 || QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: make_large_history FILE   (a file that does not exist yet)\n");
        return 2;
    }
    BuildLargeHistory(QString::fromLocal8Bit(argv[1]));
    return 0;
}
