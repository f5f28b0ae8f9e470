#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class GridModel;

// Counting on the stock-take's lines (GridPD). A variant is counted in a
// group of rows with the same product key (column 4) and variant key (the
// Tag of column 7). The stock-taking method's caption decides the display:
// under 单行显示 a group is one row holding the whole count, moved to the
// bottom by every scan; under any other method every scan appends a row of
// its own, each row showing the group's running total, and only while the
// method reads 多行显示 is the whole group recounted after each change. The
// group's last row carries the result (the Tag "1" on 盈亏数) that the
// totals add up and saving books.

// The bottom-most row of the variant's group; 0 when it has none. Keys are
// compared by their values.
int FindCountRow_GridPD(const GridModel &lines, const QString &productKey, const QString &variantKey);

// One scanned or entered count of a variant, with the figures of the
// counted shop's stock record.
struct CountedPieces {
    int productIndex = 0;
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    std::int64_t variantKey = 0;
    std::int64_t bookStock = 0;
    float price = 0; // the shop's selling price
    std::int64_t count = 1;
};
// Appends the count's row under the method's display and answers its row.
int AddCountRow_GridPD(GridModel &lines, const QString &method, const CountedPieces &pieces);

// Counts one piece of the scanned code for the shop (resolved, never 0):
// the variant is the first of the shop's stock record that carries the
// code as either barcode. The row that holds the count, or 0 when the
// shop's record lists no variant with the code (nothing written).
int CountByBarcode_GridPD(GridModel &lines, const QString &method, std::int64_t shop, int productIndex,
                          const QString &scanCode);

// Where a group's rows keep the variant key: the Tag of column 7 (every
// row the program writes) or its text.
enum class VariantKeyPlace { Tag, Text };

// Recounts one variant's group under 多行显示 (any other method changes
// nothing): from the top, each row's 合计 the running total of the
// absolute counts, its 盈亏数 that total less the absolute book stock, its
// 盈亏金额 the difference at the row's price; the all-products mark is
// cleared; the last row carries the result. Redraw is the caller's.
void GridPD_FS2_UpdateData(GridModel &lines, const QString &method, const QString &productKey,
                           const QString &variantKey, VariantKeyPlace place);
// The same for the group of the active row, with one repaint (after its
// count was typed).
void GridPD_Shuliang(GridModel &lines, const QString &method);

// The progress of a long pass over the lines: its maximum, then its value
// once for each whole percent (the display lets window events run then),
// then its end.
struct PassProgress {
    std::function<void(std::int64_t maximum)> start;
    std::function<void(std::int64_t value)> step;
    std::function<void()> finish;
};

// Whether a row the all-products toggle added is still uncounted (the
// toggle then removes them rather than adding).
bool HasAllProductsRows(const GridModel &lines);
// Adds a row for every variant of every live product that has a stock
// record in the shop and no row yet (as the lines stood before the pass),
// with its book stock, no count and the whole stock as its difference,
// marked blue as the toggle's row.
void AddAllProducts_GridPD(GridModel &lines, std::int64_t shop, const PassProgress &progress);
// Removes every row the toggle added and recounts what remains of their
// variants.
void RemoveAllProducts_GridPD(GridModel &lines, const QString &method, const PassProgress &progress);

// 全部商品: removes the toggle's rows while one is still uncounted, else
// adds every stocked variant of the shop. Answers which pass ran.
enum class AllProductsPass { Added, Removed };
AllProductsPass ToggleAllProducts_GridPD(GridModel &lines, const QString &method, std::int64_t shop,
                                         const PassProgress &progress);
