/*
 * Puts small lambdas in place of the login form's four maintenance tools and checks what the form
 * does before, during and after a run. A click calls the matching ExchangeEntry() function with a
 * counter that writes into the button's caption, and the SaveOutcome returned decides about the
 * message box, the caption and the list of operators. The fixture turns the maintenance switch on
 * before a form is built, and showForm() must be called before a test uses form.
 */
#include "core/captioncounter.h"
#include "core/programswitches.h"
#include "platform/twips.h"
#include "shell/login.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/loginfixture.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/exchange.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The login form's maintenance tools behind the exchange entry points,
// stood in for here: what the form does around a tool.
class LoginToolsTest : public LoginFixture {
protected:
    // The switch must be on before the form is built, since the tool buttons are created or left
    // out at that point. The message box function is replaced because a real box would wait for a
    // user.
    LoginToolsTest() {
        EditStartup().MaintenanceMode = true;
        SetPlainMessageBox([this](const QString &text) { boxes << text; });
        SetLoginScreenWidth(1366);
    }
    // The form goes first, while the settings it was built with still hold. The message box
    // function refers to this object and its boxes, so it must be taken away before the members
    // are destroyed.
    ~LoginToolsTest() override {
        delete LoginForm();
        EditStartup().MaintenanceMode = false;
        SetPlainMessageBox({});
        SetLoginScreenWidth(std::nullopt);
    }

    // The login form as the program shows it, laid out.
    [[nodiscard]] bool showForm() {
        // The pointer is kept even when the layout fails, and the test must then stop, which is
        // why the result may not be ignored.
        form = LoginForm();
        return ShowLaidOut(*form);
    }

    EntryPointRecorder entryPoints;
    // The texts of the plain message boxes in the order they were shown; the folder's message list
    // is separate from it.
    QStringList boxes;
    Frm0 *form = nullptr;
};

TEST_F(LoginToolsTest, WithoutTheSwitchTheToolsDoNotExist) {
    // This undoes the constructor's setting and works because no form has been built yet.
    EditStartup().MaintenanceMode = false;
    ASSERT_TRUE(showForm());
    EXPECT_EQ(form->Command5(), nullptr);
    EXPECT_EQ(form->Command4(), nullptr);
    EXPECT_EQ(form->Command7(), nullptr);
    EXPECT_EQ(form->Command1(), nullptr);
    EXPECT_TRUE(form->findChildren<CommandButton *>(QStringLiteral("Command5")).isEmpty());
    // Counting the buttons also catches a tool that was created under another name or merely
    // hidden.
    EXPECT_EQ(form->findChildren<CommandButton *>().size(), 3); // 员工练习, 登 录, 退 出
}

TEST_F(LoginToolsTest, WithTheSwitchTheFourToolsStandInTheirColumn) {
    ASSERT_TRUE(showForm());
    const struct {
        CommandButton *button;
        const char *caption;
        int top;
    } tools[] = {{form->Command5(), "复制数据", 75},
                 {form->Command4(), "删除商品名称换行", 570},
                 {form->Command7(), "KCXX扩展GX", 1065},
                 {form->Command1(), "ZLK1.Z0<300 补PY", 1965}};
    for (const auto &t : tools) {
        ASSERT_NE(t.button, nullptr) << t.caption;
        EXPECT_EQ(t.button->caption(), QString::fromUtf8(t.caption));
        // The buttons' own positions are relative to their parent, so they are mapped to the form
        // before being compared with the places given in twips.
        const QRect place(t.button->mapTo(form, QPoint(0, 0)), t.button->size());
        EXPECT_EQ(place, TwipsRect(6015, t.top, 2400, 375)) << t.caption;
        EXPECT_LE(place.right(), form->width());
        EXPECT_LE(place.bottom(), form->height());
        EXPECT_TRUE(t.button->isVisible());
        EXPECT_TRUE(t.button->isEnabled());
    }
}

