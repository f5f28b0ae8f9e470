/*
 * Shows the login form and carries the program from it to the main window. The constructor builds
 * the controls, empties the employee cache and fills the operator list. A login or a practice
 * start then passes the screen check, turns the form busy, brings the database's indexes up to
 * date and loads the main window, after which the form releases itself. The visible progress bar
 * is the busy flag; together with m_toolRunning it keeps a second start, a tool or a close from
 * cutting in, since events are processed in the middle of these steps.
 */
#include "shell/login.h"

#include "core/builtinentries.h"
#include "core/databaseindexes.h"

#include "caches/employeecache.h"
#include "caches/startupload.h"
#include "core/captioncounter.h"
#include "core/programswitches.h"
#include "platform/twips.h"
#include "shell/loginpicture.h"
#include "shell/mainwindow.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/exchange.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace {

// Empties itself when the form is destroyed. handOver clears it sooner, because deleteLater leaves
// the old form alive for a while and LoginForm must not return it.
QPointer<Frm0> g_loginForm;
std::optional<int> g_fixedScreenWidth;
std::function<void(const QString &)> g_plainBox;

// A function set through SetPlainMessageBox takes the place of the modal box; setting an empty one
// brings the modal box back.
void showPlainBox(QWidget *parent, const QString &text) {
    if (g_plainBox)
        g_plainBox(text);
    else
        QMessageBox::information(parent, QString(), text);
}

// The form's outer size in twips; the caption and the borders take the
// difference to the client area.
constexpr int kFormWidth = 4950;
constexpr int kFormHeight = 2730;
constexpr int kBorderWidth = 90;
constexpr int kBorderHeight = 450;
// The maintenance tools' column, beyond the usual right edge.
constexpr int kMaintenanceLeft = 6015;
constexpr int kMaintenanceTop = 75;
constexpr int kMaintenanceWidth = 2400;
// Top of the lowest tool button plus its height, 2340 twips. The area's height and the widened
// form's height both come from it, so a tool placed lower needs a larger value.
constexpr int kMaintenanceBottom = 1965 + 375;

const QColor kFormColour{225, 245, 252};
const QColor kPanelFill{241, 250, 255};
const QColor kPanelBorder{144, 185, 215};
const QColor kButtonColour{227, 227, 227};
const QColor kHintGrey{128, 128, 128};

QString rgb(const QColor &c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

QLabel *makeLabel(const QString &text, QWidget *parent, int left, int top) {
    auto *label = new QLabel(text, parent);
    label->setFont(UiFont(QStringLiteral("宋体"), 9));
    // The label takes its size from the text in the current font, so the font has to be set before
    // this.
    label->adjustSize();
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    return label;
}

CommandButton *makeButton(const QString &caption, QWidget *parent, int left, int top) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(kButtonColour);
    button->setFont(UiFont(QStringLiteral("宋体"), 9));
    button->setGeometry(TwipsRect(left, top, 1335, 360));
    return button;
}

} // namespace

// Creating the form also clears the employee cache and reads the operators, so the first call does
// more than return a pointer.
Frm0 *LoginForm() {
    if (!g_loginForm)
        g_loginForm = new Frm0();
    return g_loginForm;
}

