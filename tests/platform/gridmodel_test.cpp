/*
 * Checks the GridModel itself: how rows get in, what each cell reads back, and what moves or
 * vanishes when rows and columns change. The fixture is a header at row 0 and columns 0 to 3, with
 * tab texts filling from column 1. Many tests run a table of cases, applying one change and
 * comparing the grid as a short list of strings. Others count signals with QSignalSpy, made after
 * the setup so that its signals stay out. Texts, tags, row states, styles, blocks, selection,
 * scrolling, the revision and copies are covered, since a row edit has to keep them in step.
 */
#include "platform/gridmodel.h"
#include "platform/gridsort.h"
#include "platform/gridtypes.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {

// A grid of four columns (0 to 3) with a header and the given data rows.
class GridModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCols(4);
        grid.setRows(1);
    }
    void addRows(std::initializer_list<const char *> rows) {
        for (const char *row : rows)
            grid.addItem(QString::fromUtf8(row));
    }
    // Reads from row 1 down, leaving the header out, so the order of the data rows can be compared
    // in one go after a sort or a move.
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 1; r < grid.rows(); ++r)
            texts << grid.text(r, col);
        return texts;
    }
    GridModel grid;
};

TEST_F(GridModelTest, TabTextFillsColumnsFromOneAndDropsExtraFields) {
    // Field n of a tab text goes to column n, counted from 1, and column 0 stays empty. The second
    // row has four fields for three columns, so its last one is dropped; "3" and the empty text
    // leave the rest of their cells blank.
    addRows({"1\t衬衫\t45.6", "2\t裤子\t12\t多余", "3", ""});
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.text(1, 0), "");
    EXPECT_EQ(grid.text(1, 2), "衬衫");
    EXPECT_EQ(grid.text(1, 3), "45.6");
    EXPECT_EQ(grid.text(2, 3), "12");
    EXPECT_EQ(grid.text(3, 1), "3");
    EXPECT_EQ(grid.text(3, 2), "");
    EXPECT_EQ(grid.text(4, 1), "");
}

// A list row's cells share one copy of its text: each reads as addItem's
// own copy of the field does, ends in a zero unit as any text does, and a
// write to one cell, to the caller's text or to a text read out leaves the
// others alone.
TEST_F(GridModelTest, ListRowCellsReadAndChangeAsTextsOfTheirOwn) {
    const QString longField(10000, QChar(u'长'));
    // The rows cover no field at all, empty fields at either end, more fields than columns,
    // control characters and a zero inside a text, two long fields, and lone surrogates that must
    // survive unchanged.
    const std::vector<QString> rows = {
        "", "\t", "\t\t\t\t", "a", "a\t", "\ta", "a\t\tc", "a\tb\tc\td\te", "款\t\"引号\"\t=1+1",
        QString("x\ny\r\tz") + QChar(0) + "w\t" + QChar(0x1F), longField + "\t" + longField,
        QString(1, QChar(0xD800)) + "\t" + QChar(0xDC00) + "\t" + QChar(0xFFFF)};
    for (const QString &text : rows) {
        // The caller's text as given, and with room to spare behind it.
        QString roomy = text;
        // The same text with at least four times its size in capacity: a list row must read the
        // same whether or not the caller's buffer has spare units after the text.
        roomy.reserve(text.size() * 4 + 64);
        for (const QString &given : {text, roomy}) {
            // Cutting back to the header puts the addItem row at 1 and the addListRow row at 2, so
            // one loop compares both with the same fields.
            grid.setRows(1);
            grid.addItem(given);
            grid.addListRow(given);
            QStringList fields = given.split(u'\t');
            // Short rows are padded to the three data columns, as "a" becomes "a", "", "". Surplus
            // fields stay in the list but the column loop never reaches them.
            while (fields.size() < grid.cols() - 1)
                fields << QString();
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c < grid.cols(); ++c) {
                    const QString cell = grid.text(r, c);
                    ASSERT_EQ(cell, fields[c - 1]) << "row " << text.left(20).toStdString() << " column " << c;
                    // The unit just past the text must be zero. Cells lying side by side in one
                    // shared copy would otherwise show the separator or the next field there.
                    ASSERT_EQ(cell.utf16()[cell.size()], 0);
                }
        }
        QString caller = text;
        grid.setRows(1);
        grid.addListRow(caller);
        // From here the caller's text, a text read out and one cell are changed in turn. None of
        // this may reach the neighbouring cells, which are compared with the fields of the
        // original text.
        caller.replace(u'a', u'b');
        caller.append("尾");
        QString read = grid.text(1, 1);
        read.append("加");
        // The append above comes first for a reason: the cell may be empty, and only then is there
        // a character at index 0 to replace.
        read[0] = u'改';
        grid.setText(1, 2, grid.text(1, 2) + "改");
        const QStringList fields = text.split(u'\t');
        // value() gives an empty string past the end of the list, which suits rows with fewer than
        // three fields.
        EXPECT_EQ(grid.text(1, 1), fields.value(0)) << text.left(20).toStdString();
        EXPECT_EQ(grid.text(1, 2), fields.value(1) + "改");
        EXPECT_EQ(grid.text(1, 3), fields.value(2));
    }
    // A text read out outlives its row, and alone may grow in place.
    grid.setRows(1);
    grid.addListRow("甲\t乙乙\t丙");
    QString kept = grid.text(1, 2);
    // The row goes while its text is still held. Growing the text at both ends afterwards must
    // neither touch freed memory nor lose the closing zero.
    grid.setRows(1);
    kept.append(QString(100, u'丁'));
    kept.insert(0, u'头');
    EXPECT_EQ(kept, "头乙乙" + QString(100, u'丁'));
    EXPECT_EQ(kept.utf16()[kept.size()], 0);
}

// List rows laid one after another in shared blocks: rows across many
// blocks and rows long enough for a block of their own read back as given,
// and texts read out or written earlier stay as they were while later rows
// are laid behind them.
TEST_F(GridModelTest, ListRowsAcrossBlocksKeepEveryEarlierText) {
    const auto rowText = [](int n) {
        // Lengths from a few units to past the size of a row's own block.
        const int length = n % 997 == 0 ? 9000 + n % 50 : 1 + (n * 37) % 120;
        return QString::number(n) + u'\t' + QString(length, QChar(u'A' + n % 26)) + u'\t' + QString::number(-n);
    };
    constexpr int Rows = 6000;
    grid.setRows(1);
    grid.addListRow(rowText(0));
    // Row 0 has one of the long fields, 9000 letters. The text read out here and the cell
    // overwritten next are set before the other 5999 rows are laid, and checked after them.
    QString readOut = grid.text(1, 2);
    grid.setText(1, 3, "改");
    for (int n = 1; n < Rows; ++n)
        grid.addListRow(rowText(n));
    // Appending only now shows whether a text read out early still grows on its own, without
    // running into units that later rows use.
    readOut.append(u'加');
    ASSERT_EQ(grid.rows(), Rows + 1);
    for (int n = 0; n < Rows; ++n) {
        const QStringList fields = rowText(n).split(u'\t');
        for (int c = 1; c <= 3; ++c) {
            const QString cell = grid.text(n + 1, c);
            // Row n of the data sits at grid row n + 1. The one cell that differs from its row
            // text is column 3 of the first row, overwritten above.
            const QString expected = n == 0 && c == 3 ? QStringLiteral("改") : fields[c - 1];
            ASSERT_EQ(cell, expected) << "row " << n << " column " << c;
            ASSERT_EQ(cell.utf16()[cell.size()], 0) << "row " << n << " column " << c;
        }
    }
    EXPECT_EQ(readOut, rowText(0).split(u'\t')[1] + u'加');
    // A second grid's rows go on in the same blocks without touching the first's.
    GridModel other;
    other.setCols(4);
    for (int n = 0; n < 100; ++n)
        other.addListRow(rowText(Rows + n));
    // The last row of the first grid, n = 5999 at row 6000, is the one next to whatever the second
    // grid added. Its middle field must be unchanged.
    EXPECT_EQ(grid.text(Rows, 2), rowText(Rows - 1).split(u'\t')[1]);
    EXPECT_EQ(other.text(100, 3), QString::number(-(Rows + 99)));
}

