/*
 * Records one follow-up call to a member. The constructor lays out the content, reply and note
 * fields above a button strip; form() gathers their texts, and OK passes them with the request to
 * Save_HFDH. The answer is kept in m_result and closes the dialog only when saved, so a failed
 * attempt can be repeated with the same entries. Show_Frme runs the dialog and returns that
 * answer.
 */
#include "members/frme.h"

#include "core/startupvalues.h"
#include "platform/twips.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/members.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kWidth = 7260;
constexpr int kHeight = 4005;
constexpr int kStripHeight = 600;

void panel(QWidget *widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, PanelColour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

Frme::Frme(const FollowUpCallRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));
    setWindowTitle(QStringLiteral("备注录入"));
    panel(this);

    m_frame2 = new QFrame(this);
    m_frame2->setFrameShape(QFrame::NoFrame);
    // Ends where the strip begins, at 4005 - 600 = 3405; the note box inside ends at 1860 + 1380 =
    // 3240.
    m_frame2->setGeometry(TwipsRect(0, 0, kWidth, kHeight - kStripHeight));
    panel(m_frame2);
    const auto caption = [this](const QString &text, int top) {
        auto *label = new QLabel(text, m_frame2);
        label->adjustSize();
        label->move(TwipsToPixels(120), TwipsToPixels(top + 45));
    };
    caption(QStringLiteral("电话内容"), 120);
    m_content = new QPlainTextEdit(m_frame2);
    m_content->setGeometry(TwipsRect(1080, 120, 6000, 1200));
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caption(QStringLiteral("会员回复"), 1440);
    m_reply = new QComboBox(m_frame2);
    m_reply->setGeometry(TwipsRect(1080, 1440, 3000, 315));
    FillCodeCombo(m_reply, MemberReplyCodeType, true, 0, false, false);
    // Starts without a selection, so that a reply is recorded only if the user picks one.
    m_reply->setCurrentIndex(-1);
    m_note = new QPlainTextEdit(m_frame2);
    m_note->setGeometry(TwipsRect(1080, 1860, 6000, 1380));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *strip = new QLabel(this);
    strip->setGeometry(TwipsRect(0, kHeight - kStripHeight, kWidth, kStripHeight));
    strip->setScaledContents(true);
    strip->setPixmap(DialogStripPicture(strip->size()));
    const auto button = [this](const QString &text, int left) {
        auto *b = new CommandButton(text, this);
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->setGeometry(TwipsRect(left, kHeight - kStripHeight + 90, 1095, 360));
        return b;
    };
    // The buttons are set from the right edge: this one spans 6105 to 7200 and OK 4950 to 6045.
    m_end = button(QStringLiteral("退出"), kWidth - 60 - 1095);
    m_ok = button(QStringLiteral("确定"), kWidth - 120 - 2 * 1095);
    connect(m_ok, &QAbstractButton::clicked, this, &Frme::CMD_OK_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frme::CMD_End_Click);
    CentreDialog(this, nullptr, 0);
}

Frme::~Frme() = default;

// The order must match the fields of FollowUpForm: content, reply, note.
FollowUpForm Frme::form() const { return {m_content->toPlainText(), m_reply->currentText(), m_note->toPlainText()}; }

void Frme::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_content->setFocus();
}

void Frme::CMD_OK_Click() {
    // Stored even when the save fails, so leaving through the exit button afterwards returns the
    // failed attempt's answer. Without any attempt the caller gets the default result.
    m_result = Save_HFDH(m_request, form());
    if (m_result.saved())
        accept();
}

void Frme::CMD_End_Click() { reject(); }

SaveResult<> Show_Frme(const FollowUpCallRequest &request) {
    Frme dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.result();
}