Frm0::Frm0() {
    // CustomizeWindowHint drops the default title bar hints, which leaves the title and the close
    // button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFormColour);
    setPalette(palette);
    setFont(UiFont(QStringLiteral("宋体"), 9));

    // The outer size less the borders is 4860 by 2280 twips. In maintenance mode expandedTo takes
    // the larger value in each direction, 8475 by 2415 twips.
    QSize client(TwipsToPixels(kFormWidth - kBorderWidth), TwipsToPixels(kFormHeight - kBorderHeight));
    // The maintenance tools widen the form so that their column shows.
    if (Startup().MaintenanceMode)
        client = client.expandedTo(QSize(TwipsToPixels(kMaintenanceLeft + kMaintenanceWidth + 60),
                                         TwipsToPixels(kMaintenanceBottom + 75)));
    setFixedSize(client);

    // Created before the picture, labels and boxes, which are its siblings and not its children:
    // later siblings lie on top, so the panel stays behind them.
    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setGeometry(TwipsRect(60, 75, 4740, 1725));
    m_shape1->setStyleSheet(QStringLiteral("#Shape1 { background: %1; border: 1px solid %2; }")
                                .arg(rgb(kPanelFill), rgb(kPanelBorder)));

    m_image1 = new QLabel(this);
    m_image1->setGeometry(TwipsRect(75, 90, 2175, 1695));
    // The picture is asked for at the label's size, so the geometry must be set by now.
    m_image1->setPixmap(LoginPicture(m_image1->size()));
    m_image1->setScaledContents(true);

    makeLabel(QStringLiteral("员  工"), this, 2250, 540);
    m_combo1 = new QComboBox(this);
    m_combo1->setEditable(false);
    m_combo1->setGeometry(TwipsRect(2910, 480, 1680, 300));
    m_combo1->setFont(UiFont(QStringLiteral("宋体"), 9));

    makeLabel(QStringLiteral("密  码"), this, 2250, 1080);
    m_text1 = new QLineEdit(this);
    m_text1->setEchoMode(QLineEdit::Password);
    m_text1->setGeometry(TwipsRect(2910, 1020, 1680, 300));
    m_text1->setFont(UiFont(QStringLiteral("宋体"), 10.5));
    m_text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; background: white; "
                                          "border: 1px solid %1; padding: 0 2px; }")
                               .arg(rgb(kPanelBorder)));

    m_label6 = makeLabel(QStringLiteral("默认密码为空"), this, 3510, 1365);
    QPalette grey = m_label6->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    m_label6->setPalette(grey);

    m_practice = makeButton(QStringLiteral("员工练习"), this, 60, 1845);
    m_start = makeButton(QStringLiteral("登 录"), this, 2070, 1845);
    m_end = makeButton(QStringLiteral("退 出"), this, 3465, 1845);

    m_pbar1 = new QProgressBar(this);
    m_pbar1->setTextVisible(false);
    m_pbar1->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid %1; }"
                                          "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                          " stop:0 rgb(120,180,232), stop:1 rgb(27,67,122)); }")
                               .arg(rgb(kPanelBorder)));

    m_maintenance = new QWidget(this);
    m_maintenance->setObjectName(QStringLiteral("MaintenanceArea"));
    m_maintenance->setGeometry(TwipsRect(kMaintenanceLeft, kMaintenanceTop, kMaintenanceWidth,
                                         kMaintenanceBottom - kMaintenanceTop));
    m_maintenance->setVisible(Startup().MaintenanceMode);
    // Only under the switch: a button beyond the form's edge could still
    // take the keyboard focus and start a tool unseen.
    if (Startup().MaintenanceMode) {
        const auto tool = [this](const char *name, const QString &caption, int top, void (Frm0::*click)()) {
            auto *button = new CommandButton(caption, m_maintenance);
            button->setObjectName(QLatin1String(name));
            button->setFont(UiFont(QStringLiteral("宋体"), 9));
            // The tops are given in form coordinates, while the button sits inside the area: 570
            // becomes 570 - 75 = 495.
            button->setGeometry(TwipsRect(0, top - kMaintenanceTop, kMaintenanceWidth, 375));
            connect(button, &QAbstractButton::clicked, this, click);
            return button;
        };
        m_command5 = tool("Command5", QStringLiteral("复制数据"), 75, &Frm0::Command5_Click);
        m_command4 = tool("Command4", QStringLiteral("删除商品名称换行"), 570, &Frm0::Command4_Click);
        m_command7 = tool("Command7", QStringLiteral("KCXX扩展GX"), 1065, &Frm0::Command7_Click);
        m_command1 = tool("Command1", QStringLiteral("ZLK1.Z0<300 补PY"), 1965, &Frm0::Command1_Click);
    }

    connect(m_start, &QAbstractButton::clicked, this, &Frm0::CMD_START_Click);
    connect(m_practice, &QAbstractButton::clicked, this, &Frm0::But_Lianxi_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frm0::CMD_END_Click);
    // Enter in the password box logs in.
    connect(m_text1, &QLineEdit::returnPressed, this, &Frm0::CMD_START_Click);
    // The signal comes from the user's choice only, so refilling the list in code does not move
    // the focus.
    connect(m_combo1, &QComboBox::activated, this, [this] {
        if (isVisible())
            m_text1->setFocus();
    });

    // The load: the employees are read again by the main window.
    Employees().clear();
    // A failed read does not stop the form: the operator box stays empty and a login is then tried
    // without a chosen operator.
    m_operatorsRead = Fill_OperatorList();
    Init_PBar1();
    setWindowTitle(QStringLiteral("服装店管理软件"));
    setTabOrder(m_combo1, m_text1);
    m_text1->setFocus();
}

