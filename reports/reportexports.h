#pragma once

#include "core/toolbarbuttons.h"

#include <vector>

struct ReportDefinition;
struct ReportContext;

// The reports' 导出, 导明细 and 导汇总: each writes one of the report
// screen's grids, or a working copy of it, to a workbook on the desktop
// through the export steps every screen shares.

// Whether the operator may run a button of the report's toolbar: the
// rights its toolbar item names, else the report's own view right; 打印
// also needs the report printer option, as the toolbar shows it.
bool ReportButtonAllowed(const ReportDefinition &report, ToolbarButton button);

// The receipt histories' 导汇总: the receipts with their totals row.
void ExportHistorySummary(const ReportContext &report);
// The receipt histories' 导明细: the lines with a totals row of the receipts'.
void ExportHistoryLines(const ReportContext &report);
// 盘点历史's 导出: every line, those of unticked documents with "0" figures.
void ExportStockTakeHistory(const ReportContext &report);
// The report grids written as they show: the rankings, the member
// analyses, the turnover, the tracking table, the stock structure and
// 考勤历史.
void ExportProductRanking(const ReportContext &report);
void ExportMemberRanking(const ReportContext &report);
void ExportMemberAbsence(const ReportContext &report);
void ExportTurnover(const ReportContext &report);
void ExportProductTrack(const ReportContext &report);
void ExportStockStructure(const ReportContext &report);
void ExportAttendanceHistory(const ReportContext &report);

// The export commands set into the reports' rows, each behind its
// button's right.
void AddReportExportCommands(std::vector<ReportDefinition> &reports);
