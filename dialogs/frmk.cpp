/*
 * Serves three tasks with one modal window: looking up receipts, editing the rights of a post and
 * writing a remark. m_request.use chooses the size, buttons and grids, and handlers tied to one
 * use return at once under another. The constructor's steps build on each other: Init_Frmk sets
 * the size and dates, Init_FrmkGrid1 counts the presets, Init_FrmkText1 may shrink the window by
 * that count, and only then does the first search run. The free functions at the end build the
 * dialog, run it and, for a remark, return its answer.
 */
#include "dialogs/frmk.h"

#include "core/clock.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "dialogs/postrights.h"
#include "dialogs/receiptlookup.h"
#include "dialogs/remarkpresets.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr int WideWidth = 12750;
constexpr int WideHeight = 8055;
constexpr int RemarkWidth = 9000;
constexpr int RemarkHeight = 7500;
constexpr int RemarkOnlyHeight = 3750; // the text box alone, without presets
constexpr int ToolHeight = 585;
constexpr int ButtonWidth = 1800;
constexpr int ButtonHeight = 450;
constexpr int DateButtonWidth = 1800;
constexpr int Gap = 60;
constexpr int UpperGridHeight = 3600;

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Gives an invalid date when the caption does not match DateFormat, so callers must check it.
QDate dateOf(const CommandButton *button) { return QDate::fromString(button->caption().trimmed(), DateFormat); }

QWidget *mainWidget() { return Host() ? Host()->MainWidget() : nullptr; }

} // namespace

Frmk::Frmk(const FrmkRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(UiFont(QStringLiteral("宋体"), 9));

    m_picTool = new QLabel(this);
    m_picTool->setScaledContents(true);
    const auto button = [this](const QString &caption) {
        auto *b = new CommandButton(caption, this);
        // Hidden explicitly, so that showing the dialog does not bring up the buttons of other
        // uses; Init_Frmk shows the ones needed.
        b->hide();
        return b;
    };
    m_end = button(QStringLiteral("退出"));
    m_print = button(QStringLiteral("打印"));
    m_save = button(QStringLiteral("保存"));
    m_search = button(QStringLiteral("查看"));
    m_ok = button(QStringLiteral("确定"));
    m_end->show();
    m_buttonM1 = button(QString());
    m_buttonM2 = button(QString());
    m_buttonM1->setObjectName(QStringLiteral("ButtonM1"));
    m_buttonM2->setObjectName(QStringLiteral("ButtonM2"));
    for (CommandButton *date : {m_buttonM1, m_buttonM2})
        date->setFont(UiFont(QStringLiteral("Arial"), 12));

    m_view1 = new GridView(this);
    m_view1->setObjectName(QStringLiteral("Grid1"));
    m_view1->setModel(&m_grid1);
    m_view2 = new GridView(this);
    m_view2->setObjectName(QStringLiteral("Grid2"));
    m_view2->setModel(&m_grid2);
    ConnectGridChrome(m_view1);
    ConnectGridChrome(m_view2);
    m_grid1.setVisible(false);
    m_grid2.setVisible(false);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(UiFont(QStringLiteral("宋体"), 10.5));
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->hide();

    connect(m_end, &QAbstractButton::clicked, this, &Frmk::CMD_End_Click);
    connect(m_search, &QAbstractButton::clicked, this, &Frmk::CMD_Search_Click);
    connect(m_save, &QAbstractButton::clicked, this, &Frmk::CMD_Save_Click);
    connect(m_ok, &QAbstractButton::clicked, this, &Frmk::CMD_OK_Click);
    connect(m_buttonM1, &QAbstractButton::clicked, this, &Frmk::ButtonM1_Click);
    connect(m_buttonM2, &QAbstractButton::clicked, this, &Frmk::ButtonM2_Click);
    connect(m_view1, &GridView::click, this, [this](int row, int) { Grid1_Click(row); });
    connect(m_view1, &GridView::doubleClick, this, [this](int row, int) { Grid1_DblClick(row); });

    Init_Frmk(0);
    Init_FrmkGrid1();
    Init_FrmkGrid2();
    Init_FrmkText1();
    CMD_Search_Click();
    // Centred last, as the remark window may have become lower on the way.
    CentreDialog(this, nullptr, 0);
}

