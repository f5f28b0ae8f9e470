#pragma once

#include <QString>

struct ReportDefinition;

class GridModel;
class ReportScreen;

// The report centre's selector: a report button opens its report, -1 (or
// the open report's own button) runs it again; the report area is placed
// after the window is rebuilt, and the open report laid out again.

// The open report; null while none is.
ReportScreen *OpenReportScreen();

// A report button (0 to 36): its report opens under its view rights (any
// one passes; none held: nothing opens and nothing shows). -1 runs the
// open report again and does nothing while none is open.
void Command2_Click(int index);
// A click on a page button (ignored while input is blocked).
void OpenReport(int buttonIndex);
// FrmBG's height: down to the toolbar, or to the bottom border for a
// report without toolbar (the index text "19" or "35" too).
void FitReportFrame(const ReportDefinition *opening);
// FrmBG placed again and the open report laid out for its size.
void RelayoutReport();
// The report area hidden, every report view with it.
void HideReportArea();

// A click on a grid of the area (its number) or a tab, by the open
// report's definition.
void ReportGridClick(int grid, int row, int col);
void ReportTabClick(int tab);
// The splitter dropped at a top (twips in FrmBG).
void ReportSplitterDropped(int barTop);

// The row chart of 会员消费统计 and 日常费用收付统计: the active row copied
// into row 1 (not the last column), the chart in the last row showing it.
void GridBG1_Click_35(GridModel &grid);
