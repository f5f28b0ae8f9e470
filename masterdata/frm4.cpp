/*
 * Runs the modal dialog that adds or changes one shop or one code-table entry. Both faces are
 * built and the request decides which one shows; the entry face is then laid out for its kind,
 * given its choices and filled from the cache, or the shop face from the list's active row. Saving
 * gathers the boxes into a form, has it checked, stores it and writes the result back into the
 * caller's list before the dialog closes. The request holds plain pointers to those lists, so they
 * must outlive the dialog.
 */
#include "masterdata/frm4.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/numbers.h"
#include "core/pinyin.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/codetablesscreen.h"
#include "masterdata/entrylist.h"
#include "masterdata/shopscreen.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/settings.h"
#include "ui/entrypoints/shell.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The client area: the two faces above the button strip.
constexpr int ClientWidth = 6240;
// The strip closes the client area, 3420 + 585 = 4005. A face ends at 120 + 3180 = 3300, which
// leaves 120 above the strip.
constexpr int ClientHeight = 4005;
constexpr int FaceLeft = 120;
constexpr int FaceTop = 120;
constexpr int StripTop = 3420;
constexpr int StripHeight = 585;
constexpr int BoxHeight = EntryRowHeight;
// Fills the entry face from the remark's row down to the frame's lower edge: 840 + 2340 = 3180.
constexpr int RemarkHeight = 2340;
const QColor ButtonColour{227, 227, 227};

QFrame *makeFace(QWidget *parent) {
    auto *face = new QFrame(parent);
    face->setGeometry(TwipsRect(FaceLeft, FaceTop, EntryFaceWidth, EntryFaceHeight));
    // Without this a child frame would not paint the panel colour set in its palette.
    face->setAutoFillBackground(true);
    QPalette colours = face->palette();
    colours.setColor(QPalette::Window, PanelColour);
    face->setPalette(colours);
    face->hide();
    return face;
}

QLabel *makeLabel(const QString &caption, QWidget *parent) {
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit *makeBox(QWidget *parent, int maxLength = 0) {
    auto *box = new QLineEdit(parent);
    // Zero means no limit of its own; the box then keeps the one QLineEdit starts with.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit *makeMemo(QWidget *parent) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QComboBox *makeList(QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    return combo;
}

// Applies one planned control. Captions go to labels and check boxes; the text of an edit box is
// not touched here, as it comes from showEntryForm.
void place(QWidget *widget, const PlacedControl &at, int height = BoxHeight) {
    widget->setVisible(at.visible);
    // A hidden control keeps its old geometry and caption, which do no harm because a later plan
    // that shows it sets both.
    if (!at.visible)
        return;
    widget->setGeometry(TwipsRect(at.left, at.top, at.width, height));
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(at.caption);
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->setText(at.caption);
}

void setBack(QWidget *widget, const QColor &colour) {
    QPalette colours = widget->palette();
    // Edit boxes paint Base and plain frames paint Window, so setting both lets one helper serve
    // either.
    colours.setColor(QPalette::Base, colour);
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

// A time: a white box holding the hour, "时", the minute and "分".
QFrame *makeTimeBox(QWidget *parent, QLineEdit *&hour, QLineEdit *&minute) {
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    setBack(frame, WhiteColour);
    // Sizes inside the frame are pixels, unlike the twips used for the faces. The parts belong to
    // the frame and are handed out through the two references.
    const auto part = [frame](int left) {
        auto *box = new QLineEdit(frame);
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignCenter);
        box->setFrame(false);
        box->setGeometry(left, 2, 24, 16);
        return box;
    };
    hour = part(4);
    auto *h = new QLabel(QStringLiteral("时"), frame);
    h->setGeometry(30, 2, 16, 16);
    minute = part(48);
    auto *m = new QLabel(QStringLiteral("分"), frame);
    m->setGeometry(74, 2, 16, 16);
    return frame;
}

std::int64_t cellNumber(const GridModel *list, int col) {
    // Row 0 is the header. No list, no chosen row or a row past the end gives 0, which callers
    // then pass on as the id.
    if (!list || list->activeRow() < 1 || list->activeRow() >= list->rows())
        return 0;
    return ValWhole(list->text(list->activeRow(), col));
}

QString cellText(const GridModel *list, int col) {
    if (!list || list->activeRow() < 1 || list->activeRow() >= list->rows())
        return {};
    return list->text(list->activeRow(), col);
}

// The member levels of the settings page follow a saved level.
void refreshMemberLevelChoices(std::int64_t codeType) {
    SettingsEntry().HuiYuanDengJi(std::optional<std::int64_t>(codeType));
}

} // namespace

