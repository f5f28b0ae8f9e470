/*
 * Paints a popup menu as one picture: AddItem collects rows and widens the menu, and ShowMenu
 * places the window, draws all rows into an image and starts two polling timers. The window passes
 * its mouse events on by their y, which geometry functions turn into a row number counted from 1.
 * A change of row repaints the picture and may open a submenu, and a click on a text row closes
 * the menus before its command runs. Menu windows share one list, walked to close them and to see
 * whether one is still active. Init comes before AddItem, since it sets the font and restarts the
 * row count.
 */
#include "ui/popupmenu.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

#include "core/popupcommands.h"
#include "platform/twips.h"
#include "ui/menugeometry.h"

namespace {

const QColor MenuBack{249, 248, 247};
const QColor MenuOutline{102, 102, 102};
const QColor MenuLine{216, 216, 209};
const QColor HighlightFill{182, 189, 210};
const QColor HighlightOutline{10, 36, 106};

QList<MenuXP *> &menuWindows() {
    static QList<MenuXP *> windows;
    return windows;
}

QFont menuFont() { return UiFont(QStringLiteral("Tahoma"), 8.25); }

// The submenu arrow: a right-pointing triangle of the arrow font's size.
QFont arrowFont() { return UiFont(QStringLiteral("Tahoma"), 10); }
// Half the font's height, because the triangle is twice as tall as it is wide: a font 16 pixels
// high gives an arrow 8 wide and 16 tall.
int arrowWidth() { return QFontMetrics(arrowFont()).height() / 2; }

} // namespace

MenuXP::MenuXP(clsXPMenu *menu)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), XPMenuClass(menu) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking Qt reports moves only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    setFont(menuFont());
    menuWindows().append(this);
}

MenuXP::~MenuXP() { menuWindows().removeAll(this); }

// Returns a copy, so a window added while a caller loops does not disturb that loop.
QList<MenuXP *> MenuXP::AllMenuWindows() { return menuWindows(); }

void MenuXP::setPicture(const QImage &picture) {
    m_picture = picture;
    update();
}

void MenuXP::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void MenuXP::mouseMoveEvent(QMouseEvent *event) {
    if (XPMenuClass)
        XPMenuClass->MouseMove(event->position().y());
}

void MenuXP::mousePressEvent(QMouseEvent *event) {
    // A press outside a popup closes it, as Qt does for every popup.
    if (!rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
}

void MenuXP::mouseReleaseEvent(QMouseEvent *event) {
    // Only a press and release inside the window is a click: the release of
    // the press that opened the menu is not.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!XPMenuClass || !click)
        return;
    // The y goes in first: Click works out its row from the value MouseUp stores.
    XPMenuClass->MouseUp(event->position().y());
    XPMenuClass->Click();
}

// Hiding by Qt itself, as on a click elsewhere, also arrives here, so the timers stop and the
// highlight clears however the menu was closed.
void MenuXP::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_pressed = false;
    if (XPMenuClass)
        XPMenuClass->windowHidden();
}

clsXPMenu::clsXPMenu(QObject *parent) : QObject(parent), m_font(menuFont()) {
    m_tmrActive.setInterval(100);
    m_tmrHover.setInterval(50);
    connect(&m_tmrActive, &QTimer::timeout, this, &clsXPMenu::CheckActive);
    connect(&m_tmrHover, &QTimer::timeout, this, &clsXPMenu::CheckHover);
}

clsXPMenu::~clsXPMenu() {
    if (m_window) {
        // The back pointer is cut before the delete, so the window's handlers, which test it, have
        // no menu left to call.
        m_window->XPMenuClass = nullptr;
        delete m_window;
    }
}

// Made at first need. The QPointer reads null once the window is destroyed, and the next call then
// makes a new one.
MenuXP *clsXPMenu::window() {
    if (!m_window)
        m_window = new MenuXP(this);
    return m_window;
}

// Only the count returns to 0; the old entries stay in m_items and AddItem overwrites them. After
// a menu of five rows, one of three leaves five entries with m_count 3, so loops and range checks
// must use m_count.
void clsXPMenu::Init(const QString &strMenuName) {
    m_name = strMenuName;
    window()->XPMenuClass = this;
    m_font = menuFont();
    m_textHeight = static_cast<int>(std::lround(QFontMetrics(m_font).height()));
    m_count = 0;
    m_hilighted = 0;
}

