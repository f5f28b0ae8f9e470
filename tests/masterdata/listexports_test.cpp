/*
 * Runs the export button of five list screens and reads back the workbooks they write. The fixture
 * fills a small shop, points the desktop at a temporary folder and sets the time, so the file
 * names can be known beforehand. A test opens a screen as the administrator, so that its list is
 * filled in full, then logs in with a narrower right and exports. Because the button's run reports
 * true even when nothing is written, the folder's contents are what tells the outcomes apart.
 */
#include "core/clock.h"
#include "core/optionindices.h"
#include "masterdata/customersscreen.h"
#include "masterdata/employeesscreen.h"
#include "masterdata/masterdataregistration.h"
#include "masterdata/productsscreen.h"
#include "masterdata/specialpricesscreen.h"
#include "masterdata/suppliersscreen.h"
#include "tests/masterdata/listfixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"
#include "tests/support/workbookfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

// The list screens on a test window over a small shop, the desktop a
// folder of the test's own, the clock as the environment sets it.
class ListExportTest : public ListFixture {
protected:
    ListExportTest() {
        RegisterMasterData();
        recorder.standIn();
        EditStartup().OperatorId = AdministratorId;
        classesAndColours();
        code(123, 11000201, QStringLiteral("普通会员"));
        // The 87.5 in the stock entry is the cost that the last test looks for in the list and in
        // the workbook.
        product({.k1 = 20000001, .baha = "A01", .mice = "纯棉衬衫", .dlfl = Tops, .mrsj = 199,
                 .kcxx = variant(Small, Red, "6901", 30000001),
                 .kcss = entry(Here, "5", "87.5", "199", {variant(Small, Red, "6901", 30000001, "5")})});
        // The name looks like a formula on purpose, to show how the export writes such text.
        product({.k1 = 20000002, .baha = "B02", .mice = "=1+1", .dlfl = Trousers, .mrsj = 99,
                 .kcxx = variant(Large, Navy, "6902", 30000002),
                 .kcss = entry(Here, "2", "87.5", "99", {variant(Large, Navy, "6902", 30000002, "2")})});
        party({.k1 = 40000001, .baha = "HY01", .mice = "王丽", .pyfh = "WANGLI", .fele = 11000201});
        party({.cs = 2, .k1 = 41000001, .baha = "GH01", .mice = "杭州服饰"});
        employee({.k1 = 42000001, .code = "001", .name = "陈静"});
        load();
        EditStartup().DesktopPath = desktop.path();
        // A fixed clock is cleared so that the time in the environment variable counts.
        SetFixedClock(std::nullopt);
        qputenv("ORLINSOFT_NOW", "2024-03-05 14:07:09");
        // Built after the data is loaded and the desktop and time are set.
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmLB, BuildStep::FrmYG, BuildStep::FrmFL, BuildStep::FrmSP, BuildStep::FrmKH,
                           BuildStep::FrmGH, BuildStep::FrmTJ});
    }
    ~ListExportTest() override {
        // The screens go first, while the settings they ran under are still in place.
        host.reset();
        qunsetenv("ORLINSOFT_NOW");
        EditStartup().DesktopPath.clear();
    }
    // This stands here and not in the constructor because a fatal assertion returns from its
    // function, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(ShowLaidOut(*host)); }

    Screen &open(ScreenId id) {
        // An earlier round of a loop may have logged in with a single right, so the administrator
        // is put back before the list is filled.
        EditStartup().OperatorId = AdministratorId;
        host->OpenScreen(id);
        EXPECT_TRUE(WaitUntilLaidOut(*host));
        return *host->screen(id);
    }
    QStringList files() const { return QDir(desktop.path()).entryList(QDir::Files); }
    // Every text the first sheet holds, cell by cell.
    static QStringList texts(const WorkbookSheet &sheet) {
        QStringList out;
        for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell)
            out << sheet.text(cell.key());
        return out;
    }

    QTemporaryDir desktop;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
};

struct ListCase {
    ScreenId screen;
    const char *right;
    const char *file;
    const char *caption; // a header cell
    const char *row;     // a text of a data row
};

