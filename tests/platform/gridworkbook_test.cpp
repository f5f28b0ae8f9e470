/*
 * Exercises the export of a GridModel to an .xlsx file by writing real files and reading them
 * back. The tests share one fixture, which holds a temporary folder and a small grid whose row 0
 * is a header. A typical test appends rows, sets their look or merges, exports, and then checks
 * the sheet that ReadWorkbook returns. Grid column 0 is never exported, so grid column 1 becomes
 * sheet column A, while grid row 1 becomes sheet row 2 when the header is written. The later tests
 * cover failed writes, progress signals and a grid that changes during the export.
 */
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"
#include "tests/support/workbookfile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list grid as the screens lay it out: column 0 hidden, a text column, a
// number column with two decimals (the D kind) and a text column.
class GridWorkbookTest : public ::testing::Test {
protected:
    // Row 0 is the only row afterwards, so the first addItem of a test fills grid row 1.
    void SetUp() override {
        EnsureApplication();
        grid.setCols(4);
        grid.setRows(1);
        grid.setColumnWidth(0, 0);
        for (int c = 1; c < 4; ++c)
            grid.setColumnWidth(c, 80);
        grid.setColumnInputKind(2, GridInput::FixedNumber);
        grid.setText(0, 1, "款号");
        grid.setText(0, 2, "折扣");
        grid.setText(0, 3, "备注");
    }
    // The default name gives the same path on each call, so a second export within a test meets
    // the file of the first.
    QString file(const QString &name = QStringLiteral("导出.xlsx")) const { return dir.filePath(name); }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failed export the reading still goes on, which is why some callers assert
    // sheet.read.
    WorkbookSheet exportAndRead(bool withHeader = true) {
        EXPECT_TRUE(grid.exportWorkbook(file(), withHeader));
        return ReadWorkbook(file());
    }
    QTemporaryDir dir;
    GridModel grid;
};

TEST_F(GridWorkbookTest, TextsStayTextsAndPlainDecimalsOfNumberColumnsBecomeNumbersShownAsTyped) {
    // The expected format has as many decimals as were typed: "-3.5" gives "0.0" and "12" gives
    // "0". An empty format goes with the cells that stay text.
    const struct {
        const char *text;
        int col;
        bool number;
        const char *format;
    } cases[] = {
        {"6901234567890", 1, false, ""}, // a barcode in a text column
        {"00123", 1, false, ""},
        {"0.85", 2, true, "0.00"},
        {"1.00", 2, true, "0.00"},
        {"12", 2, true, "0"},
        {"-3.5", 2, true, "0.0"},
        {"0", 2, true, "0"},
        {"00123", 2, false, ""},        // leading zeros are kept as typed
        {"-0", 2, false, ""},           // would show as 0
        {"1e5", 2, false, ""},
        {" 5", 2, false, ""},
        {"5.", 2, false, ""},
        {"1234567890123456", 2, false, ""}, // 16 digits would not come back
        {"123456789012345", 2, true, "0"},
        {"0.85", 3, false, ""}, // a number in a text column stays text
    };
    for (const auto &c : cases) {
        grid.addItem(QString());
        grid.setText(grid.rows() - 1, c.col, QString::fromUtf8(c.text));
    }
    const WorkbookSheet sheet = exportAndRead();
    ASSERT_TRUE(sheet.read);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto &c = cases[i];
        // WorkbookRef counts rows and columns from zero. Case 2, "0.85" in column 2, sits in grid
        // row 3 and is looked up as (3, 1), which is B4.
        const QString ref = WorkbookRef(i + 1, c.col - 1);
        EXPECT_EQ(sheet.isNumber(ref), c.number) << c.text;
        EXPECT_EQ(sheet.style(ref).numberFormat, QString::fromUtf8(c.format)) << c.text;
        // Numbers are compared by value, since the stored form may differ from the typed one: "1"
        // would match "1.00".
        if (c.number)
            EXPECT_EQ(sheet.text(ref).toDouble(), QString::fromUtf8(c.text).toDouble()) << c.text;
        else
            EXPECT_EQ(sheet.text(ref), QString::fromUtf8(c.text));
    }
}

