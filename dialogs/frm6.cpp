/*
 * Runs the modal employee picker and leaves the choice itself to the EmployeePicker it holds. The
 * constructor makes, wires and lays out the widgets, then starts the picker; from there typing,
 * arrow keys, buttons and double-clicks are passed on to it. A handler that ends the dialog stores
 * m_answer before accept(), and Open_Frm6 reads it once exec() returns. Leaving by 退出 stores
 * nothing, so the answer is then empty.
 */
#include "dialogs/frm6.h"

#include "dialogs/searchicon.h"
#include "platform/twips.h"
#include "ui/dialogstrip.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Frm6::Frm6(const EmployeePickRequest &request, QWidget *parent) : QDialog(parent), m_picker(request) {
    setWindowTitle(QStringLiteral("选择员工"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsToPixels(7185), TwipsToPixels(5655));
    m_view = new GridView(this);
    m_view->setModel(&m_picker.Grid1());
    ConnectGridChrome(m_view);
    m_strip = new QWidget(this);
    m_stripPicture = new QLabel(m_strip);
    m_stripPicture->setScaledContents(true);
    m_icon = new QLabel(m_strip);
    m_icon->setScaledContents(true);
    m_search = new QLineEdit(m_strip);
    m_search->setMaxLength(30);
    m_ok = new QPushButton(QStringLiteral("选择"), m_strip);
    m_clear = new QPushButton(QStringLiteral("取消选择"), m_strip);
    m_end = new QPushButton(QStringLiteral("退出"), m_strip);
    // With auto-default off, Enter in the search box presses none of these buttons.
    for (QPushButton *b : {m_ok, m_clear, m_end})
        b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { CMD_Ok_Click(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { CMD_Server_Click(); });
    connect(m_end, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text set before the dialog is shown starts no search; later changes, typed or set by
        // code, do.
        if (isVisible())
            m_picker.Search_EmployeeList(text);
    });
    connect(m_view, &GridView::doubleClick, this, [this](int row, int) {
        if (row >= 1)
            CMD_Ok_Click();
    });
    connect(m_view, &GridView::mouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        DragForm(this);
    });
    m_search->installEventFilter(this);
    Layout_Frm6Toolbar();
    m_picker.Init_Frm6();
    CentreDialog(this, MainWindowWidget(), 1);
}

// Works in twips from the right edge inwards, the search box taking what is left. With a width of
// 7185 the buttons start at 5925, 4665 and 3405, and the box runs from 540 for 2805, ending 60
// short of 选择.
void Frm6::Layout_Frm6Toolbar() {
    const int stripHeight = 600;
    const int width = 7185;
    const int height = PixelsToTwips(this->height());
    m_strip->setGeometry(TwipsRect(0, height - stripHeight, width, stripHeight));
    m_stripPicture->setGeometry(0, 0, m_strip->width(), m_strip->height());
    m_stripPicture->setPixmap(DialogStripPicture(m_strip->size()));
    // The picture fills the strip, so it must lie beneath its siblings or it would hide the
    // buttons and the box.
    m_stripPicture->lower();
    const int buttonWidth = 1200;
    const int buttonHeight = 450;
    const int endLeft = width - 60 - buttonWidth;
    const int clearLeft = endLeft - 60 - buttonWidth;
    const int okLeft = clearLeft - 60 - buttonWidth;
    m_end->setGeometry(TwipsRect(endLeft, 75, buttonWidth, buttonHeight));
    m_clear->setGeometry(TwipsRect(clearLeft, 75, buttonWidth, buttonHeight));
    m_ok->setGeometry(TwipsRect(okLeft, 75, buttonWidth, buttonHeight));
    m_icon->setGeometry(TwipsRect(60, 75, buttonHeight, buttonHeight));
    m_icon->setPixmap(SearchIconPicture(m_icon->height()));
    const int searchLeft = 60 + buttonHeight + 30;
    m_search->setGeometry(TwipsRect(searchLeft, 75, okLeft - 60 - searchLeft, buttonHeight));
    QFont font = m_search->font();
    font.setPointSize(16);
    m_search->setFont(font);
    // The list's border lies outside the client area; it reaches the strip.
    m_view->setGeometry(TwipsRect(-15, -15, width + 30, height - stripHeight + 30));
    m_picker.Grid1().setGeometry(m_view->geometry());
}

// While closes stays false the result is dropped and the form stays open. When it is true the
// result is stored as it is, even if empty.
void Frm6::CMD_Ok_Click() {
    bool closes = false;
    std::optional<EmployeePick> pick = m_picker.CMD_Ok_Click(&closes);
    if (!closes)
        return;
    m_answer = std::move(pick);
    accept();
}

void Frm6::CMD_Server_Click() {
    if (std::optional<EmployeePick> pick = m_picker.CMD_Server_Click()) {
        m_answer = std::move(pick);
        accept();
    }
}

void Frm6::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_search->setFocus();
}

// Lets the list be walked while the focus stays in the search box: Up moves the selection by -1,
// Down by 1, and returning true keeps the key from the box.
bool Frm6::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_picker.moveSelection(key == Qt::Key_Up ? -1 : 1);
            m_search->setCursorPosition(100);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<EmployeePick> Frm6::Open_Frm6(const EmployeePickRequest &request) {
    Frm6 dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.answer();
}
