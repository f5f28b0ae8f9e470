/*
 * Drives the list screens for products, staff, members, suppliers, special prices, stock and code
 * tables on a shown test window. The fixture writes a few rows, loads the caches and then builds
 * the frames; a test opens a screen, acts on it by click, key, search text or toolbar command, and
 * compares a grid column with the expected texts. Products and special prices share one category
 * filter, so its state outlasts a change between them. Calls that leave these screens end in the
 * recorder or in a replaced entry function, where the tests check them too.
 */
#include "core/numbers.h"
#include "core/menunames.h"
#include "core/programswitches.h"
#include "core/optionindices.h"
#include "core/popupcommands.h"
#include "masterdata/categoryfilter.h"
#include "masterdata/codetablesscreen.h"
#include "masterdata/customersscreen.h"
#include "masterdata/employeesscreen.h"
#include "masterdata/masterdataregistration.h"
#include "masterdata/productsscreen.h"
#include "masterdata/specialpricelist.h"
#include "masterdata/specialpricesscreen.h"
#include "masterdata/stockscreen.h"
#include "masterdata/suppliersscreen.h"
#include "tests/masterdata/listfixture.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testscreenhost.h"
#include "ui/entrypoints/exchange.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/staff.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <memory>

namespace {

// The list screens on a test window, the demo of a small shop behind them.
class ListScreensTest : public ListFixture {
protected:
    ListScreensTest() {
        // Registration has to come before host->build() below, which makes the screens from what
        // is registered. The option switches and the loaded caches are likewise in place before
        // the build.
        RegisterMasterData();
        recorder.standIn();
        EditStartup().OperatorId = AdministratorId;
        options.setChecked(OptionCheck::UseSpec, true);
        options.setChecked(OptionCheck::UseModel, true);
        classesAndColours();
        code(123, 11000201, QStringLiteral("普通会员"));
        // A01 has one variant, small and red, with barcode 6901. KCXX lists it without a quantity,
        // while this shop's entry in KCSS holds 5 pieces, cost 80 and price 199. B02 follows the
        // same pattern with large, navy, 6902 and 2 pieces, so one barcode, class or name fragment
        // can tell the two apart.
        product({.k1 = 20000001, .baha = "A01", .mice = "纯棉衬衫", .dlfl = Tops, .mrsj = 199,
                 .kcxx = variant(Small, Red, "6901", 30000001),
                 .kcss = entry(Here, "5", "80", "199", {variant(Small, Red, "6901", 30000001, "5")})});
        product({.k1 = 20000002, .baha = "B02", .mice = "牛仔裤", .dlfl = Trousers, .mrsj = 99,
                 .kcxx = variant(Large, Navy, "6902", 30000002),
                 .kcss = entry(Here, "2", "40", "99", {variant(Large, Navy, "6902", 30000002, "2")})});
        party({.k1 = 40000001, .baha = "HY01", .mice = "王丽", .pyfh = "WANGLI", .fele = 11000201});
        party({.k1 = 40000002, .baha = "HY02", .mice = "李娜", .pyfh = "LINA", .fele = 11000201});
        party({.cs = 2, .k1 = 41000001, .baha = "GH01", .mice = "杭州服饰"});
        party({.cs = 2, .k1 = 41000002, .baha = "GH02", .mice = "宁波纺织"});
        employee({.k1 = 42000001, .code = "001", .name = "陈静"});
        load();
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmLB, BuildStep::FrmYG, BuildStep::FrmFL, BuildStep::FrmSP, BuildStep::FrmKH,
                           BuildStep::FrmGH, BuildStep::FrmTJ, BuildStep::FrmKC});
    }
    // The window goes first, while the recorder, the options and the program folder it may use
    // still exist.
    ~ListScreensTest() override { host.reset(); }
    // ASSERT needs a function returning void, so this check cannot stand in the constructor. When
    // it fails, the test body is skipped.
    void SetUp() override { ASSERT_TRUE(ShowLaidOut(*host)); }

    // The screen opened as its side-bar button opens it, on the shown window.
    template <typename T> T &open(ScreenId id) {
        // T must be the class registered for the id or a base of it, as when ModifyRecorder is
        // opened as EmployeesScreen. The checks are EXPECTs because a function that returns a
        // reference cannot leave through ASSERT; a failed one is recorded and the test goes on.
        host->OpenScreen(id);
        EXPECT_TRUE(WaitUntilLaidOut(*host));
        T &screen = *ScreenOf<T>(id);
        for (QFrame *frame : screen.frames())
            EXPECT_TRUE(frame->isVisible()) << frame->objectName().toStdString();
        EXPECT_TRUE(AllControlsReachable(*host));
        return screen;
    }
    // The view on the window that shows the grid.
    GridView &viewOf(const GridModel &grid) const {
        // Matched by the model's address, not by name or content, so two grids with equal rows are
        // not confused.
        for (GridView *shown : host->findChildren<GridView *>())
            if (&shown->model() == &grid)
                return *shown;
        ADD_FAILURE() << "no view of the grid";
        return *host->findChild<GridView *>();
    }
    // The box's text as the search bar tells it.
    static void type(Screen &screen, const QString &text, SearchMode mode = SearchMode::Search) {
        // The text is kept first, so a screen that goes back to its stored search while handling
        // the change finds the new one.
        screen.keepSearch(text, mode);
        screen.searchTextChanged(text, mode);
    }
    // Looks a grid up by object name in these five frames and gives null when none has it, so
    // callers assert on the result. The employee and supplier frames are not among them; a test
    // wanting GridYG asks the frame itself.
    GridView *view(const QString &name) const {
        for (QFrame *frame : {host->frame(QStringLiteral("FrmFL")), host->frame(QStringLiteral("FrmKC")),
                              host->frame(QStringLiteral("FrmTJ")), host->frame(QStringLiteral("FrmSP")),
                              host->frame(QStringLiteral("FrmKH"))})
            if (frame)
                if (auto *found = frame->findChild<GridView *>(name))
                    return found;
        return nullptr;
    }

    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
};

