#pragma once

struct ReportContext;

// 入库历史's label command: the shown stock-in lines as the label data
// workbook, one row per piece, under the label export right.
void ExportLabelSheet(const ReportContext &report);
