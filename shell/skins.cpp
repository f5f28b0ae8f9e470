/*
 * Paints the program's pictures in code: side-bar and caption buttons, search icons, the hint
 * arrow, the toolbar and the window frame. ImageButton serves the numbered pictures: it looks in
 * its cache first, and otherwise drawPicture picks the painter for the number. FramePicture and
 * FrameCorner paint the frame afresh at each call. The painters share the sizes and colours at the
 * top, so that neighbouring pieces meet without a visible edge. Pixmaps need a running GUI
 * application, so nothing here may be called before it exists.
 */
#include "shell/skins.h"

#include "core/startupvalues.h"
#include "platform/twips.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cmath>

namespace {

constexpr int kTitleBarPixels = 90;      // 1350 twips
// 48 x 68 pixels are 720 x 1020 twips at 15 twips to the pixel, the button size in
// SideBarGeometry; change both together.
constexpr int kSideButtonWidth = 48;
constexpr int kSideButtonHeight = 68;
constexpr int kCaptionWidth = 40;
constexpr int kCaptionHeight = 19;

// Ground of the side buttons, the lower title bar and the frame alike, so a button at rest blends
// into the bar.
const QColor kDeepBlue{27, 67, 122};
const QColor kDeepBlueHot{47, 98, 166};
const QColor kStripTop{250, 252, 255};
const QColor kGlyphDark{70, 84, 104};

// The pictograms of the side-bar buttons.
enum class Glyph { List, Gear, Person, Shirt, Members, Truck, Clock, Calendar, PriceTag, Box, Cart, Clipboard,
                   BoxIn, BoxOut, Boxes, Till, Coin, Chart, Help, Globe };

// text holds UTF-8 bytes and is decoded with fromUtf8 when drawn. normal and normal + 1 must not
// be used by another entry, because drawPicture takes the first match, and they must agree with
// the pair in SideBarButtons.
struct SideButton {
    int normal;
    Glyph glyph;
    const char *text;
};

// Normal picture index, the hot one follows it.
const SideButton kSideButtons[] = {
    {8, Glyph::List, "类别"},       {18, Glyph::Gear, "设置"},       {10, Glyph::Person, "员工"},
    {12, Glyph::Shirt, "商品"},     {14, Glyph::Members, "会员"},    {16, Glyph::Truck, "供货商"},
    {4, Glyph::Clock, "考勤"},      {24, Glyph::Calendar, "排班"},   {131, Glyph::PriceTag, "特价"},
    {2, Glyph::Box, "库存"},        {22, Glyph::Cart, "采购"},       {26, Glyph::Clipboard, "盘点"},
    {28, Glyph::BoxIn, "入库"},     {30, Glyph::BoxOut, "出库"},     {34, Glyph::Boxes, "批发"},
    {38, Glyph::Till, "零售"},      {42, Glyph::Coin, "结算"},       {20, Glyph::Chart, "报表"},
    {169, Glyph::Help, "帮助"},     {172, Glyph::Globe, "官网"},
};

// The round cap also matters for drawPoint, which then leaves a round dot as wide as the pen; the
// calendar and the question mark rely on it.
QPen glyphPen(const QColor &colour, double width = 2.0) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The lid line lies at 30% of the height, with a short middle line above it. For the 20 x 18 box
// with its top at 6, the lid is at 11.4.
void drawBox(QPainter &p, const QRectF &r) {
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3), QPointF(r.right(), r.top() + r.height() * 0.3));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + r.height() * 0.3));
}

// The head is at the second point: two strokes of length 5 run back from it, 0.6 radians (about 34
// degrees) to either side. An arrow from (15, 1) down to (15, 10) gets stroke ends near (12.2,
// 5.9) and (17.8, 5.9).
void drawArrow(QPainter &p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = 5.0;
    p.drawLine(to, to - QPointF(head * std::cos(angle - 0.6), head * std::sin(angle - 0.6)));
    p.drawLine(to, to - QPointF(head * std::cos(angle + 0.6), head * std::sin(angle + 0.6)));
}