TEST_F(ListScreensTest, EachOpenerFillsItsList) {
    EXPECT_EQ(column(open<EmployeesScreen>(ScreenId::Employees).List(), 6), QStringList{"陈静"});
    // Later products come first: B02 was inserted after A01 and stands above it. The other lists
    // with two records run the same way, which is why row 1 is B02 and row 2 is A01 in the clicks
    // of later tests.
    EXPECT_EQ(column(open<ProductsScreen>(ScreenId::Products).List(), 7), (QStringList{"B02", "A01"}));
    // The member list ends with its summary row.
    EXPECT_EQ(column(open<CustomersScreen>(ScreenId::Customers).List(), 5), (QStringList{"HY02", "HY01", "普通会员 2 人   "}));
    EXPECT_EQ(column(open<SuppliersScreen>(ScreenId::Suppliers).List(), 5), (QStringList{"GH02", "GH01"}));
    EXPECT_EQ(column(open<SpecialPricesScreen>(ScreenId::SpecialPrices).List(), 5), (QStringList{"B02", "A01"}));
    StockScreen &stock = open<StockScreen>(ScreenId::Stock);
    EXPECT_EQ(column(stock.List(), 5), (QStringList{"B02", "A01"}));
    // One row is the header alone: no product has been chosen yet, so the matrix has nothing to
    // show.
    EXPECT_EQ(stock.Matrix().rows(), 1);
    EXPECT_EQ(stock.filter()->shop, Here);
    // The openers place the search bar, lay out the toolbar and empty the box.
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("Init_FrmSR 商品库存")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("ArrangeToolbar 商品库存")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("ResetSearchBox 商品库存")));
}