// The entry fields keep their defaults, since the shop face does not read them.
Frm4Request Frm4Request::ForShop(GridModel &shopList, bool adding) {
    Frm4Request request;
    request.face = Face::Shop;
    request.adding = adding;
    request.shopList = &shopList;
    return request;
}

Frm4Request Frm4Request::ForEntry(CodeTablesScreen &codeTables, bool adding) {
    Frm4Request request;
    request.face = Face::Entry;
    request.adding = adding;
    request.typeCaption = codeTables.ChosenCaption();
    // The type comes from the tag and not from the caption, so it is the type the list was last
    // filled with. A value of 0 or less makes saveEntry refuse.
    request.codeType = ValWhole(codeTables.EntryTag());
    request.entryList = &codeTables.EntryList();
    return request;
}

Frm4::Frm4(const Frm4Request &request, QWidget *parent) : QDialog(parent), m_inputs(request) {
    // CustomizeWindowHint drops the default title bar buttons, so that just the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(ClientWidth), TwipsToPixels(ClientHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));
    const bool shop = request.face == Frm4Request::Face::Shop;
    setWindowTitle(shop ? ScreenTitle::ShopsScreen : ScreenTitle::CodeTablesScreen);
    m_face = shop ? Face::Shop : Face::Entry;
    m_adding = request.adding;

    m_imgBorder = new QLabel(this);
    m_imgBorder->setGeometry(TwipsRect(0, StripTop, ClientWidth, StripHeight));
    m_imgBorder->setScaledContents(true);
    // The picture is made for the label's size, so the geometry has to be set first.
    m_imgBorder->setPixmap(DialogStripPicture(m_imgBorder->size()));
    // The buttons lie side by side: 2520 + 1800 = 4320, then 60 free before 4380, and the second
    // ends at 6180, 60 short of the client's edge.
    const auto button = [this](const QString &caption, int left) {
        auto *b = new CommandButton(caption, this);
        b->setBackColour(ButtonColour);
        b->setGeometry(TwipsRect(left, 3495, 1800, 450));
        return b;
    };
    m_save = button(QStringLiteral("保存"), 2520);
    m_end = button(QStringLiteral("退出"), 4380);
    connect(m_save, &QAbstractButton::clicked, this, &Frm4::CMD_Save_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frm4::CMD_End_Click);

    buildShopFace();
    // The entry face is built for a shop as well, so its widgets exist whichever face is shown.
    buildEntryFace();
    m_shopFrame->setVisible(m_face == Face::Shop);
    m_entryFrame->setVisible(m_face == Face::Entry);
    if (m_face == Face::Entry) {
        // The kind must be known before the layout and the choices are worked out. Both in turn
        // precede Load_Frm4, which selects an item in the filled combo.
        m_kind = EntryKindOfCaption(m_inputs.typeCaption, Startup().SpecCaption, Startup().ModelCaption);
        layOutEntryFace();
        fillChoices();
    }
    Load_Frm4();
    CentreDialog(this, nullptr, 0);
}

Frm4::~Frm4() = default;

