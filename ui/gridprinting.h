#pragma once

#include <QPageLayout>
#include <QString>
#include <vector>

class GridModel;
class QPrinter;
class QWidget;

// Printing a grid. A printed page holds at most 44 rows, counted from
// row 1 (row 0, the header, is never printed and no header is repeated:
// a sheet that wants captions on later pages puts copies of them in its
// rows), and never more than 1064 pixels of rows: the first page of a
// history sheet takes two rows of 28 and 42 of 24 pixels, later pages 44
// of 24. One scale for the whole printout fits 750 pixels of columns (or
// the sheet's width when wider) and those 1064 pixels onto the page.
// Hidden rows and columns are left out; merged blocks, alignments, fonts,
// word wrap, colours and borders are drawn; charts are not.

struct GridPageSetup {
    // Printed at the foot of every page: "&N" is the number of pages, "&P"
    // the page's number, "&&" one "&".
    QString footer;
};

constexpr int kGridPageRows = 44;
constexpr int kGridPageHeight = 1064; // pixels of rows
constexpr int kGridPageWidth = 750;   // pixels of columns

// The rows of each page, in order; at least one page, empty for a grid
// without printed rows.
std::vector<std::vector<int>> PlanGridPages(const GridModel &grid);

// The footer of one page.
QString GridPageFooter(const QString &footer, int page, int pages);

// A4 portrait with half-inch margins: the page the plan is made for.
QPageLayout GridPageLayout();

// Prints the grid on the printer as its page layout stands (a printer or
// a PDF file); the number of pages, 0 when the printer would not start.
int PrintGridPages(const GridModel &grid, const GridPageSetup &setup, QPrinter &printer);

// Opens the print preview on the grid, from which it goes to a printer or,
// where no printer is installed, to a PDF file. Returns when the preview
// is closed.
void PrintGrid(const GridModel &grid, const GridPageSetup &setup, QWidget *parent = nullptr);
