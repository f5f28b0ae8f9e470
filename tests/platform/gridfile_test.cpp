/*
 * Checks that a grid saved to a file comes back with its counts, texts and cell types, and that a
 * file which cannot be accepted leaves an empty grid. FileBytes builds files byte by byte, so a
 * case can break one rule at a time. Grids that load are mostly filled by fillEarlier first, which
 * exposes contents surviving a load; expectEmpty then tests for the single blank cell a refused
 * load must leave.
 */
#include "platform/gridmodel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bytes of a grid file, put together by hand.
struct FileBytes {
    // The eight leading bytes of a grid file; after them come row count, column count and cell
    // count, then the cells.
    QByteArray data = "ORLGRID1";
    // Lowest byte first, whatever the machine's own order: 400 is 0x190 and is appended as 90 01
    // 00 00. Returning the object lets calls be chained.
    FileBytes &u32(quint32 v) {
        for (int i = 0; i < 4; ++i)
            data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    FileBytes &u8(quint8 v) {
        data.append(static_cast<char>(v));
        return *this;
    }
    FileBytes &text(const QByteArray &bytes) {
        // The length counts encoded bytes, not characters, so a Chinese character usually adds
        // three.
        u32(static_cast<quint32>(bytes.size()));
        data.append(bytes);
        return *this;
    }
    FileBytes &cell(quint32 row, quint32 col, quint8 type, const QByteArray &bytes) {
        return u32(row).u32(col).u8(type).text(bytes);
    }
};

class GridFileTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("T.CEL")) const { return dir.filePath(name); }
    void write(const QByteArray &bytes, const QString &name = QStringLiteral("T.CEL")) const {
        // The QFile is local, so it is closed and its bytes are flushed before the caller loads
        // the same path.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A grid with something of an earlier use in it.
    void fillEarlier(GridModel &grid) {
        grid.setCols(5);
        grid.addItem("旧\t旧");
        grid.merge(1, 1, 1, 2);
        grid.setColumnWidth(2, 0);
        grid.setBackColour(1, 1, Qt::red);
    }
    void expectEmpty(const GridModel &grid, const char *why) {
        EXPECT_EQ(grid.rows(), 1) << why;
        EXPECT_EQ(grid.cols(), 1) << why;
        EXPECT_EQ(grid.text(0, 0), "") << why;
        EXPECT_TRUE(grid.merges().empty()) << why;
    }
    // QTemporaryDir removes the folder with the fixture, so no test finds the files of another.
    QTemporaryDir dir;
};

TEST_F(GridFileTest, CountsTextsAndCellTypesComeBackAndNothingOfTheEarlierUse) {
    GridModel written;
    written.setCols(5);
    written.setRows(4);
    written.setText(0, 1, "权限");
    written.setText(1, 1, "员工资料");
    written.setText(1, 2, "a\tb\nc \"引号\"");
    written.setText(1, 3, "0");
    written.setCellType(1, 3, GridCellType::CheckBox);
    written.setCellType(2, 4, GridCellType::Button); // a typed cell without text
    // This character takes three bytes in UTF-8, so the cell holds 15000 bytes: a long text that
    // must still load.
    written.setText(3, 4, QString(5000, u'长'));
    written.setBackColour(1, 1, Qt::blue); // the look is not part of the file
    ASSERT_TRUE(written.saveToFile(path()));

    GridModel read;
    fillEarlier(read);
    ASSERT_TRUE(read.loadFromFile(path()));
    EXPECT_EQ(read.rows(), 4);
    EXPECT_EQ(read.cols(), 5);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(read.text(r, c), written.text(r, c)) << r << "," << c;
            EXPECT_EQ(read.cellType(r, c), written.cellType(r, c)) << r << "," << c;
        }
    }
    EXPECT_TRUE(read.merges().empty());
    // A fresh model supplies the expected look, since the hidden column and the red cell of
    // fillEarlier must be back at their defaults.
    EXPECT_EQ(read.columnWidth(2), GridModel().columnWidth(1));
    EXPECT_EQ(read.backColour(1, 1), GridModel().backColour(1, 1));
}

TEST_F(GridFileTest, AMissingOrMalformedFileGivesFalseAndAnEmptyGrid) {
    GridModel valid;
    valid.setCols(3);
    valid.setRows(2);
    valid.setText(1, 1, "员工");
    valid.setText(1, 2, "0");
    valid.setCellType(1, 2, GridCellType::CheckBox);
    ASSERT_TRUE(valid.saveToFile(path("valid.CEL")));
    QFile validFile(path("valid.CEL"));
    ASSERT_TRUE(validFile.open(QIODevice::ReadOnly));
    // One intact file serves two checks: with a byte added it must be refused, and so must each
    // shorter piece of it.
    const QByteArray good = validFile.readAll();

    // Indexes count from 0, so in a grid of 2 rows and 3 columns row 2 and column 3 are already
    // outside. A 1 by 2 grid has two cells, so a count of 3 is refused; the overlong text
    // announces 400 bytes with none behind them.
    const struct {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"another format", QByteArray("PK\x03\x04 not ours")},
        {"no rows", FileBytes().u32(0).u32(3).u32(0).data},
        {"too many rows", FileBytes().u32(70000).u32(3).u32(0).data},
        {"too many columns", FileBytes().u32(2).u32(5000).u32(0).data},
        {"more cells than the grid has", FileBytes().u32(1).u32(2).u32(3).data},
        {"a cell outside the rows", FileBytes().u32(2).u32(3).u32(1).cell(2, 1, 0, "x").data},
        {"a cell outside the columns", FileBytes().u32(2).u32(3).u32(1).cell(1, 3, 0, "x").data},
        {"an unknown cell type", FileBytes().u32(2).u32(3).u32(1).cell(1, 1, 9, "x").data},
        {"a text longer than the file", FileBytes().u32(2).u32(3).u32(1).u32(1).u32(1).u8(0).u32(400).data},
        {"a text beyond the limit", FileBytes().u32(2).u32(3).u32(1).cell(1, 1, 0, QByteArray(200000, 'x')).data},
        {"a cell twice", FileBytes().u32(2).u32(3).u32(2).cell(1, 1, 0, "a").cell(1, 1, 0, "b").data},
        {"not UTF-8", FileBytes().u32(2).u32(3).u32(1).cell(1, 1, 0, "\xff\xfe").data},
        {"bytes after the last cell", good + "x"},
    };
    for (const auto &c : cases) {
        write(c.bytes);
        GridModel grid;
        fillEarlier(grid);
        EXPECT_FALSE(grid.loadFromFile(path())) << c.why;
        expectEmpty(grid, c.why);
    }
    // Cut anywhere, the file is refused.
    for (qsizetype size = 0; size < good.size(); ++size) {
        write(good.left(size));
        GridModel grid;
        EXPECT_FALSE(grid.loadFromFile(path())) << size;
    }
    GridModel missing;
    // The grid is emptied even when there is no file to open, so a caller never goes on with the
    // rows of an earlier use.
    fillEarlier(missing);
    EXPECT_FALSE(missing.loadFromFile(path("none.CEL")));
    expectEmpty(missing, "missing file");
}

TEST_F(GridFileTest, SavingIntoAMissingFolderFails) {
    GridModel grid;
    // The parent folder does not exist, and saving reports failure instead of creating it.
    EXPECT_FALSE(grid.saveToFile(dir.filePath("无/T.CEL")));
}

} // namespace
