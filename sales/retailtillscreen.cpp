/*
 * Runs the till: builds the widgets of the retail sale, then turns scan box entries, header
 * buttons and toolbar buttons into commands on the line grid and the sale's header. An entry goes
 * from the key filter to ParseScanCommand and on to a command; the line commands hand their result
 * to finish, which refreshes the totals and the scan box. The lines live in m_lines and the
 * figures in the document header; headerChanged copies the header to the widgets and has to follow
 * a direct edit of it. m_ledger carries sums and numbering from one scan to the next.
 */
#include "sales/retailtillscreen.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "core/linegridcolumns.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/savecontext.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "sales/frm9.h"
#include "sales/retailcheckout.h"
#include "sales/retaillinekinds.h"
#include "sales/retaillines.h"
#include "sales/retaillookups.h"
#include "sales/retailpickedline.h"
#include "sales/retailpricing.h"
#include "sales/retailtotals.h"
#include "sales/scancommand.h"
#include "sales/tillscan.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using P = TillPart;

namespace {

// The parts double as indices into m_labels and m_buttons, so one plan from PlanTillLayout can
// place both kinds of widget.
constexpr int Index(TillPart part) { return static_cast<int>(part); }

// The header buttons' look.
const QColor ButtonBack{227, 227, 227};
const QColor ScanBack{255, 224, 192};

struct CaptionText {
    TillPart part;
    const char16_t *text;
};
const CaptionText Captions[] = {
    {P::NumberCaption, u"单号:"}, {P::DateCaption, u"日期:"},     {P::EmployeeCaption, u"员工:"},
    {P::MemberCaption, u"会员:"}, {P::PointsCaption, u"积分:"},   {P::DepositCaption, u"存款:"},
    {P::GiftCaption, u"赠款:"},   {P::RemarkCaption, u"备注:"},   {P::ReceivableCaption, u"应 收:"},
    {P::ReceivedCaption, u"实 收:"},
};

// Focus or a click that reaches the grid goes back to the scan box.
class FocusToScanBox : public QObject {
public:
    FocusToScanBox(QObject *parent, std::function<void()> back) : QObject(parent), m_back(std::move(back)) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The event is passed on after the callback, so the grid still handles its own focus
        // change.
        if (event->type() == QEvent::FocusIn)
            m_back();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_back;
};

// The scan box's keys without Shift, Ctrl or Alt: Enter runs the entry,
// Up and Down move the selection.
class ScanBoxKeys : public QObject {
public:
    ScanBoxKeys(QObject *parent, RetailTillScreen &till) : QObject(parent), m_till(till) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Combinations are left to the box itself, which keeps its editing shortcuts. The keypad's
        // Enter carries only the keypad modifier, which is not tested here, so it works like
        // Return.
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!InputBlocked())
                m_till.ParseScanCommand();
            // Swallowed also while input is blocked; otherwise the key would go on to the box and
            // its parents.
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!InputBlocked())
                m_till.MoveRetailSelection(key->key() == Qt::Key_Up);
            return true;
        default: return false;
        }
    }

private:
    RetailTillScreen &m_till;
};

// Tag, caption and colour are written together, so a button shows one state of its header field
// and not a mixture of old and new.
void showField(CommandButton *button, const DocumentHeader &header, const HeaderField &field) {
    button->setTag(field.tag);
    button->setCaption(field.caption);
    button->setForeColour(HeaderForeColour(header, field));
}

} // namespace

