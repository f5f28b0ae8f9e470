/*
 * Lays out grids from a text of column pieces, and numbers, sorts, colours and ticks their rows
 * afterwards. InitGrid has ReadColumnLayout split the text and put in the configured product
 * captions, then applies one piece to each column; InitDateGrid builds its single cell without a
 * layout. The row functions take row 0 as the header, and those that number rows write into column
 * 1. They change the grid they are given and keep no state here, while look and captions come from
 * Startup().
 */
#include "core/gridsetup.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "core/savecontext.h"
#include "core/vocabulary.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int MaxRowHeight = 32767; // the control keeps heights in 16 bits
constexpr int LastRemovableRow = 1000000;

// Without a configured colour the grid goes back to its default, so a colour set earlier does not
// linger.
void applyLook(GridModel &grid) {
    grid.setBackgroundColour(Startup().ScreenColourFound == 1 ? Startup().ScreenColour : grid.defaultBackColour());
}

// The letter picks alignment, input kind and, for some letters, length and decimals: 'D' gives a
// right-aligned number of at most 8 characters with 2 decimals.
void applyKind(GridModel &grid, int col, QChar kind) {
    struct KindSettings {
        char letter;
        int alignment;
        int inputKind;
        int maxLength; // -1: unchanged
        int decimals;  // -1: unchanged
    };
    static constexpr KindSettings kinds[] = {
        {'L', GridAlign::LeftCenter, GridInput::AnyText, -1, -1},
        {'C', GridAlign::CenterCenter, GridInput::AnyText, -1, -1},
        {'R', GridAlign::RightCenter, GridInput::AnyText, -1, -1},
        {'0', GridAlign::CenterCenter, GridInput::Number, -1, -1},
        {'1', GridAlign::RightCenter, GridInput::Number, -1, -1},
        {'2', GridAlign::LeftCenter, GridInput::Number, -1, -1},
        {'Z', GridAlign::CenterCenter, GridInput::FixedNumber, 4, 0},
        {'I', GridAlign::RightCenter, GridInput::FixedNumber, 4, 0},
        {'D', GridAlign::RightCenter, GridInput::FixedNumber, 8, 2},
    };
    // Set before the lookup, so a letter missing from the table still gives a plain text column,
    // even if an earlier layout had made it numeric.
    grid.setColumnCellType(col, GridCellType::TextBox);
    grid.setColumnInputKind(col, GridInput::AnyText);
    for (const KindSettings &k : kinds) {
        if (kind != QLatin1Char(k.letter))
            continue;
        grid.setColumnAlignment(col, k.alignment);
        grid.setColumnInputKind(col, k.inputKind);
        if (k.maxLength >= 0)
            grid.setColumnMaxLength(col, k.maxLength);
        if (k.decimals >= 0)
            grid.setColumnDecimals(col, k.decimals);
        return;
    }
}

} // namespace

// Compares the trimmed text but returns an unmatched caption untrimmed, just as it came in.
QString ReplaceProductCaption(const QString &caption) {
    const QString trimmed = caption.trimmed();
    if (trimmed == u"款号" || trimmed == u"编号")
        return Startup().StyleNoCaption;
    if (trimmed == u"款名" || trimmed == u"名称")
        return Startup().StyleNameCaption;
    if (trimmed == u"规格" || trimmed == u"GG")
        return Startup().SpecCaption;
    if (trimmed == u"型号" || trimmed == u"XH")
        return Startup().ModelCaption;
    return caption;
}

// A piece is one kind letter, four characters of width, then the caption. "|C0040款号||D0.25金额"
// gives a centred column 40 pixels wide under the configured caption, a hidden column, and a
// number column a quarter of the inner width wide. A shorter width must be padded to four
// characters, or the caption's first characters are read as part of it.
QList<ColumnLayoutPiece> ReadColumnLayout(const QString &layout) {
    QList<ColumnLayoutPiece> pieces;
    if (layout.isEmpty())
        return pieces;
    const QStringList parts = layout.split(u'|');
    for (qsizetype k = 1; k < parts.size(); ++k) {
        ColumnLayoutPiece piece;
        const QString text = parts[k].trimmed();
        if (!text.isEmpty()) {
            piece.hidden = false;
            piece.kind = text.at(0).toUpper();
            const QString width = text.mid(1, 4);
            piece.fraction = width.startsWith(u"0.");
            piece.width = Val(width);
            piece.caption = ReplaceProductCaption(text.mid(5).trimmed());
        }
        pieces.append(piece);
    }
    return pieces;
}

