/*
 * Paints the login form's shop picture and the program icon with QPainter, so neither needs an
 * image file. LoginPicture works from back to front, sky, floor, rail, clothes, tag, name and
 * frame, and each layer covers the ones before it. The drawing helpers take an anchor point and
 * leave their own pen and brush set, so a step that follows them must choose its own. The icon
 * reuses the shirt at a smaller scale.
 */
#include "shell/loginpicture.h"

#include "platform/twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kDeepBlue{27, 67, 122};
const QColor kRail{96, 110, 128};

// A hanger hook and shoulders, centred at x, hook top at y.
void drawHanger(QPainter &p, double x, double y, double halfWidth) {
    p.setPen(QPen(kRail, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(x, y + 9);
    hook.lineTo(x, y + 5);
    // The arc's circle has its centre at y + 2 and radius 3, so its start at 270 degrees is the
    // bottom point y + 5, where the line ended. From there it turns 200 degrees anticlockwise,
    // over the top and a little down the left.
    hook.arcTo(x - 3, y - 1, 6, 6, 270, 200);
    p.drawPath(hook);
    p.drawLine(QPointF(x, y + 9), QPointF(x - halfWidth, y + 17));
    p.drawLine(QPointF(x, y + 9), QPointF(x + halfWidth, y + 17));
}

void drawShirt(QPainter &p, double x, double top, const QColor &colour) {
    QPainterPath shirt;
    shirt.moveTo(x - 8, top);
    shirt.lineTo(x - 22, top + 7);
    shirt.lineTo(x - 17, top + 19);
    shirt.lineTo(x - 13, top + 17);
    shirt.lineTo(x - 13, top + 50);
    shirt.lineTo(x + 13, top + 50);
    shirt.lineTo(x + 13, top + 17);
    shirt.lineTo(x + 17, top + 19);
    shirt.lineTo(x + 22, top + 7);
    shirt.lineTo(x + 8, top);
    // The neckline also closes the outline. Its control point lies 8 below the collar, so the
    // curve dips 4 at the middle.
    shirt.quadTo(x, top + 8, x - 8, top);
    p.setPen(QPen(colour.darker(135), 1));
    p.setBrush(colour);
    p.drawPath(shirt);
    // Buttons down the front.
    p.setBrush(colour.darker(140));
    p.setPen(Qt::NoPen);
    // The buttons sit at 14, 23, 32 and 41 below the top, clear of the hem at 50.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(x, top + 14 + i * 9), 1.2, 1.2);
}

void drawDress(QPainter &p, double x, double top, const QColor &colour) {
    QPainterPath dress;
    dress.moveTo(x - 7, top);
    dress.lineTo(x - 9, top + 18);
    dress.quadTo(x - 20, top + 44, x - 23, top + 60);
    dress.quadTo(x, top + 66, x + 23, top + 60);
    dress.quadTo(x + 20, top + 44, x + 9, top + 18);
    dress.lineTo(x + 7, top);
    dress.quadTo(x, top + 7, x - 7, top);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawPath(dress);
    p.setPen(QPen(colour.lighter(130), 2));
    p.drawLine(QPointF(x - 9, top + 19), QPointF(x + 9, top + 19));
}

void drawTag(QPainter &p, double x, double y) {
    QPainterPath tag;
    tag.moveTo(x, y);
    tag.lineTo(x + 18, y);
    tag.lineTo(x + 24, y + 6);
    tag.lineTo(x + 18, y + 12);
    tag.lineTo(x, y + 12);
    tag.closeSubpath();
    p.setPen(QPen(QColor(200, 150, 40), 1));
    p.setBrush(QColor(255, 214, 102));
    p.drawPath(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 18, y + 6), 1.6, 1.6);
}

} // namespace

QPixmap LoginPicture(const QSize &size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(70, 130, 196));
    sky.setColorAt(1, QColor(176, 216, 244));
    // A new pixmap has undefined content, so this fill must cover all of it before anything else
    // is drawn.
    p.fillRect(picture.rect(), sky);

    // The shop's floor and the light of its window.
    p.fillRect(QRectF(0, h - 16, w, 16), QColor(236, 244, 251));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(w * 0.78, h * 0.18), w * 0.35, h * 0.28);

    // The clothes rail with a shirt and a dress.
    const double railY = 16;
    p.setPen(QPen(kRail, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, railY), QPointF(w - 10, railY));
    const double shirtX = w * 0.32;
    const double dressX = w * 0.70;
    // The hanger's arms end 17 below its top, which is railY + 13, the height at which the
    // garments begin. Change one offset and the clothes float off their hangers.
    drawHanger(p, shirtX, railY - 4, 20);
    drawShirt(p, shirtX, railY + 13, QColor(255, 255, 255));
    drawHanger(p, dressX, railY - 4, 16);
    drawDress(p, dressX, railY + 13, QColor(236, 112, 140));
    drawTag(p, shirtX + 8, railY + 44);

    // The program's name under the rail.
    p.setPen(kDeepBlue);
    p.setFont(UiFont(QStringLiteral("宋体"), 10.5, true));
    p.drawText(QRectF(0, h - 17, w, 17), Qt::AlignCenter, QStringLiteral("服装店管理"));

    p.setPen(QPen(QColor(144, 185, 215), 1));
    p.setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel pen on pixel centres, which keeps the frame sharp under
    // antialiasing and its right and bottom edges inside the picture.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return picture;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The icon is designed on a 32 by 32 grid, so the sizes 16, 32 and 48 use the factors 0.5,
        // 1 and 1.5.
        const double s = side / 32.0;
        p.scale(s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(kDeepBlue);
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        // Moved before scaling, so the offset counts in grid units. The shirt, 50 high, becomes 23
        // and reaches from 4.5 to 27.5, inside the rounded plate.
        p.translate(16, 4.5);
        p.scale(0.46, 0.46);
        drawShirt(p, 0, 0, QColor(255, 255, 255));
        icon.addPixmap(pixmap);
    }
    return icon;
}
