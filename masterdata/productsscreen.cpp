/*
 * Runs the product list screen: it fills the grid from the product cache, narrows it by search
 * text and category, and carries out the toolbar's commands. Opening fills the full list, and each
 * later change of the search text filters it again. Commands on a product go by the cache index
 * and ID held in the row, not by the row's position, which changes with sorting. The toolbar plan
 * counts products with missing data and passes the counts on in a button's tag.
 */
#include "masterdata/productsscreen.h"


#include "caches/productcache.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/fzsp.h"
#include "masterdata/listscreen.h"
#include "core/modewords.h"
#include "platform/twips.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/screenhost.h"
#include "ui/gridexport.h"

// Counts a product once, under the first thing it lacks: one without a major class and without
// prices adds to majorClass only. Entries without a product key or a ShopKey are left out, and the
// prices tested are the shop's, not the product's own.
void CountMissingData(MissingDataCounts &counts, const ProductCacheEntry &product) {
    if (product.K1 <= 0 || product.ShopKey <= 0)
        return;
    if (product.DLFL <= 0)
        ++counts.majorClass;
    else if (product.XLFL <= 0)
        ++counts.minorClass;
    else if (product.ShopPurchasePrice <= 0)
        ++counts.purchasePrice;
    else if (product.ShopSalePrice <= 0)
        ++counts.sellingPrice;
}

MissingDataCounts CountMissingData(const ProductCache &products) {
    MissingDataCounts counts;
    // Cache entries are numbered from 1, so the last one is count() itself.
    for (int i = 1; i <= products.count(); ++i)
        CountMissingData(counts, products[i]);
    return counts;
}

// The pieces keep the order D, X, J, S and a zero count drops its letter: 3, 0, 12 and 0 give
// "D3J12". With nothing missing the tag is empty, which toolbarPlan relies on.
QString MissingDataTag(const MissingDataCounts &counts) {
    QString tag;
    const std::pair<char, std::int64_t> pieces[] = {
        {'D', counts.majorClass}, {'X', counts.minorClass}, {'J', counts.purchasePrice}, {'S', counts.sellingPrice}};
    for (const auto &[letter, count] : pieces)
        if (count > 0)
            tag += QLatin1Char(letter) + QString::number(count);
    return tag;
}

// Sort orders 1, 2 and 3 belong to tag price, style name and style number, the same order as the
// labels of PX1, PX2 and PX3 in the toolbar plan.
ProductsScreen::ProductsScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Products, QStringLiteral("FrmSP"), QStringLiteral("GridSP"), RightProductsView,
                 // The hidden numeric 吊牌价 sorts, the shown one is marked.
                 {{1, SortBy(SortGrid::List, 11, 0, 12)}, {2, SortBy(SortGrid::List, 8)}, {3, SortBy(SortGrid::List, 7)}}),
      m_host(host) {
    openEditorOnDoubleClick();
}

void ProductsScreen::Init_FrmSP(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    // The frame reaches the category filter at the window's right border.
    const int filterLeft = TwipsToPixels(PixelsToTwips(area.x() + area.width()) - CategoryFilterWidth);
    placeFrame(QRect(area.x(), area.y(), filterLeft - area.x(), area.height()));
    // Has to follow placeFrame, since the column shares are worked out from the grid's width.
    LayOutProductList(m_list);
}

void ProductsScreen::Init_GridSP_Data(ProductListKind kind) {
    ::Init_GridSP_Data(m_list, kind, CurrentProductListInputs(m_filter.shop));
}

// The leading :: in the body reaches the free function; without it the member of the same name
// would be found. The figures are those of the shop in the startup values, while the full fill
// uses the filter's shop.
void ProductsScreen::Filter_GridSP() {
    ::Filter_GridSP(m_list, SearchWords(searchText()), CategoryFilter::of(m_host).lists().choice(),
                    CurrentProductListInputs(Startup().ThisShopId));
}