// Draws the pictogram in a 28 x 28 box at the origin.
void drawGlyph(QPainter &p, Glyph glyph, const QColor &colour) {
    // Pictograms are outlines unless a case sets a brush. The painter is left changed, so the
    // caller must save and restore it.
    p.setPen(glyphPen(colour));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::List:
        for (int i = 0; i < 4; ++i) {
            p.drawEllipse(QPointF(5, 6 + i * 6), 1.2, 1.2);
            p.drawLine(QPointF(10, 6 + i * 6), QPointF(24, 6 + i * 6));
        }
        break;
    case Glyph::Gear: {
        p.drawEllipse(QPointF(14, 14), 4, 4);
        p.drawEllipse(QPointF(14, 14), 8.5, 8.5);
        // Eight teeth, 45 degrees apart, from the outer ring at radius 8.5 out to 12.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(14 + 8.5 * std::cos(a), 14 + 8.5 * std::sin(a)),
                       QPointF(14 + 12 * std::cos(a), 14 + 12 * std::sin(a)));
        }
        break;
    }
    case Glyph::Person:
        p.drawEllipse(QPointF(14, 9), 5, 5);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, from y 26 up to 17: the shoulders.
        p.drawArc(QRectF(4, 17, 20, 18), 0, 180 * 16);
        break;
    case Glyph::Shirt: {
        QPolygonF shirt;
        // Runs from the left collar round the sleeve and hem to the right collar and the neckline,
        // mirrored about x = 14. drawPolygon closes the outline.
        shirt << QPointF(9, 3) << QPointF(2, 8) << QPointF(5, 13) << QPointF(8, 11) << QPointF(8, 25)
              << QPointF(20, 25) << QPointF(20, 11) << QPointF(23, 13) << QPointF(26, 8) << QPointF(19, 3)
              << QPointF(14, 7);
        p.drawPolygon(shirt);
        break;
    }
    case Glyph::Members:
        p.drawEllipse(QPointF(10, 10), 4.5, 4.5);
        p.drawArc(QRectF(2, 17, 16, 14), 0, 180 * 16);
        p.drawEllipse(QPointF(19, 8), 3.5, 3.5);
        p.drawArc(QRectF(14, 14, 12, 11), 0, 180 * 16);
        break;
    case Glyph::Truck:
        p.drawRect(QRectF(2, 7, 15, 12));
        // The cab is left open on its left side, where the edge of the load at x = 17 already
        // closes it.
        p.drawPolyline(QPolygonF({QPointF(17, 10), QPointF(22, 10), QPointF(26, 14), QPointF(26, 19), QPointF(17, 19)}));
        p.drawEllipse(QPointF(7, 21), 2.5, 2.5);
        p.drawEllipse(QPointF(21, 21), 2.5, 2.5);
        break;
    case Glyph::Clock:
        p.drawEllipse(QPointF(14, 14), 11, 11);
        p.drawLine(QPointF(14, 14), QPointF(14, 7));
        p.drawLine(QPointF(14, 14), QPointF(19, 17));
        break;
    case Glyph::Calendar:
        p.drawRoundedRect(QRectF(3, 5, 22, 20), 2, 2);
        p.drawLine(QPointF(3, 11), QPointF(25, 11));
        p.drawLine(QPointF(9, 2), QPointF(9, 7));
        p.drawLine(QPointF(19, 2), QPointF(19, 7));
        // Two rows of three dots, at x 8, 14 and 20 and y 16 and 21.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF(8 + c * 6, 16 + r * 5));
        break;
    case Glyph::PriceTag: {
        QPolygonF tag;
        tag << QPointF(3, 14) << QPointF(14, 3) << QPointF(25, 3) << QPointF(25, 14) << QPointF(14, 25);
        p.drawPolygon(tag);
        p.drawEllipse(QPointF(20, 8), 1.5, 1.5);
        p.drawLine(QPointF(10, 18), QPointF(17, 11));
        break;
    }
    case Glyph::Box:
        drawBox(p, QRectF(4, 6, 20, 18));
        break;
    case Glyph::Cart:
        p.drawPolyline(QPolygonF({QPointF(2, 4), QPointF(6, 4), QPointF(9, 18), QPointF(23, 18), QPointF(26, 8),
                                  QPointF(7, 8)}));
        p.drawEllipse(QPointF(11, 23), 2, 2);
        p.drawEllipse(QPointF(21, 23), 2, 2);
        break;
    case Glyph::Clipboard:
        p.drawRoundedRect(QRectF(5, 4, 18, 22), 2, 2);
        p.drawRect(QRectF(10, 2, 8, 4));
        p.drawPolyline(QPolygonF({QPointF(9, 15), QPointF(13, 19), QPointF(19, 11)}));
        break;
    case Glyph::BoxIn:
        drawBox(p, QRectF(6, 12, 18, 14));
        drawArrow(p, QPointF(15, 1), QPointF(15, 10));
        break;
    case Glyph::BoxOut:
        drawBox(p, QRectF(6, 12, 18, 14));
        // The same line as for BoxIn with its ends swapped, which moves the head to the top.
        drawArrow(p, QPointF(15, 10), QPointF(15, 1));
        break;
    case Glyph::Boxes:
        drawBox(p, QRectF(2, 14, 12, 11));
        drawBox(p, QRectF(14, 14, 12, 11));
        // The upper box spans x 8 to 20, centred on the line at 14 where the lower two meet, and
        // its bottom rests on their tops.
        drawBox(p, QRectF(8, 3, 12, 11));
        break;
    case Glyph::Till:
        p.drawRect(QRectF(3, 13, 22, 12));
        p.drawRect(QRectF(7, 3, 14, 8));
        p.drawLine(QPointF(14, 11), QPointF(14, 13));
        p.drawLine(QPointF(7, 19), QPointF(21, 19));
        break;
    case Glyph::Coin:
        p.drawEllipse(QPointF(14, 14), 11, 11);
        p.drawPolyline(QPolygonF({QPointF(9, 7), QPointF(14, 13), QPointF(19, 7)}));
        p.drawLine(QPointF(14, 13), QPointF(14, 22));
        p.drawLine(QPointF(10, 15), QPointF(18, 15));
        p.drawLine(QPointF(10, 19), QPointF(18, 19));
        break;
    case Glyph::Chart:
        p.drawLine(QPointF(3, 25), QPointF(25, 25));
        // The bars are filled. They start at different heights but all end at y 24, just above the
        // base line at 25.
        p.setBrush(colour);
        p.drawRect(QRectF(5, 15, 4, 9));
        p.drawRect(QRectF(12, 8, 4, 16));
        p.drawRect(QRectF(19, 12, 4, 12));
        break;
    case Glyph::Help: {
        p.drawEllipse(QPointF(14, 14), 11, 11);
        QPainterPath q;
        q.moveTo(10, 11);
        // The second curve starts where the first ends, at (18, 11), and stops at y 17 to leave a
        // gap above the dot at 21.
        q.cubicTo(10, 5, 19, 5, 18, 11);
        q.cubicTo(17, 14, 14, 14, 14, 17);
        p.drawPath(q);
        p.drawPoint(QPointF(14, 21));
        break;
    }
    case Glyph::Globe:
        p.drawEllipse(QPointF(14, 14), 11, 11);
        p.drawEllipse(QRectF(9, 3, 10, 22));
        p.drawLine(QPointF(3, 14), QPointF(25, 14));
        // The circle is narrower 6 above and below its centre, about 4.8 to 23.2, so these two
        // lines are shorter than the middle one.
        p.drawLine(QPointF(5, 8), QPointF(23, 8));
        p.drawLine(QPointF(5, 20), QPointF(23, 20));
        break;
    }
}

