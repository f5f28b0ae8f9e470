/*
 * Checks how clipboard text becomes a block of cells, how that block lands in a grid, and how
 * captions and column widths are planned for an import. Parser results pass through shown so that
 * a whole block compares as one string. The paste tests start from fillTagged, whose old texts and
 * tags tell untouched cells from overwritten ones.
 */
#include "core/gridsetup.h"
#include "exchange/importlayout.h"
#include "exchange/pastetext.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

// The block as text: cells joined by "|", rows by "/".
QString shown(const QList<QStringList> &block) {
    QStringList rows;
    for (const QStringList &row : block)
        rows << row.join(u'|');
    return rows.join(u'/');
}

// The expected block is written in the notation of shown; the name appears only in failure
// messages.
struct PasteCase {
    const char *name;
    QString clipboard;
    QString block;
};

TEST(PastedBlockTest, ReadsWhatSpreadsheetsCopy) {
    // A line break ends a row, so a block closed by one has no extra row, while a second break in
    // a row adds an empty one: a, blank, b, blank gives a//b/. Inside quotes a tab or a CR LF pair
    // becomes one blank and a doubled quote becomes a single one.
    const PasteCase cases[] = {
        {"tabs and LF", QStringLiteral("a\tb\nc\td\n"), QStringLiteral("a|b/c|d")},
        {"CR LF, no last break", QStringLiteral("a\tb\r\nc\td"), QStringLiteral("a|b/c|d")},
        {"only the last empty line is ignored", QStringLiteral("a\n\nb\n\n"), QStringLiteral("a//b/")},
        {"empty cells kept", QStringLiteral("\tb\t\n"), QStringLiteral("|b|")},
        {"quoted tab, line break and quote", QStringLiteral("\"x\ty\"\t\"1\r\n2\"\t\"say \"\"hi\"\"\"\n"),
         QStringLiteral("x y|1 2|say \"hi\"")},
        {"a quote inside a cell is text", QStringLiteral("5\"\tb\n"), QStringLiteral("5\"|b")},
        {"control characters become blanks", QStringLiteral("a\x01" "b\x7f" "c\rd\n"), QStringLiteral("a b c d")},
        {"unclosed quote runs to the end", QStringLiteral("\"a\nb"), QStringLiteral("a b")},
        {"formula-like text as typed", QStringLiteral("=1+1\t@x\t-3\t+4\n"), QStringLiteral("=1+1|@x|-3|+4")},
        {"nothing", QString(), QString()},
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(ParsePastedBlock(c.clipboard)), c.block);
    }
}

TEST(PastedBlockTest, LongCellsStayWhole) {
    const QString longText(10000, u'长');
    const QList<QStringList> block = ParsePastedBlock(longText + u'\t' + longText + u'\n');
    // Fatal on purpose: the next line indexes the first row, which must exist.
    ASSERT_EQ(block.size(), 1);
    EXPECT_EQ(block[0].value(1), longText);
}

// A grid of 3 data rows and the customers' 5 columns with tags set.
void fillTagged(GridModel &grid) {
    // Four rows count the caption row. The loops start at 1, so row 0 and column 0 stay without
    // text or tag.
    grid.setRows(4);
    grid.setCols(5);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 5; ++c) {
            grid.setText(r, c, QStringLiteral("old"));
            grid.setTag(r, c, QStringLiteral("11000001"));
        }
}

TEST(PasteBlockTest, ExtendsRowsDropsColumnsAndClearsTags) {
    GridModel grid;
    fillTagged(grid);
    // The block is 2 rows by 4 columns, but from column 3 only columns 3 and 4 exist, so c and d
    // are dropped. Its second row needs row 4, so the grid grows from 4 to 5 rows.
    const PasteOutcome outcome =
        PasteBlock(grid, 3, 3, ParsePastedBlock(QStringLiteral("a\tb\tc\td\ne\tf\n")), 1000000);
    EXPECT_EQ(outcome.rows, 2);
    EXPECT_EQ(outcome.droppedCols, 2);
    EXPECT_EQ(outcome.endRow, 4);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(3, 3), "a");
    EXPECT_EQ(grid.text(3, 4), "b");
    EXPECT_EQ(grid.text(4, 3), "e");
    EXPECT_EQ(grid.tag(3, 3), "");
    EXPECT_EQ(grid.tag(3, 2), "11000001"); // left of the block: untouched
    EXPECT_EQ(grid.text(3, 2), "old");
    EXPECT_EQ(DroppedColumnsHint(2), "||粘贴的数据多出 2 列，已舍去。");
}