void clsXPMenu::AddItem(int IconNum, const QString &Text, bool bPopupmenu, bool bSeperator, clsXPMenu *mnuSubitem) {
    ++m_count;
    if (m_items.size() < m_count)
        m_items.resize(m_count);
    XPMenuItem &item = m_items[m_count - 1];
    item.IconNum = IconNum;
    item.Text = Text;
    item.bPopupmenu = bPopupmenu;
    item.bSeperator = bSeperator;
    if (mnuSubitem)
        item.mnuSubitem = mnuSubitem;
    const int textWidth = Text.isEmpty() ? 0 : QFontMetrics(m_font).horizontalAdvance(Text);
    const int candidate = MenuItemWidth(textWidth, bPopupmenu, arrowWidth());
    // The widest row decides: candidates of 80, 120 and 95 over a starting width of 0 leave 120.
    if (candidate > m_width)
        m_width = candidate;
}

QString clsXPMenu::GetItemText(int itemNum) const {
    // Also turns away 0, no row, and -1, the cleared highlight, which would otherwise index before
    // the list.
    if (itemNum < 1 || itemNum > m_count)
        return {};
    return m_items.at(itemNum - 1).Text;
}

bool clsXPMenu::IsTextItem(int itemNum) const {
    if (itemNum < 1 || itemNum > m_count)
        return false;
    const XPMenuItem &item = m_items.at(itemNum - 1);
    return !item.bPopupmenu && !item.bSeperator;
}

QList<bool> clsXPMenu::separators() const {
    QList<bool> list;
    for (qsizetype i = 0; i < m_count; ++i)
        list.append(m_items.at(i).bSeperator);
    return list;
}

int clsXPMenu::GetHeight() const { return MenuHeight(separators(), m_textHeight); }

int clsXPMenu::GetHilightedItem(double y) const { return MenuItemAt(separators(), m_textHeight, y); }

void clsXPMenu::ShowMenu(int x, int y, int width) {
    if (m_shown)
        return;
    // Moved before DrawMenu shows it, so the window does not flash up at its former place.
    window()->move(x, y);
    // A width of 0 keeps the one AddItem gathered; submenus are opened that way.
    if (width > 0)
        m_width = width;
    DrawMenu();
    m_shown = false;
    m_popupShown = false;
    m_tmrActive.start();
    m_tmrHover.start();
    // KillAllMenus and CheckActive skip windows without this Tag.
    window()->Tag = QStringLiteral("XPMenu");
}

QImage clsXPMenu::paint() const {
    const int w = m_width;
    const int h = GetHeight();
    // At least one pixel each way: a QImage of size zero is null and cannot be painted on.
    QImage buffer(QSize(std::max(w, 1), std::max(h, 1)), QImage::Format_RGB32);
    buffer.fill(MenuBack);
    QPainter painter(&buffer);
    painter.setPen(MenuOutline);
    // A one-pixel outline reaches one past the given size, hence the minus 1: a width of 120
    // covers columns 0 to 119.
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setPen(MenuLine);
    painter.drawLine(1, 1, 1, h - 2);
    painter.setFont(m_font);
    const QColor textColour = QApplication::palette().color(QPalette::ButtonText);
    int y = MenuGeometry::FirstItemTop;
    for (qsizetype i = 0; i < m_count; ++i) {
        const XPMenuItem &item = m_items.at(i);
        const int height = MenuItemHeight(item.bSeperator, m_textHeight);
        // i counts from 0 and the highlight from 1, so neither 0 nor -1 matches a row.
        if (i + 1 == m_hilighted && !item.bSeperator) {
            const QRect box(3, y, w - 4 - 3, m_textHeight + MenuGeometry::TextPadding);
            // The fill is one pixel larger than the box because drawRect also covers the far edge:
            // at w = 120 both span columns 3 to 116.
            painter.fillRect(box.adjusted(0, 0, 1, 1), HighlightFill);
            painter.setPen(HighlightOutline);
            painter.drawRect(box);
        }
        if (item.bPopupmenu) {
            const int a = arrowWidth();
            // With w = 120 and a = 8 the triangle starts at column 100 and its tip is at 108.
            const int ax = w - a * 2 - 4;
            const int ay = y + (m_textHeight - 8) / 2 + 2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(textColour);
            const QPoint triangle[3] = {QPoint(ax, ay), QPoint(ax, ay + 2 * a), QPoint(ax + a, ay + a)};
            painter.drawPolygon(triangle, 3);
            // A brush left set would make drawRect fill the box of a highlighted row further down
            // with the text colour.
            painter.setBrush(Qt::NoBrush);
        }
        if (item.bSeperator) {
            painter.setPen(MenuLine);
            painter.drawLine(1, y + 4, w - 1, y + 4);
        } else {
            painter.setPen(textColour);
            painter.drawText(QRect(MenuGeometry::TextLeft, y + 4, w, m_textHeight), Qt::AlignLeft | Qt::AlignTop,
                             item.Text);
        }
        y += height;
    }
    return buffer;
}

