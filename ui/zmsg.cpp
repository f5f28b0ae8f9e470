/*
 * Shows a modal message box painted from pixmaps and answers 1 for yes or OK and 0 for no.
 * LayoutMessage turns text and type into title, lines, look and button count; the constructor
 * builds the labels and buttons from that and places the box. Buttons and keys end in closeWith,
 * which sets the dialog result that exec returns. InstallMessageBox must run first for messages
 * sent through the default presenter to appear in this box.
 */
#include "ui/zmsg.h"

#include "core/rights.h"
#include "platform/twips.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScreen>

namespace {

constexpr int kWidth = 390;  // 5850 twips
constexpr int kHeight = 161; // 2415 twips

ZMSG *g_current = nullptr;

struct Palette {
    QColor frame;
    QColor body;
};

Palette paletteOf(MessageLayout::Look look) {
    switch (look) {
    case MessageLayout::Look::Error:
        return {QColor(160, 54, 54), QColor(250, 242, 242)};
    case MessageLayout::Look::Notice:
        return {QColor(71, 146, 69), QColor(244, 249, 244)};
    default:
        return {QColor(69, 98, 146), QColor(245, 248, 250)};
    }
}

// One design in three colours: a frame, a gradient band behind the title,
// a plain body, a separator at row 122 and a band behind the buttons.
QPixmap drawBackground(MessageLayout::Look look) {
    const Palette colours = paletteOf(look);
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(colours.body);
    QPainter p(&pixmap);
    QLinearGradient top(0, 0, 0, 38);
    top.setColorAt(0, colours.frame.lighter(185));
    top.setColorAt(1, colours.body);
    p.fillRect(QRect(1, 1, kWidth - 2, 38), top);
    QLinearGradient bottom(0, 123, 0, kHeight);
    bottom.setColorAt(0, colours.body);
    bottom.setColorAt(1, colours.frame.lighter(170));
    // The band fills rows 123 to 159 (161 - 124 = 37 rows), which leaves row 160 to the frame.
    p.fillRect(QRect(1, 123, kWidth - 2, kHeight - 124), bottom);
    p.setPen(colours.frame.lighter(140));
    p.drawLine(12, 122, kWidth - 13, 122);
    p.setPen(colours.frame);
    // The frame comes last so that no band covers it. A one-pixel pen paints one row and column
    // beyond the given size, hence the - 1.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    return pixmap;
}

QPixmap drawButtonPicture(const QString &word) {
    QPixmap pixmap(74, 23);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 23);
    face.setColorAt(0, QColor(250, 252, 255));
    face.setColorAt(1, QColor(200, 222, 246));
    p.setBrush(face);
    p.setPen(QColor(120, 150, 190));
    // With antialiasing the half-pixel offset puts the pen on pixel centres; on whole coordinates
    // the outline would blur over two pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 73, 22), 4, 4);
    p.setPen(Qt::black);
    p.setFont(UiFont(QStringLiteral("宋体"), 9));
    p.drawText(QRect(0, 0, 74, 23), Qt::AlignCenter, word);
    return pixmap;
}

// A picture that answers on release; pressed, it shows a thin border.
class PictureButton : public QWidget {
public:
    PictureButton(const QPixmap &picture, std::function<void()> onRelease, QWidget *parent)
        : QWidget(parent), m_picture(picture), m_onRelease(std::move(onRelease)) {
        setFixedSize(picture.size());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
        if (m_pressed) {
            p.setPen(QColor(60, 60, 60));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent *) override {
        m_pressed = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *) override {
        // The release counts wherever the pointer is.
        m_pressed = false;
        update();
        // The callback runs last because it may close the dialog; the picture is already back in
        // its unpressed state by then.
        m_onRelease();
    }

private:
    QPixmap m_picture;
    std::function<void()> m_onRelease;
    bool m_pressed = false;
};

} // namespace

ZMSG *ZMSG::current() { return g_current; }

