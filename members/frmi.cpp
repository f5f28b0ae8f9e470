/*
 * Runs one small dialog with three uses: setting a member's password, verifying it, or entering a
 * day's deposit. The request's page fixes the use for the dialog's whole life, and the
 * constructor, showEvent and OK all branch on it. Show_Frmi reduces the outcome to a bool, and
 * CheckMemberPassword opens the dialog only for a member who has a password.
 */
#include "members/frmi.h"

#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kDialogWidth = 3480;
constexpr int kDialogHeight = 2145;
constexpr int kPageHeight = 1560;
// Leaves 60 twips below a page of 1560; the strip takes the remaining 2145 - 1620 = 525.
constexpr int kStripTop = 1620;

const QColor kButtonColour{227, 227, 227};

QLineEdit *makePasswordBox(QWidget *parent, int left, int top) {
    auto *box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, shown in place of each typed character.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setMaxLength(MemberPasswordLength);
    box->setFont(UiFont(QStringLiteral("宋体"), 15.75));
    box->setGeometry(TwipsRect(left, top, 1800, 420));
    return box;
}

CommandButton *makeButton(const QString &caption, QWidget *parent, int left) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(kButtonColour);
    button->setFont(UiFont(QStringLiteral("Tahoma"), 8.25));
    button->setGeometry(TwipsRect(left, kStripTop + 90, 1095, 360));
    return button;
}

} // namespace

Frmi::Frmi(const MemberPasswordRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(kDialogWidth), TwipsToPixels(kDialogHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, PanelColour);
    setPalette(palette);
    setAutoFillBackground(true);

    // Made before the buttons, which would otherwise lie underneath it.
    m_imgTool = new QLabel(this);
    m_imgTool->setGeometry(TwipsRect(0, kStripTop, kDialogWidth, kDialogHeight - kStripTop));
    m_imgTool->setScaledContents(true);
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));
    m_ok = makeButton(QStringLiteral("保存"), this, 480);
    m_end = makeButton(QStringLiteral("退出"), this, 1860);

    // Both password pages exist in every mode, hidden at first. The deposit page's widgets are
    // made only for DailyDeposit, so m_text1, m_text2 and m_dateView must not be used in the other
    // modes.
    m_frame2 = makePage(QStringLiteral("会员密码"), m_text3, QStringLiteral("密码确认"), &m_text4);
    m_frame3 = makePage(QStringLiteral("会员密码"), m_text5, QString(), nullptr);

    connect(m_ok, &QAbstractButton::clicked, this, &Frmi::CMD_OK_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frmi::CMD_End_Click);

    switch (request.page) {
    case MemberPasswordPage::Set:
        setWindowTitle(DialogPurpose::SetPasswordMode);
        m_frame2->show();
        break;
    case MemberPasswordPage::Verify:
        setWindowTitle(DialogPurpose::PasswordCheckMode);
        m_frame3->show();
        break;
    case MemberPasswordPage::DailyDeposit:
        setWindowTitle(DialogPurpose::DailyDepositMode);
        makeDepositPage();
        break;
    }
    CentreDialog(this, nullptr, 0);
}

void Frmi::makeDepositPage() {
    m_frame1 = new QFrame(this);
    m_frame1->setFrameShape(QFrame::NoFrame);
    m_frame1->setGeometry(TwipsRect(0, 0, kDialogWidth, kPageHeight));
    m_frame1->setAutoFillBackground(true);
    QPalette palette = m_frame1->palette();
    palette.setColor(QPalette::Window, PanelColour);
    m_frame1->setPalette(palette);
    const auto caption = [this](const QString &text, int top) {
        auto *label = new QLabel(text, m_frame1);
        label->adjustSize();
        label->move(TwipsToPixels(360), TwipsToPixels(top + 90));
    };
    caption(QStringLiteral("日 期"), 120);
    m_dateView = new GridView(m_frame1);
    // The model belongs to the dialog, and saveDeposit reads the date from it, not from the view.
    m_dateView->setModel(&m_date);
    m_dateView->setGeometry(TwipsRect(1320, 120, 1800, 360));
    // The date cell takes the box's size, which the model must know first.
    m_date.setGeometry(m_dateView->geometry());
    InitDateGrid(m_date, 0, 0, 0, QStringLiteral("left"));
    const auto amount = [this, &caption](const QString &text, int top) {
        caption(text, top);
        auto *box = new QLineEdit(m_frame1);
        box->setFont(UiFont(QStringLiteral("Arial"), 12));
        box->setMaxLength(6);
        box->setGeometry(TwipsRect(1320, top, 1800, 420));
        return box;
    };
    // The boxes span 600 to 1020 and 1080 to 1500, within the page's height of 1560.
    m_text1 = amount(QStringLiteral("存 款"), 600);
    m_text2 = amount(QStringLiteral("余 额"), 1080);
    m_frame1->show();
}

