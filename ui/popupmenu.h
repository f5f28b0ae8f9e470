#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class clsXPMenu;

struct XPMenuItem {
    int IconNum = 0; // kept; the system's menus show no icons
    QString Text;    // empty for a separator
    bool bPopupmenu = false;
    clsXPMenu *mnuSubitem = nullptr;
    bool bSeperator = false;
};

// The borderless window a menu paints itself into: a Qt popup, so a click
// anywhere else closes it. Every menu window carries the Tag "XPMenu".
class MenuXP : public QWidget {
    Q_OBJECT
public:
    explicit MenuXP(clsXPMenu *menu);
    ~MenuXP() override;

    clsXPMenu *XPMenuClass = nullptr;
    QString Tag;
    // Every menu window of the program.
    static QList<MenuXP *> AllMenuWindows();

    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QImage m_picture;
    bool m_pressed = false;
};

// An owner-drawn popup menu: a name, a list of items, a window that follows
// the pointer with a highlight, and a click on a text item handed to
// PopupMenuClick as menu name, item number and item text. One object serves
// every menu in turn: Init, AddItem per item, GetHeight when placing the
// menu above a button, ShowMenu at a screen position in pixels.
class clsXPMenu : public QObject {
    Q_OBJECT
public:
    explicit clsXPMenu(QObject *parent = nullptr);
    ~clsXPMenu() override;

    int PresetWidth = 0; // stored only

    void AddItem(int IconNum, const QString &Text, bool bPopupmenu = false, bool bSeperator = false,
                 clsXPMenu *mnuSubitem = nullptr);
    int GetHilightNum() const { return m_hilighted; }
    QString GetItemText(int itemNum) const;
    QString GetMenuName() const { return m_name; }
    bool IsTextItem(int itemNum) const;
    // Always false: a menu shown again while on screen is redrawn at its new place.
    bool IsVisible() const { return m_shown; }
    static void KillAllMenus();
    void KillPopupMenus();
    bool PopupShown() const { return m_popupShown; }
    void ShowMenu(int x, int y, int width = 0);
    void DrawMenu();
    int GetHeight() const;
    int GetHilightedItem(double y) const;
    void Init(const QString &strMenuName);
    void MoveMenu(int leftTwips, int topTwips);
    void setHilightedItem(int item);
    void UnloadMenu();

    // For the window and for tests.
    int Width() const { return m_width; }
    int TextHeight() const { return m_textHeight; }
    int ItemCount() const { return static_cast<int>(m_count); }
    const XPMenuItem &Item(int itemNum) const { return m_items.at(itemNum - 1); }
    MenuXP *Window() const { return m_window; }
    // The window's last mouse-up, and its click.
    void MouseUp(double y) { m_lastMouseUpY = y; }
    void Click();
    void MouseMove(double y);
    // The timers' checks: the menu closes once no menu window is active,
    // and loses its highlight once the pointer is off it.
    void CheckActive();
    void CheckHover();

private:
    MenuXP *window();
    QList<bool> separators() const;
    QImage paint() const;
    void windowHidden();
    friend class MenuXP;

    QString m_name;
    int m_width = 0;
    int m_textHeight = 0;
    QFont m_font;
    QPointer<MenuXP> m_window;
    clsXPMenu *m_submenu = nullptr;
    bool m_shown = false;
    bool m_popupShown = false;
    int m_hilightedTop = 0;
    QList<XPMenuItem> m_items;
    qsizetype m_count = 0;
    int m_hilighted = 0;
    double m_lastMouseUpY = -1;
    QTimer m_tmrActive;
    QTimer m_tmrHover;
};
