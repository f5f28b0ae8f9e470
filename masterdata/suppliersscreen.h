#pragma once

#include "masterdata/listscreen.h"

// The screen 供货资料 (FrmGH): the suppliers. Its toolbar takes the search
// bar into its left end.
class SuppliersScreen : public ListScreen {
public:
    explicit SuppliersScreen(ScreenHost &host);

    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    ToolbarPlan toolbarPlan() override;
};
