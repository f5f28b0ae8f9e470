/*
 * Shows one member's money or points on one of four pages and turns what is entered into a
 * document draft. The constructor builds all the pages, fills them from the member's cached values
 * and opens the page that fits the request; selectPage then swaps pages and holds the matching
 * mode word. OK runs readBoxes, a check and the draft builder in that order, then hands the draft
 * to the request's checkout callback or saves it directly. The boxes of all pages share one array,
 * m_boxes, indexed by box number.
 */
#include "members/frma.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "members/frmi.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/members.h"
#include "ui/wholetextentry.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Wider than the form's 6090 twips: the right-hand boxes of a page end at
// 120 + 4140 + 1800 and keep the left margin of 120 at the right.
constexpr int kWidth = 6180;
constexpr int kHeight = 5265;
constexpr int kStripHeight = 600;
constexpr int kPageTop = 1740;
// Pages end at 1740 + 2760 = 4500, which leaves 165 twips above the strip starting at 5265 - 600 =
// 4665.
constexpr int kPageHeight = 2760;
constexpr std::int64_t MemberLevelCodeType = 123;

const QColor kButtonColour{227, 227, 227};

// Index of a page in m_frames, m_tabs and m_remarks. The four pages must have the values 1 to 4,
// because selectPage walks these entries without a null test.
int slot(MemberMoneyPage page) { return static_cast<int>(page); }

// Sets two roles because a line edit paints its background with Base, while the dialog and the
// frames use Window.
void colourBack(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Sits 45 twips lower than the box it names, to line the caption up with the text inside the box.
void addLabel(QWidget *parent, const QString &caption, int left, int top) {
    auto *label = new QLabel(caption, parent);
    label->adjustSize();
    label->move(TwipsToPixels(left), TwipsToPixels(top + 45));
}

CommandButton *makeButton(const QString &caption, QWidget *parent, int left, int top) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(kButtonColour);
    button->setFont(UiFont(QStringLiteral("Tahoma"), 8.25));
    button->setGeometry(TwipsRect(left, top, 1095, 360));
    return button;
}

} // namespace