void Frm4::buildShopFace() {
    m_shopFrame = makeFace(this);
    const auto row = [this](const QString &caption, int top) {
        QLabel *label = makeLabel(caption, m_shopFrame);
        label->setGeometry(TwipsRect(0, top, 870, BoxHeight));
        return label;
    };
    QLabel *nameLabel = row(QStringLiteral("店    名:"), 0);
    QPalette blue = nameLabel->palette();
    blue.setColor(QPalette::WindowText, BlueColour);
    nameLabel->setPalette(blue);
    m_text2 = makeBox(m_shopFrame, 30);
    row(QStringLiteral("电    话:"), 420);
    m_text3 = makeBox(m_shopFrame, 50);
    m_text3->setGeometry(TwipsRect(870, 420, 2850, BoxHeight));
    QLabel *managerLabel = makeLabel(QStringLiteral("店    长:"), m_shopFrame);
    // Measured back from the manager box: 4800 - 60 - 870 = 3870, clear of the phone box, which
    // ends at 3720.
    managerLabel->setGeometry(TwipsRect(4800 - 60 - 870, 420, 870, BoxHeight));
    m_text4 = makeBox(m_shopFrame, 10);
    m_text4->setGeometry(TwipsRect(4800, 420, 1200, BoxHeight));
    row(QStringLiteral("地    址:"), 840);
    m_text5 = makeBox(m_shopFrame, 99);
    // Has to be placed before the name box, whose width is read back from this one.
    m_text5->setGeometry(TwipsRect(870, 840, 5130, BoxHeight));
    // The name takes the address's width while the kind stays hidden.
    m_text2->setGeometry(TwipsRect(870, 0, m_text5->width() * TwipsPerPixel, BoxHeight));
    row(QStringLiteral("备    注:"), 1260);
    m_text6 = makeMemo(m_shopFrame);
    // Reaches the face's lower edge, 1260 + 1920 = 3180.
    m_text6->setGeometry(TwipsRect(870, 1260, 5130, 1920));
    m_kindLabel = makeLabel(QStringLiteral("总    部:"), m_shopFrame);
    m_kindLabel->hide();
    m_combo1 = makeList(m_shopFrame);
    m_combo1->setGeometry(TwipsRect(4800, 0, 1200, BoxHeight));
    m_combo1->addItems({QStringLiteral("总部"), QStringLiteral("分店")});
    m_combo1->setCurrentIndex(0);
    // If shown, it would lie over the right end of the name box, so showing it means narrowing the
    // name as well.
    m_combo1->hide();
}

void Frm4::buildEntryFace() {
    m_entryFrame = makeFace(this);
    m_nameLabel = makeLabel(QString(), m_entryFrame);
    m_text1 = makeBox(m_entryFrame);
    m_statusLabel = makeLabel(QString(), m_entryFrame);
    m_combo2 = makeList(m_entryFrame);
    // The item's position is the stored status: 0 in use, 1 stopped. showEntryForm and EntryForm
    // both count on this order.
    m_combo2->addItems({QStringLiteral("使用"), QStringLiteral("停用")});
    m_combo2->setCurrentIndex(0);
    m_choiceLabel = makeLabel(QString(), m_entryFrame);
    m_combo3 = makeList(m_entryFrame);
    m_remarkLabel = makeLabel(QString(), m_entryFrame);
    m_txtBZ = makeMemo(m_entryFrame);
    m_amountLabel = makeLabel(QString(), m_entryFrame);
    m_text21 = makeBox(m_entryFrame);
    // The multiplier and, below, the rate have no place in the layout and stay hidden for every
    // kind. Their boxes still carry the values from the loaded form to the one that is saved.
    m_multiplierLabel = makeLabel(QStringLiteral("积分倍数"), m_entryFrame);
    m_multiplierLabel->hide();
    m_text22 = makeBox(m_entryFrame);
    m_text22->hide();
    m_balanceLabel = makeLabel(QString(), m_entryFrame);
    m_text7 = makeBox(m_entryFrame, 8);
    setBack(m_text7, WhiteColour);
    m_check1 = new QCheckBox(m_entryFrame);
    m_text14 = makeBox(m_entryFrame);
    m_text14->hide();
    m_shiftStatusLabel = makeLabel(QString(), m_entryFrame);
    // Mind the numbering: the start time has its hour in m_text16 and its minute in m_text17,
    // while the end time has its hour in m_text20 and its minute in m_text19.
    m_text15 = makeTimeBox(m_entryFrame, m_text16, m_text17);
    m_text18 = makeTimeBox(m_entryFrame, m_text20, m_text19);
    layOutEntryFace();
}

