/*
 * Runs one reusable modal dialog that edits either a member or a supplier. Open_Frm3 creates it if
 * needed, prepare resets the boxes and shows the page for the request's kind, and load fills them
 * from the member cache when an existing party is changed. Saving reads the boxes into a
 * PartyForm, checks it, settles the number and stores it; the result waits in m_saved until
 * Open_Frm3 hands it back. The context set by prepare steers the later steps, so prepare has to
 * run before each showing.
 */
#include "members/frm3.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/members.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>

namespace {

// Wider than the form's 9960 twips: the lists of the right-hand column show
// a seeded name of four characters (钻石会员) whole beside their arrow.
constexpr int kWidth = 10260;
// The right-hand lists start at 8700 and end at 8700 + 1440 = 10140, which leaves a margin of 120
// before the form's edge.
constexpr int kRightListWidth = 1440;
constexpr int kHeight = 3540;
constexpr int kFrameTop = 570;
// The remark box closes both pages: it starts at 900 and is 885 high, so it ends at 1785, the
// page's height. Change these together.
constexpr int kFrameHeight = 1785;
constexpr int kStripHeight = 585;
constexpr std::int64_t MemberLevelCodeType = 123;
constexpr std::int64_t SupplierClassCodeType = 124;

// The status lists offer these two texts and form compares the chosen one with InUse, so both
// places must go on using the constants.
const QString InUse = QStringLiteral("使用");
const QString Stopped = QStringLiteral("停用");

// Owned by the main window when there is one, so it goes with it.
QPointer<Frm3> g_frm3;

// Both roles are set because frames and dialogs paint their background with Window and text boxes
// with Base. Without the automatic fill a plain child widget would not paint the colour.
void colourBack(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *label(QWidget *parent, const QString &caption, int left, int top, const QColor &colour = Qt::black) {
    auto *l = new QLabel(caption, parent);
    l->setFont(UiFont(QStringLiteral("宋体"), 10.5));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    l->adjustSize();
    // The caption sits 45 twips lower than the given top, so that callers can pass the same top as
    // for the box beside it.
    l->move(TwipsToPixels(left), TwipsToPixels(top + 45));
    return l;
}

QLineEdit *lineBox(QWidget *parent, int left, int top, int width, int maxLength) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(TwipsRect(left, top, width, 315));
    box->setMaxLength(maxLength);
    return box;
}

QComboBox *listBox(QWidget *parent, int left, int top, int width) {
    auto *combo = new QComboBox(parent);
    combo->setGeometry(TwipsRect(left, top, width, 315));
    return combo;
}

QPlainTextEdit *remarkBox(QWidget *parent) {
    auto *box = new QPlainTextEdit(parent);
    box->setGeometry(TwipsRect(1080, 900, kWidth - 1080 - 120, 885));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// Both pages take the same rectangle below the top row, so only one of them may be visible at a
// time; prepare sees to that.
QFrame *page(QWidget *parent) {
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(TwipsRect(0, kFrameTop, kWidth, kFrameHeight));
    colourBack(frame, PanelColour);
    return frame;
}

void statusItems(QComboBox *combo) {
    combo->addItems({InUse, Stopped});
    combo->setCurrentIndex(0);
}

void fillList(QComboBox *combo, const QStringList &items) {
    combo->clear();
    combo->addItems(items);
}

// A stored text into a box: the box's limit holds for typing only, so a
// longer stored text is shown whole and saved unchanged.
void setBoxText(QLineEdit *box, const QString &text, int limit) {
    // The limit has to be raised before the text is set, or setText would cut it. With a limit of
    // 10, a stored text of 14 characters gives the box room for 14, and a short text puts the
    // limit back to 10.
    box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    box->setText(text);
}

// The 200 characters a remark box holds.
QString remarkOf(const QPlainTextEdit *box) { return box->toPlainText().left(200); }

} // namespace

// Builds the top row, both pages and the strip once, from positions in twips. Whatever depends on
// the request, such as captions, limits, levels and the visible page, is left to prepare.
Frm3::Frm3(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    setFont(UiFont(QStringLiteral("宋体"), 10.5));
    colourBack(this, PanelColour);
    const QColor blue(0, 0, 255);

    // The top row.
    label(this, QStringLiteral("编    号"), 120, 120, blue);
    // Read-only: a stored number of any length shows whole.
    m_number = lineBox(this, 1080, 135, 1305, 32767);
    m_number->setReadOnly(true);
    m_number->setFrame(false);
    m_number->setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
    colourBack(m_number, PanelColour);
    m_nameLabel = label(this, QStringLiteral("姓    名"), 2580, 120, blue);
    m_name = lineBox(this, 3540, 120, 1380, 10);
    m_mobileLabel = label(this, QStringLiteral("手    机"), 5040, 120);
    m_mobile = lineBox(this, 6000, 120, 1620, 11);
    m_mobile->setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
    // textChanged also fires when code sets the text, which is why prepare and load block the
    // box's signals while they fill it.
    connect(m_mobile, &QLineEdit::textChanged, this, &Frm3::Text2_Change);
    m_levelLabel = label(this, QStringLiteral("等    级"), 7740, 120);
    m_level = listBox(this, 8700, 120, kRightListWidth);

    // The member page.
    m_memberFrame = page(this);
    label(m_memberFrame, QStringLiteral("生    日"), 120, 0);
    m_birthKind = listBox(m_memberFrame, 1080, 0, 1230);
    m_birthMonth = listBox(m_memberFrame, 2370, 0, 1230);
    m_birthDay = listBox(m_memberFrame, 3660, 0, 1230);
    m_birthKind->addItems(BirthdayKinds());
    m_birthKind->setCurrentIndex(0);
    // The month and day lists need a first filling here. The signal connected next is activated,
    // which fires only for a user's choice, so code that sets the kind must call Combo3_Click
    // itself.
    Combo3_Click();
    connect(m_birthKind, &QComboBox::activated, this, &Frm3::Combo3_Click);
    label(m_memberFrame, QStringLiteral("性    别"), 5040, 0);
    m_sex = listBox(m_memberFrame, 6000, 0, 1620);
    m_sex->addItems({QStringLiteral("女"), QStringLiteral("男")});
    m_sex->setCurrentIndex(0);
    label(m_memberFrame, QStringLiteral("注册店铺"), 7740, 0);
    m_shop = listBox(m_memberFrame, 8700, 0, kRightListWidth);
    // This shop first and chosen; filled once.
    m_shop->addItem(Get_ZLK1Name(ShopCodeType, Startup().ThisShopId));
    // The cache counts from 1, and an index of 0 means there is no shop entry. Z0 is tested on
    // each entry up to the end, so the shops need not stand together. This shop is skipped because
    // it was added above.
    for (int i = Codes().firstOfType(ShopCodeType); i > 0 && i <= Codes().count(); ++i) {
        const CodeCacheEntry &e = Codes()[i];
        if (e.Z0 == ShopCodeType && e.K1 > 0 && e.K1 != Startup().ThisShopId)
            m_shop->addItem(e.S1);
    }
    m_shop->setCurrentIndex(0);
    label(m_memberFrame, QStringLiteral("积    分"), 120, 450);
    m_points = lineBox(m_memberFrame, 1080, 450, 1305, 20);
    label(m_memberFrame, QStringLiteral("存    款"), 2580, 450);
    m_deposit = lineBox(m_memberFrame, 3540, 450, 1305, 20);
    label(m_memberFrame, QStringLiteral("赠    款"), 5040, 450);
    m_gift = lineBox(m_memberFrame, 6000, 450, 1620, 20);
    // The three balances are for reading only: load shows them from the cache, and form does not
    // collect them.
    for (QLineEdit *balance : {m_points, m_deposit, m_gift}) {
        balance->setReadOnly(true);
        balance->setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
        colourBack(balance, MarkColour);
    }
    label(m_memberFrame, QStringLiteral("状    态"), 7740, 450, blue);
    m_memberStatus = listBox(m_memberFrame, 8700, 450, kRightListWidth);
    statusItems(m_memberStatus);
    label(m_memberFrame, QStringLiteral("备    注"), 120, 900);
    m_memberRemark = remarkBox(m_memberFrame);

    // The supplier page.
    m_supplierFrame = page(this);
    label(m_supplierFrame, QStringLiteral("联系信息"), 120, 0);
    // The limits of this page's text boxes appear again in prepare and load, which set them anew
    // with each text; a change here alone would not last.
    m_contact = lineBox(m_supplierFrame, 1080, 0, 3780, 100);
    label(m_supplierFrame, QStringLiteral("地    址"), 5040, 0);
    m_address = lineBox(m_supplierFrame, 6000, 0, kWidth - 6000 - 120, 50);
    label(m_supplierFrame, QStringLiteral("银行账号"), 120, 450);
    m_bank = lineBox(m_supplierFrame, 1080, 450, 6540, 50);
    label(m_supplierFrame, QStringLiteral("状    态"), 7740, 450, blue);
    m_supplierStatus = listBox(m_supplierFrame, 8700, 450, kRightListWidth);
    statusItems(m_supplierStatus);
    label(m_supplierFrame, QStringLiteral("备    注"), 120, 900);
    m_supplierRemark = remarkBox(m_supplierFrame);
    m_supplierFrame->hide();

    // The bottom strip.
    auto *strip = new QLabel(this);
    // The strip is created before the buttons and the notice, so these later siblings lie on top
    // of the picture.
    strip->setGeometry(TwipsRect(0, kHeight - kStripHeight, kWidth, kStripHeight));
    strip->setScaledContents(true);
    strip->setPixmap(DialogStripPicture(strip->size()));
    const auto button = [this](const QString &caption, int left) {
        auto *b = new CommandButton(caption, this);
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->setGeometry(TwipsRect(left, kHeight - kStripHeight + 75, 1800, 450));
        return b;
    };
    // Counted from the right edge: this button starts at 10260 - 60 - 1800 = 8400, and 保存 at 6540,
    // ending at 8340, which leaves 60 between them.
    m_end = button(QStringLiteral("退出"), kWidth - 60 - 1800);
    m_save = button(QStringLiteral("保存"), kWidth - 120 - 3600);
    connect(m_save, &QAbstractButton::clicked, this, &Frm3::CMD_Save_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frm3::CMD_End_Click);
    m_notice = new QLabel(this);
    m_notice->setFont(UiFont(QStringLiteral("Arial"), 12));
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, DarkRedColour);
    m_notice->setPalette(red);
    m_notice->setGeometry(TwipsRect(120, kHeight - kStripHeight + 135, 5400, 360));