TEST(PasteBlockTest, StartsAtTheFirstDataCellAndStopsAtTheRowLimit) {
    GridModel grid;
    fillTagged(grid);
    // A start in the captions or row numbers moves to cell 1,1. The limit of 4 counts data rows:
    // the fifth line is left out and the grid ends with 5 rows, captions included.
    const PasteOutcome outcome = PasteBlock(grid, 0, 0, ParsePastedBlock(QStringLiteral("a\nb\nc\nd\ne\n")), 4);
    EXPECT_EQ(grid.text(0, 1), "");
    EXPECT_EQ(grid.text(1, 1), "a");
    EXPECT_EQ(outcome.rows, 4);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(outcome.droppedCols, 0);
}

// The layouts: captions, data column widths over the grid's width, the
// product columns hidden and their number columns, the failure column.
TEST(ImportLayoutTest, PlansEachKind) {
    // The two captions are read when the product layout is planned, so they must be set before
    // Init_Grid1_SP is called.
    EditStartup().SpecCaption = QStringLiteral("尺码");
    EditStartup().ModelCaption = QStringLiteral("颜色");
    const ImportLayout yg = Init_Grid1_YG(11, 1160);
    EXPECT_EQ(yg.captions.join(u','), "行号,工号,姓名,身份证,学历,职位,电话,急事联系,入职日期,离职日期,离职原因");
    EXPECT_EQ(yg.widths[0], 40);
    EXPECT_EQ(yg.widths[1], 110); // (1160 - 60) / 10
    const ImportLayout sp = Init_Grid1_SP(18, 1000);
    EXPECT_EQ(sp.captions[12], "尺码");
    EXPECT_EQ(sp.captions[13], "颜色");
    EXPECT_EQ(sp.captions[17], "供货商");
    // Of the 17 data columns, 12, 13 and 16 have width 0, which leaves 14 to share the 940.
    EXPECT_EQ(sp.widths[1], 67); // 940 / 14, rounded down
    EXPECT_EQ(sp.widths[12], 0);
    EXPECT_EQ(sp.widths[13], 0);
    EXPECT_EQ(sp.widths[16], 0);
    EXPECT_EQ(sp.numberCols, (std::vector<int>{14, 15, 16}));
    EXPECT_EQ(Init_Grid1_KH(5, 465).widths[1], 101); // 405 / 4 = 101.25
    EXPECT_EQ(Init_Grid1_GH(10, 1005).widths[1], 105); // 945 / 9
    // Widths of 70 and 74 leave 10 and 14 for four columns, both exact halves; rounding halves up
    // would make the first one 3.
    EXPECT_EQ(Init_Grid1_KH(5, 70).widths[1], 2);      // 2.5: halves to the even one
    EXPECT_EQ(Init_Grid1_KH(5, 74).widths[1], 4);      // 3.5
    EXPECT_EQ(ImportColumnCount(ImportKind::None), 5);
    // A plan with cols 0 stands for no layout. It comes back for the kind None and also for a
    // column count that does not fit the kind, as with 7 below.
    EXPECT_EQ(PlanImportLayout(ImportKind::None, 5, 1000).cols, 0);
    EXPECT_EQ(Init_Grid1_GH(7, 1000).cols, 0);
}

TEST(ImportLayoutTest, TheFailureColumnKeepsTheOtherCaptions) {
    GridModel grid;
    grid.setRows(2);
    grid.setCols(18);
    ApplyImportLayout(grid, Init_Grid1_SP(18, 1000));
    grid.setText(0, 2, QStringLiteral("改过"));
    // 0 can mean that there is no failure column because column 0 holds the row numbers.
    EXPECT_EQ(FailureReasonColumn(grid, ImportKind::Products), 0);
    // One column more than the kind needs makes room for the failure reason. Applying the layout
    // again fills in that caption and the new widths but leaves the edited caption alone.
    grid.setCols(19);
    ApplyImportLayout(grid, Init_Grid1_SP(19, 1000));
    EXPECT_EQ(grid.text(0, 18), FailureReasonCaption);
    EXPECT_EQ(grid.text(0, 2), "改过");
    EXPECT_EQ(grid.columnWidth(16), 0);
    // The failure column takes a share too: 18 data columns less the 3 hidden ones.
    EXPECT_EQ(grid.columnWidth(1), 62); // 940 / 15
    EXPECT_EQ(FailureReasonColumn(grid, ImportKind::Products), 18);
    EXPECT_EQ(grid.shownText(1, 0), "1"); // column 0 shows the row numbers
    EXPECT_EQ(Init_Grid1_YG(12, 1160).widths[1], 100); // 1100 / 11
}

TEST(ImportLayoutTest, KindsFollowTheListScreens) {
    EXPECT_EQ(ImportKindOf(ScreenId::Employees), ImportKind::Employees);
    EXPECT_EQ(ImportKindOf(ScreenId::Suppliers), ImportKind::Suppliers);
    // A list screen without an import maps to None instead of failing.
    EXPECT_EQ(ImportKindOf(ScreenId::Shops), ImportKind::None);
    EXPECT_EQ(ImportKindTitle(ImportKind::Customers), "客户资料");
}

} // namespace
