/*
 * Shows a GridModel in a scroll area: it lays out and paints the cells, and turns mouse and key
 * input into calls on the model and signals to the owner. The model holds the top row, selection
 * and texts, while the horizontal scroll offset lives in the view's scroll bar. Model signals
 * wired in connectModel bring changes back as repaints, new scroll bar decisions or a new
 * geometry. Painting, hit testing and editor placement share computeColumns and cellRect, so they
 * agree on where a cell lies. Flags around geometry and scroll bar updates stop the two sides from
 * answering each other endlessly. An edit runs from startEditor to commitEdit or cancelEdit, one
 * at a time.
 */
#include "ui/gridview.h"

#include "ui/gridcelleditor.h"
#include "ui/gridchartpainter.h"
#include "ui/gridpainting.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// Alpha 70 of 255, about 27 percent, lets the cell's own back colour show through the selection.
const QColor kSelectionTint(51, 153, 255, 70);

} // namespace

// The view starts on a model of its own, so m_model can be used before setModel is called. The
// model is given the view's geometry before connectModel, so that its geometryChanged does not
// come back here.
GridView::GridView(QWidget *parent)
    : QAbstractScrollArea(parent), m_ownModel(new GridModel(this)), m_model(m_ownModel) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport first, so Qt need not erase it beforehand.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
    m_model->setGeometry(geometry());
    connectModel();
    updateScrollBars();
}

// Null puts the view back on its own model, which is also what happens when a foreign model is
// destroyed. An open edit is dropped, not committed, because its row and column belong to the
// model being left.
void GridView::setModel(GridModel *model) {
    if (!model)
        model = m_ownModel;
    if (model == m_model)
        return;
    if (editing())
        cancelEdit();
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_modelGone);
    m_model = model;
    connectModel();
    if (model != m_ownModel)
        m_modelGone = connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); });
    // Here the view takes over the model's geometry, the reverse of the constructor, where the
    // model takes the view's.
    syncFromModelGeometry(m_model->geometry());
    m_model->setViewportSize(viewport()->size());
    // isVisibleTo asks for the view's own shown state, which stays true while a parent window is
    // still hidden.
    m_model->setVisible(isVisibleTo(parentWidget()));
    updateScrollBars();
    viewport()->update();
}

void GridView::connectModel() {
    GridModel *model = m_model;
    connect(model, &GridModel::repaintNeeded, this, [this] { viewport()->update(); });
    // While redraw is off, layout changes leave the bars alone, so a bulk change does not work
    // them out again for each step.
    connect(model, &GridModel::layoutChanged, this, [this] {
        if (m_model->redraw())
            updateScrollBars();
    });
    connect(model, &GridModel::topRowChanged, this, [this](int row) {
        // Without the blocker the bar's new value would run through scrollContentsBy and set the
        // model's top row again. Bar value 0 stands for the first row below the headers, hence the
        // subtraction.
        QSignalBlocker block(verticalScrollBar());
        verticalScrollBar()->setValue(row - m_model->fixedRows());
    });
    // The model scrolls rows into view; the columns scroll here, in pixels.
    connect(model, &GridModel::activeCellChanged, this, [this](int, int col) {
        const GridModel &g = *m_model;
        const int frozenEnd = std::min(g.frozenCols(), g.cols() - 1);
        // Column 0 and the frozen columns do not scroll, so there is nothing to bring into view
        // for them.
        if (col <= frozenEnd || col >= g.cols())
            return;
        // left is the column's offset within the scrolling columns, the same scale as the bar's
        // value.
        int left = 0;
        for (int c = frozenEnd + 1; c < col; ++c)
            left += g.columnWidth(c);
        const int width = g.columnWidth(col);
        const int area = viewport()->width() - fixedWidth();
        QScrollBar *h = horizontalScrollBar();
        if (left < h->value())
            h->setValue(left);
        else if (left + width > h->value() + area)
            h->setValue(std::min(left, left + width - area));
    });
    connect(model, &GridModel::geometryChanged, this, &GridView::syncFromModelGeometry);
    // Calls the base class, as the view's own setVisible would write the state back to the model.
    // The comparison ends the round trip when the change began in the view.
    connect(model, &GridModel::visibleChanged, this, [this](bool on) {
        if (isVisibleTo(parentWidget()) != on)
            QAbstractScrollArea::setVisible(on);
    });
}

