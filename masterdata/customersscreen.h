#pragma once

#include "masterdata/listscreen.h"

// The screen 客户资料 (FrmKH): members and customers.
class CustomersScreen : public ListScreen {
public:
    explicit CustomersScreen(ScreenHost &host);

    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    bool searchBarShownWithFrames() const override { return true; }
    bool pastesKeptSearchText() const override { return true; }
    ToolbarPlan toolbarPlan() override;
};
