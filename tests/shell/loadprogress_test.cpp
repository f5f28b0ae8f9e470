/*
 * Checks the arithmetic of the load bar by feeding row counts into LoadProgress, whose step()
 * tells whether the whole percent has just grown and whose percent() gives the value to show.
 */
#include "shell/loginlogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The percents the bar shows while the rows of a load are read.
std::vector<int> shownPercents(std::int64_t steps, std::int64_t rows) {
    LoadProgress progress(steps);
    std::vector<int> shown;
    for (std::int64_t row = 1; row <= rows; ++row)
        if (progress.step())
            shown.push_back(progress.percent());
    return shown;
}

TEST(LoadProgressTest, ALargeLoadMovesTheBarAHundredTimesByWholePercents) {
    const std::vector<int> shown = shownPercents(1000000, 1000000);
    ASSERT_EQ(shown.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], i + 1);
}

// The percent is row * 100 / steps rounded down. With 3 steps the bar shows 33, 66 and 100, so one
// move may jump several percents; with 250 steps rows 1 and 2 give 0 and row 3 makes the first
// move.
TEST(LoadProgressTest, EachMoveShowsTheWholePercentOfTheRowsRead) {
    for (const std::int64_t steps : {1LL, 3LL, 50LL, 99LL, 100LL, 101LL, 250LL, 300729LL}) {
        LoadProgress progress(steps);
        int last = 0;
        int moves = 0;
        for (std::int64_t row = 1; row <= steps; ++row) {
            const bool moved = progress.step();
            const int expected = static_cast<int>(row * 100 / steps);
            EXPECT_EQ(progress.percent(), expected) << steps << " steps, row " << row;
            EXPECT_EQ(moved, expected > last) << steps << " steps, row " << row;
            moves += moved;
            last = progress.percent();
        }
        EXPECT_EQ(last, 100);
        EXPECT_EQ(moves, std::min<std::int64_t>(steps, 100)) << steps;
    }
}

TEST(LoadProgressTest, TheTwentySpareStepsLeaveTheBarJustShortAndExtraRowsStopAtTheEnd) {
    // The login counts the cached rows and twenty more.
    const std::vector<int> shown = shownPercents(1000 + 20, 1000);
    // 1000 * 100 / 1020 is 98.03, cut to 98.
    EXPECT_EQ(shown.back(), 98);
    const std::vector<int> over = shownPercents(10, 25);
    EXPECT_EQ(over.back(), 100);
    EXPECT_EQ(over.size(), 10u) << "rows past the count move the bar no further";
    // With a count of 0 the first row goes straight to 100 and the other four report no move.
    EXPECT_TRUE(shownPercents(0, 5).size() == 1 && shownPercents(0, 5).back() == 100) << "no count: one move to the end";
}

} // namespace
