#pragma once

#include "toolbars/toolbarstate.h"
#include "ui/entrypoints.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class ProductCache;
struct ProductCacheEntry;

// The toolbar layouts of every screen and report as one plan: from the
// open screen, the toolbar's room, the operator's rights, the options and
// the buttons as they stand, the buttons as they must stand afterwards.
// Lengths are twips; every computed length goes to the nearest whole
// number, a half to the even neighbour.

// The argument of a report's layout: the report is being opened, or the
// open report is laid out again after the window was rebuilt (dates, shop
// filter and what was shown stay).
enum class LayoutMode { Open = 0, Relayout = 1 };

// The room the search bar FrmSR takes at the toolbar's left end.
struct SearchFrameBox {
    int left = 0;
    int width = 0;
};

struct ToolbarInputs {
    QString screen; // CurrentScreen
    // Empty: ArrangeToolbar, which lays out the side-bar screens and, after
    // a rebuild, four reports. Set: the open report's own layout, as the
    // report opener (Open) and the report relayout (Relayout) run it.
    std::optional<LayoutMode> reportMode;
    int toolbarWidth = 0;
    bool toolbarShown = false; // FrmTool visible
    SearchFrameBox searchFrame;
    std::function<bool(const QString &right)> holds;
    bool useReportPrinter = false;
    QDate today;
    CodeTablesView codeTables;
    // The missing-data tag of 商品资料 (see MissingDataTag); asked only there.
    std::function<QString()> missingDataTag;
    std::int64_t thisShopId = 0;
    QString thisShopName;
};

struct ToolbarLayout {
    ToolbarState buttons;
    // 供货资料 moves the search bar into the toolbar itself (Left 60, Top
    // 75) and shows it.
    bool placeSearchFrame = false;
};

ToolbarLayout LayOutToolbar(const ToolbarInputs &inputs, const ToolbarState &current);

// Products lacking data, each counted once under its first lack: no major
// class (D), no minor class (X), no purchase price here (J), no selling
// price here (S). Removed products are not counted.
struct MissingDataCounts {
    std::int64_t majorClass = 0;
    std::int64_t minorClass = 0;
    std::int64_t purchasePrice = 0;
    std::int64_t sellingPrice = 0;
};
void CountMissingData(MissingDataCounts &counts, const ProductCacheEntry &product);
MissingDataCounts CountMissingData(const ProductCache &products);
// "D3J12": each letter with its count, in the order D, X, J, S, only the
// counts above 0.
QString MissingDataTag(const MissingDataCounts &counts);

// The code type of the posts, whose entries alone have rights (权限).
constexpr std::int64_t PostCodeType = 114;
