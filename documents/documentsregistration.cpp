#include "documents/documentsregistration.h"

#include "documents/purchasepanel.h"
#include "documents/stockinpanel.h"
#include "documents/stockoutpanel.h"
#include "documents/stocktakepanel.h"
#include "documents/wholesalepanel.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

namespace {

// The document screen of a kind, the till's too; null before it exists.
DocumentScreen *documentScreen(DocumentKind kind) {
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    return id ? ScreenOf<DocumentScreen>(*id) : nullptr;
}

} // namespace

void RegisterDocuments() {
    RegisterScreen<StockTakePanel>(ScreenId::StockTake, BuildStep::FrmPD);
    RegisterScreen<StockInPanel>(ScreenId::StockIn, BuildStep::FrmRK);
    RegisterScreen<StockOutPanel>(ScreenId::StockOut, BuildStep::FrmCK);
    RegisterScreen<WholesalePanel>(ScreenId::Wholesale, BuildStep::FrmPF);
    RegisterScreen<PurchasePanel>(ScreenId::Purchase, BuildStep::FrmCG);

    DocumentEntryPoints &documents = Subsystems().documents;
    documents.RefreshDateButton = [](DocumentKind kind) {
        if (DocumentScreen *screen = documentScreen(kind))
            screen->RefreshDateButton();
    };
    documents.LineModel = [](DocumentKind kind) -> GridModel * {
        DocumentScreen *screen = documentScreen(kind);
        return screen ? &screen->LineModel() : nullptr;
    };
}
