/*
 * Checks how a text cut up by bars and a type string become a message box and an answer of 1 or 0.
 * The MessageLayout tests call LayoutMessage directly and open no window. The box tests go through
 * ShowMessage, which returns only after the box has closed, so they hand their checks and the
 * closing click or key to showAndThen, which runs them while the box is up. Presenter, main window
 * and sound player are global hooks, so whatever a test installs has to be taken out again before
 * the next one runs.
 */
#include "core/messagebox.h"
#include "ui/windowplacement.h"
#include "ui/zmsg.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Look = MessageLayout::Look;

// The hint type counts in either case, and an empty or unknown type falls back to the Notice look.
// Of these types just the question mark asks for a second button.
TEST(MessageLayout, LookAndButtonsFollowTheType) {
    const struct {
        const char *type;
        Look look;
        bool twoButtons;
    } cases[] = {
        {"?", Look::Question, true}, {"h", Look::Hint, false}, {"H", Look::Hint, false},
        {"*", Look::Error, false},   {"", Look::Notice, false}, {"x", Look::Notice, false},
    };
    for (const auto &c : cases) {
        const MessageLayout layout = LayoutMessage(QStringLiteral("||一行"), QString::fromLatin1(c.type));
        EXPECT_EQ(layout.look, c.look) << c.type;
        EXPECT_EQ(layout.twoButtons, c.twoButtons) << c.type;
    }
}

// The lines are the fields after the second bar, and each count from one to five has its own set
// of tops in twips, 15 to the pixel. Six lines, or fewer than three fields, give no lines at all.
TEST(MessageLayout, LineCountsAndTops) {
    const struct {
        const char *text;
        QList<int> tops;
    } cases[] = {
        {"||请先选择一行记录", {1050}},
        {"||第一行|第二行", {900, 1200}},
        {"||1|2|3", {810, 1050, 1290}},
        {"||1|2|3|4", {540, 765, 1005, 1230}},
        {"||1|2|3|4|5", {465, 675, 885, 1095, 1305}},
        {"||1|2|3|4|5|6", {}},
        {"没有分隔", {}},
        {"标题|只有一个", {}},
    };
    for (const auto &c : cases) {
        const MessageLayout layout = LayoutMessage(QString::fromUtf8(c.text), QStringLiteral("h"));
        EXPECT_EQ(layout.lineTops, c.tops) << c.text;
        // Lines and tops stay the same length, so one index serves both. For six lines this means
        // the texts are dropped too, not kept without a place.
        EXPECT_EQ(layout.lines.size(), c.tops.size()) << c.text;
    }
    // A line that stands alone is centred; as soon as there are two, they start at the left
    // margin.
    EXPECT_TRUE(LayoutMessage(QStringLiteral("||一行"), {}).centreFirstLine);
    EXPECT_FALSE(LayoutMessage(QStringLiteral("||一|二"), {}).centreFirstLine);
}

// An empty field zero gives the standard title. A text with one bar has just two fields, so its
// first field is not taken as a title, while six lines lose their texts but keep the title.
TEST(MessageLayout, TitleComesFromFieldZeroOnlyWithThreeFields) {
    EXPECT_EQ(LayoutMessage(QStringLiteral("||行"), {}).title, QStringLiteral("系统提示信息"));
    EXPECT_EQ(LayoutMessage(QStringLiteral("警告||行"), {}).title, QStringLiteral("警告"));
    EXPECT_EQ(LayoutMessage(QStringLiteral("警告|行"), {}).title, QStringLiteral("系统提示信息"));
    EXPECT_EQ(LayoutMessage(QStringLiteral("警告||1|2|3|4|5|6"), {}).title, QStringLiteral("警告"));
}

// A bar inside the text would split it, so the message about illegal characters cannot carry the
// bar itself. The layout adds it, with quotes and a full stop, to that one line and leaves the
// second as it came.
TEST(MessageLayout, IllegalCharacterMessageShowsTheSeparator) {
    const MessageLayout layout = LayoutMessage(QStringLiteral("||文本中有非法字符|请修改"), QStringLiteral("h"));
    ASSERT_EQ(layout.lines.size(), 2);
    EXPECT_EQ(layout.lines[0], QStringLiteral("文本中有非法字符‘|’。"));
    EXPECT_EQ(layout.lines[1], QStringLiteral("请修改"));
}

