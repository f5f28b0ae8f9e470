/*
 * Fills the table of dialog entry points, so that callers open a dialog through the table without
 * including its class. The three entries for Frm5 share one instance that is kept between
 * openings, while the others call a static opener or a plain function.
 */
#include "dialogs/dialogsregistration.h"

#include "dialogs/frm1.h"
#include "dialogs/frm2barcode.h"
#include "dialogs/frm5.h"
#include "dialogs/frm6.h"
#include "dialogs/frm7.h"
#include "dialogs/frmd.h"
#include "dialogs/frmk.h"
#include "ui/entrypoints/dialogs.h"

void RegisterDialogs() {
    DialogEntryPoints &dialogs = DialogsEntry();
    // The call is made only for its effect: instance() builds the picker if there is none yet, so
    // a later opening finds it ready.
    dialogs.Load_Frm5 = [] { Frm5::instance(); };
    dialogs.Open_Frm5 = [](const ProductPickRequest &request) { return Frm5::instance().Open_Frm5(request); };
    // The tracking report's product.
    dialogs.Frm5 = []() -> std::optional<FilterPick> {
        ProductPickRequest request;
        request.command = LineCommand::PickProduct;
        request.tracking = true;
        const std::optional<ProductPick> pick = Frm5::instance().Open_Frm5(request);
        // No pick and a pick without a tracked product both end as an empty answer.
        const std::optional<TrackedProduct> tracked = pick ? TrackedProductOf(*pick) : std::nullopt;
        return tracked ? std::optional<FilterPick>(tracked->pick) : std::nullopt;
    };
    dialogs.Frm6 = [](const EmployeePickRequest &request) { return Frm6::Open_Frm6(request); };
    dialogs.Frm7 = [](const PartyPickRequest &request) { return Frm7::Open_Frm7(request); };
    dialogs.Frm1 = [](const ListPickRequest &request) { return Frm1::Open_Frm1(request); };
    dialogs.Frm2 = [](const QString &current) { return Frm2Barcode::Open_Frm2(current); };
    dialogs.Frmd = [](const DatePickRequest &request) { return Frmd::Open_Frmd(request); };
    dialogs.Frmk = [] { ShowReceiptLookup(); };
    dialogs.Frmk_PostRights = [](std::int64_t postKey, const QString &postName) { ShowPostRights(postKey, postName); };
    dialogs.Frmk_Remark = [](const RemarkRequest &request) { return ShowRemark(request); };
}
