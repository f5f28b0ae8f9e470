/*
 * Builds and runs the modal dialog for re-login, password change and attendance note. The
 * constructor makes all three pages hidden, then shows the one the caller names; from then on the
 * frame that is not hidden tells the OK button and the focus code which page they serve. List
 * positions in the employee boxes index m_operators and m_employees, so a box and its list must be
 * refilled together. The dialog only gathers input: Do_ReLogin, Save_Password and
 * Save_AttendanceNote check and write, and their outcome decides whether it closes or stays open.
 */
#include "shell/relogin.h"

#include "core/modewords.h"

#include "core/gridsetup.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "shell/skins.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/shell.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {


// The client area holds the pages and the button strip below them.
constexpr int kDialogWidth = 3900;
// 2715 twips for the page area plus 525 for the button strip, 3240 in all. A page is 2700 high, so
// it ends 15 twips above the strip.
constexpr int kDialogHeight = 2715 + 525;
constexpr int kPageHeight = 2700;

const QColor kButtonColour{227, 227, 227};
const QColor kCheckColour{226, 241, 255};

QString rgb(const QColor &c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

QFrame *makePage(QWidget *parent) {
    auto *page = new QFrame(parent);
    page->setFrameShape(QFrame::NoFrame);
    page->setGeometry(TwipsRect(0, 0, kDialogWidth, kPageHeight));
    // Without this the Window colour that showPage puts in the palette would not be painted.
    page->setAutoFillBackground(true);
    // Hidden explicitly: Qt shows a child along with its parent unless it was told to hide, so all
    // three pages would appear together. The isHidden tests elsewhere depend on this too.
    page->hide();
    return page;
}

QLabel *makeLabel(const QString &text, QWidget *parent, int left, int top) {
    auto *label = new QLabel(text, parent);
    label->adjustSize();
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    return label;
}

QComboBox *makeList(QWidget *parent, int left, int top) {
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setGeometry(TwipsRect(left, top, 1500, 300));
    return combo;
}

QLineEdit *makePassword(QWidget *parent, int left, int top) {
    auto *box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    // Character code 42 is the asterisk, shown in place of the platform's own password mark.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setGeometry(TwipsRect(left, top, 1500, 300));
    return box;
}

CommandButton *makeButton(const QString &caption, QWidget *parent, int left) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(kButtonColour);
    button->setFont(UiFont(QStringLiteral("Tahoma"), 8.25));
    button->setGeometry(TwipsRect(left, 2790, 1335, 360));
    return button;
}

} // namespace


namespace {

ModeWords purposeOf(ReLoginPage page) {
    switch (page) {
    case ReLoginPage::ReLogin: return {DialogPurpose::ReLoginMode, {}, {}};
    case ReLoginPage::ChangePassword: return {DialogPurpose::ChangePasswordMode, {}, {}};
    // The note is written from 考勤历史, whose word the screen keeps.
    case ReLoginPage::AttendanceNote: return {std::nullopt, DialogCommand::AttendanceManage, {}};
    }
    // Reached only with a value outside the enum; the mode words are then left empty.
    return {};
}

} // namespace

Frmf::Frmf(ReLoginPage page, QWidget *parent, AttendanceNoteRequest day) : QDialog(parent), m_day(std::move(day)) {
    // The scope comes first because the Show_ methods below build the window title from the mode
    // words. It is a member, so it lasts until the dialog is destroyed.
    m_purpose.emplace(purposeOf(page));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(kDialogWidth), TwipsToPixels(kDialogHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));

    // Made before the buttons, since later siblings stack above earlier ones and the strip must
    // lie behind them. It is 7920 twips wide and the dialog 3900, so the rest is clipped.
    m_imgTool = new QLabel(this);
    m_imgTool->setGeometry(TwipsRect(0, 2715, 7920, 525));
    m_imgTool->setScaledContents(true);
    // With a width of 1335 this button spans 1110 to 2445 and the next 2505 to 3840, leaving 60
    // twips between them and 60 to the right edge.
    m_ok = makeButton(QStringLiteral("确 定"), this, 1110);
    m_end = makeButton(QStringLiteral("退 出"), this, 2505);

    buildReLoginPage();
    buildPasswordPage();
    buildRemarkPage();

    connect(m_ok, &QAbstractButton::clicked, this, &Frmf::CMD_OK_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frmf::CMD_End_Click);

    // The load.
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));
    switch (page) {
    case ReLoginPage::ReLogin: Show_ReLoginPage(); break;
    case ReLoginPage::ChangePassword: Show_PasswordPage(); break;
    case ReLoginPage::AttendanceNote: Show_RemarkPage(); break;
    }
    CentreDialog(this, nullptr, 0);
}

