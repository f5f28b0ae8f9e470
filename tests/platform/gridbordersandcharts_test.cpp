/*
 * Checks the lines and charts a GridModel attaches to cells, and how both follow rows as the grid
 * is edited. The fixture fills rows 1 to 5 with "a" to "e" and the values 1 to 5, below a header
 * at row 0, so a row can be recognised by its text after a move. Line tests read cells through
 * sides(); chart tests fetch a copy, change it and hand it back with setChart. Indexes are then
 * compared after inserting, removing, moving, sorting and cutting rows or columns.
 */
#include "platform/gridmodel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class GridExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCols(5);
        for (const char *row : {"a\t1", "b\t2", "c\t3", "d\t4", "e\t5"})
            grid.addItem(QString::fromUtf8(row));
    }
    // The four sides of a cell as "LTBR" with the line style digits.
    QString sides(int row, int col) const {
        QString out;
        // The digit order is left, top, bottom, right, not clockwise, and the expected strings
        // below depend on it: "0010" is a cell with a thin bottom line.
        for (GridEdge side : {GridEdge::Left, GridEdge::Top, GridEdge::Bottom, GridEdge::Right})
            out += QString::number(static_cast<int>(grid.borderLine(row, col, side)));
        return out;
    }
    GridModel grid;
};

// A line between two cells is kept once, on the upper or the left one. InsideHorizontal therefore
// gives "0010" to rows 1 and 2 of the range and nothing to row 3, whose bottom is the outer edge.
TEST_F(GridExtrasTest, EachEdgeOfARangeLinesTheCellsOnIt) {
    const struct {
        GridEdge edge;
        // sides of the cells (1,1), (1,3), (2,2), (3,1), (3,3) of the range 1..3 x 1..3
        const char *expected[5];
    } cases[] = {
        {GridEdge::Left, {"1000", "0000", "0000", "1000", "0000"}},
        {GridEdge::Top, {"0100", "0100", "0000", "0000", "0000"}},
        {GridEdge::Bottom, {"0000", "0000", "0000", "0010", "0010"}},
        {GridEdge::Right, {"0000", "0001", "0000", "0000", "0001"}},
        {GridEdge::InsideHorizontal, {"0010", "0010", "0010", "0000", "0000"}},
        {GridEdge::InsideVertical, {"0001", "0000", "0001", "0001", "0000"}},
    };
    // Row and column pairs in the same order as the five strings of expected; index i ties the two
    // together.
    const int cells[5][2] = {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}};
    for (const auto &c : cases) {
        grid.setBorderEdge(1, 1, 3, 3, c.edge, GridLineStyle::Thin);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sides(cells[i][0], cells[i][1]), c.expected[i]) << static_cast<int>(c.edge) << " cell " << i;
        // Clearing all six edges lets the next case start without lines, so its strings show one
        // edge alone.
        for (GridEdge edge : {GridEdge::Left, GridEdge::Top, GridEdge::Bottom, GridEdge::Right,
                              GridEdge::InsideHorizontal, GridEdge::InsideVertical})
            grid.setBorderEdge(1, 1, 3, 3, edge, GridLineStyle::None);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sides(cells[i][0], cells[i][1]), "0000");
    }
    EXPECT_EQ(sides(4, 1), "0000"); // outside the range
}

TEST_F(GridExtrasTest, LinesKeepTheirStyleSideBySideAndMoveWithTheRow) {
    grid.setBorderEdge(2, 1, 2, 4, GridEdge::Top, GridLineStyle::Thin);
    grid.setBorderEdge(2, 1, 2, 4, GridEdge::Bottom, GridLineStyle::Thick);
    grid.setBorderEdge(2, 4, 2, 4, GridEdge::Right, GridLineStyle::Dotted);
    // No left line, thin top (1), thick bottom (2) and dotted right (3): three separate calls add
    // up on cell (2,4), each leaving the other sides as they were.
    EXPECT_EQ(sides(2, 4), "0123");
    grid.sort(2, GridSortOrder::Descending); // "b" goes to row 4
    EXPECT_EQ(grid.text(4, 1), "b");
    EXPECT_EQ(sides(4, 4), "0123");
    EXPECT_EQ(sides(2, 4), "0000");
    grid.setBorderEdge(4, 1, 4, 4, GridEdge::Bottom, GridLineStyle::None);
    EXPECT_EQ(sides(4, 4), "0103");
}