// Creates the widgets once and gives them m_frame as parent, which therefore owns them, the event
// filters included. The connections take m_frame as their context and end with it. Positions, the
// grid's columns and the header's first values are left to build.
RetailTillScreen::RetailTillScreen(ScreenHost &host)
    : DocumentScreen(ScreenId::RetailSale, DocumentKind::RetailSale),
      m_frame(host.NewScreenFrame(QStringLiteral("FrmLS"))) {
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, PanelColour);
    m_frame->setPalette(colours);

    m_view = new GridView(m_frame);
    m_view->setObjectName(QStringLiteral("GridLS"));
    m_view->setModel(&m_lines);
    ConnectGridChrome(m_view, host.PB1());
    // The cells are not typed into; they change only through the code that writes to m_lines.
    m_lines.setReadOnly(true);
    auto *focusBack = new FocusToScanBox(m_frame, [this] { Focus_txtSM_LS(); });
    m_view->installEventFilter(focusBack);
    // The view and its viewport are separate objects, and an event filter sees only what is sent
    // to the object it is installed on, so both need it.
    m_view->viewport()->installEventFilter(focusBack);
    QObject::connect(m_view, &GridView::click, m_frame, [this](int, int) { Focus_txtSM_LS(); });

    for (const CaptionText &c : Captions) {
        auto *caption = new QLabel(QString::fromUtf16(c.text), m_frame);
        caption->setFont(UiFont(QStringLiteral("宋体"), 10.5));
        m_labels[Index(c.part)] = caption;
    }
    for (const TillPart part : {P::Receivable, P::Received}) {
        auto *amount = new QLabel(m_frame);
        amount->setFont(UiFont(QStringLiteral("宋体"), 24, true));
        amount->setObjectName(part == P::Receivable ? QStringLiteral("Labelx36") : QStringLiteral("Labelx39"));
        m_labels[Index(part)] = amount;
    }
    m_sale = new QLabel(m_frame);
    m_sale->setObjectName(QStringLiteral("Labelx37"));
    // Stays hidden, yet headerChanged keeps its text equal to the sale's total.
    m_sale->hide();

    const struct {
        TillPart part;
        const char *name;
        double points;
    } buttons[] = {{P::Number, "butLS_DH", 12},  {P::Date, "butLS_DT", 12},       {P::Employee, "butLS_YG", 10.5},
                   {P::Member, "butLS_HY", 10.5}, {P::Points, "butLS_JF", 10.5},  {P::Deposit, "butLS_ZS", 10.5},
                   {P::Gift, "butLS_CZ", 10.5},   {P::Remark, "butLS_BZ", 10.5}};
    for (const auto &b : buttons) {
        auto *button = new CommandButton(m_frame);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(UiFont(QStringLiteral("Arial"), b.points));
        button->setButtonStyle(3);
        button->setColourScheme(2);
        button->setBackColour(ButtonBack);
        m_buttons[Index(b.part)] = button;
    }
    m_shop = new CommandButton(m_frame);
    m_shop->setObjectName(QStringLiteral("butLS_BR"));
    // Hidden as well; it carries the shop's tag and caption from the header.
    m_shop->hide();

    // The number box holds the number; the button in front of it shows it.
    m_numberBox = new QLineEdit(m_frame);
    m_numberBox->setObjectName(QStringLiteral("txtDH_LS"));
    m_numberBox->setReadOnly(true);
    m_numberBox->setFrame(false);
    m_numberBox->setFocusPolicy(Qt::NoFocus);
    m_numberBox->setFont(UiFont(QStringLiteral("Arial"), 12));
    QPalette numberColours = m_numberBox->palette();
    numberColours.setColor(QPalette::Base, PanelColour);
    m_numberBox->setPalette(numberColours);
    // Puts the box behind its siblings, so that the button in front stays the visible one.
    m_numberBox->lower();
    // The button's caption has no other source: headerChanged writes the number to the box alone
    // and relies on this signal to carry it over.
    QObject::connect(m_numberBox, &QLineEdit::textChanged, m_frame,
                     [this](const QString &text) { button(P::Number)->setCaption(text); });

    m_scanFrame = new QLineEdit(m_frame);
    m_scanFrame->setObjectName(QStringLiteral("txtSM_BOT"));
    // Only a backdrop for the scan box: being disabled, it takes neither focus nor typing.
    m_scanFrame->setEnabled(false);
    m_scanBox = new QLineEdit(m_frame);
    m_scanBox->setObjectName(QStringLiteral("txtSM_LS"));
    m_scanBox->setFrame(false);
    m_scanBox->setFont(UiFont(QStringLiteral("宋体"), 27.75));
    for (QLineEdit *box : {m_scanFrame, m_scanBox}) {
        QPalette scanColours = box->palette();
        scanColours.setColor(QPalette::Base, ScanBack);
        scanColours.setColor(QPalette::Disabled, QPalette::Base, ScanBack);
        box->setPalette(scanColours);
    }
    // The backdrop and the box are siblings, so the box has to be lifted above it to be seen and
    // clicked.
    m_scanBox->raise();
    m_scanBox->setMaxLength(ScanBoxMaxLength);
    m_scanBox->installEventFilter(new ScanBoxKeys(m_frame, *this));
    // Nothing typed or pasted holds a control character but the carriage
    // return line entry cuts at.
    QObject::connect(m_scanBox, &QLineEdit::textChanged, m_frame, [this](const QString &text) {
        const QString clean = CleanScanText(text);
        // Setting the cleaned text raises this signal again; the nested call ends here once
        // cleaning has nothing left to change.
        if (clean == text)
            return;
        // setText moves the cursor to the end, so its place is taken first and put back, capped at
        // the length of the shorter text.
        const int cursor = m_scanBox->cursorPosition();
        m_scanBox->setText(clean);
        m_scanBox->setCursorPosition(std::min<int>(cursor, static_cast<int>(clean.size())));
    });

    QObject::connect(button(P::Number), &CommandButton::clicked, m_frame, [this] { butLS_DH_Click(); });
    QObject::connect(button(P::Date), &CommandButton::clicked, m_frame, [this] { butLS_DT_Click(); });
    QObject::connect(button(P::Employee), &CommandButton::clicked, m_frame, [this] { butLS_YG_Click(); });
    QObject::connect(button(P::Member), &CommandButton::clicked, m_frame, [this] { butLS_HY_Click(); });
    // The remark opens as the button is pressed.
    QObject::connect(button(P::Remark), &CommandButton::mouseDown, m_frame, [this] { butLS_BZ_Click(); });
    QObject::connect(button(P::Points), &CommandButton::clicked, m_frame, [this] { butLS_JF_Click(); });
    QObject::connect(button(P::Deposit), &CommandButton::clicked, m_frame, [this] { butLS_ZS_Click(); });
    // Deposit and gift money share one handler and so open the same dialog.
    QObject::connect(button(P::Gift), &CommandButton::clicked, m_frame, [this] { butLS_ZS_Click(); });

    // A document number sent to the till's target goes into the header first and reaches the box
    // through headerChanged. The function holds this screen's pointer, so the destructor has to
    // take it out again.
    InstallDocNumberTarget(DocNumberTarget::TillNumberBox, [this](const QString &number) {
        editHeader().number = number;
        headerChanged();
    });
}