GridView::~GridView() {
    // An edit still open is dropped: taking a shown window down moves the
    // keyboard out of the editor, whose commit must not reach a grid that is
    // half gone.
    if (m_editor)
        m_editor->disconnect(this);
}

void GridView::setVisible(bool visible) {
    QAbstractScrollArea::setVisible(visible);
    m_model->setVisible(visible);
}

// Model to view. The flag keeps the resize and move events raised by setGeometry from writing the
// same rectangle back to the model; event and moveEvent use it for the other direction.
void GridView::syncFromModelGeometry(const QRect &rect) {
    if (m_syncingGeometry)
        return;
    m_syncingGeometry = true;
    setGeometry(rect);
    m_syncingGeometry = false;
}

// The scroll area's own resize: it has laid its viewport out with the bars
// it had; the grid then decides its bars for the new box.
bool GridView::event(QEvent *event) {
    const bool handled = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Resize) {
        if (!m_syncingGeometry) {
            m_syncingGeometry = true;
            m_model->setGeometry(geometry());
            m_syncingGeometry = false;
        }
        updateScrollBars();
    }
    return handled;
}

// The scroll area resizes its viewport while it lays out its bars; the grid
// follows the new size here and decides its bars only on its own resize,
// never from inside that layout (whose second pass would undo the choice).
void GridView::viewportResized() {
    m_model->setViewportSize(viewport()->size());
    // A taller view may show rows above its top: the top moves up to the
    // last page.
    m_model->setTopRow(m_model->topRow());
    // Ranges only: calling updateScrollBars here would decide the bars from inside the scroll
    // area's layout.
    updateRanges();
}

void GridView::moveEvent(QMoveEvent *event) {
    QAbstractScrollArea::moveEvent(event);
    if (!m_syncingGeometry) {
        m_syncingGeometry = true;
        m_model->setGeometry(geometry());
        m_syncingGeometry = false;
    }
}

// ---- layout ----

int GridView::fixedWidth() const {
    int width = m_model->columnWidth(0);
    for (int c = 1; c <= m_model->frozenCols() && c < m_model->cols(); ++c)
        width += m_model->columnWidth(c);
    return width;
}

// Fills one span per column, in viewport pixels. Frozen columns run from 0; the others are shifted
// left by the bar's value and may lie under the frozen ones or off the view. With widths 30, 100
// and 80, nothing frozen and the bar at 40, the columns start at 0, -10 and 90.
void GridView::computeColumns(std::vector<Span> &spans) const {
    const GridModel &g = *m_model;
    spans.assign(static_cast<size_t>(g.cols()), Span());
    int x = 0;
    const int frozenEnd = std::min(g.frozenCols(), g.cols() - 1);
    for (int c = 0; c <= frozenEnd && c < g.cols(); ++c) {
        spans[static_cast<size_t>(c)] = {x, g.columnWidth(c)};
        x += g.columnWidth(c);
    }
    x -= horizontalScrollBar()->value();
    for (int c = frozenEnd + 1; c < g.cols(); ++c) {
        spans[static_cast<size_t>(c)] = {x, g.columnWidth(c)};
        x += g.columnWidth(c);
    }
    // The stretched last column reaches the right edge, even from width 0.
    if (g.extendLastCol() && g.cols() > 1) {
        Span &last = spans.back();
        // The stretch never narrows a column. A last column of 80 at 90 in a viewport of 300
        // becomes 210 wide; where it already passes the right edge it keeps its width.
        last.size = std::max(last.size, viewport()->width() - last.pos);
    }
}

// Top of a row in viewport pixels. Header rows stand at the top and data rows follow from the top
// row. A row scrolled off gets a position above that, which cellRect needs for a merged block that
// starts above the top row: with a header of 24, top row 10 and rows of 24, row 8 is at 24 - 48 =
// -24.
int GridView::rowTop(int row) const {
    const GridModel &g = *m_model;
    int y = 0;
    if (row < g.fixedRows()) {
        for (int r = 0; r < row; ++r)
            y += g.rowHeight(r);
        return y;
    }
    for (int r = 0; r < g.fixedRows(); ++r)
        y += g.rowHeight(r);
    if (row >= g.topRow()) {
        for (int r = g.topRow(); r < row; ++r)
            y += g.rowHeight(r);
    } else {
        for (int r = row; r < g.topRow(); ++r)
            y -= g.rowHeight(r);
    }
    return y;
}