Frma::Frma(const MemberMoneyRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));
    colourBack(this, PanelColour);
    setWindowTitle(QStringLiteral("积分，充值"));

    // The tabs: recharge, withdrawal and balances by their rights; the
    // points tab in the recharge tab's place, shown with its page only.
    const struct {
        MemberMoneyPage page;
        const char *caption;
        int left;
    } tabs[] = {{MemberMoneyPage::Recharge, "会员充值", 120},
                {MemberMoneyPage::Withdrawal, "会员取款", 2190},
                {MemberMoneyPage::BalanceEdit, "余额修改", 4260},
                {MemberMoneyPage::PointsEdit, "积分修改", 120}};
    for (const auto &t : tabs) {
        auto *tab = new QPushButton(QString::fromUtf8(t.caption), this);
        tab->setCheckable(true);
        tab->setGeometry(TwipsRect(t.left, 240, 1500, 360));
        // Copied so that the click handler captures the page by value; the loop variable is gone
        // by the time a tab is clicked.
        const MemberMoneyPage page = t.page;
        connect(tab, &QPushButton::clicked, this, [this, page] { selectPage(page); });
        // This visibility stands when the opening page is None or is refused, since selectPage
        // then returns before it sets the tabs.
        tab->setVisible(page != MemberMoneyPage::PointsEdit && MayUsePage(page));
        m_tabs[slot(page)] = tab;
    }

    // The member.
    addLabel(this, QStringLiteral("会    员"), 120, 840);
    // Name and mobile need their own limits: the default of 8 characters would cut longer texts,
    // as a line edit's limit applies to setText too.
    m_boxes[1] = makeBox(this, 1, 960, 840, true, 50);
    addLabel(this, QStringLiteral("等    级"), 3180, 840);
    m_combo1 = new QComboBox(this);
    m_combo1->setGeometry(TwipsRect(4140, 840, 1800, 300));
    m_combo1->setEnabled(false);
    // Runs to the end of the cache instead of stopping at the first other type, so levels need not
    // lie together. A start of 0 or less skips the loop.
    for (int i = Codes().firstOfType(MemberLevelCodeType); i > 0 && i <= Codes().count(); ++i) {
        const CodeCacheEntry &e = Codes()[i];
        if (e.Z0 == MemberLevelCodeType && e.K1 > 0)
            m_combo1->addItem(e.S1);
    }
    m_combo1->addItem(QString());
    // A combo box selects its first item when one is added to an empty list, so the level has to
    // be cleared explicitly.
    m_combo1->setCurrentIndex(-1);
    addLabel(this, QStringLiteral("手    机"), 120, 1320);
    m_boxes[2] = makeBox(this, 2, 960, 1320, true, 100);

    // The pages: two columns, a caption at the left edge and at 3180, the
    // boxes at 960 and 4140; the remark below.
    const auto page = [this](MemberMoneyPage which, std::initializer_list<std::tuple<const char *, int, int, bool>> boxes,
                             int remarkTop) {
        QFrame *frame = makePage();
        m_frames[slot(which)] = frame;
        // Even positions go left and odd ones right, two to a row. Position 3 gives left 3180 and
        // top 3 / 2 * 480 = 480, with its box at 3180 + 960 = 4140.
        for (const auto &[caption, number, position, editable] : boxes) {
            const int left = position % 2 == 0 ? 0 : 3180;
            const int top = position / 2 * 480;
            addLabel(frame, QString::fromUtf8(caption), left, top);
            m_boxes[number] = makeBox(frame, number, left + 960, top, !editable);
        }
        addLabel(frame, QStringLiteral("备    注"), 0, remarkTop);
        auto *remark = new QLineEdit(frame);
        remark->setMaxLength(100);
        remark->setGeometry(TwipsRect(960, remarkTop, 4800, 300));
        m_remarks[slot(which)] = remark;
    };
    // Position 2 stays free for the amount combo placed below at 0, 480. Box 9 is read-only
    // because the bonus follows from the chosen amount.
    page(MemberMoneyPage::Recharge, {{"存款余额", 6, 0, false}, {"赠款余额", 7, 1, false}, {"赠送金额", 9, 3, false}}, 960);
    addLabel(m_frames[slot(MemberMoneyPage::Recharge)], QStringLiteral("本次充值"), 0, 480);
    m_combo2 = new QComboBox(m_frames[slot(MemberMoneyPage::Recharge)]);
    m_combo2->setGeometry(TwipsRect(960, 480, 1800, 300));
    for (const RechargeTier &tier : RechargeTierList(CurrentOptions()))
        m_combo2->addItem(tier.amount);
    m_combo2->setCurrentIndex(-1);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so box 9
    // stays empty until an amount is picked.
    connect(m_combo2, &QComboBox::activated, this, &Frma::Combo2_Click);
    page(MemberMoneyPage::Withdrawal,
         {{"存    款", 17, 0, false}, {"取出金额", 18, 2, true}, {"赠    款", 19, 1, false}, {"商议扣减", 20, 3, true}},
         960);
    page(MemberMoneyPage::BalanceEdit,
         {{"存    款", 15, 0, false}, {"修 改 为", 14, 1, true}, {"赠    款", 11, 2, false}, {"修 改 为", 10, 3, true}},
         960);
    page(MemberMoneyPage::PointsEdit, {{"积    分", 8, 0, false}, {"修 改 为", 5, 1, true}}, 480);

    // The bottom strip.
    auto *strip = new QLabel(this);
    strip->setGeometry(TwipsRect(0, kHeight - kStripHeight, kWidth, kStripHeight));
    strip->setScaledContents(true);
    // The picture is requested at the strip's size, so the geometry must be set first.
    strip->setPixmap(DialogStripPicture(strip->size()));
    const int buttonTop = kHeight - kStripHeight + 75;
    // Made after the strip, as later siblings lie on top. This button spans 5025 to 6120 and the
    // next one 3870 to 4965, which leaves 60 twips between them.
    m_end = makeButton(QStringLiteral("退出"), this, kWidth - 60 - 1095, buttonTop);
    m_ok = makeButton(QStringLiteral("确定"), this, kWidth - 120 - 2 * 1095, buttonTop);
    m_ps = makeButton(QStringLiteral("设置密码"), this, 60, buttonTop);
    // Depends on the request's mode, not on the page, so changing tabs neither shows nor hides it.
    m_ps->setVisible(request.mode == MemberMoneyMode::Recharge || request.mode == MemberMoneyMode::Withdrawal ||
                     request.mode == MemberMoneyMode::BalanceEdit);
    connect(m_ok, &QAbstractButton::clicked, this, &Frma::CMD_Ok_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frma::CMD_End_Click);
    connect(m_ps, &QAbstractButton::clicked, this, &Frma::CMD_PS_Click);

    // The member's cached values.
    const MemberMoneyShown shown = MemberMoneyShownOf(request.memberKey);
    if (shown.found) {
        m_boxes[1]->setText(shown.name);
        m_boxes[2]->setText(shown.mobile);
        // Boxes 5, 9, 18 and 20 are left out: the new points, the bonus and both withdrawal
        // amounts start empty.
        for (int number : {6, 7, 8, 10, 11, 14, 15, 17, 19})
            m_boxes[number]->setText(shown.boxes.box(number));
        const int level = m_combo1->findText(shown.level);
        // An empty level would match the blank item added last, so it is tested separately; an
        // unknown level leaves the combo without a selection.
        if (!shown.level.isEmpty() && level >= 0)
            m_combo1->setCurrentIndex(level);
    }
    // Must follow the building of the frames, tabs and password button, all of which selectPage
    // uses without testing them.
    selectPage(OpeningPage(request.mode));
    CentreDialog(this, nullptr, 0);
}