// Works at 15 twips to the pixel, and a border costs one pixel: a bordered grid 200 wide gives
// 3000 - 15 = 2985 twips, or 199 pixels.
int GridInnerWidth(const GridModel &grid) {
    const int twips = grid.width() * 15;
    return static_cast<int>(RoundHalfEven((grid.border() ? twips - 15 : twips) / 15.0));
}

void InitGrid(const QString &layout, GridModel &grid, int rowHeight, bool extendLastCol, bool redrawAtStart,
              bool redrawAtEnd) {
    grid.setRedraw(redrawAtStart);
    applyLook(grid);
    grid.setSelectionMode(GridSelectionMode::ByRow);
    grid.setScrollBars(GridScrollBars::Vertical);
    // A height outside the range, such as -1, leaves the row heights as they are.
    if (rowHeight >= 0 && rowHeight <= MaxRowHeight) {
        grid.setDefaultRowHeight(rowHeight);
        grid.setRowHeight(0, rowHeight);
    }
    grid.setExtendLastCol(extendLastCol);
    const int innerWidth = GridInnerWidth(grid);
    grid.setColumnWidth(0, 0);

    const QList<ColumnLayoutPiece> pieces = ReadColumnLayout(layout);
    // Tests the text, not the pieces: a layout without any "|" yields no pieces, yet still cuts
    // the grid down to column 0.
    if (!layout.isEmpty()) {
        grid.setCols(static_cast<int>(pieces.size()) + 1);
        for (int k = 1; k <= pieces.size(); ++k) {
            const ColumnLayoutPiece &piece = pieces[k - 1];
            if (piece.hidden) {
                // Only the width is touched, so a hidden column keeps its earlier kind, header
                // text and lock.
                grid.setColumnWidth(k, 0);
                continue;
            }
            applyKind(grid, k, piece.kind);
            grid.setAlignment(0, k, GridAlign::CenterCenter);
            grid.setText(0, k, piece.caption);
            // With an inner width of 199, a share of 0.25 is 49.75 and becomes 50 pixels. Shares
            // and pixel widths are rounded one by one, so they need not add up to the inner width.
            grid.setColumnWidth(k, static_cast<int>(piece.fraction ? RoundHalfEven(piece.width * innerWidth)
                                                                   : RoundHalfEven(piece.width)));
            grid.setColumnLocked(k, false);
        }
    }
    // Without this the grid stays as redrawAtStart left it, and a caller that passed false for
    // both must switch redraw on itself.
    if (redrawAtEnd) {
        grid.setRedraw(true);
        grid.refresh();
    }
    grid.setVisible(true);
}

void InitDateGrid(GridModel &grid, int dayOffset, int blank, int keepLook, const QString &alignment) {
    grid.setRedraw(false);
    if (keepLook == 0)
        applyLook(grid);
    grid.setScrollBars(GridScrollBars::None);
    // The cell must exist before it takes its alignment.
    grid.setFixedRows(1);
    grid.setRows(2);
    grid.setCols(2);
    const QString align = alignment.toLower();
    if (align == u"left")
        grid.setAlignment(1, 1, GridAlign::LeftCenter);
    else if (align == u"center")
        grid.setAlignment(1, 1, GridAlign::CenterCenter);
    else if (align == u"right")
        grid.setAlignment(1, 1, GridAlign::RightCenter);
    // Column 0 and row 0 shrink to nothing so that cell (1, 1) can take the control's whole width
    // and height.
    grid.setColumnWidth(0, 0);
    grid.setColumnCellType(1, GridCellType::Calendar);
    grid.setColumnWidth(1, grid.width());
    grid.setRowHeight(0, 0);
    grid.setRowHeight(1, grid.height());

    QString date;
    if (blank == 0 && dayOffset >= -365)
        date = Today().addDays(dayOffset).toString(QStringLiteral("yyyy-MM-dd"));
    grid.setText(1, 1, date);
    grid.setRedraw(true);
    grid.refresh();
}