TEST_F(ListScreensTest, TheProductAndSpecialPriceScreensShowTheCategoryFilterBeside) {
    ProductsScreen &products = open<ProductsScreen>(ScreenId::Products);
    QFrame *filter = host->frame(QStringLiteral("FrmFL"));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    // QRect::right() is the last pixel inside the rectangle, so the neighbour begins one further
    // on. The next check compares two right() values and needs no such step.
    EXPECT_EQ(products.Frame()->geometry().right() + 1, filter->x());
    EXPECT_EQ(filter->geometry().right(), host->ScreenArea().right());
    open<SpecialPricesScreen>(ScreenId::SpecialPrices);
    EXPECT_TRUE(filter->isVisible());
    // The stock screen hides the same frame that the two screens before it shared.
    open<StockScreen>(ScreenId::Stock);
    EXPECT_FALSE(filter->isVisible());
}

TEST_F(ListScreensTest, TypingFiltersTheOpenListsByTheirRules) {
    // 商品资料 filters always.
    ProductsScreen &products = open<ProductsScreen>(ScreenId::Products);
    // The text is part of A01's name, 纯棉衬衫; its feature field is empty and plays no part.
    type(products, QStringLiteral("纯棉"));
    EXPECT_EQ(column(products.List(), 7), QStringList{"A01"});
    type(products, QStringLiteral("6902")); // a barcode: that product alone
    EXPECT_EQ(column(products.List(), 7), QStringList{"B02"});

    // The members and suppliers refill while their frame shows, without the summary row.
    CustomersScreen &customers = open<CustomersScreen>(ScreenId::Customers);
    // Lower-case text finds the upper-case PYFH value WANGLI, so the match ignores case.
    type(customers, QStringLiteral("wang"));
    EXPECT_EQ(column(customers.List(), 5), QStringList{"HY01"});
    SuppliersScreen &suppliers = open<SuppliersScreen>(ScreenId::Suppliers);
    // An empty search would bring both members back if the closed screen answered it. HY01 alone
    // shows that it did not refill.
    type(customers, QString()); // closed: it stays as it was
    EXPECT_EQ(column(customers.List(), 5), QStringList{"HY01"});
    type(suppliers, QStringLiteral("宁波"));
    EXPECT_EQ(column(suppliers.List(), 5), QStringList{"GH02"});

    // The stock list hides rows.
    StockScreen &stock = open<StockScreen>(ScreenId::Stock);
    type(stock, QStringLiteral("牛仔"));
    EXPECT_EQ(shownColumn(stock.List(), 5), QStringList{"B02"});
    // The header and both products: A01 is hidden by its row height and not removed, unlike in the
    // lists above.
    EXPECT_EQ(stock.List().rows(), 3);

    // The special prices hide rows in search mode, nothing while scanning.
    SpecialPricesScreen &special = open<SpecialPricesScreen>(ScreenId::SpecialPrices);
    type(special, QStringLiteral("牛仔"), SearchMode::Scan);
    EXPECT_EQ(shownColumn(special.List(), 5).size(), 2);
    type(special, QStringLiteral("牛仔"));
    EXPECT_EQ(shownColumn(special.List(), 5), QStringList{"B02"});
    // A whole barcode selects its 特价 cell and empties the box.
    recorder.calls.clear();
    // The search before this one left only B02 showing, yet the scanned barcode still leads to
    // A01.
    type(special, QStringLiteral("6901"), SearchMode::Scan);
    EXPECT_EQ(special.List().activeCol(), SpecialPriceColumn::Price);
    EXPECT_EQ(special.List().text(special.List().activeRow(), 5), QStringLiteral("A01"));
    EXPECT_EQ(recorder.calls, QStringList{"ResetSearchBox 商品特价"});
}

TEST_F(ListScreensTest, TheCodeTableEntriesFilterByTheirSearchText) {
    CodeTablesScreen &codes = open<CodeTablesScreen>(ScreenId::CodeTables);
    const GridModel &types = codes.TypeList();
    // The type row is found by its caption, so the test does not depend on where the type stands
    // in the list. Without a match nothing is clicked, and the row count below is there to notice
    // it.
    for (int r = 1; r < types.rows(); ++r)
        if (types.text(r, 2) == QStringLiteral("商品大类"))
            ClickCell(viewOf(types), r, 2);
    // The header plus the two major classes, 上装 and 下装. The search text 下 occurs in the second one
    // only.
    ASSERT_EQ(codes.EntryList().rows(), 3);
    type(codes, QStringLiteral("下"));
    EXPECT_EQ(shownColumn(codes.EntryList(), 5), QStringList{"下装"});
    type(codes, QString());
    EXPECT_EQ(shownColumn(codes.EntryList(), 5).size(), 2);
}