// Stops at the first row past the height, so a long grid is not summed to its end. Rows that fit
// exactly do not exceed.
bool GridView::rowsExceed(int height) const {
    const GridModel &g = *m_model;
    int used = 0;
    for (int r = 0; r < g.rows(); ++r) {
        used += g.rowHeight(r);
        if (used > height)
            return true;
    }
    return false;
}

// Uses the model's widths, without the stretch of the last column, so a stretched column never
// calls for a horizontal bar by itself.
int GridView::columnsWidth() const {
    int width = 0;
    for (int c = 0; c < m_model->cols(); ++c)
        width += m_model->columnWidth(c);
    return width;
}

// The bars are decided from the content against the box, with and without
// the other bar, and then set on or off outright: a bar left "as needed"
// would hand the decision back to the scroll area, whose viewport change
// moves the last page and with it the need for the other bar, so a grid
// that just fits flips its bars for ever.
GridView::BarsShown GridView::barsNeeded() const {
    const GridModel &g = *m_model;
    const bool verticalAllowed = g.scrollBars() == GridScrollBars::Vertical || g.scrollBars() == GridScrollBars::Both;
    const bool horizontalAllowed =
        g.scrollBars() == GridScrollBars::Horizontal || g.scrollBars() == GridScrollBars::Both;
    // The box does not change when a bar appears, unlike the viewport, so the answer does not
    // depend on the bars now shown.
    const QRect box = contentsRect();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int contentWidth = columnsWidth();
    BarsShown bars;
    bars.vertical = verticalAllowed && rowsExceed(box.height());
    // A vertical bar narrows the space for columns. In a box 300 wide with a bar of 16, columns of
    // 290 fit alone but not beside the bar, since 290 > 284.
    bars.horizontal = horizontalAllowed && contentWidth > box.width() - (bars.vertical ? barWidth : 0);
    // A horizontal bar takes height the rows may have needed.
    if (bars.horizontal && !bars.vertical) {
        // In a box 200 high with a bar of 16, rows of 190 fit until the horizontal bar leaves 184;
        // then the vertical bar is needed too.
        bars.vertical = verticalAllowed && rowsExceed(box.height() - barHeight);
        if (bars.vertical)
            bars.horizontal = horizontalAllowed && contentWidth > box.width() - barWidth;
    }
    return bars;
}

void GridView::updateScrollBars() {
    // A policy change resizes the viewport, whose resize comes back here.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    const BarsShown bars = barsNeeded();
    const Qt::ScrollBarPolicy vertical = bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy horizontal = bars.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != vertical)
        setVerticalScrollBarPolicy(vertical);
    if (horizontalScrollBarPolicy() != horizontal)
        setHorizontalScrollBarPolicy(horizontal);
    m_updatingBars = false;
    // Runs even when neither policy changed: new row heights or column widths alter the ranges
    // while the viewport keeps its size.
    viewportResized();
}

// Sets both bars from the model and the viewport. The vertical bar counts rows and the horizontal
// one pixels.
void GridView::updateRanges() {
    const GridModel &g = *m_model;
    QScrollBar *v = verticalScrollBar();
    {
        // A shorter range can move the bar's value; unblocked, that would reach scrollContentsBy
        // and change the model's top row. Here the model leads and the bar follows it.
        QSignalBlocker block(v);
        // With one header row and a last top row of 41 the bar runs from 0 to 40.
        const int last = std::max(0, g.lastTopRow() - g.fixedRows());
        if (v->minimum() != 0 || v->maximum() != last)
            v->setRange(0, last);
        // Rows of default height in the view, at least one: 480 pixels at 24 give 20. The inner
        // max keeps a zero row height from dividing by zero.
        const int page = std::max(1, viewport()->height() / std::max(1, g.defaultRowHeight()));
        if (v->pageStep() != page)
            v->setPageStep(page);
        v->setSingleStep(1);
        v->setValue(g.topRow() - g.fixedRows());
    }
    int scrollingWidth = 0;
    for (int c = std::min(g.frozenCols(), g.cols() - 1) + 1; c < g.cols(); ++c)
        scrollingWidth += g.columnWidth(c);
    QScrollBar *h = horizontalScrollBar();
    const int area = viewport()->width() - fixedWidth();
    // The offset at which the last column ends at the right edge: scrolling columns of 900 in an
    // area of 600 give 300. Columns that fit give 0, which leaves nothing to scroll.
    const int lastLeft = std::max(0, scrollingWidth - area);
    if (h->minimum() != 0 || h->maximum() != lastLeft)
        h->setRange(0, lastLeft); // unblocked: a value past the new end scrolls back
    if (h->pageStep() != std::max(1, area))
        h->setPageStep(std::max(1, area));
    h->setSingleStep(20);
    viewport()->update();
}

