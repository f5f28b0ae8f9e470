/*
 * Sums the stock of a shop by business class, brand, major class, price band or supplier, and
 * shows quantity, purchase value, selling value and shares in one grid. It runs no SQL: groups
 * come from the code and member caches, stock and prices from the product cache. Filling the
 * report turns the current tab into a grouping, lists the groups, adds each product to one of them
 * and writes the rows. Element 0 of the group list is the unclassified group throughout, although
 * it is shown last, just above the total. A tab click stores the tab and runs the same fill again.
 */
#include "reportengine/stockstructure.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"

#include <algorithm>

namespace {

namespace C = StructureColumn;

constexpr std::int64_t SupplierKind = 2; // CS of a supplier party
constexpr double FigureFontPoints = 10.5;

// Suppliers are members and not codes, so BySupplier has no code type and gets 0; callers test for
// it before they use the result.
std::int64_t codeTypeOf(StructureGrouping grouping) {
    switch (grouping) {
    case StructureGrouping::ByBusinessClass: return StructureCodeType::BusinessClass;
    case StructureGrouping::ByBrand: return StructureCodeType::Brand;
    case StructureGrouping::ByMajorClass: return StructureCodeType::MajorClass;
    case StructureGrouping::ByPriceBand: return StructureCodeType::PriceBand;
    case StructureGrouping::BySupplier: break;
    }
    return 0;
}

// The product field a class grouping compares.
std::int64_t classKeyOf(const ProductCacheEntry &product, StructureGrouping grouping) {
    switch (grouping) {
    case StructureGrouping::ByBusinessClass: return product.JYFL;
    case StructureGrouping::ByBrand: return product.PPFL;
    case StructureGrouping::ByMajorClass: return product.DLFL;
    case StructureGrouping::BySupplier: return product.GHSK;
    // A price band is matched by range and has no key to compare.
    case StructureGrouping::ByPriceBand: break;
    }
    return 0;
}

std::vector<StructureGroup> listGroups(StructureGrouping grouping) {
    // Starts with one element, the unclassified group, so a row of 0 from rowOf is a usable index
    // even when no other group exists.
    std::vector<StructureGroup> groups(1);
    groups[0].name = UnclassifiedGroupName;
    if (grouping == StructureGrouping::BySupplier) {
        const MemberCache &parties = Members();
        for (int i = 1; i <= parties.count(); ++i) {
            const MemberCacheEntry &p = parties[i];
            // Besides other kinds of member, this drops keys of 0 and below. A group with key 0
            // would draw in products without a supplier, which belong to the unclassified group.
            if (p.CS != SupplierKind || p.KD <= 0 || p.K1 <= 0)
                continue;
            StructureGroup g;
            g.key = p.K1;
            g.name = Get_ZLKHField(p.K1, QStringLiteral("name"));
            groups.push_back(g);
        }
        return groups;
    }
    const std::int64_t type = codeTypeOf(grouping);
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != type)
            continue;
        StructureGroup g;
        g.key = e.K1;
        // A band is named by its bounds, such as 100 - 199, and not by its code name, so the label
        // cannot differ from the range that is compared.
        if (grouping == StructureGrouping::ByPriceBand) {
            g.lower = e.wholeN1();
            g.upper = e.wholeN2();
            g.name = NumberText(g.lower) + QStringLiteral(" - ") + NumberText(g.upper);
        } else {
            g.name = Get_ZLK1Name(type, e.K1);
        }
        groups.push_back(g);
    }
    return groups;
}

