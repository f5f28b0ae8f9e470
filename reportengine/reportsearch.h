#pragma once

#include "reportengine/reportdefinition.h"

#include <cstdint>

class GridModel;
class SearchWords;

// The search box on a report: the rows of one grid narrowed to those whose
// product or member holds every word. Rows are only shown or hidden; no
// figure, total or tick changes.

// How a row names its entry: which cell, and what that cell holds.
enum class SearchEntry {
    ProductIndexTag, // the cell's Tag: the product cache index
    MemberIndexTag,  // the cell's Tag: the member cache index
    ProductKeyTag,   // the cell's Tag: the product key
    ProductKeyText,  // the cell's text: the product key
};

struct SearchCell {
    int column = 2;
    SearchEntry entry = SearchEntry::ProductIndexTag;
};

// Which rows a filter leaves alone: they keep whether they show.
enum class SearchKept {
    HeldRows,     // the grid's held bottom rows (a totals row)
    SummaryRows, // besides, the summary rows a fill marked with SummaryRowState
};

// The row state (GridModel::rowState) of a summary row among the data rows
// (the member goods statistics), which its fill also shades.
constexpr std::uint32_t SummaryRowState = 1;

// Whether the row's entry holds every word; a row naming no entry reads the
// blank one, which holds no word.
bool SearchEntryMatches(const GridModel &grid, int row, const SearchCell &cell, const SearchWords &words);

// Every data row of the grid shown when its entry matches, else hidden;
// the kept rows as they are.
void FilterSearchRows(GridModel &grid, const SearchCell &cell, const SearchWords &words,
                      SearchKept kept = SearchKept::HeldRows);

// The lines of a document history: a line shows only when its document is
// ticked and its product matches. The documents stay as they are.
void FilterSearchTickedLines(const GridModel &documents, GridModel &lines, const SearchCell &cell,
                             const SearchWords &words);

// The same as a report's search: over the numbered grid, or over GridBG2
// by the ticks of GridBG1.
ReportSearch SearchReportRows(int grid, SearchCell cell, SearchKept kept = SearchKept::HeldRows);
ReportSearch SearchTickedLines(SearchCell cell);
