#pragma once

#include "reportengine/documenthistoryfill.h"
#include "reportengine/reportdefinition.h"

#include <QSet>
#include <QString>

class GridModel;

// The ticks of a document history (盘点, 入库, 出库, 批发, 采购): the
// documents one a row in GridBG1 with a tick each and a totals row last,
// their lines in GridBG2. A click on a tick turns it over; the totals row
// then adds up the ticked documents only and the lines of the others are
// hidden. Only the grids are read: no tick change reaches the database.

// Which columns of a history's totals row follow the ticks; 0 leaves a
// column out, so a history with none (盘点历史) keeps its totals row.
struct TickedTotals {
    int firstDocument = 0; // copied from the first ticked document (原存数)
    int quantity = 0;      // summed as whole numbers
    int lastDocument = 0;  // copied from the last ticked document (现存数)
    int tagAmount = 0;     // summed
    int discount = 0;      // amount ÷ tagAmount as "0.00", "1.00" over a zero tagAmount
    int amount = 0;        // summed
};

namespace TickedHistory {
constexpr TickedTotals StockTake{};
constexpr TickedTotals StockMove{.firstDocument = 10, .quantity = 11, .lastDocument = 12, .amount = 13};
constexpr TickedTotals Purchase{.quantity = 10, .tagAmount = 11, .discount = 12, .amount = 13};
constexpr TickedTotals Wholesale{.quantity = 11, .tagAmount = 13, .discount = 14, .amount = 15};
} // namespace TickedHistory

// The keys of the ticked documents (the totals row last is no document).
QSet<QString> TickedDocumentKeys(const GridModel &documents);

// The totals row's columns rewritten over the ticked documents, when there
// is a document; the ticked documents' keys come back.
QSet<QString> WriteTickedTotals(GridModel &documents, const TickedTotals &totals);

// The totals row over the ticked documents (written only when there is a
// document), then the lines of the ticked documents shown and numbered in
// grid order, the others hidden. Lines keep no mark while the active
// document is unticked.
void TotalTickedDocs(GridModel &documents, GridModel &lines, const TickedTotals &totals);

// The lines of the active document, when it is ticked, scrolled to and
// marked from its first line to its last; every other mark cleared.
void ShowDocLines(const GridModel &documents, GridModel &lines);

// A click on the documents at the pointer's row and column: a document's
// tick turns over, the caption 显示 unticks them all; a ticked document
// then shows its lines, the totals row scrolls the lines to their top and
// clears their marks. The clicked document row becomes the active one.
void TickedDocumentsClick(GridModel &documents, GridModel &lines, const TickedTotals &totals, int row, int col);

// The same as a report's GridBG1 click, over GridBG1 and GridBG2.
ReportClick TickedDocumentsClick(const TickedTotals &totals);
