/*
 * Runs the modal settlement dialog, in which one page settles an open document and the other
 * records a sundry receipt or payment. The constructor builds both pages and shows the one the
 * request names; after that the visible frame decides which controls boxes() reads and which save
 * 确定 starts. A save turns the boxes into a draft, lets SettlementRefusal stop it, writes it under
 * an input block, and then updates the grids the request points to. m_saving bars a second save
 * and rejecting the dialog while one runs, and m_result carries the outcome to OpenFrm8.
 */
#include "sales/frm8.h"

#include "caches/docnumbers.h"
#include "core/numbers.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/reentryguard.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridcelleditor.h"
#include "ui/gridview.h"
#include "ui/screen.h"
#include "ui/screenhost.h"
#include "ui/wholetextentry.h"
#include "ui/windowplacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

constexpr int InnerWidth = 5475; // the form's 5565 twips less its borders
// Wider than the inner width, so the last 165 twips of a page lie outside the dialog. Controls
// have to end before 5475; the right-hand boxes end at 3885 + 1575 = 5460.
constexpr int PageWidth = 5640;
constexpr int PageHeight = 2325;
constexpr int StripHeight = 585;
constexpr int StripButtonWidth = 1800; // 确定 and 退出
constexpr int StripGap = 60;
constexpr int AmountLength = 6;
constexpr int RemarkLength = 100;
// Code types handed to FillCodeCombo: this one fills the account list of both pages, the next the
// sundry page's list of expense kinds.
constexpr std::int64_t AccountType = 138;
constexpr std::int64_t SundryKindType = 113;

