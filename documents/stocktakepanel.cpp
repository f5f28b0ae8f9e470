/*
 * Runs the stock-taking screen: it opens on the counted shop's stock, filters rows for 盈亏 and
 * drives the 全部商品 pass. That pass edits the screen's own line grid and reports through callbacks
 * that paint the main window's progress bar and let window events run. The running flag and the
 * disabled frame keep those events from changing the lines midway. Totals and the stored temporary
 * document are brought up to date only after the pass has ended.
 */
#include "documents/stocktakepanel.h"

#include "core/linegridcolumns.h"
#include "core/numbers.h"
#include "core/reentryguard.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/documenttotals.h"
#include "documents/stocktakecounting.h"
#include "documents/tempdocumentstore.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <algorithm>
#include <limits>

namespace {

// The main window's progress frame shows a pass; window events run at each
// step so that the bar paints.
PassProgress hostProgress() {
    PassProgress progress;
    progress.start = [](std::int64_t maximum) {
        ScreenHost *host = Host();
        if (!host)
            return;
        // The bar counts in int while the pass counts in 64 bits, so a larger maximum is cut to
        // the int limit; the step cuts its values to match, and the bar then just stays full.
        host->PB1()->setRange(0, static_cast<int>(std::min<std::int64_t>(maximum, std::numeric_limits<int>::max())));
        host->PB1()->setValue(0);
        host->FrmPB()->raise();
        host->FrmPB()->show();
        QApplication::processEvents();
    };
    progress.step = [](std::int64_t value) {
        if (ScreenHost *host = Host())
            host->PB1()->setValue(static_cast<int>(std::min<std::int64_t>(value, host->PB1()->maximum())));
        QApplication::processEvents();
    };
    progress.finish = [] {
        if (ScreenHost *host = Host())
            host->FrmPB()->hide();
    };
    return progress;
}

} // namespace

StockTakePanel::StockTakePanel(ScreenHost &host)
    : StockDocumentScreen(host, StockDocumentFactsOf(DocumentKind::StockTake, DocNumberTarget::StockTakeButton)) {}

ToolbarPlan StockTakePanel::toolbarPlan() { return LineCommandsToolbar(facts(), true); }

void StockTakePanel::open() {
    // The counted shop's stock of every product under the totals.
    std::int64_t shop = header().shop.key();
    UpdateProductTotals_PD(1, shop, &m_totals);
    showNextNumber();
    defaultEmployee();
    RefreshDateButton();
    placeSearchBarAndToolbar();
}

bool StockTakePanel::run(ToolbarButton button) {
    if (button != ToolbarButton::JG)
        return StockDocumentScreen::run(button);
    ToggleDiffRows(m_lines);
    return true;
}

void StockTakePanel::butPD_AllCP_Click() {
    // A click delivered by the pass's own event processing finds the flag set and leaves here,
    // before it touches the lines.
    ReentryGuard guard(m_allProductsRunning);
    if (!guard.entered())
        return;
    {
        // Nothing else changes the lines while the pass lets events run.
        const InputBlock block;
        if (m_frame)
            m_frame->setEnabled(false);
        // A shop button without a key counts this shop.
        const std::int64_t shop = header().shop.tag.isEmpty() ? Startup().ThisShopId : header().shop.key();
        ToggleAllProducts_GridPD(m_lines, method(), shop, hostProgress());
        if (m_frame)
            m_frame->setEnabled(true);
    }
    UpdateDocumentTotals(DocumentKind::StockTake, m_lines, m_totals);
    SaveTempDocument(DocumentKind::StockTake, header(), m_lines, false);
    ShellEntry().ResetSearchBox();
}

void StockTakePanel::GridPD_Shuliang() { ::GridPD_Shuliang(m_lines, method()); }

void ToggleDiffRows(GridModel &grid) {
    grid.setRedraw(false);
    // The heading row is not hidden here, so its height serves as the height for rows shown again.
    const int height = grid.rowHeight(0);
    bool someHidden = false;
    for (int r = 1; r < grid.rows() && !someHidden; ++r)
        someHidden = grid.rowHeight(r) == 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (someHidden) {
            grid.setRowHeight(r, height);
            continue;
        }
        const QString mark = grid.tag(r, LineGrid::StockTakeDifference);
        // A group tagged 0, 0, 1 with a last difference of -2 keeps just its last row; were that
        // difference 0, the whole group would go. Rows with another tag stay visible.
        const bool superseded = mark == QStringLiteral("0");
        const bool noDifference = mark == QStringLiteral("1") && Val(grid.text(r, LineGrid::StockTakeDifference)) == 0;
        if (superseded || noDifference)
            grid.setRowHeight(r, 0);
    }
    grid.setRedraw(true);
    grid.refresh();
}
