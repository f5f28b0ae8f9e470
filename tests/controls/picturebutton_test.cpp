/*
 * Exercises the picture button from loading to painting and hovering by reading back the pixels it
 * paints. The fixture supplies solid-coloured pictures through a host form and through files, so
 * one sampled pixel tells which picture shows, and dark pixels reveal a caption. A test shows a
 * button, then calls SetImages, which picks the pictures by source number; ImageClick1 and
 * ImageClick2 switch between the normal and the highlighted one. Sizes are in pixels while
 * CaptionX is in twips, 15 to the pixel.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QTemporaryDir>

#include "controls/picturebutton/virauc.h"
#include "tests/controls/picturehostform.h"
#include "tests/controls/widgetprobe.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

namespace {

const QColor Pink = ViraUC::BackgroundColour;
// Light colours, so only a caption paints dark pixels.
const QColor Normal0(200, 232, 204), Hot1(204, 214, 250), Normal2(250, 236, 200), Hot3(236, 220, 250);
const QColor NormalButton(214, 226, 240), HotButton(250, 226, 214);
const QColor FileNormal(230, 230, 210), FileHot(210, 240, 240);

// A host form with every picture array the button may ask for, and two
// picture files in a temporary folder. Each test shows its button on its
// form, laid out, before acting on it.
class PictureButtonTest : public testing::Test, ApplicationFirst {
protected:
    void SetUp() override {
        host.arrays[QStringLiteral("Images")] = {{0, SolidPicture({120, 40}, Normal0)},
                                                 {1, SolidPicture({120, 40}, Hot1)},
                                                 {2, SolidPicture({90, 30}, Normal2)},
                                                 {3, SolidPicture({90, 30}, Hot3)}};
        host.arrays[QStringLiteral("ImageButton")] = {{5, SolidPicture({64, 48}, NormalButton)},
                                                      {6, SolidPicture({64, 48}, HotButton)}};
        SolidPicture({100, 36}, FileNormal).save(file("normal.png"));
        SolidPicture({100, 36}, FileHot).save(file("hot.png"));
        // This file exists but holds no image data, which separates a decoding failure from a
        // missing file. The QFile closes when SetUp returns, so the text is on disk before a test
        // loads it.
        QFile broken(file("broken.png"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    QString file(const QString &name) const { return folder.path() + QStringLiteral("/") + name; }

    // What shows in the middle of the button: normal, highlighted or none.
    static QColor Centre(ViraUC &button) { return PaintedAt(button, QPoint(2, button.height() - 2)); }

    QTemporaryDir folder;
    // ApplicationFirst is a base class and so is constructed before this widget; Qt needs the
    // application object first. The buttons are locals of the tests and are destroyed before host,
    // which detaches them, so host does not delete them again.
    PictureHostForm host;
};

TEST_F(PictureButtonTest, ShowsOnlyItsBackgroundUntilGivenPictures) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    button.resize(50, 30);
    EXPECT_TRUE(button.ReadProperties({}));
    EXPECT_EQ(button.ViraCaption(), QString());
    EXPECT_EQ(button.ViraMove(), 0);
    button.setViraCaption(QStringLiteral("批发")); // nothing to print on yet
    const QImage painted = Painted(button);
    EXPECT_EQ(painted.size(), QSize(50, 30));
    EXPECT_TRUE(DarkBox(painted).isEmpty());
    EXPECT_EQ(painted.pixelColor(25, 15), Pink);
}

struct SourceCase {
    const char *name;
    QString file1, file2; // names in the temporary folder; empty: none
    // cls is the source number: 0 takes the files, 1 and 2 take fixed pairs from Images, and 3
    // uses img1 and img2 as indexes into ImageButton.
    int cls, img1, img2;
    QSize size;
    QColor normal, highlighted;
    QString captionAfter;
    bool captionDrawn;
};

void PrintTo(const SourceCase &c, std::ostream *out) { *out << c.name; }

class PictureSourceTest : public PictureButtonTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(PictureSourceTest, FillsSizesAndCaptionsByTheSource) {
    const SourceCase &c = GetParam();
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    // Set before SetImages so that source 3 has a caption to drop; the other sources must leave
    // the text unchanged.
    button.setViraCaption(QStringLiteral("批发"));
    const bool ok = button.SetImages(c.file1.isEmpty() ? QString() : file(c.file1),
                                     c.file2.isEmpty() ? QString() : file(c.file2), c.cls, c.img1, c.img2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(button.ImageSource(), c.cls);
    EXPECT_EQ(button.size(), c.size);
    EXPECT_EQ(button.ViraCaption(), c.captionAfter);
    // Centre samples (2, height - 2), near the bottom-left corner and away from a centred caption;
    // for a 100 x 36 picture that is (2, 34).
    EXPECT_EQ(Centre(button), c.normal);
    EXPECT_EQ(!DarkBox(Painted(button)).isEmpty(), c.captionDrawn);

    button.ImageClick2();
    EXPECT_EQ(Centre(button), c.highlighted);
    EXPECT_EQ(!DarkBox(Painted(button)).isEmpty(), c.captionDrawn);
    button.ImageClick1();
    EXPECT_EQ(Centre(button), c.normal);
    EXPECT_EQ(!DarkBox(Painted(button)).isEmpty(), c.captionDrawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSourceTest,
    testing::Values(
        // From files the caption is measured but never drawn.
        SourceCase{"files", "normal.png", "hot.png", 0, 0, 0, {100, 36}, FileNormal, FileHot, "批发", false},
        SourceCase{"images_0_and_1", {}, {}, 1, 0, 0, {120, 40}, Normal0, Hot1, "批发", true},
        SourceCase{"images_2_and_3", {}, {}, 2, 0, 0, {90, 30}, Normal2, Hot3, "批发", true},
        // The side-bar buttons: pictures only, the stored caption is dropped.
        SourceCase{"image_button_array", {}, {}, 3, 5, 6, {64, 48}, NormalButton, HotButton, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PictureButtonTest, CentresTheCaptionOnceForThePicture) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    button.setViraCaption(QStringLiteral("零售"));
    ASSERT_TRUE(button.SetImages({}, {}, 1));
    const QRect box = DarkBox(Painted(button));
    ASSERT_FALSE(box.isEmpty());
    // right() is the last dark column, so width - 1 - right() counts the clear columns after it:
    // in a 120 pixel button, a box from 40 to 79 has 40 on each side. The vertical tolerance is
    // wider because the ink need not sit evenly within the line height.
    EXPECT_LE(std::abs(box.left() - (button.width() - 1 - box.right())), 2);
    EXPECT_LE(std::abs(box.top() - (button.height() - 1 - box.bottom())), 4);
    const int labelTwips = button.fontMetrics().horizontalAdvance(QStringLiteral("零售")) * 15;
    // 120 pixels are 1800 twips. A label of 29 pixels is 435 twips and gives 682.5, which rounds
    // to 682, so the tolerance must allow half a twip.
    EXPECT_NEAR(button.CaptionX(), (1800 - labelTwips) / 2.0, 0.5);
}

TEST_F(PictureButtonTest, NewCaptionPrintsTopLeftThenAtTheOldCentre) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    button.setViraCaption(QStringLiteral("批发"));
    ASSERT_TRUE(button.SetImages({}, {}, 1));
    const QRect centred = DarkBox(Painted(button));
    const int oldX = button.CaptionX();

    button.setViraCaption(QStringLiteral("零售"));
    // A new caption does not recompute CaptionX; SetImages does that. Until a picture is drawn
    // again, the text is printed in the top-left corner, which stretches the dark box to there.
    EXPECT_EQ(button.CaptionX(), oldX);
    const QRect both = DarkBox(Painted(button));
    EXPECT_LE(both.left(), 2);
    EXPECT_LE(both.top(), 4);
    EXPECT_EQ(Centre(button), Normal0); // the picture is left as it was

    // Drawing the normal picture again wipes the corner print and puts the new caption at the kept
    // CaptionX, so the box starts in the old column and below row 4.
    button.ImageClick1();
    const QRect again = DarkBox(Painted(button));
    EXPECT_EQ(again.left(), centred.left());
    EXPECT_GT(again.top(), 4);
}

TEST_F(PictureButtonTest, OtherSourceKeepsPicturesAndCentresTheCaptionAnew) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    ASSERT_TRUE(button.SetImages({}, {}, 2));
    button.resize(200, 100);
    button.setViraCaption(QStringLiteral("库存"));
    // Source 7 has no pictures of its own, yet the call succeeds: the number is recorded, the
    // loaded pair stays, the size returns to 90 x 30 and the caption is centred in 90 * 15 = 1350
    // twips.
    EXPECT_TRUE(button.SetImages({}, {}, 7));
    EXPECT_EQ(button.ImageSource(), 7);
    EXPECT_EQ(button.size(), QSize(90, 30));
    EXPECT_EQ(Centre(button), Normal2);
    const int labelTwips = button.fontMetrics().horizontalAdvance(QStringLiteral("库存")) * 15;
    EXPECT_NEAR(button.CaptionX(), (1350 - labelTwips) / 2.0, 0.5);
    button.ImageClick2();
    EXPECT_EQ(Centre(button), Hot3);
}

TEST_F(PictureButtonTest, SmallPictureSizesTheButtonAndAWideCaptionStartsAtTheEdge) {
    // Index 1 keeps its 120 x 40 picture, so a 25 x 18 button proves that the normal picture sets
    // the size.
    host.arrays[QStringLiteral("Images")][0] = SolidPicture({25, 18}, Normal0); // 375 x 270 twips
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    button.setViraCaption(QStringLiteral("会员积分兑换"));
    ASSERT_TRUE(button.SetImages({}, {}, 1));
    EXPECT_EQ(button.size(), QSize(25, 18));
    EXPECT_EQ(button.sizeHint(), QSize(25, 18));
    EXPECT_EQ(button.CaptionX(), 0);
}

// A picture that cannot be had never stops the button from drawing.
enum class HostForm { WithArrays, WithoutImages, None };

struct MissingCase {
    const char *name;
    QString file1, file2;
    int cls, img1, img2;
    // WithoutImages removes the Images array from the host; None puts the button on a plain
    // QWidget, which is no PictureHost and has no arrays to ask for.
    HostForm form;
    QSize size;
    QColor normal, highlighted;
    QString captionAfter;
};

void PrintTo(const MissingCase &c, std::ostream *out) { *out << c.name; }

class MissingPictureTest : public PictureButtonTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPictureTest, DrawsTheButtonWithoutIt) {
    const MissingCase &c = GetParam();
    // Declared before the button so that it is destroyed after it; in the other order the parent
    // would delete a button that lives on the stack.
    QWidget plainForm;
    if (c.form == HostForm::WithoutImages)
        host.arrays.remove(QStringLiteral("Images"));
    ViraUC button(c.form == HostForm::None ? &plainForm : static_cast<QWidget *>(&host));
    ASSERT_TRUE(ShowLaidOut(button));
    button.resize(50, 30);
    button.setViraCaption(QStringLiteral("批发"));
    const bool ok = button.SetImages(c.file1.isEmpty() ? QString() : file(c.file1),
                                     c.file2.isEmpty() ? QString() : file(c.file2), c.cls, c.img1, c.img2);
    // One missing picture is enough for false, but the source number, the caption rule and the
    // picture that was found still take effect. The 50 x 30 size changes only if the normal
    // picture loads.
    EXPECT_FALSE(ok);
    EXPECT_EQ(button.ImageSource(), c.cls);
    EXPECT_EQ(button.size(), c.size);
    EXPECT_EQ(button.ViraCaption(), c.captionAfter);
    EXPECT_EQ(Centre(button), c.normal);
    // Tracking must be on for the move to bring up the highlighted face; where that picture is
    // missing, the background colour shows instead.
    button.setViraMove(1);
    SendMouse(button, QEvent::MouseMove, QPoint(3, 3));
    EXPECT_EQ(Centre(button), c.highlighted);
    SendLeave(button);
    EXPECT_EQ(Centre(button), c.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPictureTest,
    testing::Values(
        MissingCase{"missing_normal_file", "none.png", "hot.png", 0, 0, 0, HostForm::WithArrays, {50, 30}, Pink, FileHot, "批发"},
        MissingCase{"missing_highlight_file", "normal.png", "none.png", 0, 0, 0, HostForm::WithArrays, {100, 36}, FileNormal, Pink,
                    "批发"},
        MissingCase{"unreadable_file", "broken.png", "hot.png", 0, 0, 0, HostForm::WithArrays, {50, 30}, Pink, FileHot, "批发"},
        MissingCase{"index_not_in_array", {}, {}, 3, 9, 6, HostForm::WithArrays, {50, 30}, Pink, HotButton, ""},
        MissingCase{"no_host_form", {}, {}, 3, 5, 6, HostForm::None, {50, 30}, Pink, Pink, ""},
        MissingCase{"host_without_images", {}, {}, 1, 0, 0, HostForm::WithoutImages, {50, 30}, Pink, Pink, "批发"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PictureButtonTest, WritesBothPropertiesAndTheCaptionClearedBySource3) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    EXPECT_TRUE(button.ReadProperties({{"ViraCaption", QStringLiteral("批发")}, {"ViraMove", 1}}));
    ASSERT_TRUE(button.SetImages({}, {}, 3, 5, 6));
    const QVariantMap expected{{"ViraCaption", QString()}, {"ViraMove", 1}};
    EXPECT_EQ(button.WriteProperties(), expected);
}

TEST_F(PictureButtonTest, HostsReachTheMembersByName) {
    ViraUC button(&host);
    ASSERT_TRUE(ShowLaidOut(button));
    bool ok = false;
    // invokeMethod looks the method up by name and argument types at run time, so a renamed method
    // still compiles but fails here. Its own result tells whether the call was made; ok carries
    // what SetImages returned.
    EXPECT_TRUE(QMetaObject::invokeMethod(&button, "SetImages", Q_RETURN_ARG(bool, ok), Q_ARG(QString, QString()),
                                          Q_ARG(QString, QString()), Q_ARG(int, 3), Q_ARG(int, 5), Q_ARG(int, 6)));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QMetaObject::invokeMethod(&button, "ImageClick2"));
    EXPECT_EQ(Centre(button), HotButton);
    // setProperty gives true for a declared property; an unknown name would become a dynamic
    // property and give false.
    EXPECT_TRUE(button.setProperty("ViraMove", 1));
    EXPECT_EQ(button.ViraMove(), 1);
}

} // namespace
