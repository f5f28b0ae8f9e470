#include "documents/documentdates.h"

QString DocumentDateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

void LayOutDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today) {
    HeaderField &date = header.date;
    const bool empty = date.caption.trimmed().isEmpty();
    if (empty || (kind != DocumentKind::Purchase && header.followsToday)) {
        date.caption = DocumentDateText(today);
        if (empty)
            header.followsToday = true;
    }
}

void RefreshDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today) {
    HeaderField &date = header.date;
    const QString todayText = DocumentDateText(today);
    switch (kind) {
    case DocumentKind::StockTake:
    case DocumentKind::StockIn:
    case DocumentKind::StockOut:
        if (header.followsToday)
            date.caption = todayText;
        break;
    case DocumentKind::Wholesale:
    case DocumentKind::Purchase:
        if (date.caption.isEmpty())
            date.caption = todayText;
        header.followsToday = date.caption == todayText;
        break;
    default: break;
    }
}

void PickDocumentDate(DocumentHeader &header, const QDate &picked, const QDate &today) {
    header.date.caption = DocumentDateText(picked);
    header.followsToday = picked == today;
}