Frm0::~Frm0() = default;

// The list is read before the box is touched, so a failure keeps the entries shown so far. Box
// rows and m_operators.entries share one order, which chosenOperator relies on when it uses the
// row as an index.
bool Frm0::Fill_OperatorList() {
    const std::optional<OperatorList> list = ::Fill_OperatorList();
    if (!list)
        return false;
    m_operators = *list;
    m_combo1->clear();
    for (const OperatorEntry &entry : m_operators.entries)
        m_combo1->addItem(entry.text);
    m_combo1->setCurrentIndex(m_operators.current);
    return true;
}

// Lays the hidden bar over the row of buttons that it replaces while busy. It copies the top and
// height of the start button, so that button must already be placed. With 60 twips free on each
// side it is about 4860 - 120 = 4740 twips wide.
void Frm0::Init_PBar1() {
    m_pbar1->hide();
    m_pbar1->setRange(0, 10);
    m_pbar1->setValue(0);
    const QRect start = m_start->geometry();
    const int left = TwipsToPixels(60);
    m_pbar1->setGeometry(left, start.top(), TwipsToPixels(kFormWidth - kBorderWidth) - 2 * left, start.height());
}

void Frm0::ProbeScreenColour() {
    QScreen *screen = this->screen();
    // A pixel that cannot be read leaves its colour invalid, and it is passed on to the choice in
    // that state.
    QColor colours[3];
    if (screen) {
        // Three pixels just above the operator box, on the filled panel.
        const QPoint boxTop = m_combo1->mapToGlobal(QPoint(0, 0));
        // The grab counts from the screen's own corner, not from the whole desktop's. On a second
        // screen starting at 1920, a form at 2100 gives x = 2100 + 200 - 1920 = 380.
        const QPoint origin = screen->geometry().topLeft();
        const int x = frameGeometry().left() + 200 - origin.x();
        const int y = boxTop.y() - 3 - origin.y();
        const QImage image = screen->grabWindow(0, x, y, 1, 3).toImage();
        for (int k = 0; k < 3; ++k) {
            if (image.width() >= 1 && image.height() > k)
                colours[k] = image.pixelColor(0, k);
        }
    }
    ApplyProbedColour(ChooseProbedColour(colours[0], colours[1], colours[2]));
    QApplication::processEvents();
}

// Asks for the bar's own hidden flag; isVisible would also be false whenever the form itself is
// not shown.
bool Frm0::isBusy() const { return !m_pbar1->isHidden(); }

// No selection (row -1), a row beyond the entries and an empty text all count as no operator.
std::optional<OperatorEntry> Frm0::chosenOperator() const {
    const int index = m_combo1->currentIndex();
    if (index < 0 || index >= m_operators.entries.size() || m_combo1->currentText().isEmpty())
        return std::nullopt;
    return m_operators.entries.at(index);
}

