#pragma once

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

// The notice kinds.
constexpr int NoticeNoRight = 2;
constexpr int NoticeNoData = 3;

// The notices of a missing right: any right, and the right to view a screen.
inline const QString NoRightNotice = QStringLiteral("您没有权限。若需要此功能，可让店领导开通。");
inline const QString NoViewRightNotice = QStringLiteral("您没有‘浏览’权限。若需要此功能，可让店领导开通‘浏览’权。");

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

// The frame ShowNotice uses; the main window installs its own.
void SetNoticeFrame(NoticeFrame *frame);
NoticeFrame *CurrentNoticeFrame();

// Beeps and shows the notice in the main window's frame, replacing any
// shown notice; an empty text gives the kind's standard text.
void ShowNotice(int kind, const QString &text);
// Hides the notice while it shows that text (a later success makes it
// stale); another notice stays.
void HideNotice(const QString &text);
