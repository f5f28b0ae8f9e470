#include "masterdata/suppliersscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

SuppliersScreen::SuppliersScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Suppliers, QStringLiteral("FrmGH"), RightSuppliersView) {}

void SuppliersScreen::open() { placeSearchBarAndToolbar(); }

void SuppliersScreen::opened() { Subsystems().shell.ResetSearchBox(); }

ToolbarPlan SuppliersScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.placeSearchFrame = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightSuppliersExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightSuppliersDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightSuppliersModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightSuppliersAdd})};
    return plan;
}