QPixmap sideButtonPicture(const SideButton &button, bool hot) {
    QPixmap picture(kSideButtonWidth, kSideButtonHeight);
    // A new pixmap has undefined contents, so the whole area is filled before anything is drawn on
    // it.
    picture.fill(kDeepBlue);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (hot) {
        p.setPen(QPen(QColor(120, 160, 215), 1));
        p.setBrush(kDeepBlueHot);
        // The inset of 1.5 puts the one-pixel outline on whole pixels, which keeps its straight
        // sides sharp under antialiasing.
        p.drawRoundedRect(QRectF(1.5, 1.5, kSideButtonWidth - 3, kSideButtonHeight - 3), 5, 5);
    }
    p.save();
    // Centres the 28-wide pictogram in the 48 pixels, 10 on either side. restore() brings the
    // origin back for the caption and drops the pictogram's pen and brush.
    p.translate(10, 8);
    drawGlyph(p, button.glyph, QColor(255, 255, 255));
    p.restore();
    p.setPen(hot ? QColor(255, 255, 255) : QColor(214, 228, 246));
    p.setFont(UiFont(QStringLiteral("宋体"), 9));
    // The caption band runs from y 42 to 62, clear of the pictogram box, which ends at 36.
    p.drawText(QRect(0, 42, kSideButtonWidth, 20), Qt::AlignCenter, QString::fromUtf8(button.text));
    return picture;
}

enum class Caption { Close, Maximise, Restore, Minimise };

