/*
 * Gives the shared stock document screen its purchase facts and payment caption, and on opening
 * renews the date, number and employee once the toolbar stands.
 */
#include "documents/purchasepanel.h"

#include "core/documentkindrules.h"
#include "core/vocabulary.h"

PurchasePanel::PurchasePanel(ScreenHost &host)
    : StockDocumentScreen(host, StockDocumentFactsOf(DocumentKind::Purchase, DocNumberTarget::PurchaseButton)) {}

ToolbarPlan PurchasePanel::toolbarPlan() {
    return PriceDocumentToolbar(facts(), KindRulesOf(facts().kind).paymentCaption);
}

void PurchasePanel::open() {
    placeSearchBarAndToolbar();
    RefreshDateButton();
    showNextNumber();
    defaultEmployee();
}
