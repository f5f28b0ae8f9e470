#pragma once

#include "platform/gridmodel.h"
#include "ui/gridcelleditor.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <vector>

#include <QPainter>

// The grid on screen: paints its GridModel directly (only the rows in
// view, so 100,000 rows scroll as fast as ten) and turns the user's mouse
// and keys into changes of the model and into the signals below. The
// model keeps every value; forms and logic read and write the model.
// A screen's logic owns the model and hands it to the view (setModel); the
// view never owns it, and shows a model of its own until it gets one.
// Place the grid through model().setGeometry(): the view follows at once,
// while a hidden widget's own resize reaches the model only when shown.
class GridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    GridModel &model() { return *m_model; }
    const GridModel &model() const { return *m_model; }
    // Shows the model, which the caller keeps alive; the view takes the
    // model's place and size and gives it its visibility. Null, or the
    // model's destruction, brings back the view's own model.
    void setModel(GridModel *model);

    // The cell under a point of the viewport; (-1, -1) outside every cell.
    QPoint hitTest(const QPoint &viewportPos) const; // x = column, y = row
    // The cell's rectangle in the viewport (the whole block for a merged cell).
    QRect cellRect(int row, int col) const;
    // Row and column under the pointer at the last mouse event (-1 below the last row).
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    // Opens the editor on an editable cell with the caret after its text
    // (its text selected in a column that selects on edit).
    void editCell(int row, int col);
    bool editing() const { return !m_editor.isNull(); }
    // Writes the editor's text into the cell and closes it.
    void commitEdit();
    void cancelEdit();

    void setVisible(bool visible) override;

signals:
    void click(int row, int col);
    void doubleClick(int row, int col);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void buttonClick(int row, int col);
    void editEnd(int row, int col);
    // Before the user starts changing a cell (an editor opens, a check box
    // toggles); a handler that sets *cancel refuses the change.
    void beforeEdit(int row, int col, bool *cancel);
    // The user changed the cell's text: a committed edit that changed it, a
    // check box ticked by mouse or Space. Changes made in code never raise it.
    void userChanged(int row, int col);
    void afterSort(int col);
    // Raised for every fixed (header) cell before its caption is drawn;
    // a handler that sets *handled keeps the caption from being drawn.
    void ownerDrawCell(int row, int col, QPainter *painter, const QRect &rect, bool *handled);
    // Raised for every data cell after its contents are drawn, while
    // anything listens (a picture over the cell).
    void decorateCell(int row, int col, QPainter *painter, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Span {
        int pos = 0;
        int size = 0;
    };
    void syncFromModelGeometry(const QRect &rect);
    struct BarsShown {
        bool vertical = false;
        bool horizontal = false;
    };
    BarsShown barsNeeded() const;
    bool rowsExceed(int height) const; // all rows taller than the height
    int columnsWidth() const;
    void updateScrollBars(); // the bars shown, then their ranges
    void updateRanges();
    void viewportResized();
    void computeColumns(std::vector<Span> &spans) const;
    int rowTop(int row) const; // viewport y of a row's top, by the top row
    void paintCell(QPainter &painter, int row, int col, const QRect &rect);
    void paintCharts(QPainter &painter);
    void moveActive(int rowStep, int colStep, bool extend);
    void startEditor(int row, int col, const QString &typed);
    void connectModel();
    bool editAllowed(int row, int col);
    void toggleCheckBox(int row, int col);
    int fixedWidth() const;

    GridModel *m_ownModel;
    QPointer<GridModel> m_model;
    QMetaObject::Connection m_modelGone;
    std::vector<Span> m_cols; // column positions of the last layout
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    QPoint m_anchor{-1, -1}; // where a drag selection started
    QPointer<GridCellEditor> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_syncingGeometry = false;
    bool m_updatingBars = false;
    bool m_sortDescending = false;
    int m_lastSortCol = -1;
};
