// Writes the large shop's working database to a file, for trying the
// program itself at that size: make_large_shop FILE (FILE must not exist).
#include "benchmarks/caches/largeshop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 || QFileInfo::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: make_large_shop FILE   (a file that does not exist yet)\n");
        return 2;
    }
    BuildLargeShop(QString::fromLocal8Bit(argv[1]));
    return 0;
}
