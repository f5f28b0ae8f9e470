#include "dialogs/dialogsregistration.h"

#include "dialogs/frm5.h"
#include "ui/entrypoints.h"

void RegisterDialogs() {
    DialogEntryPoints &dialogs = Subsystems().dialogs;
    dialogs.Load_Frm5 = [] { Frm5::instance(); };
    dialogs.Open_Frm5 = [](const ProductPickRequest &request) { return Frm5::instance().Open_Frm5(request); };
    // The tracking report's product.
    dialogs.Frm5 = []() -> std::optional<FilterPick> {
        ProductPickRequest request;
        request.command = LineCommand::PickProduct;
        request.report = ScreenId::ProductTrack;
        const std::optional<ProductPick> pick = Frm5::instance().Open_Frm5(request);
        const std::optional<TrackedProduct> tracked = pick ? TrackedProductOf(*pick) : std::nullopt;
        return tracked ? std::optional<FilterPick>(tracked->pick) : std::nullopt;
    };
}
