#pragma once

#include "core/notices.h"
#include "platform/gridmodel.h"
#include "reportengine/reportdefinition.h"
#include "reportengine/reportopen.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The golden cases: every folder under cases/ is one case. case.txt holds
// "name=value" lines ("#" starts a comment line):
//   report=<title>       the report
//   from=, to=           the filter's dates, yyyy-mm-dd
//   shop=<key or name>   the filter's shop (its key and name from the code cache);
//                        0 every shop
//   pick=<key>           the picker's choice (its caption from the caches); on the
//                        product button the key may run on with the size and
//                        colour keys (the variant)
//   rights=<codes>       the operator is a clerk holding just these right
//                        codes, joined by ","; without it the administrator
//   fixture=<case>       another case's fixture.sql in place of its own
//   tab=<n>              the report's tab n (from 0) clicked after it opens
//   click=<g>:<r> ...    then clicks on row r of GridBG<g>, in turn (GridBG1 to GridBG5)
//   command=<button>     then the toolbar button's command (ButtonXLS, ButtonOFC, …)
//                        on a desktop folder of the run's own, on the cases' fixed clock;
//                        the workbook it writes follows the grids, cell by cell
// fixture.sql, when there, runs on the practice database (the demo shop)
// first and the caches are loaded; expected.txt is what the report's shown
// grids hold afterwards, each as GridModel::describe() writes it, and the
// notices of the run when there are any. With ORLINSOFT_UPDATE_CASES set,
// the expected texts are written instead. The cases run in their folders'
// order on one practice database: a fixture clears its own rows first and
// finds what earlier fixtures left.

struct ReportCase {
    QString folder;
    QMap<QString, QString> fields;
    const ReportDefinition *definition = nullptr;
    QString error; // why the case cannot run; empty when it can
};

ReportCase ReadReportCase(const QString &folder);
QString ReadCaseText(const QString &path);

// The clerk a case with rights= runs as: the caller's rights reader gives
// this key the rights text GrantCaseRights writes.
constexpr std::int64_t CaseClerk = 10000005;

// The operator of the case: the administrator, or CaseClerk with the case's
// rights written into clerkRights. An error text for an unknown code.
QString GrantCaseRights(const ReportCase &c, QString &clerkRights);

// The case's fixture run on the database file, then the caches the reports
// read names from loaded.
void PrepareCaseData(const ReportCase &c, const QString &databaseFile);

// The case's dates, shop and pick over the filter the report opened with;
// an error text for a shop or a pick that is not there.
QString ApplyCaseFilter(const ReportCase &c, ReportFilter &filter);

// The report area of the test window (1000 × 640 pixels), as its report
// screen measures it for this report.
ReportAreaMeasures TestWindowReportArea(const ReportDefinition &definition);

// The notices a run shows, one line each, in their order.
class NoticeRecord {
public:
    NoticeSink sink();
    const QStringList &lines() const { return m_lines; }
    void add(const QString &line) { m_lines << line; }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// The case text: the shown grids, then the notices when there are any.
QString DescribeReport(const ReportGrids &grids, const QStringList &notices);

// A workbook's first sheet as the cases keep it: its file name, then row by
// row each cell as "B3=text" ("B3#12.5" for a number), line breaks and tabs
// written as \n and \t; then its merges and hidden rows and columns.
QString DescribeWorkbook(const QString &path);

// The case run without a window: its definition opened and run on six
// plain grid models over the filter the case gives. The caller has the
// program folder, the options and a rights reader serving CaseClerk in
// place; its rights text is given for GrantCaseRights to write. The text
// comes back, the grids and the notices stay for a look.
class PlainCaseRun {
public:
    PlainCaseRun();
    QString run(const ReportCase &c, const QString &databaseFile, QString &clerkRights);
    const ReportGrids &grids() const { return m_grids; }
    const QStringList &notices() const { return m_notices.lines(); }

private:
    std::array<GridModel, 6> m_models;
    ReportGrids m_grids;
    ReportState m_state;
    NoticeRecord m_notices;
    QString m_workbooks; // the command's workbooks described
};
