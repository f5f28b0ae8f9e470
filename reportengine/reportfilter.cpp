/*
 * Works out the filter a report starts with: a copy of the filter before, with its pick dropped
 * and its dates and shop replaced only where the toolbar row asks for them.
 */
#include "reportengine/reportfilter.h"

namespace {

QDate monthStart(const QDate &day) { return QDate(day.year(), day.month(), 1); }

} // namespace

ReportFilter OpeningFilter(const ReportToolbarRow &row, const QDate &today, std::int64_t thisShop,
                           const QString &thisShopName, const ReportFilter &before) {
    ReportFilter filter = before;
    filter.pick = {};
    if (row.dates != ReportDates::None) {
        filter.to = today;
        switch (row.dates) {
        case ReportDates::None: break;
        case ReportDates::Today: filter.from = today; break;
        case ReportDates::MonthStart: filter.from = monthStart(today); break;
        case ReportDates::YearStart: filter.from = QDate(today.year(), 1, 1); break;
        // addMonths moves a day the target month lacks to that month's last day, which does no
        // harm here: 30 April 2023 gives 28 February, then 1 February.
        case ReportDates::TwoMonthsBack: filter.from = monthStart(today.addMonths(-2)); break;
        case ReportDates::FiveMonthsBack: filter.from = monthStart(today.addMonths(-5)); break;
        case ReportDates::Since2010: filter.from = QDate(2010, 1, 1); break;
        }
    }
    if (row.shopFilter) {
        filter.shop = thisShop;
        filter.shopName = thisShopName;
    }
    return filter;
}
