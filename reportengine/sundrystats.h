#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportqueryframe.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct ReportLayoutContext;

// 日常费用收付统计: the shop's sundry receipts and payments per month, by
// sundry kind, as a twelve-month matrix: a receipts section, a payments
// section, and per month the receipts' magnitude less the payments'.

// The sundry kinds of the code table (杂费类别).
constexpr std::int64_t SundryKindCodeType = 113;

struct SundryStatsAsk {
    ReportFrameAsk frame;            // the right 609, the filter's shop, the dates
    QStringList months;              // the labels of the filter's range
    std::vector<std::int64_t> kinds; // the sundry kinds' keys, in cache order
    bool operator==(const SundryStatsAsk &) const = default;
};

// On the GUI thread: the right asked now, the filter's shop, the kinds.
SundryStatsAsk AskSundryStats(const ReportContext &context);

// The sundry headers of the range by ID, so that the rounding at every
// addition comes out the same on every run; none without the right or
// without a sundry kind.
std::optional<HistoryStatement> SundryStatsStatement(const SundryStatsAsk &ask);

// On the worker: a row per kind with its receipts (its key, then the
// twelve sums), then a row per kind with its payments; no row when no
// document was read.
ReportRows ReadSundryStats(const SundryStatsAsk &ask, SqliteDatabase &db);

// Mode 0: the grid over the report area, its header laid out for the
// filter. Mode 1: the grid moved over the area again and its shown columns
// widened to the area, its rows kept.
void LayOutSundryStats(const ReportContext &context, ReportLayoutContext &area);
ReportQuery QuerySundryStats(const ReportContext &context);
// The two sections named from the code cache, 合计, the matrix and its
// chart; the header and the no-data notice when nothing was read.
void FillSundryStats(const ReportContext &context, const ReportRows &rows);