Frma::~Frma() = default;

// All pages occupy the same rectangle and start hidden; positions inside are relative to the
// frame, so a box at 4140 appears at 4260 in the dialog.
QFrame *Frma::makePage() {
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(TwipsRect(120, kPageTop, kWidth - 240, kPageHeight));
    colourBack(frame, PanelColour);
    frame->hide();
    return frame;
}

QLineEdit *Frma::makeBox(QWidget *parent, int number, int left, int top, bool readOnly, int maxLength) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setGeometry(TwipsRect(left, top, 1800, 300));
    box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    if (readOnly)
        colourBack(box, MarkColour);
    else
        SelectWholeTextOnEntry(box); // typed over, never added to
    return box;
}

QFrame *Frma::Frame(MemberMoneyPage page) const { return page == MemberMoneyPage::None ? nullptr : m_frames[slot(page)]; }
QPushButton *Frma::Tab(MemberMoneyPage page) const { return page == MemberMoneyPage::None ? nullptr : m_tabs[slot(page)]; }
QLineEdit *Frma::Remark(MemberMoneyPage page) const {
    return page == MemberMoneyPage::None ? nullptr : m_remarks[slot(page)];
}

void Frma::selectPage(MemberMoneyPage page) {
    // Points and None pass without a rights check here. A refused page changes nothing: the
    // current page and its mode word stay.
    if (page != MemberMoneyPage::PointsEdit && page != MemberMoneyPage::None && !MayUsePage(page))
        return;
    m_page = page;
    // Ends the previous page's mode word before the early return, so None holds no word.
    m_modeWord.reset();
    if (page == MemberMoneyPage::None)
        return;
    m_modeWord.emplace(ModeWords{MemberMoneyModeWord(page), std::nullopt, std::nullopt});
    setWindowTitle(MemberMoneyModeWord(page));
    for (int i = 1; i < static_cast<int>(m_frames.size()); ++i) {
        m_frames[i]->setVisible(i == slot(page));
        // A click has already toggled the checkable tab; without this, clicking the current page's
        // tab would leave it unchecked.
        m_tabs[i]->setChecked(i == slot(page));
    }
    const bool points = page == MemberMoneyPage::PointsEdit;
    m_tabs[slot(MemberMoneyPage::PointsEdit)]->setVisible(points);
    // The points page hides the money tabs and the money pages hide the points tab, so the user
    // cannot cross between the two groups.
    for (MemberMoneyPage money : {MemberMoneyPage::Recharge, MemberMoneyPage::Withdrawal, MemberMoneyPage::BalanceEdit})
        m_tabs[slot(money)]->setVisible(!points && MayUsePage(money));
    if (page == MemberMoneyPage::Recharge) {
        // Cache indexes count from 1; for a member not found the button keeps its caption.
        const int index = Find_ZLKHIndex(m_request.memberKey);
        if (index > 0)
            m_ps->setCaption(QString(Members()[index].MIMA).isEmpty() ? QStringLiteral("设置密码")
                                                                      : QStringLiteral("修改密码"));
    }
}

