/*
 * Runs StoredDateText over a table of typed texts: a real calendar date must come back zero-padded
 * with dashes, and other text as no value. Both separators have to be the same character, the year
 * needs four ASCII digits, and month and day take at most two.
 */
#include "core/datereader.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char *typed;
    const char *stored; // nullptr: no date
};

// Separators, single digits, eight digits, blanks around; and the texts
// that look like dates but are none.
const DateCase Cases[] = {
    {"2026-03-05", "2026-03-05"}, {"2026/3/5", "2026-03-05"},  {"2026.12.31", "2026-12-31"},
    {" 2026-3-05 ", "2026-03-05"}, {"20260305", "2026-03-05"},  {"2024-02-29", "2024-02-29"},
    {"2026-02-29", nullptr},       {"2026-13-01", nullptr},     {"2026-00-10", nullptr},
    {"2026-04-31", nullptr},       {"2026-3/5", nullptr},       {"26-3-5", nullptr},
    {"2026-3-5-1", nullptr},       {"2026--5", nullptr},        {"20261305", nullptr},
    {"2026030", nullptr},          {"２０２６-3-5", nullptr},   {"2026-+3-5", nullptr},
    {"", nullptr},                 {"明天", nullptr},           {"0000-01-01", nullptr},
    {"2026-003-05", nullptr},
};

TEST(DateReaderTest, ReadsRealCalendarDatesOnly) {
    for (const DateCase &c : Cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> stored = StoredDateText(QString::fromUtf8(c.typed));
        // In the other branch "none" equals no stored date, so a missing value fails with a
        // readable message.
        if (c.stored == nullptr)
            EXPECT_FALSE(stored.has_value()) << stored.value_or(QString()).toStdString();
        else
            EXPECT_EQ(stored.value_or(QStringLiteral("none")), QString::fromUtf8(c.stored));
    }
}

} // namespace
