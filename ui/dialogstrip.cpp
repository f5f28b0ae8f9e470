/*
 * Prefers the main window's picture and otherwise draws a gradient; the requested size affects
 * only the drawn one, as a found picture is returned unscaled.
 */
#include "ui/dialogstrip.h"

#include "controls/picturebutton/picturehost.h"
#include "core/gridsetup.h"
#include "ui/screenhost.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int ToolbarPicture = 126;

QPixmap drawnStrip(const QSize &size) {
    // An empty size becomes at least 1 by 1, because QPainter cannot paint on a null pixmap.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    QPainter p(&picture);
    QLinearGradient g(0, 0, 0, picture.height());
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(1, QColor(214, 230, 245));
    p.fillRect(picture.rect(), g);
    p.setPen(QColor(144, 185, 215));
    p.drawLine(0, 0, picture.width(), 0);
    return picture;
}

} // namespace

QPixmap DialogStripPicture(const QSize &size) {
    if (Startup().ScreenColourFound != 1 && Host()) {
        // The cast gives null for a main widget that is no PictureHost, which leads to the drawn
        // strip.
        if (const auto *pictures = dynamic_cast<const PictureHost *>(Host()->MainWidget())) {
            const QPixmap picture = pictures->HostPicture(QStringLiteral("ImageButton"), ToolbarPicture);
            if (!picture.isNull())
                return picture;
        }
    }
    return drawnStrip(size);
}
