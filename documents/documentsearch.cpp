/*
 * Serves the search box of a document grid in two ways: filtering hides rows by setting their
 * height to 0, and Enter passes the code through a shared set of installed steps. Those steps keep
 * this code free of the line entry, totals and temporary store it drives.
 */
#include "documents/documentsearch.h"

#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/searchwords.h"
#include "platform/gridmodel.h"

void FilterSearch_DocumentGrid(GridModel &lines, DocumentKind kind, const SearchWords &words) {
    // The heading row is not filtered, so its height can restore rows hidden by an earlier search.
    const int shown = lines.rowHeight(0);
    const ProductCache &products = Products();
    lines.setRedraw(false);
    bool moved = false;
    for (int r = 1; r < lines.rows(); ++r) {
        if (words.text().isEmpty()) {
            lines.setRowHeight(r, shown);
            continue;
        }
        // A row without a product reads the blank entry, which matches no word.
        const bool matches = ProductMatchesSearch(words, products[ConstLineRow(lines, kind, r).cacheIndex()]);
        lines.setRowHeight(r, matches ? shown : 0);
        if (matches && !moved) {
            lines.setActiveCell(r, 1);
            moved = true;
        }
    }
    lines.setRedraw(true);
    lines.refresh();
}

SearchCodeSteps &DocumentSearchCodeSteps() {
    static SearchCodeSteps steps;
    return steps;
}

SearchEnter EnterSearchCode(DocumentKind kind, GridModel &lines, std::int64_t shop, const QString &code) {
    const SearchCodeSteps &steps = DocumentSearchCodeSteps();
    int result = 0;
    // Without an installed line entry, an empty code still has to count as done, hence the -1;
    // other codes stay at 0 and end as NotFound.
    if (steps.addLineByBarcode)
        result = steps.addLineByBarcode(kind, lines, shop, code);
    else if (EnterCodeWithoutLines(code) == SearchEnter::Done)
        result = -1;
    if (steps.updateDocumentTotals)
        steps.updateDocumentTotals(kind);
    if (steps.saveTempDocument)
        steps.saveTempDocument(kind, false);
    return result > 0 || result == -1 ? SearchEnter::Done : SearchEnter::NotFound;
}