TEST_F(ListScreensTest, EnterTakesNoCodesOnTheProductAndSpecialPriceListsOthersAnswerWithoutLines) {
    EXPECT_EQ(open<ProductsScreen>(ScreenId::Products).searchEntered(QString(), SearchMode::Scan),
              SearchEnter::Ignored);
    EXPECT_EQ(open<SpecialPricesScreen>(ScreenId::SpecialPrices).searchEntered(QStringLiteral("6901"), SearchMode::Scan),
              SearchEnter::Ignored);
    CustomersScreen &customers = open<CustomersScreen>(ScreenId::Customers);
    // An unknown code is reported through the return value alone and shows no message. Empty text
    // does the reverse: the screen puts up the message itself and answers Done.
    EXPECT_EQ(customers.searchEntered(QStringLiteral("6901"), SearchMode::Search), SearchEnter::NotFound);
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(customers.searchEntered(QString(), SearchMode::Search), SearchEnter::Done);
    EXPECT_EQ(folder.messageTexts(), QStringList{"||商品没有找到"});
}

TEST_F(ListScreensTest, AClickInTheCategoryFilterFiltersTheOpenList) {
    ProductsScreen &products = open<ProductsScreen>(ScreenId::Products);
    GridView *majors = view(QStringLiteral("GridDL"));
    ASSERT_NE(majors, nullptr);
    // The filter belongs to the host and not to a screen, so this reference and the majors view
    // serve both screens opened in this test.
    CategoryLists &lists = CategoryFilter::of(*host).lists();
    EXPECT_TRUE(majors->isVisible());
    // Row 2 is the second major class, 下装, which B02 carries in DLFL.
    ClickCell(*majors, 2, FirstShownColumn(*majors)); // 下装
    EXPECT_EQ(lists.list(CategoryList::Majors).activeRow(), 2);
    EXPECT_EQ(column(products.List(), 7), QStringList{"B02"});
    // A click on the header row drops the class choice, so both products return. This also gives
    // the special-price part below an unfiltered start.
    ClickCell(*majors, 0, FirstShownColumn(*majors));
    EXPECT_EQ(column(products.List(), 7).size(), 2);

    SpecialPricesScreen &special = open<SpecialPricesScreen>(ScreenId::SpecialPrices);
    ClickCell(*majors, 1, FirstShownColumn(*majors)); // 上装
    EXPECT_EQ(shownColumn(special.List(), 5), QStringList{"A01"});
    // Its refill lets go of the classes and keeps the colour.
    lists.list(CategoryList::Colours).setActiveCell(1, 1);
    special.Fill_GridTJ();
    EXPECT_EQ(lists.choice().majorClass, 0);
    EXPECT_EQ(lists.choice().colour, Red);
}

TEST_F(ListScreensTest, TheCheckMenuRefillsTheProductListWithAKind) {
    // No class is given, so DLFL stays 0. The row reaches the product cache only through the
    // second load(), which has to come before the screen is opened.
    product({.k1 = 20000003, .baha = "C03", .mice = "无类"});
    load();
    ProductsScreen &products = open<ProductsScreen>(ScreenId::Products);
    EXPECT_EQ(products.List().rows(), 4);
    // The menu entry keeps the products that lack the named kind. All three have no minor class,
    // so the result C03 shows that the major class was tested.
    PopupMenuClick(MenuName::ProductFilter, 1, QStringLiteral("大类"));
    EXPECT_EQ(column(products.List(), 7), QStringList{"C03"});
    // The same menu and index with an unknown caption changes nothing, so the choice goes by the
    // caption.
    PopupMenuClick(MenuName::ProductFilter, 1, QStringLiteral("无关"));
    EXPECT_EQ(column(products.List(), 7), QStringList{"C03"});
}