    // The number box shows the series' next number as it is read.
    InstallDocNumberTarget(DocNumberTarget::PartyEditorNumber, [this](const QString &n) { m_number->setText(n); });
}

// The installed function holds this editor's pointer, so an empty one takes its place before the
// number box is gone.
Frm3::~Frm3() { InstallDocNumberTarget(DocNumberTarget::PartyEditorNumber, {}); }

void Frm3::fillLevels() {
    m_level->clear();
    FillCodeCombo(m_level, m_context.supplier ? SupplierClassCodeType : MemberLevelCodeType, true, 0, false, false);
    // Nothing is chosen at first; prepare may pick the default class for members, and load the
    // party's own.
    m_level->setCurrentIndex(-1);
}

// The context comes first, since fillLevels and the branches below read it. Loading comes last, so
// that stored values go over the cleared boxes and not the other way round.
void Frm3::prepare(const PartyEditorRequest &request) {
    m_request = request;
    m_context = PartyContextOf(request);
    m_saved.reset();
    setWindowTitle(*m_context.words.screen);
    const bool supplier = m_context.supplier;
    m_number->setText(QString());
    // The next number reaches the box through the function installed in the constructor. For an
    // existing party, load writes the stored number over it.
    NextDocNumber(m_context.series);
    m_name->clear();
    m_levelLabel->setText(supplier ? QStringLiteral("分    类") : QStringLiteral("等    级"));
    fillLevels();
    if (supplier) {
        m_nameLabel->setText(QStringLiteral("名    称"));
        m_name->setMaxLength(30);
        // With the mobile box hidden, the name box stretches to 120 twips before the level
        // caption: 7740 - 120 - 3540 = 4080 wide.
        m_name->setGeometry(TwipsRect(3540, 120, 7740 - 120 - 3540, 315));
        m_mobileLabel->hide();
        m_mobile->hide();
        m_level->setEnabled(true);
        setBoxText(m_contact, QString(), 100);
        setBoxText(m_address, QString(), 50);
        setBoxText(m_bank, QString(), 50);
        m_supplierStatus->setCurrentIndex(0);
        m_supplierRemark->clear();
        m_supplierFrame->show();
        m_memberFrame->hide();
    } else {
        m_nameLabel->setText(QStringLiteral("姓    名"));
        // This also takes back a higher limit that setBoxText may have left for a long stored
        // name.
        m_name->setMaxLength(10);
        m_name->setGeometry(TwipsRect(3540, 120, 1380, 315));
        m_mobileLabel->show();
        m_mobile->show();
        // Clearing the box is not typing, so Text2_Change must not run, beep or set a notice.
        m_mobile->blockSignals(true);
        setBoxText(m_mobile, QString(), 11);
        m_mobile->blockSignals(false);
        // Without this right the level is shown but cannot be changed by hand. The supplier branch
        // has to enable the list again, because both kinds share it.
        m_level->setEnabled(HasRight(RightMemberLevelEdit) > 0);
        const QString defaultClass = CurrentOptions().memberClassText(0);
        if (CurrentOptions().checked(OptionCheck::NewMemberDefaultClass) && !defaultClass.isEmpty())
            SelectComboItem(m_level, defaultClass);
        // For kinds 0 and 1 the last entry is the blank one added by Combo3_Click, so the birthday
        // starts out unchosen.
        m_birthMonth->setCurrentIndex(m_birthMonth->count() - 1);
        m_birthDay->setCurrentIndex(m_birthDay->count() - 1);
        m_sex->setCurrentIndex(0);
        m_points->clear();
        m_deposit->clear();
        m_gift->clear();
        m_memberStatus->setCurrentIndex(0);
        m_memberRemark->clear();
        m_memberFrame->show();
        m_supplierFrame->hide();
    }
    // This has to stand before load, which hides the button again when the party cannot be found.
    m_save->setVisible(request.canSave);
    m_partyMissing = false;
    m_notice->clear();
    m_notice->setVisible(m_context.adding);
    if (!m_context.adding)
        load(request);
}

