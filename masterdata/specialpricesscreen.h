#pragma once

#include "masterdata/categoryfilter.h"
#include "masterdata/listscreen.h"

// The screen 商品特价 (FrmTJ): this shop's products with their special
// prices, beside the category filter; its search bar scans barcodes or
// searches as its toggle says. Typed prices wait in the product cache for
// the toolbar's 保存.
class SpecialPricesScreen : public ListScreen, public CategoryFiltered {
public:
    explicit SpecialPricesScreen(ScreenHost &host);

    // The frame from the screen area's left to the category filter.
    void Init_FrmTJ(ScreenHost &host);
    // The list refilled; the category filter's classes and colour group
    // chosen no more.
    void Fill_GridTJ();
    // mode 0: the search box; 1: the category filter.
    void Filter_GridTJ(int mode);

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmTJ(host); }
    // The search bar, the category filter, the toolbar, the list.
    void open() override;
    void opened() override;
    QList<QFrame *> frames() const override;
    SearchBarUse searchBarUse() const override { return SearchBarUse::Scan; }
    void searchTextChanged(const QString &text, SearchMode mode) override;
    // Enter takes no codes here.
    SearchEnter searchEntered(const QString &, SearchMode) override { return SearchEnter::Ignored; }
    void categoryFilterChanged() override { Filter_GridTJ(1); }
    ToolbarPlan toolbarPlan() override;
    // 保存 writes the typed special prices, then the list is filled again.
    bool run(ToolbarButton button) override;
    // 导出 under its right: the list on the desktop.
    void ExportSpecialPrices();
    void Save_ZLCP_TJSS();

private:
    ScreenHost &m_host;
    bool m_saving = false;
};