void setFore(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBack(QWidget *widget, const QColor &colour) {
    // A child widget does not paint its own background by default, so without this the palette
    // colour would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// Amount boxes take numbers only: a leading "-", digits, one "." and two
// decimals, six characters at most. Entered, they offer their amount to be
// typed over.
void amountBox(QLineEdit *box) {
    box->setMaxLength(AmountLength);
    // The validator has the box as its parent and is deleted with it.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(GridInputPattern(GridInput::FixedNumber, AmountLength, 2)), box));
    box->setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
    SelectWholeTextOnEntry(box);
}

void fillEmployees(QComboBox *combo, const EmployeeChoices &choices) {
    combo->clear();
    combo->addItems(choices.items);
    combo->setCurrentIndex(choices.selected);
}

void fillCodes(QComboBox *combo, std::int64_t codeType) {
    FillCodeCombo(combo, codeType, true, 0, false, false);
    // No entry is preselected, so boxes() reads an empty text until the operator chooses one.
    combo->setCurrentIndex(-1);
}

} // namespace

Frm8::Frm8(const SettlementRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowTitle(QStringLiteral("结算"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(UiFont(QStringLiteral("宋体"), 12));
    // The height is the page plus the strip: 2325 + 585 = 2910 twips.
    setFixedSize(TwipsToPixels(InnerWidth), TwipsToPixels(PageHeight + StripHeight));

    // Both pages are built whatever the request asks for, because focus, reading and saving test
    // both frames. They start hidden, and layOutPage shows the one in use.
    buildSettlePage();
    buildSundryPage();
    m_frame1->hide();
    m_frame2->hide();

    m_strip = new QLabel(this);
    m_strip->setObjectName(QStringLiteral("ImgTool"));
    m_strip->setScaledContents(true);
    m_strip->setGeometry(TwipsRect(0, PageHeight, InnerWidth, StripHeight));
    m_strip->setPixmap(DialogStripPicture(m_strip->size()));
    const auto button = [this](const QString &name, const QString &caption, int width) {
        auto *b = new CommandButton(caption, this);
        b->setObjectName(name);
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->resize(TwipsToPixels(width), TwipsToPixels(450));
        return b;
    };
    m_ok = button(QStringLiteral("CMD_Ok"), QStringLiteral("确定"), StripButtonWidth);
    m_end = button(QStringLiteral("CMD_End"), QStringLiteral("退出"), StripButtonWidth);
    // The party buttons start with width 0; layOutPartyButtons gives them their real size once 确定
    // has its place.
    m_member = button(QStringLiteral("CMD_HY"), PartyPickKind::Member, 0);
    m_supplier = button(QStringLiteral("CMD_GHS"), PartyPickKind::Supplier, 0);
    for (CommandButton *party : {m_member, m_supplier}) {
        // The tag repeats the party key as text, with "0" for none; pickParty keeps the two in
        // step.
        party->setTag(QStringLiteral("0"));
        // Smaller than the dialog's: the captions and names share the strip
        // left of 确定.
        party->setFont(UiFont(QStringLiteral("宋体"), 9));
    }
    m_member->hide();
    m_supplier->hide();
    connect(m_ok, &QAbstractButton::clicked, this, &Frm8::CMD_Ok_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frm8::CMD_End_Click);
    connect(m_member, &QAbstractButton::clicked, this, &Frm8::CMD_HY_Click);
    connect(m_supplier, &QAbstractButton::clicked, this, &Frm8::CMD_GHS_Click);
    // The buttons sit on the strip without a page too.
    layOutPage(nullptr);

    // With any other page value both frames stay hidden, and 确定 then finds nothing to save.
    switch (m_request.page) {
    case SettlementPage::SettleDocument: ShowSettlePage(); break;
    case SettlementPage::SundryReceipt:
    case SettlementPage::SundryPayment: ShowSundryPage(); break;
    default: break;
    }
    CentreDialog(this, nullptr, 0);
    setBack(this, PanelColour);
}

Frm8::~Frm8() = default;

// The slot is the number in the control's object name, so label(7) is Label7. Both pages fill the
// same three arrays, so a number used on one page must not be used again on the other.
QLabel *Frm8::label(int number) const { return m_labels.at(static_cast<std::size_t>(number)); }
QLineEdit *Frm8::text(int number) const { return m_texts.at(static_cast<std::size_t>(number)); }
QComboBox *Frm8::combo(int number) const { return m_combos.at(static_cast<std::size_t>(number)); }

void Frm8::buildSettlePage() {
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(TwipsRect(0, 0, PageWidth, PageHeight));
    const QFont caption = UiFont(QStringLiteral("宋体"), 10.5);
    const QFont amount = UiFont(QStringLiteral("Tahoma"), 10.5);
    const auto label = [&](int number, const QString &text, int left, int top, const QFont &font) {
        auto *l = new QLabel(text, m_frame1);
        l->setObjectName(QStringLiteral("Label%1").arg(number));
        l->setFont(font);
        l->move(TwipsToPixels(left), TwipsToPixels(top));
        // Wide enough for the values, which are set later and may be longer than the "0" they
        // start with: from 1170 a label reaches 2770, short of the next column at 2880.
        l->setMinimumWidth(TwipsToPixels(1600));
        m_labels[static_cast<std::size_t>(number)] = l;
    };
    label(21, QStringLiteral("分    类:"), 120, 180, caption);
    label(17, QStringLiteral("-"), 1170, 180, caption);
    label(23, QStringLiteral("员    工:"), 2880, 180, caption);
    label(1, QStringLiteral("应    收:"), 120, 622, caption);
    label(7, QStringLiteral("0"), 1170, 585, amount);
    label(2, QStringLiteral("已    收:"), 2880, 622, caption);
    label(8, QStringLiteral("0"), 3900, 585, amount);
    label(3, QStringLiteral("未    收:"), 120, 1065, caption);
    label(9, QStringLiteral("0"), 1170, 1035, amount);
    label(4, QStringLiteral("本次收款:"), 2880, 1065, caption);
    label(5, QStringLiteral("日    期:"), 120, 1500, caption);
    label(6, QStringLiteral("账    户:"), 2880, 1500, caption);
    label(18, QStringLiteral("备    注:"), 120, 1950, caption);
    // The captions are narrowed again so that they end before the boxes beside them: 120 + 1000 =
    // 1120 against a box at 1140, and 2880 + 1000 = 3880 against one at 3885.
    for (int n : {21, 23, 1, 2, 3, 4, 5, 6, 18})
        m_labels[static_cast<std::size_t>(n)]->setMinimumWidth(TwipsToPixels(1000));

    auto *combo5 = new QComboBox(m_frame1);
    combo5->setObjectName(QStringLiteral("Combo5"));
    combo5->setGeometry(TwipsRect(3885, 120, 1575, 330));
    m_combos[5] = combo5;
    auto *combo1 = new QComboBox(m_frame1);
    combo1->setObjectName(QStringLiteral("Combo1"));
    combo1->setGeometry(TwipsRect(3885, 1440, 1575, 330));
    m_combos[1] = combo1;
    // The lists at the captions' size: at the dialog's an employee's code
    // and a name of three characters would run under the arrow.
    for (QComboBox *list : {combo5, combo1})
        list->setFont(caption);
    auto *text1 = new QLineEdit(m_frame1);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setGeometry(TwipsRect(3885, 1005, 1575, 330));
    amountBox(text1);
    m_texts[1] = text1;
    auto *text3 = new QLineEdit(m_frame1);
    text3->setObjectName(QStringLiteral("Text3"));
    text3->setGeometry(TwipsRect(1140, 1890, 4305, 330));
    text3->setMaxLength(RemarkLength);
    m_texts[3] = text3;
    m_date1View = new GridView(m_frame1);
    m_date1View->setObjectName(QStringLiteral("GDTP1"));
    m_date1View->setModel(&m_date1);
    m_date1View->setGeometry(TwipsRect(1140, 1440, 1500, 330));
    // Copied from the view, so it has to follow the view's own placement.
    m_date1.setGeometry(m_date1View->geometry());
}

void Frm8::buildSundryPage() {
    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(TwipsRect(0, 0, PageWidth, PageHeight));
    const QFont caption = UiFont(QStringLiteral("宋体"), 10.5);
    const auto label = [&](int number, const QString &text, int left, int top, const QFont &font) {
        auto *l = new QLabel(text, m_frame2);
        l->setObjectName(QStringLiteral("Label%1").arg(number));
        l->setFont(font);
        l->move(TwipsToPixels(left), TwipsToPixels(top));
        l->setMinimumWidth(TwipsToPixels(1000));
        m_labels[static_cast<std::size_t>(number)] = l;
    };
    label(20, QStringLiteral("分    类:"), 120, 180, caption);
    label(22, QString(), 1200, 180, caption);
    label(24, QStringLiteral("单    号:"), 2865, 180, caption);
    label(19, QString(), 3945, 150, UiFont(QStringLiteral("Tahoma"), 10.5));
    label(16, QStringLiteral("费用分类:"), 120, 630, caption);
    label(14, QStringLiteral("员    工:"), 2865, 630, caption);
    label(15, QStringLiteral("应    收:"), 120, 1065, caption);
    label(13, QStringLiteral("本次收款:"), 2865, 1065, caption);
    label(12, QStringLiteral("日    期:"), 120, 1500, caption);
    label(10, QStringLiteral("账    户:"), 2865, 1500, caption);
    label(11, QStringLiteral("备    注:"), 120, 1935, caption);
    // The document number needs more room than a caption; from 3945 it reaches 5445, still inside
    // the dialog.
    m_labels[19]->setMinimumWidth(TwipsToPixels(1500));

    const auto combo = [this, &caption](int number, int left, int top, int width) {
        auto *c = new QComboBox(m_frame2);
        c->setObjectName(QStringLiteral("Combo%1").arg(number));
        c->setGeometry(TwipsRect(left, top, width, 330));
        c->setFont(caption);
        m_combos[static_cast<std::size_t>(number)] = c;
    };
    combo(3, 1140, 570, 1500);
    combo(4, 3885, 570, 1575);
    combo(2, 3885, 1440, 1575);
    const auto box = [this](int number, int left, int top, int width) {
        auto *t = new QLineEdit(m_frame2);
        t->setObjectName(QStringLiteral("Text%1").arg(number));
        t->setGeometry(TwipsRect(left, top, width, 330));
        m_texts[static_cast<std::size_t>(number)] = t;
        return t;
    };
    amountBox(box(2, 1140, 1005, 1500));
    amountBox(box(4, 3885, 1020, 1575));
    box(5, 1140, 1890, 4305)->setMaxLength(RemarkLength);
    // Connected once Text2 and Text4 both exist, since the handler writes into Text4.
    connect(m_texts[2], &QLineEdit::textChanged, this, &Frm8::Text2_Change);
    m_date3View = new GridView(m_frame2);
    m_date3View->setObjectName(QStringLiteral("GDTP3"));
    m_date3View->setModel(&m_date3);
    m_date3View->setGeometry(TwipsRect(1140, 1440, 1500, 330));
    m_date3.setGeometry(m_date3View->geometry());
}

// Places the strip and its buttons, and shows the page if one is given. In twips 退出 starts at 5475
// - 60 - 1800 = 3615 and 确定 at 3615 - 60 - 1800 = 1755; both sit 75 below the strip's top. The
// party buttons come last because they are measured from 确定.
void Frm8::layOutPage(QFrame *page) {
    const int pageTop = 0;
    if (page) {
        page->move(0, pageTop);
        setBack(page, PanelColour);
        page->show();
    }
    const int stripTop = pageTop + PageHeight;
    m_strip->setGeometry(TwipsRect(0, stripTop, InnerWidth, StripHeight));
    const int endLeft = InnerWidth - StripGap - StripButtonWidth;
    m_end->move(TwipsToPixels(endLeft), TwipsToPixels(stripTop + 75));
    m_ok->move(TwipsToPixels(endLeft - StripGap - StripButtonWidth), TwipsToPixels(stripTop + 75));
    layOutPartyButtons();
}

void Frm8::layOutPartyButtons() {
    // The strip left of 确定: halves while neither party is chosen; else the
    // other button just holds its caption and the chosen name takes the
    // rest, ending in "…" only where even that is too narrow.
    const int left = TwipsToPixels(StripGap);
    const int gap = TwipsToPixels(StripGap);
    // Three gaps come off: before the first button, between the two, and before 确定. In twips that
    // is 1755 - 180 = 1575 for both buttons together, about 787 each while no party is chosen.
    const int room = m_ok->x() - gap - left - gap;
    // The extra 8 pixels keep the caption clear of the button's edges.
    const auto captionWidth = [](const CommandButton *b) { return b->fontMetrics().horizontalAdvance(b->caption()) + 8; };
    int memberWidth = room / 2;
    // At most one key is above 0, because pickParty clears the other one, so the order of these
    // two tests does not matter.
    if (m_memberKey > 0)
        memberWidth = room - captionWidth(m_supplier);
    else if (m_supplierKey > 0)
        memberWidth = captionWidth(m_member);
    const int top = m_ok->y();
    m_member->setGeometry(left, top, memberWidth, m_ok->height());
    m_supplier->setGeometry(left + memberWidth + gap, top, room - memberWidth, m_ok->height());
}

void Frm8::ShowSettlePage() {
    layOutPage(m_frame1);
    const SettlePageCaptions captions = SettlePageCaptionsOf(m_request.kindText, m_request.direction);
    m_settleDirection = captions.direction;
    m_labels[17]->setText(captions.kind);
    // Without a valid colour the label keeps the one it has.
    if (captions.colour.isValid())
        setFore(m_labels[17], captions.colour);
    for (int n = 1; n <= 6; ++n)
        m_labels[static_cast<std::size_t>(n)]->setText(captions.labels.value(n - 1));
    m_labels[7]->setText(ShownAmount(m_request.due));
    m_labels[8]->setText(ShownAmount(m_request.settled));
    // boxes() reads this label's text back as the open amount, so the format shown here is also
    // what the draft is made from.
    m_labels[9]->setText(ShownAmount(m_request.open));
    InitDateGrid(m_date1, 0, 0, 0, QStringLiteral("Left"));
    fillCodes(m_combos[1], AccountType);
    fillEmployees(m_combos[5], SettleEmployeeChoices(Startup().ThisShopId, Startup().OperatorId));
}

void Frm8::ShowSundryPage() {
    layOutPage(m_frame2);
    const bool receipt = m_request.page == SettlementPage::SundryReceipt;
    m_labels[22]->setText(SettlementEditMode(m_request.page));
    m_labels[13]->setText(receipt ? QStringLiteral("本次收款") : QStringLiteral("本次付款"));
    m_sundryDirection = receipt ? MoneyDirection::Received : MoneyDirection::Paid;
    setFore(m_labels[22], receipt ? BlueColour : MagentaColour);
    // A copy of the current context with this dialog's screen and edit mode, so that the number is
    // asked for in those terms whatever screen is behind the dialog.
    SaveContext context = CurrentSaveContext();
    context.screen = ScreenTitle::ReceivablesScreen;
    context.editMode = SettlementEditMode(m_request.page);
    // A number for display until the save: saveSundryEntry replaces it with the one actually
    // written.
    m_labels[19]->setText(NextDocNumber(context, QStringLiteral("ZF")));
    InitDateGrid(m_date3, 0, 0, 0, QStringLiteral("Left"));
    fillCodes(m_combos[2], AccountType);
    fillCodes(m_combos[3], SundryKindType);
    fillEmployees(m_combos[4], SundryEmployeeChoices(Startup().ThisShopId, Startup().OperatorId));
    // The party buttons belong to this page alone; on the settle page they stay hidden.
    m_member->show();
    m_supplier->show();
}

void Frm8::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    Form_Resize();
}

// Puts the cursor into the amount paid now: Text1 when settling, Text4 for a sundry entry.
// isVisibleTo asks whether the page is shown within the dialog, so the answer does not depend on
// the dialog itself being on screen.
void Frm8::Form_Resize() {
    if (m_frame1->isVisibleTo(this))
        m_texts[1]->setFocus();
    else if (m_frame2->isVisibleTo(this))
        m_texts[4]->setFocus();
}

// The amount due is copied into the amount paid now at every change, and not the other way round.
// Typing 100 as due gives 100 in both; lowering Text4 to 60 afterwards leaves 100 due, but another
// change of Text2 overwrites the 60.
void Frm8::Text2_Change() { m_texts[4]->setText(m_texts[2]->text()); }

// Collects the visible page's entries as raw text; parsing and checking are left to
// SettlementDraftOf and SettlementRefusal. Row id, number and kind come from the request and are
// set for a settlement only, as a sundry entry refers to no existing row.
SettlementBoxes Frm8::boxes() const {
    SettlementBoxes b;
    b.page = m_request.page;
    if (m_frame1->isVisibleTo(this)) {
        b.page = SettlementPage::SettleDocument;
        b.direction = m_settleDirection;
        b.paid = m_texts[1]->text();
        b.openAmount = m_labels[9]->text();
        b.account = m_combos[1]->currentText();
        b.employee = m_combos[5]->currentText();
        b.remark = m_texts[3]->text();
        b.date = m_date1.text(1, 1);
        b.rowId = m_request.rowId;
        b.number = m_request.number;
        b.kindText = m_request.kindText;
    } else {
        b.direction = m_sundryDirection;
        b.due = m_texts[2]->text();
        b.paidNow = m_texts[4]->text();
        b.account = m_combos[2]->currentText();
        b.employee = m_combos[4]->currentText();
        b.sundryKind = m_combos[3]->currentText();
        b.remark = m_texts[5]->text();
        b.date = m_date3.text(1, 1);
    }
    return b;
}

void Frm8::CMD_Ok_Click() {
    // The message boxes shown during a save run their own event loop, so a second click could
    // arrive before the first has ended; the guard turns it away. The test of m_result keeps a
    // finished save from being repeated.
    ReentryGuard guard(m_saving);
    if (!guard.entered() || m_result.saved())
        return;
    if (m_frame1->isVisibleTo(this))
        saveSettlement();
    else if (m_frame2->isVisibleTo(this))
        saveSundryEntry();
}

// Ends in one of three ways: saved, and the dialog accepts; the unit of work never began, and the
// dialog closes with the failed result; or any other failure, where the dialog stays open with its
// entries for another try and m_result is left alone.
void Frm8::saveSettlement() {
    const DocumentDraft draft = SettlementDraftOf(boxes(), CurrentDateTime());
    // The summary row or no row: nothing to settle, nothing said.
    if (draft.settlement.settledRowId <= 0)
        return;
    // SettlementRefusal may change this to the number of the text box at fault, which gets the
    // focus after the message; it starts at the page's amount box.
    int box = 1;
    if (const QString refusal = SettlementRefusal(draft, &box); !refusal.isEmpty()) {
        ShowMessage(refusal, QStringLiteral("h"));
        m_texts[static_cast<std::size_t>(box)]->setFocus();
        return;
    }
    // Taken after the refusal checks and held until the method returns, so input is blocked
    // through the write and the grid update but not during the refusal message.
    const InputBlock block;
    SettlementWritten written;
    const SaveResult<SavedDocument> result = SaveSettlement(draft, &written);
    if (result.saved()) {
        m_result = result;
        // A request without open items has no grid to bring up to date; the saved payment stands
        // either way.
        if (m_request.openItems)
            ShowSettledPayment(*m_request.openItems, m_request.row, draft, written.history);
        accept();
    } else if (!written.unitBegan) {
        // The database could not be opened: its message has shown.
        m_result = result;
        // The base version is called on purpose: m_saving is still set here, and the dialog's own
        // reject() would do nothing.
        QDialog::reject();
    }
}

// Follows the same course as saveSettlement, but any failed write leaves the dialog open and
// m_result untouched, so the operator can correct the entry or leave with 退出.
void Frm8::saveSundryEntry() {
    const DocumentDraft draft = SettlementDraftOf(boxes(), CurrentDateTime());
    int box = 2;
    if (const QString refusal = SettlementRefusal(draft, &box); !refusal.isEmpty()) {
        ShowMessage(refusal, QStringLiteral("h"));
        m_texts[static_cast<std::size_t>(box)]->setFocus();
        return;
    }
    const InputBlock block;
    SettlementWritten written;
    const SaveResult<SavedDocument> result = SaveSundryEntry(draft, &written);
    if (!result.saved())
        return;
    m_result = result;
    m_labels[19]->setText(written.number);
    // Both grids are needed to show the new entry; if either is missing the update is skipped and
    // the dialog still accepts.
    if (m_request.openItems && m_request.settlements)
        ShowSundryEntry(*m_request.openItems, *m_request.settlements, draft, written, m_combos[4]->currentText());
    accept();
}

// Lets the operator pick a member or a supplier and keeps at most one of them. With member 12
// chosen, picking supplier 7 sets the supplier key to 7, the member key to 0 and the member button
// back to its plain caption. Clearing touches just the button that was pressed.
void Frm8::pickParty(bool member) {
    const QString kind = member ? PartyPickKind::Member : PartyPickKind::Supplier;
    // The mode words apply while the picker runs, and the current key goes along in the request.
    const std::optional<PickedParty> pick = WithModeWords(ModeWords{ScreenTitle::ReceivablesScreen, std::nullopt, kind}, [&] {
        PartyPickRequest request{PartyEditorRequest{ScreenId::Receivables},
                                 member ? PartyPick::Member : PartyPick::Supplier, member ? m_memberKey : m_supplierKey};
        request.list = member ? PartyList::Members : PartyList::Suppliers;
        return DialogsEntry().Frm7(request);
    });
    // No answer from the picker changes nothing, unlike an answer that is cleared, which removes
    // the party.
    if (!pick)
        return;
    CommandButton *own = member ? m_member : m_supplier;
    CommandButton *other = member ? m_supplier : m_member;
    std::int64_t &ownKey = member ? m_memberKey : m_supplierKey;
    std::int64_t &otherKey = member ? m_supplierKey : m_memberKey;
    if (pick->cleared()) {
        ownKey = 0;
        own->setTag(QStringLiteral("0"));
        own->setCaption(kind);
        own->setToolTip(QString());
    } else {
        ownKey = pick->key;
        own->setTag(QString::number(pick->key));
        own->setCaption(pick->name);
        own->setToolTip(pick->name); // the whole name, also where the button cuts it
        otherKey = 0;
        other->setTag(QStringLiteral("0"));
        other->setCaption(member ? PartyPickKind::Supplier : PartyPickKind::Member);
        other->setToolTip(QString());
    }
    // The widths depend on which key is set, so they are worked out again after every change.
    layOutPartyButtons();
}

void Frm8::CMD_HY_Click() { pickParty(true); }
void Frm8::CMD_GHS_Click() { pickParty(false); }

void Frm8::CloseSettleDialog() { reject(); }

void Frm8::closeEvent(QCloseEvent *event) {
    // Closing from the title bar is ignored while a save runs, since the save still uses the
    // dialog's controls and members.
    if (m_saving) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape, 退出 and CloseSettleDialog end up here, so the one test of m_saving covers them all.
void Frm8::reject() {
    if (!m_saving)
        QDialog::reject();
}

// Opens the dialog and waits for it. The scope is created first and so outlives the dialog, which
// keeps the mode words in force for its whole life. If the operator leaves without saving, the
// answer is a result that was never filled in, and its saved() is what the caller has to test.
SaveResult<SavedDocument> OpenFrm8(const SettlementRequest &request) {
    const ModeWordScope scope(ModeWords{ScreenTitle::ReceivablesScreen, SettlementEditMode(request.page), std::nullopt});
    Frm8 dialog(request, Host() ? Host()->MainWidget() : nullptr);
    dialog.exec();
    return dialog.result();
}
