#include "shell/sidebar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QPalette>

#include "caches/docnumbers.h"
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
#include "shell/reportmenu.h"
#include "shell/searchbar.h"
#include "shell/titlebar.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints.h"
#include "ui/notice.h"

int MarkedMenuButton = 0;

namespace {

const QString ConfirmShopHint = QStringLiteral("||请先“确认本店”。");

} // namespace

const QList<SideBarButton> &SideBarButtons() {
    using namespace ScreenTitle;
    static const QList<SideBarButton> buttons = {
        {SideBarIndex::CodeTables, CodeTablesScreen, RightCodeTablesView, 8, 9},
        {SideBarIndex::Settings, SettingsScreen, RightSettingsView, 18, 19},
        {SideBarIndex::Employees, EmployeesScreen, RightEmployeesView, 10, 11},
        {SideBarIndex::Products, ProductsScreen, RightProductsView, 12, 13},
        {SideBarIndex::Customers, CustomersScreen, RightCustomersView, 14, 15},
        {SideBarIndex::Suppliers, SuppliersScreen, RightSuppliersView, 16, 17},
        {SideBarIndex::Attendance, AttendanceScreen, QString(), 4, 5},
        {SideBarIndex::Schedule, ShiftScheduleScreen, RightScheduleView, 24, 25},
        {SideBarIndex::SpecialPrices, SpecialPricesScreen, RightSpecialPricesView, 131, 132},
        {SideBarIndex::Stock, StockScreen, RightStockView, 2, 3},
        {SideBarIndex::Purchase, PurchaseScreen, RightPurchaseView, 22, 23},
        {SideBarIndex::StockTake, StockTakeScreen, RightStockTakeView, 26, 27},
        {SideBarIndex::StockIn, StockInScreen, RightStockInView, 28, 29},
        {SideBarIndex::StockOut, StockOutScreen, RightStockOutView, 30, 31},
        {SideBarIndex::Wholesale, WholesaleScreen, RightWholesaleView, 34, 35},
        {SideBarIndex::Retail, RetailSaleScreen, RightRetailView, 38, 39},
        {SideBarIndex::Receivables, ReceivablesScreen, RightReceivablesView, 42, 43},
        {SideBarIndex::Reports, ReportCentreScreen, QString(), 20, 21},
        {SideBarIndex::Help, QString(), QString(), 169, 170},
        {SideBarIndex::WebPage, QString(), QString(), 172, 173},
        {SideBarIndex::Shops, ShopsScreen, RightShopsView, 0, 0},
    };
    return buttons;
}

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
    const auto place = [&](int index) {
        layout.left[index] = x;
        layout.order.append(index);
        x += ButtonWidth;
    };
    const auto placeByRight = [&](int index, bool allowed = true) {
        if (allowed && holds(FindSideBarButton(index)->right))
            place(index);
    };
    for (int index : {CodeTables, Settings, Employees, Products, Customers, Suppliers})
        placeByRight(index);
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
    layout.webLeft = titleBarWidth - ButtonWidth;
    layout.helpLeft = layout.webLeft - ButtonWidth;
    return layout;
}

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
    plan.screen = ScreenTitle::ShopsScreen;
    plan.askForShop = thisShopType == 0;
    return plan;
}

