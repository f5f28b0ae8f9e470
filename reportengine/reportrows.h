#pragma once

#include "platform/sqlitedb.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

// What a report's query hands back: plain rows, read on a worker thread
// over the report's own read-only connection, before any grid is touched.
// The GUI thread then fills the report's grids from them.

// More rows than the grids may take: the run stops and shows the hint.
constexpr std::int64_t ReportRowLimit = 1'000'000;

struct ReportRowLimitReached : std::exception {
    const char *what() const noexcept override { return "report row limit reached"; }
};

// One row for a grid: its cells from column 1 on; a summary row (a totals
// or per-party summary) is painted apart from the data rows.
struct ReportRow {
    QStringList cells;
    bool summary = false;
};

// The rows of a run, by grid (GridBG1 to GridBG6).
class ReportRows {
public:
    // Throws ReportRowLimitReached once the run would hold more than the
    // limit: nothing partial reaches the grids.
    void add(ReportRow row, int grid = 1) {
        if (++m_count > ReportRowLimit)
            throw ReportRowLimitReached();
        m_rows[index(grid)].push_back(std::move(row));
    }
    const std::vector<ReportRow> &rows(int grid = 1) const { return m_rows[index(grid)]; }
    std::int64_t count() const { return m_count; }

private:
    static std::size_t index(int grid) { return grid >= 1 && grid <= 6 ? static_cast<std::size_t>(grid - 1) : 0; }
    std::array<std::vector<ReportRow>, 6> m_rows;
    std::int64_t m_count = 0;
};