TEST_F(GridWorkbookTest, HostileTextsComeBackAsTheyWereTypedOrCutAtTheCellLimit) {
    const QString longText(40000, u'长');
    // The emoji takes two UTF-16 units, at positions 32767 and 32768. A plain cut at 32767 would
    // keep half of it, so the whole pair has to go and 32766 characters remain.
    QString pairAtLimit(32766, u'x');
    pairAtLimit += QString::fromUtf8("😀tail"); // the pair would straddle the limit
    // The literals are split after \x01 because a hex escape swallows all hex digits that follow,
    // and B is one. "_x0041_" looks like the workbook's own escape for "A" and must not be
    // decoded. U+FFFF is not allowed in XML and comes back as the replacement character.
    const QString texts[] = {"=1+1", "+1", "-1", "@SUM(A1)", QString::fromUtf8("A\x01" "B\x1f" "C"),
                             "_x0041_ stays", QString(QChar(0xFFFF)) + "x", longText, pairAtLimit};
    for (const QString &t : texts) {
        grid.addItem(QString());
        grid.setText(grid.rows() - 1, 3, t);
    }
    const WorkbookSheet sheet = exportAndRead();
    ASSERT_TRUE(sheet.read);
    EXPECT_EQ(sheet.text("C2"), "=1+1");
    EXPECT_EQ(sheet.cells["C2"].type, "s"); // a string, not a formula
    EXPECT_EQ(sheet.text("C3"), "+1");
    EXPECT_EQ(sheet.text("C4"), "-1");
    EXPECT_EQ(sheet.text("C5"), "@SUM(A1)");
    EXPECT_EQ(sheet.text("C6"), QString::fromUtf8("A\x01" "B\x1f" "C"));
    EXPECT_EQ(sheet.text("C7"), "_x0041_ stays");
    EXPECT_EQ(sheet.text("C8"), QString(QChar(QChar::ReplacementCharacter)) + "x");
    EXPECT_EQ(sheet.text("C9").size(), 32767);
    EXPECT_EQ(sheet.text("C9"), longText.left(32767));
    EXPECT_EQ(sheet.text("C10"), QString(32766, u'x'));
}

TEST_F(GridWorkbookTest, HeaderRowsOnlyWithTheFlagAndColumnZeroNever) {
    // Set while the grid has one row; the next addItem supplies the second header row.
    grid.setFixedRows(2);
    grid.addItem("第二表头");
    grid.addItem("A01\t0.5\t行");
    // Marks column 0 in header and data rows alike, so a leak from either would show up in the
    // strings.
    for (int r = 0; r < grid.rows(); ++r)
        grid.setText(r, 0, "固定");
    const struct {
        bool flag;
        const char *a1;
        const char *a2;
        const char *a3;
    } cases[] = {{true, "款号", "第二表头", "A01"}, {false, "A01", "", ""}};
    // Without the header the data moves up: "A01" goes from A3 to A1, and A2 and A3 are empty.
    for (const auto &c : cases) {
        ASSERT_TRUE(grid.exportWorkbook(file(), c.flag));
        const WorkbookSheet sheet = ReadWorkbook(file());
        EXPECT_EQ(sheet.text("A1"), c.a1) << c.flag;
        EXPECT_EQ(sheet.text("A2"), c.a2) << c.flag;
        EXPECT_EQ(sheet.text("A3"), c.a3) << c.flag;
        EXPECT_EQ(sheet.strings.indexOf("固定"), -1);
    }
}

