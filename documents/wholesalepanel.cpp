/*
 * Sets up the stock document screen for wholesale documents, with a toolbar that carries their
 * kind's payment caption.
 */
#include "documents/wholesalepanel.h"

#include "core/documentkindrules.h"
#include "core/vocabulary.h"

WholesalePanel::WholesalePanel(ScreenHost &host)
    : StockDocumentScreen(host, StockDocumentFactsOf(DocumentKind::Wholesale, DocNumberTarget::WholesaleButton)) {}

ToolbarPlan WholesalePanel::toolbarPlan() {
    return PriceDocumentToolbar(facts(), KindRulesOf(facts().kind).paymentCaption);
}