// Nothing is shifted on screen: a vertical move is handed to the model as a top row, a horizontal
// one is read from the bar by computeColumns at the next paint.
void GridView::scrollContentsBy(int, int dy) {
    if (dy != 0)
        m_model->setTopRow(m_model->fixedRows() + verticalScrollBar()->value());
    viewport()->update();
}

// Returns the column in x and the row in y, or -1 in both outside the cells. Any cell of a merged
// block answers with the block's top-left cell, so callers deal with one cell per block.
QPoint GridView::hitTest(const QPoint &pos) const {
    const GridModel &g = *m_model;
    std::vector<Span> spans;
    computeColumns(spans);
    int col = -1;
    const int frozenEnd = std::min(g.frozenCols(), g.cols() - 1);
    // Frozen columns lie over the scrolled ones, so they are tested first.
    for (int c = 0; c < g.cols(); ++c) {
        const Span &s = spans[static_cast<size_t>(c)];
        // A hidden column has size 0 and cannot be hit.
        if (s.size > 0 && pos.x() >= s.pos && pos.x() < s.pos + s.size) {
            if (c > frozenEnd && pos.x() < fixedWidth())
                continue;
            col = c;
            break;
        }
    }
    int row = -1;
    int y = 0;
    for (int r = 0; r < g.fixedRows() && r < g.rows(); ++r) {
        if (pos.y() >= y && pos.y() < y + g.rowHeight(r))
            row = r;
        y += g.rowHeight(r);
    }
    if (row < 0) {
        // Ends as soon as a row starts below the point, so the cost follows the rows in view
        // rather than the rows in the grid. Rows of height 0 are passed over, as no point lies
        // inside them.
        for (int r = g.topRow(); r < g.rows() && y <= pos.y(); ++r) {
            if (pos.y() < y + g.rowHeight(r)) {
                row = r;
                break;
            }
            y += g.rowHeight(r);
        }
    }
    if (row < 0 || col < 0)
        return {-1, -1};
    const QRect block = g.mergedBlock(row, col);
    return {block.left(), block.top()};
}

// The whole merged block of the cell in viewport pixels, including parts scrolled out of view;
// empty for a row or column outside the grid.
QRect GridView::cellRect(int row, int col) const {
    const GridModel &g = *m_model;
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        return {};
    std::vector<Span> spans;
    computeColumns(spans);
    const QRect block = g.mergedBlock(row, col);
    const int left = spans[static_cast<size_t>(block.left())].pos;
    int right = left;
    // Takes the furthest right end rather than a sum of widths: in a block across the frozen edge,
    // scrolled columns may lie to the left of the frozen ones.
    for (int c = block.left(); c <= block.right(); ++c)
        right = std::max(right, spans[static_cast<size_t>(c)].pos + spans[static_cast<size_t>(c)].size);
    const int top = rowTop(block.top());
    int height = 0;
    for (int r = block.top(); r <= block.bottom(); ++r)
        height += g.rowHeight(r);
    return QRect(left, top, right - left, height);
}

// ---- painting ----

