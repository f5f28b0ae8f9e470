#include "masterdata/specialpricesscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

SpecialPricesScreen::SpecialPricesScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::SpecialPrices, QStringLiteral("FrmTJ"), RightSpecialPricesView,
                 {{1, SortBy(SortGrid::List, 16)}, {2, SortBy(SortGrid::List, 6)}, {3, SortBy(SortGrid::List, 5)}}) {}

void SpecialPricesScreen::open() { placeSearchBarAndToolbar(); }

void SpecialPricesScreen::opened() { Subsystems().shell.ResetSearchBox(); }

ToolbarPlan SpecialPricesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(TB::OK, QStringLiteral("保存"), {RightSpecialPricesSave}),
                       ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightSpecialPricesExport}),
                       ToolbarItem(TB::PX1, QStringLiteral("吊牌价")),
                       ToolbarItem(TB::PX2, QStringLiteral("款名")),
                       ToolbarItem(TB::PX3, QStringLiteral("款号"))};
    return plan;
}