Frmk::~Frmk() = default;

int Frmk::scaleWidth() const { return m_widthTwips; }
int Frmk::toolTop() const { return m_heightTwips - ToolHeight; }

// Sizes the window and lays out the tool strip. A positive height replaces only the height and
// keeps the width and the chosen dates, so this can be run again; 0 takes both sizes from the use
// and sets the dates to today. In the wide form the strip starts at 8055 - 585 = 7470, 退出 at 12750
// - 60 - 1800 = 10890 and the action button at 9030.
void Frmk::Init_Frmk(int heightTwips) {
    const bool remark = m_request.use == FrmkRequest::Use::Remark;
    if (heightTwips > 0) {
        m_heightTwips = heightTwips;
    } else {
        m_widthTwips = remark ? RemarkWidth : WideWidth;
        m_heightTwips = remark ? RemarkHeight : WideHeight;
    }
    setFixedSize(TwipsToPixels(m_widthTwips), TwipsToPixels(m_heightTwips));

    switch (m_request.use) {
    case FrmkRequest::Use::Receipts: setWindowTitle(DialogPurpose::ReceiptReprintMode); break;
    case FrmkRequest::Use::PostRights: setWindowTitle(QStringLiteral("类别资料 - ") + m_request.postName); break;
    case FrmkRequest::Use::Remark: {
        const std::optional<ScreenId> screen = DocumentScreenOf(m_request.remark.kind);
        setWindowTitle((screen ? ScreenTitleOf(*screen) : QString()) + QStringLiteral(" - 备注"));
        break;
    }
    }

    m_picTool->setGeometry(TwipsRect(0, toolTop(), m_widthTwips, ToolHeight));
    m_picTool->setPixmap(DialogStripPicture(m_picTool->size()));
    m_picTool->raise();
    const int buttonTop = toolTop() + 75;
    const int endLeft = m_widthTwips - Gap - ButtonWidth;
    m_end->setGeometry(TwipsRect(endLeft, buttonTop, ButtonWidth, ButtonHeight));
    // Each use has one action button. A new use needs its own case, since action starts null and
    // is used straight after the switch.
    CommandButton *action = nullptr;
    switch (m_request.use) {
    case FrmkRequest::Use::Receipts: action = m_print; break;
    case FrmkRequest::Use::PostRights: action = m_save; break;
    case FrmkRequest::Use::Remark: action = m_ok; break;
    }
    action->setGeometry(TwipsRect(endLeft - ButtonWidth - Gap, buttonTop, ButtonWidth, ButtonHeight));
    action->show();

    const bool receipts = m_request.use == FrmkRequest::Use::Receipts;
    if (receipts) {
        // No receipt printer is ever set up, so the button stays disabled.
        m_print->setEnabled(CurrentOptions().checked(OptionCheck::UseReceiptPrinter));
        m_buttonM1->setGeometry(TwipsRect(Gap, buttonTop, DateButtonWidth, ButtonHeight));
        m_buttonM2->setGeometry(TwipsRect(2 * Gap + DateButtonWidth, buttonTop, DateButtonWidth, ButtonHeight));
        m_search->setGeometry(TwipsRect(3 * Gap + 2 * DateButtonWidth, buttonTop, ButtonWidth, ButtonHeight));
        m_search->show();
        if (heightTwips <= 0) {
            const QString today = Today().toString(DateFormat);
            m_buttonM1->setCaption(today);
            m_buttonM2->setCaption(today);
        }
    }
    m_buttonM1->setVisible(receipts);
    m_buttonM2->setVisible(receipts);
    // The strip was raised above, and these buttons are its siblings, so they must be raised after
    // it or it would cover them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_end, m_print, m_save, m_search, m_ok, m_buttonM1, m_buttonM2})
        w->raise();
}

