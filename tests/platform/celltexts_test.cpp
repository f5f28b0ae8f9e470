#include "platform/celltexts.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Storage = CellTexts::Storage;

QString cellText(int array, int cell) { return QStringLiteral("行%1列%2").arg(array).arg(cell); }

void fill(CellTexts &texts, int array) {
    for (std::size_t c = 0; c < texts.size(); ++c)
        texts[c] = cellText(array, static_cast<int>(c));
}

// Whether every cell still holds what fill wrote.
::testing::AssertionResult holds(const CellTexts &texts, int array, std::size_t cells) {
    if (texts.size() != cells)
        return ::testing::AssertionFailure() << "size " << texts.size() << ", expected " << cells;
    for (std::size_t c = 0; c < cells; ++c)
        if (texts[c] != cellText(array, static_cast<int>(c)))
            return ::testing::AssertionFailure() << "cell " << c << " holds " << texts[c].toStdString();
    return ::testing::AssertionSuccess();
}

TEST(CellTextsTest, EveryOperationKeepsTheTextsInEitherStorage) {
    for (const Storage storage : {Storage::Heap, Storage::ListBlock}) {
        SCOPED_TRACE(storage == Storage::Heap ? "heap" : "list block");
        CellTexts texts;
        texts.allocate(12, storage);
        EXPECT_EQ(texts.inBlock(), storage == Storage::ListBlock);
        for (std::size_t c = 0; c < texts.size(); ++c)
            EXPECT_TRUE(texts[c].isNull());
        fill(texts, 1);

        CellTexts copy(texts);
        EXPECT_FALSE(copy.inBlock()) << "a copy is the heap's";
        copy[3] = QStringLiteral("改");
        EXPECT_TRUE(holds(texts, 1, 12)) << "the copy's change stays in the copy";

        texts.resize(5);
        EXPECT_TRUE(holds(texts, 1, 5));
        texts.resize(8);
        EXPECT_EQ(texts.inBlock(), storage == Storage::ListBlock) << "growing within the first size stays in place";
        EXPECT_TRUE(texts[6].isNull()) << "a cell given up and taken again is empty";
        texts.resize(5);
        texts.resize(20);
        EXPECT_FALSE(texts.inBlock()) << "grown past its size, the array moves to the heap";
        for (std::size_t c = 0; c < 5; ++c)
            EXPECT_EQ(texts[c], cellText(1, static_cast<int>(c)));
        EXPECT_TRUE(texts[19].isNull());

        CellTexts moved(std::move(texts));
        EXPECT_EQ(texts.size(), 0u);
        EXPECT_EQ(moved[4], cellText(1, 4));
        moved = copy;
        EXPECT_EQ(moved[3], QStringLiteral("改"));
        moved = CellTexts();
        EXPECT_TRUE(moved.empty());
    }
}

TEST(CellTextsTest, ManyListArraysOverSeveralBlocksKeepTheirTexts) {
    // 40,000 rows of 12 cells fill several blocks; every other one goes and
    // as many come, spread over the blocks left.
    constexpr int Rows = 40000;
    std::vector<CellTexts> rows(Rows);
    for (int r = 0; r < Rows; ++r) {
        rows[static_cast<std::size_t>(r)].allocate(12, Storage::ListBlock);
        fill(rows[static_cast<std::size_t>(r)], r);
    }
    for (int r = 0; r < Rows; r += 2)
        rows[static_cast<std::size_t>(r)] = CellTexts();
    for (int r = 0; r < Rows; r += 2) {
        rows[static_cast<std::size_t>(r)].allocate(3 + r % 7, Storage::ListBlock);
        fill(rows[static_cast<std::size_t>(r)], -r);
    }
    for (int r = 0; r < Rows; ++r) {
        const CellTexts &row = rows[static_cast<std::size_t>(r)];
        ASSERT_TRUE(row.inBlock()) << r;
        ASSERT_TRUE(r % 2 == 0 ? holds(row, -r, static_cast<std::size_t>(3 + r % 7)) : holds(row, r, 12)) << r;
    }
}

TEST(CellTextsTest, ARowTooLongForABlockIsTheHeaps) {
    CellTexts texts;
    texts.allocate(5000, Storage::ListBlock);
    EXPECT_FALSE(texts.inBlock());
    fill(texts, 7);
    EXPECT_TRUE(holds(texts, 7, 5000));
}

TEST(CellTextsTest, ArraysOutliveTheThreadThatMadeThemAndGoOnAnother) {
    std::vector<CellTexts> made(500);
    std::thread maker([&made] {
        for (std::size_t r = 0; r < made.size(); ++r) {
            made[r].allocate(12, Storage::ListBlock);
            fill(made[r], static_cast<int>(r));
        }
    });
    maker.join(); // the maker's block in fill is let go as it ends
    for (std::size_t r = 0; r < made.size(); ++r) {
        ASSERT_TRUE(made[r].inBlock());
        ASSERT_TRUE(holds(made[r], static_cast<int>(r), 12)) << r;
    }
    std::thread dropper([taken = std::move(made)]() mutable { taken.clear(); });
    dropper.join();

    // Blocks given back are taken again whole.
    CellTexts again;
    again.allocate(12, Storage::ListBlock);
    fill(again, 9);
    EXPECT_TRUE(holds(again, 9, 12));
}

} // namespace
