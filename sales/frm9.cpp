/*
 * Runs the checkout dialog. The constructor fills the payment lines from its own copy of the
 * draft, edits and caption picks go to PaymentLines, and OK hands both to RunCheckoutOk() with
 * hooks that drive the progress display and the till. m_saving is the shared lock: while it is
 * set, a second OK, a caption pick, Esc and the close button are turned away, which matters
 * because the hooks process events in the middle of the save. A refusal leaves the dialog open for
 * correction, a successful save closes it, and a failed one brings the grid and OK back.
 */
#include "sales/frm9.h"

#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "platform/twips.h"
#include "sales/checkout.h"
#include "sales/retailtillscreen.h"
#include "sales/tillreset.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/screen.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <vector>

namespace {

constexpr int FormWidth = 3420;
constexpr int FormHeight = 4650;

// The till after a saved sale, when it exists.
bool resetTheTill() {
    RetailTillScreen *till = ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
    if (!till)
        return true;
    // The header is shown after the reset, so it is not left standing on the finished sale.
    // Without a till there is nothing to reset, and that also counts as success.
    ResetRetailTill(till->LineModel(), till->SaleHeader());
    till->ShowHeader();
    return true;
}

// The line that stopped the sale's save: the till's current line, in view.
void showTheShortLine(int row) {
    RetailTillScreen *till = ScreenOf<RetailTillScreen>(ScreenId::RetailSale);
    if (!till || row < 1 || row >= till->LineModel().rows())
        return;
    till->LineModel().setActiveCell(row, 1);
    till->LineModel().ensureVisible(row, 1);
}

} // namespace