TEST_F(GridModelTest, RowCountCutsBackAndExtendsEmpty) {
    addRows({"a\tb\tc", "d\te\tf"});
    grid.setTag(2, 1, "k");
    // Two rows leave the header and "a"; row 2 goes with its tag. Growing again must give a blank
    // row, not the old cells coming back.
    grid.setRows(2);
    EXPECT_EQ(grid.rows(), 2);
    grid.setRows(3);
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.tag(2, 1), "");
    EXPECT_EQ(grid.text(1, 1), "a");
}

TEST_F(GridModelTest, NumberedRowsShowTheRowInAnEmptyFirstCellOnly) {
    addRows({"a", "b", "c"});
    grid.setText(2, 0, "自填");
    EXPECT_EQ(grid.shownText(1, 0), "");
    // The number is produced when shownText is asked and not stored. Row 1 shows "1" because the
    // header is row 0, a text of the cell's own wins over the number, and six rows end with "5".
    grid.setNumberedRows(true);
    EXPECT_EQ(grid.shownText(0, 0), "");   // the header keeps its caption
    EXPECT_EQ(grid.shownText(1, 0), "1");
    EXPECT_EQ(grid.shownText(2, 0), "自填");
    EXPECT_EQ(grid.shownText(3, 1), "c");
    EXPECT_EQ(grid.text(1, 0), "");        // nothing is written into the cell
    grid.setRows(6);                       // rows added later are numbered too
    EXPECT_EQ(grid.shownText(5, 0), "5");
}

TEST_F(GridModelTest, ColumnCountCutBackForgetsTheCutCells) {
    addRows({"a\tb\tc"});
    // Two columns keep 0 and 1, so "b" and "c" are lost. Widening again brings blank cells, as
    // growing the row count does.
    grid.setCols(2);
    grid.setCols(4);
    EXPECT_EQ(grid.text(1, 1), "a");
    EXPECT_EQ(grid.text(1, 2), "");
}

TEST_F(GridModelTest, InsertRemoveAndMoveKeepEachRowsCellsTogether) {
    addRows({"1\ta", "2\tb", "3\tc"});
    grid.setTag(2, 1, "tag-b");
    grid.setBackColour(2, 2, QColor(255, 128, 128));
    grid.setRowHeight(3, 0);

    // Without a count one row is inserted. Row "2" goes from 2 to 3 with its tag and colour, the
    // hidden row "3" from 3 to 4, and the new row takes the default height rather than that of a
    // neighbour.
    grid.insertRows(2);
    EXPECT_EQ(column(1), QStringList({"1", "", "2", "3"}));
    EXPECT_EQ(grid.tag(3, 1), "tag-b");
    EXPECT_EQ(grid.backColour(3, 2), QColor(255, 128, 128));
    EXPECT_EQ(grid.rowHeight(2), grid.defaultRowHeight());
    EXPECT_EQ(grid.rowHeight(4), 0);

    grid.removeRows(1);
    EXPECT_EQ(column(1), QStringList({"", "2", "3"}));
    EXPECT_EQ(grid.tag(2, 1), "tag-b");

    // The hidden row "3" becomes row 1 and the two above it slip down by one. Its height of 0 has
    // to travel along.
    grid.moveRow(3, 1);
    EXPECT_EQ(column(1), QStringList({"3", "", "2"}));
    EXPECT_EQ(grid.rowHeight(1), 0);

    grid.insertRows(grid.rows()); // at the end appends
    EXPECT_EQ(grid.rows(), 5);
    // There are five rows, so index 7 lies outside, and so does 9 for inserting; the highest place
    // to insert is the row count itself.
    grid.removeRows(7); // outside: nothing
    grid.insertRows(9);
    EXPECT_EQ(grid.rows(), 5);
}

TEST_F(GridModelTest, KeepingRowsKeepsTheirCellsAndDropsTheBlocksOfRowsGone) {
    addRows({"a\t1", "b\t2", "c\t3", "d\t4", "e\t5"});
    grid.setTag(4, 1, "tag-d");
    grid.setForeColour(2, 2, QColor(0, 0, 255));
    grid.merge(1, 2, 2, 2);  // a and b: b goes, so the block goes
    grid.merge(4, 2, 5, 2);  // d and e: both kept, side by side
    grid.setActiveCell(5, 1);
    // The list must ascend, and entries that break this or lie outside are passed over. Rows 0, 2,
    // 4 and 5 become 0 to 3, so the tag of row 4 is found at row 2 and the block of rows 4 and 5
    // at rows 2 and 3.
    grid.keepRows({0, 2, 4, 5, 3, 9}); // 3 out of order and 9 outside: ignored
    EXPECT_EQ(column(1), QStringList({"b", "d", "e"}));
    EXPECT_EQ(grid.text(0, 1), "");
    EXPECT_EQ(grid.tag(2, 1), "tag-d");
    EXPECT_EQ(grid.foreColour(1, 2), QColor(0, 0, 255));
    EXPECT_EQ(grid.merges().size(), 1u);
    // Blocks are QRects with the column as x and the row as y: column 2, row 2, one wide and two
    // high.
    EXPECT_EQ(grid.mergedBlock(3, 2), QRect(2, 2, 1, 2));
    // The active cell was on row 5 and four rows are left, so it must have been brought back
    // inside the grid.
    EXPECT_LT(grid.activeRow(), grid.rows());
    // An empty list keeps nothing, not even the header, which ordinary row edits in these tests
    // leave in place.
    grid.keepRows({});
    EXPECT_EQ(grid.rows(), 0);
}

// Every Tag of the grid as "row,col=tag", row by row.
QStringList tagsOf(const GridModel &grid) {
    QStringList tags;
    // Walking by row and then by column gives a fixed order, so the result does not depend on the
    // order in which the tags were written.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.tag(r, c).isEmpty())
                tags << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(grid.tag(r, c));
    return tags;
}

