#pragma once

#include "core/documentheader.h"
#include "core/vocabulary.h"

#include <QDate>

// The date rules of the five stock document panels. A date button's fore
// colour is its state: black while the date follows today, dark red once
// another date was chosen.

// A panel laid out (its first build and every rebuild): an empty date
// becomes today; so does a black one, except on the purchase panel, which
// keeps any date it holds. A dark red date stays as it was chosen.
void LayOutDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today);

// The screen opened (Refresh_butPD_DT to Refresh_butCG_DT). Stock-take,
// stock-in and stock-out move a black date to today. Wholesale and
// purchase keep their date (today when empty) and show it black while it
// is today, dark red otherwise, so that yesterday's document left open
// over midnight is seen.
void RefreshDocumentDate(DocumentKind kind, HeaderField &date, const QDate &today);

// A date chosen in the date picker: black when it is today.
void PickDocumentDate(HeaderField &date, const QDate &picked, const QDate &today);

// "yyyy-mm-dd".
QString DocumentDateText(const QDate &date);