// Showing the bar is what makes isBusy true, so this changes the form's state and not just its
// look. The operator and password boxes are left alone here.
void Frm0::setBusy(bool busy) {
    m_practice->setVisible(!busy);
    m_start->setVisible(!busy);
    m_end->setVisible(!busy);
    m_pbar1->setVisible(busy);
}

// An empty value returns the check to the width of the real screen.
void SetLoginScreenWidth(std::optional<int> pixels) { g_fixedScreenWidth = pixels; }

bool Frm0::screenCheck() {
    const QScreen *screen = this->screen();
    // The fixed width goes before the real one; with neither, the check is made with 0.
    const int width = g_fixedScreenWidth ? *g_fixedScreenWidth : screen ? screen->geometry().width() : 0;
    if (ScreenWideEnough(width))
        return true;
    QMessageBox::information(this, windowTitle(), NarrowScreenText);
    return false;
}

void Frm0::CMD_START_Click() {
    // Hiding the buttons is not enough: Enter in the password box still arrives here while events
    // are processed, and this test stops the second login.
    if (isBusy() || m_toolRunning || !screenCheck())
        return;
    setBusy(true);
    // Lets the form repaint before the probe, which reads the pixels actually on the screen.
    QApplication::processEvents();
    ProbeScreenColour();
    // Only Entered goes on below the switch. The other outcomes bring the buttons back and return,
    // so the user can try again.
    switch (Do_Login(chosenOperator(), m_text1->text())) {
    case LoginOutcome::Entered:
        break;
    case LoginOutcome::WrongPassword:
        m_text1->setFocus();
        // The next key typed replaces the whole rejected password.
        m_text1->selectAll();
        setBusy(false);
        return;
    case LoginOutcome::NoOperator:
    case LoginOutcome::NoRight:
        setBusy(false);
        return;
    }
    m_combo1->setEnabled(false);
    m_text1->setReadOnly(true);
    startLoading();
    handOver();
}

void Frm0::But_Lianxi_Click() {
    if (isBusy() || m_toolRunning || !screenCheck())
        return;
    // Without its database the form stays as it is, on the working one.
    if (!EnterPracticeMode())
        return;
    // Set only after the practice database is entered, so a refusal has no busy state to undo.
    // This path asks for neither operator nor password.
    setBusy(true);
    QApplication::processEvents();
    ProbeScreenColour();
    startLoading();
    handOver();
}

void Frm0::CMD_END_Click() { close(); }

void Frm0::startLoading() {
    setBusy(true);
    m_pbar1->setValue(0);
    QApplication::processEvents();
    // The database opened gains every index it lacks, and the mark of its
    // built-in code entries, before the caches read it; the bar moves with
    // each index.
    QPointer<QProgressBar> bar = m_pbar1;
    // The callback processes events, so it holds the bar through a guarded pointer and tests it on
    // each call.
    AddMissingIndexes([bar](int done, int total) {
        if (!bar)
            return;
        bar->setRange(0, total);
        bar->setValue(done);
        QApplication::processEvents();
    });
    MarkBuiltInEntries();
    // The range was the number of indexes; handOver reports percents, so it goes back to 100 and
    // starts from 0.
    m_pbar1->setRange(0, 100);
    m_pbar1->setValue(0);
    QApplication::processEvents();
}

// Last step of both starts, run after startLoading has prepared the database and the bar. Once it
// returns, the form is hidden and waiting for deletion, so callers must do nothing more with it.
void Frm0::handOver() {
    Fmin *window = MainWindow();
    QPointer<QProgressBar> bar = m_pbar1;
    // The bar moves by whole percents of the rows; the window repaints then.
    window->LoadWindow([bar, progress = LoadProgress(Get_LoadStepCount())]() mutable {
        // The counter belongs to the callback itself and keeps its count between calls. A step
        // that brings no new percent returns here, which spares the cost of a repaint for each
        // row.
        if (!progress.step())
            return;
        if (bar)
            bar->setValue(progress.percent());
        QApplication::processEvents();
    });
    m_pbar1->hide();
    window->show();
    // The pickers' texts are made behind the window, not before it.
    PreparePickerTexts();
    // The login form is done for the rest of the run.
    hide();
    // This runs inside a signal of one of the form's own controls, so deleting the form at once
    // would destroy the sender in the middle of its call.
    deleteLater();
    g_loginForm = nullptr;
}

