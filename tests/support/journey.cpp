/*
 * Runs the whole program in the test process and works it as a user would, with mouse clicks and
 * key strokes sent to its widgets. SetUp() lays out a program folder and starts a run; stop()
 * takes windows and state away but keeps the files, so restart() goes on with the saved data.
 * Dialogs are answered by handlers queued before the step that opens them, and a timer fails the
 * journey and closes a dialog that stays unanswered. Stored results are read from the database
 * file over a separate read-only connection.
 */
#include "tests/support/journey.h"

#include "app/programstart.h"
#include "caches/demoshop.h"
#include "caches/packedtexts.h"
#include "controls/picturebutton/virauc.h"
#include "core/clock.h"
#include "core/messagebox.h"
#include "core/passwords.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "platform/sqlitedb.h"
#include "shell/login.h"
#include "shell/mainwindow.h"
#include "shell/sidebar.h"
#include "tests/support/programstate.h"
#include "tests/support/testfolder.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/windowplacement.h"
#include "ui/zmsg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// The journeys see a desktop as wide as a shop's: the offscreen platform's
// own screen (800 x 600) is narrower than the login form allows.
const bool g_screenConfigured = [] {
    // Qt reads QT_QPA_PLATFORM when the application object is made, so the variable is changed
    // during static initialisation, ahead of EnsureApplication(). Another platform, or one that
    // already names options, is left alone.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORL_JOURNEY_SCREEN);
    return true;
}();

// A dialog left open this long was not expected by the journey.
constexpr qint64 UnansweredMs = 4000;

// 0x3000 is the wide ideographic space. Captions may be padded with blanks, so both sides of a
// comparison go through here: 保 存 then equals 保存.
QString withoutBlanks(QString text) {
    text.remove(u' ');
    text.remove(QChar(0x3000));
    return text;
}

// Real time since the first call; the program's own clock is fixed in SetUp() and could not
// measure a wait.
qint64 now() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QString describe(QWidget *widget) {
    if (auto *box = qobject_cast<ZMSG *>(widget)) {
        QStringList lines;
        for (QLabel *line : box->lineLabels())
            lines << line->text();
        return QStringLiteral("message box \"%1\"").arg(lines.join(u' '));
    }
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                          widget->windowTitle());
}

} // namespace

Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::SetUp() {
    (void)g_screenConfigured;
    EnsureApplication();
    ASSERT_TRUE(m_dir.isValid());
    ResetProgramState();
    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0)));
    SetPasswordHashCost(LowestPasswordHashCost());
    LayOutProgramFolder(folder(), SeedDemoShop);
    SwitchDatabaseFile(QString(), false);
    FailNthWrite(0);
    // Messages show in the program's own box, as the shop sees them.
    SetMessagePresenter({});
    qputenv("ORLINSOFT_HOME", folder().toUtf8());
    // The timer runs before start(), so dialogs of the start itself are watched too. It keeps
    // firing inside a modal dialog's event loop, where the journey's own code is held up. It has
    // no parent, so TearDown() deletes it.
    m_watch = new QTimer;
    m_watch->setInterval(100);
    QObject::connect(m_watch, &QTimer::timeout, [this] { watchDialogs(); });
    m_watch->start();
    start();
}

void Journey::TearDown() {
    stop();
    delete m_watch;
    m_watch = nullptr;
    for (const ModalAnswer &answer : m_answers)
        EXPECT_TRUE(answer.answered()) << "a dialog the journey expected never showed";
    m_answers.clear();
    qunsetenv("ORLINSOFT_HOME");
    SetPasswordHashCost(DefaultPasswordHashCost());
    SetFixedClock(std::nullopt);
}

void Journey::start() {
    m_run = std::make_unique<ProgramRun>();
    ASSERT_TRUE(m_run->started());
    ASSERT_TRUE(WaitUntilLaidOut(*LoginForm()));
}

// Everything the run made goes, as when its process ends; the files stay.
void Journey::stop() {
    DestroyMainWindow();
    // (a window may take others with it)
    QList<QPointer<QWidget>> windows;
    // Each pointer turns null when its window is deleted along with another one, and deleting null
    // does nothing, so no window is deleted twice.
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    // Objects given to deleteLater() would otherwise wait for an event loop; here they go before
    // m_run is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_run.reset();
    ResetToolbar();
    ResetProgramState();
    SwitchDatabaseFile(QString(), false);
}

