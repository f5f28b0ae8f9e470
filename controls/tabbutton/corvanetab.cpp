/*
 * Draws a tab of fixed size from two built-in faces. Each redraw copies a face whole into
 * m_surface and prints the caption on the copy, and paintEvent only puts that surface on screen.
 * Setting the caption or ViraInitImage returns to the face ViraInitImage names, while pointer
 * events may switch the face in between without changing that property.
 */
#include "controls/tabbutton/corvanetab.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/common/controlgeometry.h"
#include "controls/common/storedproperty.h"
#include "controls/tabbutton/tabfaces.h"

using namespace ControlGeometry;

namespace {
// At 96 dpi a pixel is 15 twips, so this is 80 x 25 pixels, the size of the built-in faces, which
// are drawn unscaled.
constexpr int TabWidthTwips = 1200;
constexpr int TabHeightTwips = 375;
} // namespace

CorvaneTab::CorvaneTab(QWidget *parent)
    : QWidget(parent), m_image1(TabNormalFace()), m_image2(TabSelectedFace()) {
    setFixedSize(TwipsToPixels(TabWidthTwips), TwipsToPixels(TabHeightTwips));
    setMouseTracking(true);
    // Qt no longer clears the background before paintEvent, so the surface has to cover the whole
    // widget with opaque pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives paintEvent a surface from the start; there is no caption to print yet.
    showFace(m_image1);
}

CorvaneTab::~CorvaneTab() = default;

void CorvaneTab::setViraCaption(const QString &caption) {
    m_caption = caption;
    redrawNamedFace();
    emit PropertyChanged(QStringLiteral("ViraCaption"));
}

void CorvaneTab::setViraMove(int move) {
    m_move = move;
    emit PropertyChanged(QStringLiteral("ViraMove"));
}

void CorvaneTab::setViraInitImage(int initImage) {
    m_initImage = initImage;
    // Emitted before the redraw, so a directly connected slot reads the new value while the
    // surface still holds the old face.
    emit PropertyChanged(QStringLiteral("ViraInitImage"));
    redrawNamedFace();
}

void CorvaneTab::ImageClick1() {
    showFace(m_image1);
    DrawCaption();
}

void CorvaneTab::ImageClick2() {
    showFace(m_image2);
    DrawCaption();
}

// Drops a hover face: with ViraInitImage 0, a tab showing its selected face under the pointer
// turns normal when its caption is set.
void CorvaneTab::redrawNamedFace() {
    if (m_initImage != 0)
        ImageClick2();
    else
        ImageClick1();
}

void CorvaneTab::showFace(const QImage &face) {
    // The conversion yields a separate 32-bit image, so printing a caption never marks the stored
    // face and old text vanishes with each redraw.
    m_surface = face.convertToFormat(QImage::Format_RGB32);
    update();
}

// Centred again at every drawing, in the control's own font.
void CorvaneTab::DrawCaption() {
    const QFontMetrics metrics = fontMetrics();
    // Worked out before the test for an empty caption, so CaptionX and CaptionY are up to date
    // even when nothing is printed.
    const QPoint corner = CentredCaption(SizeTwips(size()), LabelSizeTwips(metrics, m_caption));
    m_captionX = corner.x();
    m_captionY = corner.y();
    if (m_caption.isEmpty())
        return;
    QPainter painter(&m_surface);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(TwipsToPixels(m_captionX), TwipsToPixels(m_captionY) + metrics.ascent(), m_caption);
    update();
}

bool CorvaneTab::ReadProperties(const QVariantMap &stored, QString *failedProperty) {
    // failedProperty may be null. Values applied before the failure stay: with a bad ViraMove the
    // new caption is kept, and ViraMove and ViraInitImage hold their former values.
    const auto fail = [failedProperty](const QString &name) {
        if (failedProperty)
            *failedProperty = name;
        return false;
    };
    const QString captionName = QStringLiteral("ViraCaption");
    const auto caption = StoredProperty::Text(stored.value(captionName));
    if (!caption)
        return fail(captionName);
    setViraCaption(*caption);

    // ViraInitImage comes last, and its setter redraws, so the final picture combines the loaded
    // caption with the loaded face.
    for (const QString &name : {QStringLiteral("ViraMove"), QStringLiteral("ViraInitImage")}) {
        // A missing entry becomes 0 here and never reaches the conversion, so only a value that is
        // present can fail.
        const auto value = stored.contains(name) ? StoredProperty::Whole(stored.value(name)) : std::optional<qint32>(0);
        if (!value)
            return fail(name);
        if (name == QLatin1String("ViraMove"))
            setViraMove(*value);
        else
            setViraInitImage(*value);
    }
    return true;
}

QVariantMap CorvaneTab::WriteProperties() const {
    return {{QStringLiteral("ViraCaption"), m_caption},
            {QStringLiteral("ViraMove"), m_move},
            {QStringLiteral("ViraInitImage"), m_initImage}};
}

QSize CorvaneTab::sizeHint() const { return QSize(TwipsToPixels(TabWidthTwips), TwipsToPixels(TabHeightTwips)); }

QSize CorvaneTab::minimumSizeHint() const { return sizeHint(); }

void CorvaneTab::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

// Normal means m_image1 whatever ViraInitImage says, so a selected tab needs ViraMove 0 to keep
// its face as the pointer passes.
void CorvaneTab::applyFace(PointerState::Face face) {
    if (face == PointerState::Face::Hot)
        ImageClick2();
    else if (face == PointerState::Face::Normal)
        ImageClick1();
}

// m_move is handed over with each event, so a changed ViraMove counts from the next one.
void CorvaneTab::enterEvent(QEnterEvent *event) { applyFace(m_pointer.moved(m_move, event->position(), size())); }

void CorvaneTab::mouseMoveEvent(QMouseEvent *event) { applyFace(m_pointer.moved(m_move, event->position(), size())); }

void CorvaneTab::leaveEvent(QEvent *) { applyFace(m_pointer.left(m_move)); }

void CorvaneTab::mousePressEvent(QMouseEvent *event) { m_pointer.pressed(event); }

// The second press of a double click makes no second Click.
void CorvaneTab::mouseDoubleClickEvent(QMouseEvent *) {}

void CorvaneTab::mouseReleaseEvent(QMouseEvent *event) {
    if (m_pointer.released(event, rect()))
        PointerState::raiseClick([this] { emit Click(); });
}
