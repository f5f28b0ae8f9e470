#pragma once

#include <QString>

class GridModel;

// The steps every workbook export of the screens runs: the file on the
// desktop named with the time, the progress frame, the workbook, the
// sound or the failure message.

// DesktopPath, the name, the time stamp and ".xlsx": two exports of one
// screen within a second get the same name, the second replacing the first.
QString ExportFileName(const QString &name);

enum class ExportSound { Excel, Exported };

struct WorkbookExport {
    QString name;                                   // the file name before the time stamp
    QString failureType = QStringLiteral("*");      // the look of the failure message
    bool withHeaderRows = true;                     // the caption rows written too
    ExportSound sound = ExportSound::Excel;
    QString failureMessage = QStringLiteral("||导 出 失 败");
    bool showsProgress = true;                      // 考勤历史 writes without the frame
};

// Writes the grid to ExportFileName(how.name) with the progress frame shown
// and the window's commands held meanwhile (the bar still paints); the
// sound on success, the failure message otherwise. A second export while
// one runs is refused. The path written; empty when nothing was.
QString ExportGrid(GridModel &grid, const WorkbookExport &how);

// The tests of a list's export before it writes: nothing without the right
// (the toolbar shows the button only with it); a list of only its header
// writes nothing and shows emptyMessage as a hint when one is given.
bool ListExportAllowed(const GridModel &list, const QString &right, const QString &emptyMessage = {});
