/*
 * Shows short notices in one shared frame over the main window. SetNoticeFrame stores the frame
 * and registers showInFrame and hideInFrame as the notice sink. Showing fits the label to its text
 * first, since LayoutNotice computes the frame from the label's size, and then applies the layout.
 */
#include "ui/notice.h"

#include "core/vocabulary.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

// Becomes null by itself when the frame is destroyed with its window, so later notices only beep.
QPointer<NoticeFrame> g_frame;

const QString kNoRightText = QStringLiteral("您 没 有 权 限    无 法 使 用 此 功 能");
const QString kNoDataText = QStringLiteral("没 有 查 询 到 数 据");

// The frame's designed size for the no-right notice, twips.
constexpr int kNoRightFrameHeight = 1830;
constexpr int kNoRightLabelLeft = 270;
constexpr int kNoRightLabelTop = 735;
constexpr int kNoDataTop = 2400;

} // namespace

NoticeFrame::NoticeFrame(QWidget *mainWindow) : QFrame(mainWindow), m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("Fbrnet"));
    m_label->setObjectName(QStringLiteral("Labelx4"));
    m_label->setFont(UiFont(QStringLiteral("宋体"), 12, true));
    m_label->setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    hide();
}

// Only the no-data kind gets the white, borderless strip near the top; every other kind gets the
// bordered box in the middle.
NoticeLayout LayoutNotice(int kind, const QString &text, QSize labelSize, QSize mainWindow) {
    NoticeLayout layout;
    if (kind == NoticeNoData) {
        layout.text = text.isEmpty() ? kNoDataText : text;
        layout.labelPos = QPoint(0, 0);
        layout.white = true;
        // Centred across only: a label 200 wide in a window 1000 wide starts at 400.
        layout.frame = QRect((mainWindow.width() - labelSize.width()) / 2, TwipsToPixels(kNoDataTop),
                             labelSize.width(), labelSize.height());
    } else {
        layout.text = text.isEmpty() ? kNoRightText : text;
        layout.labelPos = QPoint(TwipsToPixels(kNoRightLabelLeft), TwipsToPixels(kNoRightLabelTop));
        layout.border = true;
        // The left margin is added on both sides, so the label sits centred in the box.
        const int width = labelSize.width() + 2 * TwipsToPixels(kNoRightLabelLeft);
        const int height = TwipsToPixels(kNoRightFrameHeight);
        layout.frame = QRect((mainWindow.width() - width) / 2, (mainWindow.height() - height) / 2, width, height);
    }
    return layout;
}

namespace {

void showInFrame(int kind, const QString &text) {
    QApplication::beep();
    NoticeFrame *frame = g_frame;
    if (!frame || !frame->parentWidget())
        return;
    // This hides the label too; it is shown again once it is laid out.
    for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    QLabel *label = frame->label();
    // The default text does not depend on the sizes, so empty ones do for this first call.
    const QString shown = text.isEmpty() ? LayoutNotice(kind, text, {}, {}).text : text;
    label->setText(shown);
    label->adjustSize();
    const NoticeLayout layout = LayoutNotice(kind, text, label->size(), frame->parentWidget()->size());
    label->move(layout.labelPos);
    frame->setFrameShape(layout.border ? QFrame::Box : QFrame::NoFrame);
    QPalette palette = frame->palette();
    // Taking the parent's colour also undoes the white left by an earlier no-data notice.
    palette.setColor(QPalette::Window, layout.white ? QColor(255, 255, 255) : frame->parentWidget()->palette().color(QPalette::Window));
    frame->setPalette(palette);
    frame->setGeometry(layout.frame);
    label->show();
    frame->show();
    frame->raise();
}

void hideInFrame(const QString &text) {
    NoticeFrame *frame = g_frame;
    // Compares the text on show, so a newer notice with other words stays up.
    if (frame && !frame->isHidden() && frame->label()->text() == text)
        frame->hide();
}

} // namespace

void SetNoticeFrame(NoticeFrame *frame) {
    g_frame = frame;
    SetNoticeSink({showInFrame, hideInFrame});
}

NoticeFrame *CurrentNoticeFrame() { return g_frame; }
