#pragma once

#include "controls/picturebutton/picturehost.h"
#include "ui/entrypoint.h"
#include "ui/screenhost.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class Fmin;
class NoticeFrame;
class QFrame;
class QLabel;
class QProgressBar;
class ViraUC;

// Watches every step as Init_Fmin runs it (step number, first build); for
// tests of the order. An empty function stops watching.
void SetBuildStepObserver(std::function<void(int step, bool firstBuild)> observer);

// The main window: the one window in which every screen lives. A borderless
// frame with its own title bar and caption buttons, a toolbar strip at the
// bottom, and the screen frames of every subsystem between them. Sizes are
// pixels on the widgets and twips in the layout rules (15 twips a pixel).
//
// Subsystems reach it through the ScreenHost interface. Object names follow
// the program's control names: "Img_Border0".."Img_Border7",
// "PicImg0".."PicImg3", "FrmTool", "ImgTool", "FrmPB", "PB1", "Frame2",
// "Image1", "MME1_0".."MME1_3", "LabelTitleOP", "LabelTitleCK",
// "LabelTitleXP", "LabelTitleTM", "LabelTitleFK", "LabelTitleBR", "FrmSR",
// and each screen frame by the name its screen gave it.
class Fmin : public QWidget, public PictureHost, public ScreenHost {
    Q_OBJECT

public:
    ~Fmin() override;
    // Both bases name a screen: the widget's display and a screen by its id.
    using QWidget::screen;
    using ScreenHost::screen;

    // The main window's load: sizes and places the window, loads the caches
    // CodeCache, EmployeeCache, MemberCache and ProductCache in that order
    // (progressStep runs as they read their rows, so the login form's bar
    // advances), builds the window with Init_Fmin and loads the dialogs that
    // live with it. The window is not shown; the login shows it. True once
    // the window is built (a second call does nothing and returns true).
    bool LoadWindow(const std::function<void()> &progressStep);
    bool IsLoaded() const { return m_loaded; }

    // The window's size and place for the screen and the task bar, the first
    // state of the maximise and restore buttons, the background picture.
    void Place_Fmin();
    // The players of the four voice prompts (MMC1 to MMC4), each on its
    // file under the program folder; they go with the window.
    void Init_MMC();

    // The 28 build steps in their fixed order. First build while the window
    // is not visible, rebuild (layout only) while it is.
    void Init_Fmin();
    bool IsFirstBuild() const override { return !isVisible(); }

    // The window's own build steps.
    void Init_Border();
    void Init_LabelTitle();
    void Init_FrmTool();
    // Mode 0 sets the arrow hint up hidden; mode 1 shows it above the right
    // end of the toolbar (the shop screen while no shop is confirmed).
    void Init_Frame2(int mode);
    void ShowArrowHint() override { Init_Frame2(1); }
    QWidget *MainWidget() override { return this; }
    void Init_FrmPB();

    // The caption buttons: 0 close, 1 maximise, 2 restore, 3 minimise.
    void MME1_Click(int index);
    // "flag,left,top,width,height" (twips) kept by maximise and restore;
    // "" before the first maximise.
    QString WindowRectText() const { return m_windowRectText; }

    // The title links.
    void LabelTitleOP_Click();
    void LabelTitleCK_Click();
    void LabelTitleXP_Click();
    void LabelTitleTM_Click();
    void LabelTitleFK_Click();
    void LabelTitleBR_Click();

    // The pictures of the window's picture arrays ("ImageButton").
    QPixmap HostPicture(const QString &arrayName, int index) const override;

    // The shared controls.
    QWidget *Img_Border(int piece) const { return m_border.at(static_cast<size_t>(piece)); } // 0..7
    QLabel *PicImg(int index) const { return m_picImg.at(static_cast<size_t>(index)); }     // 0..3
    QWidget *TitleBar() const { return Img_Border(1); } // holds the side bar, links, caption buttons
    QFrame *FrmTool() const override { return m_frmTool; }
    QLabel *ImgTool() const { return m_imgTool; }
    QFrame *FrmPB() const override { return m_frmPB; }
    QProgressBar *PB1() const override { return m_pb1; }
    QFrame *Frame2() const { return m_frame2; }
    QLabel *Image1() const { return m_image1; }
    ViraUC *MME1(int index) const { return m_mme1.at(static_cast<size_t>(index)); } // 0..3
    QLabel *LabelTitleOP() const { return m_labelOP; }
    QLabel *LabelTitleCK() const { return m_labelCK; }
    QLabel *LabelTitleXP() const { return m_labelXP; }
    QLabel *LabelTitleTM() const { return m_labelTM; }
    QLabel *LabelTitleFK() const { return m_labelFK; }
    QLabel *LabelTitleBR() const { return m_labelBR; }
    NoticeFrame *Notice() const override { return m_notice; }
    // The background picture, null when res/corvane.jpg is missing.
    QPixmap BackgroundPicture() const { return m_background; }

    // The area the border leaves free for screens, in pixels of the window:
    // below the title bar, between the side edges, above the toolbar.
    QRect ScreenArea() const override;
    QRect ScreenAreaWithoutToolbar() const override;
    QFrame *NewScreenFrame(const QString &objectName) override;
    QFrame *FrmSR() const override { return m_frmSR; }
    // Every screen frame the screens made, by their object names.
    QList<QFrame *> ScreenFrames() const;
    // Hides every screen frame (a side-bar click before it opens a screen).
    void HideScreenFrames();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void HideScreens() override;
    void ShowScreen(Screen &screen) override;

private:
    friend Fmin *MainWindow();
    friend void DestroyMainWindow();
    Fmin();

    void createControls();
    void moveWindowTwips(const QRect &twips);
    QRect windowRectTwips() const;
    void rebuildAfterResize();
    void dialogFromTitle(const QString &right, const QString &noRightNotice, const QString &screen,
                         const std::function<void()> &dialog, bool available);

    bool m_loaded = false;
    QString m_windowRectText;
    QPixmap m_background;
    std::array<QWidget *, 8> m_border{};
    std::array<QLabel *, 4> m_picImg{};
    std::array<ViraUC *, 4> m_mme1{};
    QFrame *m_frmTool = nullptr;
    QFrame *m_frmSR = nullptr;
    QLabel *m_imgTool = nullptr;
    QFrame *m_frmPB = nullptr;
    QProgressBar *m_pb1 = nullptr;
    QFrame *m_frame2 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_labelOP = nullptr;
    QLabel *m_labelCK = nullptr;
    QLabel *m_labelXP = nullptr;
    QLabel *m_labelTM = nullptr;
    QLabel *m_labelFK = nullptr;
    QLabel *m_labelBR = nullptr;
    NoticeFrame *m_notice = nullptr;
    QList<QPointer<QFrame>> m_screenFrames;
};

// The one main window, created on the first call; never shown by itself.
Fmin *MainWindow();
// Closes and deletes the main window with the screens made for it; the next
// MainWindow() makes a new one (tests).
void DestroyMainWindow();