TEST_F(LoginToolsTest, WhileAToolRunsTheFormIsDisabledAndCannotClose) {
    ASSERT_TRUE(showForm());
    bool checked = false;
    // The checks sit inside the tool because the form is locked just for the time of this call.
    // The lambda may use the test's local variables by reference, as the click returns after the
    // tool has finished.
    ExchangeEntry().Command7_Click = [&](CaptionCounter &caption) {
        EXPECT_TRUE(form->toolRunning());
        for (QWidget *w : std::initializer_list<QWidget *>{form->Command5(), form->Command4(), form->Command7(),
                                                          form->Command1(), form->CMD_START(), form->CMD_END(),
                                                          form->But_Lianxi(), form->Combo1(), form->Text1()})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(form->isVisible());
        // A second click while it runs starts nothing.
        form->Command1_Click();
        // Both click methods are called directly, because a mouse click would not get past a
        // disabled button. So this tests the form's own refusal and not just the disabled state.
        form->CMD_START_Click();
        EXPECT_FALSE(form->isBusy());
        for (int i = 0; i < 250; ++i)
            caption.step();
        // Without this mark, a click that never reached the tool would skip all the checks above
        // and the test would still pass.
        checked = true;
        return SaveResult<>(SaveOutcome::Saved);
    };
    int pinyinRuns = 0;
    ExchangeEntry().Command1_Click = [&](CaptionCounter &) {
        ++pinyinRuns;
        return SaveResult<>(SaveOutcome::Saved);
    };
    QTest::mouseClick(form->Command7(), Qt::LeftButton);
    EXPECT_TRUE(checked);
    EXPECT_EQ(pinyinRuns, 0);
    EXPECT_FALSE(form->toolRunning());
    // 250 steps were counted from a caption that is no number, so the count began at 0.
    EXPECT_EQ(form->Command7()->caption(), QStringLiteral("250"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("OK")});
    for (QWidget *w : std::initializer_list<QWidget *>{form->Command5(), form->Command7(), form->CMD_START(),
                                                      form->Combo1(), form->Text1()})
        EXPECT_TRUE(w->isEnabled());
    // The count goes on from the caption at the next run.
    ExchangeEntry().Command7_Click = [](CaptionCounter &caption) {
        caption.step();
        return SaveResult<>(SaveOutcome::Saved);
    };
    QTest::mouseClick(form->Command7(), Qt::LeftButton);
    EXPECT_EQ(form->Command7()->caption(), QStringLiteral("251"));
}

// "OK" after a saved run ("ok" after the line breaks); nothing after a No
// or a failure, whose count goes with it.
TEST_F(LoginToolsTest, TheBoxFollowsOnlyASavedRun) {
    ASSERT_TRUE(showForm());
    SaveOutcome outcome = SaveOutcome::Saved;
    // One function serves all four tools. It reads outcome at the time of the call, so the loop
    // below can choose the result of each click.
    const auto tool = [&](CaptionCounter &caption) {
        caption.step();
        caption.step();
        return SaveResult<>(outcome);
    };
    ExchangeEntry().Command5_Click = tool;
    ExchangeEntry().Command4_Click = tool;
    ExchangeEntry().Command7_Click = tool;
    ExchangeEntry().Command1_Click = tool;
    // The order of the cases matters, as captions carry over. Command4 counts to 2 and is saved;
    // its second run would reach 4 but is rolled back to 2. Command5 is rolled back to its
    // original words, and its next run, ending as Unchanged, keeps the count 2 but shows no box.
    const struct {
        CommandButton *button;
        SaveOutcome outcome;
        const char *box;
        const char *caption;
    } cases[] = {
        {form->Command4(), SaveOutcome::Saved, "ok", "2"},
        {form->Command4(), SaveOutcome::RolledBack, "", "2"},
        {form->Command5(), SaveOutcome::RolledBack, "", "复制数据"},
        {form->Command5(), SaveOutcome::Unchanged, "", "2"},
        {form->Command1(), SaveOutcome::Saved, "OK", "2"},
        {form->Command7(), SaveOutcome::Saved, "OK", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString() + " " + std::to_string(int(c.outcome)));
        boxes.clear();
        outcome = c.outcome;
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(boxes.join(u','), QString::fromUtf8(c.box));
        EXPECT_EQ(c.button->caption(), QString::fromUtf8(c.caption));
    }
}

TEST_F(LoginToolsTest, AfterACommittedCopyTheListOffersTheCopiedEmployees) {
    addEmployee({20000001, "001", "张三"});
    ASSERT_TRUE(showForm());
    ASSERT_EQ(form->Combo1()->count(), 1);
    EXPECT_EQ(form->Combo1()->itemText(0), QStringLiteral("001/张三"));
    // The tool really changes the table in both runs, whatever it returns. The old text after the
    // first click therefore shows that the form goes by the outcome and did not read the table
    // again.
    SaveOutcome outcome = SaveOutcome::RolledBack;
    ExchangeEntry().Command5_Click = [&](CaptionCounter &) {
        ExecuteSQL(QStringLiteral("DELETE FROM ZLYG"), true);
        addEmployee({30000001, "101", "王五"});
        return SaveResult<>(outcome);
    };
    QTest::mouseClick(form->Command5(), Qt::LeftButton);
    EXPECT_EQ(form->Combo1()->itemText(0), QStringLiteral("001/张三")) << "no new list without a commit";
    // The second run deletes and inserts the same employee again, so the saved outcome is the only
    // difference that can bring the new list.
    outcome = SaveOutcome::Saved;
    QTest::mouseClick(form->Command5(), Qt::LeftButton);
    ASSERT_EQ(form->Combo1()->count(), 1);
    EXPECT_EQ(form->Combo1()->itemText(0), QStringLiteral("101/王五"));
}

} // namespace