void Frm3::load(const PartyEditorRequest &request) {
    int index = request.cacheIndex;
    // The index in the request counts only if it lies in the cache and its entry has the requested
    // ID and a positive K1. The range is tested first, since the entry is read right after.
    // Otherwise the whole cache is searched by ID; index 0, for example, goes straight to the
    // search.
    if (index <= 0 || index > Members().count() || Members()[index].ID != request.id || Members()[index].K1 <= 0) {
        index = 0;
        for (int i = 1; i <= Members().count() && index == 0; ++i)
            if (Members()[i].ID == request.id && Members()[i].K1 > 0)
                index = i;
    }
    // A party that is no longer there is not saved over with empty boxes.
    m_partyMissing = index == 0;
    // Hiding the button is only the visible half; CMD_Save_Click tests the flag too, as it can be
    // called directly.
    if (m_partyMissing) {
        m_save->hide();
        return;
    }
    const MemberCacheEntry &e = Members()[index];
    m_number->setText(e.BAHA);
    setBoxText(m_name, e.MICE, m_context.supplier ? 30 : 10);
    m_sex->setCurrentIndex(e.KHXB == 1 ? 1 : 0);
    const std::int64_t levelType = m_context.supplier ? SupplierClassCodeType : MemberLevelCodeType;
    // The stored level is a key, so it is turned into its name to find the list entry. A key below
    // 1 selects nothing here.
    if (e.FELE >= 1)
        SelectComboItem(m_level, Get_ZLK1Name(levelType, e.FELE));
    if (!m_context.supplier) {
        if (const std::optional<BirthdayChoice> birthday = ParseBirthdayKey(e.SHRI)) {
            m_birthKind->setCurrentIndex(birthday->kind);
            // Setting the kind by code does not fire activated, so the lists are rebuilt by hand.
            // This must come before the month and day are chosen, because refilling discards the
            // choice.
            Combo3_Click();
            if (birthday->month >= 0)
                m_birthMonth->setCurrentIndex(birthday->month);
            if (birthday->day >= 0)
                m_birthDay->setCurrentIndex(birthday->day);
        }
        SetComboText(m_shop, Get_ZLK1Name(ShopCodeType, e.CB));
        m_points->setText(NumberText(e.JIFE));
        m_deposit->setText(FormatNumberValue(e.CZHI));
        m_gift->setText(FormatNumberValue(e.SOQU));
    }
    // The boxes from here on are filled with no regard to the kind, apart from the status. That
    // does no harm to a save, since form reads only the boxes of the current kind.
    m_mobile->blockSignals(true);
    setBoxText(m_mobile, e.LXRM, 11);
    m_mobile->blockSignals(false);
    setBoxText(m_contact, e.LXDH, 100);
    setBoxText(m_address, e.DIZI, 50);
    setBoxText(m_bank, e.YHZH, 50);
    (m_context.supplier ? m_supplierStatus : m_memberStatus)->setCurrentIndex(e.BDTY == 0 ? 0 : 1);
    m_memberRemark->setPlainText(e.BZXX);
    m_supplierRemark->setPlainText(e.BZXX);
}