QPixmap captionPicture(Caption which, bool hot) {
    QPixmap picture(kCaptionWidth, kCaptionHeight);
    // Filled with the strip's own colour, so a button at rest shows just its sign.
    picture.fill(CaptionStripColour());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QColor glyph = kGlyphDark;
    if (hot) {
        p.setPen(Qt::NoPen);
        // Under the mouse, Close turns red with a white sign; the others turn light blue with a
        // dark blue one.
        p.setBrush(which == Caption::Close ? QColor(214, 52, 52) : QColor(208, 224, 244));
        p.drawRect(picture.rect());
        glyph = which == Caption::Close ? QColor(255, 255, 255) : kDeepBlue;
    }
    p.setPen(glyphPen(glyph, 1.3));
    p.setBrush(Qt::NoBrush);
    // The signs are drawn around the centre, (20, 9.5), so they stay centred if the button size
    // changes.
    const QPointF c(kCaptionWidth / 2.0, kCaptionHeight / 2.0);
    switch (which) {
    case Caption::Close:
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
        break;
    case Caption::Maximise:
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
        break;
    case Caption::Restore:
        p.drawRect(QRectF(c.x() - 5, c.y() - 2, 7, 7));
        // Draws just the part of the rear window that shows: from the front window's top edge,
        // round the outside, to its right edge.
        p.drawPolyline(QPolygonF({QPointF(c.x() - 2, c.y() - 2), QPointF(c.x() - 2, c.y() - 5),
                                  QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 2),
                                  QPointF(c.x() + 2, c.y() + 2)}));
        break;
    case Caption::Minimise:
        p.drawLine(c + QPointF(-4.5, 3), c + QPointF(4.5, 3));
        break;
    }
    return picture;
}

QPixmap arrowPicture() {
    QPixmap picture(27, 82);
    picture.fill(PanelColour);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 38, 38));
    // The shaft takes the middle third of the 27 pixels. It reaches y 60 while the head starts at
    // 56, and this overlap avoids a seam between them.
    p.drawRect(QRectF(9, 0, 9, 60));
    p.drawPolygon(QPolygonF({QPointF(0, 56), QPointF(27, 56), QPointF(13.5, 82)}));
    return picture;
}

QPixmap toolbarPicture() {
    // 585 twips are 39 pixels at 15 twips to the pixel. The strip is 8 wide because its columns
    // are all alike, so it can be repeated sideways.
    const int height = TwipsToPixels(585);
    QPixmap picture(8, height);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, ToolbarColour.darker(104));
    p.fillRect(picture.rect(), gradient);
    p.setPen(QColor(200, 212, 228));
    p.drawLine(0, 0, 7, 0);
    return picture;
}

// The search bar's mode icons: a magnifier for the text search, a barcode
// for scanning, greyed while scanning is switched off on the settings page.
enum class SearchIcon { Search, SearchWhileScanning, Scan, ScanOff, ScanToggle };

QPixmap searchPicture(SearchIcon icon) {
    QPixmap picture(24, 24);
    picture.fill(QColor(255, 255, 255));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Three of the icons share the barcode: ScanOff draws it in grey, and ScanToggle adds a red
    // line across it.
    const bool barcode = icon == SearchIcon::Scan || icon == SearchIcon::ScanOff || icon == SearchIcon::ScanToggle;
    const QColor colour = icon == SearchIcon::ScanOff ? QColor(170, 176, 186) : kDeepBlue;
    if (barcode) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const int widths[] = {2, 1, 1, 2, 1, 3, 1, 2, 1, 1, 2};
        double x = 3;
        for (int i = 0; i < 11; ++i) {
            // Even entries are bars and odd ones gaps, with 0.6 added after each. The first bar
            // starts at 3 and is 2 wide, the gap entry moves x from 5.6 to 7.2, and the second bar
            // starts there.
            if (i % 2 == 0)
                p.drawRect(QRectF(x, 5, widths[i], 14));
            x += widths[i] + 0.6;
        }
        if (icon == SearchIcon::ScanToggle) {
            p.setPen(glyphPen(QColor(220, 38, 38), 1.5));
            p.drawLine(QPointF(1, 12), QPointF(23, 12));
        }
    } else {
        p.setPen(glyphPen(colour, 2.2));
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // The handle starts just outside the lens, whose rim lies near 14.2 on the diagonal.
        p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        // Two green strokes set this magnifier apart from the plain one, to show that scanning is
        // on.
        if (icon == SearchIcon::SearchWhileScanning) {
            p.setPen(glyphPen(QColor(0, 150, 80), 1.5));
            p.drawLine(QPointF(17, 3), QPointF(17, 8));
            p.drawLine(QPointF(20, 3), QPointF(20, 8));
        }
    }
    return picture;
}

