#pragma once

#include "core/documentheader.h"
#include "core/vocabulary.h"

#include <QDate>

// The date rules of the five stock document panels, on the header's date
// and its followsToday state (the button shows black while the date
// follows today, dark red once another date was chosen).

// A panel laid out (its first build and every rebuild): an empty date
// becomes today and follows it; so does a following one, except on the
// purchase panel, which keeps any date it holds. A chosen date stays.
void LayOutDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today);

// The screen opened (Refresh_butPD_DT to Refresh_butCG_DT). Stock-take,
// stock-in and stock-out move a following date to today. Wholesale and
// purchase keep their date (today when empty) and follow today only while
// it is today, so that yesterday's document left open over midnight is
// seen.
void RefreshDocumentDate(DocumentKind kind, DocumentHeader &header, const QDate &today);

// A date chosen in the date picker: it follows today when it is today.
void PickDocumentDate(DocumentHeader &header, const QDate &picked, const QDate &today);

// "yyyy-mm-dd".
QString DocumentDateText(const QDate &date);
