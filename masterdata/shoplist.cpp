/*
 * Fills the shop grid from the code cache and keeps it in step with that cache. LayOutShopList
 * sets up the columns, then FillShopList selects the shops and appends a row for each from the
 * cells ShopListCells builds. A row also carries its cache index and key, which is how the later
 * lookups get from a row back to its shop. Row 0 is the header, so the loops over rows start at 1.
 */
#include "masterdata/shoplist.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "masterdata/codetypes.h"
#include "platform/gridmodel.h"

namespace {

// Width 0 only takes the columns out of sight; their cells can still be read and written.
void hideKeyColumns(GridModel &list) {
    list.setColumnWidth(ShopListColumn::Number, 0);
    list.setColumnWidth(ShopListColumn::Kind, 0);
    list.setColumnWidth(ShopListColumn::ThisShop, 0);
}

} // namespace

QString ShopListLayout() {
    return QStringLiteral("| 00000 序号 | C0000 ID   | C0000 Arr  | C0000 K1   "
                          "| C0000 分类 | C0000 本店 | L0.30 店名 | L0.10 店长 "
                          "| L0.20 电话 | L0000      | L0001 地址 ");
}

void LayOutShopList(GridModel &list) {
    InitGrid(ShopListLayout(), list, 28, true, false, false);
    list.setColumnCellType(ShopListColumn::ThisShop, GridCellType::CheckBox);
    list.setRedraw(true);
    list.refresh();
}

// The order must follow ShopListColumn, as the cell at index 0 goes to column 1.
QStringList ShopListCells(int n, const CodeCacheEntry &entry, int cacheIndex, const QString &kindText) {
    const ShopDetails details = SplitShopDetails(entry.T1);
    const QString blank = QStringLiteral(" ");
    return {NumberText(n),
            NumberText(entry.ID),
            NumberText(cacheIndex),
            NumberText(entry.K1),
            kindText,
            NumberText(entry.wholeN2()),
            blank + entry.S1,
            blank + details.manager,
            blank + details.phone,
            blank + entry.BZ,
            details.address};
}

void AddShopListRow(GridModel &list, int n, int cacheIndex, const QString &kindText) {
    // The row is passed as one tab-separated line, so a tab inside a cell's text would shift the
    // cells after it.
    list.addItem(ShopListCells(n, Codes()[cacheIndex], cacheIndex, kindText).join(u'\t'));
}

void FillShopList(GridModel &list) {
    list.setRedraw(false);
    list.setRows(1);
    const CodeCache &codes = Codes();
    int n = 0;
    // Head offices, branches, franchise shops; this installation's shop
    // first within its kind.
    for (std::int64_t kind = 1; kind <= 3; ++kind) {
        // One pass over the cache for each pair of kind and mark gives the order without sorting;
        // within a pair the cache order stays. A shop whose N1 is not 1 to 3, or whose N2 is
        // neither 1 nor 0, matches no pair and is not listed.
        for (std::int64_t mark : {1, 0}) {
            for (int i = 1; i <= codes.count(); ++i) {
                const CodeCacheEntry &e = codes[i];
                if (e.Z0 == CodeType::Shop && e.N1 == kind && e.N2 == mark)
                    AddShopListRow(list, ++n, i, ShopKindText(kind));
            }
        }
    }
    hideKeyColumns(list);
    list.setRedraw(true);
    list.refresh();
}

// The key is compared as text, in the form NumberText gave it when the row was filled. The header
// can never match, which leaves 0 free to mean not found.
int FindShopListRow(const GridModel &list, std::int64_t key) {
    const QString text = NumberText(key);
    for (int r = 1; r < list.rows(); ++r) {
        if (list.text(r, ShopListColumn::Key) == text)
            return r;
    }
    return 0;
}

void RefreshThisShopTicks(GridModel &list) {
    for (int r = 1; r < list.rows(); ++r) {
        const CodeCacheEntry &e = Codes()[static_cast<int>(ValWhole(list.text(r, ShopListColumn::CacheIndex)))];
        if (e.Z0 == CodeType::Shop)
            list.setText(r, ShopListColumn::ThisShop, NumberText(e.wholeN2()));
    }
}