// Refills the months and days for the chosen kind, which drops the earlier choice of both. Kinds 0
// and 1 get a blank entry at the end, so that a month or day can be left open.
void Frm3::Combo3_Click() {
    const int kind = m_birthKind->currentIndex();
    fillList(m_birthMonth, BirthdayMonths(kind));
    fillList(m_birthDay, BirthdayDays(kind));
    if (kind == 0 || kind == 1) {
        m_birthMonth->addItem(QString());
        m_birthDay->addItem(QString());
    }
}

// Gives its notice while typing, and only for a new party. A notice from MobileNotice beeps and is
// shown; a filled box without one clears the old notice.
void Frm3::Text2_Change() {
    if (!m_context.adding)
        return;
    if (const std::optional<QString> notice = MobileNotice(m_mobile->text())) {
        QApplication::beep();
        m_notice->setText(*notice);
    } else if (!m_mobile->text().trimmed().isEmpty()) {
        m_notice->clear();
    }
}

// Collects only what belongs to the current kind; the fields of the other kind keep the defaults
// of PartyForm, whatever their hidden boxes still hold.
PartyForm Frm3::form() const {
    PartyForm f;
    f.supplier = m_context.supplier;
    f.number = m_number->text();
    f.name = m_name->text();
    f.level = m_level->currentText();
    if (f.supplier) {
        f.contact = m_contact->text();
        f.address = m_address->text();
        f.bank = m_bank->text();
        // Any text other than InUse counts as stopped, an empty choice included.
        f.stopped = m_supplierStatus->currentText() != InUse;
        f.remark = remarkOf(m_supplierRemark);
    } else {
        f.mobile = m_mobile->text();
        // The birthday key is built from list positions, not texts, so the order of the three
        // lists matters.
        f.birthday = BirthdayKeyOf(m_birthKind->currentIndex(), m_birthMonth->currentIndex(), m_birthDay->currentIndex());
        f.sex = m_sex->currentIndex();
        f.shop = m_shop->currentText();
        f.stopped = m_memberStatus->currentText() != InUse;
        f.remark = remarkOf(m_memberRemark);
    }
    return f;
}

