#pragma once

#include <QDate>
#include <QString>
#include <optional>

// A date as people type or paste it: year, month and day joined by "-",
// "/" or "." ("2026-3-5", "2026/03/05", "2026.3.05"), or eight digits
// ("20260305"); blanks around it are allowed. Only a real calendar date
// reads; anything else is none.
std::optional<QDate> ReadDateText(const QString &text);

// The date as stored ("yyyy-MM-dd"), or none when the text is no date.
std::optional<QString> StoredDateText(const QString &text);