// The text decides this, not the type: two messages share the type * here, and just the database
// one goes to the middle of the screen.
TEST(MessageLayout, LoginTextsCentreOnTheScreen) {
    EXPECT_TRUE(LayoutMessage(QStringLiteral("||密码错误"), QStringLiteral("h")).centreOnScreen);
    EXPECT_TRUE(LayoutMessage(QStringLiteral("||与 数 据 库 连 接 时 出 错"), QStringLiteral("*")).centreOnScreen);
    EXPECT_FALSE(LayoutMessage(QStringLiteral("||保 存 失 败"), QStringLiteral("*")).centreOnScreen);
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        InstallMessageBox();
        SetMessagePresenter({});
    }
    // The centring test registers a widget from its own stack, which is gone by now, so the
    // pointer must not last into the next test.
    void TearDown() override { SetMainWindowWidget(nullptr); }

    // Shows the message as the program does, acts on the box once it is
    // shown and laid out, then returns what ShowMessage gave.
    static int showAndThen(const QString &text, const QString &type, std::function<void(ZMSG &)> act) {
        // Has to exist before ShowMessage is called, since that call does not come back until
        // something has closed the box.
        const auto answer = AnswerModal<ZMSG>(std::move(act));
        const int result = ShowMessage(text, type);
        // If the box had never appeared, the checks inside act would be skipped without a sound;
        // this makes that a failure.
        EXPECT_TRUE(answer.answered()) << text.toStdString();
        return result;
    }
    // Every line and button lies inside the box, where it can be read and
    // clicked.
    static void expectInside(const ZMSG &box) {
        // geometry() counts from the parent's corner, as rect() does for the box, so the two
        // compare directly for children placed straight in the box.
        const QRect inside = box.rect();
        for (const QLabel *line : box.lineLabels())
            EXPECT_TRUE(inside.contains(line->geometry())) << line->text().toStdString();
        // noButton() is null in a box with one button, hence the test inside the loop.
        for (const QWidget *button : {box.confirmButton(), box.noButton()})
            if (button) {
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(inside.contains(button->geometry()));
            }
    }
};

TEST_F(MessageBoxTest, EnterConfirmsAndEscCancels) {
    EXPECT_EQ(showAndThen(QStringLiteral("||请先选择一行记录"), QStringLiteral("h"),
                          [](ZMSG &box) { QTest::keyClick(&box, Qt::Key_Return); }),
              1);
    EXPECT_EQ(showAndThen(QStringLiteral("||请先选择一行记录"), QStringLiteral("h"),
                          [](ZMSG &box) { QTest::keyClick(&box, Qt::Key_Escape); }),
              0);
    EXPECT_EQ(showAndThen(QStringLiteral("||请先选择一行记录"), QStringLiteral("h"),
                          [](ZMSG &box) {
                              // A key with no meaning here must not close the box, so this case
                              // ends it with reject(), which also answers 0.
                              QTest::keyClick(&box, Qt::Key_A);
                              EXPECT_TRUE(box.isVisible()) << "another key leaves the box open";
                              box.reject();
                          }),
              0);
}

TEST_F(MessageBoxTest, QuestionButtonsAnswerYesAndNo) {
    EXPECT_EQ(showAndThen(QStringLiteral("||您 是 否 确 认 删 除 ？"), QStringLiteral("?"),
                          [](ZMSG &box) {
                              ASSERT_NE(box.noButton(), nullptr);
                              EXPECT_LT(box.confirmButton()->x(), box.noButton()->x());
                              expectInside(box);
                              QTest::mouseClick(box.confirmButton(), Qt::LeftButton);
                          }),
              1);
    EXPECT_EQ(showAndThen(QStringLiteral("||您 是 否 确 认 删 除 ？"), QStringLiteral("?"),
                          [](ZMSG &box) { QTest::mouseClick(box.noButton(), Qt::LeftButton); }),
              0);
}