TEST_F(GridExtrasTest, AChartIsFetchedRepointedAndReplaced) {
    EXPECT_FALSE(grid.chart(5, 1).has_value());
    // The spy is made before addChart, so the count of at least two further down covers both
    // adding the chart and setting it.
    QSignalSpy repaint(&grid, &GridModel::repaintNeeded);
    grid.addChart(5, 1);
    ASSERT_TRUE(grid.chart(5, 1).has_value());
    EXPECT_FALSE(grid.chart(5, 1)->hasData());
    // This is a copy. Changing it does nothing to the grid until setChart finds the chart attached
    // at the copy's own row and column.
    GridChart chart = *grid.chart(5, 1);
    // The arguments are labels row, first column, values row, last column, as the four fields read
    // back below show.
    chart.setDataRange(0, 1, 1, 3);
    chart.captionColumn = true;
    chart.seriesName = "名称";
    ASSERT_TRUE(grid.setChart(chart));
    EXPECT_GE(repaint.count(), 2);
    const GridChart back = *grid.chart(5, 1);
    EXPECT_EQ(back.labelsRow, 0);
    EXPECT_EQ(back.valuesRow, 1);
    EXPECT_EQ(back.firstCol, 1);
    EXPECT_EQ(back.lastCol, 3);
    EXPECT_EQ(back.seriesName, "名称");
    grid.addChart(5, 1); // a new chart takes the old one's place
    EXPECT_EQ(grid.charts().size(), 1u);
    EXPECT_FALSE(grid.chart(5, 1)->hasData());
    chart.row = 4;
    EXPECT_FALSE(grid.setChart(chart)); // nothing attached there
    grid.addChart(9, 1);                // outside the grid
    EXPECT_EQ(grid.charts().size(), 1u);
    grid.removeChart(5, 1);
    EXPECT_TRUE(grid.charts().empty());
}

TEST_F(GridExtrasTest, AChartAndItsDataRowsMoveWithTheirRowsAndGoWithTheAnchorRow) {
    const auto attach = [this](int row, int labels, int values) {
        grid.addChart(row, 1);
        GridChart chart = *grid.chart(row, 1);
        chart.setDataRange(labels, 1, values, 3);
        grid.setChart(chart);
    };
    attach(5, 2, 3);
    // Two rows go in above, so the anchor moves from 5 to 7, the labels from 2 to 4 and the values
    // from 3 to 5.
    grid.insertRows(1, 2); // above everything
    ASSERT_EQ(grid.charts().size(), 1u);
    EXPECT_EQ(grid.charts()[0].row, 7);
    EXPECT_EQ(grid.charts()[0].labelsRow, 4);
    EXPECT_EQ(grid.charts()[0].valuesRow, 5);
    grid.removeRows(1, 2);
    EXPECT_EQ(grid.charts()[0].row, 5);
    EXPECT_EQ(grid.charts()[0].labelsRow, 2);

    // Rows 1 to 4 each slip down by one to make room, which takes the labels from 2 to 3 and the
    // values from 3 to 4.
    grid.moveRow(5, 1); // the chart's row moves to the top
    EXPECT_EQ(grid.charts()[0].row, 1);
    EXPECT_EQ(grid.charts()[0].labelsRow, 3);
    EXPECT_EQ(grid.charts()[0].valuesRow, 4);

    grid.removeRows(4, 1); // a data row goes: the chart stays without data
    ASSERT_EQ(grid.charts().size(), 1u);
    EXPECT_EQ(grid.charts()[0].valuesRow, -1);
    EXPECT_FALSE(grid.charts()[0].hasData());

    grid.removeRows(1, 1); // the anchor row goes: the chart with it
    EXPECT_TRUE(grid.charts().empty());
}

TEST_F(GridExtrasTest, CuttingTheRowOrColumnCountTakesTheChartAway) {
    grid.addChart(5, 3);
    // The fixture already has six rows, 0 to 5, so this cuts nothing; five rows end at index 4 and
    // the chart on row 5 goes.
    grid.setRows(6);
    EXPECT_EQ(grid.charts().size(), 1u);
    grid.setRows(5); // the strip's "row count 1, then 3"
    EXPECT_TRUE(grid.charts().empty());

    grid.addChart(4, 3);
    GridChart chart = *grid.chart(4, 3);
    chart.setDataRange(0, 1, 1, 4);
    grid.setChart(chart);
    // Columns 0 to 3 remain: the anchor in column 3 still fits, while the data range is trimmed
    // from 4 to 3. With three columns the anchor itself is cut.
    grid.setCols(4);
    ASSERT_EQ(grid.charts().size(), 1u);
    EXPECT_EQ(grid.charts()[0].lastCol, 3);
    grid.setCols(3);
    EXPECT_TRUE(grid.charts().empty());
}

TEST_F(GridExtrasTest, SortingCarriesTheChartWithItsRow) {
    grid.addChart(1, 2); // row "a", value 1
    // Descending by value puts 1 last, so row "a" goes from 1 to 5 and its chart with it.
    grid.sort(2, GridSortOrder::Descending);
    EXPECT_EQ(grid.text(5, 1), "a");
    ASSERT_EQ(grid.charts().size(), 1u);
    EXPECT_EQ(grid.charts()[0].row, 5);
}

} // namespace
