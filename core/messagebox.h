#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Every notice, warning, error and question of the system goes through
// ShowMessage. The text is "title|unused|line 1|...|line 5"; callers pass
// "||" first, so the title stays "系统提示信息". The type is "?" (question,
// 是 and 否), "h" (hint, blue), "*" (error, red) or anything else (completion
// notice, green); it is compared without regard to case.

// Answers 1 when the box was confirmed (Enter, 确定 or 是), 0 for Esc or 否.
int ShowMessage(const QString &text, const QString &type);

// The look of a message, worked out without a window.
struct MessageLayout {
    enum class Look { Question, Hint, Error, Notice };
    Look look = Look::Notice;
    QString title;           // "系统提示信息" unless field 0 gives one
    QStringList lines;       // the lines shown (none for a bad text)
    QList<int> lineTops;     // top of each shown line, twips
    bool centreFirstLine = false; // a single line is centred, more start at 360
    bool twoButtons = false; // 是 and 否; otherwise one button at the right place
    bool centreOnScreen = false;
};

MessageLayout LayoutMessage(const QString &text, const QString &type);

// Who shows the box. The program installs the message box form as the
// default (InstallMessageBox, ui/); tests put in their own to record
// messages and answer them, and an empty presenter brings the default
// back. With neither, a message is written to the log and answered 0.
using MessagePresenter = std::function<int(const QString &text, const QString &type)>;
void SetDefaultMessagePresenter(MessagePresenter presenter);
void SetMessagePresenter(MessagePresenter presenter);

// The not-found voice prompt, played for "||商品没有找到" by the till's
// sound layer once it is installed.
void SetNotFoundSoundPlayer(std::function<void()> player);