void GridView::paintEvent(QPaintEvent *) {
    const GridModel &g = *m_model;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), g.backgroundColour());
    computeColumns(m_cols);

    const int viewHeight = viewport()->height();
    const int frozenEnd = std::min(g.frozenCols(), g.cols() - 1);
    const int clipLeft = fixedWidth();
    // rowsShown and rowY run in parallel: header rows first, then the data rows from the top row
    // until the view is full.
    std::vector<int> rowsShown;
    std::vector<int> rowY;
    int y = 0;
    for (int r = 0; r < g.fixedRows() && r < g.rows(); ++r) {
        rowsShown.push_back(r);
        rowY.push_back(y);
        y += g.rowHeight(r);
    }
    for (int r = g.topRow(); r < g.rows() && y < viewHeight; ++r) {
        if (g.rowHeight(r) == 0)
            continue;
        rowsShown.push_back(r);
        rowY.push_back(y);
        y += g.rowHeight(r);
    }

    // A merged block is painted once, whole, from its top-left cell.
    std::vector<QRect> drawnBlocks;
    const auto paintAt = [&](int r, int c, const QRect &cell) {
        const QRect block = g.mergedBlock(r, c);
        if (block.width() * block.height() <= 1) {
            paintCell(painter, r, c, cell);
            return;
        }
        if (std::find(drawnBlocks.begin(), drawnBlocks.end(), block) != drawnBlocks.end())
            return;
        drawnBlocks.push_back(block);
        paintCell(painter, block.top(), block.left(), cellRect(block.top(), block.left()));
    };
    // Scrolled columns first, then the frozen ones over them.
    for (int pass = 0; pass < 2; ++pass) {
        painter.save();
        // The clip keeps a column that is partly scrolled under the frozen ones from being painted
        // into their area.
        if (pass == 0)
            painter.setClipRect(QRect(clipLeft, 0, viewport()->width() - clipLeft, viewHeight));
        const int firstCol = pass == 0 ? frozenEnd + 1 : 0;
        const int lastCol = pass == 0 ? g.cols() - 1 : frozenEnd;
        for (size_t i = 0; i < rowsShown.size(); ++i) {
            const int r = rowsShown[i];
            // Data rows scroll under the header rows, which are painted last.
            if (r < g.fixedRows())
                continue;
            for (int c = firstCol; c <= lastCol; ++c) {
                const Span &s = m_cols[static_cast<size_t>(c)];
                if (s.size == 0 || s.pos >= viewport()->width() || s.pos + s.size <= 0)
                    continue;
                paintAt(r, c, QRect(s.pos, rowY[i], s.size, g.rowHeight(r)));
            }
        }
        for (size_t i = 0; i < rowsShown.size(); ++i) {
            const int r = rowsShown[i];
            // Header rows come first in rowsShown, so the first data row ends the loop.
            if (r >= g.fixedRows())
                break;
            for (int c = firstCol; c <= lastCol; ++c) {
                const Span &s = m_cols[static_cast<size_t>(c)];
                if (s.size == 0 || g.rowHeight(r) == 0)
                    continue;
                paintAt(r, c, QRect(s.pos, rowY[i], s.size, g.rowHeight(r)));
            }
        }
        painter.restore();
    }
    paintCharts(painter);
}

