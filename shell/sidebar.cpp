#include "shell/sidebar.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QPalette>

#include "caches/docnumbers.h"
#include "controls/picturebutton/virauc.h"
#include "core/messagebox.h"
#include "core/notice.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/commandbutton.h"
#include "platform/twips.h"
#include "shell/mainwindow.h"
#include "shell/reportmenu.h"
#include "shell/searchbar.h"
#include "shell/titlebar.h"

int MarkedMenuButton = 0;

namespace {

// The settings page's check box "纯后台": no wholesale or retail button.
constexpr int BackOfficeOnlyOption = 48;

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
    const QString arrange = QStringLiteral("ArrangeToolbar");
    const QString searchBar = QStringLiteral("Init_FrmSR");
    const QString resetSearch = QStringLiteral("ResetSearchBox");
    const auto documentSteps = [&](const QString &prefix) {
        return QStringList{QStringLiteral("Refresh_but%1_DT").arg(prefix), QStringLiteral("NextDocNumber ") + prefix,
                           QStringLiteral("Set_DefaultEmployee ") + prefix, searchBar, arrange};
    };
    static const QList<ScreenOpener> openers = {
        {ShopsScreen, RightShopsView, {arrange, QStringLiteral("Fill_GridDP")}, {}},
        {CodeTablesScreen, RightCodeTablesView, {QStringLiteral("SelectCodeType"), arrange}, {resetSearch}},
        {EmployeesScreen, RightEmployeesView, {arrange, QStringLiteral("Fill_GridYG")}, {}},
        {ProductsScreen,
         RightProductsView,
         {searchBar, QStringLiteral("Init_FrmFL"), arrange, QStringLiteral("Init_GridSP_Data")},
         {resetSearch}},
        {CustomersScreen,
         RightCustomersView,
         {searchBar, arrange, QStringLiteral("Fill_GridKH"), QStringLiteral("CountMembersByLevel")},
         {resetSearch}},
        {SuppliersScreen, RightSuppliersView, {searchBar, arrange, QStringLiteral("Fill_GridGH")}, {resetSearch}},
        {SpecialPricesScreen,
         RightSpecialPricesView,
         {searchBar, QStringLiteral("Init_FrmFL"), arrange, QStringLiteral("Fill_GridTJ")},
         {resetSearch}},
        {ShiftScheduleScreen, RightScheduleView, {arrange, QStringLiteral("ShowShiftSchedule")}, {}},
        {StockScreen, RightStockView, {searchBar, arrange, QStringLiteral("ListStockByShop")}, {resetSearch}},
        {StockTakeScreen,
         RightStockTakeView,
         {QStringLiteral("UpdateProductTotals_PD"), QStringLiteral("NextDocNumber PD"),
          QStringLiteral("Set_DefaultEmployee PD"), QStringLiteral("Refresh_butPD_DT"), searchBar, arrange},
         {resetSearch}},
        {StockInScreen, RightStockInView, documentSteps(QStringLiteral("RK")), {resetSearch}},
        {StockOutScreen, RightStockOutView, documentSteps(QStringLiteral("CK")), {resetSearch}},
        {WholesaleScreen, RightWholesaleView, documentSteps(QStringLiteral("PF")), {resetSearch}},
        {PurchaseScreen,
         RightPurchaseView,
         {searchBar, arrange, QStringLiteral("Refresh_butCG_DT"), QStringLiteral("NextDocNumber CG"),
          QStringLiteral("Set_DefaultEmployee CG")},
         {resetSearch}},
        {ReceivablesScreen, RightReceivablesView, {arrange, QStringLiteral("QuerySettlements")}, {}},
        {RetailSaleScreen,
         RightRetailView,
         {arrange, QStringLiteral("Refresh_butLS_DT"), QStringLiteral("NextDocNumber XS"),
          QStringLiteral("Set_DefaultEmployee LS")},
         {QStringLiteral("Reset_txtSM_LS")}},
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
    if (QFrame *frame = window->FindScreenFrame(name))
        return frame;
    return window->findChild<QWidget *>(name);
}

void runStep(const QString &step) {
    if (step == QStringLiteral("Init_FrmSR")) {
        Init_FrmSR();
    } else if (step.startsWith(QStringLiteral("NextDocNumber "))) {
        NextDocNumber(step.section(QLatin1Char(' '), 1));
    } else if (step.startsWith(QStringLiteral("Set_DefaultEmployee "))) {
        Set_DefaultEmployee(step.section(QLatin1Char(' '), 1));
    } else {
        RunProcedure(step);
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
    for (const QString &step : opener->before) {
        if (!ignoreErrors) {
            runStep(step);
            continue;
        }
        try {
            runStep(step);
        } catch (...) {
        }
    }
    Show_ScreenFrames();
    for (const QString &step : opener->after)
        runStep(step);
}

void setBackColour(QWidget *widget, const QColor &colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

} // namespace

void SetUrlOpener(std::function<void(const QUrl &url)> opener) { urlOpener() = std::move(opener); }

QUrl WebPageAddress() {
    const QString address = ReadSetting(QStringLiteral("WEB"), QStringLiteral("address")).trimmed();
    return address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
}

void RegisterSideBar() {
    RegisterLayoutStep(BuildStep::CmdBut, [](Fmin &, bool firstBuild) { Init_CmdBut(firstBuild ? 0 : 2); });
    RegisterLayoutStep(BuildStep::FrmSR, [](Fmin &, bool) { Init_FrmSR(); });
    RegisterProcedure(QStringLiteral("RebuildSideBar"), [] { Init_CmdBut(1); });
    if (!HasProcedure(QStringLiteral("ResetSearchBox")))
        RegisterProcedure(QStringLiteral("ResetSearchBox"), [] { ResetSearchBox(); });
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
                                               CurrentOptions().checked(BackOfficeOnlyOption), barWidth);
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
        RunProcedure(QStringLiteral("ArrangeToolbar"));
        Open_FrmDP();
        if (plan.askForShop) {
            ShowMessage(ConfirmShopHint, QStringLiteral("h"));
            window->Init_Frame2(1);
        }
        return;
    }
    switch (index) {
    case SideBarIndex::Attendance: RunProcedure(QStringLiteral("Frmc")); break;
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
    static const char *const toolbarButtons[] = {
        "ButtonBD",  "ButtonSMM", "ButtonXLS", "ButtonPX",  "ButtonSL",  "ButtonZK",  "ButtonZJ",    "ButtonSS",
        "ButtonJS",  "ButtonKK",  "ButtonADD", "ButtonUPD", "ButtonDEL", "ButtonOK",  "ButtonEND",   "ButtonJG",
        "ButtonPRT", "ButtonSP",  "ButtonPX1", "ButtonPX2", "ButtonPX3", "ButtonPX4", "ButtonPX5",   "ButtonHY",
        "ButtonGH",  "ButtonYG",  "ButtonTT",  "ButtonM1",  "ButtonM2",  "ButtonDC",  "ButtonDR",    "ButtonQX",
        "ButtonOFC", "ButtonA1",  "ButtonA2",  "ButtonS1",  "ButtonGM",  "ButtonPhone", "Button1",   "Button2",
        "Button3",   "Button4",
    };
    QWidget *toolbar = MainWindow()->FrmTool();
    toolbar->hide();
    for (const char *name : toolbarButtons)
        if (QWidget *button = toolbar->findChild<QWidget *>(QLatin1String(name)))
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
    auto *button = MainWindow()->findChild<CommandButton *>(QStringLiteral("but%1_YG").arg(prefix));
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
    QFrame *page = MainWindow()->ScreenFrame(QStringLiteral("FrmSZ"));
    page->show();
    const bool editable = HasRight(RightSettingsEdit) > 0;
    const QColor colour = editable ? PanelColour : MarkColour;
    setBackColour(page, colour);
    // The option groups (Frame0_i) and check boxes (Check1_i) of the page.
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if (child->objectName().startsWith(QStringLiteral("Frame0"))) {
            child->setEnabled(editable);
            setBackColour(child, colour);
        } else if (child->objectName().startsWith(QStringLiteral("Check1"))) {
            setBackColour(child, colour);
        }
    }
}
