/*
 * Prints a grid on A4 pages through a preview. PrintGrid prepares the printer and opens the
 * dialog, which asks PrintGridPages for the pages. That plans them as lists of row numbers, scales
 * the painter from grid pixels to the paper and has printPage draw each list, with the column
 * edges worked out once for all pages. Row 0 and column 0 are never printed as cells of their own.
 * The drawn texts are collected on the way for the PDF step, which has to wait until the painter
 * has ended.
 */
#include "ui/gridprinting.h"

#include "platform/gridmodel.h"
#include "ui/gridpainting.h"
#include "ui/pdfcharacters.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

// There is one page from the start, so a grid without printable rows still gives a sheet with its
// footer.
std::vector<std::vector<int>> PlanGridPages(const GridModel &grid) {
    std::vector<std::vector<int>> pages(1);
    int used = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        const int height = grid.rowHeight(r);
        // A hidden row takes no place and does not count towards the page's row limit.
        if (height == 0)
            continue;
        const std::vector<int> &page = pages.back();
        // A row higher than a whole page still goes on an empty one; without that test a blank
        // page would come before it. The reference to the page is not used after emplace_back,
        // which may move the pages.
        if (!page.empty() && (page.size() >= static_cast<size_t>(kGridPageRows) || used + height > kGridPageHeight)) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(r);
        used += height;
    }
    return pages;
}

