#pragma once

#include "core/notices.h"

#include <QFrame>
#include <QString>

class QLabel;

// The main window's notice frame (Fbrnet): a frame in front of everything
// with one text label, that stays until a screen or report hides it.
class NoticeFrame : public QFrame {
    Q_OBJECT
public:
    explicit NoticeFrame(QWidget *mainWindow);
    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
};

// Where the notice goes, in pixels of the main window.
struct NoticeLayout {
    QString text;
    QPoint labelPos;
    QRect frame;
    bool border = false;
    bool white = false;
};
// The text and places of a notice of the kind, for a label of the given
// size (fitted to the text) in a main window of the given size.
NoticeLayout LayoutNotice(int kind, const QString &text, QSize labelSize, QSize mainWindow);

// The frame ShowNotice uses; the main window installs its own, which makes
// the frame where notices go (core/notices.h).
void SetNoticeFrame(NoticeFrame *frame);
NoticeFrame *CurrentNoticeFrame();
