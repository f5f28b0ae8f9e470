#pragma once

#include "reportengine/reportdefinition.h"

#include <QString>
#include <QStringList>
#include <vector>

// The small builders every family's report rows are written with.
namespace reportrow {

// Short names the rows are written with.
using TB = ToolbarButton;
using L = ReportLeftBlock;
using P = ReportPicker;
using D = ReportDates;
using G = SortGrid;
using S = ScreenId;

inline const QString Export = QStringLiteral("导出");
inline const QString ExportLines = QStringLiteral("导明细");
inline const QString ExportSummary = QStringLiteral("导汇总");

ToolbarItem always(ToolbarButton button, const QString &caption);
ToolbarItem withRight(ToolbarButton button, const QString &caption, const QString &right);
// 打印 needs its right and the report printer option.
ToolbarItem print(const QString &right);
// 管理 of the document histories: shown with either right; its caption
// and arrow follow the rights.
ToolbarItem manager(const QString &deleteRight, const QString &restoreRight);

// A report with its page button and view rights; after a maximise or
// restore it is laid out again in relayout mode unless its row says
// otherwise.
ReportDefinition report(ScreenId id, ReportPageButton button, QStringList rights);
ReportDefinition with(ReportDefinition d, ReportToolbarRow row, std::vector<SortRow> sorts = {});

} // namespace reportrow
