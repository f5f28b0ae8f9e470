/*
 * Puts stock-out documents on the shared stock document screen with the plain line-command
 * toolbar.
 */
#include "documents/stockoutpanel.h"

#include "core/vocabulary.h"

StockOutPanel::StockOutPanel(ScreenHost &host)
    : StockDocumentScreen(host, StockDocumentFactsOf(DocumentKind::StockOut, DocNumberTarget::StockOutButton)) {}

ToolbarPlan StockOutPanel::toolbarPlan() { return LineCommandsToolbar(facts(), false); }