TEST_F(ListScreensTest, TheStockMatrixFollowsTheChosenRowAndEmptiesAfterASort) {
    StockScreen &stock = open<StockScreen>(ScreenId::Stock);
    GridView *list = view(QStringLiteral("GridKC1"));
    ASSERT_NE(list, nullptr);
    ClickCell(*list, 2, 5); // A01
    EXPECT_EQ(cells(stock.Matrix(), 1), (QStringList{"1", "S", "红色", "5"}));
    stock.List().setActiveCell(0, 5); // the header leaves it
    // The header and A01's variant are still there: making row 0 active does not clear the matrix.
    EXPECT_EQ(stock.Matrix().rows(), 2);
    emit list->afterSort(5); // the view's sort signal: the list takes no header clicks
    EXPECT_EQ(stock.Matrix().rows(), 1);
    // The double-click also makes row 1 active, so the matrix now shows B02's variant. The last
    // check of this test relies on that.
    DoubleClickCell(*list, 1, 5);
    EXPECT_EQ(stock.List().backColour(1, 9), MarkColour);
    // Closed, the screen's row changes show nothing.
    host->OpenScreen(ScreenId::Products);
    // A01 becomes the active row while another screen is open. The matrix keeps B02's 藏青 line, so
    // a closed screen ignores the change.
    stock.List().setActiveCell(2, 5);
    EXPECT_EQ(cells(stock.Matrix(), 1), (QStringList{"1", "L", "藏青", "2"}));
}

TEST_F(ListScreensTest, WithoutSizesAndColoursTheStockListTakesTheFrame) {
    options.setChecked(OptionCheck::UseSpec, false);
    options.setChecked(OptionCheck::UseModel, false);
    // The fixture built this frame with sizes and colours switched on. The changed options take
    // effect on the layout when the frame is built again, so this must come before open().
    host->build(false, {BuildStep::FrmKC});
    StockScreen &stock = open<StockScreen>(ScreenId::Stock);
    EXPECT_FALSE(stock.Matrix().visible());
    EXPECT_EQ(stock.List().width(), stock.Frame()->width() + 2);
}

TEST_F(ListScreensTest, ASpecialPriceCellEditWaitsAndEnterGoesBackToTheSearchBox) {
    SpecialPricesScreen &special = open<SpecialPricesScreen>(ScreenId::SpecialPrices);
    GridView *grid = view(QStringLiteral("GridTJ"));
    ASSERT_NE(grid, nullptr);
    // 0.5 typed into A01's 特价 cell (199) and confirmed.
    ClickCell(*grid, 2, SpecialPriceColumn::Price);
    // An assertion, because keys typed without the focus on the grid would go elsewhere and make
    // the later checks meaningless.
    ASSERT_TRUE(grid->hasFocus());
    TypeKeys(QStringLiteral("0.5"));
    ASSERT_TRUE(grid->editing());
    // While editing, the cell editor holds the focus, so Return goes to the focus widget. The
    // second Return below goes to the grid itself, with no editor open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid->editing());
    // A typed 0.5 works as a factor on the price: 199 * 0.5 = 99.5, kept as 100. The edit waits in
    // the cache as shop, two empty fields and price. The cache counts from 1 in loading order, so
    // A01 is entry 1 although it stands in grid row 2.
    EXPECT_EQ(Products()[1].PendingSpecialPrice, QStringLiteral("11000000,,,100"));
    recorder.calls.clear();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(recorder.calls, QStringList{"ResetSearchBox 商品特价"});
    EXPECT_FALSE(grid->editing()) << "no cell editor takes the next scan";
    EXPECT_TRUE(special.Frame()->isEnabled());
    // 保存 writes it and fills the list again from the saved row.
    EXPECT_TRUE(special.run(ToolbarButton::OK));
    EXPECT_EQ(Products()[1].PendingSpecialPrice, QString());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT TJSS FROM ZLCP WHERE ID=?"), true, {SqlValue(Products()[1].ID)}),
              QStringLiteral("11000000,,,100"));
    QString shown;
    // Looks the row up by its cache index, since a refill need not keep row positions. Without a
    // match the text stays empty and the check below fails.
    for (int r = 1; r < special.List().rows(); ++r)
        if (special.List().text(r, SpecialPriceColumn::CacheIndex) == QLatin1String("1"))
            shown = special.List().text(r, SpecialPriceColumn::Price);
    EXPECT_EQ(shown, QStringLiteral("100"));
    EXPECT_FALSE(host->FrmPB()->isVisible());
}