Frm9::Frm9(const DocumentDraft &draft, QWidget *parent) : QDialog(parent), m_draft(draft) {
    setWindowTitle(QStringLiteral("结单"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(FormWidth), TwipsToPixels(FormHeight));

    // The lines must be filled before anything below: the row heights read which rows fill() hid,
    // and the signals are connected later so that filling does not set them off.
    m_lines.fill(CheckoutSetupOf(m_draft, PaymentMethodsInUse(), CurrentOptions().checked(OptionCheck::GiftIntoDeposit)));
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    constexpr int GridTwips = 4005;
    m_grid->setModel(&m_lines.model());
    GridModel &model = m_lines.model();
    // The payment lines fill the box; only a vertical bar may ever show.
    model.setScrollBars(GridScrollBars::Vertical);
    // The view follows its model's geometry.
    model.setGeometry(TwipsRect(0, 0, 3420, GridTwips));
    // Entry 0 stands for DueRow, so the index is shifted by DueRow here and when the heights are
    // written back. A height of 0 marks a hidden row, and it gets 0 again.
    std::vector<bool> shown;
    for (int r = PaymentLines::DueRow; r <= m_lines.openRow(); ++r)
        shown.push_back(model.rowHeight(r) != 0);
    const std::vector<int> heights = PaymentRowHeights(GridTwips, shown, Startup().ScreenColourFound == 1);
    for (int r = PaymentLines::DueRow; r <= m_lines.openRow(); ++r)
        model.setRowHeight(r, heights[std::size_t(r - PaymentLines::DueRow)]);
    // The amounts take what the caption column, 100 wide since fill(), and a margin of 4 leave of
    // the grid.
    model.setColumnWidth(PaymentLines::AmountColumn, m_grid->width() - 100 - 4);
    // amountChanged() itself writes to this column in the paid and open rows; it ignores rows that
    // hold no method, so those writes cannot start another recount.
    connect(&model, &GridModel::cellChanged, this, [this](int row, int col) {
        if (isVisible() && col == PaymentLines::AmountColumn)
            m_lines.amountChanged(row);
    });
    connect(&model, &GridModel::activeCellChanged, this, [this](int row, int col) {
        // Entering a caption pays or clears its line. Moving on to the amount leaves the caption
        // cell, so picking the same caption again is a new change and toggles back.
        if (col != PaymentLines::CaptionColumn || m_saving)
            return;
        if (const int amountRow = m_lines.toggle(row))
            focusAmount(amountRow);
    });

    m_ok = new CommandButton(QStringLiteral(" 确 定 结 单"), this);
    m_ok->setObjectName(QStringLiteral("CMD_Ok"));
    m_ok->setFont(UiFont(QStringLiteral("宋体"), 18));
    m_ok->setButtonStyle(3);
    m_ok->setColourScheme(2);
    m_ok->setGeometry(TwipsRect(60, 4050, 3300, 555));
    connect(m_ok, &QAbstractButton::clicked, this, &Frm9::CMD_Ok_Click);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PB1"));
    m_bar->setGeometry(m_ok->geometry());
    // The maximum is at least 1, because Qt turns a bar with the range 0 to 0 into a busy
    // indicator.
    m_bar->setRange(0, std::max<int>(1, static_cast<int>(m_draft.lines.size())));
    m_bar->hide();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(UiFont(QStringLiteral("宋体"), 16, true));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(0, (this->height() - 40) / 2, width(), 40);
    m_label->hide();

    m_sign = new QLabel(m_lines.sign(), this);
    m_sign->setObjectName(QStringLiteral("LabFuHao"));
    m_sign->hide();

    CentreDialog(this, nullptr, 0);
    focusAmount(PaymentLines::CashRow);
    // The amount cell's editor takes Enter for itself; Ctrl+Enter must
    // still settle from it.
    qApp->installEventFilter(this);
}

Frm9::~Frm9() = default;

void Frm9::focusAmount(int row) {
    // isHidden() asks whether the grid was hidden explicitly, as during a save. isVisible() would
    // not do: the constructor calls this before the dialog is shown.
    if (m_grid->isHidden())
        return;
    m_grid->setFocus();
    m_lines.model().setActiveCell(row, PaymentLines::AmountColumn);
}

void Frm9::CMD_Ok_Click() {
    ReentryGuard guard(m_saving);
    // Events processed during the save can bring a second OK here; the guard ends it. A sale
    // already saved is not saved again.
    if (!guard.entered() || m_result.saved())
        return;
    CheckoutHooks hooks;
    hooks.progress = [this](int done) {
        m_bar->setValue(std::min(done, m_bar->maximum()));
        QCoreApplication::processEvents();
    };
    hooks.resetTill = resetTheTill;
    hooks.focusShortageRow = showTheShortLine;
    hooks.beforeSave = [this] {
        m_ok->hide();
        m_grid->hide();
        m_label->setText(QStringLiteral("正在保存消费记录"));
        m_label->show();
        if (m_draft.operation == SaveOperation::RetailSale)
            m_bar->show();
        QCoreApplication::processEvents();
    };
    // The window's toolbar, side bar and close wait for the save.
    const InputBlock block;
    const CheckoutOkResult ok =
        RunCheckoutOk(m_draft, m_lines, CurrentOptions().checked(OptionCheck::MemberPurchaseSms), hooks);
    // Both early returns leave m_result untouched and restore no widgets; only the failed save
    // further down undoes what beforeSave hid.
    if (ok.refusal) {
        focusAmount(ok.refusal->focusRow);
        return;
    }
    if (ok.passwordRefused)
        return;
    m_result = ok.saved;
    m_bar->hide();
    if (m_result.saved()) {
        // accept() does not pass through reject(), so it closes the dialog although m_saving is
        // still set.
        accept();
        return;
    }
    // The save has said why it failed; the lines and OK come back as they
    // were, so the cashier sees what stands and OK tries again.
    m_label->hide();
    m_grid->show();
    m_ok->show();
    focusAmount(PaymentLines::CashRow);
}

void Frm9::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys work.
    // Ctrl+Shift+Enter does not match and is swallowed below.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        CMD_Ok_Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Enter alone neither commits nor moves.
    if (enter)
        return;
    QDialog::keyPressEvent(event);
}

bool Frm9::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto *widget = qobject_cast<QWidget *>(watched);
        // The filter sits on the application and sees key presses for other windows too, so only
        // this dialog and its children count. Returning true keeps the key from the editor and
        // from keyPressEvent(), which would press OK a second time.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && widget &&
            (widget == this || isAncestorOf(widget))) {
            m_grid->commitEdit(); // the amount being typed counts
            CMD_Ok_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Frm9::closeEvent(QCloseEvent *event) {
    if (m_saving) {
        event->ignore();
        return;
    }
    // For a visible dialog QDialog's handler calls reject(), so the close button and Esc end the
    // same way.
    QDialog::closeEvent(event);
}

void Frm9::reject() {
    if (!m_saving)
        QDialog::reject();
}

SaveResult<SavedDocument> OpenFrm9(const DocumentDraft &draft) {
    if (const std::optional<QString> refusal = CheckoutCannotOpen(PaymentMethodsInUse())) {
        ShowMessage(*refusal, QStringLiteral("h"));
        return {};
    }
    Frm9 dialog(draft, Host() ? Host()->MainWidget() : nullptr);
    dialog.exec();
    return dialog.result();
}
