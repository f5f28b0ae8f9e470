#pragma once

#include <QColor>
#include <QString>

// A chart attached to a cell of a grid. The view draws it over the merged
// block that holds the cell; its data lie in the grid itself: a row of
// labels over a row of values, between two columns, whether those rows and
// columns are hidden or not. The anchor and the data rows move with their
// rows as merged blocks do; the chart goes with its row. It is never
// exported or printed.
struct GridChart {
    int row = 0; // the cell it is attached to
    int col = 0;
    // The data range (labelsRow, firstCol)-(valuesRow, lastCol); -1 while
    // unset, or after one of its rows was removed.
    int labelsRow = -1;
    int valuesRow = -1;
    int firstCol = -1;
    int lastCol = -1;
    // The range's first column names the series; the categories follow it.
    bool captionColumn = false;
    QString seriesName;
    QColor backColour;   // the chart's area
    QColor plotColour;   // the area behind the bars
    QColor seriesColour; // the bars

    void setDataRange(int row1, int col1, int row2, int col2) {
        labelsRow = row1;
        firstCol = col1;
        valuesRow = row2;
        lastCol = col2;
    }
    bool hasData() const { return labelsRow >= 0 && valuesRow >= 0 && firstCol >= 0 && lastCol >= firstCol; }
};