// Replaces the installed function with an empty one, because the old one would write to a header
// that no longer exists.
RetailTillScreen::~RetailTillScreen() { InstallDocNumberTarget(DocNumberTarget::TillNumberBox, {}); }

CommandButton *RetailTillScreen::button(TillPart part) const { return m_buttons[Index(part)]; }

QLabel *RetailTillScreen::label(TillPart part) const { return m_labels[Index(part)]; }

QString RetailTillScreen::viewRight() const { return RightRetailView; }

// Fits the screen to the host's area. The shop's key, the layout and the grid's columns are set on
// each call; date, shop name, number and totals only on the first, so a later build does not
// overwrite the date or number of a sale in progress.
void RetailTillScreen::build(ScreenHost &host, bool firstBuild) {
    m_frame->setGeometry(host.ScreenArea());
    layOut();
    DocumentHeader &header = editHeader();
    header.shop.tag = NumberText(Startup().ThisShopId);
    if (firstBuild) {
        header.date = {QString(), TillDateCaption(Today())};
        header.followsToday = true;
        header.shop.caption = Get_ZLK1Name(ShopCodeType, Startup().ThisShopId);
        // The empty till shows its next number at once, whichever screen
        // the window opens on.
        SaveContext tillContext = LiveSaveContext();
        // Only the local copy is changed, so the number is asked for as the retail sale while the
        // live context stays as it is.
        tillContext.screen = ScreenTitle::RetailSaleScreen;
        tillContext.subMode.clear();
        header.number = NextDocNumber(tillContext, QStringLiteral("XS"));
        UpdateRetailTotals();
    }
    // Init_GridLS is told not to refresh because redraw is switched off and on again here, around
    // the whole setup.
    m_lines.setRedraw(false);
    Init_GridLS(false);
    m_lines.setRedraw(true);
    m_lines.refresh();
    headerChanged();
}

// Measures the captions in their real fonts, converts pixels to twips for PlanTillLayout and
// places the widgets by its answer. It reads the gift option anew, so it also serves when only
// that option has changed.
void RetailTillScreen::layOut() {
    TillLayoutInput input;
    input.width = PixelsToTwips(m_frame->width());
    input.height = PixelsToTwips(m_frame->height());
    for (const CaptionText &c : Captions) {
        const QSize size = label(c.part)->sizeHint();
        input.captionSize[Index(c.part)] = QSize(PixelsToTwips(size.width()), PixelsToTwips(size.height()));
    }
    input.amountHeight = PixelsToTwips(label(P::Receivable)->sizeHint().height());
    input.giftIntoDeposit = CurrentOptions().checked(OptionCheck::GiftIntoDeposit);
    const TillLayout plan = PlanTillLayout(input);

    for (int i = 0; i < TillPartCount; ++i) {
        const auto part = static_cast<TillPart>(i);
        // The three edit boxes are named one by one; a part with a button takes the button and the
        // rest fall back to their label. The grid is skipped here because its geometry is set
        // through the model after the loop.
        QWidget *widget = part == P::ScanFrame ? m_scanFrame
                          : part == P::ScanBox  ? m_scanBox
                          : part == P::NumberBox ? m_numberBox
                          : part == P::Grid      ? nullptr
                          : m_buttons[i]         ? static_cast<QWidget *>(m_buttons[i])
                                                 : static_cast<QWidget *>(m_labels[i]);
        if (!widget)
            continue;
        widget->setGeometry(PixelsOf(plan.at(part)));
        widget->setVisible(plan.isShown(part));
    }
    m_lines.setGeometry(PixelsOf(plan.at(P::Grid)));
}