TEST_F(GridModelTest, TagsOnSomeCellsOfARowMoveWithItThroughEveryRowChange) {
    // Row 1 carries three Tags written out of column order, row 2 none,
    // row 3 one overwritten and one cleared, row 4 one in the last column.
    const auto fill = [](GridModel &g) {
        for (const char *row : {"1", "2", "3", "4"})
            g.addItem(QString::fromUtf8(row));
        g.setTag(1, 3, "c");
        g.setTag(1, 0, "a");
        g.setTag(1, 1, "b");
        g.setTag(2, 2, "");
        g.setTag(3, 2, "x");
        // Row 3 ends with one tag: "y" is overwritten by "z" in column 1, and "x" in column 2 is
        // cleared by the empty text.
        g.setTag(3, 1, "y");
        g.setTag(3, 1, "z");
        g.setTag(3, 2, "");
        g.setTag(4, 3, "w");
    };
    fill(grid);
    ASSERT_EQ(tagsOf(grid), QStringList({"1,0=a", "1,1=b", "1,3=c", "3,1=z", "4,3=w"}));

    // Each list is the fill above with its rows renumbered. Two rows inserted at 2 send row 3 to 5
    // and row 4 to 6; moving row 1 to 4 lifts rows 3 and 4 by one; the descending sort turns rows
    // 1 to 4 upside down.
    const struct {
        const char *name;
        std::function<void(GridModel &)> change;
        QStringList tags;
    } cases[] = {
        {"insert", [](GridModel &g) { g.insertRows(2, 2); }, {"1,0=a", "1,1=b", "1,3=c", "5,1=z", "6,3=w"}},
        {"remove", [](GridModel &g) { g.removeRows(1, 2); }, {"1,1=z", "2,3=w"}},
        {"move down", [](GridModel &g) { g.moveRow(1, 4); }, {"2,1=z", "3,3=w", "4,0=a", "4,1=b", "4,3=c"}},
        {"move up", [](GridModel &g) { g.moveRow(4, 1); }, {"1,3=w", "2,0=a", "2,1=b", "2,3=c", "4,1=z"}},
        {"sort", [](GridModel &g) { g.sort(1, GridSortOrder::Descending); },
         {"1,3=w", "2,1=z", "4,0=a", "4,1=b", "4,3=c"}},
        {"keep rows", [](GridModel &g) { g.keepRows({0, 1, 2, 4}); }, {"1,0=a", "1,1=b", "1,3=c", "3,3=w"}},
        {"columns cut and regrown", [](GridModel &g) { g.setCols(2); g.setCols(4); }, {"1,0=a", "1,1=b", "3,1=z"}},
        {"rows cut and regrown", [](GridModel &g) { g.setRows(3); g.setRows(5); }, {"1,0=a", "1,1=b", "1,3=c"}},
        {"tags cleared and rewritten",
         [](GridModel &g) {
             g.setTag(1, 1, "");
             g.setTag(1, 2, "m");
             g.setTag(4, 0, "v");
         },
         {"1,0=a", "1,2=m", "1,3=c", "3,1=z", "4,0=v", "4,3=w"}},
        {"copied over",
         [](GridModel &g) {
             GridModel copy;
             copy.copyFrom(g);
             g.setRows(1);
             g.copyFrom(copy);
             // Writing to the copy after g has taken its contents shows whether the two still
             // share tags; g must go on reading "b" in that cell.
             copy.setTag(1, 1, "copy's own");
         },
         {"1,0=a", "1,1=b", "1,3=c", "3,1=z", "4,3=w"}},
        {"kept, changed, put back",
         [](GridModel &g) {
             const std::shared_ptr<GridModel::Kept> kept = g.keep();
             // keepRows on a Kept reports true once it is finished, so it is repeated until then.
             // Only a finished Kept is used for putBack, which must undo both the later tag and
             // the removed row.
             while (!g.keepRows(*kept, 2)) {
             }
             g.setTag(2, 2, "later");
             g.removeRows(1);
             g.putBack(*kept);
         },
         {"1,0=a", "1,1=b", "1,3=c", "3,1=z", "4,3=w"}},
    };
    for (const auto &c : cases) {
        // A fresh grid for each case, so no change builds on the one before.
        GridModel g;
        g.setCols(4);
        g.setRows(1);
        fill(g);
        c.change(g);
        EXPECT_EQ(tagsOf(g), c.tags) << c.name;
    }
}

// A row's state goes where its cells go, and nowhere the grid is shown or
// written out.
TEST_F(GridModelTest, ARowsStateMovesWithItAndIsNeitherShownNorWritten) {
    const auto fill = [](GridModel &g) {
        for (const char *row : {"1", "2", "3", "4"})
            g.addItem(QString::fromUtf8(row));
        g.setRowState(1, 7);
        g.setRowState(3, 1);
        g.setRowState(4, 0xFFFFFFFFu);
        // The second write replaces the first, so row 4 ends at 2; the first one uses the full 32
        // bits.
        g.setRowState(4, 2);
    };
    // A row is named by its text in column 1 and not by its number. The list thus shows which row
    // carries the state and in what order the rows now stand.
    const auto states = [](const GridModel &g) {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            if (g.rowState(r) != 0)
                out << QStringLiteral("%1=%2").arg(g.text(r, 1)).arg(g.rowState(r));
        return out;
    };
    // When the columns are cut to one, the names in column 1 are lost but the states stay, because
    // they belong to the row and not to a cell; hence "=7", "=1" and "=2". Rows -1 and 5 lie
    // outside the grid of rows 0 to 4 and are ignored.
    const struct {
        const char *name;
        std::function<void(GridModel &)> change;
        QStringList states;
    } cases[] = {
        {"as written", [](GridModel &) {}, {"1=7", "3=1", "4=2"}},
        {"insert", [](GridModel &g) { g.insertRows(2, 2); }, {"1=7", "3=1", "4=2"}},
        {"remove", [](GridModel &g) { g.removeRows(1, 2); }, {"3=1", "4=2"}},
        {"move", [](GridModel &g) { g.moveRow(1, 4); }, {"3=1", "4=2", "1=7"}},
        {"sort", [](GridModel &g) { g.sort(1, GridSortOrder::Descending); }, {"4=2", "3=1", "1=7"}},
        {"keep rows", [](GridModel &g) { g.keepRows({0, 1, 2, 4}); }, {"1=7", "4=2"}},
        {"rows cut and regrown", [](GridModel &g) { g.setRows(3); g.setRows(5); }, {"1=7"}},
        {"columns cut", [](GridModel &g) { g.setCols(1); g.setCols(4); }, {"=7", "=1", "=2"}},
        {"cleared", [](GridModel &g) { g.setRowState(3, 0); }, {"1=7", "4=2"}},
        {"outside the grid", [](GridModel &g) { g.setRowState(-1, 5); g.setRowState(5, 5); }, {"1=7", "3=1", "4=2"}},
        {"copied over",
         [](GridModel &g) {
             GridModel copy;
             copy.copyFrom(g);
             g.setRows(1);
             g.copyFrom(copy);
             copy.setRowState(2, 9);
         },
         {"1=7", "3=1", "4=2"}},
        {"kept, changed, put back",
         [](GridModel &g) {
             const std::shared_ptr<GridModel::Kept> kept = g.keep();
             while (!g.keepRows(*kept, 2)) {
             }
             g.setRowState(2, 3);
             g.removeRows(1);
             g.putBack(*kept);
         },
         {"1=7", "3=1", "4=2"}},
    };
    for (const auto &c : cases) {
        GridModel g;
        g.setCols(4);
        g.setRows(1);
        fill(g);
        c.change(g);
        EXPECT_EQ(states(g), c.states) << c.name;
    }
    // The fixture's grid holds the header alone here, so both rows are outside it and read as 0,
    // the same as a row without a state.
    EXPECT_EQ(grid.rowState(-1), 0u);
    EXPECT_EQ(grid.rowState(7), 0u);

    // A state changes neither what the grid shows nor its text form, yet
    // moves the revision, as a Tag would.
    GridModel plain;
    plain.setCols(4);
    plain.setRows(1);
    // The states from fill are set back to 0 right after, which leaves a grid with texts and no
    // states to compare against.
    fill(plain);
    for (int r = 1; r < plain.rows(); ++r)
        plain.setRowState(r, 0);
    GridModel marked;
    marked.copyFrom(plain);
    const std::uint64_t before = marked.revision();
    // The first write of 4 moves the revision; the same value written again does not, so a
    // repeated write does not look like a change.
    marked.setRowState(2, 4);
    EXPECT_GT(marked.revision(), before);
    const std::uint64_t same = marked.revision();
    marked.setRowState(2, 4);
    EXPECT_EQ(marked.revision(), same);
    EXPECT_EQ(marked.describe(), plain.describe());
    EXPECT_EQ(marked.backColour(2, 1), plain.backColour(2, 1));
}