void Frm3::focusBox(PartyBox box) {
    switch (box) {
    case PartyBox::Name: m_name->setFocus(); break;
    case PartyBox::Mobile: m_mobile->setFocus(); break;
    case PartyBox::Contact: m_contact->setFocus(); break;
    case PartyBox::Address: m_address->setFocus(); break;
    case PartyBox::Bank: m_bank->setFocus(); break;
    case PartyBox::None: break;
    }
}

void Frm3::CMD_Save_Click() {
    // The add right of the screen, as its 新增 needs, on every route.
    if (!m_request.canSave || m_partyMissing || HasRight(m_context.supplier ? RightSuppliersAdd : RightCustomersAdd) <= 0)
        return;
    const PartyForm typed = form();
    // A refusal returns before a number is settled, and the editor stays open with the focus in
    // the box at fault.
    if (const PartyBox box = CheckPartyForm(m_context, typed); box != PartyBox::None) {
        focusBox(box);
        return;
    }
    PartyForm numbered = typed;
    // The number may come back different from the one shown, so the box is brought up to date
    // before the save and keeps the new number even if that save fails.
    numbered.number = Check_BAHA(m_context, typed.number);
    m_number->setText(numbered.number);
    PartyListValues shown;
    if (!m_context.supplier)
        shown.birthdayText = BirthdayListText(m_birthKind->currentIndex(), m_birthMonth->currentIndex(),
                                              m_birthDay->currentIndex());
    // These texts go to the save beside the form, which has no fields filled for them.
    shown.points = m_points->text();
    shown.deposit = m_deposit->text();
    shown.gift = m_gift->text();
    const SaveResult<SavedParty> result = Save_ZLKH(m_context, m_request.id, numbered, shown);
    // A rolled back save leaves the editor open for another try. Any other outcome closes it, but
    // only a real save sets m_saved, so the caller can tell the two apart.
    if (result.rolledBack())
        return;
    if (result.saved())
        m_saved = result.value;
    CMD_End_Click();
}

