/*
 * Draws a cell's content and a block's border lines on any painter, in the units of the rectangle
 * given. Both functions read what they need from the model at each call and keep nothing between
 * calls. PaintGridCellContent leaves its font and pen set on the painter, while PaintGridBorders
 * restores what it changes.
 */
#include "ui/gridpainting.h"

#include "platform/gridmodel.h"

#include <QPainter>
#include <algorithm>

void PaintGridCellContent(QPainter &painter, const GridModel &grid, int row, int col, const QRect &rect, bool header,
                          double fontScale, QFont::StyleStrategy strategy) {
    const QString text = grid.shownText(row, col);
    QFont font = grid.font();
    font.setStyleStrategy(strategy);
    double points = grid.fontSize(row, col);
    // On paper a grid without a font of its own prints at the program's
    // size; the printer's own default would be far too large once scaled.
    if (points <= 0 && fontScale != 1.0)
        points = QFont().pointSizeF() > 0 ? QFont().pointSizeF() : 9;
    // Without a size from the grid and at scale 1 the font keeps its own size. On a printer of
    // 1200 dots per inch the scale is 96 / 1200, so 9 points become 0.72.
    if (points > 0)
        font.setPointSizeF(points * fontScale);
    font.setBold(grid.bold(row, col));
    painter.setFont(font);
    painter.setPen(grid.foreColour(row, col));
    switch (header ? GridCellType::TextBox : grid.cellType(row, col)) {
    case GridCellType::CheckBox: {
        // The box keeps a pixel free on each side: a cell 10 high gets a box of 8, and one of 2 or
        // less gets none.
        const int side = std::min({13, rect.width() - 2, rect.height() - 2});
        if (side <= 0)
            break;
        const QRect box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        painter.fillRect(box, Qt::white);
        painter.setPen(QColor(90, 90, 90));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn one smaller to stay on the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // Only the exact text "1" is a tick; any other text, an empty one too, leaves the box
        // open.
        if (text == u"1") {
            painter.setPen(QPen(QColor(0, 0, 0), 2));
            painter.drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
            painter.drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 2, box.top() + 3);
        }
        break;
    }
    case GridCellType::Button: {
        const QRect face = rect.adjusted(1, 1, -2, -2);
        painter.fillRect(face, QColor(240, 240, 240));
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(face);
        // The outline changed the pen, so the caption needs the cell's colour set again.
        painter.setPen(grid.foreColour(row, col));
        painter.drawText(face, Qt::AlignCenter, text);
        break;
    }
    default: {
        // The text takes part in its alignment, so the flags are worked out anew at each paint.
        int flags = static_cast<int>(GridAlignmentFlags(grid.alignment(row, col), IsGridNumber(text)));
        if (grid.wordWrap(row, col))
            flags |= Qt::TextWordWrap;
        painter.drawText(rect.adjusted(3, 1, -3, -1), flags, text);
        break;
    }
    }
}

namespace {

void drawLine(QPainter &painter, GridLineStyle style, QPoint from, QPoint to) {
    if (style == GridLineStyle::None)
        return;
    QPen pen(QColor(0, 0, 0));
    pen.setWidth(style == GridLineStyle::Thick ? 2 : 1);
    pen.setStyle(style == GridLineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

} // namespace

void PaintGridBorders(QPainter &painter, const GridModel &grid, const QRect &block, const QRect &rect) {
    if (rect.isEmpty())
        return;
    // The block counts cells, not pixels, and bottom() and right() are its last row and column
    // themselves: rows 3 to 5 give 5.
    const GridLineStyle left = grid.borderLine(block.top(), block.left(), GridEdge::Left);
    const GridLineStyle top = grid.borderLine(block.top(), block.left(), GridEdge::Top);
    const GridLineStyle bottom = grid.borderLine(block.bottom(), block.left(), GridEdge::Bottom);
    const GridLineStyle right = grid.borderLine(block.top(), block.right(), GridEdge::Right);
    if (left == GridLineStyle::None && top == GridLineStyle::None && bottom == GridLineStyle::None &&
        right == GridLineStyle::None)
        return;
    painter.save();
    // The side lines come last, so at a corner their colour and width lie over the top and bottom
    // lines.
    drawLine(painter, top, rect.topLeft(), rect.topRight());
    drawLine(painter, bottom, rect.bottomLeft(), rect.bottomRight());
    drawLine(painter, left, rect.topLeft(), rect.bottomLeft());
    drawLine(painter, right, rect.topRight(), rect.bottomRight());
    painter.restore();
}