TEST_F(GridModelTest, ALongListNarrowedOrCutBackKeepsItsRowsWhole) {
    // Thousands of rows dropped at once are freed away from the caller: the
    // rows kept, and texts shared with the rows gone, must not notice.
    for (int n = 1; n <= 10000; ++n)
        grid.addItem(QString::number(n) + u'\t' + QString(40, QChar(u'a' + n % 26)));
    for (const int r : {500, 2500, 9999})
        grid.setTag(r, 2, QStringLiteral("t%1").arg(r));
    // Row 7000 is a multiple of 500 and survives keepRows. It goes with the cut to one row below,
    // while this text is still held.
    const QString sharedWithAGoneRow = grid.text(7000, 2);
    // Row 0 and the 20 multiples of 500 up to 10000 make 21 rows. The trailing 9999 comes after
    // 10000, so it breaks the order and its tag goes with it. Old row 500 becomes row 1 and old
    // row 2500 row 5.
    std::vector<int> kept{0};
    for (int r = 500; r <= 10000; r += 500)
        kept.push_back(r);
    kept.push_back(9999); // out of order: ignored
    grid.keepRows(kept);
    ASSERT_EQ(grid.rows(), 21);
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(grid.text(r, 1), QString::number(r * 500)) << r;
    EXPECT_EQ(grid.tag(1, 2), "t500");
    EXPECT_EQ(grid.tag(5, 2), "t2500");
    EXPECT_EQ(grid.text(20, 2), QString(40, QChar(u'a' + 10000 % 26)));

    grid.setRows(1);
    for (int n = 1; n <= 5000; ++n)
        grid.addItem(QString::number(n));
    grid.setRows(3); // 4,998 rows cut off
    EXPECT_EQ(column(1), QStringList({"1", "2"}));
    // The two new rows must be blank even though rows with texts stood at these places a moment
    // ago.
    grid.setRows(5);
    EXPECT_EQ(column(1), QStringList({"1", "2", "", ""})) << "rows added after a cut are empty";
    QString sharedWithAGoneGrid;
    {
        // The inner scope destroys a grid of 3000 rows while one of its texts is still held
        // outside.
        GridModel gone;
        gone.setCols(2);
        for (int n = 1; n <= 3000; ++n)
            gone.addItem(QStringLiteral("row %1").arg(n));
        sharedWithAGoneGrid = gone.text(2999, 1);
    }
    // Waiting for the global thread pool lets work queued there finish first. Read earlier, the
    // two texts could still look right although their memory was about to be released.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(sharedWithAGoneRow, QString(40, QChar(u'a' + 7000 % 26)));
    EXPECT_EQ(sharedWithAGoneGrid, "row 2999");
}

TEST_F(GridModelTest, WritesAndReadsOutsideTheGridAreHarmless) {
    // The grid has the header row alone, so row 5, row -1 and column 9 are all outside. Such
    // writes are dropped, and reads give an empty text or the default colour.
    grid.setText(5, 1, "x");
    grid.setBackColour(-1, 0, Qt::red);
    grid.setTag(1, 9, "t");
    EXPECT_EQ(grid.text(5, 1), "");
    EXPECT_EQ(grid.tag(1, 9), "");
    EXPECT_EQ(grid.backColour(9, 9), grid.defaultBackColour());
}

TEST_F(GridModelTest, ColoursReadBackExactly) {
    addRows({"a\tb\tc", "d\te\tf"});
    const QColor pink(255, 128, 128);
    const QColor mark(236, 233, 216);
    grid.setBackColour(1, 1, pink);
    grid.setForeColour(2, 3, QColor(0, 0, 192));
    EXPECT_EQ(grid.backColour(1, 1), pink);
    EXPECT_EQ(grid.backColour(1, 1).rgb(), qRgb(255, 128, 128));
    EXPECT_EQ(grid.foreColour(2, 3), QColor(0, 0, 192));
    EXPECT_EQ(grid.backColour(1, 2), grid.defaultBackColour());
    EXPECT_EQ(grid.foreColour(1, 1), grid.defaultForeColour());

    // The range runs from row 1, column 1 to row 2, column 3 and replaces the pink cell too.
    // Column 0 is outside it and keeps the header colour, as it is a fixed column.
    grid.setBackColour(1, 1, 2, 3, mark);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(grid.backColour(r, c), mark) << r << "," << c;
    EXPECT_EQ(grid.backColour(1, 0), grid.headerBackColour());
    EXPECT_EQ(grid.foreColour(2, 3), QColor(0, 0, 192)); // the back colour left the fore colour alone

    grid.setForeColour(1, 2, 2, 2, Qt::red);
    EXPECT_EQ(grid.foreColour(1, 2), QColor(Qt::red));
    EXPECT_EQ(grid.foreColour(1, 1), grid.defaultForeColour());
}

TEST_F(GridModelTest, FontAlignmentAndWrapPerCellOverColumn) {
    addRows({"a\tb\tc"});
    grid.setColumnAlignment(2, GridAlign::RightCenter);
    EXPECT_EQ(grid.alignment(1, 2), GridAlign::RightCenter);
    // A cell's own alignment wins over the column's, and other cells of the column, here the
    // header, go on following the column.
    grid.setAlignment(1, 2, GridAlign::CenterGeneral);
    EXPECT_EQ(grid.alignment(1, 2), GridAlign::CenterGeneral);
    EXPECT_EQ(grid.alignment(0, 2), GridAlign::RightCenter);

    grid.setFontSize(1, 1, 12);
    // Bold is set over a range whose first cell already has its own size. The size of 12 must
    // stay, and the cells beside it still take theirs from the grid's font.
    grid.setBold(1, 1, 1, 3, true);
    EXPECT_DOUBLE_EQ(grid.fontSize(1, 1), 12);
    EXPECT_DOUBLE_EQ(grid.fontSize(1, 2), grid.font().pointSizeF());
    EXPECT_TRUE(grid.bold(1, 3));
    EXPECT_FALSE(grid.bold(0, 3));

    grid.setWordWrap(1, 1, true);
    EXPECT_TRUE(grid.wordWrap(1, 1));
    EXPECT_FALSE(grid.wordWrap(1, 2));
}

