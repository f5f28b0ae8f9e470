/*
 * Decides whether a report's page button is enabled, which filter the report opens with, and hands
 * a handler's notice to the sink.
 */
#include "reportengine/reportdefinition.h"

#include "core/notices.h"

#include <algorithm>

bool ReportEnabled(const ReportDefinition &report, const std::function<bool(const QString &right)> &holds) {
    return report.viewRights.isEmpty() ||
           std::any_of(report.viewRights.begin(), report.viewRights.end(), [&holds](const QString &right) {
               // An unset holds counts as no right held, so a report with view rights is then
               // refused.
               return holds && holds(right);
           });
}

ReportFilter ReportOpeningFilter(const ReportDefinition &report, const QDate &today, std::int64_t thisShop,
                                 const QString &thisShopName, const ReportFilter &before) {
    if (report.toolbar)
        return OpeningFilter(*report.toolbar, today, thisShop, thisShopName, before);
    if (report.opening)
        return report.opening(today, thisShop, thisShopName);
    return before;
}

void ReportContext::notice(int kind, const QString &text) const {
    // Without a show handler the notice is dropped.
    if (notices.show)
        notices.show(kind, text);
}
