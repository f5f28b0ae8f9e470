/*
 * Narrows report grids to the rows that match the search words. SearchReportRows and
 * SearchTickedLines return functions that keep their settings and pick the grids from the context
 * given at each search. Both routes hand a row test to ShowMatchingRows, and data rows are judged
 * by SearchEntryMatches, which finds the product or member behind a cell in the caches and
 * compares that entry with the words.
 */
#include "reportengine/reportsearch.h"

#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/tickeddocuments.h"

#include <limits>

namespace {

// A number read from a cell; anything that is no index reads as 0, the
// blank entry.
int entryNumber(const QString &text) {
    const double value = Val(text);
    // The negated range also turns NaN into 0, and the upper bound keeps the result within int. So
    // 12 stays 12, while 0.5 and -3 give 0.
    if (!(value >= 1 && value <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(ValWhole(text));
}

std::int64_t keyOf(const QString &text) {
    const double value = Val(text);
    // Keys may exceed the int range; below 1e15 a double still holds every whole number exactly.
    return value >= 1 && value < 1e15 ? ValWhole(text) : 0;
}

bool keptRow(const GridModel &grid, int row, SearchKept kept) {
    // With 20 rows and 2 held at the bottom, rows 18 and 19 are kept whichever mode is asked.
    if (row >= grid.rows() - grid.heldBottomRows())
        return true;
    return kept == SearchKept::SummaryRows && grid.rowState(row) == SummaryRowState;
}

} // namespace

bool SearchEntryMatches(const GridModel &grid, int row, const SearchCell &cell, const SearchWords &words) {
    // Empty words match before the cell or a cache is read, so even a row naming no entry passes.
    if (words.isEmpty())
        return true;
    // A removed entry keeps its slot with key 0: it names nothing any more.
    switch (cell.entry) {
    case SearchEntry::ProductIndexTag: {
        const ProductCacheEntry &product = Products()[entryNumber(grid.tag(row, cell.column))];
        return product.K1 != 0 && ProductMatchesSearch(words, product);
    }
    case SearchEntry::MemberIndexTag: {
        const MemberCacheEntry &member = Members()[entryNumber(grid.tag(row, cell.column))];
        return member.K1 != 0 && MemberMatchesSearch(words, member);
    }
    // These cells hold a product key, not a cache index, so the key is first looked up; unusable
    // text is looked up as 0.
    case SearchEntry::ProductKeyTag:
        return ProductMatchesSearch(words, Products()[Find_ZLCPIndex(keyOf(grid.tag(row, cell.column)))]);
    case SearchEntry::ProductKeyText:
        return ProductMatchesSearch(words, Products()[Find_ZLCPIndex(keyOf(grid.text(row, cell.column)))]);
    }
    return false;
}

void FilterSearchRows(GridModel &grid, const SearchCell &cell, const SearchWords &words, SearchKept kept) {
    ShowMatchingRows(grid, [&](int row) {
        // A kept row answers with its present height, so the words neither hide it nor bring it
        // back.
        if (keptRow(grid, row, kept))
            return grid.rowHeight(row) > 0;
        return SearchEntryMatches(grid, row, cell, words);
    });
}

void FilterSearchTickedLines(const GridModel &documents, GridModel &lines, const SearchCell &cell,
                             const SearchWords &words) {
    // Collected once, before the rows are tested. If no document is ticked, no line matches, even
    // with empty words.
    const QSet<QString> ticked = TickedDocumentKeys(documents);
    ShowMatchingRows(lines, [&](int row) {
        return ticked.contains(lines.text(row, HistoryLineColumn::Document)) &&
               SearchEntryMatches(lines, row, cell, words);
    });
}

ReportSearch SearchReportRows(int grid, SearchCell cell, SearchKept kept) {
    // Captured by value, because the returned function outlives this call.
    return [grid, cell, kept](const ReportContext &context, const SearchWords &words) {
        FilterSearchRows(context.grids[grid], cell, words, kept);
    };
}

ReportSearch SearchTickedLines(SearchCell cell) {
    return [cell](const ReportContext &context, const SearchWords &words) {
        FilterSearchTickedLines(context.grids[1], context.grids[2], cell, words);
    };
}
