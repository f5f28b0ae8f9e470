/*
 * Turns the stock-in lines shown in a report's second grid into the label workbook and tells the
 * operator how it went. The right, the re-entry guard and the row count are checked in that order
 * before the progress frame opens. The outcome of the writing then picks a message, a notice or a
 * sound.
 */
#include "reports/labelsheetexport.h"

#include "core/messagebox.h"
#include "core/notices.h"
#include "core/popupcommands.h"
#include "core/reentryguard.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"
#include "reportengine/labelsheet.h"
#include "reportengine/reportdefinition.h"
#include "ui/screenhost.h"

namespace {

const QString NothingToExport = QStringLiteral("没 有 可 导 出 的 数 据");

} // namespace

void ExportLabelSheet(const ReportContext &report) {
    if (HasRight(RightLabelDataExport) <= 0)
        return;
    static bool running = false;
    ReentryGuard guard(running);
    if (!guard.entered())
        return;
    const GridModel &lines = report.grids[2];
    if (lines.rows() <= 1) {
        report.notice(NoticeNoData, NothingToExport);
        return;
    }
    // The working sheet is never shown; it lives for one export.
    GridModel sheet;
    LabelSheetOutcome outcome = LabelSheetOutcome::Failed;
    {
        // The inner block ends the progress frame before the outcome is reported. Row 0 is the
        // header, so a grid of 11 rows counts 10 steps.
        HostProgress progress(lines.rows() - 1);
        outcome = WriteLabelSheet(lines, sheet, LabelDataSheetPath(), [&progress](int row) { progress.step(row); });
    }
    switch (outcome) {
    case LabelSheetOutcome::NoLines: break;
    case LabelSheetOutcome::TooManyPieces: ShowMessage(QStringLiteral("||条码数量太多，不能导出"), QStringLiteral("h")); break;
    case LabelSheetOutcome::Failed: ShowMessage(QStringLiteral("||导 出 失 败"), QStringLiteral("h")); break;
    case LabelSheetOutcome::Written: PlayExportedSound(); break;
    case LabelSheetOutcome::WrittenWithoutPieces:
        PlayExportedSound();
        report.notice(NoticeNoData, NothingToExport);
        break;
    }
}
