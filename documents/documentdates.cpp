/*
 * Keeps a document's date caption and its followsToday state in step when a panel is laid out, its
 * screen is opened or a date is picked. The kind's date rule decides whether a date may move to
 * today by itself.
 */
#include "documents/documentdates.h"

#include "core/documentkindrules.h"

QString DocumentDateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

void LayOutDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today) {
    HeaderField &date = header.date;
    const bool empty = date.caption.trimmed().isEmpty();
    const bool keeps = KindRulesOf(kind).date == DateRule::KeepsOtherDay;
    if (empty || (!keeps && header.followsToday)) {
        date.caption = DocumentDateText(today);
        // Only a date filled in here starts to follow today; otherwise the state is left as it
        // was.
        if (empty)
            header.followsToday = true;
    }
}

void RefreshDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today) {
    HeaderField &date = header.date;
    const QString todayText = DocumentDateText(today);
    switch (KindRulesOf(kind).date) {
    case DateRule::FollowsToday:
        if (header.followsToday)
            date.caption = todayText;
        break;
    case DateRule::MarksOtherDay:
    case DateRule::KeepsOtherDay:
        if (date.caption.isEmpty())
            date.caption = todayText;
        // Compared as text, so a caption of yesterday stops following after midnight.
        header.followsToday = date.caption == todayText;
        break;
    case DateRule::None: break;
    }
}

void PickDocumentDate(DocumentHeader &header, const QDate &picked, const QDate &today) {
    header.date.caption = DocumentDateText(picked);
    header.followsToday = picked == today;
}