Frmf::~Frmf() = default;

void Frmf::buildReLoginPage() {
    m_frame1 = makePage(this);
    makeLabel(QStringLiteral("员    工"), m_frame1, 660, 705);
    m_combo1 = makeList(m_frame1, 1500, 645);
    makeLabel(QStringLiteral("密    码"), m_frame1, 660, 1410);
    m_text1 = makePassword(m_frame1, 1500, 1350);
    m_check2 = new QCheckBox(QStringLiteral("修改密码"), m_frame1);
    m_check2->setGeometry(TwipsRect(1875, 1980, 1125, 180));
    m_check2->setMinimumHeight(16);
    m_check2->setStyleSheet(QStringLiteral("QCheckBox { background: %1; }").arg(rgb(kCheckColour)));
    // Qt sends activated only for a choice made by the user, so filling the list or setting its
    // index in code does not move the keyboard to the password.
    connect(m_combo1, &QComboBox::activated, this, [this] {
        if (!m_frame1->isHidden() && !m_text1->isHidden())
            m_text1->setFocus();
    });
    connect(m_check2, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked)
            return;
        // The dialog goes on as the password change.
        m_purpose.reset();
        // The old scope has ended by now, so the two do not overlap. The new one must stand before
        // Show_PasswordPage reads CurrentScreen for the title.
        m_purpose.emplace(purposeOf(ReLoginPage::ChangePassword));
        Show_PasswordPage();
    });
}

void Frmf::buildPasswordPage() {
    m_frame2 = makePage(this);
    makeLabel(QStringLiteral("员    工"), m_frame2, 765, 480);
    m_combo2 = makeList(m_frame2, 1620, 420);
    makeLabel(QStringLiteral("原 密 码"), m_frame2, 765, 960);
    m_text2 = makePassword(m_frame2, 1620, 900);
    makeLabel(QStringLiteral("新 密 码"), m_frame2, 765, 1440);
    m_text3 = makePassword(m_frame2, 1620, 1380);
    makeLabel(QStringLiteral("密码确认"), m_frame2, 765, 1920);
    m_text4 = makePassword(m_frame2, 1620, 1860);
    // Holds the right to set a password without the old one; never shown.
    m_check1 = new QCheckBox(QStringLiteral("强制修改密码"), m_frame2);
    m_check1->move(TwipsToPixels(1620), TwipsToPixels(2295));
    // Although hidden, the box carries state: Show_PasswordPage ticks it by right, and
    // CMD_OK_Click passes it on as PasswordChange::forced.
    m_check1->hide();
    connect(m_combo2, &QComboBox::activated, this, [this] {
        if (!m_frame2->isHidden() && !m_text2->isHidden())
            m_text2->setFocus();
    });
}

void Frmf::buildRemarkPage() {
    m_frame3 = makePage(this);
    m_combo3 = makeList(m_frame3, 120, 120);
    m_check3 = new QCheckBox(QStringLiteral("不计入考勤合计中"), m_frame3);
    m_check3->setGeometry(TwipsRect(2025, 120, 1860, 300));
    m_text5 = new QPlainTextEdit(m_frame3);
    m_text5->setGeometry(TwipsRect(120, 540, 3660, 2040));
    m_text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text5->setPlainText(QStringLiteral("备注"));
    // The note box takes at most 50 characters.
    connect(m_text5, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_text5->toPlainText();
        if (text.size() <= AttendanceNoteLength)
            return;
        // Setting the text raises textChanged again, but that nested call finds 50 characters and
        // returns at the check above. It also puts the cursor at the start, hence the move to the
        // end. Text of 53 characters loses its last 3, even if the typing was in the middle.
        m_text5->setPlainText(text.left(AttendanceNoteLength));
        m_text5->moveCursor(QTextCursor::End);
    });
}

// Hides the other pages before showing this one, so exactly one frame is not hidden afterwards.
void Frmf::showPage(QFrame *page) {
    for (QFrame *frame : {m_frame1, m_frame2, m_frame3}) {
        if (frame != page)
            frame->hide();
    }
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, PanelColour);
    page->setPalette(palette);
    page->move(0, 0);
    page->show();
}

