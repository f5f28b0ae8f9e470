/*
 * Checks the main window's layout arithmetic on plain numbers, without creating a window. The
 * functions take and return twips, 15 to the pixel in these cases, and cover the window's
 * placement, its border with toolbar and screen area, the caption buttons, the title links and the
 * text that keeps a rectangle for restore. The results chain: the width of the top border piece is
 * the input for the caption buttons, and the minimise button's left edge is where the title links
 * begin.
 */
#include "shell/mainwindowlayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Screen sizes are given in pixels as one reads them off a monitor; the test converts them to
// twips before the call.
struct PlacementCase {
    int screenWidthPixels;
    int screenHeightPixels;
    // Taken off the height only, so the bar is assumed to lie along the top or bottom.
    int taskbarPixels;
    QRect expected; // twips
    bool fillsWorkArea;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// PlacementCase; otherwise failures print raw bytes.
void PrintTo(const PlacementCase &c, std::ostream *out) {
    *out << c.screenWidthPixels << "x" << c.screenHeightPixels << ", task bar " << c.taskbarPixels;
}

class PlaceFminTest : public ::testing::TestWithParam<PlacementCase> {};

// For 1280x1024 with a 40 pixel bar the work area is 19200 by 14760 twips. The designed 15360 by
// 11070 then stands at (19200 - 15360) / 2 = 1920 and (14760 - 11070) / 2 = 1845.
TEST_P(PlaceFminTest, SizesAndCentresTheWindowInTheWorkArea) {
    const PlacementCase &c = GetParam();
    const MainWindowPlacement placement =
        Place_FminRect(c.screenWidthPixels * 15, (c.screenHeightPixels - c.taskbarPixels) * 15);
    EXPECT_EQ(placement.rect, c.expected);
    EXPECT_EQ(placement.fillsWorkArea, c.fillsWorkArea);
}

// The scaled height in numbers: at 1152x768 the work area is 728 pixels high, 728 * 1024 / 1152 is
// 647 whole pixels, or 9705 twips, and the top is (10920 - 9705) / 2 = 607. At 1366 the same sum
// gives 545 pixels, or 8175 twips, so the minimum of 9240 applies.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceFminTest,
    ::testing::Values(
        // Exactly 1024 wide: the window fills the work area.
        PlacementCase{1024, 768, 40, QRect(0, 0, 15360, 10920), true},
        PlacementCase{1024, 768, 0, QRect(0, 0, 15360, 11520), true},
        // Room for the designed size: centred.
        PlacementCase{1280, 1024, 40, QRect(1920, 1845, 15360, 11070), false},
        PlacementCase{1920, 1080, 40, QRect(6720, 2265, 15360, 11070), false},
        // A low work area: the height scaled by 1024 / P, never below 9240.
        PlacementCase{1366, 768, 40, QRect(2565, 840, 15360, 9240), false},
        PlacementCase{1152, 768, 40, QRect(960, 607, 15360, 9705), false},
        // Lower than 9240: the window keeps 9240 at Top 0 and runs past the task bar.
        PlacementCase{1920, 640, 40, QRect(6720, 0, 15360, 9240), false},
        // Narrower screens keep the designed size at 0, 0.
        PlacementCase{800, 600, 40, QRect(0, 0, 15360, 11070), false}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) {
        // Test names must be unique and may hold only letters, digits and underscores, as in
        // "1366x768_taskbar40". The task bar is part of the name because 1024x768 occurs twice.
        const PlacementCase &c = info.param;
        return std::to_string(c.screenWidthPixels) + "x" + std::to_string(c.screenHeightPixels) + "_taskbar" +
               std::to_string(c.taskbarPixels);
    });

TEST(BorderLayoutTest, PiecesToolbarAndScreenAreaFollowTheWindowSize) {
    // The pieces run row by row: top left, top, top right, left, right, bottom left, bottom,
    // bottom right.
    const BorderLayout layout = LayoutBorder(15360, 9240);
    EXPECT_EQ(layout.pieces[0], QRect(0, 0, 75, 1365));
    // The width left between two corners of 75: 15360 - 150 = 15210.
    EXPECT_EQ(layout.pieces[1], QRect(75, 0, 15210, 1350));
    EXPECT_EQ(layout.pieces[2], QRect(15285, 0, 75, 1365));
    // The side edges fill what the corners leave: 9240 - 1365 - 60 = 7815.
    EXPECT_EQ(layout.pieces[3], QRect(0, 1365, 60, 7815));
    EXPECT_EQ(layout.pieces[4], QRect(15300, 1365, 60, 7815));
    EXPECT_EQ(layout.pieces[5], QRect(0, 9180, 60, 60));
    EXPECT_EQ(layout.pieces[6], QRect(60, 9180, 15240, 60));
    EXPECT_EQ(layout.pieces[7], QRect(15300, 9180, 60, 60));
    // The toolbar rests on the bottom edge, 9180 - 585 = 8595, and the screen area is what remains
    // above it, 8595 - 1350 = 7245.
    EXPECT_EQ(layout.toolbar, QRect(60, 8595, 15240, 585));
    // Screens start below the title bar, right of the left edge, and end at
    // the right edge and the toolbar.
    EXPECT_EQ(layout.screenArea, QRect(60, 1350, 15240, 7245));
}

