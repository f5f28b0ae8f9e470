#pragma once

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/retailline.h"
#include "core/savecallbacks.h"
#include "core/savecontext.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoint.h"

#include <QString>
#include <cstdint>
#include <optional>

class GridModel;

// A document deleted from its history, or deleted and loaded back into its
// entry screen to be corrected and saved again.
enum class DocumentDeletion { Delete = 0, Restore = 1 };

// Stock document screens (purchase, wholesale, stock-in, stock-out, stock-take).
struct DocumentEntryPoints {
    // The date of the document screen of that kind set by its date rule.
    EntryPoint<void(DocumentKind kind)> RefreshDateButton;
    // The line model of the document screen of that kind (the till's too);
    // null before the screen exists.
    EntryPoint<GridModel *(DocumentKind kind)> LineModel;
    // The five stock document line grids laid out again by the size and
    // model options; their lines stay, the totals grids are not touched.
    EntryPoint<void()> Init_DocumentGrids;
    // A wholesale or purchase document deleted from its history, or deleted
    // and restored into its entry screen after the commit (saved); a
    // retail receipt (sale, return, recharge, withdrawal) deleted with its
    // member, account and stock postings taken back.
    EntryPoint<SaveResult<>(DocumentDeletion mode, std::int64_t documentKey)> DeleteOrUndo_PFLS;
    EntryPoint<SaveResult<>(DocumentDeletion mode, std::int64_t documentKey)> DeleteOrUndo_CGLS;
    EntryPoint<SaveResult<>(std::int64_t receiptKey)> DeleteRetailDocument;
    // A code scanned at the till, for the shop of that key (0: this shop):
    // the product, variant, tag price and stock of the new line the till
    // prices and writes; none (after the not-found notice) when no live
    // product or variant carries it.
    EntryPoint<std::optional<RetailLineWrite>(std::int64_t shopKey, const QString &code)> TillLineOf;
    // Whether every product line has a stock record of the shop for its
    // variant: 0, or the first failing row after its message was shown.
    EntryPoint<int(std::int64_t shopKey, const GridModel &lines)> Check_KCSS;

    // The writers a save of another subsystem runs inside its own unit (a
    // member money dialog's direct saves, the settlement dialog). Each
    // takes the unit's context and the save's draft; a failure raises and
    // rolls the caller's unit back.
    // The number every row of the save carries, taken once before the first.
    EntryPoint<QString(const SaveContext &context, const DocumentDraft &draft)> GetDocumentNumber;
    // The header row of the draft's save.
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures)> Append_CGLS;
    // A settlement's payment on the settled document's header row: its new
    // payment detail text.
    EntryPoint<QString(const SaveContext &context, const DocumentDraft &draft)> Update_CGLS;
    // The account balances the draft's payments move: whether one moved.
    EntryPoint<bool(const SaveContext &context, const DocumentDraft &draft, const QString &date, const QString &time,
                    std::int64_t documentKey)>
        Update_ZLK1_Accounts;
    // After the commit: the draft's member or customer among today's served
    // parties.
    EntryPoint<void(const DocumentDraft &draft)> AppendTodayMember;
    // A document of any kind saved from its draft in one unit: the checkout's
    // sale, recharge or withdrawal, a stock screen's document.
    EntryPoint<SaveResult<SavedDocument>(const DocumentDraft &draft, const SaveCallbacks &callbacks)> SaveDocument;

    template <typename Visitor> void visit(Visitor &&v) {
        v("RefreshDateButton", RefreshDateButton);
        v("LineModel", LineModel);
        v("Init_DocumentGrids", Init_DocumentGrids);
        v("DeleteOrUndo_PFLS", DeleteOrUndo_PFLS);
        v("DeleteOrUndo_CGLS", DeleteOrUndo_CGLS);
        v("DeleteRetailDocument", DeleteRetailDocument);
        v("TillLineOf", TillLineOf);
        v("Check_KCSS", Check_KCSS);
        v("GetDocumentNumber", GetDocumentNumber);
        v("Append_CGLS", Append_CGLS);
        v("Update_CGLS", Update_CGLS);
        v("Update_ZLK1_Accounts", Update_ZLK1_Accounts);
        v("AppendTodayMember", AppendTodayMember);
        v("SaveDocument", SaveDocument);
    }
};

// The one set of them, set by the subsystem's Register function.
DocumentEntryPoints &DocumentsEntry();
