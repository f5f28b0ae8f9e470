/*
 * Drives one shown button through its properties, its painting and simulated mouse events. The
 * caption tests read no text from the screen: they grab the button once with a caption that
 * already looks like the wanted result and once with the raw caption, and the two images must be
 * equal. The fixture makes the button 120 by 24 pixels, and the click positions and the edge of
 * the drop-down part are counted from that size.
 */
#include "ui/commandbutton.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CommandButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.setGeometry(10, 10, 120, 24);
        // A fatal failure in SetUp keeps the test body from running, so no test clicks or grabs a
        // button that is not laid out.
        ASSERT_TRUE(ShowLaidOut(button));
    }
    // The application must exist before the first widget.
    struct Application {
        // Members are constructed in the order of their declaration, so this one has to stay above
        // the button.
        Application() { EnsureApplication(); }
    } application;
    CommandButton button;
};

TEST_F(CommandButtonTest, PropertiesReadBackAsSet) {
    button.setCaption("盘 点");
    button.setTag("10000003");
    button.setForeColour(QColor(192, 0, 0));
    button.setBackColour(QColor(227, 227, 227));
    button.setButtonStyle(3);
    button.setColourScheme(2);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    button.setPicture(picture);
    EXPECT_EQ(button.caption(), "盘 点");
    EXPECT_EQ(button.tag(), "10000003");
    EXPECT_EQ(button.foreColour(), QColor(192, 0, 0));
    EXPECT_EQ(button.backColour(), QColor(227, 227, 227));
    EXPECT_EQ(button.buttonStyle(), 3);
    EXPECT_EQ(button.colourScheme(), 2);
    EXPECT_EQ(button.picture().size(), QSize(16, 16));
    // Grabbing runs the painting once with picture, colours, style and scheme all set together.
    EXPECT_FALSE(button.grab().isNull());
}

// A remark typed with line breaks, tabs or other control characters shows
// on one line, each of them as a blank; the caption keeps what was typed.
TEST_F(CommandButtonTest, ACaptionShowsOnOneLine) {
    // The extra width keeps the cutting of long captions out of this comparison.
    button.setGeometry(10, 10, 300, 24);
    // Characters are replaced one for one, so "\r\n" turns into two blanks and not one.
    const struct {
        const char *typed;
        const char *looksLike;
    } cases[] = {{"第一行\n第二行", "第一行 第二行"},
                 {"第一行\r\n第二行", "第一行  第二行"},
                 {"第一行\t第二行", "第一行 第二行"},
                 {"第一行\x1b第二行", "第一行 第二行"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.looksLike);
        button.setCaption(QString::fromUtf8(c.looksLike));
        const QImage expected = button.grab().toImage();
        button.setCaption(QString::fromUtf8(c.typed));
        EXPECT_EQ(button.caption(), QString::fromUtf8(c.typed));
        EXPECT_EQ(button.grab().toImage(), expected);
    }
}

// A caption wider than the button ends in "…" where it is cut; one that
// fits shows as it is. The caption itself stays whole.
TEST_F(CommandButtonTest, ACaptionTooWideEndsInAnEllipsis) {
    const QString name = QStringLiteral("上海明华服装辅料有限公司");
    for (const int width : {60, 120, 400}) {
        SCOPED_TRACE(width);
        button.setGeometry(10, 10, width, 24);
        // The text gets 8 pixels less than the button, 52 of 60 for example. The painting must cut
        // at that same width, or the two pictures differ.
        const QString looksLike = button.fontMetrics().elidedText(name, Qt::ElideRight, width - 8);
        // Guards the widths themselves: with the font in use, 60 and 120 must really cut the name
        // and 400 must not.
        EXPECT_EQ(looksLike.endsWith(u'…'), width < 400);
        button.setCaption(looksLike);
        const QImage expected = button.grab().toImage();
        button.setCaption(name);
        EXPECT_EQ(button.caption(), name);
        EXPECT_EQ(button.grab().toImage(), expected);
    }
}

TEST_F(CommandButtonTest, ClickFollowsEnabledAndVisible) {
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    // The spy keeps its count from the first click, so a count that is still 1 means the disabled
    // button let this one pass without a signal.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(true);
    button.setVisible(false);
    EXPECT_FALSE(button.isVisible());
}

// The drop-down part is the right-hand 20 pixels: of the 120, x 99 is still the button proper, 100
// is the first pixel of the part and 119 the last. Without the separator no such part exists, so
// 110 is then outside it.
TEST_F(CommandButtonTest, SplitButtonTellsTheDropDownPartByX) {
    QSignalSpy downs(&button, &CommandButton::mouseDown);
    button.setDropDownSeparator(true);
    button.setDropDownSymbol(CommandButton::SymbolArrowUp);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(110, 12));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(110, 12));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    // Arguments 2 and 3 are the position of the press in the button's own pixels, so a handler can
    // give this x to onDropDownPart() as it is.
    EXPECT_EQ(downs.at(0).at(2).toInt(), 110);
    EXPECT_EQ(downs.at(0).at(3).toInt(), 12);

    const struct {
        int x;
        bool separator;
        bool onPart;
    } cases[] = {{99, true, false}, {100, true, true}, {119, true, true}, {110, false, false}};
    for (const auto &c : cases) {
        button.setDropDownSeparator(c.separator);
        EXPECT_EQ(button.onDropDownPart(c.x), c.onPart) << c.x;
    }
    EXPECT_EQ(button.dropDownSymbol(), CommandButton::SymbolArrowUp);
}

} // namespace
