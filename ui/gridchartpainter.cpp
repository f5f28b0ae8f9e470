/*
 * Reads a chart's one series out of two grid rows and draws it as bars with a value axis, labels,
 * caption and legend. PaintGridChart reads the series anew at each paint, so the drawing follows
 * the grid's texts without being told of changes. Its steps depend on each other: the value range
 * gives the step, the step the ticks, the widest tick text the plot's left margin, and only then
 * can a value become a pixel. Grid lines and bars share that one mapping, so they agree.
 */
#include "ui/gridchartpainter.h"

#include "core/numbers.h"
#include "platform/gridmodel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

// Without data only the name is filled, and the painter still draws an empty plot from 0 to 1 with
// its legend.
GridChartSeries ReadGridChartSeries(const GridModel &grid, const GridChart &chart) {
    GridChartSeries series;
    series.name = chart.seriesName;
    if (!chart.hasData())
        return series;
    int first = chart.firstCol;
    // The caption's column is taken off the front, or its text would become a bar: columns 2 to 5
    // with a caption give bars for 3 to 5.
    if (chart.captionColumn) {
        series.caption = grid.text(chart.valuesRow, first).trimmed();
        ++first;
    }
    // The range may reach past a grid that has become narrower, so it is cut at the grid's last
    // column. Labels and values grow together and share their index.
    for (int c = first; c <= chart.lastCol && c < grid.cols(); ++c) {
        series.labels << grid.text(chart.labelsRow, c);
        series.values.push_back(Val(grid.text(chart.valuesRow, c)));
    }
    return series;
}

namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the span into
// about five parts.
double niceStep(double span) {
    // No values, or only zeros, give a span of 0, whose logarithm is no finite number.
    if (span <= 0)
        return 1;
    // A span of 12 gives raw 2.4 and magnitude 1, so the step is 2.5; a span of 37 gives 7.4 and
    // the step 10.
    const double raw = span / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= factor * magnitude)
            return factor * magnitude;
    // Reached only when rounding in the logarithm leaves raw a little above ten magnitudes.
    return 10 * magnitude;
}

} // namespace

void PaintGridChart(QPainter &painter, const GridModel &grid, const GridChart &chart, const QRect &rect) {
    if (rect.width() < 4 || rect.height() < 4)
        return;
    GridChartSeries series = ReadGridChartSeries(grid, chart);
    // A text such as "1e999" must not break the scale.
    for (double &v : series.values)
        v = std::isfinite(v) ? std::clamp(v, -1e300, 1e300) : 0;
    const QColor back = chart.backColour.isValid() ? chart.backColour : QColor(236, 233, 216);
    const QColor plot = chart.plotColour.isValid() ? chart.plotColour : QColor(255, 255, 255);
    const QColor bars = chart.seriesColour.isValid() ? chart.seriesColour : QColor(0, 0, 0);

    painter.save();
    painter.fillRect(rect, back);
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height();

    // Value range, always with the zero line inside.
    double low = 0;
    double high = 0;
    for (const double v : series.values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Both ends move out to whole steps. Values -4 and 12 have a span of 16 and a step of 5, so
    // the axis runs from -5 to 15.
    const double step = niceStep(high - low);
    low = std::floor(low / step) * step;
    // At least one step of height is kept, because yOf divides by high - low.
    high = std::max(std::ceil(high / step) * step, low + step);
    std::vector<double> ticks;
    // Half a step of slack keeps the top tick when rounding puts it just past high.
    for (int i = 0; i < 20 && low + i * step <= high + step / 2; ++i) {
        const double t = low + i * step;
        // A tick that rounding leaves beside zero becomes exactly 0, for its text and for the
        // colour test below.
        ticks.push_back(std::abs(t) < step / 1e6 ? 0 : t);
    }
    int axisWidth = 0;
    for (const double t : ticks)
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(NumberText(t)));

    const int top = rect.top() + (series.caption.isEmpty() && series.name.isEmpty() ? 8 : line + 8);
    const QRect plotRect(QPoint(rect.left() + axisWidth + 12, top), QPoint(rect.right() - 12, rect.bottom() - line - 8));
    // Long axis texts can use up a small rectangle; then only the background stays.
    if (plotRect.width() < 4 || plotRect.height() < 4) {
        painter.restore();
        return;
    }
    painter.fillRect(plotRect, plot);
    const auto yOf = [&](double v) {
        return plotRect.bottom() - static_cast<int>(std::lround((v - low) / (high - low) * plotRect.height()));
    };

    // Caption on the left above the plot, the legend on the right.
    painter.setPen(QColor(0, 0, 0));
    if (!series.caption.isEmpty())
        painter.drawText(QRect(plotRect.left(), rect.top() + 4, plotRect.width() / 2, line), Qt::AlignLeft | Qt::AlignVCenter,
                         series.caption);
    if (!series.name.isEmpty()) {
        const int width = metrics.horizontalAdvance(series.name);
        const QRect swatch(plotRect.right() - width - 16, rect.top() + 4 + line / 2 - 5, 10, 10);
        painter.fillRect(swatch, bars);
        painter.drawText(QRect(swatch.right() + 5, rect.top() + 4, width + 2, line), Qt::AlignLeft | Qt::AlignVCenter,
                         series.name);
    }

    // Grid lines and the value axis.
    for (const double t : ticks) {
        const int y = yOf(t);
        painter.setPen(t == 0 ? QColor(64, 64, 64) : QColor(210, 210, 210));
        painter.drawLine(plotRect.left(), y, plotRect.right(), y);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(rect.left() + 4, y - line / 2, axisWidth + 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         NumberText(t));
    }

    // The bars, each in its slot, and the labels under them.
    const int count = static_cast<int>(series.values.size());
    if (count > 0) {
        const double slot = static_cast<double>(plotRect.width()) / count;
        const int barWidth = std::max(1, static_cast<int>(slot * 0.6));
        // Bars start at the zero line, not at the plot's bottom, so negative values hang below it.
        const int zero = yOf(0);
        int widest = 0;
        for (const QString &label : series.labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        // Labels 80 wide in slots of 30 need 86 / 30, rounded up to 3: every third one is drawn,
        // in a box three slots wide.
        const int every = std::max(1, static_cast<int>(std::ceil((widest + 6) / std::max(slot, 1.0))));
        for (int i = 0; i < count; ++i) {
            const int centre = plotRect.left() + static_cast<int>(slot * i + slot / 2);
            const int y = yOf(series.values[static_cast<size_t>(i)]);
            // Both corners belong to the rectangle, so a value of 0 still shows as a line one
            // pixel high.
            painter.fillRect(QRect(QPoint(centre - barWidth / 2, std::min(y, zero)),
                                   QPoint(centre - barWidth / 2 + barWidth - 1, std::max(y, zero))),
                             bars);
            if (i % every == 0) {
                painter.setPen(QColor(0, 0, 0));
                const int width = static_cast<int>(slot * every);
                painter.drawText(QRect(centre - width / 2, plotRect.bottom() + 4, width, line), Qt::AlignCenter,
                                 series.labels.value(i));
            }
        }
    }
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(plotRect);
    painter.restore();
}
