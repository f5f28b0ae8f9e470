/*
 * Paints the header gradient and moves a progress bar, both driven by a grid's signals once
 * ConnectGridChrome has joined them. Each ownerDrawCell signal reaches PaintHeaderGradient, which
 * passes over rows that are no header and draws the lines that HeaderGradientLines works out from
 * the cell's height. The grid is the context of both connections, so they end with it.
 */
#include "ui/gridheader.h"

#include "core/numbers.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QPainter>
#include <QProgressBar>
#include <cstdint>

std::vector<HeaderGradientLine> HeaderGradientLines(int top, int bottom) {
    std::vector<HeaderGradientLine> lines;
    const auto height = static_cast<std::int16_t>(bottom - top);
    // The height is a divisor below, so zero has to leave here.
    if (height == 0)
        return lines;
    lines.reserve(static_cast<size_t>(std::abs(height)) + 2);
    for (int y = top; y <= bottom + 1; ++y) {
        const int d = y - top;
        const auto channel = [&](int start, int span) {
            // In a cell 20 high red falls by 25 / 20 a line: 239 at the top, 234 four lines down,
            // 214 at the bottom.
            return static_cast<int>(RoundHalfEven(start - static_cast<double>(span) / height * d));
        };
        lines.push_back({y, QColor(std::clamp(channel(239, 25), 0, 255), std::clamp(channel(249, 28), 0, 255),
                                   std::clamp(channel(255, 26), 0, 255))});
    }
    return lines;
}

void PaintHeaderGradient(int row, int, QPainter *painter, int left, int top, int right, int bottom, bool *,
                         int lastHeaderRow) {
    if (!painter || row < 0 || row > lastHeaderRow)
        return;
    for (const HeaderGradientLine &line : HeaderGradientLines(top, bottom))
        DrawLine(*painter, left, line.y, right, line.y, line.colour);
}

void ShowGridProgress(QProgressBar *bar, const QString &, int percent) {
    if (bar && percent >= bar->minimum() && percent <= bar->maximum())
        bar->setValue(percent);
}

void ConnectGridChrome(GridView *grid, QProgressBar *bar, int lastHeaderRow) {
    QObject::connect(grid, &GridView::ownerDrawCell, grid,
                     [lastHeaderRow](int row, int col, QPainter *painter, const QRect &rect, bool *handled) {
                         // The cell's own lines only: the line past its bottom is clipped away.
                         painter->save();
                         painter->setClipRect(rect);
                         PaintHeaderGradient(row, col, painter, rect.left(), rect.top(), rect.right() + 1,
                                             rect.bottom(), handled, lastHeaderRow);
                         painter->restore();
                     });
    if (bar) {
        // The connection lives as long as the grid, and the bar may be deleted sooner; the pointer
        // then turns null and ShowGridProgress does nothing.
        QPointer<QProgressBar> target(bar);
        QObject::connect(&grid->model(), &GridModel::progress, grid, [target](const QString &text, int percent) {
            ShowGridProgress(target, text, percent);
        });
    }
}
