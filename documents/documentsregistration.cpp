/*
 * Connects the document code to the rest of the program at startup. RegisterDocuments registers
 * the five panels, tells the journal which shop wholesale books to, fills the table of document
 * entry points and installs the search box's steps. The installed functions capture nothing and
 * look up their screen when called, so registration can come before the screens exist. Two helpers
 * do that lookup: one for a screen of a kind, one for its line entry.
 */
#include "documents/documentsregistration.h"

#include "caches/shopstockfigures.h"
#include "core/journal.h"
#include "documents/accountpostings.h"
#include "documents/documentdeletion.h"
#include "documents/documentidentity.h"
#include "documents/documentsave.h"
#include "documents/documentsearch.h"
#include "documents/headerrows.h"
#include "documents/documenttotals.h"
#include "documents/lineentry.h"
#include "documents/purchasepanel.h"
#include "documents/stockdocumentscreen.h"
#include "documents/stockcheck.h"
#include "documents/stockinpanel.h"
#include "documents/stockoutpanel.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "documents/todaymembers.h"
#include "documents/wholesalepanel.h"
#include "ui/entrypoints/documents.h"
#include "ui/screenhost.h"

namespace {

// The document screen of a kind, the till's too; null before it exists.
DocumentScreen *documentScreen(DocumentKind kind) {
    // Two things can end in null here: a kind that maps to no screen, and a screen that is not
    // there yet. Callers have to test for it.
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    return id ? ScreenOf<DocumentScreen>(*id) : nullptr;
}

// The line entry of a kind's stock document screen; the till's scans (and
// a kind whose screen does not exist) go through the documents' own.
LineEntry &lineEntryFor(DocumentKind kind) {
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    if (StockDocumentScreen *screen = id ? ScreenOf<StockDocumentScreen>(*id) : nullptr)
        return screen->lineEntry();
    // Created on first use and then shared by every call that finds no stock document screen, so
    // the returned reference stays valid after the function ends.
    static LineEntry tillEntry;
    return tillEntry;
}

} // namespace

void RegisterDocuments() {
    RegisterScreen<StockTakePanel>(ScreenId::StockTake, BuildStep::FrmPD);
    RegisterScreen<StockInPanel>(ScreenId::StockIn, BuildStep::FrmRK);
    RegisterScreen<StockOutPanel>(ScreenId::StockOut, BuildStep::FrmCK);
    RegisterScreen<WholesalePanel>(ScreenId::Wholesale, BuildStep::FrmPF);
    RegisterScreen<PurchasePanel>(ScreenId::Purchase, BuildStep::FrmCG);

    // A head office or branch forwards what 商品批发 books to the shop on its
    // shop button.
    JournalSources sources = CurrentJournalSources();
    sources.wholesaleShop = [] {
        // The shop is read from the live header at each call, so a change on the shop button
        // counts at once; without the screen the answer is 0.
        StockDocumentScreen *wholesale = ScreenOf<StockDocumentScreen>(ScreenId::Wholesale);
        return wholesale ? wholesale->header().shop.key() : std::int64_t{0};
    };
    SetJournalSources(sources);

    DocumentEntryPoints &documents = DocumentsEntry();
    documents.RefreshDateButton = [](DocumentKind kind) {
        if (DocumentScreen *screen = documentScreen(kind))
            screen->RefreshDateButton();
    };
    // Hands out a pointer into the screen's own model, not a copy: the screen keeps ownership, and
    // null means that there is no screen.
    documents.LineModel = [](DocumentKind kind) -> GridModel * {
        DocumentScreen *screen = documentScreen(kind);
        return screen ? &screen->LineModel() : nullptr;
    };
    documents.Init_DocumentGrids = [] {
        // Screens not yet built are passed over, so this can run when just some of the five exist.
        for (const ScreenId id :
             {ScreenId::StockTake, ScreenId::StockIn, ScreenId::StockOut, ScreenId::Wholesale, ScreenId::Purchase})
            if (StockDocumentScreen *screen = ScreenOf<StockDocumentScreen>(id))
                screen->Init_Grid(true);
    };
    // The kind is fixed to the retail sale here, as the caller gives just a shop and a code.
    documents.TillLineOf = [](std::int64_t shopKey, const QString &code) {
        return lineEntryFor(DocumentKind::RetailSale).TillLineOf(shopKey, code);
    };
    documents.DeleteOrUndo_PFLS = [](DocumentDeletion mode, std::int64_t key) { return DeleteOrUndo_PFLS(mode, key); };
    documents.DeleteOrUndo_CGLS = [](DocumentDeletion mode, std::int64_t key) { return DeleteOrUndo_CGLS(mode, key); };
    documents.DeleteRetailDocument = [](std::int64_t key) { return DeleteRetailDocument(key); };
    documents.Check_KCSS = [](std::int64_t shopKey, const GridModel &lines) { return Check_KCSS(shopKey, lines); };
    documents.GetDocumentNumber = [](const SaveContext &context, const DocumentDraft &draft) {
        return GetDocumentNumber(context, draft);
    };
    documents.Append_CGLS = [](const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures) {
        Append_CGLS(context, draft, figures);
    };
    documents.Update_CGLS = [](const SaveContext &context, const DocumentDraft &draft) {
        return Update_CGLS(context, draft);
    };
    documents.Update_ZLK1_Accounts = [](const SaveContext &context, const DocumentDraft &draft, const QString &date,
                                        const QString &time, std::int64_t documentKey) {
        return Update_ZLK1_Accounts(context, draft, date, time, documentKey);
    };
    documents.AppendTodayMember = [](const DocumentDraft &draft) { AppendTodayMember(draft); };
    documents.SaveDocument = [](const DocumentDraft &draft, const SaveCallbacks &callbacks) {
        return SaveDocument(draft, callbacks);
    };
    // The stock screens' search box scans into their lines.
    DocumentSearchCodeSteps().addLineByBarcode = [](DocumentKind kind, GridModel &lines, std::int64_t shop,
                                                    const QString &code) {
        return lineEntryFor(kind).AddLineByBarcode(kind, lines, shop, code);
    };
    // This is the overload that finds the screen's models by kind; it does nothing when the screen
    // is missing.
    DocumentSearchCodeSteps().updateDocumentTotals = [](DocumentKind kind) { UpdateDocumentTotals(kind); };
    DocumentSearchCodeSteps().saveTempDocument = [](DocumentKind kind, bool headerOnly) {
        SaveTempDocument(kind, headerOnly);
    };
}
