#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CommandButton;

// The report page (统计报表): a button for every history, statistics and
// ranking report in the report area FrmBG. Every report button stays on the
// page; those the operator may not open are disabled.

struct ReportButton {
    int index;       // Command2(index)
    QString caption;
    int left;        // twips inside FrmBG
    int top;
    int width;
    QStringList rights; // enabled when any is held; none: always enabled
    QString report;     // the CurrentScreen the report runs under
};
constexpr int ReportButtonHeight = 600;
constexpr int ReportButtonCount = 37; // Command2(0) to Command2(36)

// The report buttons by column of the page.
const QList<ReportButton> &ReportButtons();
const ReportButton *FindReportButton(int index);
// The members of Command2 that belong to no report and stay hidden.
bool IsUnusedReportButton(int index);
// Whether the button is enabled for an operator; holds tells whether a
// right is held.
bool ReportButtonEnabled(const ReportButton &button, const std::function<bool(const QString &right)> &holds);

// ---- on the main window ----

// Lays the page out for the logged-in operator and shows it.
void Open_FrmBG();
// The button of that index (0 to 36), made on first use.
CommandButton *Command2(int index);
// A click on a report button goes to the report centre's Command2_Click.