void Frm4::layOutEntryFace() {
    // Can be called again after the kind changes, because each planned control is either placed
    // anew or hidden.
    m_layout = PlanCodeEntryLayout(m_kind, Startup().SpecCaption, Startup().ModelCaption);
    place(m_nameLabel, m_layout.nameLabel);
    place(m_text1, m_layout.name);
    place(m_statusLabel, m_layout.statusLabel);
    place(m_combo2, m_layout.status);
    place(m_choiceLabel, m_layout.choiceLabel);
    place(m_combo3, m_layout.choice);
    place(m_remarkLabel, m_layout.remarkLabel);
    place(m_txtBZ, m_layout.remark, RemarkHeight);
    place(m_amountLabel, m_layout.amountLabel);
    place(m_text21, m_layout.amount);
    place(m_balanceLabel, m_layout.balanceLabel);
    place(m_text7, m_layout.balance);
    place(m_check1, m_layout.print);
    place(m_shiftStatusLabel, m_layout.shiftStatusLabel);
    place(m_text15, m_layout.startTime);
    place(m_text18, m_layout.endTime);
}

void Frm4::fillChoices() {
    m_combo3->clear();
    // A kind whose choices are code entries gets them from the cache's type; a remark preset gets
    // the category words and a blank item for no choice. For the remaining kinds the combo stays
    // empty.
    if (const std::int64_t type = ChoiceCodeType(m_kind); type > 0) {
        FillCodeCombo(m_combo3, type, true, 0, false, false);
    } else if (m_kind == CodeEntryKind::RemarkPreset) {
        m_combo3->addItems(RemarkCategoryWords());
        m_combo3->addItem(QString());
    }
    // Adding items to an empty combo makes Qt select the first one, so the selection is cleared
    // afterwards.
    m_combo3->setCurrentIndex(-1);
    SetComboDropHeight(this, m_combo3, 1, 0);
}

void Frm4::Load_Frm4() {
    if (m_face == Face::Entry) {
        // The defaults of a new entry go in first, even for a change, so the boxes are in a known
        // state when loadEntry finds no chosen row.
        showEntryForm(NewEntryForm(m_kind), false);
        if (!m_adding)
            loadEntry();
        // A built-in entry keeps its name; a new one is always editable.
        const bool locked = !m_adding && m_inputs.entryList && ChosenEntryIsFixed(*m_inputs.entryList);
        m_text1->setReadOnly(locked);
        setBack(m_text1, locked ? MarkColour : WhiteColour);
    } else if (m_face == Face::Shop && !m_adding) {
        loadShop();
    }
}

void Frm4::loadEntry() {
    if (!m_inputs.entryList || !HasChosenEntryRow(*m_inputs.entryList))
        return;
    // The list row gives just the cache index; the values come from the cached entry itself. The
    // category word of a remark preset is the exception and is read from the row.
    const int index = static_cast<int>(cellNumber(m_inputs.entryList, EntryListColumn::CacheIndex));
    const QString category =
        m_kind == CodeEntryKind::RemarkPreset ? cellText(m_inputs.entryList, EntryListColumn::Category) : QString();
    showEntryForm(EntryFormOf(m_kind, Codes()[index], category), true);
}

void Frm4::loadShop() {
    GridModel *list = m_inputs.shopList;
    // Without a chosen shop row the boxes stay empty.
    if (!list || list->rows() < 2 || list->activeRow() < 1 || list->activeRow() >= list->rows())
        return;
    m_text2->setText(cellText(list, ShopListColumn::Name).trimmed());
    m_text3->setText(cellText(list, ShopListColumn::Phone).trimmed());
    m_text4->setText(cellText(list, ShopListColumn::Manager).trimmed());
    m_text5->setText(cellText(list, ShopListColumn::Address).trimmed());
    m_text6->setPlainText(cellText(list, ShopListColumn::Remark).trimmed());
    // 加盟店 is no item: the combo keeps 总部 and the list its own text.
    const QString kind = cellText(list, ShopListColumn::Kind).trimmed();
    // A row with no kind counts as 总部.
    SelectComboItem(m_combo1, kind.isEmpty() ? QStringLiteral("总部") : kind);
}

