/*
 * Checks that a row of cell texts reads the same whether it is held as a list row, laid from one
 * tab-separated text, or as an array of its own. A row made by listRow is compared with fieldText
 * through readsAsLaid, which computes the expected text again from the row and cell numbers, so no
 * copy of the data is kept. The tests then change, copy, move, drop and refill rows, also across
 * threads, and look for texts that were lost or mixed up.
 */
#include "platform/celltexts.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QString cellText(int row, int cell) { return QStringLiteral("行%1列%2").arg(row).arg(cell); }

// Cells 5, 10 and so on are empty, so rows also cover fields with no text between two tabs.
QString fieldText(int row, int cell) { return cell % 5 == 0 ? QString() : cellText(row, cell); }

// A list row of cells 1..fields, as a list lays it from its tab-separated
// text; an empty field for every fifth.
CellTexts listRow(int row, int fields) {
    QString tabText;
    // Each entry is the offset just past a field, before the next tab. In row 1 the first field
    // takes four units and ends at 4, the second ends at 9; the empty fifth ends at 20, right
    // where it starts.
    std::vector<qsizetype> ends;
    for (int c = 1; c <= fields; ++c) {
        if (c > 1)
            tabText += u'\t';
        tabText += fieldText(row, c);
        ends.push_back(tabText.size());
    }
    CellTexts texts;
    texts.setListRow(tabText, ends.data(), static_cast<qsizetype>(ends.size()));
    return texts;
}

// Whether cells 1..fields read as laid, cell 0 empty.
::testing::AssertionResult readsAsLaid(const CellTexts &texts, int row, int fields) {
    // Cell 0 exists besides the laid fields, hence one more cell than fields.
    if (texts.size() != static_cast<std::size_t>(fields) + 1)
        return ::testing::AssertionFailure() << "size " << texts.size();
    if (!texts.at(0).isEmpty())
        return ::testing::AssertionFailure() << "cell 0 holds " << texts.at(0).toStdString();
    for (int c = 1; c <= fields; ++c) {
        const QString cell = texts.at(static_cast<std::size_t>(c));
        if (cell != fieldText(row, c))
            return ::testing::AssertionFailure() << "cell " << c << " holds " << cell.toStdString();
        // This reads the unit just past the text, which code taking the text as a zero-terminated
        // string relies on.
        if (!cell.isEmpty() && cell.utf16()[cell.size()] != 0)
            return ::testing::AssertionFailure() << "cell " << c << " is not ended by a zero unit";
    }
    return ::testing::AssertionSuccess();
}

TEST(CellTextsTest, AListRowReadsItsFieldsAndBecomesAnArrayOnItsFirstChange) {
    CellTexts row = listRow(1, 11);
    ASSERT_TRUE(row.isListRow());
    EXPECT_TRUE(readsAsLaid(row, 1, 11));

    QString read = row.at(3);
    // Appending detaches the string read from the row, so the row must still show the old text.
    read.append(u'加');
    EXPECT_TRUE(readsAsLaid(row, 1, 11)) << "a text read and changed leaves the block alone";

    CellTexts copy(row);
    EXPECT_FALSE(copy.isListRow());
    EXPECT_TRUE(readsAsLaid(copy, 1, 11));

    // Writing through the index operator is what turns the list row into an array; the reads
    // through at() before it left the form alone.
    row[4] = QStringLiteral("改");
    EXPECT_FALSE(row.isListRow());
    EXPECT_EQ(row.at(4), QStringLiteral("改"));
    EXPECT_EQ(row.at(3), cellText(1, 3));
    EXPECT_TRUE(readsAsLaid(copy, 1, 11)) << "the copy keeps its own cells";

    CellTexts other = listRow(2, 6);
    // The row has seven cells, 0 to 6, so growing it to nine adds cells 7 and 8 as null strings.
    other.resize(9);
    EXPECT_FALSE(other.isListRow());
    EXPECT_EQ(other.at(6), cellText(2, 6));
    EXPECT_TRUE(other.at(8).isNull());
    other.resize(3);
    EXPECT_EQ(other.size(), 3u);
    EXPECT_EQ(other.at(2), cellText(2, 2));

    CellTexts moved(std::move(copy));
    // The moved-from row is read on purpose: a move must leave it empty, not merely unspecified.
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(readsAsLaid(moved, 1, 11));
    moved = CellTexts();
    EXPECT_TRUE(moved.empty());
}