TEST(CaptionButtonLayoutTest, FullWidthFirstBuildLeavesOnlyMinimiseAndClose) {
    const CaptionButtonLayout layout = LayoutCaptionButtons(15210, true, true);
    EXPECT_TRUE(layout.hideMaximiseAndRestore);
    // Close keeps 30 twips to the right end and is 600 wide. Minimise moves up directly beside it,
    // as no place is kept for the hidden buttons.
    EXPECT_EQ(layout.left[0], 15210 - 30 - 600);
    EXPECT_EQ(layout.left[3], layout.left[0] - 600);
}

TEST(CaptionButtonLayoutTest, MaximiseAndRestoreShareOnePlaceLeftOfClose) {
    for (const bool firstBuild : {true, false}) {
        for (const bool fullWidth : {true, false}) {
            // The one combination that hides the two buttons, covered by the test above.
            if (firstBuild && fullWidth)
                continue;
            const CaptionButtonLayout layout = LayoutCaptionButtons(15210, firstBuild, fullWidth);
            EXPECT_FALSE(layout.hideMaximiseAndRestore);
            EXPECT_EQ(layout.left[0], 14580);
            // Maximise and restore get the same left edge, since the window shows one or the
            // other. Minimise therefore stands two widths left of close: 14580 - 1200 = 13380.
            EXPECT_EQ(layout.left[1], 13980);
            EXPECT_EQ(layout.left[2], 13980);
            EXPECT_EQ(layout.left[3], 13380);
        }
    }
}

TEST(TitleLinkLayoutTest, LinksStandRightToLeftAndSkipRefusedOnes) {
    const std::array<int, TitleLinkCount> widths{900, 960, 960, 1440, 1200};
    // Only 每日存款 and 反馈 / 留言.
    TitleLinkLayout layout = LayoutTitleLinks(13380, 15, widths, {false, true, false, false, true});
    EXPECT_EQ(layout.top, 45);
    EXPECT_EQ(layout.shown, (std::array<bool, TitleLinkCount>{false, true, false, false, true}));
    // Each link ends 240 twips left of its neighbour: 13380 - 240 - 960 = 12180. The last link
    // follows at 12180 - 240 - 1200 = 10740, with nothing reserved for the two refused ones
    // between.
    EXPECT_EQ(layout.left[1], 13380 - 240 - 960);
    EXPECT_EQ(layout.left[4], layout.left[1] - 240 - 1200);

    layout = LayoutTitleLinks(13380, 15, widths, {true, true, true, true, true});
    // Holds the left edge of the link before, starting from the minimise button. With these widths
    // the links land at 12240, 11040, 9840, 8160 and 6720.
    int right = 13380;
    for (int i = 0; i < TitleLinkCount; ++i) {
        EXPECT_EQ(layout.left[static_cast<size_t>(i)] + widths[static_cast<size_t>(i)] + 240, right) << i;
        right = layout.left[static_cast<size_t>(i)];
    }
}

TEST(WindowRectTextTest, KeepsTheRectangleForRestore) {
    // State first, then left, top, width and height; reading it back returns the rectangle without
    // the state.
    const QString text = WindowRectText(2, QRect(2565, 840, 15360, 9240));
    EXPECT_EQ(text, QStringLiteral("2,2565,840,15360,9240"));
    EXPECT_EQ(ParseWindowRectText(text), QRect(2565, 840, 15360, 9240));
    // A missing or too short text gives no rectangle at all, so a caller can tell it from a real
    // one.
    EXPECT_EQ(ParseWindowRectText(QString()), std::nullopt);
    EXPECT_EQ(ParseWindowRectText(QStringLiteral("1,2,3")), std::nullopt);
}

} // namespace
