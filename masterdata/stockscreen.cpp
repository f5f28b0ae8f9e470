#include "masterdata/stockscreen.h"

#include "core/vocabulary.h"
#include "ui/entrypoints.h"

StockScreen::StockScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Stock, QStringLiteral("FrmKC"), RightStockView,
                 {{1, SortBy(SortGrid::List, 7, 1)}, {2, SortBy(SortGrid::List, 8, 1, 9)}}) {}

void StockScreen::open() {
    filterThisShop();
    placeSearchBarAndToolbar();
}

void StockScreen::opened() { Subsystems().shell.ResetSearchBox(); }

ToolbarPlan StockScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::List;
    plan.shopFilter = true;
    plan.rightBlock = {ToolbarItem(TB::PX2, QStringLiteral("吊牌价")), ToolbarItem(TB::PX1, QStringLiteral("数量")),
                       ToolbarItem(TB::B3, QStringLiteral("无货商品")), ToolbarItem(TB::B2, QStringLiteral("缺货商品")),
                       ToolbarItem(TB::B1, QStringLiteral("全部商品"))};
    return plan;
}