// Builds the columns from the options that show style number, specification and model, then gives
// the discount column two decimals. Pass false when the caller holds redraw off and refreshes by
// itself.
void RetailTillScreen::Init_GridLS(bool refresh) {
    const Options &options = CurrentOptions();
    const QString layout = RetailGridLayout(options.checked(OptionCheck::RetailShowStyleNo),
                                            options.checked(OptionCheck::UseSpec), options.checked(OptionCheck::UseModel));
    InitGrid(layout, m_lines, RetailRowHeight, false, false, false);
    m_lines.setColumnDecimals(LineColumnsOf(DocumentKind::RetailSale).discount, 2);
    if (refresh) {
        m_lines.setRedraw(true);
        m_lines.refresh();
    }
}

// Showing or hiding the gift part shifts its neighbours, so the whole layout is planned again.
void RetailTillScreen::Arrange_FrmLS_MemberMoney() { layOut(); }

void RetailTillScreen::open() {
    ToolbarsEntry().ArrangeToolbar();
    RefreshDateButton();
    NextDocNumber(QStringLiteral("XS"));
    SetDefaultEmployee(Startup().OperatorId, Startup().OperatorName);
}

void RetailTillScreen::opened() { Reset_txtSM_LS(); }

void RetailTillScreen::RefreshDateButton() {
    DocumentHeader &header = editHeader();
    // A date the user picked for another day stays; only a header that follows today is moved on
    // when the day changes.
    if (!header.followsToday)
        return;
    header.date.caption = TillDateCaption(Today());
    headerChanged();
}

void RetailTillScreen::Reset_txtSM_LS() {
    // Does nothing while the frame is hidden, so a command run from another screen neither clears
    // the box nor pulls the focus over.
    if (!m_frame || m_frame->isHidden())
        return;
    m_scanBox->clear();
    // Starts the count of empty entries afresh; two of them in a row settle the sale.
    m_emptyEntryCount = 0;
    Focus_txtSM_LS();
}

void RetailTillScreen::Focus_txtSM_LS() {
    if (!m_frame || m_frame->isHidden() || !m_scanBox->isEnabled())
        return;
    m_scanBox->setFocus(Qt::OtherFocusReason);
    // Puts the cursor behind the text without selecting it. A caller that wants the text selected
    // has to do so after this call.
    m_scanBox->end(false);
}

// Adds the sale's member and the current day to the pricing function. Both are read at each call,
// so a price follows the member chosen at that moment.
RetailPrice RetailTillScreen::GetRetailPrice(int productIndex, const QString &tagPrice) const {
    return ::GetRetailPrice(productIndex, tagPrice, header().party.key(), Today());
}

// The ledger describes m_lines alone. For another grid a null pointer is passed, so that its lines
// do not enter this sale's sums.
void RetailTillScreen::AddLine_GridLS(GridModel &lines, const RetailLineWrite &line) {
    ::AddLine_GridLS(lines, line, &lines == &m_lines ? &m_ledger : nullptr);
}

void RetailTillScreen::ShowRetailMember() {
    // The member's figures are not looked up for a hidden till.
    if (m_frame->isHidden())
        return;
    ::ShowRetailMember(editHeader(), CurrentOptions().checked(OptionCheck::GiftIntoDeposit));
    headerChanged();
}

// Takes the sums from the ledger, writes the totals into the header and shows them. It belongs
// after a change to the lines, not before it.
void RetailTillScreen::UpdateRetailTotals() {
    ::UpdateRetailTotals(m_ledger.sums(m_lines), editHeader(), CurrentOptions().checked(OptionCheck::GiftIntoDeposit));
    headerChanged();
}

void RetailTillScreen::OpenCheckout() {
    // Checked before a dialog opens; a refusal shows its reason and leaves the sale as it is.
    const CheckoutRefusal refusal = CheckCheckout(m_lines, header(), CurrentOptions());
    if (refusal != CheckoutRefusal::None) {
        ShowMessage(CheckoutRefusalText(refusal), QStringLiteral("h"));
    } else {
        // The mode word covers both ways to pay: RunRetailCheckout comes first, and Frm9 opens
        // with a draft of the sale only when that answers false.
        const ModeWordScope checkout({std::nullopt, SettleCommand::Checkout, std::nullopt});
        if (!RunRetailCheckout())
            OpenFrm9(ReadDocumentDraft(DocumentKind::RetailSale, m_lines, nullptr, header(), CurrentOptions()));
    }
    Reset_txtSM_LS();
}

void RetailTillScreen::butLS_DH_Click() { Reset_txtSM_LS(); }