// Serves the first showing and every later repaint; the window takes the picture's size before it
// is shown.
void clsXPMenu::DrawMenu() {
    MenuXP *menu = window();
    const QImage picture = paint();
    menu->resize(picture.size());
    menu->setPicture(picture);
    if (!menu->isVisible())
        menu->show();
}

// Row 0 keeps the present highlight, and a repeated row returns at once, so small moves within a
// row neither repaint nor reopen its submenu. A -1 clears the highlight but leaves submenus alone.
void clsXPMenu::setHilightedItem(int item) {
    if (item == m_hilighted || item == 0)
        return;
    if (item == -1) {
        m_hilighted = -1;
        DrawMenu();
        return;
    }
    m_hilighted = item;
    // The former row's submenu goes before the new row may open its own.
    KillPopupMenus();
    m_popupShown = false;
    m_hilightedTop = MenuItemTop(separators(), m_textHeight, item);
    DrawMenu();
    if (item >= 1 && item <= m_count && m_items.at(item - 1).bPopupmenu) {
        m_popupShown = true;
        m_submenu = m_items.at(item - 1).mnuSubitem;
        if (m_submenu && !m_submenu->IsVisible()) {
            const QPoint at = SubmenuPosition(window()->x(), window()->y(), window()->width(), m_hilightedTop);
            m_submenu->ShowMenu(at.x(), at.y(), 0);
        }
    }
}

// Works from the deepest submenu upwards. The test against this stops a row that names its own
// menu from recursing without end.
void clsXPMenu::KillPopupMenus() {
    for (qsizetype i = 0; i < m_count; ++i) {
        const XPMenuItem &item = m_items.at(i);
        if (item.bPopupmenu && item.mnuSubitem && item.mnuSubitem != this) {
            item.mnuSubitem->KillPopupMenus();
            item.mnuSubitem->UnloadMenu();
        }
    }
}

void clsXPMenu::KillAllMenus() {
    for (MenuXP *menu : MenuXP::AllMenuWindows()) {
        if (menu->Tag != QStringLiteral("XPMenu") || !menu->XPMenuClass)
            continue;
        menu->XPMenuClass->KillPopupMenus();
        menu->XPMenuClass->UnloadMenu();
    }
}

// A menu without a visible window gets no hide event, so its state is reset directly.
void clsXPMenu::UnloadMenu() {
    if (m_window && m_window->isVisible())
        m_window->hide(); // windowHidden resets the state
    else
        windowHidden();
}

void clsXPMenu::windowHidden() {
    m_shown = false;
    m_hilighted = 0;
    m_tmrActive.stop();
    m_tmrHover.stop();
}

// Takes twips, where ShowMenu takes pixels.
void clsXPMenu::MoveMenu(int leftTwips, int topTwips) {
    window()->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
}

void clsXPMenu::MouseMove(double y) {
    const int item = GetHilightedItem(y);
    if (item != GetHilightNum())
        setHilightedItem(item);
}

void clsXPMenu::Click() {
    const int item = GetHilightedItem(m_lastMouseUpY);
    if (!IsTextItem(item))
        return; // margins, separators and submenu items keep the menu open
    // Name and text are read before the menus close, and the command runs last, so a menu it opens
    // is not closed again by this click.
    const QString name = GetMenuName();
    const QString text = GetItemText(item);
    KillAllMenus();
    PopupMenuClick(name, item, text);
}

// One active menu window keeps them all open: a parent stays while its submenu is the active
// popup.
void clsXPMenu::CheckActive() {
    const QWidget *popup = QApplication::activePopupWidget();
    const QWidget *active = QApplication::activeWindow();
    for (MenuXP *menu : MenuXP::AllMenuWindows())
        if (menu->Tag == QStringLiteral("XPMenu") && menu->isVisible() && (menu == popup || menu == active))
            return;
    KillPopupMenus();
    UnloadMenu();
}

void clsXPMenu::CheckHover() {
    if (!m_window)
        return;
    if (m_window->isVisible() && m_window->geometry().contains(QCursor::pos()))
        return;
    // While a submenu is open its row stays highlighted, though the pointer has moved off this
    // window.
    if (m_popupShown)
        return;
    // Later ticks find -1 already set and return without repainting.
    setHilightedItem(-1);
}
