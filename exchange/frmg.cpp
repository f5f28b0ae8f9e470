/*
 * Builds the modal import dialog and routes its boxes, grid and buttons to free functions that
 * work on the grid model. Pasted text passes through ParsePastedBlock and PasteBlock, the start
 * and end boxes and clicks settle which rows count, and startImport hands the model to
 * StartImport. Progress callbacks pump the event loop during an import, so the paste, row and
 * closing handlers test m_running before they act. Show_Frmg checks the right, runs the dialog and
 * returns the rows saved.
 */
#include "exchange/frmg.h"

#include "core/messagebox.h"
#include "core/rights.h"
#include "exchange/pastetext.h"
#include "exchange/rowwindow.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>

namespace {

constexpr int GridTop = 585; // twips
constexpr int FirstRows = 31;

QLabel *label(QWidget *parent, const QString &caption, int left, int top) {
    auto *l = new QLabel(caption, parent);
    l->move(TwipsToPixels(left), TwipsToPixels(top));
    l->adjustSize();
    return l;
}

QLineEdit *rowBox(QWidget *parent, const QString &text, int left, int top) {
    auto *box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(TwipsRect(left, top, 915, 270));
    return box;
}

} // namespace

Frmg::Frmg(ImportKind kind, const QRect &mainWindow, QWidget *parent) : QDialog(parent), m_kind(kind) {
    setWindowTitle(QStringLiteral("资料导入 - ") + ImportKindTitle(kind));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    label(this, QStringLiteral("第一步：确定表格数据终止行为第           行"), 60, 60);
    m_endRow = rowBox(this, QStringLiteral("30"), 2790, 15);
    label(this, QStringLiteral("第二部：逐列粘贴复制每列数据"), 4455, 60);
    label(this, QStringLiteral("第三步：确定表格数据起始行为第           行"), 60, 345);
    m_startRow = rowBox(this, QStringLiteral("1"), 2790, 300);
    label(this, QStringLiteral("第四步：确认数据正确后，点击按钮‘开始导入’"), 4455, 345);
    m_start = new CommandButton(this);
    m_start->setCaption(QStringLiteral("开始导入"));
    m_exit = new CommandButton(this);
    m_exit->setCaption(QStringLiteral("退出"));
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->resize(TwipsToPixels(7545), TwipsToPixels(495));
    m_progress->hide();

    // Row 0 holds the captions, so 31 rows give the 30 data rows that the end box starts with.
    m_grid.setRows(FirstRows);
    m_grid.setCols(ImportColumnCount(kind));
    m_view = new GridView(this);
    m_view->setModel(&m_grid);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    // The end row takes effect when it is confirmed or left, not at each key.
    connect(m_endRow, &QLineEdit::editingFinished, this, [this] {
        // The box is rewritten with the row ApplyEndRow returned, so it shows the end row in force
        // and not the raw input.
        if (!m_running)
            m_endRow->setText(QString::number(ApplyEndRow(m_grid, m_endRow->text())));
    });
    // The initial 1 was set before this connection, so building the dialog applies no start row.
    connect(m_startRow, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_running)
            ApplyStartRow(m_grid, text);
    });
    connect(m_view, &GridView::click, this, [this](int row, int col) {
        if (!m_running)
            HideRowOnClick(m_grid, row, col);
    });
    // An edited cell names something new: its old key goes.
    connect(m_view, &GridView::userChanged, this, [this](int row, int col) { m_grid.setTag(row, col, QString()); });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *paste = menu.addAction(QStringLiteral("粘贴"));
        paste->setEnabled(!m_running);
        // exec returns null when the menu is dismissed, which never equals paste.
        if (menu.exec(m_view->mapToGlobal(at)) == paste)
            pasteText(QApplication::clipboard()->text());
    });
    connect(m_start, &QAbstractButton::clicked, this, [this] {
        // startImport shows no summary itself; any other caller has to report the result.
        if (const std::optional<ImportSummary> summary = startImport())
            ShowMessage(ImportSummaryText(*summary), QStringLiteral("H"));
    });
    connect(m_exit, &QAbstractButton::clicked, this, [this] {
        if (!m_running)
            accept();
    });
    setGeometry(mainWindow.isValid() ? mainWindow : QRect(0, 0, TwipsToPixels(11910), TwipsToPixels(7740)));
    // A hidden widget gets its resize event only when it is shown, so the first layout is made by
    // hand.
    layOutGrid();
}

