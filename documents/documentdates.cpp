#include "documents/documentdates.h"

#include "core/documentkindrules.h"
#include "core/startupvalues.h"

QString DocumentDateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

void LayOutDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today) {
    const bool empty = date.caption.trimmed().isEmpty();
    const bool keeps = KindRulesOf(kind).date == DateRule::KeepsOtherDay;
    if (empty || (!keeps && date.fore == BlackColour)) {
        date.caption = DocumentDateText(today);
        if (empty)
            date.fore = BlackColour;
    }
}

void RefreshDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today) {
    const QString todayText = DocumentDateText(today);
    switch (KindRulesOf(kind).date) {
    case DateRule::FollowsToday:
        if (date.fore == BlackColour)
            date.caption = todayText;
        break;
    case DateRule::MarksOtherDay:
    case DateRule::KeepsOtherDay:
        if (date.caption.isEmpty())
            date.caption = todayText;
        date.fore = date.caption == todayText ? BlackColour : DarkRedColour;
        break;
    case DateRule::None: break;
    }
}

void PickDocumentDate(HeaderField &date, const QDate &picked, const QDate &today) {
    date.caption = DocumentDateText(picked);
    date.fore = picked == today ? BlackColour : DarkRedColour;
}