// A chart lies over the merged block of its cell and scrolls with it,
// under the header rows and the frozen columns.
void GridView::paintCharts(QPainter &painter) {
    const GridModel &g = *m_model;
    if (g.charts().empty())
        return;
    int headerHeight = 0;
    for (int r = 0; r < g.fixedRows() && r < g.rows(); ++r)
        headerHeight += g.rowHeight(r);
    const int frozenEnd = std::min(g.frozenCols(), g.cols() - 1);
    for (const GridChart &chart : g.charts()) {
        if (chart.row < g.fixedRows() || g.rowHeight(chart.row) == 0)
            continue;
        const QRect block = g.mergedBlock(chart.row, chart.col);
        // Nothing of a block that ends above the top row can show. One that merely starts above it
        // is still drawn, cut off by the clip.
        if (block.top() < g.topRow() && block.bottom() < g.topRow())
            continue;
        const QRect rect = cellRect(chart.row, chart.col);
        if (rect.isEmpty())
            continue;
        // A chart anchored in a frozen column may use the view from its left edge; others start to
        // the right of the frozen columns.
        const int left = block.left() > frozenEnd ? fixedWidth() : 0;
        QRect area(QPoint(left, headerHeight), QPoint(viewport()->width() - 1, viewport()->height() - 1));
        area = area.intersected(rect);
        if (area.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(area);
        painter.setFont(g.font());
        // The chart gets its full rectangle, not the visible part, so it keeps its scale while
        // scrolling. One pixel less at the right and bottom leaves the grid lines drawn there by
        // paintCell.
        PaintGridChart(painter, g, chart, rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

// Paints in layers, where a later one covers an earlier one: back colour, selection tint, content,
// decoration, grid lines, borders. For a merged block, row and col are its top-left cell and rect
// is the whole block.
void GridView::paintCell(QPainter &painter, int row, int col, const QRect &rect) {
    const GridModel &g = *m_model;
    const bool header = row < g.fixedRows() || col == 0;
    painter.fillRect(rect, g.backColour(row, col));

    bool handled = false;
    // A header cell's owner may draw it and set handled, which leaves out the usual content but
    // not the lines and borders. handled is a local variable, so the slot has to run directly, not
    // through a queued connection.
    if (header)
        emit ownerDrawCell(row, col, &painter, rect, &handled);

    // A rectangle in cells, not pixels: x is the column and y the row. For a merged block the test
    // is made on its top-left cell.
    const QRect selection(QPoint(g.selectionFirstCol(), g.selectionFirstRow()),
                          QPoint(g.selectionLastCol(), g.selectionLastRow()));
    if (!header && g.selectionMode() != GridSelectionMode::None && selection.contains(col, row))
        painter.fillRect(rect, kSelectionTint);

    if (!handled) {
        PaintGridCellContent(painter, g, row, col, rect, header);
        if (g.cellType(row, col) == GridCellType::ComboBox && !header && g.editable(row, col)) {
            // Two strokes form a small V at the right of the cell. With rect.right() at 99 it runs
            // from x 87 down to 90 and up to 93.
            const QRect arrow(rect.right() - 12, rect.center().y() - 2, 7, 4);
            painter.setPen(QColor(90, 90, 90));
            painter.drawLine(arrow.topLeft(), QPoint(arrow.center().x(), arrow.bottom()));
            painter.drawLine(QPoint(arrow.center().x(), arrow.bottom()), arrow.topRight());
        }
    }
    // The check saves an emit for each painted cell when nobody decorates them.
    if (!header && isSignalConnected(QMetaMethod::fromSignal(&GridView::decorateCell)))
        emit decorateCell(row, col, &painter, rect);
    painter.setPen(g.gridLineColour());
    // Each cell draws its right and bottom line only; the left and top ones come from its
    // neighbours, so no line is doubled.
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    PaintGridBorders(painter, g, g.mergedBlock(row, col), rect);
}

// ---- mouse ----

void GridView::mousePressEvent(QMouseEvent *event) {
    GridModel &g = *m_model;
    const QPoint pos = event->position().toPoint();
    const QPoint cell = hitTest(pos);
    // Stored before any signal goes out, so that a handler asking for the cell under the mouse
    // gets this one.
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
    // The open edit is written before mouseDown is emitted and before the selection moves, so
    // handlers see the committed text.
    if (editing())
        commitEdit();
    setFocus(Qt::MouseFocusReason);
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());

    const int row = cell.y();
    const int col = cell.x();
    if (row < 0 || col < 0)
        return;
    if (row < g.fixedRows()) {
        if (event->button() == Qt::LeftButton && g.allowUserSort() && col > 0) {
            // The first click on a header sorts ascending and further clicks on the same one
            // alternate; another column starts ascending again.
            m_sortDescending = m_lastSortCol == col ? !m_sortDescending : false;
            m_lastSortCol = col;
            g.sort(col, m_sortDescending ? GridSortOrder::Descending : GridSortOrder::Ascending);
            emit afterSort(col);
        }
        return;
    }
    if (event->button() != Qt::LeftButton && g.selection().contains(col, row))
        return; // a right click keeps a block selection for its menu
    if (event->modifiers() & Qt::ShiftModifier) {
        g.selectRange(g.activeRow(), g.activeCol(), row, col);
    } else {
        // Column 0 is a header and cannot be active, so a click on it activates column 1 of that
        // row.
        g.setActiveCell(row, std::max(col, 1));
        // Start of a drag for mouseMoveEvent, with the column in x and the row in y. A press with
        // Shift sets no anchor.
        m_anchor = QPoint(col, row);
    }
    if (event->button() == Qt::LeftButton && g.editable(row, col)) {
        if (g.cellType(row, col) == GridCellType::CheckBox)
            toggleCheckBox(row, col);
        else if (g.cellType(row, col) == GridCellType::ComboBox || g.cellType(row, col) == GridCellType::Calendar)
            startEditor(row, col, QString());
    }
    // A button needs no editable cell; only a read-only grid silences it.
    if (event->button() == Qt::LeftButton && g.cellType(row, col) == GridCellType::Button && !g.readOnly())
        emit buttonClick(row, col);
}

void GridView::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    const QPoint cell = hitTest(pos);
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
    // Ends the drag: mouseMoveEvent selects nothing while the anchor is negative.
    m_anchor = QPoint(-1, -1);
    emit mouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
    if (event->button() == Qt::LeftButton)
        emit click(m_mouseRow, m_mouseCol);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint cell = hitTest(event->position().toPoint());
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
    emit doubleClick(m_mouseRow, m_mouseCol);
    const GridCellType type = m_model->cellType(cell.y(), cell.x());
    if (event->button() == Qt::LeftButton && m_model->editable(cell.y(), cell.x()) &&
        (type == GridCellType::TextBox))
        startEditor(cell.y(), cell.x(), QString());
}

void GridView::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    const QPoint cell = hitTest(pos);
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
    emit mouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
    // Moving over the header rows, column 0 or empty space leaves the selection as it last was.
    if ((event->buttons() & Qt::LeftButton) && m_anchor.x() >= 0 && cell.y() >= m_model->fixedRows() &&
        cell.x() > 0)
        m_model->selectRange(m_anchor.y(), m_anchor.x(), cell.y(), cell.x());
}

bool GridView::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::Resize) {
        viewportResized();
        // False lets the viewport go on to process its own resize.
        return false;
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPoint cell = hitTest(help->pos());
        const QString note = m_model->note(cell.y(), cell.x());
        if (note.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), note, viewport(), cellRect(cell.y(), cell.x()));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- keys and editing ----