// The row of the product among the groups; 0 when none holds it.
std::size_t rowOf(const std::vector<StructureGroup> &groups, StructureGrouping grouping,
                  const ProductCacheEntry &product, float sellingPrice) {
    if (grouping == StructureGrouping::ByPriceBand) {
        // The price with its decimals: 99.5 lies in no band 0 - 99, 100 - 199.
        const double price = sellingPrice;
        // Both bounds belong to the band, and the first match wins: with bands 100 - 199 and 199 -
        // 299, a price of 199 goes to the first. The search starts at 1 because element 0 has no
        // range of its own.
        for (std::size_t r = 1; r < groups.size(); ++r)
            if (static_cast<double>(groups[r].lower) <= price && price <= static_cast<double>(groups[r].upper))
                return r;
        return 0;
    }
    const std::int64_t key = classKeyOf(product, grouping);
    // A class key missing from the code list counts as unclassified. Suppliers skip this test,
    // having no code type to look in.
    if (grouping != StructureGrouping::BySupplier && Find_ZLK1Index(codeTypeOf(grouping), key) == 0)
        return 0;
    // A GHSK naming a member, not a supplier, finds no row: (未分类) too.
    for (std::size_t r = 1; r < groups.size(); ++r)
        if (groups[r].key == key)
            return r;
    return 0;
}


// The total must not be 0; callers check that it is positive. Both amounts become doubles before
// dividing, as an integer division would turn 50 of 200 into 0 instead of 25.
QString shareText(std::int64_t amount, std::int64_t total) {
    return FormatNumberValue(static_cast<double>(amount) / static_cast<double>(total) * 100.0, 0);
}

// Writes the purchase figure whatever the operator's rights; ShowStockStructure clears it
// afterwards where it may not be seen.
void writeGroupRow(GridModel &grid, int row, std::int64_t number, const StructureGroup &g) {
    grid.setText(row, C::Number, NumberText(number));
    grid.setText(row, C::Group, g.name);
    grid.setText(row, C::Quantity, NumberText(g.quantity));
    grid.setText(row, C::Purchase, NumberText(g.purchase));
    grid.setText(row, C::Selling, NumberText(g.selling));
}

} // namespace

void AddStructureStock(StructureGroup &group, std::int64_t quantity, float purchasePrice, float sellingPrice) {
    const double q = static_cast<double>(quantity);
    group.quantity += quantity;
    // The running sum is rounded to a whole number after each product, halves to even. Two
    // additions of 2.5 therefore give 2, then 4.5 rounded to 4, not 5, and the result can depend
    // on the order of products.
    group.purchase = RoundHalfEven(static_cast<double>(purchasePrice) * q + static_cast<double>(group.purchase));
    group.selling = RoundHalfEven(static_cast<double>(sellingPrice) * q + static_cast<double>(group.selling));
}

std::vector<StructureGroup> SumStockStructure(StructureGrouping grouping, std::int64_t shop) {
    std::vector<StructureGroup> groups = listGroups(grouping);
    const ProductCache &products = Products();
    for (int i = 1; i <= products.count(); ++i) {
        const ProductCacheEntry &product = products[i];
        if (product.K1 <= 0)
            continue;
        // Declared inside the loop so that each product starts from 0 and takes nothing over from
        // the one before.
        std::int64_t quantity = 0;
        float purchasePrice = 0;
        float sellingPrice = 0;
        Get_ZLCPShopPrices(shop, i, quantity, purchasePrice, sellingPrice);
        // The shop's selling price both picks the price band and values the stock, so a product
        // may fall into different bands in different shops.
        AddStructureStock(groups[rowOf(groups, grouping, product, sellingPrice)], quantity, purchasePrice,
                          sellingPrice);
    }
    return groups;
}