void RetailTillScreen::butLS_DT_Click() {
    std::optional<QDate> picked;
    {
        const ModeWordScope date({std::nullopt, std::nullopt, DialogSubject::Date});
        // The caption may carry more than the date, so only its first ten characters are read;
        // when they are no valid date, the picker starts at today.
        QDate current = QDate::fromString(header().date.caption.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!current.isValid())
            current = Today();
        picked = DialogsEntry().Frmd(DatePickRequest{DatePickTarget::Date, current});
    }
    // Without a pick the header keeps its date.
    if (picked && picked->isValid()) {
        DocumentHeader &header = editHeader();
        header.date.caption = TillDateCaption(*picked);
        // Picking today again lets the date follow the calendar once more; another day pins it.
        header.followsToday = *picked == Today();
        headerChanged();
    }
    Reset_txtSM_LS();
}

void RetailTillScreen::butLS_YG_Click() { PickRetailEmployee(0); }
void RetailTillScreen::butLS_HY_Click() { PickRetailMember(0); }
void RetailTillScreen::butLS_BZ_Click() { PickRetailRemark(0); }

namespace {

// The member money dialog on the till's member; the member and totals are
// shown again after a saved operation.
template <typename Reshow>
void openMemberMoney(const DocumentHeader &header, MemberMoneyMode mode, const QString &purpose, Reshow reshow) {
    // Declared outside the block so that the mode word has ended before the figures are shown
    // again.
    SaveResult<> result;
    {
        const ModeWordScope money({purpose, std::nullopt, std::nullopt});
        result = MembersEntry().Frma(MemberMoneyRequest{mode, header.party.key(), header,
                                                        [](const DocumentDraft &draft) { return OpenFrm9(draft); }});
    }
    if (result.saved())
        reshow();
}

} // namespace

// Needs a chosen member first, then the right to edit points. Without the right no dialog opens
// and the scan box is just reset.
void RetailTillScreen::butLS_JF_Click() {
    if (!RetailMemberChosen(header()))
        ShowMessage(QStringLiteral("||请 先 选 择 会 员"), QStringLiteral("h"));
    else if (HasRight(RightMemberPointsEdit) > 0)
        openMemberMoney(header(), MemberMoneyMode::PointsEdit, DialogPurpose::PointsEditMode, [this] {
            ShowRetailMember();
            UpdateRetailTotals();
        });
    Reset_txtSM_LS();
}

// Any one of the three rights opens the dialog. The mode handed over is Recharge in each case,
// whichever right let the user in.
void RetailTillScreen::butLS_ZS_Click() {
    if (!RetailMemberChosen(header()))
        ShowMessage(QStringLiteral("||请 先 选 择 会 员"), QStringLiteral("h"));
    else if (HasRight(RightMemberBalanceEdit) > 0 || HasRight(RightMemberWithdraw) > 0 ||
             HasRight(RightMemberRecharge) > 0)
        openMemberMoney(header(), MemberMoneyMode::Recharge, DialogPurpose::MemberRechargeMode, [this] {
            ShowRetailMember();
            UpdateRetailTotals();
        });
    Reset_txtSM_LS();
}

// Copies the header to the widgets in one direction only; nothing is read back from them. It may
// be called as often as needed, since it changes no data.
void RetailTillScreen::headerChanged() {
    const DocumentHeader &h = header();
    // The button in front of the box follows through the box's textChanged signal, which is why
    // the number is missing from the fields below.
    if (m_numberBox->text() != h.number)
        m_numberBox->setText(h.number);
    showField(button(P::Date), h, h.date);
    showField(button(P::Employee), h, h.employee);
    showField(button(P::Member), h, h.party);
    showField(button(P::Points), h, h.till.points);
    showField(button(P::Deposit), h, h.till.deposit);
    showField(button(P::Gift), h, h.till.gift);
    showField(button(P::Remark), h, h.remark);
    showField(m_shop, h, h.shop);
    label(P::Receivable)->setText(h.till.receivable);
    m_sale->setText(h.till.sale);
    label(P::Received)->setText(h.till.received);
    QLabel *received = label(P::Received);
    const QColor receivedColour = StateColour(h.till.receivedDiffers);
    // The palette is replaced only when the colour really differs, which spares the label a
    // needless style update on each refresh.
    if (received->palette().color(QPalette::WindowText) != receivedColour) {
        QPalette colours = received->palette();
        colours.setColor(QPalette::WindowText, receivedColour);
        received->setPalette(colours);
    }
}

