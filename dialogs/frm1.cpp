/*
 * Puts a window around a ListPicker, which holds the grid model and supplies the answers. Buttons
 * and double-clicks call the picker, and apply() closes the dialog only if the outcome says so,
 * keeping the answer for Open_Frm1. The constructor sets up the widgets, then the layout, then the
 * rows; showTabs comes last because it moves the grid that Init_Frm1 placed. Positions are
 * reckoned in twips and become pixels through TwipsRect and TwipsToPixels.
 */
#include "dialogs/frm1.h"

#include "platform/twips.h"
#include "ui/dialogstrip.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QLabel>
#include <QPushButton>

Frm1::Frm1(const ListPickRequest &request, QWidget *parent) : QDialog(parent), m_picker(request) {
    setWindowTitle(QStringLiteral("选择"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_view = new GridView(this);
    m_view->setModel(&m_picker.Grid1());
    ConnectGridChrome(m_view);
    m_strip = new QWidget(this);
    m_stripPicture = new QLabel(m_strip);
    m_stripPicture->setScaledContents(true);
    m_ok = new QPushButton(QStringLiteral("选择"), m_strip);
    m_clear = new QPushButton(QStringLiteral("取消选择"), m_strip);
    m_end = new QPushButton(QStringLiteral("退出"), m_strip);
    // An auto-default button in a QDialog could be pressed by Enter.
    for (QPushButton *b : {m_ok, m_clear, m_end})
        b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { apply(m_picker.CMD_Ok_Click()); });
    connect(m_clear, &QPushButton::clicked, this, [this] { apply(m_picker.CMD_Clear_Click()); });
    connect(m_end, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_view, &GridView::doubleClick, this, [this](int row, int) {
        // Row 0 is the heading, so a double-click there chooses nothing.
        if (row >= 1 && m_picker.doubleClickChooses())
            apply(m_picker.CMD_Ok_Click());
    });
    m_purchaseTab = new QPushButton(QStringLiteral("采购单"), this);
    m_transferTab = new QPushButton(QStringLiteral("调拨单"), this);
    for (QPushButton *tab : {m_purchaseTab, m_transferTab}) {
        tab->setAutoDefault(false);
        tab->setCheckable(true);
        tab->hide();
    }
    // A click toggles a checkable button by itself; showTabs then sets both from the list on show,
    // so a second click on the pressed tab leaves it pressed.
    connect(m_purchaseTab, &QPushButton::clicked, this, [this] {
        m_picker.documents().Fill_PurchaseDocList();
        showTabs();
    });
    connect(m_transferTab, &QPushButton::clicked, this, [this] {
        m_picker.documents().Fill_TransferDocList();
        showTabs();
    });
    Init_Frm1();
    m_picker.Fill_Frm1();
    showTabs();
    CentreDialog(this, nullptr, 0);
}

void Frm1::Init_Frm1() {
    const QSize size = m_picker.sizeTwips();
    setFixedSize(TwipsToPixels(size.width()), TwipsToPixels(size.height()));
    const int width = size.width();
    const int stripHeight = 600;
    const int stripTop = size.height() - stripHeight;
    m_strip->setGeometry(TwipsRect(0, stripTop, width, stripHeight));
    m_stripPicture->setGeometry(0, 0, m_strip->width(), m_strip->height());
    m_stripPicture->setPixmap(DialogStripPicture(m_strip->size()));
    m_stripPicture->lower();
    // Counted from the right edge: a width of 6000 puts 退出 at 4140, 取消选择 at 2280 and 选择 at 420.
    const int endLeft = width - 60 - 1800;
    const int clearLeft = endLeft - 60 - 1800;
    m_end->setGeometry(TwipsRect(endLeft, 75, 1800, 450));
    if (m_picker.clearOffered()) {
        m_clear->setGeometry(TwipsRect(clearLeft, 75, 1800, 450));
        m_ok->setGeometry(TwipsRect(clearLeft - 60 - 1800, 75, 1800, 450));
    } else {
        m_clear->hide();
        // Without 取消选择 this button takes the free room: at width 6000 it runs from 60 to 4080, 60
        // short of 退出.
        m_ok->setGeometry(TwipsRect(60, 75, endLeft - 60 - 60, 450));
    }
    // The grid reaches 15 twips past the window's edges and under the strip, which was made later
    // and so lies on top.
    m_view->setGeometry(TwipsRect(-15, -15, width + 30, stripTop + 30));
    m_picker.Grid1().setGeometry(m_view->geometry());
}

// The document road's tab bar: the list shown is the pressed tab.
void Frm1::showTabs() {
    DocumentPicker &documents = m_picker.documents();
    const bool shown = documents.tabsShown();
    if (!shown)
        return;
    const int width = m_picker.sizeTwips().width();
    m_purchaseTab->setGeometry(TwipsRect(60, 90, 1500, 450));
    m_transferTab->setGeometry(TwipsRect(1620, 90, 1500, 450));
    m_purchaseTab->setChecked(documents.list() == DocumentList::Purchases);
    m_transferTab->setChecked(documents.list() == DocumentList::Transfers);
    m_purchaseTab->show();
    m_transferTab->show();
    const int stripTop = m_picker.sizeTwips().height() - 600;
    // The tabs take the top 630 twips; the height shrinks by as much, so the lower edge stays
    // where Init_Frm1 put it.
    m_view->setGeometry(TwipsRect(-15, 630 - 15, width + 30, stripTop - 630 + 30));
    m_picker.Grid1().setGeometry(m_view->geometry());
}

void Frm1::apply(const ListPicker::Outcome &outcome) {
    if (!outcome.closes)
        return;
    m_answer = outcome.answer;
    accept();
}

std::optional<ListPick> Frm1::Open_Frm1(const ListPickRequest &request) {
    Frm1 dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.answer();
}