// The time set as 14:07:09 appears in the file names with dots in place of the colons.
const ListCase listCases[] = {
    {ScreenId::Employees, "137", "员工资料24-03-05 14.07.09.xlsx", "姓名", "陈静"},
    {ScreenId::Products, "147", "商品资料24-03-05 14.07.09.xlsx", "款名", "纯棉衬衫"},
    {ScreenId::Customers, "157", "会员资料24-03-05 14.07.09.xlsx", "姓名", "王丽"},
    {ScreenId::Suppliers, "167", "供货资料24-03-05 14.07.09.xlsx", "联系信息", "杭州服饰"},
    {ScreenId::SpecialPrices, "187", "商品特价24-03-05 14.07.09.xlsx", "款名", "纯棉衬衫"},
};

TEST_F(ListExportTest, EachListExportsUnderItsOwnRightOnlyWithItsHeaderAndRows) {
    for (const ListCase &c : listCases) {
        SCOPED_TRACE(c.file);
        Screen &screen = open(c.screen);
        // Another list's export right is no right here.
        logInWith(c.screen == ScreenId::Employees ? QStringLiteral("147") : QStringLiteral("137"));
        EXPECT_TRUE(screen.run(ToolbarButton::XLS));
        EXPECT_TRUE(files().isEmpty());

        logInWith(QLatin1String(c.right));
        EXPECT_TRUE(screen.run(ToolbarButton::XLS));
        // Exactly one file, under the expected name; the test stops here otherwise, since that
        // file is read next.
        ASSERT_EQ(files(), QStringList{QString::fromUtf8(c.file)});
        const WorkbookSheet sheet = ReadWorkbook(desktop.filePath(QString::fromUtf8(c.file)));
        ASSERT_TRUE(sheet.read);
        EXPECT_TRUE(texts(sheet).contains(QString::fromUtf8(c.caption))) << texts(sheet).join(u',').toStdString();
        EXPECT_TRUE(texts(sheet).contains(QString::fromUtf8(c.row)));
        // Messages are not cleared in this test, so this covers the refused export as well as the
        // one that went through.
        EXPECT_TRUE(folder.messages().empty());
        // Removed so that the next round starts with the empty folder its first check expects.
        QFile::remove(desktop.filePath(QString::fromUtf8(c.file)));
    }
}

TEST_F(ListExportTest, AListOfOnlyItsHeaderWritesNothingAndOnlyTheProductListSaysSo) {
    for (const ListCase &c : listCases) {
        SCOPED_TRACE(c.file);
        // A cast to a reference throws if the screen is not a list screen, so no null check is
        // needed.
        auto &screen = dynamic_cast<ListScreen &>(open(c.screen));
        // Cut down to the header after the screen has filled its list, so the right is held and
        // only the rows are lacking.
        screen.List().setRows(1);
        folder.clearMessages();
        logInWith(QLatin1String(c.right));
        EXPECT_TRUE(screen.run(ToolbarButton::XLS));
        EXPECT_TRUE(files().isEmpty());
        if (c.screen == ScreenId::Products) {
            ASSERT_EQ(folder.messages().size(), 1u);
            EXPECT_EQ(folder.messages()[0],
                      std::make_pair(QStringLiteral("||没 有 可 导 出 的 商 品 资 料"), QStringLiteral("h")));
        } else {
            EXPECT_TRUE(folder.messages().empty());
        }
    }
}

TEST_F(ListExportTest, TheProductListWritesAFormulaLikeNameAsTextAndNoCostWithoutTheCostRight) {
    Screen &screen = open(ScreenId::Products);
    // The list holds the cost, as it was filled for the administrator.
    ASSERT_TRUE(column(dynamic_cast<ListScreen &>(screen).List(), ProductListColumn::PurchasePrice)
                    .contains(QStringLiteral("87.5")));
    logInWith(QStringLiteral("147"));
    ASSERT_TRUE(screen.run(ToolbarButton::XLS));
    const WorkbookSheet sheet = ReadWorkbook(desktop.filePath(QStringLiteral("商品资料24-03-05 14.07.09.xlsx")));
    ASSERT_TRUE(sheet.read);
    QString formulaRef;
    // The cell is found by its text, so the test does not depend on where the export puts the name
    // column.
    for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell)
        if (sheet.text(cell.key()) == u"=1+1")
            formulaRef = cell.key();
    ASSERT_FALSE(formulaRef.isEmpty());
    EXPECT_FALSE(sheet.isNumber(formulaRef));
    // In a workbook the cell type str marks the text result of a formula, so a name written as
    // plain text must have another type.
    EXPECT_NE(sheet.cells[formulaRef].type, QStringLiteral("str")); // no formula's result
    EXPECT_FALSE(texts(sheet).contains(QStringLiteral("87.5")));
}

} // namespace