// Hiding ends the modal loop in Open_Frm3 while the editor lives on for the next use. The focus is
// moved to the name first, since showEvent does so only when that box is empty.
void Frm3::CMD_End_Click() {
    m_name->setFocus();
    m_name->setCursorPosition(100);
    hide();
}

void Frm3::closeEvent(QCloseEvent *event) {
    // The event is refused so that closing the window takes the same way out as the 退出 button.
    event->ignore();
    CMD_End_Click();
}

void Frm3::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_name->text().isEmpty())
        m_name->setFocus();
}

// The guarded pointer turns null by itself when the editor is deleted, also when the main window
// takes it along.
Frm3 *TheFrm3() { return g_frm3.data(); }

void Load_Frm3() {
    if (!g_frm3)
        g_frm3 = new Frm3(MainWindowWidget());
}

// Deleting null does nothing, so this may be called without an editor; the next Load_Frm3 then
// builds a new one.
void Unload_Frm3() { delete g_frm3.data(); }

std::optional<SavedParty> Open_Frm3(const PartyEditorRequest &request) {
    Load_Frm3();
    Frm3 &editor = *g_frm3;
    // The scope object lives until the function returns, so the mode words hold through
    // preparation and the whole modal loop.
    const ModeWordScope words(PartyContextOf(request).words);
    editor.prepare(request);
    CentreDialog(&editor, nullptr, 0);
    editor.exec();
    // The result is copied out, so the reset in the next prepare does not touch what the caller
    // received. It is empty when the editor was left without a save.
    return editor.saved();
}