void Frm4::showEntryForm(const CodeEntryForm &form, bool loaded) {
    m_text1->setText(form.name);
    // Any status other than 1 is shown as in use.
    m_combo2->setCurrentIndex(form.status == 1 ? 1 : 0);
    m_txtBZ->setPlainText(form.remark);
    m_text21->setText(form.amount);
    m_text22->setText(form.multiplier);
    m_text7->setText(form.balance);
    m_check1->setChecked(form.printOnReceipt);
    m_text14->setText(form.rate);
    m_text16->setText(form.startHour);
    m_text17->setText(form.startMinute);
    m_text20->setText(form.endHour);
    m_text19->setText(form.endMinute);
    // A new entry starts with no choice selected, and its form's choice is not looked at.
    if (!loaded) {
        m_combo3->setCurrentIndex(-1);
        return;
    }
    // A minor class whose major class is no longer offered shows none; the
    // other kinds show the blank item for no choice.
    if (m_kind == CodeEntryKind::MinorClass && form.choice.isEmpty())
        m_combo3->setCurrentIndex(-1);
    else
        SelectComboItem(m_combo3, form.choice);
}

// The counterpart of showEntryForm: a field added to one needs its line in the other, or its value
// is lost between loading and saving. The polyphone readings are not a box and are added by
// saveEntry.
CodeEntryForm Frm4::EntryForm() const {
    CodeEntryForm form;
    form.name = m_text1->text();
    form.status = m_combo2->currentIndex() == 1 ? 1 : 0;
    form.choice = m_combo3->currentText();
    form.remark = m_txtBZ->toPlainText();
    form.amount = m_text21->text();
    form.multiplier = m_text22->text();
    form.balance = m_text7->text();
    form.printOnReceipt = m_check1->isChecked();
    form.rate = m_text14->text();
    form.startHour = m_text16->text();
    form.startMinute = m_text17->text();
    form.endHour = m_text20->text();
    form.endMinute = m_text19->text();
    return form;
}

ShopForm Frm4::ShopFormOf() const {
    // Filled by position: the inner braces take phone, manager and address in that order.
    return {m_text2->text(), {m_text3->text(), m_text4->text(), m_text5->text()}, m_text6->toPlainText()};
}

void Frm4::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    QLineEdit *box = nullptr;
    // isHidden asks whether the box itself was hidden, whatever the state of its parents, which
    // suits a window that is just being shown.
    if (m_face == Face::Entry)
        box = !m_text1->isHidden() ? m_text1 : (!m_text21->isHidden() ? m_text21 : nullptr);
    else if (m_face == Face::Shop)
        box = m_text2;
    if (box) {
        box->setFocus();
        // The cursor goes behind the text, but no further than position 100: a name of 12
        // characters gives 12, one of 150 gives 100.
        box->setCursorPosition(static_cast<int>(std::min<qsizetype>(box->text().size(), 100)));
    }
}

void Frm4::CMD_Save_Click() {
    if (m_face == Face::Shop)
        saveShop();
    else if (m_face == Face::Entry)
        saveEntry();
}

void Frm4::CMD_End_Click() { reject(); }

