/*
 * Runs the modal party picker: the widgets feed a PartyPicker, which decides, while the form keeps
 * the latest answer. The constructor makes and lays out the widgets, then starts the picker. 选择
 * and a saved new party store m_answer and close; 取消选择 stores it and stays open. Leaving does not
 * reset m_answer, so Open_Frm7 hands back whatever was stored last, whichever way the dialog
 * closed.
 */
#include "dialogs/frm7.h"

#include "core/clock.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "dialogs/searchicon.h"
#include "platform/twips.h"
#include "ui/dialogstrip.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/keptsearchtext.h"
#include "ui/windowplacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Frm7::Frm7(const PartyPickRequest &request, QWidget *parent) : QDialog(parent), m_picker(request) {
    setWindowTitle(m_picker.caption());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsToPixels(9600), TwipsToPixels(6600));
    m_view = new GridView(this);
    m_view->setModel(&m_picker.Grid1());
    ConnectGridChrome(m_view);
    m_strip = new QWidget(this);
    m_stripPicture = new QLabel(m_strip);
    m_stripPicture->setScaledContents(true);
    m_icon = new QLabel(m_strip);
    m_icon->setScaledContents(true);
    // A QLabel has no clicked signal, so presses on the magnifier are caught in eventFilter.
    m_icon->installEventFilter(this);
    m_search = new QLineEdit(m_strip);
    m_search->setMaxLength(30);
    m_ok = new QPushButton(QStringLiteral("选择"), m_strip);
    m_clear = new QPushButton(QStringLiteral("取消选择"), m_strip);
    m_end = new QPushButton(QStringLiteral("退出"), m_strip);
    m_addMember = new QPushButton(QStringLiteral("新增会员"), m_strip);
    m_addSupplier = new QPushButton(QStringLiteral("新增供货"), m_strip);
    for (QPushButton *b : {m_ok, m_clear, m_end, m_addMember, m_addSupplier})
        b->setAutoDefault(false);
    // Offered by the caller's request and the add rights (asked
    // without a message); each asks its right again when pressed.
    m_addMember->setVisible(m_picker.addMemberShown(HasRight(RightCustomersAdd) > 0));
    m_addSupplier->setVisible(m_picker.addSupplierShown(HasRight(RightSuppliersAdd) > 0));
    connect(m_addMember, &QPushButton::clicked, this, [this] { CMD_ADD_Click(); });
    connect(m_addSupplier, &QPushButton::clicked, this, [this] { ButtonGH_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { CMD_Ok_Click(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { CMD_Server_Click(); });
    connect(m_end, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (isVisible())
            m_picker.Search(text);
    });
    connect(m_view, &GridView::doubleClick, this, [this](int row, int) {
        if (row >= 1)
            CMD_Ok_Click();
    });
    m_search->installEventFilter(this);
    Layout_Frm7Toolbar();
    m_picker.Init_Frm7(Read_TodayMembersFile(), Today());
    CentreDialog(this, MainWindowWidget(), request.overMainWindow ? 1 : 0);
}

// Lays the strip out from the right in twips. At a width of 9600 the four button places start at
// 7980, 6360, 4740 and 3120, which leaves the search box 2520 from 540. Both add buttons use the
// place at 3120, and it stays free when neither is shown.
void Frm7::Layout_Frm7Toolbar() {
    const int width = PixelsToTwips(this->width());
    const int height = PixelsToTwips(this->height());
    const int stripTop = height - 585;
    m_strip->setGeometry(TwipsRect(0, stripTop, width, 615));
    m_stripPicture->setGeometry(0, 0, m_strip->width(), m_strip->height());
    m_stripPicture->setPixmap(DialogStripPicture(m_strip->size()));
    m_stripPicture->lower();
    const int buttonWidth = 1560;
    const int buttonHeight = 450;
    const int endLeft = width - 60 - buttonWidth;
    const int clearLeft = endLeft - 60 - buttonWidth;
    const int okLeft = clearLeft - 60 - buttonWidth;
    const int addLeft = okLeft - 60 - buttonWidth;
    m_end->setGeometry(TwipsRect(endLeft, 75, buttonWidth, buttonHeight));
    m_clear->setGeometry(TwipsRect(clearLeft, 75, buttonWidth, buttonHeight));
    m_ok->setGeometry(TwipsRect(okLeft, 75, buttonWidth, buttonHeight));
    m_addMember->setGeometry(TwipsRect(addLeft, 75, buttonWidth, buttonHeight));
    m_addSupplier->setGeometry(TwipsRect(addLeft, 75, buttonWidth, buttonHeight));
    m_icon->setGeometry(TwipsRect(60, 75, buttonHeight, buttonHeight));
    m_icon->setPixmap(SearchIconPicture(m_icon->height()));
    const int searchLeft = 60 + buttonHeight + 30;
    m_search->setGeometry(TwipsRect(searchLeft, 75, addLeft - 60 - searchLeft, buttonHeight));
    QFont font = m_search->font();
    font.setPointSize(16);
    m_search->setFont(font);
    // The grid starts 15 outside the window and ends 15 below the top of the strip, so no gap
    // shows between them. The model is given the same rectangle.
    m_view->setGeometry(TwipsRect(-15, -15, width + 30, stripTop + 30));
    m_picker.Grid1().setGeometry(m_view->geometry());
}

// A true closes stores the pick even when it is empty, replacing an answer left by 取消选择; otherwise
// that answer stands and the form stays open.
void Frm7::CMD_Ok_Click() {
    bool closes = false;
    std::optional<PickedParty> pick = m_picker.CMD_Ok_Click(&closes);
    if (!closes)
        return;
    m_answer = std::move(pick);
    accept();
}

void Frm7::CMD_Server_Click() {
    // An empty result leaves the earlier answer in place.
    if (std::optional<PickedParty> pick = m_picker.CMD_Server_Click())
        m_answer = std::move(pick);
}

// A saved party becomes the answer at once. Without one the form stays open, the search box from
// then on takes up to 100 characters instead of 30, and the focus returns to it.
void Frm7::addParty(bool supplier) {
    if (std::optional<PickedParty> saved = m_picker.addParty(supplier)) {
        m_answer = std::move(saved);
        accept();
        return;
    }
    m_search->setMaxLength(100);
    m_search->setFocus();
}

// The kept text is held outside this dialog, behind the reference KeptSearchText() returns. " abc
// " is kept as "abc", while a box with only blanks counts as empty and is filled; a changed text
// then fires textChanged and so searches.
void Frm7::ImgSearch_MouseDown() {
    const QString typed = m_search->text().trimmed();
    if (typed.isEmpty())
        m_search->setText(KeptSearchText());
    else
        KeptSearchText() = typed;
    m_search->setFocus();
}

void Frm7::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_search->setFocus();
}

// Up, Down and Delete are special only when the grid has more than one row; otherwise they reach
// the box as usual. Delete empties the whole box rather than one character, and textChanged then
// searches with empty text.
bool Frm7::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_icon && event->type() == QEvent::MouseButtonPress) {
        ImgSearch_MouseDown();
        return true;
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (m_picker.Grid1().rows() > 1) {
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_picker.moveSelection(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
            if (key == Qt::Key_Delete) {
                m_search->clear();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<PickedParty> Frm7::Open_Frm7(const PartyPickRequest &request) {
    Frm7 dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.answer();
}