// Picks the painter for a number. The side buttons are tried first, so 18 gives the gear at rest
// and 19 the hot one; a number nobody claims gives a null pixmap.
QPixmap drawPicture(int index) {
    for (const SideButton &button : kSideButtons) {
        if (index == button.normal)
            return sideButtonPicture(button, false);
        if (index == button.normal + 1)
            return sideButtonPicture(button, true);
    }
    switch (index) {
    case SkinPicture::CloseNormal: return captionPicture(Caption::Close, false);
    case SkinPicture::CloseHot: return captionPicture(Caption::Close, true);
    case SkinPicture::MaximiseNormal: return captionPicture(Caption::Maximise, false);
    case SkinPicture::MaximiseHot: return captionPicture(Caption::Maximise, true);
    case SkinPicture::RestoreNormal: return captionPicture(Caption::Restore, false);
    case SkinPicture::RestoreHot: return captionPicture(Caption::Restore, true);
    case SkinPicture::MinimiseNormal: return captionPicture(Caption::Minimise, false);
    case SkinPicture::MinimiseHot: return captionPicture(Caption::Minimise, true);
    case SkinPicture::ArrowHint: return arrowPicture();
    case SkinPicture::ToolbarBackground: return toolbarPicture();
    // These five numbers repeat the constants of SearchBarPicture; a change there must be made
    // here too, or the icon stays blank.
    case 128: return searchPicture(SearchIcon::Search);
    case 47: return searchPicture(SearchIcon::SearchWhileScanning);
    case 129: return searchPicture(SearchIcon::Scan);
    case 45: return searchPicture(SearchIcon::ScanOff);
    case 171: return searchPicture(SearchIcon::ScanToggle);
    default: return {};
    }
}

} // namespace

QColor CaptionStripColour() { return kStripTop; }
QColor SideBarColour() { return kDeepBlue; }

QPixmap ImageButton(int index) {
    // Drawn once; the pictures are shared by every button that shows them.
    static QHash<int, QPixmap> drawn;
    const auto found = drawn.constFind(index);
    if (found != drawn.constEnd())
        return *found;
    const QPixmap picture = drawPicture(index);
    // A null result is not stored, so an unknown number is looked up again at the next call.
    if (!picture.isNull())
        drawn.insert(index, picture);
    return picture;
}

QPixmap FramePicture(int index) {
    if (index == 0) {
        // The title bar's background as a strip 4 pixels wide; its columns are alike, so it can be
        // stretched or repeated sideways.
        QPixmap picture(4, kTitleBarPixels);
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 4, CaptionStripHeight), kStripTop);
        p.fillRect(QRect(0, CaptionStripHeight, 4, kTitleBarPixels - CaptionStripHeight), kDeepBlue);
        // Painted last, over the blue band, as a darker line in the bottom row, row 89.
        p.fillRect(QRect(0, kTitleBarPixels - 1, 4, 1), QColor(18, 48, 92));
        return picture;
    }
    if (index >= 1 && index <= 3) {
        QPixmap picture(4, 4);
        picture.fill(kDeepBlue);
        return picture;
    }
    return {};
}

QPixmap FrameCorner(int piece) {
    if (piece == 0 || piece == 2) {
        // The corners continue the title bar's bands down to the edges.
        QPixmap picture(TwipsToPixels(75), TwipsToPixels(1365));
        QPainter p(&picture);
        // Stretching the strip to the corner's width changes nothing visible, and the bands line
        // up with the title bar beside it.
        p.drawPixmap(QRect(0, 0, picture.width(), kTitleBarPixels), FramePicture(0));
        // 1365 twips are 91 pixels at 15 to the pixel, one more than the title bar, so one blue
        // row remains to be filled below it.
        p.fillRect(QRect(0, kTitleBarPixels, picture.width(), picture.height() - kTitleBarPixels), kDeepBlue);
        return picture;
    }
    // The pieces 5 and 7 are plain blue squares of 60 twips; a number not handled here gives a
    // null pixmap.
    if (piece == 5 || piece == 7) {
        QPixmap picture(TwipsToPixels(60), TwipsToPixels(60));
        picture.fill(kDeepBlue);
        return picture;
    }
    return {};
}