// For receipts and remarks the grid takes the upper 3600 twips, for rights everything down to the
// strip. This also sets m_rightsLoaded, without which CMD_Save_Click refuses to save, and
// m_presetCount, which Init_FrmkText1 needs.
void Frmk::Init_FrmkGrid1() {
    switch (m_request.use) {
    case FrmkRequest::Use::Receipts:
        m_grid1.setGeometry(TwipsRect(-15, -15, scaleWidth() + 30, UpperGridHeight));
        Init_ReceiptGrid(m_grid1);
        m_grid1.setReadOnly(true);
        m_grid1.setAllowUserSort(true);
        m_grid1.setSelectionMode(GridSelectionMode::ByRow);
        m_grid1.setVisible(true);
        break;
    case FrmkRequest::Use::PostRights:
        m_grid1.setGeometry(TwipsRect(-15, -15, scaleWidth() + 30, toolTop() + 30));
        m_rightsLoaded = Init_PostRightsGrid(m_grid1, m_request.postKey);
        m_grid1.setVisible(true);
        if (!m_rightsLoaded)
            ShowMessage(RightsTemplateUnreadableText, QStringLiteral("h"));
        break;
    case FrmkRequest::Use::Remark:
        m_grid1.setGeometry(TwipsRect(-15, -15, scaleWidth() + 30, UpperGridHeight));
        m_presetCount = FillRemarkPresets(m_grid1, m_request.remark.kind);
        m_grid1.setReadOnly(true);
        m_grid1.setSelectionMode(GridSelectionMode::ByRow);
        m_grid1.setVisible(m_presetCount > 0);
        break;
    }
}

void Frmk::Init_FrmkGrid2() {
    if (m_request.use != FrmkRequest::Use::Receipts) {
        m_grid2.setVisible(false);
        return;
    }
    // Starts 15 above the end of the first grid so that the borders overlap: that one ends at
    // 3585, this one starts at 3570. With the strip at 7470 the height is 3915, ending 15 inside
    // the strip.
    const int top = -15 + UpperGridHeight - 15;
    m_grid2.setGeometry(TwipsRect(-15, top, scaleWidth() + 30, toolTop() - top + 15));
    Init_ReceiptLinesGrid(m_grid2, CurrentOptions());
    m_grid2.setReadOnly(true);
    m_grid2.setAllowUserSort(true);
    m_grid2.setSelectionMode(GridSelectionMode::ByRow);
    m_grid2.setVisible(true);
}

void Frmk::Init_FrmkText1() {
    if (m_request.use != FrmkRequest::Use::Remark)
        return;
    // Without presets the window shrinks from 7500 to 3750 and the strip moves up with it, so the
    // text box is placed afterwards: it then starts at -15 and is 3195 high, instead of 3360 from
    // 3570.
    if (m_presetCount == 0)
        Init_Frmk(RemarkOnlyHeight);
    const int top = m_presetCount == 0 ? -15 : -15 + UpperGridHeight - 15;
    m_text1->setGeometry(TwipsRect(-15, top, scaleWidth() + 30, toolTop() - top + 15));
    m_text1->setPlainText(m_request.remark.remark);
    m_text1->show();
    // The box reaches 15 into the strip, so the strip goes on top of the box and the two buttons
    // on top of the strip, in this order.
    m_text1->raise();
    m_picTool->raise();
    m_end->raise();
    m_ok->raise();
}

void Frmk::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    focusRemarkEnd();
}

void Frmk::focusRemarkEnd() {
    // isHidden() reports only a hide of the box itself, so a dialog not yet on screen does not
    // stop the call.
    if (m_request.use != FrmkRequest::Use::Remark || m_text1->isHidden())
        return;
    m_text1->moveCursor(QTextCursor::End);
    m_text1->setFocus();
}

void Frmk::CMD_End_Click() {
    m_remarkAnswer.reset();
    reject();
}

