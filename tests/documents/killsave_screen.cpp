// The kill-test driver's stock screens: see killsavescreen.h.
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/messagebox.h"
#include "core/startupvalues.h"
#include "documents/documentsregistration.h"
#include "documents/stockdocumentscreen.h"
#include "documents/tempdocumentstore.h"
#include "platform/sqlitedb.h"
#include "tests/documents/killsavescreen.h"
#include "tests/documents/writeprotection.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

// Opens the kind's stock screen on the program folder in argv[1], then either prints its line
// count or saves and is killed. It reads argv[3] unchecked by itself, so the caller has to ensure
// argc >= 4, as the driver's main does. Exit code 0 means the count was printed, 2 that the set-up
// failed, 3 that the save returned alive.
int RunStockDocumentScreen(int argc, char **argv) {
    QApplication app(argc, argv);
    const bool save = std::strcmp(argv[2], KillSaveScreenSave) == 0;
    const auto kind = static_cast<DocumentKind>(QString::fromLocal8Bit(argv[3]).toInt());
    const QString fault = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    if (!id)
        return 2;
    EditStartup().AppPath = QString::fromLocal8Bit(argv[1]);
    SwitchDatabaseFile(QString(), false);
    EditStartup().ThisShopId = SeedShopKey;
    EditStartup().OperatorId = AdministratorId;
    // 保存's question is confirmed; every message is told.
    SetMessagePresenter([](const QString &text, const QString &) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return 1;
    });
    // Set before the screen opens, so that a write of the temporary document fails from the start,
    // while it is being opened too.
    if (fault == QLatin1String(KillSaveFullDisk))
        SetTempDocumentWriteHook([](TempStoreWrite) { throw DbError(QStringLiteral("database or disk is full"), 13); });
    if (fault == QLatin1String(KillSaveReadOnly) && !SetFileOverride(false))
        return 2;
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    RegisterDocuments();

    TestScreenHost host;
    host.build(true, {BuildStep::FrmPD, BuildStep::FrmRK, BuildStep::FrmCK, BuildStep::FrmPF, BuildStep::FrmCG});
    host.OpenScreen(*id);
    if (!ShowLaidOut(host))
        return 2;
    auto *screen = ScreenOf<StockDocumentScreen>(*id);
    if (!screen)
        return 2;
    if (!save) {
        // Row 0 is the header, so 4 rows print lines=3. Messages go to stderr, apart from this.
        std::printf("lines=%d\n", screen->LineModel().rows() - 1);
        return 0;
    }
    // The copy's deletion is the first write after the commit.
    SetTempDocumentWriteHook([](TempStoreWrite write) {
        // SIGKILL cannot be caught, so no destructor or clean-up runs: the document is committed
        // while its copy is still stored.
        if (write == TempStoreWrite::Deletion)
            std::raise(SIGKILL);
    });
    screen->run(ToolbarButton::OK);
    std::fprintf(stderr, "the save ended without the kill\n");
    return 3;
}
