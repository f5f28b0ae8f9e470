#pragma once

#include "core/documentheader.h"
#include "core/vocabulary.h"
#include "reportengine/reportfilter.h"
#include "ui/entrypoint.h"
#include "ui/pickrequests.h"
#include "ui/productpick.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class GridModel;
struct DocumentKindRules;

// What the product picker serves: the line command (LineCommand::New,
// Modify, Insert on stock-taking, Scan on the till, PickProduct for the
// tracking report), the document kind, or the tracking report, the
// document's lines (read only; Modify rewrites their active line through
// the writer) and header. Each confirmed pick runs `write`, which puts the
// lines into the caller's own model and updates its totals and temporary
// document; the tracking report has none and takes the answered pick.
struct ProductPickRequest {
    QString command;
    DocumentKind kind = DocumentKind::RetailSale;
    bool tracking = false; // for the tracking report: a product with its size and colour, no lines
    const GridModel *lines = nullptr;
    const DocumentHeader *header = nullptr;
    std::function<PickWriteResult(const ProductPick &pick)> write;
    // What the picker offers for the kind: its matrix, shops and captions.
    const DocumentKindRules &rules() const;
};

// The remark a document has now, for the remark editor, and the kind of
// the document (its presets are offered first).
struct RemarkRequest {
    QString remark;
    DocumentKind kind = DocumentKind::RetailSale;
};

// Pickers and dialogs. Each picker answers its pick, or none when the user
// chose nothing.
struct DialogEntryPoints {
    EntryPoint<void()> Load_Frm5; // the product picker, loaded with the window
    // The tracking report's product, no line added.
    EntryPoint<std::optional<FilterPick>()> Frm5;
    // The product picker serving a request; returns when it has closed,
    // with the last confirmed pick (none when nothing was confirmed).
    EntryPoint<std::optional<ProductPick>(const ProductPickRequest &request)> Open_Frm5;
    EntryPoint<std::optional<EmployeePick>(const EmployeePickRequest &request)> Frm6; // an employee
    // A member, customer or supplier; a pick of key 0 and no name is the
    // choice taken away ("取消选择").
    EntryPoint<std::optional<PickedParty>(const PartyPickRequest &request)> Frm7;
    // A document screen's method (none when left), or the product's
    // features, each reported to the request as it is added or removed.
    EntryPoint<std::optional<ListPick>(const ListPickRequest &request)> Frm1;
    // A barcode for a cell holding that text: the confirmed text, trimmed
    // and cut before a carriage return; none when left.
    EntryPoint<std::optional<QString>(const QString &current)> Frm2;
    EntryPoint<std::optional<QDate>(const DatePickRequest &request)> Frmd; // a date
    EntryPoint<void()> Frmk;             // receipt lookup (title link)
    // The remark editor on a document's remark: the edited remark, or none
    // when it was left without OK.
    EntryPoint<std::optional<QString>(const RemarkRequest &request)> Frmk_Remark;
    // The rights grid of a post: its key and name.
    EntryPoint<void(std::int64_t postKey, const QString &postName)> Frmk_PostRights;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm5", Load_Frm5);
        v("Frm5", Frm5);
        v("Open_Frm5", Open_Frm5);
        v("Frm6", Frm6);
        v("Frm7", Frm7);
        v("Frm1", Frm1);
        v("Frm2", Frm2);
        v("Frmd", Frmd);
        v("Frmk", Frmk);
        v("Frmk_Remark", Frmk_Remark);
        v("Frmk_PostRights", Frmk_PostRights);
    }
};

// The one set of them, set by the subsystem's Register function.
DialogEntryPoints &DialogsEntry();