// Run once by the constructor with both dates set to today, later by 查看. The range is read from
// the captions of the two date buttons.
void Frmk::CMD_Search_Click() {
    if (m_request.use != FrmkRequest::Use::Receipts)
        return;
    FillReceipts(m_grid1, m_grid2, Startup().ThisShopId, m_buttonM1->caption().trimmed(), m_buttonM2->caption().trimmed());
}

void Frmk::Grid1_Click(int row) {
    if (m_request.use != FrmkRequest::Use::Receipts || row < 1)
        return;
    FillReceiptLines(m_grid2, m_grid1, row);
}

// Replaces the whole text with the preset, dropping what was typed. With 4 rows in the grid, only
// rows 1 to 3 count.
void Frmk::Grid1_DblClick(int row) {
    if (m_request.use != FrmkRequest::Use::Remark || row < 1 || row >= m_grid1.rows())
        return;
    m_text1->setPlainText(m_grid1.text(row, RemarkPresetColumn::Text));
    focusRemarkEnd();
}

void Frmk::ButtonM1_Click() { pickDate(m_buttonM1, DateTarget::DateFrom); }
void Frmk::ButtonM2_Click() { pickDate(m_buttonM2, DateTarget::DateTo); }

// Opens the picker at the date on the button, or at today if that cannot be read. The inner block
// ends the mode words as soon as the picker returns; a cancelled or invalid pick leaves the
// caption alone.
void Frmk::pickDate(CommandButton *button, const QString &target) {
    if (m_request.use != FrmkRequest::Use::Receipts)
        return;
    QDate current = dateOf(button);
    if (!current.isValid())
        current = Today();
    std::optional<QDate> picked;
    {
        const ModeWordScope purpose({std::nullopt, target, std::nullopt});
        picked = DialogsEntry().Frmd(DatePickRequest{
            target == DateTarget::DateFrom ? DatePickTarget::From : DatePickTarget::To, current});
    }
    // The list is searched again only by 查看.
    if (picked && picked->isValid())
        button->setCaption(picked->toString(DateFormat));
}

// Asks the right first, then requires loaded rights, so that a grid that failed to load never
// overwrites the stored ones. After a rollback the dialog stays open with the grid as edited;
// otherwise it closes.
void Frmk::CMD_Save_Click() {
    if (m_request.use != FrmkRequest::Use::PostRights)
        return;
    if (HasRight(RightCodeTablesModify, RightsModifyRefusedText) <= 0)
        return;
    if (!m_rightsLoaded) {
        ShowMessage(RightsTemplateUnreadableText, QStringLiteral("h"));
        return;
    }
    const QString rights = Get_FrmkRights(m_grid1);
    const SaveResult<int> result = Save_ZLK1Rights(m_request.postKey, rights);
    if (result.rolledBack())
        return;
    accept();
}

void Frmk::CMD_OK_Click() {
    if (m_request.use != FrmkRequest::Use::Remark)
        return;
    m_remarkAnswer = RemarkAnswer(m_text1->toPlainText());
    accept();
}

void ShowReceiptLookup() {
    if (HasRight(RightReceiptReprint) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    // Declared before the dialog, so the mode words already hold for the search in its constructor
    // and last until it is destroyed.
    const ModeWordScope purpose({DialogPurpose::ReceiptReprintMode, std::nullopt, std::nullopt});
    Frmk dialog(FrmkRequest::Receipts(), mainWidget());
    dialog.exec();
}

// Opens without asking a right; CMD_Save_Click asks it when saving.
void ShowPostRights(std::int64_t postKey, const QString &postName) {
    // The save is journalled under the code-table screen.
    const ModeWordScope purpose({ScreenTitle::CodeTablesScreen, DialogCommand::PositionRights, std::nullopt});
    Frmk dialog(FrmkRequest::PostRights(postKey, postName), mainWidget());
    dialog.exec();
}

// Gives none when the dialog is left without 确定.
std::optional<QString> ShowRemark(const RemarkRequest &request) {
    Frmk dialog(FrmkRequest::Remark(request), mainWidget());
    dialog.exec();
    return dialog.remarkAnswer();
}
