#include "documents/documentdates.h"

#include "core/startupvalues.h"

QString DocumentDateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

void LayOutDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today) {
    const bool empty = date.caption.trimmed().isEmpty();
    if (empty || (kind != DocumentKind::Purchase && date.fore == BlackColour)) {
        date.caption = DocumentDateText(today);
        if (empty)
            date.fore = BlackColour;
    }
}

void RefreshDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today) {
    const QString todayText = DocumentDateText(today);
    switch (kind) {
    case DocumentKind::StockTake:
    case DocumentKind::StockIn:
    case DocumentKind::StockOut:
        if (date.fore == BlackColour)
            date.caption = todayText;
        break;
    case DocumentKind::Wholesale:
    case DocumentKind::Purchase:
        if (date.caption.isEmpty())
            date.caption = todayText;
        date.fore = date.caption == todayText ? BlackColour : DarkRedColour;
        break;
    default: break;
    }
}

void PickDocumentDate(HeaderField &date, const QDate &picked, const QDate &today) {
    date.caption = DocumentDateText(picked);
    date.fore = picked == today ? BlackColour : DarkRedColour;
}
