#pragma once

// Geometry rules the two control libraries share: they are built into each
// library from this header, so neither library depends on the other.

#include <QFontMetrics>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include "platform/twips.h"

namespace ControlGeometry {

// The size in twips of an auto-sizing label holding the text on one line.
inline QSize LabelSizeTwips(const QFontMetrics &metrics, const QString &text) {
    return QSize(PixelsToTwips(metrics.horizontalAdvance(text)), PixelsToTwips(metrics.height()));
}

// Half of a whole number of twips, a half going to the even neighbour; a
// negative result becomes 0, so an oversized caption starts at the edge.
inline int HalfOfDifference(int difference) {
    if (difference <= 0)
        return 0;
    int half = difference / 2;
    if (difference % 2 != 0 && half % 2 != 0)
        ++half;
    return half;
}

// The top-left corner, in twips, of a caption centred on a control.
inline QPoint CentredCaption(QSize controlTwips, QSize labelTwips) {
    return QPoint(HalfOfDifference(controlTwips.width() - labelTwips.width()),
                  HalfOfDifference(controlTwips.height() - labelTwips.height()));
}

// A pointer position in twips relative to the control's top-left corner.
inline QPoint PointerTwips(QPointF pixels) {
    const QPoint whole = pixels.toPoint();
    return QPoint(PixelsToTwips(whole.x()), PixelsToTwips(whole.y()));
}

// The right and bottom edges count as inside: a pointer at x = width is
// still over the control.
inline bool PointerInside(QPoint twips, QSize controlTwips) {
    return twips.x() >= 0 && twips.x() <= controlTwips.width() && twips.y() >= 0 &&
           twips.y() <= controlTwips.height();
}

inline QSize SizeTwips(QSize pixels) { return QSize(PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height())); }

} // namespace ControlGeometry
