/*
 * Builds the widgets of the report area as hidden children of one frame and reuses them for the
 * button page and for whichever report is open. A report shows itself by handing its models to the
 * views and its layout to the bar, band and tabs; passing no models detaches the views again.
 * Clicks, tab presses and the dropped splitter leave through three replaceable callbacks. The
 * splitter is dragged by an event filter on its image, and the new layout is worked out only on
 * release.
 */
#include "reports/reportarea.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "controls/tabbutton/corvanetab.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reports/reportdefinitions.h"
#include "reports/reportselector.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

namespace {

constexpr int SplitterPixels = 6; // the bar's image: 90 twips

// A small chart drawn beside each caption.
QPixmap reportPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(60, 90, 140));
    painter.drawRect(0, 0, 15, 15);
    painter.fillRect(3, 9, 2, 5, QColor(70, 130, 200));
    painter.fillRect(7, 5, 2, 9, QColor(220, 120, 40));
    painter.fillRect(11, 2, 2, 12, QColor(80, 160, 80));
    return picture;
}

// The splitter's image: a raised band with a grip in its middle.
QPixmap splitterPicture(int width) {
    // A pixmap of zero width is null and cannot be painted on, so a frame without width still gets
    // a one-pixel image.
    QPixmap picture(std::max(1, width), SplitterPixels);
    picture.fill(QColor(200, 215, 235));
    QPainter painter(&picture);
    painter.setPen(QColor(240, 246, 252));
    painter.drawLine(0, 0, width, 0);
    painter.setPen(QColor(120, 140, 170));
    painter.drawLine(0, SplitterPixels - 1, width, SplitterPixels - 1);
    // Seven dots, four pixels apart, around the middle: a width of 100 puts them at 38, 42 and so
    // on up to 62.
    for (int x = width / 2 - 12; x <= width / 2 + 12; x += 4)
        painter.fillRect(x, 2, 2, 2, QColor(90, 110, 140));
    return picture;
}

bool holds(const QString &right) { return HasRight(right) > 0; }

} // namespace

ReportArea::ReportArea(ScreenHost &host) : m_frame(host.NewScreenFrame(QStringLiteral("FrmBG"))) {
    const QPixmap picture = reportPicture();
    for (int index = 0; index < ReportButtonCount; ++index) {
        auto *b = new CommandButton(m_frame);
        b->setObjectName(QStringLiteral("Command2_%1").arg(index));
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->setBackColour(QColor(227, 227, 227));
        b->setFont(UiFont(QStringLiteral("宋体"), 10.5));
        // A number without a report still gets its button, so that array slots and button numbers
        // stay equal. It has no caption or place, and showPage keeps it hidden.
        if (const ReportDefinition *report = ReportOfButton(index)) {
            const ReportPageButton &place = report->pageButton;
            b->setCaption(place.caption);
            b->setPicture(picture);
            b->setGeometry(TwipsRect(place.left, place.top, place.width, ReportButtonHeight));
        }
        b->hide();
        QObject::connect(b, &CommandButton::clicked, b, [index] { OpenReport(index); });
        m_buttons[static_cast<std::size_t>(index)] = b;
    }
    for (int number = 1; number <= 6; ++number) {
        auto *v = new GridView(m_frame);
        v->setObjectName(QStringLiteral("GridBG%1").arg(number));
        v->hide();
        // A double-click is handled as one more click.
        const auto clicked = [this, number](int row, int col) {
            if (gridClicked)
                gridClicked(number, row, col);
        };
        // Both signals share one lambda, which reads gridClicked when the event comes. The
        // callback can therefore be assigned after the connection, as at the end of this
        // constructor, or replaced later.
        QObject::connect(v, &GridView::click, this, clicked);
        QObject::connect(v, &GridView::doubleClick, this, clicked);
        m_views[static_cast<std::size_t>(number - 1)] = v;
    }
    m_band = new QLabel(m_frame);
    m_band->setObjectName(QStringLiteral("ImgTopBG"));
    m_band->setAutoFillBackground(true);
    QPalette band = m_band->palette();
    band.setColor(QPalette::Window, QColor(205, 225, 245));
    m_band->setPalette(band);
    m_band->hide();
    for (int index = 0; index < 5; ++index) {
        auto *t = new CorvaneTab(m_frame);
        t->setObjectName(QStringLiteral("TabBG_%1").arg(index));
        t->hide();
        QObject::connect(t, &CorvaneTab::Click, this, [this, index] {
            if (tabClicked)
                tabClicked(index);
        });
        m_tabs[static_cast<std::size_t>(index)] = t;
    }
    m_splitter = new QFrame(m_frame);
    m_splitter->setObjectName(QStringLiteral("PicBGFGX"));
    m_splitterImage = new QLabel(m_splitter);
    m_splitterImage->setObjectName(QStringLiteral("ImgBGFGX"));
    m_splitterImage->setCursor(Qt::SizeVerCursor);
    // The image covers the whole bar, so the mouse events arrive at the image and not at the
    // splitter frame. Without this filter the bar could not be dragged.
    m_splitterImage->installEventFilter(this);
    m_splitter->hide();
    gridClicked = ReportGridClick;
    tabClicked = ReportTabClick;
    splitterDropped = ReportSplitterDropped;
}