void NumberGridRows(GridModel &grid) {
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, 1, NumberText(r));
    grid.setRedraw(true);
    grid.refresh();
}

// With a header and three data rows, row 2 is removed and the remaining two become 1 and 2, while
// row 0 only writes 3 into the last row.
void RemoveGridRow(GridModel &grid, int row) {
    grid.setRedraw(false);
    if (row <= 0) {
        // Only a data row takes a number; the header keeps its caption.
        if (grid.rows() > 1)
            grid.setText(grid.rows() - 1, 1, NumberText(grid.rows() - 1));
    } else {
        if (row <= LastRemovableRow)
            grid.removeRows(row);
        for (int r = 1; r < grid.rows(); ++r)
            grid.setText(r, 1, NumberText(r));
    }
    grid.setRedraw(true);
    grid.refresh();
}

void SortGridColumn(GridModel &grid, int col, bool redrawDuring, bool redrawAtEnd, const QColor &normal,
                    const QColor &marked, int &bottomOffset, int &colourColumn) {
    // Written back to the caller: if the same variable is passed again, a later sort by another
    // column still marks this one until it is set to 0.
    if (colourColumn == 0)
        colourColumn = col;
    grid.setRedraw(redrawDuring);

    // The totals rows below the numbered ones never move.
    const int held = grid.heldBottomRows();
    // With 10 rows and an offset of 3, rows 8 and 9 are held and rows 1 to 7 are sorted, which
    // matches lastRow below. A larger hold already on the grid wins, and the old value is put back
    // after the sort.
    grid.setHeldBottomRows(std::max(held, bottomOffset - 1));
    grid.sort(col, GridSortOrder::Descending);
    grid.setHeldBottomRows(held);

    const int lastRow = grid.rows() - std::max(bottomOffset, 1);
    // A sort saved as the row order reads the screen its save began on.
    const QString screen = CurrentSaveContext().screen;
    if (screen != ScreenTitle::ProductsScreen && screen != ScreenTitle::MemberProductStatsScreen &&
        screen != ScreenTitle::StockScreen) {
        for (int r = 1; r <= lastRow; ++r)
            grid.setText(r, 1, NumberText(r));
    }
    // A grid without data rows is not coloured and its header state stays as it was. The marked
    // colour goes on second because the first call covers that column too.
    if (grid.rows() > 1 && lastRow >= 1) {
        grid.setForeColour(1, 1, lastRow, grid.cols() - 1, normal);
        grid.setForeColour(1, colourColumn, lastRow, colourColumn, marked);
        grid.setRowState(0, static_cast<std::uint32_t>(colourColumn));
    }
    if (redrawAtEnd) {
        grid.setRedraw(true);
        grid.refresh();
    }
}

void TickScheduleColumn(const QString &command, GridModel &schedule, int scheduleColumn) {
    QString tick;
    if (command == u"全选")
        tick = QStringLiteral("1");
    else if (command == u"全不选")
        tick = QStringLiteral("0");
    else
        return;
    const QString today = TodayText();
    // Compares text, so column 2 must hold dates in TodayText's form, and that form must sort by
    // day. Rows for today, earlier days or an empty date keep their ticks.
    for (int r = 1; r < schedule.rows(); ++r)
        if (schedule.text(r, 2) > today)
            schedule.setText(r, scheduleColumn, tick);
}

void ShowAllGridRows(GridModel &grid) {
    if (grid.rows() == 0)
        return;
    // Read after the check for an empty grid, since the header row supplies the height. Rows that
    // had been shrunk to zero show again.
    const int height = grid.rowHeight(0);
    grid.setRedraw(false);
    for (int row = 1; row < grid.rows(); ++row)
        grid.setRowHeight(row, height);
    grid.setRedraw(true);
    grid.refresh();
}
