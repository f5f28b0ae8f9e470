#pragma once

#include "exchange/importlayout.h"
#include "exchange/importrun.h"
#include "platform/gridmodel.h"

#include <QDialog>
#include <QRect>

class CommandButton;
class GridView;
class QLabel;
class QLineEdit;
class QProgressBar;

// The import wizard 资料导入: the operator sets the end row, pastes the
// columns, sets the start row and presses 开始导入; the kind's import
// runs over the visible rows. The dialog owns its grid model and only
// routes its widgets to the logic (exchange/importrun.h, rowwindow.h,
// pastetext.h).
class Frmg : public QDialog {
    Q_OBJECT
public:
    // Covers the given rectangle (the main window's).
    Frmg(ImportKind kind, const QRect &mainWindow, QWidget *parent = nullptr);

    GridModel &Grid1() { return m_grid; }
    QLineEdit *Text1() const { return m_startRow; } // the start row
    QLineEdit *Text2() const { return m_endRow; }   // the end row
    CommandButton *Command1() const { return m_start; }
    CommandButton *Command2() const { return m_exit; }
    QProgressBar *PB1() const { return m_progress; }

    // Clipboard text pasted at the active cell; the dropped columns' hint.
    void pasteText(const QString &text);
    // 开始导入; none when the add right is missing.
    std::optional<ImportSummary> startImport();
    int savedRows() const { return m_savedRows; }
    bool running() const { return m_running; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void layOutGrid();
    void setWorking(bool working);

    ImportKind m_kind;
    GridModel m_grid;
    GridView *m_view = nullptr;
    QLineEdit *m_endRow = nullptr;
    QLineEdit *m_startRow = nullptr;
    CommandButton *m_start = nullptr;
    CommandButton *m_exit = nullptr;
    QProgressBar *m_progress = nullptr;
    int m_savedRows = 0;
    bool m_running = false;
};

// The wizard for the screen's records, modal, under the list's add right;
// the rows it saved. Set as the exchange.Frmg entry point.
int Show_Frmg(ScreenId screen);
