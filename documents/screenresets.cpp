#include "documents/screenresets.h"

#include "caches/docnumbers.h"
#include "core/startupvalues.h"
#include "core/totalsrow.h"
#include "documents/documenttotals.h"
#include "platform/gridmodel.h"

namespace {

QString seriesOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::StockTake: return QStringLiteral("PD");
    case DocumentKind::StockIn: return QStringLiteral("RK");
    case DocumentKind::StockOut: return QStringLiteral("CK");
    case DocumentKind::Wholesale: return QStringLiteral("PF");
    case DocumentKind::Purchase: return QStringLiteral("CG");
    default: return QString();
    }
}

} // namespace

void ResetDocumentScreen(DocumentKind kind, GridModel &lines, GridModel &totals, DocumentHeader &header) {
    const QString series = seriesOf(kind);
    if (series.isEmpty())
        return;
    header.number = NextDocNumber(series);
    header.remark.tag.clear();
    header.remark.caption.clear();
    lines.setRows(1);
    ClearTotalsRow(totals);
    if (kind == DocumentKind::StockIn) {
        header.source.tag = QStringLiteral("0");
        header.source.caption = QStringLiteral("选择单");
    }
    if (kind == DocumentKind::StockTake) {
        std::int64_t shop = 0;
        UpdateProductTotals_PD(1, shop, &totals);
        UpdateTotals_PD(lines, totals);
    }
}