// Checks the form before saving and moves the focus to the field the check names. A failed save
// leaves the dialog open with its entries.
void Frmi::saveDeposit() {
    const DailyDepositForm form{m_date.text(1, 1), m_text1->text(), m_text2->text()};
    switch (CheckDailyDeposit(form)) {
    case DepositBox::None: break;
    case DepositBox::Date: m_dateView->setFocus(); return;
    case DepositBox::Deposit: m_text1->setFocus(); return;
    case DepositBox::Balance: m_text2->setFocus(); return;
    }
    m_deposit = SaveDailyDeposit(form);
    if (m_deposit.saved())
        accept();
}

Frmi::~Frmi() = default;

// Builds a page with one or two password boxes and stores them through firstBox and secondBox,
// which refer to the dialog's members. A null secondBox means a single box, and secondLabel is
// then ignored.
QFrame *Frmi::makePage(const QString &firstLabel, QLineEdit *&firstBox, const QString &secondLabel,
                       QLineEdit **secondBox) {
    auto *page = new QFrame(this);
    page->setFrameShape(QFrame::NoFrame);
    page->setGeometry(TwipsRect(0, 0, kDialogWidth, kPageHeight));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, PanelColour);
    page->setPalette(palette);
    // A single box sits near the middle at 560; a pair sits at 240 and 240 + 600 = 840.
    const int firstTop = secondBox ? 240 : 560;
    auto *label = new QLabel(firstLabel, page);
    label->adjustSize();
    label->move(TwipsToPixels(360), TwipsToPixels(firstTop + 90));
    firstBox = makePasswordBox(page, 1320, firstTop);
    if (secondBox) {
        auto *second = new QLabel(secondLabel, page);
        second->adjustSize();
        second->move(TwipsToPixels(360), TwipsToPixels(firstTop + 690));
        *secondBox = makePasswordBox(page, 1320, firstTop + 600);
    }
    page->hide();
    return page;
}

void Frmi::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_request.page == MemberPasswordPage::DailyDeposit)
        m_text1->setFocus();
    else
        (m_request.page == MemberPasswordPage::Set ? m_text3 : m_text5)->setFocus();
}

void Frmi::CMD_OK_Click() {
    if (m_request.page == MemberPasswordPage::DailyDeposit) {
        saveDeposit();
        return;
    }
    if (m_request.page == MemberPasswordPage::Set) {
        m_setting = SetMemberPassword(m_request.memberKey, m_text3->text(), m_text4->text());
        // The two entries are masked, so the user cannot see which one is mistyped; both are
        // cleared and typed again.
        if (m_setting.stop == PasswordSetting::Stop::Differs) {
            m_text3->clear();
            m_text4->clear();
            m_text3->setFocus();
            return;
        }
        // Any other stop keeps the dialog open with both entries in place.
        if (m_setting.done())
            accept();
        return;
    }
    switch (VerifyMemberPassword(m_request.memberKey, m_text5->text())) {
    case PasswordCheck::NoMember: return;
    case PasswordCheck::Wrong:
        // Selecting the wrong entry lets the next typing replace it. The number of attempts is not
        // limited here.
        m_text5->setFocus();
        m_text5->selectAll();
        return;
    case PasswordCheck::Accepted:
        // Closing through the exit button leaves this flag unset, which is how a cancelled check
        // differs from a passed one.
        m_accepted = true;
        accept();
        return;
    }
}

void Frmi::CMD_End_Click() { reject(); }

bool Show_Frmi(const MemberPasswordRequest &request) {
    Frmi dialog(request, MainWindowWidget());
    dialog.exec();
    // The Set page fills m_setting only, neither m_accepted nor m_deposit, so this answer is meant
    // for the other two pages.
    return dialog.passwordAccepted() || dialog.depositSaved().saved();
}

// A member missing from the cache fails and one without a password passes, both without a dialog.
// The index has to be tested before it is used to read the cache.
bool CheckMemberPassword(std::int64_t memberKey) {
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0)
        return false;
    if (QString(Members()[index].MIMA).isEmpty())
        return true;
    return Show_Frmi({MemberPasswordPage::Verify, memberKey});
}
