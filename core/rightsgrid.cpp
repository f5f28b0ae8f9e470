/*
 * Carries an employee's rights between a comma-joined text and the tick boxes of a grid. The
 * template has to be loaded first: the locks, the hidden spacer row and both tick passes depend on
 * its rows, codes and cell types. The grid holds the only state, so the text read back comes from
 * its cells alone.
 */
#include "core/rightsgrid.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

#include <QStringList>

namespace {

// An empty code would occur in every text, and a comma would split the
// stored text into two codes.
bool isRight(const QString &code) { return !code.isEmpty() && !code.contains(u','); }

} // namespace

QString RightsTemplatePath() { return Startup().AppPath + QStringLiteral("Res/Cel/YGQX.CEL"); }

bool LoadRightsTemplate(GridModel &grid, const QString &path) {
    if (grid.loadFromFile(path) && grid.cols() >= RightsGrid::Columns)
        return true;
    // A file may load and still have fewer than 13 columns, so its rows are cut away here; the
    // tick passes start at row 1 and then find nothing.
    grid.setRows(1);
    return false;
}

void LayOutRightsGrid(GridModel &grid, const std::array<int, 12> &columnWidths, int rowHeight) {
    grid.setDefaultRowHeight(rowHeight);
    grid.setColumnWidth(0, 0);
    for (int c = 1; c <= 12; ++c)
        grid.setColumnWidth(c, columnWidths[static_cast<std::size_t>(c - 1)]);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setRowHeight(r, rowHeight);
    if (grid.rows() > 1)
        grid.setLocked(1, 1, grid.rows() - 1, grid.cols() - 1, true);
    // Runs after the blanket lock, which would close these cells again. A group whose tick cell is
    // no check box stays locked.
    for (int r = 1; r < grid.rows(); ++r)
        for (int g = 0; g < RightsGrid::Groups; ++g)
            if (grid.cellType(r, RightsGrid::TickColumn(g)) == GridCellType::CheckBox)
                grid.setLocked(r, RightsGrid::TickColumn(g), false);
    grid.setRowHeight(0, 0);
    // Comes after the row height loop, which would show the spacer again. With 10 rows, row 8 is
    // hidden; with 2, that row would be the header.
    if (grid.rows() >= 3)
        grid.setRowHeight(grid.rows() - 2, 0);
}

void SetRightsTicks(GridModel &grid, const QString &rightsText) {
    for (int r = 1; r < grid.rows(); ++r) {
        for (int g = 0; g < RightsGrid::Groups; ++g) {
            const QString code = grid.text(r, RightsGrid::CodeColumn(g));
            if (!isRight(code))
                continue;
            const bool held = rightsText.contains(code, Qt::CaseSensitive);
            grid.setText(r, RightsGrid::TickColumn(g), held ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}

QString RightsTextOfTicks(const GridModel &grid) {
    QStringList held;
    for (int r = 1; r < grid.rows(); ++r) {
        for (int g = 0; g < RightsGrid::Groups; ++g) {
            const QString code = grid.text(r, RightsGrid::CodeColumn(g));
            if (isRight(code) && Val(grid.text(r, RightsGrid::TickColumn(g))) == 1)
                held << code;
        }
    }
    return held.join(u',');
}
