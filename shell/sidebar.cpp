/*
 * Works out which buttons the operator gets and where they stand, puts them in the title bar, and
 * turns a click into a screen, a help page or the web page. SideBarButtons ties an index to its
 * screen, right and pictures. LayoutSideBar and PlanSideBarClick decide from plain values, and
 * Init_CmdBut and CmdBut_Click apply the result to the widgets held by row(). Init_CmdBut must run
 * with mode 0 before the window is visible, because no other mode sets the pictures.
 */
#include "shell/sidebar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QPalette>
#include <QPointer>

#include "controls/picturebutton/virauc.h"
#include "core/messagebox.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "shell/mainwindow.h"
#include "shell/titlebar.h"
#include "ui/screenhost.h"

namespace {

const QString ConfirmShopHint = QStringLiteral("||请先“确认本店”。");

} // namespace

const QList<SideBarButton> &SideBarButtons() {
    using S = ScreenId;
    // The first number is an identifier, not a position. LayoutSideBar names its own order, so a
    // new button must be entered there too. The list is static, so pointers from FindSideBarButton
    // stay valid.
    static const QList<SideBarButton> buttons = {
        {SideBarIndex::CodeTables, S::CodeTables, RightCodeTablesView, 8, 9},
        {SideBarIndex::Settings, S::Settings, RightSettingsView, 18, 19},
        {SideBarIndex::Employees, S::Employees, RightEmployeesView, 10, 11},
        {SideBarIndex::Products, S::Products, RightProductsView, 12, 13},
        {SideBarIndex::Customers, S::Customers, RightCustomersView, 14, 15},
        {SideBarIndex::Suppliers, S::Suppliers, RightSuppliersView, 16, 17},
        {SideBarIndex::Attendance, S::Attendance, QString(), 4, 5},
        {SideBarIndex::Schedule, S::ShiftSchedule, RightScheduleView, 24, 25},
        {SideBarIndex::SpecialPrices, S::SpecialPrices, RightSpecialPricesView, 131, 132},
        {SideBarIndex::Stock, S::Stock, RightStockView, 2, 3},
        {SideBarIndex::Purchase, S::Purchase, RightPurchaseView, 22, 23},
        {SideBarIndex::StockTake, S::StockTake, RightStockTakeView, 26, 27},
        {SideBarIndex::StockIn, S::StockIn, RightStockInView, 28, 29},
        {SideBarIndex::StockOut, S::StockOut, RightStockOutView, 30, 31},
        {SideBarIndex::Wholesale, S::Wholesale, RightWholesaleView, 34, 35},
        {SideBarIndex::Retail, S::RetailSale, RightRetailView, 38, 39},
        {SideBarIndex::Receivables, S::Receivables, RightReceivablesView, 42, 43},
        {SideBarIndex::Reports, S::ReportCentre, QString(), 20, 21},
        {SideBarIndex::Help, std::nullopt, QString(), 169, 170},
        {SideBarIndex::WebPage, std::nullopt, QString(), 172, 173},
        {SideBarIndex::Shops, S::Shops, RightShopsView, 0, 0},
    };
    return buttons;
}

// Returns null for an index the table lacks, such as 9. LayoutSideBar and PlanSideBarClick use the
// result unchecked, so they must be given listed indices.
const SideBarButton *FindSideBarButton(int index) {
    for (const SideBarButton &button : SideBarButtons())
        if (button.index == index)
            return &button;
    return nullptr;
}

SideBarLayout LayoutSideBar(const std::function<bool(const QString &right)> &holds, bool backOfficeOnly,
                            int titleBarWidth) {
    using namespace SideBarGeometry;
    using namespace SideBarIndex;
    SideBarLayout layout;
    int x = 0;
    // x moves on only for a placed button, so a refused one leaves no gap. With just CodeTables
    // and Products from the first group, the lefts are 0 and 720, the separator stands at 1470 and
    // Attendance at 1530.
    const auto place = [&](int index) {
        layout.left[index] = x;
        layout.order.append(index);
        x += ButtonWidth;
    };
    // allowed is tested first, so the right is not even asked for when the shop setting rules the
    // button out.
    const auto placeByRight = [&](int index, bool allowed = true) {
        if (allowed && holds(FindSideBarButton(index)->right))
            place(index);
    };
    for (int index : {CodeTables, Settings, Employees, Products, Customers, Suppliers})
        placeByRight(index);
    // x is still 0 when the first group is empty; Attendance then starts at the left edge with no
    // separator.
    if (x > 0) {
        layout.separatorShown = true;
        layout.separatorLeft = x + SeparatorGap;
        x += SeparatorAdvance;
    }
    place(Attendance);
    for (int index : {Schedule, SpecialPrices, Stock, Purchase, StockTake, StockIn, StockOut})
        placeByRight(index);
    placeByRight(Wholesale, !backOfficeOnly);
    placeByRight(Retail, !backOfficeOnly);
    placeByRight(Receivables);
    place(Reports);
    // Counted back from the right edge: a bar of 15000 twips puts the web button at 14280 and help
    // at 13560. Neither enters left or order, so placed() is false for both.
    layout.webLeft = titleBarWidth - ButtonWidth;
    layout.helpLeft = layout.webLeft - ButtonWidth;
    return layout;
}

