#include "toolbars/toolbarcommands.h"

#include "core/rights.h"
#include "core/vocabulary.h"
#include "toolbars/filtercommands.h"
#include "toolbars/managercommands.h"
#include "toolbars/sortcommands.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarmenus.h"
#include "toolbars/valueentry.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints.h"

#include <functional>

using TB = ToolbarButton;

namespace {

// 新增 and 修改 on 店铺资料 are the shop commands, under the right the
// layout shows them with; elsewhere the record commands.
void shopOr(void (*shopCommand)(), const EntryPoint<void()> &recordCommand) {
    if (CurrentScreen == ScreenTitle::ShopsScreen) {
        if (HasRight(RightShopsView) > 0)
            shopCommand();
        return;
    }
    recordCommand();
}

std::function<void()> clickOf(TB button) {
    EntryPoints &call = Subsystems();
    switch (button) {
    case TB::PRT: return [&call] { call.reports.ButtonPRT_Click(); };
    case TB::XLS: return [&call] { call.reports.ButtonXLS_Click(); };
    case TB::OFC: return [&call] { call.reports.ButtonOFC_Click(); };
    case TB::OK: return [&call] { call.documents.ButtonOK_Click(); };
    case TB::DEL: return [&call] { call.documents.ButtonDEL_Click(); };
    case TB::UPD:
        return [&call] { shopOr([] { Subsystems().masterData.ModifyShop(); }, call.documents.ButtonUPD_Click); };
    case TB::ADD:
        return [&call] { shopOr([] { Subsystems().masterData.AddShop(); }, call.documents.ButtonADD_Click); };
    case TB::A2: return [&call] { call.documents.ButtonA2_Click(); };
    case TB::ZJ: return [&call] { call.documents.ButtonZJ_Click(); };
    case TB::PX: return [&call] { call.documents.ButtonPX_Click(); };
    case TB::A1: return [&call] { call.documents.ButtonA1_Click(); };
    case TB::S1: return [&call] { call.documents.ButtonS1_Click(); };
    case TB::B1: return [&call] { call.documents.Button1_Click(); };
    case TB::B2: return [&call] { call.documents.Button2_Click(); };
    case TB::B3: return [&call] { call.documents.Button3_Click(); };
    case TB::JS: return [&call] { call.sales.ButtonJS_Click(); };
    case TB::QX: return [&call] { call.masterData.ButtonQX_Click(); };
    case TB::SL: return [] { RunValueEntry(ValueButton::Quantity); };
    case TB::SS: return [] { RunValueEntry(ValueButton::Received); };
    case TB::ZK: return [] { RunValueEntry(ValueButton::Discount); };
    case TB::GH: return [] { RunPicker(FilterButton::Supplier); };
    case TB::HY: return [] { RunPicker(FilterButton::Member); };
    case TB::YG: return [] { RunPicker(FilterButton::Employee); };
    case TB::SP: return [] { RunPicker(FilterButton::Product); };
    case TB::M1: return [] { RunPicker(FilterButton::DateFrom); };
    case TB::M2: return [] { RunPicker(FilterButton::DateTo); };
    case TB::PX1: return [] { SortListBy(1); };
    case TB::PX2: return [] { SortListBy(2); };
    case TB::PX3: return [] { SortListBy(3); };
    case TB::PX4: return [] { SortListBy(4); };
    case TB::PX5: return [] { SortListBy(5); };
    case TB::GM: return [] { ButtonGM_Click(); };
    case TB::Phone: return [] { ButtonPhone_Click(); };
    case TB::JG: return [] { ButtonJG_Click(); };
    // The shop filter, the close button, 表, the import and export buttons
    // of the documents and Button4 are never shown; 查询 and the label
    // export act on the press.
    default: return {};
    }
}

} // namespace

void ButtonKK_MouseDown(int x) {
    const CommandButton *query = Toolbar().button(TB::KK);
    if (query && query->onDropDownPart(x))
        ShowMenu_RIQIFANWEI();
    else
        Subsystems().documents.ButtonKKClick();
}

void ButtonSMM_MouseDown(int x) {
    if (CurrentScreen != ScreenTitle::StockInHistoryScreen)
        return;
    const CommandButton *labels = Toolbar().button(TB::SMM);
    if (labels && labels->onDropDownPart(x))
        ShowMenu_TiaoMa();
    else
        Subsystems().reports.Export_LabelSheet();
}

void ConnectToolbarCommands(const ToolbarButtonSet &toolbar) {
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        const auto id = static_cast<TB>(i);
        CommandButton *b = toolbar.button(id);
        if (!b)
            continue;
        if (id == TB::KK || id == TB::SMM) {
            const auto press = id == TB::KK ? ButtonKK_MouseDown : ButtonSMM_MouseDown;
            QObject::connect(b, &CommandButton::mouseDown, b,
                             [press](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int) {
                                 if (button == Qt::LeftButton)
                                     press(x);
                             });
            continue;
        }
        if (std::function<void()> command = clickOf(id))
            QObject::connect(b, &CommandButton::clicked, b, [command] { command(); });
    }
}