TEST(CellTextsTest, ATextReadFromAListRowOutlivesTheRow) {
    QString read;
    {
        CellTexts row = listRow(7, 4);
        // The row is destroyed at the end of this scope while the string lives on, so the text
        // must stay valid without its row.
        read = row.at(2);
    }
    EXPECT_EQ(read, cellText(7, 2));
    read.append(QStringLiteral("后"));
    EXPECT_EQ(read, cellText(7, 2) + QStringLiteral("后"));
}

TEST(CellTextsTest, ManyListRowsOverSeveralRecordBlocksKeepTheirTexts) {
    // 60,000 rows of 11 fields fill more than one block of records; every
    // other one goes and as many come in the room left.
    constexpr int Rows = 60000;
    std::vector<CellTexts> rows(Rows);
    for (int r = 0; r < Rows; ++r)
        rows[static_cast<std::size_t>(r)] = listRow(r, 11);
    for (int r = 0; r < Rows; r += 2)
        rows[static_cast<std::size_t>(r)] = CellTexts();
    // The new rows have 3 to 9 fields, fewer than the 11 they replace: row 4 gets 7. The odd rows
    // between them stay untouched, so a text laid over a neighbour's shows up in the final pass.
    for (int r = 0; r < Rows; r += 2)
        rows[static_cast<std::size_t>(r)] = listRow(r, 3 + r % 7);
    for (int r = 0; r < Rows; ++r) {
        const CellTexts &row = rows[static_cast<std::size_t>(r)];
        ASSERT_TRUE(row.isListRow()) << r;
        ASSERT_TRUE(readsAsLaid(row, r, r % 2 == 0 ? 3 + r % 7 : 11)) << r;
    }
}

// At 1000 fields setListRow falls back to an array, and callers see no difference except through
// isListRow().
TEST(CellTextsTest, ARowOfVeryManyFieldsIsAnArrayOfItsOwn) {
    const CellTexts row = listRow(3, 1000);
    EXPECT_FALSE(row.isListRow());
    EXPECT_TRUE(readsAsLaid(row, 3, 1000));
}

TEST(CellTextsTest, RowsOutliveTheThreadThatMadeThemAndGoOnAnother) {
    std::vector<CellTexts> made(500);
    std::thread maker([&made] {
        for (std::size_t r = 0; r < made.size(); ++r)
            made[r] = listRow(static_cast<int>(r), 11);
    });
    maker.join(); // the maker's blocks in fill are let go as it ends
    for (std::size_t r = 0; r < made.size(); ++r) {
        ASSERT_TRUE(made[r].isListRow());
        ASSERT_TRUE(readsAsLaid(made[r], static_cast<int>(r), 11)) << r;
    }
    // The rows are moved into the lambda so that they are destroyed on this second thread; it is
    // mutable because clear() changes the captured vector.
    std::thread dropper([taken = std::move(made)]() mutable { taken.clear(); });
    dropper.join();

    // Blocks given back are taken again whole.
    const CellTexts again = listRow(9, 5);
    EXPECT_TRUE(readsAsLaid(again, 9, 5));
}

TEST(CellTextsTest, AHeapArrayGrowsAndShrinksKeepingItsTexts) {
    CellTexts texts;
    texts.allocate(4);
    for (std::size_t c = 0; c < 4; ++c)
        texts[c] = cellText(0, static_cast<int>(c));
    texts.resize(40);
    // Shrinking to two cells has to discard the old texts of cells 2 and 3. Growing again must
    // then show cell 2 empty, not its earlier text.
    texts.resize(2);
    texts.resize(6);
    const QStringList cells{texts.at(0), texts.at(1), texts.at(2), texts.at(5)};
    EXPECT_EQ(cells, (QStringList{cellText(0, 0), cellText(0, 1), QString(), QString()}));
    EXPECT_FALSE(texts.isListRow());
}

} // namespace