void GridView::moveActive(int rowStep, int colStep, bool extend) {
    GridModel &g = *m_model;
    int row = g.activeRow();
    int col = g.activeCol();
    auto visibleRow = [&](int r) { return r >= g.fixedRows() && r < g.rows() && g.rowHeight(r) > 0; };
    auto visibleCol = [&](int c) { return c >= 1 && c < g.cols() && g.columnWidth(c) > 0; };
    for (int step = 0; step < std::abs(rowStep); ++step) {
        int next = row + (rowStep > 0 ? 1 : -1);
        while (next >= g.fixedRows() && next < g.rows() && !visibleRow(next))
            next += rowStep > 0 ? 1 : -1;
        if (!visibleRow(next))
            break;
        row = next;
    }
    if (colStep != 0) {
        int next = col + colStep;
        while (next >= 1 && next < g.cols() && !visibleCol(next))
            next += colStep;
        if (visibleCol(next))
            col = next;
    }
    if (extend)
        g.selectRange(g.activeRow(), g.activeCol(), row, col);
    else
        g.setActiveCell(row, col);
}

void GridView::keyPressEvent(QKeyEvent *event) {
    emit keyDown(event->key(), event->modifiers());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // One row less than fits, so a row of the old page stays in view: 480 pixels at 24 give 19. At
    // least 1, or the page keys would do nothing in a very low view.
    const int page = std::max(1, viewport()->height() / std::max(1, m_model->defaultRowHeight()) - 1);
    switch (event->key()) {
    case Qt::Key_Up: moveActive(-1, 0, shift); return;
    case Qt::Key_Down: moveActive(1, 0, shift); return;
    case Qt::Key_Left: moveActive(0, -1, shift); return;
    case Qt::Key_Right: moveActive(0, 1, shift); return;
    case Qt::Key_PageUp: moveActive(-page, 0, shift); return;
    case Qt::Key_PageDown: moveActive(page, 0, shift); return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_model->editable(m_model->activeRow(), m_model->activeCol()))
            startEditor(m_model->activeRow(), m_model->activeCol(), QString());
        // The key is used up even when the cell cannot be edited.
        return;
    case Qt::Key_Space:
        if (m_model->cellType(m_model->activeRow(), m_model->activeCol()) == GridCellType::CheckBox &&
            m_model->editable(m_model->activeRow(), m_model->activeCol())) {
            toggleCheckBox(m_model->activeRow(), m_model->activeCol());
            return;
        }
        // On other cells the space goes on as typed text and can open a text cell's editor.
        break;
    default: break;
    }
    const QString typed = event->text();
    // A digit on a date cell starts the date typed.
    if (typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9' &&
        m_model->cellType(m_model->activeRow(), m_model->activeCol()) == GridCellType::Calendar &&
        m_model->editable(m_model->activeRow(), m_model->activeCol())) {
        startEditor(m_model->activeRow(), m_model->activeCol(), typed);
        return;
    }
    // isPrint keeps out control characters such as those of Escape and Backspace, which also
    // arrive as text.
    if (!typed.isEmpty() && typed.at(0).isPrint() && m_model->editable(m_model->activeRow(), m_model->activeCol()) &&
        m_model->cellType(m_model->activeRow(), m_model->activeCol()) == GridCellType::TextBox) {
        // A key the column's input kind refuses opens no editor: it would
        // otherwise become the cell's text unchecked.
        const int col = m_model->activeCol();
        const QString pattern = GridInputPattern(m_model->columnInputKind(col), m_model->columnMaxLength(col),
                                                 m_model->columnDecimals(col));
        // The typed text has to match the whole pattern, not just a part of it; an empty pattern
        // accepts any key.
        if (pattern.isEmpty() || QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(typed).hasMatch())
            startEditor(m_model->activeRow(), col, typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void GridView::editCell(int row, int col) {
    if (!m_model->editable(row, col))
        return;
    // Made active before the editor opens: the handler in connectModel scrolls the column into
    // view, and startEditor then measures the cell where it ends up.
    m_model->setActiveCell(row, col);
    startEditor(row, col, QString());
}

// Lets a handler veto the edit through the pointer. cancel is local, so the slot has to run
// directly during the emit.
bool GridView::editAllowed(int row, int col) {
    bool cancel = false;
    emit beforeEdit(row, col, &cancel);
    return !cancel;
}

void GridView::toggleCheckBox(int row, int col) {
    if (!editAllowed(row, col))
        return;
    // "1" means checked; any other text, an empty one included, turns into "1". The change is made
    // at once, without an editor, so no editEnd follows.
    m_model->setText(row, col, m_model->text(row, col) == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
    emit userChanged(row, col);
}

// Opens the editor over a cell after committing one still open. Callers test editable() first;
// this method asks just the beforeEdit handlers.
void GridView::startEditor(int row, int col, const QString &typed) {
    if (editing())
        commitEdit();
    if (!editAllowed(row, col))
        return;
    GridCellEditor *editor = GridCellEditor::create(*m_model, row, col, typed, viewport());
    // No editor for this cell: the edit ends here, although beforeEdit has already been emitted.
    if (!editor)
        return;
    m_editor = editor;
    // Kept so that commitEdit writes to the cell the edit began on, even if the active cell has
    // moved since.
    m_editRow = row;
    m_editCol = col;
    // cellRect gives the whole merged block, so the editor covers all of it.
    editor->setGeometry(cellRect(row, col));
    connect(editor, &GridCellEditor::finished, this, [this](bool accepted) {
                if (accepted)
                    commitEdit();
                else
                    cancelEdit();
            });
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void GridView::commitEdit() {
    if (!editing())
        return;
    GridCellEditor *editor = m_editor;
    const int row = m_editRow;
    const int col = m_editCol;
    // Cleared before the editor is hidden: hiding it moves the focus, and a finished signal raised
    // by that must find no open edit, or the text would be written twice.
    m_editor.clear();
    const QString text = editor->text();
    editor->hide();
    // Not deleted at once, because this call may come from the editor's own finished signal.
    editor->deleteLater();
    // Compared before setText, which would make both sides equal. userChanged goes out for a real
    // change alone, editEnd after each commit.
    const bool changed = m_model->text(row, col) != text;
    m_model->setText(row, col, text);
    setFocus(Qt::OtherFocusReason);
    if (changed)
        emit userChanged(row, col);
    emit editEnd(row, col);
}

// Closes the editor in the same order as commitEdit but leaves the model's text as it is and emits
// neither userChanged nor editEnd.
void GridView::cancelEdit() {
    if (!editing())
        return;
    GridCellEditor *editor = m_editor;
    m_editor.clear();
    editor->hide();
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
}
