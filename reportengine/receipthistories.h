#pragma once

#include "reportengine/receipthistory.h"
#include "reportengine/reportdefinition.h"

#include <vector>

// 销售历史, 员工收银历史 and 会员消费历史: the receipts of a range with their lines. Each report is one row here; a handler
// that reaches the window or another subsystem is set where the reports are joined (reports/).
std::vector<ReportDefinition> ReceiptHistoryReports();

// What tells the three apart: their query, layout and fill, as their rows
// declare them.
const ReceiptHistorySpec &SalesHistorySpec();
const ReceiptHistorySpec &CashierHistorySpec();
const ReceiptHistorySpec &MemberHistorySpec();
