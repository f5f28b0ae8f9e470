#pragma once

#include "masterdata/listscreen.h"

// The screen 客户资料 (FrmKH): members and customers, active ones first,
// with a summary row by member level after the opening.
class CustomersScreen : public ListScreen {
public:
    explicit CustomersScreen(ScreenHost &host);

    // The frame over the screen area and the list's layout.
    void Init_FrmKH(ScreenHost &host);
    // The members by the search box's words; no summary row.
    void Fill_GridKH();
    void CountMembersByLevel();

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmKH(host); }
    // The search bar, the toolbar, the list and its summary row.
    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    bool searchBarShownWithFrames() const override { return true; }
    bool pastesKeptSearchText() const override { return true; }
    void searchTextChanged(const QString &text, SearchMode mode) override;
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // 导出 under its right: the list on the desktop.
    void ExportCustomerList();
};