const ScreenOpener *OpenerOf(const QString &screen) {
    using namespace ScreenTitle;
    using S = OpenerStep;
    const QList<S> documentSteps = {S::RefreshDateButton, S::NextDocNumber, S::Set_DefaultEmployee, S::Init_FrmSR,
                                    S::ArrangeToolbar};
    const auto document = [&](const QString &title, const QString &right, const QString &prefix) {
        return ScreenOpener{title, right, documentSteps, {S::ResetSearchBox}, prefix, prefix};
    };
    static const QList<ScreenOpener> openers = {
        {ShopsScreen, RightShopsView, {S::ArrangeToolbar, S::Fill_GridDP}, {}, {}, {}},
        {CodeTablesScreen, RightCodeTablesView, {S::SelectCodeType, S::ArrangeToolbar}, {S::ResetSearchBox}, {}, {}},
        {EmployeesScreen, RightEmployeesView, {S::ArrangeToolbar, S::Fill_GridYG}, {}, {}, {}},
        {ProductsScreen,
         RightProductsView,
         {S::Init_FrmSR, S::Init_FrmFL, S::ArrangeToolbar, S::Init_GridSP_Data},
         {S::ResetSearchBox},
         {},
         {}},
        {CustomersScreen,
         RightCustomersView,
         {S::Init_FrmSR, S::ArrangeToolbar, S::Fill_GridKH, S::CountMembersByLevel},
         {S::ResetSearchBox},
         {},
         {}},
        {SuppliersScreen, RightSuppliersView, {S::Init_FrmSR, S::ArrangeToolbar, S::Fill_GridGH}, {S::ResetSearchBox}, {}, {}},
        {SpecialPricesScreen,
         RightSpecialPricesView,
         {S::Init_FrmSR, S::Init_FrmFL, S::ArrangeToolbar, S::Fill_GridTJ},
         {S::ResetSearchBox},
         {},
         {}},
        {ShiftScheduleScreen, RightScheduleView, {S::ArrangeToolbar, S::ShowShiftSchedule}, {}, {}, {}},
        {StockScreen, RightStockView, {S::Init_FrmSR, S::ArrangeToolbar, S::ListStockByShop}, {S::ResetSearchBox}, {}, {}},
        {StockTakeScreen,
         RightStockTakeView,
         {S::UpdateProductTotals_PD, S::NextDocNumber, S::Set_DefaultEmployee, S::RefreshDateButton, S::Init_FrmSR,
          S::ArrangeToolbar},
         {S::ResetSearchBox},
         QStringLiteral("PD"),
         QStringLiteral("PD")},
        document(StockInScreen, RightStockInView, QStringLiteral("RK")),
        document(StockOutScreen, RightStockOutView, QStringLiteral("CK")),
        document(WholesaleScreen, RightWholesaleView, QStringLiteral("PF")),
        {PurchaseScreen,
         RightPurchaseView,
         {S::Init_FrmSR, S::ArrangeToolbar, S::RefreshDateButton, S::NextDocNumber, S::Set_DefaultEmployee},
         {S::ResetSearchBox},
         QStringLiteral("CG"),
         QStringLiteral("CG")},
        {ReceivablesScreen, RightReceivablesView, {S::ArrangeToolbar, S::QuerySettlements}, {}, {}, {}},
        {RetailSaleScreen,
         RightRetailView,
         {S::ArrangeToolbar, S::RefreshDateButton, S::NextDocNumber, S::Set_DefaultEmployee},
         {S::Reset_txtSM_LS},
         QStringLiteral("LS"),
         QStringLiteral("XS")},
    };
    for (const ScreenOpener &opener : openers)
        if (opener.screen == screen)
            return &opener;
    return nullptr;
}

