#pragma once

#include "tests/support/testfolder.h"
#include "ui/screenhost.h"

#include <QFrame>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <initializer_list>

// A main window reduced to what the screens ask of it: a window with a
// toolbar strip holding the search bar, a progress frame, and the frames the
// screens make. It is the screen host while it lives.
struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

class TestScreenHost : private ApplicationFirst, public QWidget, public ScreenHost {
public:
    using QWidget::screen;
    using ScreenHost::screen;

    TestScreenHost() {
        resize(1000, 640);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(226, 241, 255));
        setPalette(colours);
        m_tool = new QFrame(this);
        m_tool->setGeometry(4, 600, 992, 36);
        m_search = new QFrame(m_tool);
        m_search->setGeometry(4, 5, 222, 30);
        m_search->hide();
        m_progress = new QFrame(this);
        m_bar = new QProgressBar(m_progress);
        m_before = Host();
        SetScreenHost(this);
    }
    ~TestScreenHost() override {
        for (const QPointer<QFrame> &frame : m_frames)
            delete frame.data();
        ReleaseScreens();
        if (Host() == this)
            SetScreenHost(m_before);
    }

    QWidget *MainWidget() override { return this; }
    QFrame *NewScreenFrame(const QString &name) override {
        auto *frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setGeometry(ScreenArea());
        frame->hide();
        m_frames.append(frame);
        return frame;
    }
    QRect ScreenArea() const override { return QRect(4, 90, width() - 8, 510); }
    QRect ScreenAreaWithoutToolbar() const override { return QRect(4, 90, width() - 8, 546); }
    QFrame *FrmTool() const override { return m_tool; }
    QFrame *FrmSR() const override { return m_search; }
    QFrame *FrmPB() const override { return m_progress; }
    QProgressBar *PB1() const override { return m_bar; }
    NoticeFrame *Notice() const override { return nullptr; }
    void ShowArrowHint() override {}
    bool IsFirstBuild() const override { return m_firstBuild; }

    // The frame of that name a screen made; null for none.
    QFrame *frame(const QString &name) const {
        for (const QPointer<QFrame> &frame : m_frames)
            if (frame && frame->objectName() == name)
                return frame.data();
        return nullptr;
    }

    // Runs the build steps as the window's build does: the screens of each
    // step, then the step's hook.
    void build(bool firstBuild, std::initializer_list<int> steps) {
        m_firstBuild = firstBuild;
        for (const int step : steps) {
            for (const ScreenId id : ScreensOfBuildStep(step))
                if (Screen *built = screen(id))
                    built->build(*this, firstBuild);
            if (const BuildStepHook hook = FindBuildStep(step))
                hook(*this, firstBuild);
        }
        m_firstBuild = false;
    }

protected:
    void HideScreens() override {
        m_search->hide();
        for (const QPointer<QFrame> &frame : m_frames)
            if (frame)
                frame->hide();
    }
    void ShowScreen(Screen &shown) override {
        for (QFrame *frame : shown.frames())
            frame->show();
        if (shown.searchBarShownWithFrames())
            m_search->show();
        m_tool->setVisible(shown.showsToolbar());
    }

private:
    QFrame *m_tool = nullptr;
    QFrame *m_search = nullptr;
    QFrame *m_progress = nullptr;
    QProgressBar *m_bar = nullptr;
    QList<QPointer<QFrame>> m_frames;
    bool m_firstBuild = true;
    ScreenHost *m_before = nullptr; // the host again when this one goes
};
