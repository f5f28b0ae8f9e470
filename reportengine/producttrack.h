#pragma once

#include "platform/sqlitedb.h"
#include "reportengine/historysteps.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportqueryframe.h"

#include <QString>
#include <cstdint>
#include <optional>

// 商品库存数量跟踪: every stock movement of one variant (product, size and
// colour) in one shop over the period, with the stock before and after it.
// The right and the pick are settled on the GUI thread, the lines read on
// the report's worker with every value bound, the employees' names come
// from the cache as the rows are filled.

// The variant the product button carries: three 8-digit keys one after the
// other (product, size, colour).
struct TrackedVariant {
    std::int64_t product = 0;
    std::int64_t size = 0;
    std::int64_t colour = 0;
    bool operator==(const TrackedVariant &) const = default;
};
// None when the text is shorter than the three keys: no variant picked (or
// a size or colour without its code key).
std::optional<TrackedVariant> TrackedVariantOf(const QString &tag);
// The product button's tag as the filter holds it.
QString ProductTrackTag(const ReportFilter &filter);

// The frame's right, shop and dates; the shop is compared as it is (0 is
// the lines of shop key 0, not every shop) and the dates with the line's
// business date.
struct ProductTrackAsk {
    ReportFrameAsk frame;
    std::optional<TrackedVariant> variant;
    bool operator==(const ProductTrackAsk &) const = default;
};

ProductTrackAsk AskProductTrack(const ReportContext &context);

// The lines' statement, each with its document's first remark; none
// without the right or without a variant.
std::optional<HistoryStatement> ProductTrackStatement(const ProductTrackAsk &ask);

// What a line shows of its movement: the kind text, the signed change text
// ("0" for no change) and whether it is listed at all. Lines that did not
// move the stock as they were saved (purchases, and sales without the
// immediate movement) are left out.
struct TrackedMove {
    QString kind;
    QString change;
    bool listed = true;
    bool operator==(const TrackedMove &) const = default;
};
TrackedMove TrackedMoveOf(double kind, double immediate, double quantity);

// The fields of a listed line as the worker hands them.
namespace TrackField {
constexpr int Id = 0, Document = 1, Date = 2, Time = 3, DocNumber = 4, Operator = 5, Kind = 6, Before = 7, Change = 8,
              After = 9, Remark = 10, Count = 11;
} // namespace TrackField

// On the worker: the listed lines in their order; no cache read.
ReportRows ReadProductTrack(const ProductTrackAsk &ask, SqliteDatabase &db);

// The report row's prepare: the ask settled now, read on the worker.
ReportQuery QueryProductTrack(const ReportContext &context);

// On the GUI thread: GridBG1 from its header on, a row a line, the stock
// columns dark red where before plus change is not after; without lines
// the no-data notice.
void FillProductTrack(const ReportContext &context, const ReportRows &rows);