void Journey::restart() {
    stop();
    start();
}

void Journey::watchDialogs() {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        m_watched = nullptr;
        return;
    }
    // A dialog is timed from the tick that first sees it on top. Seen at 1000 ms, it is reported
    // at the first tick from 5000 ms on; another dialog opening above it starts the count again.
    if (modal != m_watched) {
        m_watched = modal;
        m_watchedSince = now();
        return;
    }
    if (now() - m_watchedSince < UnansweredMs)
        return;
    ADD_FAILURE() << "nobody answered the " << describe(modal).toStdString();
    // Forgotten before closing, so a dialog that stays open is timed anew and not reported at each
    // tick.
    m_watched = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// ---- the login form ----

void Journey::practice() {
    Frm0 *form = LoginForm();
    click(form->But_Lianxi());
    ASSERT_NE(mainWindow(), nullptr);
    ASSERT_TRUE(WaitUntilLaidOut(*mainWindow()));
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
}

void Journey::logIn(const QString &employee, const QString &password) {
    Frm0 *form = LoginForm();
    QComboBox *operators = form->Combo1();
    operators->setFocus();
    // Down the list until the employee is chosen, as the keyboard does it.
    QTest::keyClick(operators, Qt::Key_Home);
    // At most count() steps, so a name that is not in the list ends the loop and fails the check
    // below.
    for (int i = 0; i < operators->count() && !operators->currentText().contains(employee); ++i)
        QTest::keyClick(operators, Qt::Key_Down);
    ASSERT_TRUE(operators->currentText().contains(employee)) << employee.toStdString() << " is not offered";
    click(form->Text1());
    QTest::keyClicks(form->Text1(), password);
    QTest::keyClick(form->Text1(), Qt::Key_Return);
    ASSERT_NE(mainWindow(), nullptr) << "the login did not reach the main window";
    ASSERT_TRUE(WaitUntilLaidOut(*mainWindow()));
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
}

// ---- the main window ----

QWidget *Journey::mainWindow() const {
    QWidget *window = MainWindowWidget();
    return window && window->isVisible() ? window : nullptr;
}

void Journey::open(int sideBarIndex) {
    ViraUC *button = CmdBut(sideBarIndex);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << "side-bar button " << sideBarIndex << " is not offered";
    click(button);
    ASSERT_TRUE(WaitUntilLaidOut(*mainWindow()));
}

// Looks for the first row below the fixed ones whose cells from fromCol on match the texts one by
// one. Cells are trimmed, the texts are not. 0 means no row was found, which is unambiguous as
// long as the grid has a fixed row.
int RowHolding(const GridView *grid, int fromCol, const QStringList &texts) {
    const GridModel &model = grid->model();
    for (int row = model.fixedRows(); row < model.rows(); ++row) {
        // Two texts from column 2 need four columns; in a narrower grid no row matches and no cell
        // is read.
        bool holds = fromCol + texts.size() <= model.cols();
        for (qsizetype i = 0; holds && i < texts.size(); ++i)
            holds = model.text(row, fromCol + static_cast<int>(i)).trimmed() == texts[i];
        if (holds)
            return row;
    }
    return 0;
}

void ChooseItem(QComboBox *box, const QString &item) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << box->objectName().toStdString() << " cannot be chosen in";
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString() << " is not offered";
    KeepAWindowActive();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    shown_window_detail::settle();
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    // Qt ignores a click on an item soon after the click that opened the
    // list (as that click's own release); the keys reach the item at once.
    for (int step = 0; step <= box->count() && list->currentIndex().row() != index; ++step)
        QTest::keyClick(list, list->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentIndex().row(), index) << item.toStdString() << " cannot be reached in the list";
    QTest::keyClick(list, Qt::Key_Return);
    shown_window_detail::settle();
    EXPECT_FALSE(list->isVisible()) << "the list stayed open";
    EXPECT_EQ(box->currentText(), item);
}

void Journey::type(const QString &text) { TypeKeys(text); }

void Journey::enter(const QString &text) {
    type(text);
    press(Qt::Key_Return);
}

void Journey::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    PressKey(key, modifiers);
    shown_window_detail::settle();
}

// When the click opens a dialog with exec(), this returns only after that dialog is closed, so its
// answer must be queued beforehand.
void Journey::click(QWidget *widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is not shown";
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    shown_window_detail::settle();
}

