/*
 * Works out how a message looks from its text and type, and hands messages to whichever presenter
 * is installed. ShowMessage passes the text on unsplit and does not call LayoutMessage itself. The
 * presenters and the sound player are globals without a lock, so setting them must not overlap
 * with showing a message on another thread.
 */
#include "core/messagebox.h"

#include <QtGlobal>

namespace {

MessagePresenter g_default;
MessagePresenter g_presenter;
std::function<void()> g_notFoundSound;

const QString kDefaultTitle = QStringLiteral("系统提示信息");

// Texts that can come before the main window exists are centred on the screen.
bool centredOnScreen(const QString &text) {
    static const QStringList texts = {
        QStringLiteral("||与 数 据 库 连 接 时 出 错"), QStringLiteral("||密码错误"),
        QStringLiteral("||没有选择操作员"),             QStringLiteral("||您没有登录权"),
        QStringLiteral("||软件已经在运行。"),           QStringLiteral("||工号没有填写。"),
        QStringLiteral("||工号不存在。"),               QStringLiteral("||您没有进行第二部操作‘确定文件’")};
    return texts.contains(text);
}

} // namespace

MessageLayout LayoutMessage(const QString &text, const QString &type) {
    MessageLayout layout;
    const QString kind = type.toLower();
    if (kind == u"?") {
        layout.look = MessageLayout::Look::Question;
        layout.twoButtons = true;
    } else if (kind == u"h") {
        layout.look = MessageLayout::Look::Hint;
    } else if (kind == u"*") {
        layout.look = MessageLayout::Look::Error;
    } else {
        layout.look = MessageLayout::Look::Notice;
    }
    layout.title = kDefaultTitle;
    layout.centreOnScreen = centredOnScreen(text);

    // "||商品没有找到" gives two empty fields and one line, so the default title stays and the line sits
    // at 1050. Empty fields count as lines: "||a||" makes three, the last two blank.
    QStringList fields = text.split(u'|');
    if (fields.size() < 3)
        return layout;
    if (!fields[0].isEmpty())
        layout.title = fields[0];
    // A message about the illegal separator shows the character itself.
    if (text.contains(QStringLiteral("非法字符")))
        fields[2] += QStringLiteral("‘|’。");
    const QStringList lines = fields.mid(2);
    static const QList<QList<int>> tops = {
        {1050}, {900, 1200}, {810, 1050, 1290}, {540, 765, 1005, 1230}, {465, 675, 885, 1095, 1305}};
    // Past five lines tops has no row, so no lines are given at all; title, look and buttons stay
    // set.
    if (lines.size() > 5)
        return layout;
    layout.lines = lines;
    // The check for three fields leaves at least one line, so the index is never below 0.
    layout.lineTops = tops[lines.size() - 1];
    layout.centreFirstLine = lines.size() == 1;
    return layout;
}

void SetDefaultMessagePresenter(MessagePresenter presenter) { g_default = std::move(presenter); }
void SetMessagePresenter(MessagePresenter presenter) { g_presenter = std::move(presenter); }
void SetNotFoundSoundPlayer(std::function<void()> player) { g_notFoundSound = std::move(player); }

int ShowMessage(const QString &text, const QString &type) {
    // Comes before the presenter is looked up, so the sound plays even when no box can be shown.
    if (text == QStringLiteral("||商品没有找到") && g_notFoundSound)
        g_notFoundSound();
    const MessagePresenter &presenter = g_presenter ? g_presenter : g_default;
    if (!presenter) {
        qWarning("message without a message box: %s", qUtf8Printable(text));
        return 0;
    }
    // A copy: the presenter may install another while its box is open.
    const MessagePresenter show = presenter;
    return show(text, type.toLower());
}