ToolbarPlan RetailTillScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::Till;
    const QStringList price = {RightRetailPriceEdit};
    const QStringList line = {RightRetailLineEdit};
    // The buttons name the same rights that their commands check again when run: price changes ask
    // for one right, line changes for another. 新增 has to stay last, because the last item is the
    // one that takes the remaining room.
    plan.rightBlock = {ToolbarItem(TB::JS, QStringLiteral("结算"), {RightRetailSettle}),
                       ToolbarItem(TB::SS, QStringLiteral("实收"), price),
                       ToolbarItem(TB::ZJ, QStringLiteral("折扣价"), price),
                       ToolbarItem(TB::ZK, QStringLiteral("折扣"), price),
                       ToolbarItem(TB::SL, QStringLiteral("数量"), line),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), line),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), line),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), line)};
    // 新增 takes all the room the others leave, from the left margin to a
    // gap before 修改.
    plan.lastTakesRoomToMargin = true;
    return plan;
}

// Answers true once the button belongs to the till, even if its command then refused; false leaves
// the button to the caller. PX is handled here although toolbarPlan gives it no place.
bool RetailTillScreen::run(ToolbarButton button) {
    using TB = ToolbarButton;
    switch (button) {
    case TB::JS: SettleSale(); return true;
    case TB::SS: ApplyReceivedAmount(); return true;
    case TB::ZJ: SetLinePrice(); return true;
    case TB::ZK: SetLineDiscount(); return true;
    case TB::SL: SetLineQuantity(); return true;
    case TB::DEL: DeleteRetailLine(); return true;
    case TB::UPD: ModifyRetailLine(); return true;
    case TB::ADD: PickRetailLines(); return true;
    case TB::PX: OpenScanPicker(); return true;
    default: return false;
    }
}

// ---- the scan box ----

void RetailTillScreen::ParseScanCommand() {
    // The text is read once, before a command can clear the box. Whether a product line is
    // selected is passed along because the same text can mean different entries with and without
    // one.
    const QString text = m_scanBox->text();
    const bool lineSelected = ConstLineRow(m_lines, kind(), m_lines.activeRow()).isLine();
    const ScanEntry entry = ::ParseScanCommand(text, lineSelected);
    if (entry == ScanEntry::Empty) {
        // The count stays in the box until the next entry.
        if (++m_emptyEntryCount == 2)
            SettleSale();
        // Returns without resetting the box, since that would set the count back to 0 and a second
        // Enter could never reach 2. The exits of SettleSale do reset it.
        return;
    }
    // An entry with content breaks the run: Enter, a barcode, Enter counts as one empty entry, not
    // two.
    m_emptyEntryCount = 0;
    switch (entry) {
    case ScanEntry::Empty: break;
    case ScanEntry::PickLines: PickRetailLines(); break;
    case ScanEntry::ModifyLine: ModifyRetailLine(); break;
    case ScanEntry::DeleteLine: DeleteRetailLine(); break;
    case ScanEntry::PickEmployee: PickRetailEmployee(0); break;
    case ScanEntry::PickMember: PickRetailMember(0); break;
    case ScanEntry::PickRemark: PickRetailRemark(0); break;
    case ScanEntry::PayWithPoints: MarkRetailLineKind(RetailLineKind::PointsExchange); break;
    case ScanEntry::PayWithGift: MarkRetailLineKind(RetailLineKind::GiftMoney); break;
    case ScanEntry::PayInMoney: RevertRetailLineKind(); break;
    // Mode 1 takes the value from the scan box, where mode 0 above opens a dialog.
    case ScanEntry::EmployeeByCode: PickRetailEmployee(1); break;
    case ScanEntry::MemberByMobile: PickRetailMember(1); break;
    case ScanEntry::Remark: PickRetailRemark(1); break;
    case ScanEntry::ReceivedShare:
        // The right is checked before the box is rewritten. The share is put into the box as text
        // because ApplyReceivedAmount reads its amount from there, just as if it had been typed.
        if (allowed(RightRetailPriceEdit)) {
            m_scanBox->setText(ReceivedShareText(text, header().till.receivable));
            ApplyReceivedAmount();
        }
        break;
    case ScanEntry::ReceivedAmount: ApplyReceivedAmount(); break;
    case ScanEntry::Quantity: SetLineQuantity(); break;
    case ScanEntry::Discount: SetLineDiscount(); break;
    case ScanEntry::Price: SetLinePrice(); break;
    case ScanEntry::Barcode:
        // With scanning switched off or the right missing, no line is added and the box is emptied
        // below like after a successful scan.
        if (CurrentOptions().checked(OptionCheck::BarcodeScanning) && allowed(RightRetailView)) {
            if (!ScanIntoRetailLines(m_lines, ScanCommandText(text), pricer(), &m_ledger)) {
                // The code stays, selected for the next try.
                Focus_txtSM_LS();
                // Selected, so the next scan replaces the failed code instead of being appended to
                // it. Totals are left alone on this way out.
                m_scanBox->selectAll();
                return;
            }
        }
        UpdateRetailTotals();
        Reset_txtSM_LS();
        break;
    }
}

void RetailTillScreen::MoveRetailSelection(bool up) {
    ::MoveRetailSelection(m_lines, up);
    Reset_txtSM_LS();
}