// A double-click on a data row runs the screen's 修改.
class ModifyRecorder : public EmployeesScreen {
public:
    // Keeps a reference to the test's own list, so the list has to exist whenever run() is called.
    ModifyRecorder(ScreenHost &host, QList<ToolbarButton> &runs) : EmployeesScreen(host), m_runs(runs) {}
    // Notes the button and does not call the base class, so no employee editor opens during the
    // test.
    bool run(ToolbarButton button) override {
        m_runs << button;
        return true;
    }

private:
    QList<ToolbarButton> &m_runs;
};

TEST_F(ListScreensTest, ADoubleClickOnADataRowRunsTheModifyCommand) {
    QList<ToolbarButton> runs;
    // Replaces the employee screen's factory. The fixture has already built the ordinary screen,
    // so the frame must be built again before the recorder takes its place.
    RegisterScreen(ScreenId::Employees, BuildStep::FrmYG,
                   [&runs](ScreenHost &h) { return std::make_unique<ModifyRecorder>(h, runs); });
    host->build(true, {BuildStep::FrmYG});
    EmployeesScreen &employees = open<EmployeesScreen>(ScreenId::Employees);
    auto *grid = employees.Frame()->findChild<GridView *>(QStringLiteral("GridYG"));
    ASSERT_NE(grid, nullptr);
    // Row 0 is the header, and a double-click there must not start an edit.
    DoubleClickCell(*grid, 0, 5);
    EXPECT_TRUE(runs.isEmpty());
    DoubleClickCell(*grid, 1, 5);
    EXPECT_EQ(runs, QList<ToolbarButton>{ToolbarButton::UPD});
    {
        // Blocks input until the closing brace. The double-click inside it adds nothing, so the
        // count stays at the one run from before.
        const InputBlock block;
        DoubleClickCell(*grid, 1, 5);
    }
    EXPECT_EQ(runs.size(), 1);
}

} // namespace

