#pragma once

#include "platform/gridchart.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class GridModel;
class QPainter;

// What a chart attached to a grid cell shows, read from the grid at the
// moment it is drawn: the labels of its data range's first row and the
// values of its second (the leading number of each text, an empty cell 0).
struct GridChartSeries {
    QString caption; // the series caption column's text, when the range has one
    QString name;    // the series' own name (the legend)
    QStringList labels;
    std::vector<double> values;
};
GridChartSeries ReadGridChartSeries(const GridModel &grid, const GridChart &chart);

// A column chart over the rectangle: the chart's colours for its area,
// its plot and its bars, a value axis with its zero line, the labels
// under their bars (every k-th when they would overlap), the caption above
// and the name as the legend. The painter's font is used for the texts.
void PaintGridChart(QPainter &painter, const GridModel &grid, const GridChart &chart, const QRect &rect);
