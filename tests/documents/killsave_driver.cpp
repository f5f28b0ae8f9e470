// Saves a member's retail sales and recharges into the program folder given, one
// SaveDocument each, until it has saved the number given or is killed. The kill test starts it and kills it at random
// moments. Exits 1 when a sale fails.
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "tests/documents/killsavesale.h"
#include "documents/documentidentity.h"
#include "documents/documentsave.h"
#include "members/membersregistration.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: killsave_driver <program folder> <sales>\n");
        return 2;
    }
    AppPath = QString::fromLocal8Bit(argv[1]);
    SwitchDatabaseFile(QString(), false);
    ThisShopId = SeedShopKey;
    OperatorId = KillSaveOperator;
    Load_ZLK1Cache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    RegisterMembers(); // the member's figures move in each save's unit
    const int sales = QString::fromLocal8Bit(argv[2]).toInt();
    const std::int64_t cash = Find_ZLK1Key(137, QStringLiteral("现金"));
    for (int i = 0; i < sales; ++i) {
        // The number the till would show: the counter's next.
        const QString number = NextDocNumber(RetailSeries);
        if (!SaveDocument(KillSaveSale(i, number, cash), {}).saved()) {
            std::fprintf(stderr, "sale %d was not saved\n", i);
            return 1;
        }
    }
    return 0;
}
