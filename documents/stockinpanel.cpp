#include "documents/stockinpanel.h"

#include "core/vocabulary.h"

StockInPanel::StockInPanel(ScreenHost &host)
    : StockDocumentScreen(host, {ScreenId::StockIn, DocumentKind::StockIn, QStringLiteral("FrmRK"), RightStockInView, RightStockInSave,
                                 RightStockInEdit, QStringLiteral("RK"), DocNumberTarget::StockInButton}) {}

ToolbarPlan StockInPanel::toolbarPlan() { return LineCommandsToolbar(facts(), false); }

void StockInPanel::open() {
    using Step = void (StockInPanel::*)();
    for (const Step step : {Step(&StockInPanel::RefreshDateButton), Step(&StockInPanel::showNextNumber),
                            Step(&StockInPanel::defaultEmployee), Step(&StockInPanel::placeSearchBarAndToolbar)}) {
        try {
            (this->*step)();
        } catch (...) {
        }
    }
}
