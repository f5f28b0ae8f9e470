/*
 * Draws a picture button through an off-screen surface: a picture replaces the surface, the
 * caption is printed on top, and paintEvent copies the result to the widget. SetImages loads both
 * pictures and works out the caption position that later redraws reuse, so it has to run before a
 * picture or a centred caption can appear. Pointer events pass through m_pointer, whose answer
 * selects the picture or raises Click.
 */
#include "controls/picturebutton/virauc.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/common/controlgeometry.h"
#include "controls/common/storedproperty.h"
#include "controls/picturebutton/picturehost.h"

using namespace ControlGeometry;

ViraUC::ViraUC(QWidget *parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ViraUC::~ViraUC() = default;

void ViraUC::setViraCaption(const QString &caption) {
    m_caption = caption;
    // This print lasts until the next showPicture; after that DrawCaption prints the text at the
    // centred position, or not at all while the source is 0.
    printText(0, 0, m_caption);
    emit PropertyChanged(QStringLiteral("ViraCaption"));
}

void ViraUC::setViraMove(int move) {
    m_move = move;
    emit PropertyChanged(QStringLiteral("ViraMove"));
}

// The nearest containing widget that offers picture arrays.
const PictureHost *ViraUC::host() const {
    // The search starts at the parent and is repeated on each call, so moving the button to
    // another form needs no update. PictureHost is no QWidget, so the cast crosses to another base
    // of the form and needs run-time type information.
    for (const QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (const auto *found = dynamic_cast<const PictureHost *>(widget))
            return found;
    }
    return nullptr;
}

QPixmap ViraUC::hostPicture(const QString &arrayName, int index, bool *ok) const {
    const PictureHost *form = host();
    QPixmap picture = form ? form->HostPicture(arrayName, index) : QPixmap();
    // The flag is only ever cleared, so one flag can collect the result of two calls; the caller
    // must start it at true.
    if (picture.isNull())
        *ok = false;
    return picture;
}

bool ViraUC::SetImages(const QString &strImg1, const QString &strImg2, int cls, int img1, int img2) {
    m_imageSource = cls;
    bool ok = true;
    const auto fromFile = [&ok](const QString &path) {
        QPixmap picture;
        // An empty path leaves the picture null without counting as a failure.
        if (!path.isEmpty() && !picture.load(path))
            ok = false;
        return picture;
    };
    switch (cls) {
    case 0:
        m_image1 = fromFile(strImg1);
        m_image2 = fromFile(strImg2);
        break;
    case 1:
    case 2: {
        const int first = cls == 1 ? 0 : 2;
        m_image1 = hostPicture(QStringLiteral("Images"), first, &ok);
        m_image2 = hostPicture(QStringLiteral("Images"), first + 1, &ok);
        break;
    }
    case 3:
        // These buttons show their pictures only.
        m_caption.clear();
        m_image1 = hostPicture(QStringLiteral("ImageButton"), img1, &ok);
        m_image2 = hostPicture(QStringLiteral("ImageButton"), img2, &ok);
        break;
    // The pictures stay, but m_imageSource has already changed: 5 still lets DrawCaption print, -1
    // stops it.
    default:
        break;
    }

    // The resize must come before the centring below, which reads size(). updateGeometry makes a
    // layout ask sizeHint again.
    if (!m_image1.isNull()) {
        resize(m_image1.size());
        updateGeometry();
    }
    showPicture(m_image1);

    const QPoint corner = CentredCaption(SizeTwips(size()), LabelSizeTwips(fontMetrics(), m_caption));
    m_captionX = corner.x();
    m_captionY = corner.y();
    DrawCaption();
    return ok;
}

void ViraUC::ImageClick1() {
    showPicture(m_image1);
    DrawCaption();
}

void ViraUC::ImageClick2() {
    showPicture(m_image2);
    DrawCaption();
}

// Showing a picture wipes every caption printed before.
void ViraUC::showPicture(const QPixmap &picture) {
    // A null surface makes printText drop its text and leaves paintEvent with the background
    // alone.
    if (picture.isNull()) {
        m_surface = QImage();
    } else {
        // The surface takes the picture's size, not the widget's, and is filled first so that
        // transparent parts show the background colour.
        m_surface = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        m_surface.fill(BackgroundColour);
        QPainter painter(&m_surface);
        painter.drawPixmap(0, 0, picture);
    }
    update();
}

// Without a picture there is nothing to print on: the text is lost, as a
// caption set while the host form loads is.
void ViraUC::printText(int xTwips, int yTwips, const QString &text) {
    if (m_surface.isNull() || text.isEmpty())
        return;
    QPainter painter(&m_surface);
    painter.setFont(font());
    painter.setPen(Qt::black);
    // drawText expects the baseline, so the ascent is added to the top edge: a top of 2 pixels
    // with an ascent of 11 gives 13.
    painter.drawText(TwipsToPixels(xTwips), TwipsToPixels(yTwips) + fontMetrics().ascent(), text);
    update();
}

// Printed at the position SetImages centred, even for a caption set since.
void ViraUC::DrawCaption() {
    if (m_imageSource <= 0)
        return;
    printText(m_captionX, m_captionY, m_caption);
}

bool ViraUC::ReadProperties(const QVariantMap &stored) {
    bool ok = true;
    const QString captionName = QStringLiteral("ViraCaption");
    // A caption that fails does not stop ViraMove from being read. Both go through their setters,
    // so loading emits PropertyChanged too.
    if (const auto caption = StoredProperty::Text(stored.value(captionName)))
        setViraCaption(*caption);
    else
        ok = false;
    const QString moveName = QStringLiteral("ViraMove");
    const auto move = stored.contains(moveName) ? StoredProperty::Whole(stored.value(moveName)) : std::optional<qint32>(0);
    if (move)
        setViraMove(*move);
    else
        ok = false;
    return ok;
}

// Neither the pictures nor their source are stored, so SetImages must be called again after a
// load.
QVariantMap ViraUC::WriteProperties() const {
    return {{QStringLiteral("ViraCaption"), m_caption}, {QStringLiteral("ViraMove"), m_move}};
}

QSize ViraUC::sizeHint() const { return m_image1.isNull() ? size() : m_image1.size(); }

void ViraUC::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColour);
    painter.drawImage(0, 0, m_surface);
}

// Any other face leaves the surface alone, along with whatever was printed on it.
void ViraUC::applyFace(PointerState::Face face) {
    if (face == PointerState::Face::Hot)
        ImageClick2();
    else if (face == PointerState::Face::Normal)
        ImageClick1();
}

void ViraUC::enterEvent(QEnterEvent *event) { applyFace(m_pointer.moved(m_move, event->position(), size())); }

void ViraUC::mouseMoveEvent(QMouseEvent *event) { applyFace(m_pointer.moved(m_move, event->position(), size())); }

void ViraUC::leaveEvent(QEvent *) { applyFace(m_pointer.left(m_move)); }

void ViraUC::mousePressEvent(QMouseEvent *event) { m_pointer.pressed(event); }

// The second press of a double click makes no second Click.
void ViraUC::mouseDoubleClickEvent(QMouseEvent *) {}

void ViraUC::mouseReleaseEvent(QMouseEvent *event) {
    if (m_pointer.released(event, rect()))
        PointerState::raiseClick([this] { emit Click(); });
}