// On page 2 of 5 "&P / &N" becomes "2 / 5", and "&&P" becomes "&P". An "&" before any other
// character, or at the end, stays as it is.
QString GridPageFooter(const QString &footer, int page, int pages) {
    QString out;
    out.reserve(footer.size() + 8);
    for (qsizetype i = 0; i < footer.size(); ++i) {
        const QChar c = footer.at(i);
        if (c == u'&' && i + 1 < footer.size()) {
            const QChar code = footer.at(i + 1);
            if (code == u'&' || code == u'N' || code == u'P') {
                out += code == u'&' ? QStringLiteral("&") : QString::number(code == u'N' ? pages : page);
                // Steps over the code too, or the second "&" of a pair would start a code of its
                // own.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QPageLayout GridPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                       QPageLayout::Millimeter);
}

namespace {

// Where the printed columns stand, in grid pixels from the left edge; a
// hidden column has no width. The stretched last column fills the page's
// width as it fills the screen.
std::vector<int> columnEdges(const GridModel &grid) {
    // One entry more than there are columns, so column c always runs from edges[c] to edges[c +
    // 1]. Column 0 gets no width, as both its edges are 0.
    std::vector<int> edges(static_cast<size_t>(std::max(grid.cols(), 1)) + 1, 0);
    int x = 0;
    int others = 0;
    for (int c = 1; c + 1 < grid.cols(); ++c)
        others += grid.columnWidth(c);
    for (int c = 1; c < grid.cols(); ++c) {
        edges[static_cast<size_t>(c)] = x;
        int width = grid.columnWidth(c);
        // The last column takes what the others leave of the page, but never less than its own
        // width. A hidden one stays hidden.
        if (c == grid.cols() - 1 && grid.extendLastCol() && width > 0)
            width = std::max(width, kGridPageWidth - others);
        x += width;
    }
    edges[static_cast<size_t>(std::max(grid.cols(), 1))] = x;
    return edges;
}

void printPage(QPainter &painter, const GridModel &grid, const std::vector<int> &rows, const std::vector<int> &edges,
               double fontScale, QString &drawn) {
    std::vector<int> tops(rows.size());
    int y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        tops[i] = y;
        y += grid.rowHeight(rows[i]);
    }
    // Gives -1 for a row that is hidden or stands on another page.
    const auto pageIndex = [&](int row) {
        const auto found = std::find(rows.begin(), rows.end(), row);
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    };
    const auto colLeft = [&](int col) { return edges[static_cast<size_t>(col)]; };
    const auto colRight = [&](int col) { return edges[static_cast<size_t>(col) + 1]; };
    const QColor white(255, 255, 255);

    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        for (int c = 1; c < grid.cols(); ++c) {
            if (colRight(c) == colLeft(c))
                continue;
            const QRect block = grid.mergedBlock(row, c);
            QRect rect(QPoint(colLeft(c), tops[i]), QPoint(colRight(c) - 1, tops[i] + grid.rowHeight(row) - 1));
            int textRow = row;
            int textCol = c;
            if (block.width() * block.height() > 1) {
                // A block is drawn once a page, from its first printed cell,
                // over the part of it that lies on the page.
                bool first = true;
                // The cell is the first when no earlier row of the block is on this page and the
                // block's columns to its left have no width. A block of rows 4 to 8 with a page
                // break after 6 is drawn at row 4 and again at row 7, both times with the content
                // of row 4.
                for (int r = block.top(); r < row && first; ++r)
                    first = pageIndex(r) < 0;
                for (int k = block.left(); k < c && first; ++k)
                    first = colRight(k) == colLeft(k);
                if (!first)
                    continue;
                int bottom = rect.bottom();
                // The block reaches down to its last row on this page; hidden rows and those of
                // other pages are passed over.
                for (int r = row + 1; r <= block.bottom(); ++r) {
                    const int at = pageIndex(r);
                    if (at >= 0)
                        bottom = tops[static_cast<size_t>(at)] + grid.rowHeight(r) - 1;
                }
                rect = QRect(QPoint(colLeft(c), tops[i]), QPoint(colRight(block.right()) - 1, bottom));
                textRow = block.top();
                textCol = block.left();
            }
            const QColor back = grid.backColour(textRow, textCol);
            // White is the paper's own colour and needs no filling.
            if (back != white)
                painter.fillRect(rect, back);
            // Shaping may pick glyphs outside the font's character map (the
            // digits after Latin letters in the CJK fonts), which a PDF
            // reader cannot name; a printout needs no shaping.
            PaintGridCellContent(painter, grid, textRow, textCol, rect, false, fontScale, QFont::PreferNoShaping);
            drawn += grid.text(textRow, textCol);
            // The borders come after the fill and the content, which would otherwise cover them.
            PaintGridBorders(painter, grid, block, rect);
        }
    }
}

} // namespace

int PrintGridPages(const GridModel &grid, const GridPageSetup &setup, QPrinter &printer) {
    const std::vector<std::vector<int>> pages = PlanGridPages(grid);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont footerFont = grid.font();
    // A font set in pixels reports no point size, so the footer falls back to 9 points.
    if (footerFont.pointSizeF() <= 0)
        footerFont.setPointSizeF(9);
    footerFont.setStyleStrategy(QFont::PreferNoShaping);
    // Measured for the printer, so the height is in its dots and must not be scaled with the grid.
    const int footerHeight = QFontMetrics(footerFont, &printer).height() * 2;
    const std::vector<int> edges = columnEdges(grid);
    // A grid wider than the page is shrunk to fit; a narrower one keeps the usual scale and is not
    // blown up.
    const int sheetWidth = std::max(edges.back(), kGridPageWidth);
    // One factor serves both directions, so nothing is distorted; the smaller of the two makes the
    // sheet fit in width and in height above the footer.
    const double scale = std::min(paper.width() / static_cast<double>(sheetWidth),
                                  (paper.height() - footerHeight) / static_cast<double>(kGridPageHeight));
    // Fonts are given in points at the screen's 96 dots per inch.
    const double fontScale = 96.0 / std::max(printer.logicalDpiY(), 1);
    const int count = static_cast<int>(pages.size());
    QString drawn;
    for (int p = 0; p < count; ++p) {
        // The painter's begin has already opened the first page, so a new one is asked for only
        // from the second on.
        if (p > 0 && !printer.newPage())
            break;
        painter.save();
        painter.scale(scale, scale);
        printPage(painter, grid, pages[static_cast<size_t>(p)], edges, fontScale, drawn);
        // Back to printer dots before the footer, whose place and font are given in them.
        painter.restore();
        painter.setFont(footerFont);
        painter.setPen(QColor(0, 0, 0));
        const QString footer = GridPageFooter(setup.footer, p + 1, count);
        painter.drawText(QRect(0, paper.height() - footerHeight, paper.width(), footerHeight), Qt::AlignCenter, footer);
        drawn += footer;
    }
    // The PDF is complete only once the painter has ended, so its characters cannot be worked on
    // sooner.
    painter.end();
    // A PDF file keeps its characters readable (see RestorePdfCharacters).
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        RestorePdfCharacters(printer.outputFileName(), drawn);
    return count;
}

void PrintGrid(const GridModel &grid, const GridPageSetup &setup, QWidget *parent) {
    QPrinter printer(QPrinter::HighResolution);
    // Without an installed printer the preview prints to a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // The margins set here decide the paint area from which PrintGridPages takes its scale.
    printer.setPageLayout(GridPageLayout());
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // The dialog may ask for the pages more than once, and each request plans and draws them from
    // the start. The references hold because exec returns before the grid and the setup can go.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&grid, &setup](QPrinter *target) { PrintGridPages(grid, setup, *target); });
    preview.exec();
}
