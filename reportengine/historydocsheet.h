#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <functional>
#include <optional>

class GridModel;
class Options;

// The sheet the document histories (采购历史, 入库历史, 出库历史, 批发历史)
// export or print: the ticked documents' header line and remarks over
// their shown lines, sorted by 款号 and numbered, and a totals row. Built
// in a working grid that is never shown; the histories' grids are only read.

enum class DocOutputMode { Export = 1, Print = 2 };

// The three kinds of sheet; 入库历史 and 出库历史 share one.
enum class HistorySheetKind { Purchase, StockMove, Wholesale };

// The kind of a history's sheet; none for any other screen.
std::optional<HistorySheetKind> HistorySheetKindOf(ScreenId history);

// What a history shows when no document is ticked (the hint look "H").
QString NothingTickedMessage(ScreenId history, DocOutputMode mode);

// Whether any document of GridBG1 is ticked (the totals row never is).
bool HasTickedDocument(const GridModel &documents);

// The sheet's columns, laid out by the options: the variant columns as
// UseSpec and UseModel show them, a hidden one's width given to 款名, so
// the columns always add up to 750 pixels.
QString HistorySheetLayout(HistorySheetKind kind, bool useSpec, bool useModel);

// How many progress steps a build takes at most: the layout, every line
// visited, sorting, the title block, the caption row, the repeated
// captions, the merge, the totals; one to spare.
int HistorySheetSteps(const GridModel &lines);

// Builds the sheet from the history's documents (GridBG1: ticks in column
// 2, keys in column 4, the totals row last) and lines (GridBG2: their
// document's key in column 2). A line is taken when its document is ticked
// and it is shown (the search hides lines by their height). The header
// line names the active document, else the first ticked one. Printing
// repeats the caption row at the head of every 44-row page; MergeOnExport
// empties 款号 and 款名 under the same 款号. Returns false, leaving the
// sheet alone, when no document is ticked. `step` hears every progress step.
bool BuildHistoryDocSheet(const GridModel &documents, const GridModel &lines, GridModel &sheet, ScreenId history,
                          DocOutputMode mode, const Options &options, const std::function<void()> &step = {});

// A printed sheet's footer: the shop's name (an "&" in it kept as one),
// the page count and the page number.
QString HistorySheetFooter(const QString &shopName);
