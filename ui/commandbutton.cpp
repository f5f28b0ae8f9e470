/*
 * Paints a push button by hand on top of QAbstractButton, which keeps the caption, the pressed
 * state and the click handling. The setters store a value and schedule a repaint, and paintEvent
 * reads the stored state afresh, working from the face through the focus ring and drop-down part
 * to the picture and caption. DropDownWidth ties the hit test, the size hint and the painting
 * together, so all three agree on where the split lies.
 */
#include "ui/commandbutton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CommandButton::CommandButton(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

CommandButton::CommandButton(const QString &caption, QWidget *parent) : CommandButton(parent) { setText(caption); }

void CommandButton::setForeColour(const QColor &colour) {
    m_foreColour = colour;
    update();
}

void CommandButton::setBackColour(const QColor &colour) {
    m_backColour = colour;
    update();
}

void CommandButton::setButtonStyle(int style) {
    m_buttonStyle = style;
    update();
}

void CommandButton::setColourScheme(int scheme) {
    m_colourScheme = scheme;
    update();
}

void CommandButton::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void CommandButton::setDropDownSeparator(bool on) {
    m_dropDownSeparator = on;
    update();
}

void CommandButton::setDropDownSymbol(int symbol) {
    m_dropDownSymbol = symbol;
    update();
}

// At width 100 the part covers x 80 to 99. Without the separator the answer is false, whatever
// symbol is set.
bool CommandButton::onDropDownPart(int x) const {
    return m_dropDownSeparator && x >= width() - DropDownWidth && x < width();
}

QSize CommandButton::sizeHint() const {
    const QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(text()) + 24;
    if (!m_picture.isNull())
        w += m_picture.width() + 4;
    if (m_dropDownSeparator)
        w += DropDownWidth;
    // A null pixmap has height 0, so without a picture the text height decides.
    return {w, std::max(metrics.height() + 10, m_picture.height() + 6)};
}

void CommandButton::mousePressEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    // Emitted before the base class handles the press, so a directly connected slot knows x before
    // pressed or clicked arrives. It fires for right and middle buttons too, which the base class
    // does not turn into clicks.
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    QAbstractButton::mousePressEvent(event);
}

void CommandButton::enterEvent(QEnterEvent *event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CommandButton::leaveEvent(QEvent *event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CommandButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels: at width 100 the path
    // runs from 0.5 to 99.5 and its stroke fills pixels 0 to 99 without being clipped.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool raised = m_buttonStyle == 3 && m_colourScheme == 2;

    QColor base = m_backColour;
    // The order sets the priority: disabled hides pressed, and pressed hides hover.
    if (!isEnabled())
        base = base.lighter(105);
    else if (isDown())
        base = base.darker(112);
    else if (m_hover)
        base = base.lighter(108);

    QPainterPath outline;
    outline.addRoundedRect(face, 3, 3);
    if (raised) {
        QLinearGradient gradient(face.topLeft(), face.bottomLeft());
        gradient.setColorAt(0, base.lighter(112));
        gradient.setColorAt(1, base.darker(106));
        painter.fillPath(outline, gradient);
        painter.setPen(isDown() ? base.darker(150) : base.darker(135));
    } else {
        painter.fillPath(outline, base);
        painter.setPen(base.darker(125));
    }
    // No brush is set yet, so this strokes the edge and leaves the fill visible.
    painter.drawPath(outline);
    if (hasFocus()) {
        painter.setPen(QPen(m_foreColour.lighter(250), 1, Qt::DotLine));
        painter.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    QRect body = rect().adjusted(4, 2, -4, -2);
    if (m_dropDownSeparator) {
        const int splitX = width() - DropDownWidth;
        // Keeps the caption clear of the separator: at width 100 the line stands at x 80 and the
        // body ends at 78.
        body.setRight(splitX - 2);
        painter.setPen(base.darker(135));
        painter.drawLine(splitX, 4, splitX, height() - 5);
        const QPoint centre(splitX + DropDownWidth / 2, height() / 2);
        QPolygon arrow;
        switch (m_dropDownSymbol) {
        case SymbolArrowRight: arrow << centre + QPoint(-2, -4) << centre + QPoint(2, 0) << centre + QPoint(-2, 4); break;
        case SymbolArrowUp: arrow << centre + QPoint(-4, 2) << centre + QPoint(0, -2) << centre + QPoint(4, 2); break;
        case SymbolArrowDown: arrow << centre + QPoint(-4, -2) << centre + QPoint(0, 2) << centre + QPoint(4, -2); break;
        default: break;
        }
        if (!arrow.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(isEnabled() ? m_foreColour : QColor(150, 150, 150));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(arrow);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }

    // A caption is one line: a typed line break or other control character
    // shows as a blank, never as a second line cut off by the button's edges.
    QString shown = text();
    // Changes a copy; text() keeps its control characters.
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    const QFontMetrics metrics(font());
    // Device pixels become logical ones: a 32-pixel picture at ratio 2 takes 16, plus a gap of 4.
    const int pictureWidth = m_picture.isNull() ? 0 : static_cast<int>(m_picture.width() / m_picture.devicePixelRatio()) + 4;
    // A caption wider than the button ends in "…" where it is cut, so the
    // cut shows.
    shown = metrics.elidedText(shown, Qt::ElideRight, std::max(0, body.width() - pictureWidth));
    const int textWidth = metrics.horizontalAdvance(shown);
    // Centres picture and caption as one block. With a body 92 wide, a text of 40 and a picture
    // share of 20, the block starts 16 in from the body's left. A block that is too wide starts at
    // the left edge instead of before it.
    int x = body.left() + std::max(0, (body.width() - textWidth - pictureWidth) / 2);
    if (!m_picture.isNull()) {
        const int ph = static_cast<int>(m_picture.height() / m_picture.devicePixelRatio());
        painter.drawPixmap(x, body.top() + (body.height() - ph) / 2, m_picture);
        x += pictureWidth;
    }
    // Needed even after the arrow, which leaves the painter with no pen and would make the text
    // invisible.
    painter.setPen(isEnabled() ? m_foreColour : QColor(150, 150, 150));
    painter.setFont(font());
    // QRect's right edge is inclusive, hence the + 1.
    const QRect textRect(x, body.top(), body.right() - x + 1, body.height());
    painter.drawText(textRect.translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     shown);
}
