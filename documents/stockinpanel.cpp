/*
 * Puts stock-in documents on the shared stock document screen, with the plain line-command toolbar
 * and an opener in guarded steps.
 */
#include "documents/stockinpanel.h"

#include "core/vocabulary.h"

StockInPanel::StockInPanel(ScreenHost &host)
    : StockDocumentScreen(host, StockDocumentFactsOf(DocumentKind::StockIn, DocNumberTarget::StockInButton)) {}

ToolbarPlan StockInPanel::toolbarPlan() { return LineCommandsToolbar(facts(), false); }

void StockInPanel::open() {
    using Step = void (StockInPanel::*)();
    for (const Step step : {Step(&StockInPanel::RefreshDateButton), Step(&StockInPanel::showNextNumber),
                            Step(&StockInPanel::defaultEmployee), Step(&StockInPanel::placeSearchBarAndToolbar)}) {
        // The guard sits inside the loop, so a throwing step loses only its own work.
        try {
            (this->*step)();
        } catch (...) {
        }
    }
}