void Frm0::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Until the form is visible the password box is left alone, so a resize during construction
    // cannot touch it before it exists.
    if (isVisible())
        m_text1->setFocus();
}

// Does not call the QDialog version, which calls reject() on a visible dialog and would lead back
// to close().
void Frm0::closeEvent(QCloseEvent *event) {
    // While the main window loads or a tool runs the form cannot be closed.
    if (isBusy() || m_toolRunning)
        event->ignore();
    else
        event->accept();
}

// Esc is 退 出: the form closes, which ends the program when no other
// window is open.
void Frm0::reject() {
    // QDialog's own reject only hides the dialog; close() goes through closeEvent.
    if (!isBusy() && !m_toolRunning)
        close();
}

void SetPlainMessageBox(std::function<void(const QString &text)> box) { g_plainBox = std::move(box); }

void Frm0::Command5_Click() { runTool(Tool::Copy); }
void Frm0::Command4_Click() { runTool(Tool::LineBreaks); }
void Frm0::Command7_Click() { runTool(Tool::Variants); }
void Frm0::Command1_Click() { runTool(Tool::Pinyin); }

// Locks the form while a tool runs and unlocks it afterwards. Only controls that were enabled are
// noted, so one that was already disabled before the run stays disabled after it. The null test
// covers controls that were not created.
void Frm0::setToolsRunning(bool running) {
    m_toolRunning = running;
    if (running) {
        m_disabledByTool.clear();
        for (QWidget *w : std::initializer_list<QWidget *>{m_combo1, m_text1, m_practice, m_start, m_end, m_command5,
                                                          m_command4, m_command7, m_command1})
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                m_disabledByTool << w;
            }
    } else {
        for (QWidget *w : std::as_const(m_disabledByTool))
            w->setEnabled(true);
        m_disabledByTool.clear();
    }
}

// Runs one maintenance tool from start to end: locks the form, lets the tool count in its button's
// caption, unlocks the form and reports a saved result.
void Frm0::runTool(Tool tool) {
    if (m_toolRunning || isBusy())
        return;
    // Pinyin is the final branch here and in the matching choice of the call below. A new Tool
    // value must be added to both, or it would run as Pinyin.
    CommandButton *button = tool == Tool::Copy         ? m_command5
                            : tool == Tool::LineBreaks ? m_command4
                            : tool == Tool::Variants   ? m_command7
                                                       : m_command1;
    if (!button)
        return;
    const QString before = button->caption();
    QPointer<CommandButton> shown = button;
    // The caption repaints at most every 100 ms, events running then.
    CaptionCounter caption(before, [shown](const QString &text) {
        if (shown)
            shown->setCaption(text);
        QApplication::processEvents();
    });
    // Has to come before the tool starts, because the caption callback processes events and a
    // click could otherwise start a second tool or a login.
    setToolsRunning(true);
    ExchangeEntryPoints &exchange = ExchangeEntry();
    const SaveResult<> result = tool == Tool::Copy         ? exchange.Command5_Click(caption)
                                : tool == Tool::LineBreaks ? exchange.Command4_Click(caption)
                                : tool == Tool::Variants   ? exchange.Command7_Click(caption)
                                                           : exchange.Command1_Click(caption);
    setToolsRunning(false);
    // A rolled-back run changed nothing: its count goes too.
    button->setCaption(result.rolledBack() ? before : caption.text());
    // Without a save there is no message and the operator list is not read again.
    if (!result.saved())
        return;
    showPlainBox(this, tool == Tool::LineBreaks ? QStringLiteral("ok") : QStringLiteral("OK"));
    // The copied employees replace the old ones in the list.
    if (tool == Tool::Copy)
        Fill_OperatorList();
}
