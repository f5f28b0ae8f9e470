/*
 * Draws a magnifier, a circle with a handle, on a transparent square.
 */
#include "dialogs/searchicon.h"

#include <QPainter>
#include <QPen>

QPixmap SearchIconPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 192), 2));
    // Size 20 gives 12: the circle spans 2 to 14 and the handle runs from 12 to 17.
    const int d = size * 3 / 5;
    painter.drawEllipse(2, 2, d, d);
    painter.drawLine(d, d, size - 3, size - 3);
    return pixmap;
}
