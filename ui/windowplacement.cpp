/*
 * Places and moves dialogs and panels, and holds small drawing and list helpers.
 * SetMainWindowWidget stores the window that CentreDialog later measures; CentreDialog gathers the
 * live geometry and leaves the arithmetic to CentredDialogPosition, which touches no widget.
 * DragForm hands a top-level window to the system's own move and follows a panel with an event
 * filter.
 */
#include "ui/windowplacement.h"

#include "core/startupvalues.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
// The QPointer turns null by itself when the window is destroyed, so MainWindowWidget then returns
// null and not a dangling pointer.
QPointer<QWidget> g_mainWindow;
constexpr int kTitleBarPixels = 1350 / TwipsPerPixel;

// Moves a panel inside its window with the pointer until the mouse button
// is let go; the window itself stays where it is.
class PanelDrag : public QObject {
public:
    explicit PanelDrag(QWidget *panel) : QObject(panel), m_panel(panel), m_start(QCursor::pos()), m_origin(panel->pos()) {
        setObjectName(QStringLiteral("PanelDrag"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (m_done)
            return false;
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            // Each move is computed from the start, so repeated events add no drift: a panel at
            // (40, 20) grabbed at (500, 300) sits at (50, 15) with the pointer at (510, 295).
            m_panel->move(m_origin + move->globalPosition().toPoint() - m_start);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // deleteLater keeps this object alive until the event loop runs again, so the flag
            // ends the drag at once.
            m_done = true;
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_panel;
    QPoint m_start;
    QPoint m_origin;
    bool m_done = false;
};
} // namespace

QWidget *MainWindowWidget() { return g_mainWindow.data(); }
void SetMainWindowWidget(QWidget *window) { g_mainWindow = window; }

void DragForm(QWidget *widget) {
    if (!widget)
        return;
    if (!widget->isWindow()) {
        // One drag at a time: a second filter would move the same panel from another starting
        // point.
        if (!widget->findChild<PanelDrag *>(QStringLiteral("PanelDrag"), Qt::FindDirectChildrenOnly))
            new PanelDrag(widget);
        return;
    }
    if (QWindow *handle = widget->windowHandle())
        handle->startSystemMove();
}

int GetTaskbarTop() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect available = screen->availableGeometry();
    // QRect::bottom is the last row inside the area: available rows 0 to 1039 give 1040, which is
    // 15600 at 15 twips a pixel.
    return PixelsToTwips(available.bottom() + 1 - screen->geometry().top());
}

std::optional<QPoint> CentredDialogPosition(QSize dialog, const QRect &owner, int rowOffset, const QRect &mainWindow,
                                            MainWindowState mainState, const QRect &screen) {
    if (rowOffset != 0) {
        return QPoint(owner.left() + (owner.width() - dialog.width()) / 2,
                      owner.top() + (owner.height() - dialog.height()) / 2 + rowOffset);
    }
    switch (mainState) {
    case MainWindowState::Normal:
        // A dialog 300 high over a window 800 high with its top at 50 lands at 50 + 90 + (800 - 90
        // - 300) / 2 = 345.
        return QPoint(mainWindow.left() + (mainWindow.width() - dialog.width()) / 2,
                      mainWindow.top() + kTitleBarPixels + (mainWindow.height() - kTitleBarPixels - dialog.height()) / 2);
    case MainWindowState::Minimised:
        return QPoint(screen.left() + (screen.width() - dialog.width()) / 2,
                      screen.top() + (screen.height() - dialog.height()) / 2);
    case MainWindowState::Maximised:
        break;
    }
    return std::nullopt;
}

void CentreDialog(QWidget *dialog, QWidget *owner, int rowOffset) {
    if (!dialog)
        return;
    QWidget *main = MainWindowWidget();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect();
    // Full screen keeps this starting value too; without a row offset the dialog is then not
    // moved.
    MainWindowState state = MainWindowState::Maximised;
    QRect mainRect;
    if (main) {
        mainRect = main->frameGeometry();
        if (main->isMinimized())
            state = MainWindowState::Minimised;
        else if (!main->isMaximized() && !main->isFullScreen())
            state = MainWindowState::Normal;
    } else {
        // Before the main window exists the screen stands in for it.
        state = MainWindowState::Minimised;
    }
    const QRect ownerRect = owner ? owner->frameGeometry() : mainRect;
    if (const auto place = CentredDialogPosition(dialog->size(), ownerRect, rowOffset, mainRect, state, screenRect))
        dialog->move(*place);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, PanelColour);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void DrawLine(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour) {
    // Without this return a line of no length would still paint one pixel.
    if (x1 == x2 && y1 == y2)
        return;
    // Stop one pixel short of the end point along the line.
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.drawLine(x1, y1, x2 - dx, y2 - dy);
    painter.restore();
}

void SetComboDropHeight(QWidget *form, QComboBox *combo, int mode, int height) {
    if (!form || !combo)
        return;
    int rows = height > 0 ? height : form->height();
    // Modes other than 1 count from the combo's top edge, less 5: a form 600 high with the combo
    // at 95 leaves 500, or 25 items of 20.
    if (mode != 1 && height <= 0)
        rows = form->height() - combo->mapTo(form, QPoint(0, 0)).y() - 5;
    // The list opens as many items tall as fit in the height.
    const int itemHeight = std::max(1, combo->view() ? combo->view()->sizeHintForRow(0) : combo->height());
    combo->setMaxVisibleItems(std::max(1, rows / std::max(1, itemHeight)));
}