TEST_F(GridModelTest, AlignmentCodesDrawAsTheScreensMeanThem) {
    const struct {
        int code;
        Qt::Alignment flags;
    } cases[] = {
        {GridAlign::LeftCenter, Qt::AlignLeft | Qt::AlignVCenter},
        {GridAlign::CenterCenter, Qt::AlignHCenter | Qt::AlignVCenter},
        {GridAlign::RightCenter, Qt::AlignRight | Qt::AlignVCenter},
        {GridAlign::CenterGeneral, Qt::AlignHCenter | Qt::AlignVCenter},
        {GridAlign::LeftTop, Qt::AlignLeft | Qt::AlignTop},
        {GridAlign::RightBottom, Qt::AlignRight | Qt::AlignBottom},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GridAlignmentFlags(c.code, false), c.flags) << c.code;
    // With the general code the second argument decides: true puts the text on the right, as for a
    // number, and false on the left. The mask leaves the vertical part out of the comparison.
    EXPECT_EQ(GridAlignmentFlags(GridAlign::General, true) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(GridAlignmentFlags(GridAlign::General, false) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(GridModelTest, NotesTypesAndLocks) {
    addRows({"1\t0\tc"});
    grid.setNote(1, 3, "上次盘点 12");
    EXPECT_EQ(grid.note(1, 3), "上次盘点 12");
    EXPECT_EQ(grid.note(1, 2), "");

    grid.setColumnCellType(2, GridCellType::CheckBox);
    grid.setCellType(1, 3, GridCellType::Calendar);
    EXPECT_EQ(grid.cellType(1, 2), GridCellType::CheckBox);
    EXPECT_EQ(grid.cellType(1, 3), GridCellType::Calendar);
    // A plain type set on a cell is not the same as no type set: it overrides the column's tick
    // box, where an untouched cell would take it over.
    grid.setCellType(1, 2, GridCellType::TextBox); // one plain cell in a tick column
    EXPECT_EQ(grid.cellType(1, 2), GridCellType::TextBox);

    // A cell can be edited when it is outside the fixed row and column, neither it nor its column
    // is locked, and the grid is not read-only. The lines below bring in these conditions one
    // after another.
    EXPECT_TRUE(grid.editable(1, 1));
    EXPECT_FALSE(grid.editable(0, 1)); // the header
    EXPECT_FALSE(grid.editable(1, 0)); // the fixed column
    grid.setColumnLocked(1, true);
    EXPECT_TRUE(grid.locked(1, 1));
    EXPECT_FALSE(grid.editable(1, 1));
    grid.setLocked(1, 2, 1, 3, true);
    EXPECT_FALSE(grid.editable(1, 3));
    // Unlocking one cell out of a locked range frees that cell alone; the grid-wide read-only flag
    // then closes it again without changing its lock.
    grid.setLocked(1, 3, false);
    EXPECT_TRUE(grid.editable(1, 3));
    grid.setReadOnly(true);
    EXPECT_FALSE(grid.editable(1, 3));
}

TEST_F(GridModelTest, TheTextFormWritesNotesTypesAndLocksOnlyWhereTheyAre) {
    addRows({"1\t0\tc", "2\t1\td"});
    // Taken before any type, lock or note exists. Comparing with this text plus the new lines
    // proves that the lines for the cells themselves do not change.
    const QString plain = grid.describe();
    EXPECT_FALSE(plain.contains("type") || plain.contains("lock") || plain.contains("note") ||
                 plain.contains("read-only"))
        << plain.toStdString();

    grid.setTag(2, 1, "k");
    grid.setNote(2, 3, "上次\n盘点");
    grid.setColumnCellType(2, GridCellType::CheckBox);
    grid.setCellType(1, 2, GridCellType::TextBox); // one plain cell in a tick column
    grid.setCellType(2, 2, GridCellType::CheckBox); // as its column: nothing of its own
    grid.setCellType(2, 3, GridCellType::Button);
    grid.setColumnLocked(3, true);
    grid.setLocked(1, 0, 1, 2, true); // one run in a row: one block
    grid.setLocked(2, 1, true);
    grid.setLocked(2, 3, true); // its column locks it already
    grid.setReadOnly(true);
    // The lines of before stay as they were; the new kinds follow the Tags.
    EXPECT_EQ(grid.describe(), plain + "tag 2,1 k\n"
                                       "read-only\n"
                                       "type col 2 check\n"
                                       "lock col 3\n"
                                       "type 1,2 text\n"
                                       "lock 1,0-1,2\n"
                                       "type 2,3 button\n"
                                       "lock 2,1\n"
                                       "note 2,3 上次\\n盘点\n");
}

TEST_F(GridModelTest, ColumnSettingsReadBack) {
    grid.setColumnWidth(1, 0);
    grid.setColumnWidth(2, 50);
    grid.setColumnInputKind(2, GridInput::FixedNumber);
    grid.setColumnMaxLength(2, 8);
    grid.setColumnDecimals(2, 2);
    grid.setColumnItems(3, {"现金", "刷卡"});
    EXPECT_EQ(grid.columnWidth(1), 0);
    EXPECT_EQ(grid.columnWidth(2), 50);
    EXPECT_EQ(grid.columnInputKind(2), GridInput::FixedNumber);
    EXPECT_EQ(grid.columnMaxLength(2), 8);
    EXPECT_EQ(grid.columnDecimals(2), 2);
    EXPECT_EQ(grid.columnItems(3), QStringList({"现金", "刷卡"}));
    // A negative width is taken as 0, the same value that hides a column.
    grid.setColumnWidth(2, -5);
    EXPECT_EQ(grid.columnWidth(2), 0);
}

TEST_F(GridModelTest, HiddenRowsKeepTheirData) {
    addRows({"1\ta", "2\tb"});
    grid.setTag(2, 2, "理由");
    // The default height applies to rows without a height of their own, so row 1 reads 27 while
    // row 2 keeps its 0. Hiding a row touches its height alone; text and tag can still be read.
    grid.setDefaultRowHeight(27);
    grid.setRowHeight(2, 0);
    EXPECT_EQ(grid.rowHeight(2), 0);
    EXPECT_EQ(grid.rowHeight(1), 27);
    EXPECT_EQ(grid.text(2, 2), "b");
    EXPECT_EQ(grid.tag(2, 2), "理由");
    grid.setRowHeight(2, 27);
    EXPECT_EQ(grid.text(2, 2), "b");
}

TEST_F(GridModelTest, MergedBlocksShowTheTopLeftAndKeepCoveredText) {
    addRows({"a\tb\tc", "d\te\tf"});
    grid.merge(1, 1, 1, 3);
    // Any cell of a block gives the whole block: column 1, row 1, three wide, one high. A cell in
    // no block gives itself as 1 by 1. The covered cells keep their texts.
    EXPECT_EQ(grid.mergedBlock(1, 2), QRect(1, 1, 3, 1));
    EXPECT_EQ(grid.mergedBlock(2, 2), QRect(2, 2, 1, 1));
    EXPECT_EQ(grid.text(1, 2), "b");
    EXPECT_EQ(grid.text(1, 3), "c");

    grid.insertRows(1); // the block moves down with its row
    EXPECT_EQ(grid.mergedBlock(2, 3), QRect(1, 2, 3, 1));
    grid.removeRows(1);
    EXPECT_EQ(grid.mergedBlock(1, 3), QRect(1, 1, 3, 1));

    // The new block is column 2 of rows 1 and 2 and meets the old one at (1,2). The old block is
    // dropped whole, not trimmed, so (1,1) is a single cell again.
    grid.merge(1, 2, 2, 2); // a new block replaces the one it touches
    EXPECT_EQ(grid.mergedBlock(1, 1), QRect(1, 1, 1, 1));
    EXPECT_EQ(grid.mergedBlock(2, 2), QRect(2, 1, 1, 2));
    // A covered cell is enough to name the block; (2,2) is its lower cell, and its text "e" shows
    // again.
    grid.unmerge(2, 2);
    EXPECT_TRUE(grid.merges().empty());
    EXPECT_EQ(grid.text(2, 2), "e");
}

TEST_F(GridModelTest, ManyBlocksAtOnceLeaveWhatMergingThemOneByOneWould) {
    addRows({"a\tb\tc", "d\te\tf", "g\th\ti", "j\tk\tl", "m\tn\to"});
    grid.merge(1, 1, 1, 3); // touched by a new block: goes
    grid.merge(5, 2, 5, 3); // untouched: stays
    grid.merge(3, 3, 4, 3); // touched at its lower cell only: goes
    // The rectangles are column, row, width, height: column 2 in rows 1 and 2, then row 4 across
    // columns 1 to 3. The third starts at row 9 of a six-row grid and the fourth is one cell, so
    // both are skipped. With the untouched block on row 5, three blocks remain.
    grid.mergeBlocks({QRect(2, 1, 1, 2), QRect(1, 4, 3, 1), QRect(3, 9, 1, 3), QRect(1, 3, 1, 1)});
    EXPECT_EQ(grid.mergedBlock(2, 2), QRect(2, 1, 1, 2));
    EXPECT_EQ(grid.mergedBlock(4, 2), QRect(1, 4, 3, 1));
    EXPECT_EQ(grid.mergedBlock(5, 3), QRect(2, 5, 2, 1));
    EXPECT_EQ(grid.mergedBlock(1, 1), QRect(1, 1, 1, 1));
    EXPECT_EQ(grid.mergedBlock(3, 3), QRect(3, 3, 1, 1));
    EXPECT_EQ(grid.merges().size(), 3u) << "a block past the rows and a single cell are no blocks";
}

TEST_F(GridModelTest, RemovingRowsShrinksTheBlocksOverThem) {
    addRows({"a", "b", "c", "d"});
    grid.merge(2, 1, 4, 1);
    // The block covers rows 2 to 4. Rows 1 and 2 go, so its remaining rows 3 and 4 become 1 and 2
    // and the block is two high. Taking away one more leaves a single cell.
    grid.removeRows(1, 2); // one row above the block and its first row
    EXPECT_EQ(grid.mergedBlock(1, 1), QRect(1, 1, 1, 2));
    grid.removeRows(2);
    EXPECT_TRUE(grid.merges().empty()); // a single cell is no block
}

TEST_F(GridModelTest, SortComparesNumbersAsNumbersAndHoldsTheBottomRows) {
    addRows({"1\t9", "2\t10", "3\t2.5", "4\t衬衫", "5\t", "合计\t100"});
    grid.setHeldBottomRows(1);
    grid.setTag(2, 2, "ten");

    // Ascending order is empty, then numbers by value, then texts, and descending is the reverse.
    // Compared as texts, "10" would come before "9". The held bottom row stays last with its 100,
    // which would otherwise lead the numbers.
    grid.sort(2, GridSortOrder::Descending);
    EXPECT_EQ(column(2), QStringList({"衬衫", "10", "9", "2.5", "", "100"}));
    EXPECT_EQ(grid.tag(2, 2), "ten");
    EXPECT_EQ(grid.text(6, 1), "合计");

    grid.sort(2, GridSortOrder::Ascending);
    EXPECT_EQ(column(2), QStringList({"", "2.5", "9", "10", "衬衫", "100"}));
}

TEST_F(GridModelTest, SortTakesNanAndInfAsTextsNotNumbers) {
    // A pinyin name or code such as "Nan" would otherwise read as a number
    // that compares with no other, and the order would be undefined.
    addRows({"1\t5", "2\tNan", "3\t3", "4\tinf", "5\t10", "6\tnan", "7\t2"});
    // The three words are sorted among themselves as texts after the numbers, with capital "N"
    // ahead of "i" and "n".
    grid.sort(2, GridSortOrder::Ascending);
    EXPECT_EQ(column(2), QStringList({"2", "3", "5", "10", "Nan", "inf", "nan"}));
    grid.sort(2, GridSortOrder::Descending);
    EXPECT_EQ(column(2), QStringList({"nan", "inf", "Nan", "10", "5", "3", "2"}));
}

TEST_F(GridModelTest, SortIsStableAndLeavesTheHeader) {
    grid.setFixedRows(2);
    grid.addItem("副标题\tx");
    addRows({"a\t1", "b\t2", "c\t1", "d\t2"});
    grid.setText(0, 1, "标题");
    // Two fixed rows stay in place, so sorting starts at row 2. Equal values keep their order in a
    // descending sort too: b before d and a before c, where a reversed ascending sort would swap
    // them.
    grid.sort(2, GridSortOrder::Descending);
    EXPECT_EQ(grid.text(0, 1), "标题");
    EXPECT_EQ(grid.text(1, 1), "副标题");
    QStringList order;
    for (int r = 2; r < grid.rows(); ++r)
        order << grid.text(r, 1);
    EXPECT_EQ(order, QStringList({"b", "d", "a", "c"}));
}

TEST_F(GridModelTest, MergedBlocksMoveWithTheirRows) {
    addRows({"a\t3", "b\t1", "c\t2", "d\t2"});
    grid.merge(1, 2, 1, 3);                     // row "a": a block across columns
    grid.merge(3, 1, 4, 1);                     // rows "c" and "d": one block down
    // The block on c and d lasts because their values are equal and a stable sort keeps them next
    // to each other. Row "a" with the highest value goes to row 4 and takes its block across
    // columns along.
    grid.sort(2, GridSortOrder::Ascending);     // b, c, d, a: c and d stay together
    EXPECT_EQ(column(1), QStringList({"b", "c", "d", "a"}));
    EXPECT_EQ(grid.mergedBlock(4, 3), QRect(2, 4, 2, 1));
    EXPECT_EQ(grid.mergedBlock(2, 1), QRect(1, 2, 1, 2));
    EXPECT_EQ(grid.mergedBlock(1, 2), QRect(2, 1, 1, 1));

    grid.moveRow(4, 1);                         // a, b, c, d
    EXPECT_EQ(column(1), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(grid.mergedBlock(1, 2), QRect(2, 1, 2, 1));
    EXPECT_EQ(grid.mergedBlock(3, 1), QRect(1, 3, 1, 2));

    // Row "c" goes to the top while "d" stays at row 4. Their rows no longer touch, so no
    // rectangle can cover them and the block is dropped; only the one on row "a" is left.
    grid.moveRow(3, 1);                         // c, a, b, d: c and d parted
    EXPECT_EQ(column(1), QStringList({"c", "a", "b", "d"}));
    EXPECT_EQ(grid.mergedBlock(2, 2), QRect(2, 2, 2, 1));
    EXPECT_EQ(grid.mergedBlock(1, 1), QRect(1, 1, 1, 1));
    EXPECT_EQ(grid.merges().size(), 1u);
}

// IsGridNumber and the sort key must agree, with kind 1 standing for a number, or a column could
// be aligned one way and sorted another. Spaces around a number are allowed, but blanks alone are
// not a number, and neither are nan and inf.
TEST(GridNumberTest, OneRuleForAlignmentAndSorting) {
    const struct {
        const char *text;
        bool number;
    } cases[] = {{"12", true},   {" -3.5 ", true}, {"1e3", true},  {"", false},    {"  ", false},
                 {"12a", false}, {"Nan", false},   {"inf", false}, {"-inf", false}, {"款号", false}};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsGridNumber(text), c.number) << c.text;
        EXPECT_EQ(GridSortKey::of(text).kind == 1, c.number) << c.text;
    }
}

TEST_F(GridModelTest, CellChangeIsRaisedForWritesInCodeOnlyWhenTheTextChanges) {
    addRows({"a\tb"});
    QSignalSpy spy(&grid, &GridModel::cellChanged);
    grid.setText(1, 2, "c");
    grid.setText(1, 2, "c");
    grid.setTag(1, 2, "tag");
    grid.addItem("x\ty");
    // Of the four writes above only the first counts: the second repeats the same text, a tag is
    // not a text, and an appended row does not report its cells.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
}

TEST_F(GridModelTest, ActiveCellMovesWithLeaveAndChangeEvents) {
    for (int i = 0; i < 5; ++i)
        grid.addItem("x");
    // The starting cell is set before the spies exist, so they record the next move alone.
    grid.setActiveCell(1, 1);
    QSignalSpy leave(&grid, &GridModel::leaveCell);
    QSignalSpy changed(&grid, &GridModel::activeCellChanged);
    grid.setActiveCell(3, 2);
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_EQ(grid.activeCol(), 2);
    ASSERT_EQ(leave.count(), 1);
    // The signal carries the cell left and then the cell entered, each as row and column: from
    // (1,1) to (3,2). Setting the same cell again raises no further change.
    EXPECT_EQ(leave.at(0), QVariantList({1, 1, 3, 2}));
    ASSERT_EQ(changed.count(), 1);
    grid.setActiveCell(3, 2);
    EXPECT_EQ(changed.count(), 1);
    grid.setActiveCell(99, 1); // outside: nothing
    EXPECT_EQ(grid.activeRow(), 3);
}

TEST_F(GridModelTest, SelectionByRowOrCellGivesFirstAndLastRow) {
    for (int i = 0; i < 6; ++i)
        grid.addItem("x");
    grid.setSelectionMode(GridSelectionMode::ByRow);
    // The two corners may come in any order: rows 4 and 2 give 2 to 4. Selecting by row widens the
    // columns to 1 to 3, leaving the fixed column out, while the free mode below keeps the columns
    // asked for.
    grid.selectRange(4, 2, 2, 2);
    EXPECT_EQ(grid.selectionFirstRow(), 2);
    EXPECT_EQ(grid.selectionLastRow(), 4);
    EXPECT_EQ(grid.selectionFirstCol(), 1);
    EXPECT_EQ(grid.selectionLastCol(), 3);

    grid.setSelectionMode(GridSelectionMode::Free);
    grid.selectRange(5, 3, 5, 2);
    EXPECT_EQ(grid.selectionFirstRow(), 5);
    EXPECT_EQ(grid.selectionLastRow(), 5);
    EXPECT_EQ(grid.selectionFirstCol(), 2);

    // Rows 0 to 2 remain, so both the selection and the active cell on row 5 have to be pulled
    // back inside.
    grid.setRows(3); // cut back under the selection
    EXPECT_LE(grid.selectionLastRow(), 2);
    EXPECT_LE(grid.activeRow(), 2);
}

TEST_F(GridModelTest, ActiveCellScrollsIntoView) {
    grid.setDefaultRowHeight(20);
    // The viewport is 100 high and the rows 20, which leaves room for four data rows under the
    // header. Row 10 below the view becomes its last row, so the top is 7; row 3 above the view
    // becomes the top itself.
    grid.setViewportSize(QSize(200, 20 * 5)); // the header and four data rows
    for (int i = 0; i < 50; ++i)
        grid.addItem(QString::number(i + 1));
    EXPECT_EQ(grid.topRow(), 1);
    grid.setActiveCell(10, 1);
    EXPECT_EQ(grid.topRow(), 7); // rows 7 to 10 shown
    grid.setActiveCell(3, 1);
    EXPECT_EQ(grid.topRow(), 3);
    grid.setTopRow(1000);
    EXPECT_EQ(grid.topRow(), 47) << "the last page: rows 47 to 50";
    // The header does not scroll, so the lowest possible top row is 1.
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 1);
}

// A top row asked for below the last page stops there: rows above the top
// would be out of the view's reach, its scroll bar ending at the last page.
TEST_F(GridModelTest, TheTopRowStopsAtTheLastPage) {
    struct Case {
        const char *name;
        int dataRows;
        int viewportHeight; // 0: no view measured yet
        std::vector<int> hidden;
        int asked;
        int top;
    };
    // Four data rows fit into a height of 100. Of 20 rows the last page starts at 17, so asking
    // for 19 gives 17. With 18 and 19 hidden the last four visible rows are 15, 16, 17 and 20, so
    // it starts at 15. A height of 0 sets no limit.
    const Case cases[] = {
        {"every row fits", 3, 20 * 10, {}, 3, 1},
        {"the last page", 20, 20 * 5, {}, 19, 17},
        {"a row above the last page", 20, 20 * 5, {}, 10, 10},
        {"hidden rows take no room", 20, 20 * 5, {18, 19}, 20, 15},
        {"no viewport yet: any row", 3, 0, {}, 3, 3},
    };
    for (const Case &c : cases) {
        GridModel g;
        g.setCols(2);
        g.setRows(1);
        g.setDefaultRowHeight(20);
        g.setViewportSize(QSize(200, c.viewportHeight));
        for (int i = 0; i < c.dataRows; ++i)
            g.addItem(QString::number(i + 1));
        for (const int r : c.hidden)
            g.setRowHeight(r, 0);
        g.setTopRow(c.asked);
        EXPECT_EQ(g.topRow(), c.top) << c.name;
    }
}

// A hidden view keeps the viewport it measured before its box was sized; a
// grid filled then must scroll by the box it has now.
TEST_F(GridModelTest, ANewSizeStandsInForAViewportNotYetMeasured) {
    grid.setDefaultRowHeight(20);
    // Only 10 units would be left under the header with this measure, so going to row 12 would
    // scroll far down. The geometry set next is 260 high, exactly the header and twelve rows, and
    // has to count instead.
    grid.setViewportSize(QSize(100, 30)); // a view's first, unshown measure
    grid.setGeometry(QRect(0, 0, 200, 20 * 13));
    for (int i = 0; i < 12; ++i)
        grid.addItem(QString::number(i + 1));
    grid.setActiveCell(12, 1);
    EXPECT_EQ(grid.topRow(), 1) << "all twelve rows fit below the header";
    // A measure made after the geometry counts again: it has room for four data rows, so row 12
    // brings the top to 9.
    grid.setViewportSize(QSize(200, 20 * 5)); // the view shown and measured
    // The active cell is already on row 12, and setting the same cell again is no move. Going to
    // row 1 first makes the next call a real one.
    grid.setActiveCell(1, 1);
    grid.setActiveCell(12, 1);
    EXPECT_EQ(grid.topRow(), 9);
}

TEST_F(GridModelTest, RedrawOffHoldsRepaintsUntilRefresh) {
    QSignalSpy repaint(&grid, &GridModel::repaintNeeded);
    grid.setRedraw(false);
    grid.addItem("a");
    grid.setText(1, 1, "b");
    grid.setBackColour(1, 1, Qt::red);
    EXPECT_EQ(repaint.count(), 0);
    // Switching redraw on and refreshing give one repaint between them, however many changes were
    // held back. After that a change repaints at once.
    grid.setRedraw(true);
    grid.refresh();
    EXPECT_EQ(repaint.count(), 1);
    grid.setText(1, 1, "c");
    EXPECT_EQ(repaint.count(), 2);
}

TEST_F(GridModelTest, ProgressIsRaisedForLongOperations) {
    QSignalSpy spy(&grid, &GridModel::progress);
    grid.reportProgress(40, "导出");
    ASSERT_EQ(spy.count(), 1);
    // The percentage is the signal's second argument, although it is the first one of
    // reportProgress.
    EXPECT_EQ(spy.at(0).at(1).toInt(), 40);
}

TEST_F(GridModelTest, ManyCellsShareFewStylesAndStillReadBackPerCell) {
    for (int i = 0; i < 200; ++i)
        grid.addItem(QString::number(i));
    // Odd rows get one colour and even rows the other, so 600 cells share two looks.
    for (int r = 1; r < grid.rows(); ++r)
        grid.setBackColour(r, 1, r, 3, r % 2 ? QColor(255, 128, 128) : QColor(246, 244, 236));
    EXPECT_EQ(grid.backColour(7, 2), QColor(255, 128, 128));
    EXPECT_EQ(grid.backColour(8, 3), QColor(246, 244, 236));
    // One cell leaves a look it shares with many others. It has to get a look of its own; changing
    // the shared one would recolour (8,2) and all the other even rows.
    grid.setBackColour(8, 3, QColor(255, 255, 255));
    EXPECT_EQ(grid.backColour(8, 2), QColor(246, 244, 236));
    EXPECT_EQ(grid.backColour(8, 3), QColor(255, 255, 255));
}

TEST_F(GridModelTest, TheRevisionMovesWithWhatTheCellsHoldAndNotWithSelectionOrScrolling) {
    grid.setRows(6);
    // The cases run in turn on one grid, each starting from what the last one left, so their order
    // matters. The revision is read anew before each change, and only whether it differs
    // afterwards is compared.
    const struct {
        const char *change;
        std::function<void(GridModel &)> apply;
        bool moves;
    } cases[] = {
        {"text", [](GridModel &g) { g.setText(2, 2, "x"); }, true},
        {"same text", [](GridModel &g) { g.setText(1, 1, g.text(1, 1)); }, false},
        {"tag", [](GridModel &g) { g.setTag(2, 2, "k"); }, true},
        {"fore colour", [](GridModel &g) { g.setForeColour(2, 1, 2, 3, Qt::blue); }, true},
        {"font size", [](GridModel &g) { g.setFontSize(2, 2, 14); }, true},
        {"row height", [](GridModel &g) { g.setRowHeight(2, 38); }, true},
        {"insert", [](GridModel &g) { g.insertRows(2); }, true},
        {"remove", [](GridModel &g) { g.removeRows(2); }, true},
        {"move", [](GridModel &g) { g.moveRow(1, 3); }, true},
        {"append", [](GridModel &g) { g.addItem("a"); }, true},
        {"merge", [](GridModel &g) { g.merge(2, 1, 2, 3); }, true},
        {"sort", [](GridModel &g) { g.sort(1, GridSortOrder::Descending); }, true},
        {"default fore colour", [](GridModel &g) { g.setDefaultForeColour(Qt::red); }, true},
        {"active cell", [](GridModel &g) { g.setActiveCell(3, 2); }, false},
        {"selection", [](GridModel &g) { g.selectRange(1, 1, 3, 3); }, false},
        {"top row", [](GridModel &g) { g.setTopRow(3); }, false},
        {"geometry", [](GridModel &g) { g.setGeometry(QRect(1, 2, 300, 200)); }, false},
        {"redraw", [](GridModel &g) { g.setRedraw(false); g.setRedraw(true); g.refresh(); }, false},
    };
    for (const auto &c : cases) {
        const std::uint64_t before = grid.revision();
        c.apply(grid);
        EXPECT_EQ(grid.revision() != before, c.moves) << c.change;
    }
}

TEST_F(GridModelTest, RepeatedStyleChangesReadBackPerCellWhateverEachCellHeldBefore) {
    grid.setRows(4);
    // Three cells of a row start from different looks.
    grid.setBackColour(1, 1, Qt::red);
    grid.setBold(1, 2, true);
    // Colour and size change from round to round: black at 10.5, blue at 10.5, black at 14. The
    // last round is what the cells must read, while the red back colour and the bold cell set
    // before must come through all three.
    for (int round = 0; round < 3; ++round) {
        for (int r = 1; r <= 3; ++r) {
            grid.setForeColour(r, 1, r, 3, round % 2 ? QColor(0, 0, 192) : QColor(0, 0, 0));
            grid.setFontSize(r, 1, r, 3, round == 2 ? 14 : 10.5);
        }
    }
    EXPECT_EQ(grid.backColour(1, 1), QColor(Qt::red));
    EXPECT_TRUE(grid.bold(1, 2));
    EXPECT_FALSE(grid.bold(1, 3));
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(grid.foreColour(r, c), QColor(0, 0, 0)) << r << c;
            EXPECT_EQ(grid.fontSize(r, c), 14) << r << c;
        }
    }
    // A colour of another spec reads back as given, not as the RGB colour
    // of the same shade.
    const QColor hsv = QColor(0, 0, 192).toHsv();
    grid.setForeColour(2, 2, hsv);
    EXPECT_EQ(grid.foreColour(2, 2), hsv);
    EXPECT_EQ(grid.foreColour(2, 2).spec(), QColor::Hsv);
    grid.setForeColour(2, 3, QColor(0, 0, 192));
    EXPECT_EQ(grid.foreColour(2, 3).spec(), QColor::Rgb);
}