// The web page and help are settled first, so they work without a confirmed shop. After that, shop
// type 0 sends every button to the shop screen: Retail opens RetailSale with type 1, but Shops
// with the hint with type 0.
SideBarClickPlan PlanSideBarClick(int index, int thisShopType) {
    SideBarClickPlan plan;
    if (index == SideBarIndex::WebPage) {
        plan.action = SideBarAction::OpenWebPage;
        return plan;
    }
    if (index == SideBarIndex::Help) {
        plan.action = SideBarAction::ShowHelp;
        return plan;
    }
    if (index != SideBarIndex::Shops && thisShopType != 0) {
        plan.action = SideBarAction::OpenScreen;
        plan.screen = FindSideBarButton(index)->screen;
        return plan;
    }
    plan.action = SideBarAction::ShopScreen;
    plan.screen = ScreenId::Shops;
    plan.askForShop = thisShopType == 0;
    return plan;
}

QString HelpTopicPage(int selector) {
    switch (selector) {
    case 0: return QStringLiteral("00-00.htm");
    case 2: return QStringLiteral("00-02.htm");
    default: return {};
    }
}

// ---- the row on the main window ----

namespace {

// The buttons live in the title bar of the window they were made for.
struct SideBarRow {
    explicit SideBarRow(ScreenHost &) {
        QWidget *bar = MainWindow()->TitleBar();
        for (const SideBarButton &entry : SideBarButtons()) {
            // The title bar is the parent and owns the buttons. They start hidden until
            // Init_CmdBut has placed them.
            auto *button = new ViraUC(bar);
            button->setObjectName(QStringLiteral("CmdBut_%1").arg(entry.index));
            button->hide();
            // The lambda keeps its own copy of the index, as it runs long after this loop.
            const int index = entry.index;
            QObject::connect(button, &ViraUC::Click, button, [index] { CmdBut_Click(index); });
            buttons[entry.index] = button;
        }
        separator = new QFrame(bar);
        separator->setObjectName(QStringLiteral("Img_Border8"));
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
        separator->hide();
    }
    // A QPointer turns null when its button is deleted with the title bar, so CmdBut then returns
    // null instead of a dangling pointer.
    std::map<int, QPointer<ViraUC>> buttons;
    QPointer<QFrame> separator;
    // The start value 0 is also the index of StockOut, so the first click on another button treats
    // that one as marked before.
    int marked = 0; // the button shown marked
};

SideBarRow &row() {
    static ScreenSlot<SideBarRow> slot;
    return slot.get(*MainWindow());
}

QFrame *separator() { return row().separator.data(); }

// Returned by reference so that SetUrlOpener can replace it. An empty function means the desktop
// opens the address.
std::function<void(const QUrl &)> &urlOpener() {
    static std::function<void(const QUrl &)> opener;
    return opener;
}

void openUrl(const QUrl &url) {
    // WebPageAddress returns an empty address when the setting is blank; the click then opens
    // nothing and shows no message.
    if (!url.isValid() || url.isEmpty())
        return;
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}


// The index must have a button, since the pointer is used without a test.
void placeButton(int index, int left) {
    using namespace SideBarGeometry;
    ViraUC *button = CmdBut(index);
    button->setGeometry(TwipsRect(left, ButtonTop, ButtonWidth, ButtonHeight));
    button->show();
    button->raise();
}

} // namespace

void SetUrlOpener(std::function<void(const QUrl &url)> opener) { urlOpener() = std::move(opener); }