TEST_F(GridWorkbookTest, MergesHiddenRowsAndHiddenColumnsAreWritten) {
    grid.addItem("标题\t被覆盖\t");
    grid.addItem("\t\t被覆盖");
    grid.addItem("A01\t0.5\t隐藏行");
    grid.addItem("A02\t0.6\t可见");
    // The corners are first row, first column, last row, last column, so this block becomes A2:C3.
    grid.merge(1, 1, 2, 3);
    grid.setRowHeight(3, 0);
    grid.setColumnWidth(2, 0); // a column hidden for lack of a right
    const WorkbookSheet sheet = exportAndRead();
    EXPECT_EQ(sheet.merges, QStringList{"A2:C3"});
    EXPECT_EQ(sheet.text("A2"), "标题");
    EXPECT_EQ(sheet.strings.indexOf("被覆盖"), -1); // covered cells show the block's text only
    EXPECT_EQ(sheet.hiddenRows, std::set<int>{4});
    EXPECT_EQ(sheet.text("C4"), "隐藏行"); // a hidden row keeps its values
    EXPECT_TRUE(sheet.columnHidden(2));
    EXPECT_FALSE(sheet.columnHidden(1));
    // Unlike a hidden row, a hidden column gives away no values: B may hold cells, but only empty
    // ones. The column keeps its place, so grid column 3 is still C.
    for (int row = 1; row <= 5; ++row)
        EXPECT_FALSE(sheet.has(WorkbookRef(row - 1, 1)) && !sheet.text(WorkbookRef(row - 1, 1)).isEmpty()) << row;
    EXPECT_EQ(sheet.text("C5"), "可见");
}

TEST_F(GridWorkbookTest, LookOfTheCellsReachesTheWorkbook) {
    grid.setColumnWidth(1, 50);
    grid.setColumnWidth(3, 150);
    grid.addItem("左\t8\t右");
    grid.addItem("居中\t\t换行的长备注");
    grid.setAlignment(1, 1, GridAlign::LeftCenter);
    grid.setAlignment(1, 2, GridAlign::CenterGeneral);
    grid.setAlignment(1, 3, GridAlign::RightCenter);
    grid.setAlignment(2, 1, GridAlign::CenterCenter);
    // In hex the colour is EC E9 D8; the workbook puts the opaque alpha FF in front.
    grid.setBackColour(1, 1, 1, 3, QColor(236, 233, 216));
    grid.setForeColour(1, 3, QColor(0, 0, 192));
    grid.setFontSize(2, 1, 14);
    grid.setBold(2, 1, true);
    grid.setWordWrap(2, 3, true);
    grid.setRowHeight(2, 28);
    grid.setBorderEdge(2, 1, 2, 3, GridEdge::Top, GridLineStyle::Thin);
    grid.setBorderEdge(2, 1, 2, 3, GridEdge::Bottom, GridLineStyle::Thin);
    const WorkbookSheet sheet = exportAndRead();
    EXPECT_EQ(sheet.style("A2").horizontal, "left");
    EXPECT_EQ(sheet.style("B2").horizontal, "center");
    EXPECT_EQ(sheet.style("C2").horizontal, "right");
    EXPECT_EQ(sheet.style("A3").horizontal, "center");
    EXPECT_EQ(sheet.style("A2").fill, "FFECE9D8");
    EXPECT_EQ(sheet.style("C2").fill, "FFECE9D8");
    EXPECT_EQ(sheet.style("C2").fontColour, "FF0000C0");
    EXPECT_EQ(sheet.style("A3").fontSize, 14);
    EXPECT_TRUE(sheet.style("A3").bold);
    EXPECT_FALSE(sheet.style("A2").bold);
    EXPECT_TRUE(sheet.style("C3").wrap);
    for (const char *ref : {"A3", "B3", "C3"}) {
        EXPECT_EQ(sheet.style(ref).top, "thin") << ref; // the empty B3 carries its lines too
        EXPECT_EQ(sheet.style(ref).bottom, "thin") << ref;
        EXPECT_EQ(sheet.style(ref).left, "") << ref;
    }
    EXPECT_EQ(sheet.style("A2").top, "");
    // Only the order of the widths 50, 80 and 150 is checked, as the workbook does not measure
    // columns in pixels.
    EXPECT_LT(sheet.columnWidth(1), sheet.columnWidth(2));
    EXPECT_LT(sheet.columnWidth(2), sheet.columnWidth(3));
    // Row heights are stored in points: 28 pixels * 0.75 = 21.
    EXPECT_EQ(sheet.rowHeights.value(3), 21); // 28 pixels
}