QStringList FramesOfScreen(const QString &screen) {
    using namespace ScreenTitle;
    static const std::map<QString, QStringList> frames = {
        {ShopsScreen, {QStringLiteral("FrmDP")}},
        {SettingsScreen, {QStringLiteral("FrmSZ")}},
        {EmployeesScreen, {QStringLiteral("FrmYG")}},
        {ProductsScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmSP"), QStringLiteral("FrmFL")}},
        {CustomersScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmKH")}},
        {SuppliersScreen, {QStringLiteral("FrmGH")}},
        {ShiftScheduleScreen, {QStringLiteral("FrmKQ")}},
        {SpecialPricesScreen, {QStringLiteral("FrmTJ"), QStringLiteral("FrmFL")}},
        {StockScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmKC")}},
        {StockTakeScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmPD")}},
        {StockInScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmRK")}},
        {StockOutScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmCK")}},
        {CodeTablesScreen, {QStringLiteral("FrmLB")}},
        {WholesaleScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmPF")}},
        {PurchaseScreen, {QStringLiteral("FrmSR"), QStringLiteral("FrmCG")}},
        {RetailSaleScreen, {QStringLiteral("FrmLS")}},
        {ReportCentreScreen, {QStringLiteral("FrmBG")}},
        {ReceivablesScreen, {QStringLiteral("FrmSF")}},
    };
    const auto found = frames.find(screen);
    return found == frames.end() ? QStringList{} : found->second;
}

bool ToolbarShownOn(const QString &screen) {
    return screen != ScreenTitle::ReportCentreScreen && screen != ScreenTitle::SettingsScreen;
}

const QStringList &SideBarClosedFrames() {
    static const QStringList frames = {
        QStringLiteral("PicTitle"), QStringLiteral("FrmTool"), QStringLiteral("Frame2"), QStringLiteral("FrmPB"),
        QStringLiteral("FrmSR"),    QStringLiteral("FrmFL"),   QStringLiteral("FrmG0"),  QStringLiteral("FrmDP"),
        QStringLiteral("FrmSZ"),    QStringLiteral("FrmLB"),   QStringLiteral("FrmYG"),  QStringLiteral("FrmSP"),
        QStringLiteral("FrmGH"),    QStringLiteral("FrmKH"),   QStringLiteral("FrmKQ"),  QStringLiteral("FrmTJ"),
        QStringLiteral("FrmKC"),    QStringLiteral("FrmPD"),   QStringLiteral("FrmRK"),  QStringLiteral("FrmCK"),
        QStringLiteral("FrmPF"),    QStringLiteral("FrmCG"),   QStringLiteral("FrmSF"),  QStringLiteral("FrmLS"),
        QStringLiteral("FrmBG"),
    };
    return frames;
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

std::map<int, ViraUC *> &buttons() {
    static std::map<int, ViraUC *> row;
    return row;
}

QFrame *&separator() {
    static QFrame *frame = nullptr;
    return frame;
}

std::function<void(const QUrl &)> &urlOpener() {
    static std::function<void(const QUrl &)> opener;
    return opener;
}

void openUrl(const QUrl &url) {
    if (!url.isValid() || url.isEmpty())
        return;
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

// The buttons live in the title bar; they are made once, on first use.
void ensureButtons() {
    if (!buttons().empty())
        return;
    QWidget *bar = MainWindow()->TitleBar();
    for (const SideBarButton &entry : SideBarButtons()) {
        auto *button = new ViraUC(bar);
        button->setObjectName(QStringLiteral("CmdBut_%1").arg(entry.index));
        button->hide();
        const int index = entry.index;
        QObject::connect(button, &ViraUC::Click, button, [index] { CmdBut_Click(index); });
        buttons()[entry.index] = button;
    }
    separator() = new QFrame(bar);
    separator()->setObjectName(QStringLiteral("Img_Border8"));
    separator()->setFrameShape(QFrame::VLine);
    separator()->setFrameShadow(QFrame::Sunken);
    separator()->hide();
}

void placeButton(int index, int left) {
    using namespace SideBarGeometry;
    ViraUC *button = CmdBut(index);
    button->setGeometry(TwipsRect(left, ButtonTop, ButtonWidth, ButtonHeight));
    button->show();
    button->raise();
}

QWidget *findControl(const QString &name) {
    Fmin *window = MainWindow();
    if (name == QStringLiteral("FrmTool"))
        return window->FrmTool();
    if (name == QStringLiteral("Frame2"))
        return window->Frame2();
    if (name == QStringLiteral("FrmPB"))
        return window->FrmPB();
    return window->FindScreenFrame(name);
}

// The till's date and employee buttons are the till's; the other document
// screens' are the stock screens'.
bool isTill(const QString &prefix) { return prefix == QStringLiteral("LS"); }

void runStep(OpenerStep step, const ScreenOpener &opener) {
    EntryPoints &call = Subsystems();
    switch (step) {
    case OpenerStep::ArrangeToolbar: call.toolbars.ArrangeToolbar(); return;
    case OpenerStep::Init_FrmSR: Init_FrmSR(); return;
    case OpenerStep::ResetSearchBox: ResetSearchBox(); return;
    case OpenerStep::NextDocNumber: NextDocNumber(opener.series); return;
    case OpenerStep::Set_DefaultEmployee: Set_DefaultEmployee(opener.prefix); return;
    case OpenerStep::RefreshDateButton:
        if (isTill(opener.prefix))
            call.sales.Refresh_butLS_DT();
        else
            call.documents.RefreshDateButton(opener.prefix);
        return;
    case OpenerStep::Fill_GridDP: call.masterData.Fill_GridDP(); return;
    case OpenerStep::SelectCodeType: call.masterData.SelectCodeType(); return;
    case OpenerStep::Fill_GridYG: call.masterData.Fill_GridYG(); return;
    case OpenerStep::Init_FrmFL: call.masterData.Init_FrmFL(); return;
    case OpenerStep::Init_GridSP_Data: call.masterData.Init_GridSP_Data(); return;
    case OpenerStep::Fill_GridKH: call.masterData.Fill_GridKH(); return;
    case OpenerStep::CountMembersByLevel: call.masterData.CountMembersByLevel(); return;
    case OpenerStep::Fill_GridGH: call.masterData.Fill_GridGH(); return;
    case OpenerStep::Fill_GridTJ: call.masterData.Fill_GridTJ(); return;
    case OpenerStep::ShowShiftSchedule: call.staff.ShowShiftSchedule(); return;
    case OpenerStep::ListStockByShop: call.masterData.ListStockByShop(); return;
    case OpenerStep::UpdateProductTotals_PD: call.documents.UpdateProductTotals_PD(); return;
    case OpenerStep::QuerySettlements: call.sales.QuerySettlements(); return;
    case OpenerStep::Reset_txtSM_LS: call.sales.Reset_txtSM_LS(); return;
    }
}

// The shared pattern of the openers: the view right, the steps, the
// frames, the steps after.
void openScreen(const QString &screen) {
    const ScreenOpener *opener = OpenerOf(screen);
    if (!opener)
        return;
    if (HasRight(opener->right) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    // The stock-in opener goes on past a failing step; the others stop.
    const bool ignoreErrors = screen == ScreenTitle::StockInScreen;
    for (const OpenerStep step : opener->before) {
        if (!ignoreErrors) {
            runStep(step, *opener);
            continue;
        }
        try {
            runStep(step, *opener);
        } catch (...) {
        }
    }
    Show_ScreenFrames();
    for (const OpenerStep step : opener->after)
        runStep(step, *opener);
}

} // namespace

void SetUrlOpener(std::function<void(const QUrl &url)> opener) { urlOpener() = std::move(opener); }

QUrl WebPageAddress() {
    const QString address = ReadSetting(QStringLiteral("WEB"), QStringLiteral("address")).trimmed();
    return address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
}

ViraUC *CmdBut(int index) {
    ensureButtons();
    const auto found = buttons().find(index);
    return found == buttons().end() ? nullptr : found->second;
}

void Init_CmdBut(int mode) {
    Fmin *window = MainWindow();
    if (mode <= 0 && window->isVisible())
        return;
    ensureButtons();
    if (mode == 0) {
        for (const SideBarButton &entry : SideBarButtons())
            if (entry.index != SideBarIndex::Shops)
                CmdBut(entry.index)->SetImages(QString(), QString(), 3, entry.normalPicture, entry.hotPicture);
    }
    const int barWidth = PixelsToTwips(window->TitleBar()->width());
    const SideBarLayout layout = LayoutSideBar([](const QString &right) { return HasRight(right) > 0; },
                                               CurrentOptions().checked(OptionCheck::BackOfficeOnly), barWidth);
    if (mode == 0 || mode == 1) {
        CmdBut(SideBarIndex::Shops)->hide();
        for (const SideBarButton &entry : SideBarButtons()) {
            if (entry.index == SideBarIndex::Help || entry.index == SideBarIndex::WebPage ||
                entry.index == SideBarIndex::Shops)
                continue;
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
    placeButton(SideBarIndex::WebPage, layout.webLeft);
    placeButton(SideBarIndex::Help, layout.helpLeft);
}

void CmdBut_Click(int index) {
    if (!FindSideBarButton(index))
        return;
    const SideBarClickPlan plan = PlanSideBarClick(index, ThisShopType);
    if (plan.action == SideBarAction::OpenWebPage || plan.action == SideBarAction::ShowHelp) {
        if (plan.action == SideBarAction::OpenWebPage)
            openUrl(WebPageAddress());
        else
            ShowHelpTopic(0);
        CmdBut(index)->ImageClick1();
        CmdBut(index)->setViraMove(1);
        return;
    }

    Fmin *window = MainWindow();
    for (const QString &name : SideBarClosedFrames())
        if (QWidget *frame = findControl(name))
            frame->hide();
    window->HideScreenFrames();
    // A notice belongs to the screen that showed it.
    if (window->Notice())
        window->Notice()->hide();
    SubMode.clear();
    EditMode.clear();
    CurrentScreen.clear();
    Hide_FrmTool();

    if (ViraUC *marked = CmdBut(MarkedMenuButton); marked && MarkedMenuButton != index) {
        marked->ImageClick1();
        marked->setViraMove(1);
    }
    CmdBut(index)->ImageClick2();
    CmdBut(index)->setViraMove(0);
    MarkedMenuButton = index;

    CurrentScreen = plan.screen;
    if (plan.action == SideBarAction::ShopScreen) {
        Subsystems().toolbars.ArrangeToolbar();
        Open_FrmDP();
        if (plan.askForShop) {
            ShowMessage(ConfirmShopHint, QStringLiteral("h"));
            window->Init_Frame2(1);
        }
        return;
    }
    switch (index) {
    case SideBarIndex::Attendance: Subsystems().staff.Frmc(); break;
    case SideBarIndex::Reports: Open_FrmBG(); break;
    case SideBarIndex::Settings: Open_FrmSZ(); break;
    default: openScreen(plan.screen); break;
    }
}

void Show_ScreenFrames() {
    Fmin *window = MainWindow();
    for (const QString &name : FramesOfScreen(CurrentScreen)) {
        if (name == QStringLiteral("FrmSR"))
            ShowSearchBar();
        else
            window->ScreenFrame(name)->show();
    }
    if (CurrentScreen == ScreenTitle::EmployeesScreen)
        window->ScreenFrame(QStringLiteral("FrmSR"))->hide();
    window->FrmTool()->setVisible(ToolbarShownOn(CurrentScreen));
}

void Hide_FrmTool() {
    MainWindow()->FrmTool()->hide();
    for (CommandButton *button : Subsystems().toolbars.Buttons())
        button->hide();
}

void ShowHelpTopic(int selector) {
    const QString page = HelpTopicPage(selector);
    if (page.isEmpty())
        return;
    const QString path = AppPath + QStringLiteral("Help/") + page;
    if (QFileInfo(path).isFile())
        openUrl(QUrl::fromLocalFile(path));
}

void Set_DefaultEmployee(const QString &prefix) {
    static const QStringList prefixes = {QStringLiteral("LS"), QStringLiteral("CG"), QStringLiteral("PF"),
                                         QStringLiteral("RK"), QStringLiteral("CK"), QStringLiteral("PD")};
    if (!prefixes.contains(prefix))
        return;
    CommandButton *button =
        isTill(prefix) ? Subsystems().sales.TillEmployeeButton() : Subsystems().documents.EmployeeButton(prefix);
    if (!button || !button->caption().isEmpty())
        return;
    // Only a real employee is written in: the built-in administrator and
    // the keys below the key range belong to no employee row.
    if (OperatorId <= NoKeyBelow || OperatorName.isEmpty())
        return;
    button->setCaption(OperatorName);
    button->setTag(QString::number(OperatorId));
}

void Open_FrmDP() { openScreen(ScreenTitle::ShopsScreen); }
void Open_FrmLB() { openScreen(ScreenTitle::CodeTablesScreen); }
void Open_FrmYG() { openScreen(ScreenTitle::EmployeesScreen); }
void Open_FrmSP() { openScreen(ScreenTitle::ProductsScreen); }
void Open_FrmKH() { openScreen(ScreenTitle::CustomersScreen); }
void Open_FrmGH() { openScreen(ScreenTitle::SuppliersScreen); }
void Open_FrmKQ() { openScreen(ScreenTitle::ShiftScheduleScreen); }
void Open_FrmTJ() { openScreen(ScreenTitle::SpecialPricesScreen); }
void Open_FrmKC() {
    CurrentScreen = ScreenTitle::StockScreen;
    openScreen(ScreenTitle::StockScreen);
}
void Open_FrmCG() { openScreen(ScreenTitle::PurchaseScreen); }
void Open_FrmPD() { openScreen(ScreenTitle::StockTakeScreen); }
void Open_FrmRK() { openScreen(ScreenTitle::StockInScreen); }
void Open_FrmCK() { openScreen(ScreenTitle::StockOutScreen); }
void Open_FrmPF() { openScreen(ScreenTitle::WholesaleScreen); }
void Open_FrmLS() { openScreen(ScreenTitle::RetailSaleScreen); }
void Open_FrmSF() { openScreen(ScreenTitle::ReceivablesScreen); }

void Open_FrmSZ() {
    if (HasRight(RightSettingsView) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    MainWindow()->ScreenFrame(QStringLiteral("FrmSZ"))->show();
    // The page colours and enables its groups by the operator's rights.
    Subsystems().settings.Open_FrmSZ();
}