// ---- the sale's header ----

void RetailTillScreen::PickRetailRemark(int mode) {
    // Mode 0 asks in a dialog and keeps the old remark when it is cancelled; an empty answer is
    // still an answer and clears the remark. Any other mode takes the typed text.
    if (mode == 0) {
        std::optional<QString> remark;
        {
            const ModeWordScope subject({std::nullopt, std::nullopt, DialogSubject::Remark});
            remark = DialogsEntry().Frmk_Remark(RemarkRequest{header().remark.caption, kind()});
        }
        if (remark)
            editHeader().remark.caption = *remark;
    } else {
        // Drops the first character, which only marks the entry as a remark.
        editHeader().remark.caption = TrimBlanks(m_scanBox->text()).mid(1);
    }
    headerChanged();
    Reset_txtSM_LS();
}

// Mode 0 picks the member from a list, any other mode searches by the mobile number in the scan
// box. A cancelled dialog or a failed search keeps the member shown.
void RetailTillScreen::PickRetailMember(int mode) {
    if (mode == 0) {
        std::optional<PickedParty> pick;
        {
            const ModeWordScope kindOfPick({std::nullopt, std::nullopt, PartyPickKind::Customer});
            PartyPickRequest request{PartyEditorRequest{ScreenId::RetailSale}, PartyPick::Customer,
                                     header().party.key()};
            request.list = PartyList::Members;
            request.servedFirst = true;
            request.addButton = PartyAddButton::Member;
            request.overMainWindow = true;
            pick = DialogsEntry().Frm7(request);
        }
        if (pick) {
            DocumentHeader &h = editHeader();
            // A key below 0 is stored as 0, the value that stands for no member in the pricing.
            h.party.tag = NumberText(std::max<std::int64_t>(pick->key, 0));
            h.party.caption = pick->name;
            // No member: the balances go with it.
            if (pick->key <= 0) {
                for (HeaderField *balance : {&h.till.points, &h.till.gift, &h.till.deposit})
                    *balance = HeaderField{};
                h.till.pointsShort = h.till.giftShort = false;
            }
        }
    } else {
        FindMemberByMobile();
    }
    // Whatever came of it, the lines are priced for the member shown.
    ShowRetailMember();
    // The totals have to come after the repricing, or they would add up the previous member's
    // prices.
    RepriceRetailLines();
    UpdateRetailTotals();
    Reset_txtSM_LS();
}

// Mode 0 picks from a list, any other mode reads the number in the scan box. The employee has no
// influence on prices, so lines and totals stay untouched.
void RetailTillScreen::PickRetailEmployee(int mode) {
    if (mode == 0) {
        std::optional<EmployeePick> pick;
        {
            const ModeWordScope kindOfPick({std::nullopt, std::nullopt, StaffPickKind::Employee});
            EmployeePickRequest request{StaffPick::Employee, header().employee.key()};
            request.answers = true;
            pick = DialogsEntry().Frm6(request);
        }
        if (pick) {
            editHeader().employee.tag = NumberText(std::max<std::int64_t>(pick->key, 0));
            editHeader().employee.caption = pick->name;
        }
    } else {
        FindEmployeeByCode();
    }
    headerChanged();
    Reset_txtSM_LS();
}

void RetailTillScreen::FindMemberByMobile() {
    const int index = ::FindMemberByMobile(m_scanBox->text());
    // Nothing found leaves the header unchanged, without a message.
    if (index == 0)
        return;
    const MemberCacheEntry &member = Members()[index];
    editHeader().party.tag = NumberText(member.K1);
    editHeader().party.caption = member.MICE;
    headerChanged();
}

void RetailTillScreen::FindEmployeeByCode() {
    const int index = ::FindEmployeeByCode(m_scanBox->text());
    // As with the member, an unknown number keeps the current employee.
    if (index == 0)
        return;
    const EmployeeCacheEntry &employee = Employees()[index];
    editHeader().employee.tag = NumberText(employee.K1);
    editHeader().employee.caption = employee.NAME;
    headerChanged();
}

void RetailTillScreen::RepriceRetailLines() {
    ::RepriceRetailLines(m_lines, RetailLineOptionsOf(CurrentOptions()), pricer());
}

// ---- the line commands ----

RetailPricer RetailTillScreen::pricer() const {
    // Holds a pointer to this screen, so the function must not outlive it. It reads the member
    // when called, not when made.
    return [this](int productIndex, const QString &tagPrice) { return GetRetailPrice(productIndex, tagPrice); };
}

// More than a question: a refusal also clears the scan box, so callers simply return. Ask before
// changing anything.
bool RetailTillScreen::allowed(const QString &right) {
    if (HasRight(right) > 0)
        return true;
    Reset_txtSM_LS();
    return false;
}