ReportArea::~ReportArea() = default;

// Null for a number out of range, and also once the widget has been destroyed, because the array
// holds QPointers.
CommandButton *ReportArea::button(int index) const {
    if (index < 0 || index >= ReportButtonCount)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)].data();
}

GridView *ReportArea::view(int number) const {
    return number >= 1 && number <= 6 ? m_views[static_cast<std::size_t>(number - 1)].data() : nullptr;
}

CorvaneTab *ReportArea::tab(int index) const {
    return index >= 0 && index < 5 ? m_tabs[static_cast<std::size_t>(index)].data() : nullptr;
}

void ReportArea::showPage(ScreenHost &host) {
    // No toolbar: the page reaches down to the window's bottom edge.
    m_frame->setGeometry(host.ScreenAreaWithoutToolbar());
    // Hides the frame's direct children whatever they are, then the loop below shows the report
    // buttons again. The splitter's image is a child of the bar, so it is hidden and shown along
    // with the bar and needs no call of its own.
    for (QObject *child : m_frame->children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->hide();
    showModels(nullptr);
    for (int index = 0; index < ReportButtonCount; ++index) {
        CommandButton *b = button(index);
        const ReportDefinition *report = ReportOfButton(index);
        b->setVisible(report != nullptr);
        // The rights are asked again each time the page is shown, so a changed right takes effect
        // on the next visit.
        if (report)
            b->setEnabled(ReportEnabled(*report, holds));
    }
}

void ReportArea::hideButtons() {
    for (const QPointer<CommandButton> &b : m_buttons)
        if (b)
            b->hide();
}

void ReportArea::hideReportWidgets() {
    showModels(nullptr);
    for (const QPointer<GridView> &v : m_views)
        if (v)
            v->hide();
    for (const QPointer<CorvaneTab> &t : m_tabs)
        if (t)
            t->hide();
    m_band->hide();
    m_splitter->hide();
}

// Passing grids only attaches them: making the views visible is left to the caller, while null
// also hides them. The views are given addresses inside the caller's grids, so detach them with
// null before those grids go away. Grid numbers run from 1 to 6 here as in view().
void ReportArea::showModels(const ReportGrids *grids) {
    for (int number = 1; number <= 6; ++number) {
        GridView *v = view(number);
        v->setModel(grids ? &(*grids)[number] : nullptr);
        if (!grids)
            v->hide();
    }
}

// The bar, its image and the band span the frame's present width, so the frame must have its
// geometry before this runs, and a later change of width needs another call.
void ReportArea::applyChrome(const ReportChrome &chrome) {
    const int width = m_frame->width();
    m_splitter->setGeometry(0, TwipsToPixels(chrome.splitterTop), width, SplitterPixels);
    m_splitterImage->setGeometry(0, 0, width, SplitterPixels);
    m_splitterImage->setPixmap(splitterPicture(width));
    m_splitter->setVisible(chrome.splitterShown);
    // Siblings overlap in stacking order, so the bar is lifted above the views it separates.
    if (chrome.splitterShown)
        m_splitter->raise();
    // The band starts 195 twips above the frame's top edge, and its height adds those 195 back
    // plus a margin of 60. With tabs at 300 and 375 high it is 930 high and ends at 735, which is
    // 60 below the tabs' bottom edge at 675.
    m_band->setGeometry(0, TwipsToPixels(-195), width, TwipsToPixels(chrome.tabTop + tabHeightTwips() + 195 + 60));
    m_band->setVisible(chrome.imageBandShown);
    for (int index = 0; index < 5; ++index) {
        CorvaneTab *t = tab(index);
        // When the layout does not place the tabs, they keep the position, caption and selection
        // they already have, and only their visibility is set below.
        if (chrome.placeTabs) {
            t->move(TwipsToPixels(chrome.tabLeft[static_cast<std::size_t>(index)]), TwipsToPixels(chrome.tabTop));
            t->setViraCaption(StructureTabCaptions[static_cast<std::size_t>(index)]);
            // The first tab starts selected, the others follow the pointer.
            t->setViraInitImage(index == 0 ? 1 : 0);
            t->setViraMove(index == 0 ? 0 : 1);
        }
        t->setVisible(chrome.tabsShown);
        if (chrome.tabsShown)
            t->raise();
    }
}

// Sets both properties on all five tabs, so the tab chosen before is released in the same pass. It
// changes only the look and does not call tabClicked.
void ReportArea::selectTab(int index) {
    for (int i = 0; i < 5; ++i) {
        tab(i)->setViraInitImage(i == index ? 1 : 0);
        tab(i)->setViraMove(i == index ? 0 : 1);
    }
}

int ReportArea::widthTwips() const { return PixelsToTwips(m_frame->width()); }
int ReportArea::heightTwips() const { return PixelsToTwips(m_frame->height()); }
int ReportArea::splitterHeightTwips() const { return PixelsToTwips(SplitterPixels); }
// The first tab's size stands for all five when a layout is worked out.
int ReportArea::tabWidthTwips() const { return PixelsToTwips(m_tabs[0]->width()); }
int ReportArea::tabHeightTwips() const { return PixelsToTwips(m_tabs[0]->height()); }

// Handles a drag in three steps: a left press notes where the bar was grabbed, moves shift the
// bar, and the release reports its top. Events used for the drag return true and stop here; the
// rest go on to the base class.
bool ReportArea::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_splitterImage)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        m_dragOffset = mouse->position().toPoint().y();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            break;
        // The bar follows the pointer up and down inside the area.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The pointer's position is relative to the bar, which itself moves, so it is mapped to
        // the frame first. A bar at 200 grabbed at 4, with the pointer now at 14, gives 214 - 4 =
        // 210: the grabbed point stays under the pointer.
        const int y = m_splitter->mapToParent(mouse->position().toPoint()).y() - m_dragOffset;
        // A frame 500 high allows tops from 0 to 494. The inner max keeps the upper bound from
        // falling below 0 in a very low frame, since std::clamp requires ordered bounds.
        m_splitter->move(0, std::clamp(y, 0, std::max(0, m_frame->height() - SplitterPixels)));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            break;
        // Cleared before the callback, so that mouse moves arriving while the layout is shared out
        // again no longer shift the bar.
        m_dragging = false;
        // One re-share on the drop.
        if (splitterDropped)
            splitterDropped(PixelsToTwips(m_splitter->y()));
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

ReportArea &ReportAreaOf(ScreenHost &host) {
    static ScreenSlot<ReportArea> area;
    return area.get(host);
}
