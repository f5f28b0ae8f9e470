/*
 * Empties a stock document screen for its next document; a kind without such a screen returns at
 * once with nothing changed.
 */
#include "documents/screenresets.h"

#include "caches/docnumbers.h"
#include "core/documentkindrules.h"
#include "core/startupvalues.h"
#include "core/totalsrow.h"
#include "documents/documenttotals.h"
#include "platform/gridmodel.h"

void ResetDocumentScreen(DocumentKind kind, GridModel &lines, GridModel &totals, DocumentHeader &header) {
    const DocumentKindRules &rules = KindRulesOf(kind);
    if (!rules.stockScreen())
        return;
    header.number = NextDocNumber(rules.series);
    header.remark.tag.clear();
    header.remark.caption.clear();
    lines.setRows(1);
    ClearTotalsRow(totals);
    if (rules.sourceDocuments) {
        header.source.tag = QStringLiteral("0");
        header.source.caption = QStringLiteral("选择单");
    }
    // Has to follow the clearing of the totals row, which would otherwise wipe the product totals
    // counted here.
    if (rules.counted()) {
        std::int64_t shop = 0;
        UpdateProductTotals_PD(1, shop, &totals);
        UpdateTotals_PD(lines, totals);
    }
}