void Frma::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_page == MemberMoneyPage::Recharge)
        m_combo2->setFocus();
}

// Writes the bonus for the chosen amount into box 9, from where readBoxes takes it into the draft.
void Frma::Combo2_Click() { m_boxes[9]->setText(RechargeBonus(CurrentOptions(), m_combo2->currentText())); }

MemberMoneyDraft Frma::readBoxes() const {
    MemberMoneyDraft boxes;
    boxes.combo = m_combo2->currentText();
    // Collects the boxes of all pages, hidden ones included. Numbers 12, 13 and 16 have no box,
    // hence the null test.
    for (int number = 5; number <= 20; ++number)
        if (m_boxes[number])
            boxes.boxes[number] = m_boxes[number]->text();
    if (QLineEdit *remark = Remark(m_page))
        boxes.remark = remark->text();
    return boxes;
}

void Frma::CMD_Ok_Click() {
    if (m_page == MemberMoneyPage::None)
        return;
    MemberMoneyDraft boxes = readBoxes();
    if (const std::optional<MemberMoneyRefusal> refusal = CheckMemberMoney(m_page, boxes)) {
        ShowMessage(refusal->text, QStringLiteral("H"));
        // The amount combo has no box number, so a refusal with box 0 points to it. A widget on a
        // hidden page is not given the focus.
        QWidget *focus = refusal->box > 0 ? static_cast<QWidget *>(m_boxes[refusal->box]) : m_combo2;
        if (focus && focus->isVisible())
            focus->setFocus();
        return;
    }
    // Written back after the check, so that the page shows the amount the document below is built
    // from.
    m_boxes[18]->setText(boxes.box(18));
    const DocumentDraft draft = MemberMoneyDocumentDraft(m_page, m_request.till, boxes, CurrentOptions());
    SaveResult<> done;
    switch (m_page) {
    case MemberMoneyPage::Recharge:
    case MemberMoneyPage::Withdrawal:
        // Without a callback the outcome is that of a default SaveResult, the same as m_result's
        // initial value.
        done.outcome = m_request.checkout ? m_request.checkout(draft).outcome : SaveResult<>().outcome;
        break;
    case MemberMoneyPage::BalanceEdit: {
        // The password comes before the save, and a failed check leaves the dialog open. A member
        // without a password passes without being asked.
        const bool given = WithModeWords({DialogPurpose::PasswordCheckMode, std::nullopt, std::nullopt},
                                         [this] { return CheckMemberPassword(m_request.memberKey); });
        if (!given)
            return;
        done.outcome = SaveMemberMoneyDirect(draft).outcome;
        break;
    }
    case MemberMoneyPage::PointsEdit:
        done.outcome = SaveMemberMoneyDirect(draft).outcome;
        break;
    case MemberMoneyPage::None: return;
    }
    if (!done.saved())
        return;
    // Assigned only after a save, so leaving the dialog after a failed attempt still returns the
    // initial result.
    m_result = done;
    accept();
}

bool PasswordChangeAsksCurrent(std::int64_t memberKey) {
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0 || QString(Members()[index].MIMA).isEmpty())
        return false;
    // Only a value above 0 counts as holding the right.
    return HasRight(RightMemberBalanceEdit) <= 0;
}

// Asks for the current password first where required, and stops if that is cancelled. Each step
// runs under its own mode word, and neither touches m_result or the boxes.
void Frma::CMD_PS_Click() {
    const std::int64_t member = m_request.memberKey;
    if (PasswordChangeAsksCurrent(member) &&
        !WithModeWords({DialogPurpose::PasswordCheckMode, std::nullopt, std::nullopt},
                       [member] { return Show_Frmi({MemberPasswordPage::Verify, member}); }))
        return;
    WithModeWords({DialogPurpose::SetPasswordMode, std::nullopt, std::nullopt},
                  [member] { Show_Frmi({MemberPasswordPage::Set, member}); });
}

void Frma::CMD_End_Click() { reject(); }

SaveResult<> Show_Frma(const MemberMoneyRequest &request) {
    Frma dialog(request, MainWindowWidget());
    dialog.exec();
    // This result() is the dialog's own and hides QDialog's integer one, so the caller gets the
    // save's outcome.
    return dialog.result();
}