void Frmf::Show_ReLoginPage() {
    setWindowTitle(CurrentScreen);
    // Without a list the page still appears, but with an empty box; OK then passes no operator and
    // Do_ReLogin refuses.
    if (const std::optional<OperatorList> list = ::Fill_OperatorList()) {
        m_operators = *list;
        m_combo1->clear();
        for (const OperatorEntry &entry : m_operators.entries)
            m_combo1->addItem(entry.text);
        m_combo1->setCurrentIndex(m_operators.current);
    }
    showPage(m_frame1);
}

void Frmf::Show_PasswordPage() {
    setWindowTitle(CurrentScreen);
    Fill_PasswordCombo();
    showPage(m_frame2);
    m_check1->setChecked(ForcedPasswordChange());
}

void Frmf::Fill_PasswordCombo() {
    // The :: picks the free function; the bare name would mean this member.
    m_employees = ::Fill_PasswordCombo();
    m_combo2->clear();
    for (const EmployeeChoice &choice : m_employees.entries)
        m_combo2->addItem(choice.text);
    // Needed even for -1: adding the first item to an empty box selects it, so an operator who is
    // not listed would otherwise find someone else's entry chosen.
    m_combo2->setCurrentIndex(m_employees.current);
}

void Frmf::Show_RemarkPage() {
    setWindowTitle(CurrentScreen + u' ' + EditMode);
    m_combo3->clear();
    m_combo3->addItems({ClockInChoice, ClockOutChoice});
    m_combo3->setCurrentIndex(0);
    m_check3->setStyleSheet(QStringLiteral("QCheckBox { background: %1; }").arg(rgb(PanelColour)));
    showPage(m_frame3);
}

// Serves whichever page is not hidden. isHidden looks at the frame's own state, so the answer does
// not depend on the dialog being on screen.
void Frmf::CMD_OK_Click() {
    if (!m_frame1->isHidden()) {
        const int index = m_combo1->currentIndex();
        std::optional<OperatorEntry> chosen;
        // An index of -1 means no choice; chosen then stays empty and Do_ReLogin reports it.
        if (index >= 0 && index < m_operators.entries.size() && !m_combo1->currentText().isEmpty())
            chosen = m_operators.entries.at(index);
        switch (Do_ReLogin(chosen, m_text1->text())) {
        case ReLoginOutcome::NoOperator:
            return;
        case ReLoginOutcome::WrongPassword:
            // The rejected password is selected so that typing replaces it.
            m_text1->setFocus();
            m_text1->selectAll();
            return;
        case ReLoginOutcome::NoRight:
        case ReLoginOutcome::Changed:
            accept();
            return;
        }
    } else if (!m_frame2->isHidden()) {
        const int index = m_combo2->currentIndex();
        PasswordChange change;
        if (index >= 0 && index < m_employees.entries.size() && !m_combo2->currentText().isEmpty())
            change.employee = m_employees.entries.at(index);
        change.oldPassword = m_text2->text();
        change.newPassword = m_text3->text();
        change.confirmation = m_text4->text();
        change.forced = m_check1->isChecked();
        if (Save_Password(change) == PasswordOutcome::Saved)
            accept();
    } else if (!m_frame3->isHidden()) {
        AttendanceNote note;
        note.clockOut = m_combo3->currentText() == ClockOutChoice;
        note.notCounted = m_check3->isChecked();
        note.text = m_text5->toPlainText();
        if (Save_AttendanceNote(m_day, note) == NoteOutcome::Saved) {
            // Set only after a successful save and before closing, so a cancelled dialog leaves it
            // empty for Show_AttendanceNote.
            m_savedNote = SavedAttendanceNote{note.clockOut, ShownAttendanceNote(note)};
            accept();
        }
    }
}

void Frmf::CMD_End_Click() { reject(); }

void Frmf::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    if (isVisible())
        focusFirstBox();
}

// The first resize comes before the dialog is visible: showing it gives the
// page's employee list the keyboard too, not the first button.
void Frmf::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    focusFirstBox();
}

// The note page has no branch here, so it keeps the focus Qt gives it.
void Frmf::focusFirstBox() {
    if (!m_frame1->isHidden())
        m_combo1->setFocus();
    else if (!m_frame2->isHidden())
        m_combo2->setFocus();
}

void Show_Frmf(ReLoginPage page) {
    Frmf dialog(page, MainWindowWidget());
    dialog.exec();
}

std::optional<SavedAttendanceNote> Show_AttendanceNote(const AttendanceNoteRequest &day) {
    Frmf dialog(ReLoginPage::AttendanceNote, MainWindowWidget(), day);
    dialog.exec();
    // savedNote lends a reference to a member; the return value is copied from it before the
    // dialog is destroyed.
    return dialog.savedNote();
}
