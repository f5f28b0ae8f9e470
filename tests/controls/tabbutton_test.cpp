/*
 * Checks the tab button by the pixels it paints, the properties it stores and the names it offers
 * to hosts. The fixture shows a fresh tab for each test, which then sets properties, calls
 * ImageClick1 or ImageClick2, or loads a property map; one probe pixel tells which face shows.
 * ViraInitImage picks the face, a new caption redraws that face, and setting ViraMove leaves the
 * screen alone. The two face images are checked on their own, as other tests compare whole
 * pictures with them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

#include "controls/tabbutton/corvanetab.h"
#include "controls/tabbutton/tabfaces.h"
#include "tests/controls/widgetprobe.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

namespace {

// The bottom-left corner tells the faces apart without touching the
// caption: the frame line on the normal face, the panel colour on the
// selected one.
const QPoint FaceProbe(5, 24);

bool ShowsSelectedFace(CorvaneTab &tab) { return PaintedAt(tab, FaceProbe) == TabPanelColour; }

// A tab shown on its own and laid out before a test acts on it.
class TabFixture : public testing::Test, ApplicationFirst {
protected:
    void SetUp() override { ASSERT_TRUE(ShowLaidOut(tab)); }
    // GoogleTest builds a new fixture for each test, so no face or caption carries over.
    // ApplicationFirst, being a base class, is constructed before this widget.
    CorvaneTab tab;
};

using TabSizeTest = TabFixture;

TEST_F(TabSizeTest, StaysAtItsFixedSizeWhateverTheContainerAsks) {
    EXPECT_EQ(tab.size(), QSize(80, 25)); // 1200 x 375 twips
    // Asks for a larger, a smaller and an empty size in turn; the twip sums in the caption tests
    // rely on the width staying 80 * 15 = 1200.
    for (const QSize asked : {QSize(133, 33), QSize(40, 10), QSize(0, 0)}) {
        tab.resize(asked);
        EXPECT_EQ(tab.size(), QSize(80, 25)) << asked.width() << "x" << asked.height();
    }
}

TEST(TabFaces, MatchTheirFrameAndFillColours) {
    const QImage normal = TabNormalFace();
    const QImage selected = TabSelectedFace();
    ASSERT_EQ(normal.size(), QSize(80, 25));
    ASSERT_EQ(selected.size(), QSize(80, 25));
    EXPECT_EQ(normal.depth(), 24);

    const QColor frame = TabFrameColour;
    // The normal face is closed: the frame colour appears in the middle of all four sides, and the
    // fill starts one pixel in.
    EXPECT_EQ(normal.pixelColor(40, 0), frame);
    EXPECT_EQ(normal.pixelColor(0, 12), frame);
    EXPECT_EQ(normal.pixelColor(79, 12), frame);
    EXPECT_EQ(normal.pixelColor(40, 24), frame);
    EXPECT_EQ(normal.pixelColor(40, 1), QColor(241, 247, 253));
    EXPECT_EQ(normal.pixelColor(40, 23), QColor(253, 254, 255));

    EXPECT_EQ(selected.pixelColor(40, 0), frame);
    EXPECT_EQ(selected.pixelColor(0, 24), frame);
    EXPECT_EQ(selected.pixelColor(79, 24), frame);
    EXPECT_EQ(selected.pixelColor(40, 1), QColor(238, 245, 255));
    // The middle of the bottom row holds the panel colour, not a frame line, so the selected face
    // is open below, while columns 0 and 79 still carry the frame there.
    EXPECT_EQ(selected.pixelColor(40, 24), TabPanelColour);

    // Rounded top corners: lighter than the frame, symmetric.
    EXPECT_GT(normal.pixelColor(0, 0).lightness(), frame.lightness());
    // Mirrored columns add up to 79, hence 0 with 79 and 1 with 78.
    EXPECT_EQ(normal.pixelColor(0, 0), normal.pixelColor(79, 0));
    EXPECT_EQ(selected.pixelColor(1, 0), selected.pixelColor(78, 0));
}

// Which face shows after a sequence of calls on a fresh tab.
struct FaceCase {
    const char *name;
    std::function<void(CorvaneTab &)> steps;
    bool selected;
};

void PrintTo(const FaceCase &c, std::ostream *out) { *out << c.name; }

class TabFaceTest : public TabFixture, public testing::WithParamInterface<FaceCase> {};

TEST_P(TabFaceTest, ShowsTheNamedFace) {
    GetParam().steps(tab);
    EXPECT_EQ(ShowsSelectedFace(tab), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabFaceTest,
    testing::Values(
        FaceCase{"fresh", [](CorvaneTab &) {}, false},
        FaceCase{"init_image_1", [](CorvaneTab &t) { t.setViraInitImage(1); }, true},
        FaceCase{"init_image_any_nonzero", [](CorvaneTab &t) { t.setViraInitImage(-3); }, true},
        FaceCase{"init_image_back_to_0",
                 [](CorvaneTab &t) {
                     t.setViraInitImage(1);
                     t.setViraInitImage(0);
                 },
                 false},
        FaceCase{"image_click_2", [](CorvaneTab &t) { t.ImageClick2(); }, true},
        FaceCase{"caption_keeps_selected_face",
                 [](CorvaneTab &t) {
                     t.setViraInitImage(1);
                     t.setViraCaption(QStringLiteral("权限分配"));
                 },
                 true},
        // The caption redraws the face ViraInitImage names, not the one shown.
        FaceCase{"caption_after_click_2_with_init_0",
                 [](CorvaneTab &t) {
                     // ImageClick2 shows the selected face but leaves ViraInitImage at 0, so the
                     // caption that follows paints the normal one.
                     t.ImageClick2();
                     t.setViraCaption(QStringLiteral("培训历史"));
                 },
                 false},
        FaceCase{"vira_move_redraws_nothing",
                 [](CorvaneTab &t) {
                     t.ImageClick2();
                     // Set after the click on purpose: ViraInitImage is still 0, so a redraw for
                     // either value would bring the normal face back.
                     t.setViraMove(1);
                     t.setViraMove(0);
                 },
                 true}),
    [](const auto &info) { return std::string(info.param.name); });

using TabCaptionTest = TabFixture;

TEST_F(TabCaptionTest, IsCentredOnTheTabInBlack) {
    tab.setViraCaption(QStringLiteral("基本资料"));
    const QRect box = DarkBox(Painted(tab));
    ASSERT_FALSE(box.isEmpty());
    const int leftMargin = box.left();
    const int rightMargin = tab.width() - 1 - box.right();
    EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << leftMargin << " " << rightMargin;
    EXPECT_GT(box.top(), 0);
    EXPECT_LT(box.bottom(), tab.height() - 1);

    const int labelTwips = tab.fontMetrics().horizontalAdvance(tab.ViraCaption()) * 15;
    // A 52 pixel label is 780 twips and starts at (1200 - 780) / 2 = 210, which is 14 pixels in.
    // An odd pixel width leaves half a twip, hence the tolerance of 0.5.
    EXPECT_NEAR(tab.CaptionX(), (1200 - labelTwips) / 2.0, 0.5);
}

TEST_F(TabCaptionTest, WiderThanTheTabStartsAtTheLeftEdge) {
    tab.setViraCaption(QStringLiteral("本季度各门店库存结构分析"));
    // Checks the case itself: in a narrow font the text could fit, and the clamp to 0 would not be
    // reached.
    ASSERT_GT(tab.fontMetrics().horizontalAdvance(tab.ViraCaption()), tab.width());
    EXPECT_EQ(tab.CaptionX(), 0);
    EXPECT_LE(DarkBox(Painted(tab)).left(), 2);
}

TEST_F(TabCaptionTest, EmptyCaptionDrawsOnlyTheFace) {
    tab.setViraCaption(QStringLiteral("工作简历"));
    tab.setViraCaption(QString());
    // QImage equality needs equal formats, so the 24-bit face is converted first. The earlier text
    // shows that an empty caption wipes what was printed.
    EXPECT_EQ(Painted(tab), TabNormalFace().convertToFormat(QImage::Format_RGB32));
    tab.setViraInitImage(1);
    EXPECT_EQ(Painted(tab), TabSelectedFace().convertToFormat(QImage::Format_RGB32));
}

// Reading the stored data stops at the first value that cannot be converted.
struct LoadCase {
    const char *name;
    QVariantMap stored;
    bool ok;
    QString failed;
    QString caption;
    int move;
    int initImage;
};

void PrintTo(const LoadCase &c, std::ostream *out) { *out << c.name; }

class TabLoadTest : public TabFixture, public testing::WithParamInterface<LoadCase> {};

TEST_P(TabLoadTest, AppliesStoredPropertiesInOrder) {
    const LoadCase &c = GetParam();
    QString failed;
    // The order is ViraCaption, ViraMove, ViraInitImage and not that of the map: QVariantMap sorts
    // ViraInitImage before ViraMove, yet an unreadable ViraMove must leave ViraInitImage at 0.
    // Values read before the failure stay applied.
    EXPECT_EQ(tab.ReadProperties(c.stored, &failed), c.ok);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(tab.ViraCaption(), c.caption);
    EXPECT_EQ(tab.ViraMove(), c.move);
    EXPECT_EQ(tab.ViraInitImage(), c.initImage);
    // The face follows the applied value, not the stored one: the bad ViraMove case stores 1 for
    // ViraInitImage but must show the normal face.
    EXPECT_EQ(ShowsSelectedFace(tab), c.initImage != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabLoadTest,
    testing::Values(
        LoadCase{"nothing_stored", {}, true, {}, {}, 0, 0},
        LoadCase{"all_stored",
                 {{"ViraCaption", QStringLiteral("基本资料")}, {"ViraMove", 0}, {"ViraInitImage", 1}},
                 true, {}, QStringLiteral("基本资料"), 0, 1},
        LoadCase{"numeric_texts",
                 {{"ViraCaption", QStringLiteral("权限分配")}, {"ViraMove", "1"}, {"ViraInitImage", "0"}},
                 true, {}, QStringLiteral("权限分配"), 1, 0},
        LoadCase{"bad_move_stops_before_init_image",
                 {{"ViraCaption", QStringLiteral("培训历史")}, {"ViraMove", "abc"}, {"ViraInitImage", 1}},
                 false, QStringLiteral("ViraMove"), QStringLiteral("培训历史"), 0, 0},
        LoadCase{"bad_caption_stops_everything",
                 {{"ViraCaption", QVariantList{1, 2}}, {"ViraMove", 1}, {"ViraInitImage", 1}},
                 false, QStringLiteral("ViraCaption"), {}, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TabFixture, WritesAllThreePropertiesAndNotifiesEachChange) {
    std::vector<QString> changed;
    QObject::connect(&tab, &CorvaneTab::PropertyChanged, [&](const QString &name) { changed.push_back(name); });
    tab.setViraCaption(QStringLiteral("工作简历"));
    tab.setViraMove(1);
    // A fresh tab already shows the normal face, yet setting 0 is announced all the same: the
    // signal reports an assignment, not a difference.
    tab.setViraInitImage(0);
    EXPECT_EQ(changed, (std::vector<QString>{"ViraCaption", "ViraMove", "ViraInitImage"}));
    const QVariantMap expected{{"ViraCaption", QStringLiteral("工作简历")}, {"ViraMove", 1}, {"ViraInitImage", 0}};
    EXPECT_EQ(tab.WriteProperties(), expected);

    CorvaneTab copy;
    ASSERT_TRUE(ShowLaidOut(copy));
    // Loading what one tab wrote into another must give the same picture, caption included.
    EXPECT_TRUE(copy.ReadProperties(tab.WriteProperties()));
    EXPECT_EQ(Painted(copy), Painted(tab));
}

TEST_F(TabFixture, HostsReachTheMembersByName) {
    EXPECT_TRUE(tab.setProperty("ViraCaption", QStringLiteral("按类别")));
    EXPECT_TRUE(tab.setProperty("ViraInitImage", 1));
    EXPECT_TRUE(QMetaObject::invokeMethod(&tab, "ImageClick1"));
    EXPECT_EQ(tab.property("ViraCaption").toString(), QStringLiteral("按类别"));
    // ImageClick1 changes what is on screen although ViraInitImage was set to 1 just before.
    EXPECT_FALSE(ShowsSelectedFace(tab));
}

} // namespace