TEST_F(GridWorkbookTest, TheStretchedLastColumnIsAsWideAsShown) {
    grid.setExtendLastCol(true);
    grid.setColumnWidth(3, 1);
    grid.setViewportSize(QSize(400, 200));
    grid.addItem("a\t1\t备注");
    const WorkbookSheet sheet = exportAndRead();
    // The stretched column gets 240 pixels, three times the 80 of column 2, which leaves room for
    // rounding in the factor of two.
    EXPECT_GT(sheet.columnWidth(3), sheet.columnWidth(2) * 2); // 400 - 160 pixels, not 1
}

TEST_F(GridWorkbookTest, AnExistingFileIsReplaced) {
    grid.addItem("旧");
    ASSERT_TRUE(grid.exportWorkbook(file(), true));
    grid.setText(1, 1, "新");
    ASSERT_TRUE(grid.exportWorkbook(file(), true));
    EXPECT_EQ(ReadWorkbook(file()).text("A2"), "新");
    // QDir::Hidden makes a leftover temporary file with a leading dot count as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"导出.xlsx"});
}

TEST_F(GridWorkbookTest, AFailedWriteGivesFalseAndLeavesTheEarlierFileAndNoTemporaryFile) {
    grid.addItem("旧");
    ASSERT_TRUE(grid.exportWorkbook(file(), true));
    const QByteArray before = fileBytes(file());
    // A sheet holds 16,384 columns: a wider grid cannot be written.
    grid.setCols(16400);
    grid.setText(1, 16399, "太宽");
    EXPECT_FALSE(grid.exportWorkbook(file(), true));
    EXPECT_EQ(fileBytes(file()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"导出.xlsx"});
}

TEST_F(GridWorkbookTest, MissingFolderOrAFolderInTheWayGivesFalse) {
    grid.addItem("a");
    EXPECT_FALSE(grid.exportWorkbook(dir.filePath("没有/导出.xlsx"), true));
    // The export must not create the missing folder on its own.
    EXPECT_FALSE(QFile::exists(dir.filePath("没有")));
    QDir(dir.path()).mkdir("占用.xlsx");
    EXPECT_FALSE(grid.exportWorkbook(dir.filePath("占用.xlsx"), true));
    EXPECT_FALSE(grid.exportWorkbook(QString(), true));
}

TEST_F(GridWorkbookTest, AnUnwritableFileGivesFalseAndStays) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    grid.addItem("旧");
    ASSERT_TRUE(grid.exportWorkbook(file(), true));
    const QByteArray before = fileBytes(file());
    // The folder itself stays writable, so replacing the file by a rename would still work; the
    // refusal has to come from the file's own permission. Owner read access is kept for the byte
    // comparison below.
    QFile::setPermissions(file(), QFileDevice::ReadOwner);
    EXPECT_FALSE(grid.exportWorkbook(file(), true));
    EXPECT_EQ(fileBytes(file()), before);
}

TEST_F(GridWorkbookTest, ProgressRunsInWholePercentsFromZeroToOneHundred) {
    for (int i = 0; i < 1000; ++i)
        grid.addItem(QStringLiteral("A%1\t%2\t备注").arg(i).arg(i % 7));
    QSignalSpy progress(&grid, &GridModel::progress);
    ASSERT_TRUE(grid.exportWorkbook(file(), true));
    std::vector<int> percents;
    // The percentage is the second argument of the signal.
    for (const QList<QVariant> &signal : progress)
        percents.push_back(signal.at(1).toInt());
    // Also guards front() and back() below, which need a vector that is not empty.
    ASSERT_GE(percents.size(), 40u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

TEST_F(GridWorkbookTest, EventsDuringTheExportMayCutTheGridWithoutHarm) {
    for (int i = 0; i < 500; ++i)
        grid.addItem(QStringLiteral("A%1\t%2\t备注").arg(i).arg(i % 7));
    // The merged block lies wholly beyond the 10 rows that remain after the cut.
    grid.merge(400, 1, 450, 3);
    // A timer that fires while the export lets events run.
    QTimer::singleShot(0, &grid, [this] { grid.setRows(10); });
    EXPECT_TRUE(grid.exportWorkbook(file(), true));
    EXPECT_TRUE(ReadWorkbook(file()).read);
    // Shows that the timer did fire; otherwise the grid would still have its 501 rows.
    EXPECT_EQ(grid.rows(), 10);
}

} // namespace
