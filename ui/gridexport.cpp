/*
 * Runs a workbook export from its file name to the closing sound or message. ExportGrid holds the
 * window's commands while the grid writes and passes the grid's progress on to the host's bar. It
 * does not call ListExportAllowed, so a caller that needs those tests runs them first. One flag
 * serves all exports, whichever grid they write.
 */
#include "ui/gridexport.h"

#include "caches/formatnow.h"
#include "core/messagebox.h"
#include "core/reentryguard.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"
#include "ui/gridheader.h"
#include "ui/screenhost.h"

#include <QDir>
#include <QProgressBar>
#include <optional>

namespace {

bool g_exporting = false;

} // namespace

QString ExportFileName(const QString &name) {
    return QDir(Startup().DesktopPath).filePath(name + FormatNow(3) + QStringLiteral(".xlsx"));
}

QString ExportGrid(GridModel &grid, const WorkbookExport &how) {
    ReentryGuard guard(g_exporting);
    // The refusal is silent: the caller gets the same empty path as after a failure, but no
    // message.
    if (!guard.entered())
        return {};
    bool written = false;
    const QString path = ExportFileName(how.name);
    {
        // The window's commands wait while the file is written, frame or none.
        std::optional<HostProgress> frame;
        // Just one of the two is filled, and it is released at the block's end, before the message
        // or sound.
        std::optional<InputBlock> blocked;
        if (how.showsProgress)
            frame.emplace(100);
        else
            blocked.emplace();
        // The working copies are in no view: their progress reaches the bar here.
        const QMetaObject::Connection moved =
            QObject::connect(&grid, &GridModel::progress, &grid, [](const QString &text, int percent) {
                if (ScreenHost *host = Host())
                    ShowGridProgress(host->PB1(), text, percent);
            });
        written = grid.exportWorkbook(path, how.withHeaderRows);
        // The grid outlives this call; a connection left behind would report the next export
        // twice.
        QObject::disconnect(moved);
    }
    if (!written) {
        ShowMessage(how.failureMessage, how.failureType);
        return {};
    }
    if (how.sound == ExportSound::Exported)
        PlayExportedSound();
    else
        PlayExcelSound();
    return path;
}

bool ListExportAllowed(const GridModel &list, const QString &right, const QString &emptyMessage) {
    if (HasRight(right) <= 0)
        return false;
    if (list.rows() >= 2)
        return true;
    if (!emptyMessage.isEmpty())
        ShowMessage(emptyMessage, QStringLiteral("h"));
    return false;
}