QUrl WebPageAddress() {
    const QString address = ReadSetting(QStringLiteral("WEB"), QStringLiteral("address")).trimmed();
    // fromUserInput accepts an address typed without its scheme.
    return address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
}

int MarkedMenuButton() { return row().marked; }

ViraUC *CmdBut(int index) {
    // find is used because operator[] would add an empty entry for an unknown index.
    const auto found = row().buttons.find(index);
    return found == row().buttons.end() ? nullptr : found->second.data();
}

void Init_CmdBut(int mode) {
    Fmin *window = MainWindow();
    if (mode <= 0 && window->isVisible())
        return;
    // Shops is left out: its entry has no pictures of its own and its button stays hidden.
    if (mode == 0) {
        for (const SideBarButton &entry : SideBarButtons())
            if (entry.index != SideBarIndex::Shops)
                CmdBut(entry.index)->SetImages(QString(), QString(), 3, entry.normalPicture, entry.hotPicture);
    }
    // The layout counts in twips, while the widget reports pixels.
    const int barWidth = PixelsToTwips(window->TitleBar()->width());
    const SideBarLayout layout = LayoutSideBar([](const QString &right) { return HasRight(right) > 0; },
                                               CurrentOptions().checked(OptionCheck::BackOfficeOnly), barWidth);
    if (mode == 0 || mode == 1) {
        CmdBut(SideBarIndex::Shops)->hide();
        for (const SideBarButton &entry : SideBarButtons()) {
            // Help and the web page are missing from layout.left, so without this test the loop
            // would hide them.
            if (entry.index == SideBarIndex::Help || entry.index == SideBarIndex::WebPage ||
                entry.index == SideBarIndex::Shops)
                continue;
            // Hiding matters on a rebuild: a button placed earlier must go when its right is no
            // longer held.
            if (layout.placed(entry.index))
                placeButton(entry.index, layout.left.at(entry.index));
            else
                CmdBut(entry.index)->hide();
        }
        if (layout.separatorShown) {
            using namespace SideBarGeometry;
            separator()->setGeometry(TwipsRect(layout.separatorLeft, SeparatorTop, SeparatorWidth, SeparatorHeight));
            separator()->show();
        } else {
            separator()->hide();
        }
    }
    // Runs in all modes that get this far, because these two depend on the title bar's width and
    // must follow it.
    placeButton(SideBarIndex::WebPage, layout.webLeft);
    placeButton(SideBarIndex::Help, layout.helpLeft);
}

void CmdBut_Click(int index) {
    if (!FindSideBarButton(index) || InputBlocked())
        return;
    const SideBarClickPlan plan = PlanSideBarClick(index, Startup().ThisShopType);
    if (plan.action == SideBarAction::OpenWebPage || plan.action == SideBarAction::ShowHelp) {
        if (plan.action == SideBarAction::OpenWebPage)
            openUrl(WebPageAddress());
        else
            ShowHelpTopic(0);
        // The same two calls that unmark a button below. The marked button and row().marked stay
        // as they are, since no screen was opened.
        CmdBut(index)->ImageClick1();
        CmdBut(index)->setViraMove(1);
        return;
    }

    // The old mark is removed before the new one is set, and is left alone when the same button is
    // clicked again.
    if (ViraUC *marked = CmdBut(row().marked); marked && row().marked != index) {
        marked->ImageClick1();
        marked->setViraMove(1);
    }
    CmdBut(index)->ImageClick2();
    CmdBut(index)->setViraMove(0);
    // Set before the screen opens, so MarkedMenuButton gives the new index during OpenScreen. The
    // clicked button is marked even when the shop screen opens in its place.
    row().marked = index;

    Fmin *window = MainWindow();
    // The plan has a screen here, as the two actions without one have returned above.
    window->OpenScreen(*plan.screen);
    if (plan.askForShop) {
        ShowMessage(ConfirmShopHint, QStringLiteral("h"));
        window->Init_Frame2(1);
    }
}

void ShowHelpTopic(int selector) {
    const QString page = HelpTopicPage(selector);
    if (page.isEmpty())
        return;
    // AppPath must end with a separator, because the folder name is appended directly. A missing
    // file or an unknown selector ends without a message.
    const QString path = Startup().AppPath + QStringLiteral("Help/") + page;
    if (QFileInfo(path).isFile())
        openUrl(QUrl::fromLocalFile(path));
}