namespace {

// 资料导入 is the last button of the four lists only under --maintenance,
// under the list's add right; its command opens the wizard for the list.
TEST_F(ListScreensTest, TheImportButtonShowsOnlyUnderMaintenance) {
    // Switches maintenance mode off again in its destructor, so the setting does not leak into
    // later tests even when an ASSERT leaves this one early.
    struct Restore {
        ~Restore() { EditStartup().MaintenanceMode = false; }
    } restore;
    const std::pair<ScreenId, QString> lists[] = {{ScreenId::Employees, RightEmployeesAdd},
                                                  {ScreenId::Products, RightProductsAdd},
                                                  {ScreenId::Customers, RightCustomersAdd},
                                                  {ScreenId::Suppliers, RightSuppliersAdd}};
    std::vector<ScreenId> opened;
    // Stands in for the import wizard and notes which list it was opened for. It refers to a local
    // vector, which is emptied before each command below.
    ExchangeEntry().Frmg = [&opened](ScreenId id) {
        opened.push_back(id);
        return 0;
    };
    for (const bool maintenance : {false, true}) {
        EditStartup().MaintenanceMode = maintenance;
        for (const auto &[id, right] : lists) {
            SCOPED_TRACE(right.toStdString() + (maintenance ? " maintenance" : ""));
            // The toolbar plan is asked of the built screen without opening it.
            Screen *screen = Host()->screen(id);
            ASSERT_NE(screen, nullptr);
            // The plan needs a named variable because get_if returns a pointer into it. The
            // pointer is null when the plan holds another kind of toolbar.
            const ToolbarPlan plan = screen->toolbarPlan();
            const auto *toolbar = std::get_if<ScreenToolbar>(&plan);
            ASSERT_NE(toolbar, nullptr);
            const ToolbarItem &last = toolbar->rightBlock.back();
            EXPECT_EQ(last.button, ToolbarButton::DR);
            EXPECT_EQ(last.caption, "资料导入");
            EXPECT_EQ(last.rights, QStringList{right});
            // The button stays in the plan in both modes; only its shown flag changes. The command
            // is checked separately, since run() must refuse it outside maintenance even when
            // called directly.
            EXPECT_EQ(last.shown, maintenance);
            opened.clear();
            EXPECT_EQ(screen->run(ToolbarButton::DR), maintenance);
            EXPECT_EQ(opened, maintenance ? std::vector<ScreenId>{id} : std::vector<ScreenId>{});
        }
    }
}

TEST_F(ListScreensTest, ThePeopleListsAddModifyAndDeleteOnTheirOwnRows) {
    CustomersScreen &customers = open<CustomersScreen>(ScreenId::Customers);
    GridModel &list = customers.List();
    QList<PartyEditorRequest> asked;
    // Plays the party editor. A request with id 0 is a new record and gets a saved party back; any
    // other id answers as if the user had cancelled. The cells begin at grid column 1, so 99 lands
    // in the ID column 2, the key in column 4 and HY03 in column 5.
    MembersEntry().Open_Frm3 = [&asked](const PartyEditorRequest &request) -> std::optional<SavedParty> {
        asked << request;
        if (request.id != 0)
            return std::nullopt; // nothing saved
        return SavedParty{40000003, QStringLiteral("张敏"), 99, 3,
                          {QString(), QStringLiteral("99"), QStringLiteral("3"), QStringLiteral("40000003"),
                           QStringLiteral("HY03"), QStringLiteral("张敏")}};
    };
    // With the header active there is no record to modify: the screen shows its message and never
    // reaches the editor.
    list.setActiveCell(0, 1);
    customers.run(ToolbarButton::UPD);
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||请选选择一行记录。")});
    EXPECT_TRUE(asked.isEmpty());

    const int rows = list.rows();
    customers.run(ToolbarButton::ADD);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].screen, ScreenId::Customers);
    EXPECT_FALSE(asked[0].supplier);
    EXPECT_EQ(list.rows(), rows + 1);
    EXPECT_TRUE(column(list, 5).contains(QStringLiteral("HY03")));

    ClickCell(viewOf(list), 1, 5);
    ASSERT_EQ(list.activeRow(), 1);
    // Column 2 holds the record's ID as text. The modify request must carry the same number, which
    // shows that it was taken from the clicked row.
    const QString firstId = list.text(1, 2);
    customers.run(ToolbarButton::UPD);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].id, ValWhole(firstId));
    EXPECT_EQ(list.rows(), rows + 1) << "nothing saved, nothing written";

    // 删除 on the first member: asked, deleted, gone from the list.
    const QString key = list.text(1, 4);
    // Drops the message from the failed modify above, so that the list below holds the delete
    // question alone.
    folder.clearMessages();
    customers.run(ToolbarButton::DEL);
    EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||您 是 否 确 认 删 除 ？")});
    EXPECT_EQ(list.rows(), rows);
    EXPECT_FALSE(column(list, 4).contains(key));
    // Cache entries count from 1, so index 0 means that the key is no longer there. The table is
    // checked as well, since list, cache and database must all lose the member.
    EXPECT_EQ(Find_ZLKHIndex(ValWhole(key)), 0);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM ZLKH WHERE K1=?"), false, {ValWhole(key)}),
              QStringLiteral("0"));
    // The summary row (no ID) is no record.
    int summary = 1;
    // Stops at the first row without an ID, or at the last row at the latest; the assertion then
    // confirms that the row found really is the summary.
    while (summary < list.rows() - 1 && !list.text(summary, 2).isEmpty())
        ++summary;
    ASSERT_TRUE(list.text(summary, 2).isEmpty());
    list.setActiveCell(summary, 1);
    folder.clearMessages();
    customers.run(ToolbarButton::DEL);
    EXPECT_TRUE(folder.messages().empty());

    EmployeesScreen &employees = open<EmployeesScreen>(ScreenId::Employees);
    // Plays the employee editor: it returns the ID, cache index and key of the request and changes
    // only the name, so the screen has to write the answer back into the same row.
    StaffEntry().Fzyg = [](const EmployeeEditorRequest &request) -> std::optional<SavedEmployee> {
        return SavedEmployee{request.key, request.cacheIndex,
                             {QString(), QString::number(request.id), QString::number(request.cacheIndex),
                              QString::number(request.key), QStringLiteral("001"), QStringLiteral("陈静静")}};
    };
    ClickCell(viewOf(employees.List()), 1, 5);
    ASSERT_EQ(employees.List().activeRow(), 1);
    recorder.calls.clear();
    employees.run(ToolbarButton::UPD);
    // Still the header and one employee: the row was overwritten in place and none was added. The
    // side bar and the title are refreshed after the save as well.
    EXPECT_EQ(employees.List().rows(), 2);
    EXPECT_EQ(employees.List().text(1, 6), QStringLiteral("陈静静"));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("RebuildSideBar 员工资料")));
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("Init_LabelTitle 员工资料")));
}