ZMSG::ZMSG(const QString &text, const QString &type, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_layout(LayoutMessage(text, type)) {
    setModal(true);
    // The size is fixed before anything is placed: placeBox reads width() and height() to centre
    // the box.
    setFixedSize(kWidth, kHeight);
    setWindowTitle(m_layout.title);
    m_background = drawBackground(m_layout.look);

    m_title = new QLabel(m_layout.title, this);
    m_title->setFont(UiFont(QStringLiteral("宋体"), 9));
    m_title->setStyleSheet(QStringLiteral("color: rgb(128,128,128); background: transparent;"));
    m_title->move(TwipsToPixels(120), TwipsToPixels(120));
    m_title->adjustSize();
    // The label covers part of the box, so its mouse events are watched here and passed to the
    // drag handlers.
    m_title->installEventFilter(this);

    const QFont lineFont = UiFont(QStringLiteral("Tahoma"), 10.5);
    for (int i = 0; i < m_layout.lines.size(); ++i) {
        auto *label = new QLabel(m_layout.lines[i], this);
        label->setFont(lineFont);
        label->setStyleSheet(QStringLiteral("background: transparent;"));
        label->adjustSize();
        // The flag holds for each line in this loop: a label 200 wide starts at (390 - 200) / 2 =
        // 95. Otherwise lines start at 360 twips, 24 pixels. lineTops needs an entry for every
        // line.
        const int left = m_layout.centreFirstLine ? (kWidth - label->width()) / 2 : TwipsToPixels(360);
        label->move(left, TwipsToPixels(m_layout.lineTops[i]));
        label->installEventFilter(this);
        m_lines << label;
    }

    // In pixels the places are (232, 129) and (310, 129). A picture 74 wide ends at column 305 on
    // the left and 383 on the right, inside the 390 of the box. A single button takes the right
    // place.
    const QPoint leftPlace(TwipsToPixels(3480), TwipsToPixels(1935));
    const QPoint rightPlace(TwipsToPixels(4650), TwipsToPixels(1935));
    if (m_layout.twoButtons) {
        m_confirm = new PictureButton(drawButtonPicture(QStringLiteral("是")), [this] { closeWith(1); }, this);
        m_confirm->move(leftPlace);
        m_no = new PictureButton(drawButtonPicture(QStringLiteral("否")), [this] { closeWith(0); }, this);
        m_no->move(rightPlace);
    } else {
        m_confirm = new PictureButton(drawButtonPicture(QStringLiteral("确定")), [this] { closeWith(1); }, this);
        m_confirm->move(rightPlace);
    }

    // The corners are cut by small diagonals.
    const int w = kWidth, h = kHeight;
    const QPolygon shape({QPoint(2, 0), QPoint(w - 2, 0), QPoint(w, 2), QPoint(w, h - 3), QPoint(w - 3, h),
                          QPoint(2, h), QPoint(0, h - 3), QPoint(0, 2)});
    setMask(QRegion(shape, Qt::WindingFill));
    placeBox();
}

void ZMSG::placeBox() {
    // Until the main window exists the box centres on the screen.
    const QWidget *main = MainWindowWidget();
    QRect area;
    if (!m_layout.centreOnScreen && main) {
        area = main->frameGeometry();
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry();
    }
    // With neither a main window nor a screen the rectangle stays invalid and the box is not
    // moved. Over a frame at (100, 50) sized 1200 by 800 it goes to (505, 369).
    if (area.isValid())
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void ZMSG::showEvent(QShowEvent *event) {
    g_current = this;
    QDialog::showEvent(event);
    activateWindow();
    // The box itself takes the focus so that Enter and Escape reach keyPressEvent; the picture
    // buttons accept no keyboard focus.
    setFocus();
}

void ZMSG::closeWith(int result) {
    // A box opened over this one may have taken the pointer; the check leaves that entry alone.
    if (g_current == this)
        g_current = nullptr;
    done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void ZMSG::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}

void ZMSG::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        closeWith(1);
        break;
    case Qt::Key_Escape:
        // Escape answers 0 even when the box has only the 确定 button, so a caller can get 0 from a
        // plain message.
        closeWith(0);
        break;
    // Other keys stop here and do not reach QDialog's own key handling.
    default:
        break;
    }
}

void ZMSG::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void ZMSG::mouseMoveEvent(QMouseEvent *event) {
    // buttons() is the set held down; button() is empty for a move event and could not tell a
    // drag.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

bool ZMSG::eventFilter(QObject *watched, QEvent *event) {
    // The title and the lines drag the box like its background.
    if (event->type() == QEvent::MouseButtonPress)
        mousePressEvent(static_cast<QMouseEvent *>(event));
    else if (event->type() == QEvent::MouseMove)
        mouseMoveEvent(static_cast<QMouseEvent *>(event));
    // The event goes on to the label as well. A second pass through the handlers does no harm, as
    // they compute from global positions and add nothing up.
    return QDialog::eventFilter(watched, event);
}

void InstallMessageBox() {
    SetDefaultMessagePresenter([](const QString &text, const QString &type) {
        QApplication::beep();
        ZMSG box(text, type);
        // exec blocks until the box closes, so the box can live on the stack. The dialog result is
        // turned back into the 1 or 0 that closeWith was given.
        const int result = box.exec() == QDialog::Accepted ? 1 : 0;
        // Let the windows behind the box repaint before the caller goes on.
        QApplication::processEvents();
        return result;
    });
    // This text goes to Qt's standard box, without LayoutMessage, and gives no answer back.
    SetEmptyCodeMessageBox([](const QString &text) {
        QMessageBox::information(nullptr, QCoreApplication::applicationName(), text);
    });
}
