#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <optional>

class QComboBox;
class QPainter;
class QWidget;

// The main window, once it exists; dialogs and the message box centre over it.
QWidget *MainWindowWidget();
void SetMainWindowWidget(QWidget *window);

// Starts moving a borderless window (or a panel inside one) with the mouse;
// call it from a mouse-press handler.
void DragForm(QWidget *widget);

// The top edge of the task bar in twips: the bottom of the screen's
// available area.
int GetTaskbarTop();

// Where CentreDialog puts a dialog, worked out without windows. Sizes and
// places in pixels. With a row offset the dialog centres over its owner,
// offset pixels lower; without, it centres below the main window's title
// bar while the main window is normal, on the screen while it is
// minimised, and stays where it is otherwise (no value).
enum class MainWindowState { Normal, Minimised, Maximised };
std::optional<QPoint> CentredDialogPosition(QSize dialog, const QRect &owner, int rowOffset, const QRect &mainWindow,
                                            MainWindowState mainState, const QRect &screen);

// Places a dialog as it loads and gives it the panel colour.
void CentreDialog(QWidget *dialog, QWidget *owner, int rowOffset);

// A solid one-pixel line towards (x2, y2); the end point is not painted.
void DrawLine(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour);

// Makes a combo's drop-down list tall: the given height in pixels, or as
// tall as the form allows when it is 0 or less.
void SetComboDropHeight(QWidget *form, QComboBox *combo, int mode, int height);