void Journey::clickToolbar(const QString &caption) {
    for (CommandButton *button : Toolbar()->all()) {
        if (button && button->isVisible() && withoutBlanks(button->caption()) == withoutBlanks(caption)) {
            click(button);
            return;
        }
    }
    FAIL() << "the toolbar shows no " << caption.toStdString();
}

void Journey::clickButton(QWidget *inside, const QString &caption) {
    ASSERT_NE(inside, nullptr);
    for (CommandButton *button : inside->findChildren<CommandButton *>()) {
        if (button->isVisible() && withoutBlanks(button->caption()) == withoutBlanks(caption)) {
            click(button);
            return;
        }
    }
    FAIL() << "no button " << caption.toStdString() << " shows";
}

// ---- dialogs ----

void Journey::confirmSaveThenHint() {
    expectDialog<ZMSG>([this](ZMSG &box) {
        EXPECT_TRUE(messageText(box).contains(QStringLiteral("请确认是否保存")));
        // Queued before the confirming click, because that click leads to the hint and the lines
        // after it may not run until the hint is answered.
        expectMessage(QStringLiteral("已保存，临时单据失败"));
        click(box.confirmButton());
    });
}

// An absent and a hidden notice both give an empty text. The main window must be showing.
QString Journey::notice() const {
    const auto *frame = mainWindow()->findChild<NoticeFrame *>();
    return frame && frame->isVisible() ? frame->label()->text() : QString();
}

QString Journey::messageText(ZMSG &box) {
    QString text;
    // Lines are joined without a separator, so words broken over two lines of the box are still
    // found: 已保存， and 临时单据失败 become one text.
    for (QLabel *line : box.lineLabels())
        text += line->text();
    return withoutBlanks(text);
}

void Journey::expectMessage(const QString &words, bool confirm) {
    expectDialog<ZMSG>([words, confirm](ZMSG &box) {
        EXPECT_TRUE(messageText(box).contains(withoutBlanks(words)))
            << "the message box says " << messageText(box).toStdString();
        QWidget *button = confirm ? box.confirmButton() : box.noButton();
        // A box without a second button is closed with the confirming one, whatever confirm says.
        if (!button)
            button = box.confirmButton();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    });
}

// ---- the rows ----

QStringList Journey::rows(const QString &sql, const SqlParams &params) const {
    SqliteDatabase db;
    // A connection of its own sees just what the program has committed, so an open transaction
    // does not count as saved.
    db.open(folder() + (PracticeDatabaseInUse() ? QStringLiteral("Data/demoLX.db") : QStringLiteral("Data/demo.db")),
            SqliteDatabase::OpenMode::ReadOnly);
    QStringList texts;
    for (const std::vector<SqlValue> &row : db.query(sql, params).rows) {
        QStringList values;
        for (const SqlValue &v : row)
            values << FieldText(v);
        texts << values.join(u'|');
    }
    return texts;
}

QString Journey::value(const QString &sql, const SqlParams &params) const { return rows(sql, params).value(0); }

std::int64_t Journey::stockOf(const QString &barcode) const {
    // The commas on both sides make LIKE match a whole field: 123 is not found in ,1234,. The
    // match can still be in another field, so the parsed variants are compared with the barcode
    // again. The variant's key then leads to its quantity in this shop's entry of KCSS.
    for (const QString &row : rows(QStringLiteral("SELECT KCXX, KCSS FROM ZLCP WHERE KCXX LIKE ?"),
                                   {QStringLiteral("%,") + barcode + QStringLiteral(",%")})) {
        const QString kcxx = row.section(u'|', 0, 0);
        // Takes everything after the first bar, so a bar inside KCSS is kept.
        const QString kcss = row.section(u'|', 1);
        for (const VariantEntry &variant : ParseVariantList(kcxx)) {
            if (variant.currentBarcode != barcode && variant.initialBarcode != barcode)
                continue;
            // No entry for this shop, or an entry without the variant, means a stock of 0; a
            // barcode that no product has is a test failure.
            const std::optional<ShopStockEntry> entry = FindShopStockEntry(kcss, Startup().ThisShopId);
            if (!entry)
                return 0;
            for (const VariantEntry &held : entry->variants)
                if (held.variantKey == variant.variantKey)
                    return held.quantity.toLongLong();
            return 0;
        }
    }
    ADD_FAILURE() << "no product carries " << barcode.toStdString();
    return 0;
}
