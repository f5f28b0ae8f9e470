/*
 * Checks the notice laid over the main window when a query finds nothing or a right is missing.
 * LayoutNotice works out text, border and place from the sizes it is given, without a window.
 * ShowNotice puts such a layout on the one frame registered with SetNoticeFrame, so a later notice
 * has to undo the look of the earlier one.
 */
#include "ui/notice.h"
#include "core/vocabulary.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(NoticeLayout, NoDataIsWhiteBorderlessAndTheLabelsSize) {
    const NoticeLayout layout = LayoutNotice(NoticeNoData, "", QSize(200, 20), QSize(1000, 700));
    EXPECT_EQ(layout.text, "没 有 查 询 到 数 据");
    EXPECT_TRUE(layout.white);
    EXPECT_FALSE(layout.border);
    EXPECT_EQ(layout.labelPos, QPoint(0, 0));
    // Centred across, (1000 - 200) / 2 = 400, but at a fixed height.
    EXPECT_EQ(layout.frame, QRect(400, 160, 200, 20)); // 2400 twips from the top
}

TEST(NoticeLayout, NoRightLeavesTheSameMarginWhateverTheText) {
    // The margin is 18 on each side: a label of 100 gives a frame of 136 at 432, one of 333 a
    // frame of 369 at 315.
    for (int labelWidth : {100, 333}) {
        const NoticeLayout layout = LayoutNotice(NoticeNoRight, "", QSize(labelWidth, 20), QSize(1000, 700));
        EXPECT_EQ(layout.text, "您 没 有 权 限    无 法 使 用 此 功 能");
        EXPECT_TRUE(layout.border);
        EXPECT_EQ(layout.labelPos, QPoint(18, 49));
        EXPECT_EQ(layout.frame.width(), labelWidth + 36);
        EXPECT_EQ(layout.frame.left(), (1000 - layout.frame.width()) / 2);
        EXPECT_EQ(layout.frame.top(), (700 - layout.frame.height()) / 2);
    }
    // A text of the caller's own replaces the standard one.
    EXPECT_EQ(LayoutNotice(NoticeNoRight, "自己的话", {}, {}).text, "自己的话");
}

TEST(ShowNotice, ASecondNoticeReplacesTheFirstInTheOneFrame) {
    EnsureApplication();
    QWidget mainWindow;
    mainWindow.resize(1000, 700);
    auto *frame = new NoticeFrame(&mainWindow);
    SetNoticeFrame(frame);
    ASSERT_TRUE(ShowLaidOut(mainWindow));

    ShowNotice(NoticeNoRight, "您没有‘浏览’权限。若需要此功能，可让店领导开通‘浏览’权。");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(frame->width(), frame->label()->width() + 36);

    // Border, margin and height of the first notice must all give way here.
    ShowNotice(NoticeNoData, "");
    EXPECT_EQ(frame->label()->text(), "没 有 查 询 到 数 据");
    EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(frame->y(), 160);
    EXPECT_EQ(frame->size(), frame->label()->size());
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(mainWindow.findChildren<NoticeFrame *>().size(), 1);
    // The frame is a child of the local main window and dies with it, so the global pointer is
    // cleared first.
    SetNoticeFrame(nullptr);
}

} // namespace