// Rows handed over whole, copied or taken, land as tab texts would: fields
// from column 1, the ones past the last column dropped, one layout change.
TEST_F(GridModelTest, AppendedRowsFillColumnsFromOneInOneLayoutChange) {
    const std::vector<QStringList> rows = {{"1", "衬衫", "45.6"}, {"2", "裤子", "12", "多余"}, {"3"}, {}};
    // The same rows go in twice, first copied from a list the caller keeps and then moved out of
    // it; the grid must look alike after both.
    for (const bool taken : {false, true}) {
        grid.setRows(1);
        // Made after the cut to one row, so the spy counts only the layout change of appendRows:
        // one for four rows.
        QSignalSpy layout(&grid, &GridModel::layoutChanged);
        std::vector<QStringList> handed = rows;
        if (taken)
            grid.appendRows(std::move(handed));
        else
            grid.appendRows(handed);
        EXPECT_EQ(layout.count(), 1) << taken;
        ASSERT_EQ(grid.rows(), 5) << taken;
        EXPECT_EQ(column(1), QStringList({"1", "2", "3", ""})) << taken;
        EXPECT_EQ(column(2), QStringList({"衬衫", "裤子", "", ""})) << taken;
        EXPECT_EQ(column(3), QStringList({"45.6", "12", "", ""})) << taken;
        EXPECT_EQ(grid.text(2, 0), "") << taken;
        // What was copied is still the caller's; what was taken is gone.
        EXPECT_EQ(handed.size(), rows.size());
        // Taking empties the inner lists but leaves the outer vector with its four entries. After
        // a copy the first list is still full.
        EXPECT_EQ(handed[0].isEmpty(), taken);
        grid.setText(1, 2, "改");
        EXPECT_EQ(rows[0][1], "衬衫");
    }
    grid.setRows(1);
    grid.appendRows(std::vector<QStringList>{});
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(GridModelTest, ASignalReachesWhoeverListensWhenItIsSent) {
    grid.setRows(3);
    grid.setText(1, 1, "before anyone listens");
    {
        // The spies are made after the first write and see only what follows. Leaving this scope
        // destroys them, which also breaks their connections.
        QSignalSpy changed(&grid, &GridModel::cellChanged);
        QSignalSpy active(&grid, &GridModel::activeCellChanged);
        QSignalSpy layout(&grid, &GridModel::layoutChanged);
        grid.setText(1, 2, "x");
        grid.setActiveCell(2, 2);
        grid.setRowHeight(1, 30);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(active.count(), 1);
        EXPECT_EQ(layout.count(), 1);
    }
    // Connections made and broken in every way leave the later ones working.
    int heard = 0;
    // The count follows three ways a listener can end. "a" is heard; "b" comes after an explicit
    // disconnect and is not. "c" is heard through a receiver object, whose destruction ends that
    // connection before "d". That makes two in all, and a new spy must still hear "e".
    const QMetaObject::Connection connection =
        QObject::connect(&grid, &GridModel::cellChanged, [&heard](int, int) { ++heard; });
    grid.setText(1, 1, "a");
    QObject::disconnect(connection);
    grid.setText(1, 1, "b");
    EXPECT_EQ(heard, 1);
    {
        QObject receiver;
        QObject::connect(&grid, &GridModel::cellChanged, &receiver, [&heard](int, int) { ++heard; });
        grid.setText(1, 1, "c");
    }
    grid.setText(1, 1, "d");
    EXPECT_EQ(heard, 2);
    QSignalSpy again(&grid, &GridModel::cellChanged);
    grid.setText(1, 1, "e");
    EXPECT_EQ(again.count(), 1);
}

} // namespace