void ShowStockStructure(GridModel &grid, StructureGrouping grouping, std::int64_t shop, bool seeCost) {
    grid.setRedraw(false);
    // Cuts the grid back to its header row, so rows of a grouping with more groups do not remain.
    grid.setRows(1);
    grid.setText(0, C::Group, StructureTabCaptions[static_cast<std::size_t>(grouping)]);

    const std::vector<StructureGroup> groups = SumStockStructure(grouping, shop);
    const auto shownGroups = static_cast<std::int64_t>(groups.size()); // the groups and (未分类)
    // Two more rows than groups, for the header and the total. With five groups, the unclassified
    // one included, there are seven rows: header 0, groups 1 to 4, unclassified 5, total 6.
    grid.setRows(static_cast<int>(groups.size()) + 2);
    for (std::size_t r = 1; r < groups.size(); ++r)
        writeGroupRow(grid, static_cast<int>(r), static_cast<std::int64_t>(r), groups[r]);
    const int unclassifiedRow = static_cast<int>(groups.size());
    writeGroupRow(grid, unclassifiedRow, shownGroups, groups[0]);

    // Added up from the rounded group figures and not from the products, so each column sums
    // exactly to its total.
    StructureGroup total;
    for (const StructureGroup &g : groups) {
        total.quantity += g.quantity;
        total.purchase += g.purchase;
        total.selling += g.selling;
    }
    const int totalRow = unclassifiedRow + 1;
    grid.setText(totalRow, C::Number, NumberText(shownGroups));
    grid.setText(totalRow, C::Group, QStringLiteral("合计"));
    grid.setText(totalRow, C::Quantity, NumberText(total.quantity));
    grid.setText(totalRow, C::Purchase, NumberText(total.purchase));
    grid.setText(totalRow, C::Selling, NumberText(total.selling));

    grid.setFontSize(1, C::Number, totalRow, C::Number, FigureFontPoints);
    grid.setFontSize(1, C::Quantity, totalRow, C::SellingShare, FigureFontPoints);
    // Band names are figures and take the figure font. Without any band the range would run from
    // row 1 back to row 0, hence the test.
    if (grouping == StructureGrouping::ByPriceBand && unclassifiedRow > 1)
        grid.setFontSize(1, C::Group, unclassifiedRow - 1, C::Group, FigureFontPoints);
    grid.setBackColour(totalRow, C::Number, totalRow, C::SellingShare, MarkColour);

    for (int r = 1; r < totalRow; ++r) {
        // The row just above the total belongs to element 0; for the other rows the row number is
        // the index.
        const StructureGroup &g = groups[r == unclassifiedRow ? 0 : static_cast<std::size_t>(r)];
        // A total of 0 or less leaves the shares empty, which also rules out a division by zero.
        if (total.purchase > 0)
            grid.setText(r, C::PurchaseShare, shareText(g.purchase, total.purchase));
        if (total.selling > 0)
            grid.setText(r, C::SellingShare, shareText(g.selling, total.selling));
    }
    for (int r = 1; r <= totalRow; ++r) {
        // Zeros are blanked in the total row too. This has to come after the shares are written,
        // since a share may itself come out as 0.
        for (int c = C::Quantity; c <= C::SellingShare; ++c)
            if (Val(grid.text(r, c)) == 0)
                grid.setText(r, c, QString());
        // Cost figures never reach a hidden cell without the right.
        if (!seeCost) {
            grid.setText(r, C::Purchase, QString());
            grid.setText(r, C::PurchaseShare, QString());
        }
    }
    grid.setRedraw(true);
    grid.refresh();
}

// The engine expects a query, but all figures come from the caches, so this one touches no
// database and returns no rows.
ReportQuery QueryStockStructure(const ReportContext &) {
    return [](const ReportContext &, SqliteDatabase &) { return ReportRows(); };
}

void FillStockStructure(const ReportContext &context, const ReportRows &) {
    // The tab indexes the captions and is cast to the grouping, so it is forced into range first.
    // The enum and the captions must keep the same order.
    const int tab = std::clamp(context.state.tab, 0, static_cast<int>(StructureTabCaptions.size()) - 1);
    ShowStockStructure(context.grids[2], static_cast<StructureGrouping>(tab), context.filter.shop,
                       HasRight(RightSeeCost) > 0);
}

void SelectStructureTab(const ReportContext &context, int tab, int) {
    // A tab outside the captions is ignored and the grid left as it is, whereas the fill would
    // clamp it to the nearest tab.
    if (tab < 0 || tab >= static_cast<int>(StructureTabCaptions.size()))
        return;
    // Stored before the fill, which reads the tab from the state and takes no argument for it.
    context.state.tab = tab;
    FillStockStructure(context, ReportRows());
}
