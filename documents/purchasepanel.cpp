#include "documents/purchasepanel.h"

#include "core/vocabulary.h"

PurchasePanel::PurchasePanel(ScreenHost &host)
    : StockDocumentScreen(host, {ScreenId::Purchase, DocumentKind::Purchase, QStringLiteral("FrmCG"), RightPurchaseView, RightPurchaseSave,
                                 RightPurchaseEdit, QStringLiteral("CG"), DocNumberTarget::PurchaseButton}) {}

ToolbarPlan PurchasePanel::toolbarPlan() { return PriceDocumentToolbar(facts(), QStringLiteral("实付")); }

void PurchasePanel::open() {
    placeSearchBarAndToolbar();
    RefreshDateButton();
    showNextNumber();
    defaultEmployee();
}
