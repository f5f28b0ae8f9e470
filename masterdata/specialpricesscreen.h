#pragma once

#include "masterdata/listscreen.h"

// The screen 商品特价 (FrmTJ): the special prices; its search bar scans
// barcodes or searches as its toggle says.
class SpecialPricesScreen : public ListScreen {
public:
    explicit SpecialPricesScreen(ScreenHost &host);

    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::Scan; }
    ToolbarPlan toolbarPlan() override;
};
