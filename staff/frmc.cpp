/*
 * Runs the clock-in window: a read-only list of shifts filled through m_clock, two buttons that
 * clock the chosen row in or out, and one that closes. The constructor builds the list, the button
 * strip and the hidden notice before it calls LoadTodayShifts, which takes the list's height from
 * the strip's position. A click asks mayClock first; when that agrees, the action runs between
 * beginClock and endClock, which show the wait notice and keep the buttons out of reach.
 */
#include "staff/frmc.h"

#include "core/gridsetup.h"
#include "core/startupvalues.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

namespace {

const QColor ButtonColour{227, 227, 227};

// left is in twips. The top of 5040 lies 75 twips below the top of the strip at 4965, so the
// buttons sit on the strip picture; they are made after it and therefore paint above it.
CommandButton *makeButton(const QString &caption, QWidget *parent, int left, double points) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(ButtonColour);
    button->setFont(UiFont(QStringLiteral("宋体"), points));
    button->setGeometry(TwipsRect(left, 5040, 2100, 450));
    return button;
}

} // namespace

// m_clock is handed m_list, so m_list must stay declared before it in the class: members are built
// in declaration order.
Frmc::Frmc(QWidget *parent) : QDialog(parent), m_clock(m_list, Startup().ThisShopId) {
    setWindowTitle(QStringLiteral("考勤"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(7665), TwipsToPixels(5550));

    m_view = new GridView(this);
    m_view->setObjectName(QStringLiteral("Grid1"));
    m_view->setModel(&m_list);
    ConnectGridChrome(m_view);

    m_imgTool = new QLabel(this);
    m_imgTool->setGeometry(TwipsRect(0, 4965, 7695, 615));
    m_imgTool->setScaledContents(true);
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));
    m_in = makeButton(QStringLiteral("上班"), this, 60, 12);
    m_out = makeButton(QStringLiteral("下班"), this, 2220, 12);
    m_end = makeButton(QStringLiteral("退出"), this, 5505, 10.5);

    m_notice = new QFrame(this);
    m_notice->setGeometry(TwipsRect(735, 2175, 6525, 540));
    m_notice->setAutoFillBackground(true);
    QPalette white = m_notice->palette();
    white.setColor(QPalette::Window, WhiteColour);
    m_notice->setPalette(white);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setFont(UiFont(QStringLiteral("宋体"), 21.75));
    m_notice->hide();

    connect(m_in, &QAbstractButton::clicked, this, &Frmc::CMD_Shang_Click);
    connect(m_out, &QAbstractButton::clicked, this, &Frmc::CMD_Xia_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Frmc::CMD_End_Click);

    LoadTodayShifts();
    CentreDialog(this, nullptr, 0);
}

Frmc::~Frmc() = default;

void Frmc::LoadTodayShifts() {
    m_list.setGeometry(QRect(0, 0, width(), m_imgTool->y()));
    m_list.setReadOnly(true);
    m_list.setSelectionMode(GridSelectionMode::ByRow);
    m_list.setScrollBars(GridScrollBars::Vertical);
    m_list.setFont(UiFont(QStringLiteral("Tahoma"), 9));
    const bool rows = m_clock.load() > 0;
    m_in->setEnabled(rows);
    m_out->setEnabled(rows);
    if (rows)
        m_notice->hide();
    else
        showNotice(NoScheduleText);
}

void Frmc::showNotice(const QString &text) {
    m_noticeText->setText(text);
    // No layout manages the label, so it has to be resized by hand for each new text.
    m_noticeText->adjustSize();
    m_notice->show();
    m_notice->raise();
}

void Frmc::beginClock(bool hideButtons) {
    for (CommandButton *button : {m_in, m_out, m_end}) {
        if (hideButtons)
            button->hide();
        else
            button->setEnabled(false);
    }
    showNotice(ClockWaitText);
    // Once, so that the notice is painted; the buttons are out of reach.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Needs the same hideButtons value as the beginClock before it: hidden buttons come back only
// through show(), disabled ones only through setEnabled(true).
void Frmc::endClock(bool hideButtons) {
    m_notice->hide();
    for (CommandButton *button : {m_in, m_out, m_end}) {
        if (hideButtons)
            button->show();
        else
            button->setEnabled(true);
    }
    // A reload may have found no rows.
    if (m_list.rows() <= 1) {
        // Row 0 is the header, so a count of 1 means an empty list. This has to follow the loop,
        // which may just have enabled both buttons.
        m_in->setEnabled(false);
        m_out->setEnabled(false);
        showNotice(NoScheduleText);
    }
}

void Frmc::CMD_Shang_Click() {
    // One answer governs both beginClock and endClock, so they stay paired whatever clock() does
    // to the rows. clock() is called even when the answer is no, then without the wait notice.
    const bool pending = m_clock.mayClock(ClockKind::In);
    if (pending)
        beginClock(true);
    m_clock.clock(ClockKind::In);
    if (pending)
        endClock(true);
}

void Frmc::CMD_Xia_Click() {
    const bool pending = m_clock.mayClock(ClockKind::Out);
    if (pending)
        beginClock(false);
    m_clock.clock(ClockKind::Out);
    if (pending)
        endClock(false);
}

void Frmc::CMD_End_Click() { accept(); }

// The visibility test also keeps m_view from being used before the constructor has made it.
void Frmc::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    if (isVisible())
        m_view->setFocus();
}

void Show_Frmc() {
    Frmc dialog(MainWindowWidget());
    dialog.exec();
}