void ProductsScreen::open() {
    // Comes first because the fill at the end reads the shop from m_filter.
    filterThisShop();
    ShellEntry().Init_FrmSR();
    CategoryFilter::of(m_host).Init_FrmFL();
    ToolbarsEntry().ArrangeToolbar();
    Init_GridSP_Data(ProductListKind::All);
}

void ProductsScreen::opened() { ShellEntry().ResetSearchBox(); }

QList<QFrame *> ProductsScreen::frames() const { return {m_frame.data(), CategoryFilter::of(m_host).frame()}; }

void ProductsScreen::searchTextChanged(const QString &text, SearchMode mode) {
    // The text must be kept before filtering, because Filter_GridSP reads it back through
    // searchText().
    keepSearch(text, mode);
    Filter_GridSP();
}

ToolbarPlan ProductsScreen::toolbarPlan() {
    using TB = ToolbarButton;
    // An empty tag leaves 资料 as it stood, tag and all.
    const QString missing = MissingDataTag(CountMissingData(Products()));
    ScreenToolbar plan;
    plan.width = ToolbarWidth::List;
    plan.shopFilter = true;
    plan.rightBlock = {ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightProductsExport}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightProductsDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightProductsModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightProductsAdd}),
                       ToolbarItem(TB::PX1, QStringLiteral("吊牌价")),
                       ToolbarItem(TB::PX2, QStringLiteral("款名")),
                       ToolbarItem(TB::PX3, QStringLiteral("款号")),
                       ToolbarItem(TB::JG, QStringLiteral("资料")).when(!missing.isEmpty()).withTag(missing)};
    addImportButton(plan, RightProductsAdd);
    return plan;
}

void ProductsScreen::ExportProductList() {
    if (!ListExportAllowed(m_list, RightProductsExport, QStringLiteral("||没 有 可 导 出 的 商 品 资 料")))
        return;
    // 进货价 is a hidden column, which the workbook holds no value of: no
    // cost reaches the file under any right.
    ExportGrid(m_list, {QStringLiteral("商品资料")});
}

// True means the button was dealt with, even when a missing right or an unusable row stopped the
// command; false leaves it unhandled.
bool ProductsScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportProductList();
        return true;
    }
    if (button == ToolbarButton::DR)
        return ListScreen::run(button);
    if (button == ToolbarButton::ADD) {
        if (HasRight(RightProductsAdd))
            Fzsp::instance().Open_Fzsp(ProductEditorRequest{}, &m_list);
        return true;
    }
    if (button == ToolbarButton::UPD) {
        // The right is asked on every route here, the double-click too.
        if (!HasRight(RightProductsModify))
            return true;
        const int row = m_list.activeRow();
        // Row 0 holds no product and rows() counts it, so with 5 rows the valid ones are 1 to 4.
        if (row < 1 || row >= m_list.rows()) {
            ShowMessage(QStringLiteral("||请选选择一行记录。"), QStringLiteral("h"));
            return true;
        }
        // The index is read from its own column, as sorting moves rows away from their cache
        // order. An entry whose key is 0 holds no product, and the command ends without a message.
        const int index = static_cast<int>(ValWhole(m_list.text(row, ProductListColumn::CacheIndex)));
        if (index < 1 || Products()[index].K1 == 0)
            return true;
        Fzsp::instance().Open_Fzsp(
            ProductEditorRequest{false, index, ValWhole(m_list.text(row, ProductListColumn::Id))}, &m_list);
        return true;
    }
    if (button == ToolbarButton::DEL) {
        if (HasRight(RightProductsDelete) > 0) {
            // The object is named so that it lives until the block ends, and so throughout
            // DeleteProduct.
            const ModeWordScope mode({std::nullopt, RecordCommand::Delete, std::nullopt});
            DeleteProduct(m_list);
        }
        return true;
    }
    // Buttons not handled above, the sort buttons among them, end here with false.
    if (button != ToolbarButton::JG)
        return false;
    ToolbarsEntry().ShowMenu_SP_ZILIAO();
    return true;
}
