#pragma once

#include "reportengine/reportdefinition.h"

#include <QString>
#include <cstdint>
#include <vector>

class GridModel;

// 商品库存金额结构: how one shop's stock is made up, group by group, at
// purchase and at selling price, with each group's share of the totals.
// Computed from the caches alone on the GUI thread: the run reads no table.

// The grouping is the chosen tab, numbered as StructureTabCaptions.
enum class StructureGrouping { ByBusinessClass = 0, ByBrand = 1, BySupplier = 2, ByMajorClass = 3, ByPriceBand = 4 };

// The code types the groupings list (the suppliers come from the parties).
namespace StructureCodeType {
constexpr std::int64_t BusinessClass = 130;
constexpr std::int64_t Brand = 120;
constexpr std::int64_t MajorClass = 121;
constexpr std::int64_t PriceBand = 151; // N1 lower, N2 upper bound, both included
} // namespace StructureCodeType

namespace StructureColumn {
constexpr int Number = 1, Group = 2, Quantity = 3, Purchase = 4, PurchaseShare = 5, Selling = 6, SellingShare = 7;
} // namespace StructureColumn

inline const QString UnclassifiedGroupName = QStringLiteral("(未分类)");

// One group's sums; the amounts are whole currency units.
struct StructureGroup {
    QString name;
    std::int64_t key = 0;   // the code or supplier key; 0 for (未分类)
    std::int64_t lower = 0; // a price band's bounds
    std::int64_t upper = 0;
    std::int64_t quantity = 0;
    std::int64_t purchase = 0;
    std::int64_t selling = 0;
};

// Adds a product's stock at its prices to the group, each amount rounded
// to the whole unit (halves to even) after the addition.
void AddStructureStock(StructureGroup &group, std::int64_t quantity, float purchasePrice, float sellingPrice);

// The grouping's groups from the caches, (未分类) first, each holding the
// shop's stock of its products. A product whose class, supplier or price
// names no group counts under (未分类), so every grouping adds up to the
// same totals.
std::vector<StructureGroup> SumStockStructure(StructureGrouping grouping, std::int64_t shop);

// GridBG2, as LayoutStockStructure laid it out, emptied to its header and
// filled: the groups, (未分类), then 合计; shares in percent, zero figures
// blank, and without the cost right no purchase amounts or their shares.
void ShowStockStructure(GridModel &grid, StructureGrouping grouping, std::int64_t shop, bool seeCost);

// The run's query: nothing to read, the fill computes the structure.
ReportQuery QueryStockStructure(const ReportContext &context);
// The fill: the chosen tab's grouping of the filter's shop.
void FillStockStructure(const ReportContext &context, const ReportRows &rows);
// The tab bar's click: the report regrouped by the clicked tab (the
// state's tab is already the clicked one).
void SelectStructureTab(const ReportContext &context, int tab, int col);
