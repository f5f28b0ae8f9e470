#include "documents/wholesalepanel.h"

#include "core/vocabulary.h"

WholesalePanel::WholesalePanel(ScreenHost &host)
    : StockDocumentScreen(host, {ScreenId::Wholesale, DocumentKind::Wholesale, QStringLiteral("FrmPF"), RightWholesaleView, RightWholesaleSave,
                                 RightWholesaleEdit, QStringLiteral("PF"), DocNumberTarget::WholesaleButton}) {}

ToolbarPlan WholesalePanel::toolbarPlan() { return PriceDocumentToolbar(facts(), QStringLiteral("实收")); }