// Common end of the line commands. The message comes first, then the totals, and the scan box
// last, so that the focus is back there after a message. Whether the text stays depends on
// keepText alone; outOfRange only shows the hint.
void RetailTillScreen::finish(const RetailCommandResult &result) {
    if (result.outOfRange)
        ShowMessage(OutOfRangeHint, QStringLiteral("h"));
    if (result.changed)
        UpdateRetailTotals();
    if (result.keepText)
        Focus_txtSM_LS();
    else
        Reset_txtSM_LS();
}

void RetailTillScreen::SetLinePrice() {
    if (allowed(RightRetailPriceEdit))
        finish(::SetLinePrice(m_lines, m_scanBox->text(), RetailLineOptionsOf(CurrentOptions())));
}

void RetailTillScreen::SetLineDiscount() {
    if (allowed(RightRetailPriceEdit))
        finish(::SetLineDiscount(m_lines, m_scanBox->text(), RetailLineOptionsOf(CurrentOptions())));
}

void RetailTillScreen::SetLineQuantity() {
    if (!allowed(RightRetailLineEdit))
        return;
    // Lives to the end of the method, so the quantity mode also covers a message shown by finish.
    const ModeWordScope quantity({std::nullopt, EntryField::Quantity, std::nullopt});
    finish(::SetLineQuantity(m_lines, m_scanBox->text()));
}

void RetailTillScreen::ApplyReceivedAmount() {
    if (!allowed(RightRetailPriceEdit))
        return;
    const RetailCommandResult result = ::ApplyReceivedAmount(m_lines, m_scanBox->text(), editHeader().till);
    // The command writes to the header's till fields directly. They are shown here because finish
    // refreshes the header only when cells have changed.
    headerChanged();
    finish(result);
}

void RetailTillScreen::DeleteRetailLine() {
    if (allowed(RightRetailLineEdit))
        finish(::DeleteRetailLine(m_lines));
}

// Opens the picker on the live grid and header, passed as pointers, so both must stay in place
// while it is open. The command word decides in AddPickedLine_GridLS whether a pick adds a line or
// replaces the active one.
void RetailTillScreen::openProductPicker(const QString &command) {
    ProductPickRequest request;
    request.command = command;
    request.kind = kind();
    request.lines = &m_lines;
    request.header = &header();
    // Each confirmed pick becomes a line priced for the sale's member.
    request.write = [this](const ProductPick &pick) {
        const RetailLineWriter writer{
            [this](int index, const QString &tagPrice) { return GetRetailPrice(index, tagPrice); },
            [this](GridModel &lines, const RetailLineWrite &line) { AddLine_GridLS(lines, line); }};
        const PickWriteResult result = AddPickedLine_GridLS(pick, m_lines, header(), writer);
        // Updated after each pick, so the totals behind the open dialog keep up with the lines.
        UpdateRetailTotals();
        return result;
    };
    DialogsEntry().Open_Frm5(request);
    // Once more after the dialog closes, whether or not a pick was written.
    UpdateRetailTotals();
    Reset_txtSM_LS();
}

void RetailTillScreen::ModifyRetailLine() {
    if (!allowed(RightRetailLineEdit))
        return;
    const int r = m_lines.activeRow();
    // With no row selected the box is emptied, whereas on the separator below the typed text
    // stays.
    if (r < 1) {
        Reset_txtSM_LS();
        return;
    }
    // A row without a product has nothing to replace.
    if (!ConstLineRow(m_lines, kind(), r).isLine()) {
        Focus_txtSM_LS();
        return;
    }
    openProductPicker(LineCommand::Modify);
}

// Differs from OpenScanPicker only in the command word handed to the picker; both add new lines.
void RetailTillScreen::PickRetailLines() {
    if (allowed(RightRetailLineEdit))
        openProductPicker(LineCommand::New);
}

void RetailTillScreen::OpenScanPicker() {
    if (allowed(RightRetailLineEdit))
        openProductPicker(LineCommand::Scan);
}

void RetailTillScreen::MarkRetailLineKind(RetailLineKind lineKind) {
    // The member's presence is passed separately because a newly moved line is repriced only when
    // there is one.
    finish(::MarkRetailLineKind(m_lines, lineKind, RetailMemberChosen(header()), RetailLineOptionsOf(CurrentOptions()),
                                pricer()));
}

void RetailTillScreen::RevertRetailLineKind() { finish(::RevertRetailLineKind(m_lines, pricer())); }

void RetailTillScreen::SettleSale() {
    if (!allowed(RightRetailSettle))
        return;
    // Stock is checked after the right and before the checkout, so a sale that fails the check
    // never reaches a payment dialog.
    if (!CheckRetailStock(m_lines, header())) {
        Reset_txtSM_LS();
        return;
    }
    OpenCheckout();
}
