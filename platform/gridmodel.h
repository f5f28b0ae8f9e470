#pragma once

#include "platform/celltexts.h"
#include "platform/gridchart.h"
#include "platform/gridtypes.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The state of one grid, held without a window so that the logic of every
// screen runs in tests. Rows and columns count from 0: the first
// fixedRows() rows are the header (row 0, and row 1 on grids with two
// header rows), column 0 is the fixed row-header column. A GridView draws
// the model and routes the user's input back into it.
//
// Everything a cell holds moves with its row (insert, remove, sort), so a
// later export, printout, grid file or chart reads the same cells as the
// screen. Writes outside the grid are ignored; reads outside it give the
// defaults.
class GridModel : public QObject {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // ---- size ----
    int rows() const { return static_cast<int>(m_rows.size()); }
    // Cuts back or extends; new rows are empty with the default height.
    void setRows(int count);
    // Room for this many rows, so that rows appended up to it never move
    // the ones already there (a year's fill grows by chunks).
    void reserveRows(int count);
    int cols() const { return static_cast<int>(m_cols.size()); }
    void setCols(int count);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);
    // Columns after column 0 that stay in view while scrolling sideways.
    int frozenCols() const { return m_frozenCols; }
    void setFrozenCols(int count);

    // ---- rows ----
    // Appends a row whose tab-separated fields fill columns 1 onward.
    void addItem(const QString &tabText);
    // The same, for the long lists filled once (the pickers): the row's
    // cells share one copy of its text instead of a copy each, laid after
    // the rows before it in a block of the list (a few hundred allocations
    // for 150,000 rows). A cell's text read out keeps its block while it
    // lives.
    void addListRow(const QString &tabText);
    // Appends rows whose fields fill columns 1 onward (fields past the last
    // column are dropped), with one layout change for them all.
    void appendRows(const std::vector<QStringList> &rows);
    // The same, taking the texts over instead of sharing them: the lists
    // are left empty.
    void appendRows(std::vector<QStringList> &&rows);
    // Empty rows above `row` (row == rows() appends).
    void insertRows(int row, int count = 1);
    void removeRows(int row, int count = 1);
    // Keeps only the rows listed (ascending, in range), in their order, with
    // one layout change: a list narrowed in place keeps its rows' cells.
    void keepRows(const std::vector<int> &kept);
    // Moves a row with everything it holds, its merged blocks too.
    void moveRow(int from, int to);
    // Rows below the header that a sort leaves in place (totals rows).
    int heldBottomRows() const { return m_heldBottomRows; }
    void setHeldBottomRows(int count);

    // ---- cell contents ----
    QString text(int row, int col) const;
    // Raises cellChanged when the text changes.
    void setText(int row, int col, const QString &text);
    QString tag(int row, int col) const;
    void setTag(int row, int col, const QString &tag);
    QString note(int row, int col) const; // shown as the cell's tooltip
    void setNote(int row, int col, const QString &note);
    // A row's own state word (a tick, a line's kind, a flag), kept by the
    // logic beside the cells and moving with the row: decisions read it,
    // the colours that show it are painted from it. Neither shown nor
    // written out; 0 outside the grid.
    std::uint32_t rowState(int row) const;
    void setRowState(int row, std::uint32_t state);

    // ---- cell look: per cell, per block (first and last row and column) ----
    QColor backColour(int row, int col) const;
    void setBackColour(int row, int col, const QColor &colour);
    void setBackColour(int row1, int col1, int row2, int col2, const QColor &colour);
    QColor foreColour(int row, int col) const;
    void setForeColour(int row, int col, const QColor &colour);
    void setForeColour(int row1, int col1, int row2, int col2, const QColor &colour);
    double fontSize(int row, int col) const; // points
    void setFontSize(int row, int col, double points);
    void setFontSize(int row1, int col1, int row2, int col2, double points);
    bool bold(int row, int col) const;
    void setBold(int row, int col, bool on);
    void setBold(int row1, int col1, int row2, int col2, bool on);
    // The cell's own alignment code, else its column's (GridAlign).
    int alignment(int row, int col) const;
    void setAlignment(int row, int col, int code);
    void setAlignment(int row1, int col1, int row2, int col2, int code);
    bool wordWrap(int row, int col) const;
    void setWordWrap(int row, int col, bool on);
    // The cell's own type, else its column's.
    GridCellType cellType(int row, int col) const;
    void setCellType(int row, int col, GridCellType type);
    // Locked by the cell itself or by its column.
    bool locked(int row, int col) const;
    void setLocked(int row, int col, bool on);
    void setLocked(int row1, int col1, int row2, int col2, bool on);
    // Whether the user may change the cell: not read-only, not locked, not header.
    bool editable(int row, int col) const;
    // Borders: one edge of a block gets a line; each cell keeps the lines of
    // its own four sides, which move with it.
    void setBorderEdge(int row1, int col1, int row2, int col2, GridEdge edge, GridLineStyle style);
    // The line on one side of a cell (Left, Top, Bottom or Right).
    GridLineStyle borderLine(int row, int col, GridEdge side) const;

    // ---- columns ----
    int columnWidth(int col) const; // pixels; 0 hides
    void setColumnWidth(int col, int pixels);
    int columnAlignment(int col) const;
    void setColumnAlignment(int col, int code);
    GridCellType columnCellType(int col) const;
    void setColumnCellType(int col, GridCellType type);
    bool columnLocked(int col) const;
    void setColumnLocked(int col, bool on);
    int columnInputKind(int col) const; // GridInput
    void setColumnInputKind(int col, int kind);
    int columnMaxLength(int col) const; // 0: no limit
    void setColumnMaxLength(int col, int length);
    int columnDecimals(int col) const;
    void setColumnDecimals(int col, int places);
    // An editor opened on the column's cell by a click or a key other than
    // a typed character selects the cell's text, so typing replaces it.
    bool columnSelectsOnEdit(int col) const;
    void setColumnSelectsOnEdit(int col, bool on);
    QStringList columnItems(int col) const; // the drop-down list
    void setColumnItems(int col, const QStringList &items);

    // ---- row heights ----
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int pixels); // every row without its own height
    int rowHeight(int row) const;         // 0: hidden, the data stays
    void setRowHeight(int row, int pixels);

    // ---- merged blocks ----
    // The covered cells keep their own text; the block shows the top-left's.
    void merge(int row1, int col1, int row2, int col2);
    // Many blocks at once (columns as x, rows as y), as merge() would leave
    // them one by one, when no two of them touch: the report fills merge
    // thousands, which one by one would take time square to their number.
    void mergeBlocks(const std::vector<QRect> &blocks);
    void unmerge(int row, int col); // the block holding the cell
    // The block holding the cell (rows as y, columns as x); a single cell
    // when it is not merged.
    QRect mergedBlock(int row, int col) const;
    const std::vector<QRect> &merges() const { return m_merges; }

    // ---- charts attached to cells ----
    // Attaches an empty chart to the cell, in place of one already there.
    void addChart(int row, int col);
    void removeChart(int row, int col);
    // The chart attached to the cell, to be changed and handed to setChart.
    std::optional<GridChart> chart(int row, int col) const;
    // Replaces the chart attached to chart.row, chart.col; false when none is.
    bool setChart(const GridChart &chart);
    const std::vector<GridChart> &charts() const { return m_charts; }

    // ---- grid-wide settings ----
    bool extendLastCol() const { return m_extendLastCol; }
    void setExtendLastCol(bool on);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    // Column 0 of a data row whose text is empty shows the row's number,
    // as a spreadsheet's row heads do; the cells themselves stay empty.
    bool numberedRows() const { return m_numberedRows; }
    void setNumberedRows(bool on);
    // What a cell shows: its text, or its row number under numberedRows.
    QString shownText(int row, int col) const;
    GridSelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(GridSelectionMode mode);
    GridScrollBars scrollBars() const { return m_scrollBars; }
    void setScrollBars(GridScrollBars bars);
    bool border() const { return m_border; }
    void setBorder(bool on);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor defaultBackColour() const { return m_backColour; }
    void setDefaultBackColour(const QColor &colour);
    QColor defaultForeColour() const { return m_foreColour; }
    void setDefaultForeColour(const QColor &colour);
    QColor headerBackColour() const { return m_headerBackColour; }
    void setHeaderBackColour(const QColor &colour);
    QColor gridLineColour() const { return m_gridLineColour; }
    void setGridLineColour(const QColor &colour);
    // The area of the control that no cell covers.
    QColor backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(const QColor &colour);
    bool allowUserSort() const { return m_allowUserSort; } // a header click sorts
    void setAllowUserSort(bool on);

    // ---- where the control stands (pixels in its parent) ----
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &rect);
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }
    bool visible() const { return m_visible; }
    void setVisible(bool on);

    // ---- redraw ----
    // While off, changes are not shown; refresh() shows them all at once.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    void refresh();

    // ---- active cell, selection and scrolling ----
    int activeRow() const { return m_activeRow; }
    int activeCol() const { return m_activeCol; }
    // Selects the cell and scrolls it into view; raises leaveCell and
    // activeCellChanged when the cell moves.
    void setActiveCell(int row, int col);
    void selectRange(int row1, int col1, int row2, int col2);
    int selectionFirstRow() const { return m_selection.top(); }
    int selectionLastRow() const { return m_selection.bottom(); }
    int selectionFirstCol() const { return m_selection.left(); }
    int selectionLastCol() const { return m_selection.right(); }
    QRect selection() const { return m_selection; } // columns as x, rows as y
    // First data row shown under the header. A row asked for lower than
    // the last page's first stops there, so the last row sits at the foot
    // and no row above it is out of reach (the view cannot scroll further).
    int topRow() const { return m_topRow; }
    void setTopRow(int row);
    // The first row of the last page at the present viewport; the last row
    // while no viewport height is known.
    int lastTopRow() const;
    // First scrolling column shown after the frozen ones.
    int leftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    void ensureVisible(int row, int col);
    // The height left for data rows, set by the view (else the control's height).
    void setViewportSize(const QSize &size);
    QSize viewportSize() const;

    // ---- sorting ----
    // Sorts the data rows (below the header, above the held bottom rows)
    // by the column: numeric texts as numbers, then other texts; stable.
    // Merged blocks move with their rows.
    void sort(int col, GridSortOrder order);

    // ---- changes ----
    // A number that moves on with every change of what the cells hold or
    // how they look (texts, Tags, colours, fonts, merged blocks) and of the
    // rows and columns; selection, scrolling and placing leave it. Logic that
    // keeps figures over the grid checks it to know the grid is as it left
    // it.
    std::uint64_t revision() const { return m_revision; }

    // ---- long operations of the grid (export, printing) ----
    void reportProgress(int percent, const QString &text = QString());

    // ---- text form ----
    // The grid as text, a line per row, for expected results kept as data:
    // the counts and the column widths first ("w" for a hidden column,
    // "*" for a stretched last one), then each row's cells joined by " | "
    // (a hidden row marked "(hidden)"), and after them the merged blocks,
    // the back and fore colours that differ from the grid's, the Tags, then
    // "read-only" for a read-only grid, the columns' cell types other than
    // a text box and their locks, the cells' own types and locks beyond
    // their column's (a run in a row as one block), and the notes.
    QString describe() const;

    // ---- copies ----
    // Makes this grid hold what an export or a printout of the source reads:
    // its size, texts, Tags, notes, cell looks, merged blocks, column
    // widths and kinds, row heights (hidden rows too) and header settings.
    // Charts, the selection and the place on screen are not taken: an
    // export may change the copy while the source stays as shown.
    void copyFrom(const GridModel &source);

    // ---- keeping ----
    // All the grid holds and how it stands (not its place on screen), kept
    // to be put back whole: a long fill that is given up leaves the grid as
    // it was. keep() takes all but the rows; keepRows() takes them a number
    // at a time (true once all are kept), starting over when the grid has
    // changed meanwhile. Putting back a whole keeping hands it over.
    struct Kept;
    std::shared_ptr<Kept> keep() const;
    bool keepRows(Kept &kept, std::size_t count) const;
    void putBack(Kept &kept);

    // ---- files ----
    // Writes the grid as an .xlsx workbook: the data rows (and the header
    // rows too with withHeaderRows), never column 0, with merges, widths,
    // heights, colours, fonts, alignments, borders and word wrap. A column
    // of width 0 is hidden and holds no value; a row of height 0 is hidden
    // and keeps its values. Texts stay texts, except plain decimals in the
    // number columns (GridInput), which become numbers shown as typed.
    // The file is replaced only when the whole workbook was written. Runs
    // to its end, reporting whole percents through progress() and letting
    // paint events run at each (user input waits): the caller guards
    // against re-entry. False when nothing could be written.
    bool exportWorkbook(const QString &path, bool withHeaderRows = false);
    // The grid file of our own (templates): counts, texts and cell types.
    // Loading a missing or malformed file gives false and leaves the grid
    // empty (the header row and column 0).
    bool loadFromFile(const QString &path);
    bool saveToFile(const QString &path) const;

