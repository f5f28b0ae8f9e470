/*
 * Runs the stock screen: the toolbar picks a filter, the list is refilled for the chosen shop, and
 * the matrix follows the active row. The list and the matrix both take their shop from shop(), so
 * they always describe the same one. Handlers connected in the constructor keep the matrix in step
 * with the list, and the members named like the stock list's functions only pass on the two grids
 * and the shop.
 */
#include "masterdata/stockscreen.h"

#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/categoryfilter.h"
#include "platform/twips.h"
#include "ui/entrypoints/shell.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

// The sort numbers 1 and 2 belong to the toolbar's PX1 and PX2, labelled 数量 and 吊牌价 in
// toolbarPlan; columns 7 and 8 hold those values.
StockScreen::StockScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::Stock, QStringLiteral("FrmKC"), QStringLiteral("GridKC1"), RightStockView,
                 {{1, SortBy(SortGrid::List, 7, 1)}, {2, SortBy(SortGrid::List, 8, 1, 9)}}) {
    m_matrixView = new GridView(m_frame);
    m_matrixView->setObjectName(QStringLiteral("GridKC2"));
    m_matrixView->setModel(&m_matrix);
    ConnectGridChrome(m_matrixView, host.PB1());
    m_matrix.setReadOnly(true);
    // The matrix follows the chosen product while this screen is open.
    QObject::connect(&m_list, &GridModel::activeCellChanged, m_view, [this](int row, int) {
        // The active cell can also change on the header row or while another screen is in front,
        // and then the matrix is left as it is. The product comes from the row's cache index,
        // since sorting changes row positions.
        if (row > 0 && row < m_list.rows() && Host() && Host()->ActiveScreenId() == ScreenId::Stock)
            ShowProductStock(static_cast<int>(ValWhole(m_list.text(row, StockListColumn::CacheIndex))));
    });
    QObject::connect(m_view, &GridView::doubleClick, m_view, [this](int, int) { ToggleStockRowMark(m_list); });
    // A sort moves products to other rows, so the matrix might no longer belong to the active one;
    // it stays empty until a product is chosen again.
    QObject::connect(m_view, &GridView::afterSort, m_view, [this](int) { ClearStockMatrix(m_matrix); });
}

std::int64_t StockScreen::shop() const { return m_filter.shop > 0 ? m_filter.shop : Startup().ThisShopId; }

void StockScreen::Init_FrmKC(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    // Both options are read on every layout, so a changed option takes effect the next time the
    // screen is built.
    const Options &options = CurrentOptions();
    const bool useSpec = options.checked(OptionCheck::UseSpec);
    const bool useModel = options.checked(OptionCheck::UseModel);
    // The matrix begins where the category filter of the product lists does.
    const int filterLeft = PixelsToTwips(area.x() + area.width()) - CategoryFilterWidth;
    const StockScreenGeometry g =
        LayoutStockScreen(PixelsToTwips(area.width()), PixelsToTwips(area.height()), filterLeft, useSpec, useModel);
    LayOutStockGrids(m_list, m_matrix, g, useSpec, useModel);
}

void StockScreen::ListStockByShop(StockListMode mode) { ::ListStockByShop(m_list, m_matrix, mode, shop()); }

void StockScreen::ShowProductStock(int index) { ::ShowProductStock(m_matrix, index, shop()); }

void StockScreen::FilterSearch_Stock() { ::FilterSearch_Stock(m_list, m_matrix, SearchWords(searchText()), shop()); }

void StockScreen::open() {
    // This comes before the fill because ListStockByShop asks shop(), which looks at the filter.
    filterThisShop();
    placeSearchBarAndToolbar();
    ListStockByShop(StockListMode::AllProducts);
}

void StockScreen::opened() { ShellEntry().ResetSearchBox(); }

void StockScreen::searchTextChanged(const QString &text, SearchMode mode) {
    // The text is stored first because FilterSearch_Stock reads it back through searchText().
    keepSearch(text, mode);
    if (frameShown())
        FilterSearch_Stock();
}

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

bool StockScreen::run(ToolbarButton button) {
    StockListMode mode = StockListMode::AllProducts;
    switch (button) {
    case ToolbarButton::B1: mode = StockListMode::AllProducts; break;
    case ToolbarButton::B2: mode = StockListMode::MissingSizes; break;
    case ToolbarButton::B3: mode = StockListMode::NoStock; break;
    // Buttons other than the three filters go to the base class and skip the right check below.
    default: return ListScreen::run(button);
    }
    // Without the right the list stays as it was, yet the button still counts as handled.
    if (HasRight(RightStockView) > 0)
        ListStockByShop(mode);
    return true;
}
