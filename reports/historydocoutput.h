#pragma once

struct ReportContext;

// 导出 and 打印 of the document histories (采购历史, 入库历史, 出库历史,
// 批发历史): the ticked documents and their shown lines as one sheet,
// written to the desktop as a workbook or printed with the shop's name in
// the footer. Each does nothing unless the operator holds the right its
// toolbar button is shown under (打印 also the report printer option).
void ExportHistoryDocs(const ReportContext &report);
void PrintHistoryDocs(const ReportContext &report);
