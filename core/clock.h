#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// The one clock of the program. ORLINSOFT_NOW ("yyyy-mm-dd hh:mm:ss")
// fixes it for tests and reviews; every read of today's date or the time
// goes through here.
QDateTime CurrentDateTime();
QDate Today();

// Fixes the clock from code (tests); an empty value returns to the
// environment or the system clock.
void SetFixedClock(std::optional<QDateTime> now);

// Makes the C library read the local time zone once instead of on every
// conversion: with TZ unset it looks at /etc/localtime again each time
// (a file status call, dozens in a save's stamps). Names that same file in
// TZ; a TZ already set, or a system without the file, is left alone. Call
// first thing in main, before any thread starts.
void PinLocalTimeZone();

// "yyyy-mm-dd" and "hh:mm:ss" of the clock, as stamped rows store them.
QString TodayText();
QString NowTimeText();
