#pragma once

#include "masterdata/listscreen.h"

// The screen 供货资料 (FrmGH): the suppliers, active ones first. Its
// toolbar takes the search bar into its left end.
class SuppliersScreen : public ListScreen {
public:
    explicit SuppliersScreen(ScreenHost &host);

    // The frame over the screen area and the list's layout.
    void Init_FrmGH(ScreenHost &host);
    // The suppliers by the search box's words.
    void Fill_GridGH();

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmGH(host); }
    void open() override;
    void opened() override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    void searchTextChanged(const QString &text, SearchMode mode) override;
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // 导出 under its right: the list on the desktop.
    void ExportSupplierList();
};
