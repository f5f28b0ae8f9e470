#pragma once

#include "core/vocabulary.h"
#include "ui/screen.h"

#include <QString>
#include <cstdint>
#include <functional>

class GridModel;
class SearchWords;

// The search box on the stock document screens: typing in search mode
// shows the lines whose product holds every word; Enter with barcode
// scanning on adds the product of a code to the open document.

// FilterSearch_DocumentGrid: each line shown by its product's search text
// (no words show every line). The first line a word shows becomes the
// active row, the keyboard staying in the search box; with no words the
// active row stays.
void FilterSearch_DocumentGrid(GridModel &lines, DocumentKind kind, const SearchWords &words);

// What Enter runs on a document screen besides the box: the line entry by
// barcode (its answer: above 0 a line written or counted, -1 an empty code,
// 0 nothing added), then the totals and the temporary document, whatever
// the answer. The documents' registration installs them; while a step is
// missing it does nothing, and a missing line entry adds no line.
struct SearchCodeSteps {
    std::function<int(DocumentKind kind, GridModel &lines, std::int64_t shop, const QString &code)> addLineByBarcode;
    std::function<void(DocumentKind kind)> updateDocumentTotals;
    std::function<void(DocumentKind kind, bool headerOnly)> saveTempDocument;
};
SearchCodeSteps &DocumentSearchCodeSteps();

// Enter on the document of a kind with the code as typed and the shop whose
// figures the line takes: the box is emptied after a line or an empty code,
// the code kept and selected when nothing was added.
SearchEnter EnterSearchCode(DocumentKind kind, GridModel &lines, std::int64_t shop, const QString &code);