void Frm4::saveShop() {
    const ShopForm form = ShopFormOf();
    // The check names the first box to correct. Focus goes there and the dialog stays open, with
    // nothing stored.
    switch (Check_ZLK1Shop(form)) {
    case ShopBox::None: break;
    case ShopBox::Name: m_text2->setFocus(); return;
    case ShopBox::Phone: m_text3->setFocus(); return;
    case ShopBox::Manager: m_text4->setFocus(); return;
    case ShopBox::Address: m_text5->setFocus(); return;
    case ShopBox::Remark: m_text6->setFocus(); return;
    }
    GridModel *list = m_inputs.shopList;
    // Taken before saving, so the result is written to the row that was chosen when the user
    // pressed the button.
    const int row = list ? list->activeRow() : 0;
    ShopSaveRequest request;
    request.adding = m_adding;
    // When adding, this is still the id of whatever row is active; the adding flag tells the two
    // cases apart.
    request.id = cellNumber(list, ShopListColumn::Id);
    const SaveResult<int> result = Save_ZLK1Shop(form, request);
    // A failed save leaves the dialog open with the user's input intact.
    if (!result.saved())
        return;
    if (list)
        WriteSavedShopRow(*list, m_adding, row, result.value);
    // The result is a cache index. When the changed shop is the one this program runs for, the
    // main window's title has to take up the new data; an added shop cannot be that one.
    if (!m_adding && Codes()[result.value].K1 == Startup().ThisShopId)
        ShellEntry().Init_LabelTitle();
    accept();
}

void Frm4::saveEntry() {
    PolyphoneHolder readings;
    // The readings are settled before the check, so the form is complete when it is judged and
    // saved.
    AskPolyphones(m_text1->text(), readings);
    CodeEntryForm form = EntryForm();
    form.polyphones = readings.tag;
    const int failing = Check_ZLK1Entry(m_kind, form);
    // The check answers with a sign: below zero sends the user back to the name, above zero is the
    // number of a box for focusBox, and zero passes.
    if (failing < 0) {
        m_text1->setFocus();
        return;
    }
    if (failing > 0) {
        focusBox(failing);
        return;
    }
    // Without a type the entry would belong to no table, so the same hint as for the list is shown
    // and the dialog stays open.
    if (m_inputs.codeType <= 0) {
        ShowMessage(EntryListNoTypeText, QStringLiteral("h"));
        return;
    }
    GridModel *list = m_inputs.entryList;
    const int row = list ? list->activeRow() : 0;
    EntrySaveRequest request;
    request.kind = m_kind;
    request.codeType = m_inputs.codeType;
    request.adding = m_adding;
    request.id = cellNumber(list, EntryListColumn::Id);
    const SaveResult<int> result = Save_ZLK1Entry(form, request);
    // A rollback keeps the dialog open for another try. Any other outcome closes it, but the row
    // is written only after a real save.
    if (result.rolledBack())
        return;
    if (result.saved() && list)
        WriteSavedEntryRow(*list, request, row, result.value);
    // This ends the modal loop without destroying the dialog, which lives in ShowFrm4, so the
    // members used below are still valid.
    accept();
    if (result.saved() && m_kind == CodeEntryKind::MemberLevel)
        refreshMemberLevelChoices(m_inputs.codeType);
}

void Frm4::focusBox(int box) {
    // The order is that of the box numbers, counted from 1: number 3 is the start minute,
    // boxes[2]. The rate must stay last, because its number is the upper bound of the index.
    QLineEdit *const boxes[] = {m_text16, m_text20, m_text17, m_text19, m_text21, m_text22, m_text7, m_text14};
    if (box >= 1 && box <= EntryBox::Rate)
        boxes[box - 1]->setFocus();
    else if (box == EntryBox::Remark)
        m_txtBZ->setFocus();
}

void ShowFrm4(const Frm4Request &request) {
    const bool shop = request.face == Frm4Request::Face::Shop;
    // Declared before the dialog, so the mode words hold for its whole life and are released after
    // it.
    const ModeWordScope purpose({shop ? ScreenTitle::ShopsScreen : ScreenTitle::CodeTablesScreen,
                                 request.adding ? RecordCommand::Add : RecordCommand::Update,
                                 {}});
    // Without a host the dialog simply has no parent. The result of exec is not needed, since
    // saving has already updated the list.
    Frm4 dialog(request, Host() ? Host()->MainWidget() : nullptr);
    dialog.exec();
}