signals:
    void cellChanged(int row, int col);
    void leaveCell(int row, int col, int newRow, int newCol);
    void activeCellChanged(int row, int col);
    void selectionChanged();
    void topRowChanged(int row);
    void progress(const QString &text, int percent);
    // Something shown changed while redraw is on, or refresh() was called.
    void repaintNeeded();
    // Rows, columns, sizes or settings changed (the view recomputes its scroll ranges).
    void layoutChanged();
    void geometryChanged(const QRect &rect);
    void visibleChanged(bool on);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    // The signals sent on every write are sent only while someone listens:
    // their sending alone costs as much as the write.
    enum class Signal { CellChanged, LeaveCell, ActiveCellChanged, SelectionChanged, TopRowChanged, RepaintNeeded, LayoutChanged };
    bool listened(Signal signal) const { return m_listeners[static_cast<std::size_t>(signal)] > 0; }
    std::array<int, 7> m_listeners{}; // connections by Signal

    struct CellStyle {
        QColor back;
        QColor fore;
        QString note;
        float fontSize = 0; // 0: the grid's
        std::int8_t bold = -1;
        std::int8_t wordWrap = -1;
        std::int8_t locked = -1;
        std::int8_t cellType = -1;
        std::int16_t alignment = -1;
        std::uint8_t borders = 0; // two bits a side: left, top, bottom, right
        bool operator==(const CellStyle &other) const = default;
    };
    friend size_t qHash(const CellStyle &style, size_t seed);

    // A row's Tags: most cells have none, so only the cells that carry one
    // are kept, by column, in column order.
    struct CellTag {
        int col = 0;
        QString tag;
    };
    // A row's texts and styles by column; either may be shorter than
    // cols() (the rest are empty, or have the default style): most rows
    // of a long list have no style of their own.
    struct Row {
        CellTexts texts;
        std::vector<std::uint32_t> styles; // index into m_styles; 0 is all defaults
        std::vector<CellTag> tags;         // ascending by column
        int height = -1;           // -1: the default height
        std::uint32_t state = 0;   // rowState()
    };
    struct Column {
        int width = 64;
        int alignment = GridAlign::General;
        GridCellType cellType = GridCellType::TextBox;
        bool locked = false;
        int inputKind = GridInput::AnyText;
        int maxLength = 0;
        int decimals = 0;
        bool selectsOnEdit = false;
        QStringList items;
    };

    bool inGrid(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < cols(); }
    void addRowOfFields(const QString &tabText, bool sharedBlock);
    QString *textFor(int row, int col); // grows the row's texts as needed
    std::uint32_t styleIndexOf(int row, int col) const; // 0, the plain style, outside the grid
    const CellStyle &styleOf(int row, int col) const;
    std::uint32_t internStyle(const CellStyle &style);
    // A change of the cells' styles; a step other than 0 names the change
    // (kind and value), so that its result for a style is remembered.
    template <typename Change>
    void changeStyle(int row1, int col1, int row2, int col2, Change change, std::uint64_t step = 0);
    static std::uint64_t colourStep(int kind, const QColor &colour);
    void shown();    // a change that shows; repaints when redraw is on
    void reshaped(); // a change of layout
    void clampPositions();
    void shiftMergesForInsert(int row, int count);
    void shiftMergesForRemove(int row, int count);
    // Moves each merged block with its rows (newRowOf[old row] = new row);
    // a block whose rows no longer stand together, or are gone (-1), is dropped.
    void remapMerges(const std::vector<int> &newRowOf);
    // Charts follow their rows the same way; -1 marks a removed row.
    void remapCharts(const std::vector<int> &newRowOf);
    void dropChartsOutside();

    std::vector<Row> m_rows;
    std::vector<Column> m_cols;
    std::vector<CellStyle> m_styles;
    QHash<CellStyle, std::uint32_t> m_styleIndex;
    std::vector<QRect> m_merges;
    std::vector<GridChart> m_charts;
    struct StyleStep {
        std::uint64_t step = 0;
        std::uint32_t from = 0;
        std::uint32_t to = 0;
    };
    std::array<StyleStep, 32> m_steps{};

    int m_fixedRows = 1;
    int m_frozenCols = 0;
    int m_heldBottomRows = 0;
    int m_defaultRowHeight = 20;
    bool m_extendLastCol = false;
    bool m_readOnly = false;
    bool m_numberedRows = false;
    bool m_border = false;
    bool m_allowUserSort = false;
    GridSelectionMode m_selectionMode = GridSelectionMode::Free;
    GridScrollBars m_scrollBars = GridScrollBars::Both;
    QFont m_font;
    QColor m_backColour{255, 255, 255};
    QColor m_foreColour{0, 0, 0};
    QColor m_headerBackColour{236, 236, 236};
    QColor m_gridLineColour{192, 192, 192};
    QColor m_backgroundColour{255, 255, 255};
    QRect m_geometry{0, 0, 320, 240};
    QSize m_viewportSize;
    bool m_visible = true;
    bool m_redraw = true;
    int m_activeRow = 1;
    int m_activeCol = 1;
    QRect m_selection{1, 1, 1, 1};
    int m_topRow = 1;
    int m_leftCol = 1;
    std::uint64_t m_revision = 0;
};