namespace {

TEST_F(GridModelTest, ACopyHoldsWhatAnExportReadsAndLeavesTheSourceAlone) {
    addRows({"A01\t衬衫\t199", "B02\t长裤\t99", "C03\t外套\t299"});
    grid.setText(0, 1, QStringLiteral("款号"));
    grid.setTag(2, 3, QStringLiteral("12.5"));
    grid.setBackColour(1, 1, 1, 3, QColor(236, 233, 216));
    grid.setForeColour(3, 2, QColor(0, 0, 192));
    grid.setFontSize(1, 2, 14);
    grid.setBold(2, 1, true);
    grid.merge(2, 2, 3, 2);
    grid.setColumnWidth(1, 80);
    grid.setColumnWidth(2, 0);
    grid.setColumnCellType(3, GridCellType::CheckBox);
    grid.setColumnInputKind(3, GridInput::Number);
    grid.setRowHeight(2, 0);
    grid.setRowHeight(3, 40);
    grid.setDefaultRowHeight(28);
    grid.setHeldBottomRows(1);
    grid.addChart(1, 1);
    // The text form serves twice: as what the copy must equal, and later as proof that changes to
    // the copy did not reach the source.
    const QString shown = grid.describe();

    GridModel copy;
    // The copy starts larger than the source and with a block of its own, so anything copyFrom
    // fails to clear would show up in its text form.
    copy.setCols(9);
    copy.setRows(20);
    copy.merge(5, 5, 6, 6); // what an earlier use left goes
    copy.copyFrom(grid);

    EXPECT_EQ(copy.describe(), shown);
    EXPECT_EQ(copy.fontSize(1, 2), 14);
    EXPECT_TRUE(copy.bold(2, 1));
    EXPECT_FALSE(copy.bold(1, 1));
    EXPECT_EQ(copy.columnInputKind(3), GridInput::Number);
    EXPECT_EQ(copy.rowHeight(1), 28);
    EXPECT_EQ(copy.heldBottomRows(), 1);
    // The chart stays behind: the copy has none and the source keeps its own. The text forms were
    // equal all the same, so describe() does not list charts.
    EXPECT_TRUE(copy.charts().empty());
    ASSERT_EQ(grid.charts().size(), 1u);

    // The copy's own changes, looks included, stay in the copy.
    copy.setText(1, 1, QStringLiteral("改"));
    // The first row was coloured as a range, so its cells have one look in common. Recolouring one
    // cell of the copy must change neither its neighbour (1,2) nor the source.
    copy.setBackColour(1, 1, QColor(255, 0, 0));
    copy.setTag(2, 3, QString());
    copy.setRowHeight(2, 20);
    copy.removeRows(3);
    EXPECT_EQ(grid.describe(), shown);
    EXPECT_EQ(copy.backColour(1, 2), QColor(236, 233, 216));
}

} // namespace
