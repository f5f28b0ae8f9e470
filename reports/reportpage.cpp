/*
 * Shows the report page inside the shared report area, whose frame is the screen's single frame.
 */
#include "reports/reportpage.h"

#include "ui/screenhost.h"

ReportPage::ReportPage(ScreenHost &host) : Screen(ScreenId::ReportCentre), m_host(host) { ReportAreaOf(host); }

void ReportPage::build(ScreenHost &host, bool) {}

void ReportPage::open() { ReportAreaOf(m_host).showPage(m_host); }

QList<QFrame *> ReportPage::frames() const { return {ReportAreaOf(m_host).frame()}; }
