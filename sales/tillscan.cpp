/*
 * Turns one scanned code into a priced retail line, going from lookup to pricing to writing, and
 * reports success only when the list has grown.
 */
#include "sales/tillscan.h"

#include "core/modewords.h"
#include "core/notices.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"
#include "sales/retaillines.h"
#include "ui/entrypoints/common.h"
#include "ui/entrypoints/documents.h"

#include <optional>

bool ScanIntoRetailLines(GridModel &lines, const QString &code, const RetailPricer &price, RetailLedger *ledger) {
    // Holds the scan command until the function returns, covering lookup and writing alike.
    const ModeWordScope scanning({std::nullopt, LineCommand::Scan, std::nullopt});
    std::optional<RetailLineWrite> line = DocumentsEntry().TillLineOf(0, code);
    if (!line)
        return false;
    line->prices = price(line->productIndex, line->tagPrice);
    const int before = lines.rows();
    lines.setRedraw(false);
    AddLine_GridLS(lines, *line, ledger);
    lines.setRedraw(true);
    lines.refresh();
    // The row count tells whether a line was added; without one, neither notice nor sound follows.
    if (lines.rows() <= before)
        return false;
    // The writer chose the line's place and made it the active row.
    lines.ensureVisible(lines.activeRow(), 1);
    HideNotice(ProductNotFoundNotice);
    PlayDoneSound();
    return true;
}