TEST_F(ListScreensTest, TheStockFilterRowsListTheShopByTheirModeUnderTheViewRight) {
    // The three variants of the product MISSING, without quantities as KCXX holds them. Its stock
    // entry below lists the same keys in another order, with large before small.
    const QString sr = variant(Small, Red, "6903", 30000003);
    const QString lr = variant(Large, Red, "6904", 30000004);
    const QString sn = variant(Small, Navy, "6905", 30000005);
    product({.k1 = 20000003, .baha = "EMPTY", .mice = "夹克", .mrsj = 299,
             .kcss = entry(Here, "0", "100", "299", {variant(Small, Red, "7101", 30000021, "0")})});
    // 5 + 7 + 0 makes the total of 12, so this product is in stock while its small navy variant
    // has run out. EMPTY has a total of 0, and A01 and B02 have stock in their single variant.
    product({.k1 = 20000004, .baha = "MISSING", .mice = "风衣", .mrsj = 399, .kcxx = sr + "," + lr + "," + sn,
             .kcss = entry(Here, "12", "80", "399", {variant(Large, Red, "6904", 30000004, "5"),
                                                     variant(Small, Red, "6903", 30000003, "7"),
                                                     variant(Small, Navy, "6905", 30000005, "0")})});
    load();
    StockScreen &stock = open<StockScreen>(ScreenId::Stock);
    const QStringList everything{"MISSING", "EMPTY", "B02", "A01"};
    ASSERT_EQ(column(stock.List(), 5), everything);
    struct Case {
        ToolbarButton button;
        QStringList styles;
    };
    // B2 lists products in stock that lack some variant, so EMPTY does not appear there although
    // its variant is at 0. B3 lists those with a total of 0. B1 comes last because the part
    // without rights starts from the full list.
    const Case cases[] = {
        {ToolbarButton::B2, {"MISSING"}},
        {ToolbarButton::B3, {"EMPTY"}},
        {ToolbarButton::B1, everything},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(stock.run(c.button));
        EXPECT_EQ(column(stock.List(), 5), c.styles);
        EXPECT_EQ(stock.Matrix().rows(), 1);
    }
    // Without 190 the rows answer and change nothing.
    logInWith(QStringLiteral("180"));
    for (const ToolbarButton button : {ToolbarButton::B2, ToolbarButton::B3}) {
        EXPECT_TRUE(stock.run(button));
        EXPECT_EQ(column(stock.List(), 5), everything);
    }
    EXPECT_TRUE(folder.messages().empty());
}

} // namespace
