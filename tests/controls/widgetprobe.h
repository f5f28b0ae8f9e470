#pragma once

// Small helpers the control tests share: drive a widget with pointer events
// and read back what it painted.

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "tests/support/testfolder.h"

// A first base of fixtures that hold widgets: the application must exist
// before the first widget member is built.
struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

inline QImage Painted(QWidget &widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QColor PaintedAt(QWidget &widget, QPoint pixel) { return Painted(widget).pixelColor(pixel); }

// The box around the near-black pixels, where a caption has been printed;
// empty when nothing dark was painted.
inline QRect DarkBox(const QImage &image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline void SendEnter(QWidget &widget, QPoint pos) {
    QEnterEvent event(pos, pos, widget.mapToGlobal(pos));
    QApplication::sendEvent(&widget, &event);
}

inline void SendLeave(QWidget &widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

inline void SendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline QPixmap SolidPicture(QSize size, const QColor &colour) {
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}