TEST_F(MessageBoxTest, SingleButtonStandsAtTheRightPlace) {
    showAndThen(QStringLiteral("||保 存 失 败"), QStringLiteral("*"), [](ZMSG &box) {
        EXPECT_EQ(box.noButton(), nullptr);
        // Twips turned into pixels: 4650 / 15 = 310 and 1935 / 15 = 129.
        EXPECT_EQ(box.confirmButton()->pos(), QPoint(4650 / 15, 1935 / 15));
        EXPECT_EQ(box.size(), QSize(390, 161));
        ASSERT_EQ(box.lineLabels().size(), 1);
        QLabel *line = box.lineLabels()[0];
        EXPECT_EQ(line->y(), 1050 / 15);
        // The odd pixel may fall on either side: a label 101 wide leaves 289, and half of that is
        // no whole number.
        EXPECT_NEAR(line->x(), (390 - line->width()) / 2, 1);
        EXPECT_EQ(box.titleLabel()->text(), QStringLiteral("系统提示信息"));
        expectInside(box);
        QTest::mouseClick(box.confirmButton(), Qt::LeftButton);
    });
}

TEST_F(MessageBoxTest, TwoLinesStartAtTheLeftMargin) {
    showAndThen(QStringLiteral("||上 面 表 格 中 没 有 可 打 印 记 录 。|请 先 选 择 日 期 ， 然 后 按 查 找 按 钮 。再 打 印 。"),
                QStringLiteral("h"), [](ZMSG &box) {
                    ASSERT_EQ(box.lineLabels().size(), 2);
                    // The two-line tops of 900 and 1200 twips, divided by 15, give 60 and 80.
                    EXPECT_EQ(box.lineLabels()[0]->pos(), QPoint(24, 60));
                    EXPECT_EQ(box.lineLabels()[1]->pos(), QPoint(24, 80));
                    expectInside(box);
                    QTest::mouseClick(box.confirmButton(), Qt::LeftButton);
                });
}

TEST_F(MessageBoxTest, CentresOverTheMainWindowUnlessALoginText) {
    QWidget main;
    main.setGeometry(100, 50, 1000, 700);
    ASSERT_TRUE(ShowLaidOut(main));
    SetMainWindowWidget(&main);
    // Read after the window is shown, because the size of its title bar and borders is not known
    // before.
    const QRect frame = main.frameGeometry();
    QPoint saveFailed;
    showAndThen(QStringLiteral("||保 存 失 败"), QStringLiteral("*"), [&saveFailed](ZMSG &box) {
        saveFailed = box.pos();
        box.reject();
    });
    // With no window borders the frame is 100, 50, 1000 x 700, which puts the box at 100 + 305 =
    // 405 and 50 + 269 = 319.
    EXPECT_EQ(saveFailed, QPoint(frame.left() + (frame.width() - 390) / 2, frame.top() + (frame.height() - 161) / 2));
    QPoint login;
    showAndThen(QStringLiteral("||密码错误"), QStringLiteral("h"), [&login](ZMSG &box) {
        login = box.pos();
        box.reject();
    });
    // Just the difference is checked, as the middle of the screen depends on the display in use.
    EXPECT_NE(login, saveFailed);
}

TEST_F(MessageBoxTest, NotFoundTextPlaysThePrompt) {
    int played = 0;
    SetNotFoundSoundPlayer([&] { ++played; });
    // Answers in place of the box, so no window opens and nobody has to click.
    SetMessagePresenter([](const QString &, const QString &) { return 1; });
    ShowMessage(QStringLiteral("||商品没有找到"), QStringLiteral("h"));
    // The same words with a full stop do not count, which is why two messages play one sound.
    ShowMessage(QStringLiteral("||商品没有找到。"), QStringLiteral("h"));
    EXPECT_EQ(played, 1);
    // The player holds a reference to the local counter and must be gone before the test returns.
    SetNotFoundSoundPlayer({});
    SetMessagePresenter({});
}

} // namespace