void Frmg::layOutGrid() {
    const int gridLeft = TwipsToPixels(60);
    const int top = TwipsToPixels(GridTop);
    const int width = std::max(0, this->width() - 2 * gridLeft);
    const int height = std::max(0, this->height() - TwipsToPixels(60) - top);
    m_view->setGeometry(gridLeft, top, width, height);
    ApplyImportLayout(m_grid, PlanImportLayout(m_kind, m_grid.cols(), width));
    const int buttonWidth = TwipsToPixels(1215);
    // 585 - 120 = 465 twips, which leaves 60 above the buttons and 60 between them and the grid.
    const int buttonHeight = TwipsToPixels(GridTop - 120);
    const int right = this->width() - TwipsToPixels(60);
    m_exit->setGeometry(right - buttonWidth, TwipsToPixels(60), buttonWidth, buttonHeight);
    m_start->setGeometry(right - TwipsToPixels(60) - 2 * buttonWidth, TwipsToPixels(60), buttonWidth, buttonHeight);
    m_progress->move((this->width() - m_progress->width()) / 2, (this->height() - m_progress->height()) / 2);
}

void Frmg::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    layOutGrid();
}

void Frmg::pasteText(const QString &text) {
    if (m_running)
        return;
    const PasteOutcome outcome =
        PasteBlock(m_grid, m_grid.activeRow(), m_grid.activeCol(), ParsePastedBlock(text), MostImportRows);
    // setText does not emit editingFinished, so the new end row is displayed without running
    // ApplyEndRow.
    m_endRow->setText(QString::number(outcome.endRow));
    if (outcome.droppedCols > 0)
        ShowMessage(DroppedColumnsHint(outcome.droppedCols), QStringLiteral("h"));
}

void Frmg::setWorking(bool working) {
    // The flag changes before the widgets do: disabling a box that has the focus can make it emit
    // editingFinished, and that handler must already find m_running set.
    m_running = working;
    for (QWidget *w : {static_cast<QWidget *>(m_start), static_cast<QWidget *>(m_exit),
                       static_cast<QWidget *>(m_endRow), static_cast<QWidget *>(m_startRow),
                       static_cast<QWidget *>(m_view)})
        w->setEnabled(!working);
}

std::optional<ImportSummary> Frmg::startImport() {
    if (m_running)
        return std::nullopt;
    // A cell still being edited has to reach the model before the import reads it and before the
    // view is disabled.
    m_view->commitEdit();
    setWorking(true);
    m_progress->setValue(0);
    m_progress->show();
    // Lets the bar appear before the first row is worked on.
    QApplication::processEvents();
    const std::optional<ImportSummary> summary = StartImport(m_grid, m_kind, [this](int percent) {
        m_progress->setValue(percent);
        QApplication::processEvents();
    });
    m_progress->hide();
    setWorking(false);
    // Adds up over all runs of one dialog: 12 rows, then 3 more after corrections, make savedRows
    // 15.
    if (summary)
        m_savedRows += summary->saved;
    // A run with refused rows may have added the reason column, which changes every column's share
    // of the width.
    layOutGrid();
    return summary;
}

void Frmg::closeEvent(QCloseEvent *event) {
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape calls reject without a close event, so the guard in closeEvent alone would let it end the
// dialog during an import.
void Frmg::reject() {
    if (!m_running)
        QDialog::reject();
}

void Frmg::keyPressEvent(QKeyEvent *event) {
    // Arrives here only when the focused child has not taken the key itself.
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    QDialog::keyPressEvent(event);
}

int Show_Frmg(ScreenId screen) {
    const ImportKind kind = ImportKindOf(screen);
    // None is tested first, so no right is asked for under an empty name. The 0 returned here is
    // the same as that of a wizard that saved nothing.
    if (kind == ImportKind::None || HasRight(ImportRight(kind), QStringLiteral("||") + NoRightNotice) == 0)
        return 0;
    QWidget *main = Host() ? Host()->MainWidget() : nullptr;
    // Without a main window the empty rectangle is invalid, and the constructor falls back to its
    // own default size.
    Frmg dialog(kind, main ? main->geometry() : QRect(), main);
    dialog.exec();
    return dialog.savedRows();
}
