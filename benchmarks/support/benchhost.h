/*
 * A plain widget that takes the main window's place and hands the document screens fixed areas and
 * empty frames. The constructor builds the tool, search and progress frames as children and
 * registers the host; the destructor takes that registration back.
 */
#pragma once

#include "ui/screenhost.h"

#include <QFrame>
#include <QProgressBar>
#include <QWidget>

// The main window reduced to what the document screens ask of it.
class BenchHost : public QWidget, public ScreenHost {
public:
    BenchHost() {
        resize(1000, 640);
        m_tool = new QFrame(this);
        m_search = new QFrame(m_tool);
        m_progress = new QFrame(this);
        m_bar = new QProgressBar(m_progress);
        SetScreenHost(this);
    }
    ~BenchHost() override {
        // The host is still registered here and its frames still exist: QWidget deletes the
        // children in its own destructor, after this body.
        ReleaseScreens();
        SetScreenHost(nullptr);
    }
    QWidget *MainWidget() override { return this; }
    QFrame *NewScreenFrame(const QString &name) override {
        auto *frame = new QFrame(this);
        frame->setObjectName(name);
        return frame;
    }
    QRect ScreenArea() const override { return QRect(4, 90, 992, 510); }
    // Same origin, 36 pixels taller: the area ends at 90 + 546 = 636, which leaves 4 of the 640
    // set in the constructor.
    QRect ScreenAreaWithoutToolbar() const override { return QRect(4, 90, 992, 546); }
    QFrame *FrmTool() const override { return m_tool; }
    QFrame *FrmSR() const override { return m_search; }
    QFrame *FrmPB() const override { return m_progress; }
    QProgressBar *PB1() const override { return m_bar; }
    NoticeFrame *Notice() const override { return nullptr; }
    void ShowArrowHint() override {}
    bool IsFirstBuild() const override { return false; }

protected:
    void HideScreens() override {}
    void ShowScreen(Screen &) override {}

private:
    QFrame *m_tool;
    QFrame *m_search;
    QFrame *m_progress;
    QProgressBar *m_bar;
};
