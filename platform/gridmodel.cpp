/*
 * Holds a grid's texts, looks, merged blocks, charts, selection and scroll position and signals
 * its listeners when they change. A cell keeps its look as an index into m_styles, a pool of
 * distinct looks that changeStyle() extends through internStyle(), so rows, pool and pool index
 * must be copied or restored together. Cuts in size bring the positions back into range with
 * clampPositions() before reshaped() tells the views. Operations that reorder rows build a map
 * from old to new row numbers for remapMerges() and remapCharts(). m_revision rises with changes
 * to the cells, which lets a copy taken in steps notice that it is stale.
 */
#include "platform/gridmodel.h"

#include "platform/gridsort.h"

#include <QHashFunctions>
#include <QMetaMethod>
#include <QThreadPool>
#include <QVarLengthArray>
#include <iterator>
#include <optional>
#include <algorithm>
#include <cstring>
#include <memory>

// internStyle() finds an equal look through this hash. Validity goes in beside rgba() because an
// unset QColor reports the same rgba as opaque black.
size_t qHash(const GridModel::CellStyle &style, size_t seed) {
    return qHashMulti(seed, style.back.rgba(), style.back.isValid(), style.fore.rgba(), style.fore.isValid(),
                      style.note, style.fontSize, style.bold, style.wordWrap, style.locked, style.cellType,
                      style.alignment, style.borders);
}

// Look 0 must be the untouched default: styleIndexOf() answers 0 for a cell without a look of its
// own, and rows grown later are filled with 0. A new grid has one row and two columns.
GridModel::GridModel(QObject *parent) : QObject(parent) {
    m_styles.emplace_back();
    m_styleIndex.insert(m_styles.front(), 0);
    m_rows.resize(1);
    m_cols.resize(2);
}

namespace {

// Rows dropped at once from which on they are freed away from the caller.
constexpr std::size_t ManyDroppedRows = 2048;

// A list narrowed from 100,000 rows lets go of a million cell texts:
// freeing them takes longer than the narrowing, and nothing waits for it,
// so a pool thread frees them. Each text is the dropped row's own or
// shared through an atomic count.
template <typename Rows>
void LetGo(Rows &&dropped) {
    // The task is copied as a std::function, which a shared pointer allows and a moved list would
    // not. It calls clear() itself, so the texts are freed in the pool thread even if the caller's
    // pointer is the last to go. Without a pool the list is freed here.
    auto rows = std::make_shared<std::decay_t<Rows>>(std::forward<Rows>(dropped));
    // (None after the pool itself has gone, at the program's end.)
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start([rows] { rows->clear(); });
}

} // namespace

// A shorter list is freed in place with the other members, as handing it to a thread would gain
// little.
GridModel::~GridModel() {
    // A picker closed over 100,000 rows goes without a pause.
    if (m_rows.size() >= ManyDroppedRows)
        LetGo(std::move(m_rows));
}

// ---- listeners ----

namespace {

// The signal sent on every write that a connection is for, if any.
std::optional<std::size_t> writeSignalOf(const QMetaMethod &method) {
    // The position in this table is the slot in m_listeners, so the two must keep the same order.
    // A signal missing here, such as geometryChanged, is not counted and is emitted without asking
    // for listeners.
    static const QMetaMethod writeSignals[] = {
        QMetaMethod::fromSignal(&GridModel::cellChanged),      QMetaMethod::fromSignal(&GridModel::leaveCell),
        QMetaMethod::fromSignal(&GridModel::activeCellChanged), QMetaMethod::fromSignal(&GridModel::selectionChanged),
        QMetaMethod::fromSignal(&GridModel::topRowChanged),    QMetaMethod::fromSignal(&GridModel::repaintNeeded),
        QMetaMethod::fromSignal(&GridModel::layoutChanged),
    };
    for (std::size_t i = 0; i < std::size(writeSignals); ++i)
        if (method == writeSignals[i])
            return i;
    return std::nullopt;
}

} // namespace

// Qt calls this for each new connection. A count is kept and not a flag, since one of several
// listeners may leave while others stay.
void GridModel::connectNotify(const QMetaMethod &signal) {
    if (const std::optional<std::size_t> i = writeSignalOf(signal))
        ++m_listeners[*i];
}

// Takes back what connectNotify() counted, stopping at 0.
void GridModel::disconnectNotify(const QMetaMethod &signal) {
    // A disconnection of everything names no signal: the counts stay, so at
    // worst a signal is sent that nobody hears.
    if (const std::optional<std::size_t> i = writeSignalOf(signal))
        if (m_listeners[*i] > 0)
            --m_listeners[*i];
}

// ---- helpers ----

void GridModel::shown() {
    // Nothing is sent while redraw is off. The change itself is stored all the same, and
    // setRedraw(true) later sends layoutChanged to make the views catch up.
    if (m_redraw && listened(Signal::RepaintNeeded))
        emit repaintNeeded();
}

// For changes to rows, columns or their sizes. Unlike the repaint in shown(), layoutChanged goes
// out even while redraw is off.
void GridModel::reshaped() {
    ++m_revision;
    if (listened(Signal::LayoutChanged))
        emit layoutChanged();
    shown();
}

// The cell to write to, or nullptr outside the grid. The pointer holds until the row's texts or
// the list of rows change size, so use it at once.
QString *GridModel::textFor(int row, int col) {
    if (!inGrid(row, col))
        return nullptr;
    Row &r = m_rows[static_cast<size_t>(row)];
    // A row written cell by cell takes all its columns at once.
    if (static_cast<size_t>(col) >= r.texts.size())
        r.texts.resize(static_cast<size_t>(std::max(col + 1, cols())));
    // The non-const operator[] turns a list row into an array of its own here, which reading
    // through text() does not do.
    return &r.texts[static_cast<size_t>(col)];
}

// A row's look list may be shorter than the grid is wide, or empty. What lies past its end, like a
// cell outside the grid, has look 0, so rows never coloured cost no look list.
std::uint32_t GridModel::styleIndexOf(int row, int col) const {
    if (!inGrid(row, col))
        return 0;
    const std::vector<std::uint32_t> &styles = m_rows[static_cast<size_t>(row)].styles;
    return static_cast<size_t>(col) < styles.size() ? styles[static_cast<size_t>(col)] : 0;
}

// The reference points into the pool and holds until internStyle() adds a look.
const GridModel::CellStyle &GridModel::styleOf(int row, int col) const { return m_styles[styleIndexOf(row, col)]; }

// The index of an equal look, added to the pool if it is new. Looks no longer used stay in the
// pool, which keeps the indexes held by cells and by m_steps valid.
std::uint32_t GridModel::internStyle(const CellStyle &style) {
    const auto found = m_styleIndex.constFind(style);
    if (found != m_styleIndex.constEnd())
        return found.value();
    const auto index = static_cast<std::uint32_t>(m_styles.size());
    m_styles.push_back(style);
    m_styleIndex.insert(style, index);
    return index;
}

std::uint64_t GridModel::colourStep(int kind, const QColor &colour) {
    // Only plain RGB colours: a colour of another spec compares unequal.
    if (!colour.isValid() || colour.spec() != QColor::Rgb)
        return 0;
    // The kind of change in the top byte, the colour in the low 32 bits: opaque red as a
    // background is 0x01000000FFFF0000. The kinds must differ between callers, or one change would
    // be taken for another. The 0 returned above means that the result isn't remembered.
    return (static_cast<std::uint64_t>(kind) << 56) | colour.rgba();
}

// Applies change to the look of each cell in the range, cut to the grid; a range with its corners
// reversed does nothing. A step other than 0 must stand for exactly what change does, because a
// remembered result is used without calling change again.
template <typename Change>
void GridModel::changeStyle(int row1, int col1, int row2, int col2, Change change, std::uint64_t step) {
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows() - 1);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    // Neighbouring cells mostly share one style, so the last change is remembered.
    std::uint32_t lastFrom = UINT32_MAX;
    // UINT32_MAX stands for no look yet, so the first cell goes through the lookup below and
    // lastTo is set before it is used.
    std::uint32_t lastTo = 0;
    for (int r = row1; r <= row2; ++r) {
        // The row takes all its columns at once, as textFor() grows it.
        std::vector<std::uint32_t> &styles = m_rows[static_cast<size_t>(r)].styles;
        // The cells added here start with look 0, the default, so the row looks as it did until
        // the loop below changes it.
        if (styles.size() <= static_cast<size_t>(col2))
            styles.resize(static_cast<size_t>(cols()));
        for (int c = col1; c <= col2; ++c) {
            std::uint32_t &cellStyle = styles[static_cast<size_t>(c)];
            if (cellStyle != lastFrom) {
                // The old index is noted before the cell is overwritten, since cellStyle is a
                // reference into the row.
                lastFrom = cellStyle;
                // The same change of the same style comes again and again
                // (a line's colour, its fonts): its result is remembered.
                const std::uint64_t mixed = step * 0x9E3779B97F4A7C15ULL ^ lastFrom * 0xC2B2AE3D27D4EB4FULL;
                // Each pair of step and old look has one slot out of 32, and a later pair that
                // falls on it replaces the former. Both values are compared in full below, so a
                // shared slot costs a recalculation but gives no wrong look.
                StyleStep &known = m_steps[(mixed >> 32) % m_steps.size()];
                if (step != 0 && known.step == step && known.from == lastFrom) {
                    lastTo = known.to;
                } else {
                    // A copy and not a reference: internStyle() may grow the pool and move its
                    // looks.
                    CellStyle style = m_styles[cellStyle];
                    change(style);
                    lastTo = internStyle(style);
                    if (step != 0)
                        known = {step, lastFrom, lastTo};
                }
            }
            cellStyle = lastTo;
        }
    }
    // Once for the whole range, so colouring a thousand cells costs one repaint signal.
    ++m_revision;
    shown();
}

// ---- size ----

void GridModel::setRows(int count) {
    // A negative count means none. Rows added at the end start without texts or looks of their
    // own.
    count = std::max(count, 0);
    if (count == rows())
        return;
    if (count < rows() && static_cast<std::size_t>(rows() - count) >= ManyDroppedRows) {
        // The rows kept move to a fresh list and the old one goes whole: a
        // cut from a million rows to the header costs the header's worth.
        std::vector<Row> kept(std::make_move_iterator(m_rows.begin()), std::make_move_iterator(m_rows.begin() + count));
        // After the swap kept holds the old list, its first count rows moved out. Going from
        // 100,000 rows to 1 moves one row here, and the pool thread frees the rest.
        m_rows.swap(kept);
        LetGo(std::move(kept));
    } else {
        m_rows.resize(static_cast<size_t>(count));
    }
    // A block that starts past the cut goes, and one that crosses it is shortened: rows 3 to 8 in
    // a grid cut to 5 rows become rows 3 to 4.
    std::erase_if(m_merges, [count](const QRect &m) { return m.top() >= count; });
    for (QRect &m : m_merges)
        m.setBottom(std::min(m.bottom(), count - 1));
    dropChartsOutside();
    // Positions are put right before the layout signal, so a listener that reads them finds rows
    // and columns that exist.
    clampPositions();
    reshaped();
}

// Sets memory aside for rows to come; rows() does not change and nothing is signalled.
void GridModel::reserveRows(int count) {
    if (count > 0)
        m_rows.reserve(static_cast<size_t>(count));
}

void GridModel::setCols(int count) {
    count = std::max(count, 0);
    if (count == cols())
        return;
    // Rows need work just when columns go. New columns touch no row, because text() and
    // styleIndexOf() read past a row's end as empty and default.
    if (count < cols()) {
        for (Row &row : m_rows) {
            // Shortening a list row also turns it into an array, as resize() does; a row that
            // already fits is left in its light form.
            if (row.texts.size() > static_cast<size_t>(count))
                row.texts.resize(static_cast<size_t>(count));
            if (row.styles.size() > static_cast<size_t>(count))
                row.styles.resize(static_cast<size_t>(count));
            std::erase_if(row.tags, [count](const CellTag &t) { return t.col >= count; });
        }
        std::erase_if(m_merges, [count](const QRect &m) { return m.left() >= count; });
        for (QRect &m : m_merges)
            m.setRight(std::min(m.right(), count - 1));
    }
    m_cols.resize(static_cast<size_t>(count));
    dropChartsOutside();
    clampPositions();
    reshaped();
}

// The top row may not lie within the fixed rows, so the positions are clamped again.
void GridModel::setFixedRows(int count) {
    m_fixedRows = std::max(count, 0);
    clampPositions();
    reshaped();
}

void GridModel::setFrozenCols(int count) {
    m_frozenCols = std::max(count, 0);
    reshaped();
}

// Takes over contents, looks and the settings listed here. Charts are dropped, while the grid
// keeps its own selection mode, read-only state, visibility and geometry; its active cell and
// selection are only fitted to the new size.
void GridModel::copyFrom(const GridModel &source) {
    if (&source == this)
        return;
    m_rows = source.m_rows;
    m_cols = source.m_cols;
    // Cells name their looks by index into the pool: the pool goes with them.
    m_styles = source.m_styles;
    m_styleIndex = source.m_styleIndex;
    // The remembered steps hold indexes into the pool, so with another pool they would give the
    // wrong looks.
    m_steps = source.m_steps;
    m_merges = source.m_merges;
    m_charts.clear();
    m_fixedRows = source.m_fixedRows;
    m_frozenCols = source.m_frozenCols;
    m_heldBottomRows = source.m_heldBottomRows;
    m_defaultRowHeight = source.m_defaultRowHeight;
    m_extendLastCol = source.m_extendLastCol;
    m_numberedRows = source.m_numberedRows;
    m_font = source.m_font;
    m_backColour = source.m_backColour;
    m_foreColour = source.m_foreColour;
    m_headerBackColour = source.m_headerBackColour;
    m_gridLineColour = source.m_gridLineColour;
    m_backgroundColour = source.m_backgroundColour;
    clampPositions();
    reshaped();
}

// A copy of a grid that putBack() can restore, its rows gathered in steps by keepRows(). keep()
// fills it by position, so a field added here must take the same place in that list. Geometry and
// viewport size are not part of it.
struct GridModel::Kept {
    std::vector<Row> rows;
    std::vector<Column> cols;
    std::vector<CellStyle> styles;
    QHash<CellStyle, std::uint32_t> styleIndex;
    std::array<StyleStep, 32> steps{};
    std::vector<QRect> merges;
    std::vector<GridChart> charts;
    int fixedRows = 1, frozenCols = 0, heldBottomRows = 0, defaultRowHeight = 20;
    bool extendLastCol = false, readOnly = false, numberedRows = false, border = false, allowUserSort = false;
    GridSelectionMode selectionMode = GridSelectionMode::Free;
    GridScrollBars scrollBars = GridScrollBars::Both;
    QFont font;
    QColor backColour, foreColour, headerBackColour, gridLineColour, backgroundColour;
    bool visible = true, redraw = true;
    int activeRow = 1, activeCol = 1;
    QRect selection;
    int topRow = 1, leftCol = 1;
    std::uint64_t revision = 0; // the grid's when this keeping started
    bool whole = false;         // every row taken
};

// Copies everything but the rows, which would be the slow part of a long list. A grid without rows
// is whole at once.
std::shared_ptr<GridModel::Kept> GridModel::keep() const {
    return std::make_shared<Kept>(Kept{{}, m_cols, m_styles, m_styleIndex, m_steps, m_merges, m_charts,
                                       m_fixedRows, m_frozenCols, m_heldBottomRows, m_defaultRowHeight,
                                       m_extendLastCol, m_readOnly, m_numberedRows, m_border, m_allowUserSort,
                                       m_selectionMode, m_scrollBars, m_font, m_backColour, m_foreColour,
                                       m_headerBackColour, m_gridLineColour, m_backgroundColour, m_visible,
                                       m_redraw, m_activeRow, m_activeCol, m_selection, m_topRow, m_leftCol,
                                       m_revision, m_rows.empty()});
}

// Takes up to count further rows and returns whether the copy is complete. With 5,000 rows and a
// count of 2,000 the third call returns true.
bool GridModel::keepRows(Kept &kept, std::size_t count) const {
    // The grid changed since the copying began, so rows taken before and after would not belong
    // together: everything starts over, even for a copy that was whole.
    if (kept.revision != m_revision)
        kept = std::move(*keep());
    if (kept.whole)
        return true;
    const std::size_t end = std::min(m_rows.size(), kept.rows.size() + count);
    // Space for all rows is reserved at the first step, so that later steps don't move the rows
    // already taken.
    kept.rows.reserve(m_rows.size());
    kept.rows.insert(kept.rows.end(), m_rows.begin() + static_cast<std::ptrdiff_t>(kept.rows.size()),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(end));
    kept.whole = kept.rows.size() == m_rows.size();
    return kept.whole;
}

// Restores the grid from a complete copy and empties that copy; an incomplete one changes nothing.
// The contents are moved and not copied, so a copy serves once.
void GridModel::putBack(Kept &kept) {
    if (!kept.whole)
        return;
    // What the grid holds now goes without a pause, as a cut does.
    if (m_rows.size() >= ManyDroppedRows)
        LetGo(std::move(m_rows));
    m_rows = std::move(kept.rows);
    m_cols = std::move(kept.cols);
    m_styles = std::move(kept.styles);
    m_styleIndex = std::move(kept.styleIndex);
    m_steps = kept.steps;
    m_merges = std::move(kept.merges);
    m_charts = std::move(kept.charts);
    m_fixedRows = kept.fixedRows;
    m_frozenCols = kept.frozenCols;
    m_heldBottomRows = kept.heldBottomRows;
    m_defaultRowHeight = kept.defaultRowHeight;
    m_extendLastCol = kept.extendLastCol;
    m_readOnly = kept.readOnly;
    m_numberedRows = kept.numberedRows;
    m_border = kept.border;
    m_allowUserSort = kept.allowUserSort;
    m_selectionMode = kept.selectionMode;
    m_scrollBars = kept.scrollBars;
    m_font = kept.font;
    m_backColour = kept.backColour;
    m_foreColour = kept.foreColour;
    m_headerBackColour = kept.headerBackColour;
    m_gridLineColour = kept.gridLineColour;
    m_backgroundColour = kept.backgroundColour;
    m_redraw = kept.redraw;
    m_activeRow = kept.activeRow;
    m_activeCol = kept.activeCol;
    m_selection = kept.selection;
    // Compared before the value is overwritten, since the signal is due after everything is
    // restored.
    const bool topMoved = m_topRow != kept.topRow;
    m_topRow = kept.topRow;
    m_leftCol = kept.leftCol;
    const bool visible = kept.visible;
    // The new Kept has whole unset, so a second putBack() of the same copy returns at once. The
    // visibility was read just before for this reason.
    kept = Kept{};
    // Set through setVisible() so that visibleChanged goes out if it differs, and late, so that
    // its listeners find the restored contents.
    setVisible(visible);
    if (topMoved && listened(Signal::TopRowChanged))
        emit topRowChanged(m_topRow);
    // The counter goes on from its present value and is not set back to the copy's, so other
    // copies begun earlier still see that the grid has changed.
    ++m_revision;
    refresh();
}

// Brings the active cell, the selection and the scroll position into the present size. It signals
// a moved top row but no change of selection or active cell.
void GridModel::clampPositions() {
    // An empty grid counts as having row 0 and column 0 here, which keeps the bounds of the clamps
    // in order.
    const int lastRow = std::max(rows() - 1, 0);
    const int lastCol = std::max(cols() - 1, 0);
    const int oldTop = m_topRow;
    m_activeRow = std::clamp(m_activeRow, 0, lastRow);
    m_activeCol = std::clamp(m_activeCol, 0, lastCol);
    const int top = std::clamp(m_selection.top(), 0, lastRow);
    const int bottom = std::clamp(m_selection.bottom(), 0, lastRow);
    const int left = std::clamp(m_selection.left(), 0, lastCol);
    const int right = std::clamp(m_selection.right(), 0, lastCol);
    m_selection = QRect(QPoint(left, top), QPoint(right, bottom));
    // std::clamp needs its lower bound not above the upper one; lastTopRow() never returns less
    // than m_fixedRows.
    m_topRow = std::clamp(m_topRow, m_fixedRows, lastTopRow());
    // Column 0 is not scrolled to: the first scrolled column is at least 1, even in a grid of one
    // column.
    m_leftCol = std::clamp(m_leftCol, 1, std::max(1, lastCol));
    if (m_topRow != oldTop && listened(Signal::TopRowChanged))
        emit topRowChanged(m_topRow);
}

// ---- rows ----

namespace {

// Where each field of a tab text that a grid of colCount columns keeps
// ends (fields past the last column are dropped).
QVarLengthArray<qsizetype, 32> FieldEnds(const QString &tabText, int colCount) {
    // Column 0 takes no field, so a grid of 4 columns keeps 3: of "a", "b", "c" and "d" parted by
    // tabs the ends are 1, 3 and 5, and "d" is dropped. The caller makes sure that there are at
    // least two columns.
    const qsizetype fieldsKept = colCount - 1;
    QVarLengthArray<qsizetype, 32> ends;
    for (qsizetype i = 0; i < tabText.size(); ++i)
        if (tabText[i] == u'\t') {
            ends.append(i);
            if (ends.size() == fieldsKept)
                break;
        }
    // The last field has no tab behind it and ends with the text. A text that ends in a tab thus
    // has an empty last field.
    if (ends.size() < fieldsKept)
        ends.append(tabText.size());
    return ends;
}

} // namespace

// Gives each filled cell a text of its own, which suits rows that are written to later: a list row
// would have to be turned into an array first.
void GridModel::addItem(const QString &tabText) {
    addRowOfFields(tabText, false);
}

// For long lists that are mostly read: the fields stay together in a shared text block.
void GridModel::addListRow(const QString &tabText) {
    addRowOfFields(tabText, true);
}

// Fields go to the columns from 1 on. An empty text, or a grid with no column besides 0, adds a
// row that holds no texts and reads as empty.
void GridModel::addRowOfFields(const QString &tabText, bool sharedBlock) {
    Row row;
    const int colCount = cols();
    if (colCount > 1 && !tabText.isEmpty()) {
        const QVarLengthArray<qsizetype, 32> ends = FieldEnds(tabText, colCount);
        if (sharedBlock) {
            row.texts.setListRow(tabText, ends.data(), ends.size());
        } else {
            // One more than the fields, for column 0, which stays empty.
            row.texts.allocate(static_cast<size_t>(ends.size()) + 1);
            qsizetype start = 0;
            for (qsizetype i = 0; i < ends.size(); ++i) {
                // An empty field is skipped, as its cell is empty already. With ends 1, 2 and 4
                // for "a", nothing and "b", cell 1 is "a", cell 2 is passed over and cell 3 is the
                // one character from position 3.
                if (ends[i] > start)
                    row.texts[static_cast<size_t>(i) + 1] = tabText.mid(start, ends[i] - start);
                start = ends[i] + 1;
            }
        }
    }
    // A row at the end can't put any position out of range, so nothing is clamped.
    m_rows.push_back(std::move(row));
    reshaped();
}

namespace {

// The rows of appendRows, their texts copied or taken over.
template <typename Rows, typename Row, typename Take>
void appendTextRows(std::vector<Row> &to, Rows &rows, std::size_t colCount, Take take) {
    // Grown by doubling: rows appended a chunk at a time are not moved
    // again with every chunk.
    const std::size_t needed = to.size() + rows.size();
    if (needed > to.capacity())
        to.reserve(std::max(needed, to.capacity() * 2));
    for (auto &fields : rows) {
        Row row;
        // Fields beyond the last column are left out. The test for no columns keeps the unsigned
        // subtraction from wrapping to a huge count.
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(fields.size()), colCount > 0 ? colCount - 1 : 0);
        if (count > 0) {
            row.texts.resize(count + 1);
            for (std::size_t i = 0; i < count; ++i)
                row.texts[i + 1] = take(fields[static_cast<qsizetype>(i)]);
        }
        to.push_back(std::move(row));
    }
}

} // namespace

void GridModel::appendRows(const std::vector<QStringList> &rows) {
    if (rows.empty())
        return;
    // The caller's texts stay as they are; QString copies share their characters until one side is
    // changed.
    appendTextRows(m_rows, rows, static_cast<std::size_t>(cols()), [](const QString &text) { return text; });
    reshaped();
}

void GridModel::appendRows(std::vector<QStringList> &&rows) {
    if (rows.empty())
        return;
    // The texts are moved out of the lists. A list that shares its data with another owner is
    // detached by the non-const access first, so that owner keeps its texts.
    appendTextRows(m_rows, rows, static_cast<std::size_t>(cols()), [](QString &text) { return std::move(text); });
    // The lists are left empty, but the caller's vector keeps its length.
    for (QStringList &fields : rows)
        fields.clear();
    reshaped();
}

// A row equal to rows() adds at the end. The active cell and the selection keep their row numbers
// and don't follow the rows that move down.
void GridModel::insertRows(int row, int count) {
    if (row < 0 || row > rows() || count <= 0)
        return;
    // Charts follow their rows; without any, no map of the rows is made
    // (a till inserts a row a scan).
    if (!m_charts.empty()) {
        // Made before the insertion, while rows() is still the old count. Inserting 2 rows at 3
        // leaves row 2 in place and sends row 3 to 5.
        std::vector<int> newRowOf(static_cast<size_t>(rows()));
        for (int r = 0; r < rows(); ++r)
            newRowOf[static_cast<size_t>(r)] = r < row ? r : r + count;
        remapCharts(newRowOf);
    }
    m_rows.insert(m_rows.begin() + row, static_cast<size_t>(count), Row());
    shiftMergesForInsert(row, count);
    reshaped();
}

void GridModel::removeRows(int row, int count) {
    if (row < 0 || row >= rows() || count <= 0)
        return;
    // A count that runs past the end is cut to the rows there are.
    count = std::min(count, rows() - row);
    if (!m_charts.empty()) {
        // Removed rows map to -1. Removing 2 rows at 3 gives -1 for rows 3 and 4 and sends row 5
        // to 3.
        std::vector<int> newRowOf(static_cast<size_t>(rows()));
        for (int r = 0; r < rows(); ++r)
            newRowOf[static_cast<size_t>(r)] = r < row ? r : (r < row + count ? -1 : r - count);
        remapCharts(newRowOf);
    }
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    shiftMergesForRemove(row, count);
    clampPositions();
    reshaped();
}

// Drops all rows but those listed. The list must be ascending for every entry to count.
void GridModel::keepRows(const std::vector<int> &kept) {
    // Compacted in place: the rows kept move down, the others are dropped.
    std::vector<int> newRowOf(static_cast<size_t>(rows()), -1);
    std::size_t next = 0;
    int last = -1;
    for (const int r : kept) {
        // Repeated and negative numbers fall out here too. From {0, 3, 3, 2, 5} in a grid of 6
        // rows, rows 0, 3 and 5 are kept as 0, 1 and 2.
        if (r <= last || r >= rows())
            continue; // out of order or out of range: not a row to keep
        last = r;
        newRowOf[static_cast<size_t>(r)] = static_cast<int>(next);
        ++next;
    }
    const std::size_t dropping = m_rows.size() - next;
    if (dropping >= ManyDroppedRows) {
        // The rows kept move to a new array; the old one goes whole.
        std::vector<Row> rowsKept;
        rowsKept.reserve(next);
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            if (newRowOf[r] >= 0)
                rowsKept.push_back(std::move(m_rows[r]));
        m_rows.swap(rowsKept);
        LetGo(std::move(rowsKept));
    } else {
        // Going upwards, a row's new place is never below its old one, so no row is overwritten
        // before it has been moved. Rows already in place are skipped, which avoids moving one
        // onto itself.
        for (std::size_t r = 0; r < newRowOf.size(); ++r)
            if (newRowOf[r] >= 0 && static_cast<std::size_t>(newRowOf[r]) != r)
                m_rows[static_cast<std::size_t>(newRowOf[r])] = std::move(m_rows[r]);
        m_rows.resize(next);
    }
    // The map is indexed by old row numbers, which blocks and charts still hold at this point.
    remapMerges(newRowOf);
    remapCharts(newRowOf);
    clampPositions();
    reshaped();
}

// The row ends up at number to, counted after it has been taken out: moving row 1 to 3 shifts rows
// 2 and 3 to 1 and 2.
void GridModel::moveRow(int from, int to) {
    if (from < 0 || from >= rows() || to < 0 || to >= rows() || from == to)
        return;
    Row moving = std::move(m_rows[static_cast<size_t>(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moving));
    std::vector<int> newRowOf(static_cast<size_t>(rows()));
    for (int r = 0; r < rows(); ++r) {
        int moved = r;
        if (r == from)
            moved = to;
        else if (from < to && r > from && r <= to)
            moved = r - 1;
        else if (to < from && r >= to && r < from)
            moved = r + 1;
        newRowOf[static_cast<size_t>(r)] = moved;
    }
    remapMerges(newRowOf);
    remapCharts(newRowOf);
    reshaped();
}

// A block survives if its rows are still neighbours in the same order. Rows 4 and 5 mapped to 2
// and 3 move the block up by 2; mapped to 2 and 4 they drop it. The map must cover every row of
// every block, as no range is checked here.
void GridModel::remapMerges(const std::vector<int> &newRowOf) {
    std::vector<QRect> kept;
    for (const QRect &m : m_merges) {
        const int top = newRowOf[static_cast<size_t>(m.top())];
        bool together = top >= 0;
        for (int r = m.top() + 1; r <= m.bottom(); ++r)
            together = together && newRowOf[static_cast<size_t>(r)] == top + (r - m.top());
        // A block whose rows were parted can no longer be one cell.
        if (together)
            kept.push_back(m.translated(0, top - m.top()));
    }
    m_merges = std::move(kept);
}

// A chart whose own row is gone is dropped. One that has lost a data row stays, with that row at
// -1, and hasData() is then false.
void GridModel::remapCharts(const std::vector<int> &newRowOf) {
    const auto moved = [&](int row) {
        return row >= 0 && static_cast<size_t>(row) < newRowOf.size() ? newRowOf[static_cast<size_t>(row)] : -1;
    };
    std::vector<GridChart> kept;
    for (GridChart chart : m_charts) {
        chart.row = moved(chart.row);
        if (chart.row < 0)
            continue; // the chart goes with its row
        chart.labelsRow = moved(chart.labelsRow);
        chart.valuesRow = moved(chart.valuesRow);
        kept.push_back(std::move(chart));
    }
    m_charts = std::move(kept);
}

// Run after the grid has shrunk. A chart whose cell is gone goes; lost label or value rows and a
// lost first column become -1, while a range that merely reaches too far right is narrowed.
void GridModel::dropChartsOutside() {
    const int rowCount = rows();
    const int colCount = cols();
    std::erase_if(m_charts, [&](const GridChart &c) { return c.row >= rowCount || c.col >= colCount; });
    for (GridChart &chart : m_charts) {
        if (chart.labelsRow >= rowCount)
            chart.labelsRow = -1;
        if (chart.valuesRow >= rowCount)
            chart.valuesRow = -1;
        if (chart.firstCol >= colCount)
            chart.firstCol = -1;
        chart.lastCol = std::min(chart.lastCol, colCount - 1);
    }
}

// A block starting at or below the insertion moves down, one that spans it grows. Inserting 2 rows
// at 4 makes rows 2 to 5 into 2 to 7; inserting them at 2 makes them 4 to 7.
void GridModel::shiftMergesForInsert(int row, int count) {
    for (QRect &m : m_merges) {
        if (m.top() >= row)
            m.translate(0, count);
        else if (m.bottom() >= row)
            m.setBottom(m.bottom() + count);
    }
}

void GridModel::shiftMergesForRemove(int row, int count) {
    const int last = row + count - 1;
    std::vector<QRect> kept;
    for (const QRect &m : m_merges) {
        // The number of the block's rows that are removed. For rows 4 to 8 with rows 3 to 5 going
        // it is 2; the top becomes 3 and the height 3, so old rows 6 to 8 are now rows 3 to 5.
        const int overlap = std::max(0, std::min(m.bottom(), last) - std::max(m.top(), row) + 1);
        const int top = m.top() < row ? m.top() : (m.top() > last ? m.top() - count : row);
        const QRect moved(m.left(), top, m.width(), m.height() - overlap);
        // A block reduced to a single cell is no longer a merged one.
        if (moved.height() > 0 && moved.width() * moved.height() > 1)
            kept.push_back(moved);
    }
    m_merges = std::move(kept);
}

// sort() leaves this many rows at the bottom where they are, such as a line of totals.
void GridModel::setHeldBottomRows(int count) {
    m_heldBottomRows = std::max(count, 0);
}

// ---- cell contents ----

QString GridModel::text(int row, int col) const {
    if (!inGrid(row, col))
        return QString();
    // A row holds texts only as far as it has been filled; the cells after that read as empty.
    const CellTexts &texts = m_rows[static_cast<size_t>(row)].texts;
    return static_cast<size_t>(col) < texts.size() ? texts.at(static_cast<size_t>(col)) : QString();
}

void GridModel::setText(int row, int col, const QString &text) {
    if (!inGrid(row, col))
        return;
    QString *cell = textFor(row, col);
    // An equal text sends no signal, so a listener that writes the same value back does not start
    // an endless round.
    if (*cell == text)
        return;
    *cell = text;
    ++m_revision;
    // The revision is raised and the repaint asked for before cellChanged, which goes out even
    // while redraw is off.
    shown();
    if (listened(Signal::CellChanged))
        emit cellChanged(row, col);
}

namespace {

// The tags of a row are kept ascending by column. This gives the first tag at or after col, which
// is both the place to look and the place to insert: with tags in columns 1 and 4, column 3 gives
// the one in 4. It serves const and changeable lists alike.
template <typename Tags>
auto tagSlot(Tags &tags, int col) {
    return std::lower_bound(tags.begin(), tags.end(), col, [](const auto &t, int c) { return t.col < c; });
}

} // namespace

QString GridModel::tag(int row, int col) const {
    if (!inGrid(row, col))
        return QString();
    const std::vector<CellTag> &tags = m_rows[static_cast<size_t>(row)].tags;
    const auto slot = tagSlot(tags, col);
    return slot != tags.end() && slot->col == col ? slot->tag : QString();
}

// An empty tag removes the one held. No signal is sent, as a tag is not drawn by the grid's own
// text or look.
void GridModel::setTag(int row, int col, const QString &tag) {
    if (!inGrid(row, col))
        return;
    ++m_revision;
    std::vector<CellTag> &tags = m_rows[static_cast<size_t>(row)].tags;
    const auto slot = tagSlot(tags, col);
    const bool held = slot != tags.end() && slot->col == col;
    if (tag.isEmpty()) {
        if (held)
            tags.erase(slot);
        return;
    }
    // Inserting at the slot keeps the order by column that the search depends on.
    if (held)
        slot->tag = tag;
    else
        tags.insert(slot, CellTag{col, tag});
}

std::uint32_t GridModel::rowState(int row) const {
    return row >= 0 && row < rows() ? m_rows[static_cast<size_t>(row)].state : 0;
}

// Raises the revision so that a copy in progress starts over, but sends no signal.
void GridModel::setRowState(int row, std::uint32_t state) {
    if (row < 0 || row >= rows())
        return;
    std::uint32_t &held = m_rows[static_cast<size_t>(row)].state;
    if (held == state)
        return;
    held = state;
    ++m_revision;
}

QString GridModel::note(int row, int col) const { return styleOf(row, col).note; }

// A note is part of the look, so every distinct note adds an entry to the pool. No step is passed,
// and its results are not remembered.
void GridModel::setNote(int row, int col, const QString &note) {
    changeStyle(row, col, row, col, [&](CellStyle &s) { s.note = note; });
}

// ---- cell look ----

QColor GridModel::backColour(int row, int col) const {
    // The cell's own colour comes first, then the header colour for fixed rows and column 0, then
    // the grid's colour.
    const QColor &own = styleOf(row, col).back;
    if (own.isValid())
        return own;
    return row < m_fixedRows || col == 0 ? m_headerBackColour : m_backColour;
}

void GridModel::setBackColour(int row, int col, const QColor &colour) { setBackColour(row, col, row, col, colour); }

// An invalid colour takes the cell's own colour away again, and it falls back to the defaults in
// backColour().
void GridModel::setBackColour(int row1, int col1, int row2, int col2, const QColor &colour) {
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.back = colour; }, colourStep(1, colour));
}

QColor GridModel::foreColour(int row, int col) const {
    const QColor &own = styleOf(row, col).fore;
    return own.isValid() ? own : m_foreColour;
}

void GridModel::setForeColour(int row, int col, const QColor &colour) { setForeColour(row, col, row, col, colour); }

// Kind 2 keeps a text colour apart from the same value used as a background, which is kind 1.
void GridModel::setForeColour(int row1, int col1, int row2, int col2, const QColor &colour) {
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.fore = colour; }, colourStep(2, colour));
}

double GridModel::fontSize(int row, int col) const {
    // Zero or less means no size of its own, and the grid's font decides.
    const float own = styleOf(row, col).fontSize;
    return own > 0 ? own : m_font.pointSizeF();
}

void GridModel::setFontSize(int row, int col, double points) { setFontSize(row, col, row, col, points); }

void GridModel::setFontSize(int row1, int col1, int row2, int col2, double points) {
    const float size = static_cast<float>(points);
    // The float's bits serve as the step's value, copied with memcpy because reading them through
    // another pointer type is undefined. Kind 3 sets sizes apart from colours: 12 points gives
    // 0x0300000041400000.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.fontSize = size; }, (std::uint64_t{3} << 56) | bits);
}

bool GridModel::bold(int row, int col) const {
    // Three states: negative for unset, 0 for plain and 1 for bold. A cell set to plain therefore
    // stays plain in a grid whose font is bold.
    const std::int8_t own = styleOf(row, col).bold;
    return own >= 0 ? own == 1 : m_font.bold();
}

void GridModel::setBold(int row, int col, bool on) { setBold(row, col, row, col, on); }

void GridModel::setBold(int row1, int col1, int row2, int col2, bool on) {
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.bold = on ? 1 : 0; });
}

int GridModel::alignment(int row, int col) const {
    const std::int16_t own = styleOf(row, col).alignment;
    return own >= 0 ? own : columnAlignment(col);
}

void GridModel::setAlignment(int row, int col, int code) { setAlignment(row, col, row, col, code); }

// A negative code gives the cell back to its column, as alignment() takes an own value from 0 on.
void GridModel::setAlignment(int row1, int col1, int row2, int col2, int code) {
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.alignment = static_cast<std::int16_t>(code); });
}

// There is no column or grid setting behind this one: a cell that was never set does not wrap.
bool GridModel::wordWrap(int row, int col) const { return styleOf(row, col).wordWrap == 1; }

void GridModel::setWordWrap(int row, int col, bool on) {
    changeStyle(row, col, row, col, [&](CellStyle &s) { s.wordWrap = on ? 1 : 0; });
}

GridCellType GridModel::cellType(int row, int col) const {
    const std::int8_t own = styleOf(row, col).cellType;
    return own >= 0 ? static_cast<GridCellType>(own) : columnCellType(col);
}

void GridModel::setCellType(int row, int col, GridCellType type) {
    changeStyle(row, col, row, col, [&](CellStyle &s) { s.cellType = static_cast<std::int8_t>(type); });
}

// The lock of a column wins over the cell's: setLocked() with false does not open a cell in a
// locked column. This differs from cellType(), where the cell's own value comes first.
bool GridModel::locked(int row, int col) const { return styleOf(row, col).locked == 1 || columnLocked(col); }

void GridModel::setLocked(int row, int col, bool on) { setLocked(row, col, row, col, on); }

void GridModel::setLocked(int row1, int col1, int row2, int col2, bool on) {
    changeStyle(row1, col1, row2, col2, [&](CellStyle &s) { s.locked = on ? 1 : 0; });
}

// Fixed rows and column 0 can't be edited whatever their lock says, and a read-only grid has no
// editable cell. The setters don't ask this, so code can still write there.
bool GridModel::editable(int row, int col) const {
    return inGrid(row, col) && !m_readOnly && row >= m_fixedRows && col > 0 && !locked(row, col);
}

// ---- borders ----

namespace {

// Each side has two bits in the border byte. The inside edges are not sides of one cell and give
// -1, which callers must not shift by.
int sideShift(GridEdge side) {
    switch (side) {
    case GridEdge::Left: return 0;
    case GridEdge::Top: return 2;
    case GridEdge::Bottom: return 4;
    case GridEdge::Right: return 6;
    default: return -1;
    }
}

// Replaces one side's two bits and leaves the others: style 2 on the top of 0x41 gives 0x49. The
// style is cut to two bits so that it can't spill into the next side. The side must be one of the
// four outer ones.
std::uint8_t withLine(std::uint8_t borders, GridEdge side, GridLineStyle style) {
    const int shift = sideShift(side);
    const auto mask = static_cast<std::uint8_t>(3u << shift);
    return static_cast<std::uint8_t>((borders & ~mask) | ((static_cast<unsigned>(style) & 3u) << shift));
}

} // namespace

// The corners may come in any order. They are sorted first because changeStyle() ignores a
// reversed range.
void GridModel::setBorderEdge(int row1, int col1, int row2, int col2, GridEdge edge, GridLineStyle style) {
    const int top = std::min(row1, row2);
    const int bottom = std::max(row1, row2);
    const int left = std::min(col1, col2);
    const int right = std::max(col1, col2);
    // Side and style are captured by value, since this lambda's parameter is gone by the time
    // changeStyle() calls the result.
    const auto sides = [&](GridEdge side) {
        return [side, style](CellStyle &s) { s.borders = withLine(s.borders, side, style); };
    };
    switch (edge) {
    case GridEdge::Left: changeStyle(top, left, bottom, left, sides(GridEdge::Left)); break;
    case GridEdge::Top: changeStyle(top, left, top, right, sides(GridEdge::Top)); break;
    case GridEdge::Bottom: changeStyle(bottom, left, bottom, right, sides(GridEdge::Bottom)); break;
    case GridEdge::Right: changeStyle(top, right, bottom, right, sides(GridEdge::Right)); break;
    // A line between two cells is kept once, on the right or lower side.
    case GridEdge::InsideVertical:
        // For columns 2 to 4 this sets the right side of columns 2 and 3. A range one column wide
        // has no inner line.
        if (right > left)
            changeStyle(top, left, bottom, right - 1, sides(GridEdge::Right));
        break;
    case GridEdge::InsideHorizontal:
        if (bottom > top)
            changeStyle(top, left, bottom - 1, right, sides(GridEdge::Bottom));
        break;
    }
}

// Reads the bits of this cell alone. A line set as InsideVertical is found as the Right of the
// left-hand cell, not as the Left of its neighbour.
GridLineStyle GridModel::borderLine(int row, int col, GridEdge side) const {
    const int shift = sideShift(side);
    if (shift < 0)
        return GridLineStyle::None;
    return static_cast<GridLineStyle>((styleOf(row, col).borders >> shift) & 3u);
}

// ---- columns ----

#define GRID_COLUMN_ACCESSORS(Getter, Setter, Type, member, fallback)                                              \
    Type GridModel::Getter(int col) const {                                                                        \
        return col >= 0 && col < cols() ? m_cols[static_cast<size_t>(col)].member : fallback;                      \
    }                                                                                                              \
    void GridModel::Setter(int col, Type value) {                                                                  \
        if (col < 0 || col >= cols())                                                                              \
            return;                                                                                                \
        m_cols[static_cast<size_t>(col)].member = value;                                                           \
        reshaped();                                                                                                \
    }

// Each line makes a getter that answers the fallback outside the columns and a setter that ignores
// such a column. The setters call reshaped() even when the value is the same.
GRID_COLUMN_ACCESSORS(columnAlignment, setColumnAlignment, int, alignment, GridAlign::General)
GRID_COLUMN_ACCESSORS(columnCellType, setColumnCellType, GridCellType, cellType, GridCellType::TextBox)
GRID_COLUMN_ACCESSORS(columnLocked, setColumnLocked, bool, locked, false)
GRID_COLUMN_ACCESSORS(columnInputKind, setColumnInputKind, int, inputKind, GridInput::AnyText)
GRID_COLUMN_ACCESSORS(columnMaxLength, setColumnMaxLength, int, maxLength, 0)
GRID_COLUMN_ACCESSORS(columnDecimals, setColumnDecimals, int, decimals, 0)
GRID_COLUMN_ACCESSORS(columnSelectsOnEdit, setColumnSelectsOnEdit, bool, selectsOnEdit, false)
#undef GRID_COLUMN_ACCESSORS

int GridModel::columnWidth(int col) const { return col >= 0 && col < cols() ? m_cols[static_cast<size_t>(col)].width : 0; }

void GridModel::setColumnWidth(int col, int pixels) {
    if (col < 0 || col >= cols())
        return;
    m_cols[static_cast<size_t>(col)].width = std::max(pixels, 0);
    reshaped();
}

QStringList GridModel::columnItems(int col) const {
    return col >= 0 && col < cols() ? m_cols[static_cast<size_t>(col)].items : QStringList();
}

// Stores the choices without a signal, since they change neither layout nor drawing.
void GridModel::setColumnItems(int col, const QStringList &items) {
    if (col >= 0 && col < cols())
        m_cols[static_cast<size_t>(col)].items = items;
}

// ---- row heights ----

void GridModel::setDefaultRowHeight(int pixels) {
    m_defaultRowHeight = std::max(pixels, 0);
    reshaped();
}

int GridModel::rowHeight(int row) const {
    if (row < 0 || row >= rows())
        return 0;
    // A negative height means that the row follows the default. 0 is a height of its own, which
    // describe() calls hidden.
    const int own = m_rows[static_cast<size_t>(row)].height;
    return own >= 0 ? own : m_defaultRowHeight;
}

void GridModel::setRowHeight(int row, int pixels) {
    if (row < 0 || row >= rows())
        return;
    // Negative values become 0, so a row given a height here no longer follows the default.
    m_rows[static_cast<size_t>(row)].height = std::max(pixels, 0);
    reshaped();
}

// ---- merged blocks ----

void GridModel::merge(int row1, int col1, int row2, int col2) {
    QRect block(QPoint(std::max(col1, 0), std::max(row1, 0)),
                QPoint(std::min(col2, cols() - 1), std::min(row2, rows() - 1)));
    // Reversed corners or a range outside the grid give no width or height, and a single cell is
    // not a block.
    if (block.width() <= 0 || block.height() <= 0 || block.width() * block.height() == 1)
        return;
    // A new block takes the place of every block it touches.
    std::erase_if(m_merges, [&](const QRect &m) { return m.intersects(block); });
    m_merges.push_back(block);
    ++m_revision;
    shown();
}

// Merges many blocks with one signal. An old block is removed when a new one touches it, but the
// new ones are not compared with each other, so the caller must pass blocks that don't overlap.
void GridModel::mergeBlocks(const std::vector<QRect> &blocks) {
    std::vector<QRect> added;
    added.reserve(blocks.size());
    for (const QRect &b : blocks) {
        const QRect block(QPoint(std::max(b.left(), 0), std::max(b.top(), 0)),
                          QPoint(std::min(b.right(), cols() - 1), std::min(b.bottom(), rows() - 1)));
        if (block.width() > 0 && block.height() > 0 && block.width() * block.height() > 1)
            added.push_back(block);
    }
    if (added.empty())
        return;
    // The new blocks by their top row; an old block goes when one of those
    // reaching its rows touches it.
    std::vector<QRect> byTop = added;
    // Sorted in a copy, so that m_merges takes the new blocks in the order given.
    std::sort(byTop.begin(), byTop.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    int tallest = 0;
    for (const QRect &b : byTop)
        tallest = std::max(tallest, b.height());
    std::erase_if(m_merges, [&](const QRect &m) {
        // Blocks that start higher than this can't reach m. With a tallest block of 3 rows and m
        // starting at row 10, the search begins at row 8, since a block of rows 8 to 10 still
        // touches it.
        auto it = std::lower_bound(byTop.begin(), byTop.end(), m.top() - tallest + 1,
                                   [](const QRect &b, int top) { return b.top() < top; });
        for (; it != byTop.end() && it->top() <= m.bottom(); ++it)
            if (it->intersects(m))
                return true;
        return false;
    });
    m_merges.insert(m_merges.end(), added.begin(), added.end());
    ++m_revision;
    shown();
}

void GridModel::unmerge(int row, int col) {
    const auto before = m_merges.size();
    // Any cell of the block will do, not just its first. QRect takes x before y, so the column
    // comes first.
    std::erase_if(m_merges, [&](const QRect &m) { return m.contains(col, row); });
    if (m_merges.size() != before) {
        ++m_revision;
        shown();
    }
}

QRect GridModel::mergedBlock(int row, int col) const {
    for (const QRect &m : m_merges)
        if (m.contains(col, row))
            return m;
    // A cell outside every block counts as a block of one, so callers need no special case.
    return QRect(col, row, 1, 1);
}

// ---- charts ----

void GridModel::addChart(int row, int col) {
    if (!inGrid(row, col))
        return;
    // A chart already on this cell is replaced by a fresh one without data. setChart() fills it
    // afterwards.
    std::erase_if(m_charts, [&](const GridChart &c) { return c.row == row && c.col == col; });
    GridChart chart;
    chart.row = row;
    chart.col = col;
    m_charts.push_back(chart);
    shown();
}

void GridModel::removeChart(int row, int col) {
    const auto before = m_charts.size();
    std::erase_if(m_charts, [&](const GridChart &c) { return c.row == row && c.col == col; });
    if (m_charts.size() != before)
        shown();
}

// Returns a copy: to alter a chart, change the copy and hand it to setChart().
std::optional<GridChart> GridModel::chart(int row, int col) const {
    for (const GridChart &c : m_charts)
        if (c.row == row && c.col == col)
            return c;
    return std::nullopt;
}

// The chart is found by its cell, so this can't move one elsewhere; without a chart there it
// returns false and adds none.
bool GridModel::setChart(const GridChart &chart) {
    for (GridChart &c : m_charts) {
        if (c.row == chart.row && c.col == chart.col) {
            c = chart;
            shown();
            return true;
        }
    }
    return false;
}

// ---- grid-wide settings ----

void GridModel::setExtendLastCol(bool on) {
    m_extendLastCol = on;
    reshaped();
}

void GridModel::setReadOnly(bool on) { m_readOnly = on; }

void GridModel::setNumberedRows(bool on) {
    m_numberedRows = on;
    reshaped();
}

// The number is the row's index, so with one fixed row the first row below it shows 1. It is made
// up for display, and text() still returns an empty text.
QString GridModel::shownText(int row, int col) const {
    QString shown = text(row, col);
    if (m_numberedRows && col == 0 && row >= m_fixedRows && shown.isEmpty())
        shown = QString::number(row);
    return shown;
}

void GridModel::setSelectionMode(GridSelectionMode mode) {
    m_selectionMode = mode;
    // The active cell is selected anew so that the selection takes the shape of the new mode; a
    // wider range selected before is lost.
    selectRange(m_activeRow, m_activeCol, m_activeRow, m_activeCol);
}

void GridModel::setScrollBars(GridScrollBars bars) {
    m_scrollBars = bars;
    reshaped();
}

void GridModel::setBorder(bool on) {
    m_border = on;
    reshaped();
}

void GridModel::setFont(const QFont &font) {
    m_font = font;
    ++m_revision;
    shown();
}

void GridModel::setDefaultBackColour(const QColor &colour) {
    m_backColour = colour;
    ++m_revision;
    shown();
}

void GridModel::setDefaultForeColour(const QColor &colour) {
    m_foreColour = colour;
    ++m_revision;
    shown();
}

void GridModel::setHeaderBackColour(const QColor &colour) {
    m_headerBackColour = colour;
    ++m_revision;
    shown();
}

void GridModel::setGridLineColour(const QColor &colour) {
    m_gridLineColour = colour;
    shown();
}

void GridModel::setBackgroundColour(const QColor &colour) {
    m_backgroundColour = colour;
    shown();
}

void GridModel::setAllowUserSort(bool on) { m_allowUserSort = on; }

// Positions are not clamped here. A move that keeps the size also keeps the measured viewport.
void GridModel::setGeometry(const QRect &rect) {
    if (rect == m_geometry)
        return;
    // A view measures its viewport only when it is shown: until then the
    // new size stands in for it, or a grid filled while hidden scrolls as if
    // its box were still the old one.
    if (rect.size() != m_geometry.size())
        m_viewportSize = QSize();
    m_geometry = rect;
    emit geometryChanged(rect);
}

void GridModel::setVisible(bool on) {
    if (on == m_visible)
        return;
    // Stored before the signal, so a listener that asks sees the new state, and one that sets the
    // same state again returns at once.
    m_visible = on;
    emit visibleChanged(on);
}

// ---- redraw ----

void GridModel::setRedraw(bool on) {
    m_redraw = on;
    // Sent each time redraw is switched on, even if it was on already, because changes made
    // meanwhile were not announced for repainting.
    if (on && listened(Signal::LayoutChanged))
        emit layoutChanged();
}

// Sends both signals even while redraw is off, for callers that changed the grid as a whole, such
// as putBack().
void GridModel::refresh() {
    if (listened(Signal::LayoutChanged))
        emit layoutChanged();
    if (listened(Signal::RepaintNeeded))
        emit repaintNeeded();
}

// ---- active cell, selection, scrolling ----

void GridModel::setActiveCell(int row, int col) {
    if (!inGrid(row, col))
        return;
    const int oldRow = m_activeRow;
    const int oldCol = m_activeCol;
    const bool moves = row != oldRow || col != oldCol;
    // Sent while the old cell is still the active one, so a listener can finish work on it before
    // the move.
    if (moves && listened(Signal::LeaveCell))
        emit leaveCell(oldRow, oldCol, row, col);
    m_activeRow = row;
    m_activeCol = col;
    // Selection and scrolling are done even when the cell stays the same: this drops a wider
    // selection and scrolls back to the cell. activeCellChanged follows once both are settled.
    selectRange(row, col, row, col);
    ensureVisible(row, col);
    if (moves && listened(Signal::ActiveCellChanged))
        emit activeCellChanged(row, col);
}

void GridModel::selectRange(int row1, int col1, int row2, int col2) {
    if (rows() == 0 || cols() == 0)
        return;
    row1 = std::clamp(row1, 0, rows() - 1);
    row2 = std::clamp(row2, 0, rows() - 1);
    col1 = std::clamp(col1, 0, cols() - 1);
    col2 = std::clamp(col2, 0, cols() - 1);
    // The mode widens the range after it has been cut to the grid. By row it runs from column 1 to
    // the last, by column from the first row below the fixed ones to the last.
    if (m_selectionMode == GridSelectionMode::ByRow) {
        col1 = 1;
        col2 = cols() - 1;
    } else if (m_selectionMode == GridSelectionMode::ByColumn) {
        row1 = m_fixedRows;
        row2 = rows() - 1;
    }
    const QRect selection(QPoint(std::min(col1, col2), std::min(row1, row2)),
                          QPoint(std::max(col1, col2), std::max(row1, row2)));
    // A selection that doesn't change is not announced.
    if (selection == m_selection)
        return;
    m_selection = selection;
    if (listened(Signal::SelectionChanged))
        emit selectionChanged();
    shown();
}

namespace {

// The height of a row known to be in the grid: the walks below run after
// every scanned line, and the range check of rowHeight() was half their cost.
template <typename Rows>
int heightIn(const Rows &rows, int row, int defaultHeight) {
    const int own = rows[static_cast<std::size_t>(row)].height;
    return own >= 0 ? own : defaultHeight;
}

} // namespace

// The first row from which the rows down to the last one fit into the view, so scrolling stops
// with the last row at the bottom. With 10 rows of 20 pixels, one of them fixed, and a view of
// 100, 80 pixels are left for rows 6 to 9 and the answer is 6.
int GridModel::lastTopRow() const {
    int space = viewportSize().height();
    // Without a height to measure against, any row below the fixed ones may be the top.
    if (space <= 0)
        return std::max(m_fixedRows, rows() - 1);
    for (int r = 0; r < m_fixedRows && r < rows(); ++r)
        space -= heightIn(m_rows, r, m_defaultRowHeight);
    int top = rows() - 1;
    int used = 0;
    while (top >= m_fixedRows && used + heightIn(m_rows, top, m_defaultRowHeight) <= space) {
        used += heightIn(m_rows, top, m_defaultRowHeight);
        --top;
    }
    return std::max(m_fixedRows, top + 1);
}

void GridModel::setTopRow(int row) {
    // A row too far down is drawn back to lastTopRow(), so the top row after this call may differ
    // from the one asked for.
    const int top = std::clamp(row, m_fixedRows, lastTopRow());
    if (top == m_topRow)
        return;
    m_topRow = top;
    if (listened(Signal::TopRowChanged))
        emit topRowChanged(top);
    shown();
}

void GridModel::setLeftCol(int col) {
    // Column 0 stays out of the scrolling, so the lowest value is 1.
    const int left = std::clamp(col, 1, std::max(1, cols() - 1));
    if (left == m_leftCol)
        return;
    m_leftCol = left;
    shown();
}

void GridModel::setViewportSize(const QSize &size) { m_viewportSize = size; }

// Until a view has reported its size, the grid's own geometry stands in for it.
QSize GridModel::viewportSize() const { return m_viewportSize.isValid() ? m_viewportSize : m_geometry.size(); }

void GridModel::ensureVisible(int row, int col) {
    // Fixed rows are in view at any scroll position and need none of this.
    if (row >= m_fixedRows && row < rows()) {
        if (row < m_topRow) {
            setTopRow(row);
        } else {
            int space = viewportSize().height();
            for (int r = 0; r < m_fixedRows && r < rows(); ++r)
                space -= heightIn(m_rows, r, m_defaultRowHeight);
            // The lowest top row that still shows `row` whole.
            int top = row;
            // Walks up from row while the rows still fit, stopping at the present top row, in
            // which case nothing needs to move. With 80 pixels for rows of 20, top row 1 and row 8
            // wanted, rows 5 to 8 fit and 5 becomes the top. A row taller than the space becomes
            // the top itself.
            int used = heightIn(m_rows, row, m_defaultRowHeight);
            while (top > m_topRow && used + heightIn(m_rows, top - 1, m_defaultRowHeight) <= space) {
                --top;
                used += heightIn(m_rows, top, m_defaultRowHeight);
            }
            if (top > m_topRow)
                setTopRow(top);
        }
    }
    // Scrolls to a column hidden on the left; frozen columns don't scroll and are left alone.
    if (col > m_frozenCols && col < cols() && col < m_leftCol)
        setLeftCol(col);
}

// ---- sorting ----

void GridModel::sort(int col, GridSortOrder order) {
    const int first = m_fixedRows;
    // Fixed rows at the top and held rows at the bottom keep their places, and with fewer than two
    // rows between them there is nothing to sort.
    const int end = rows() - m_heldBottomRows;
    if (col < 0 || col >= cols() || end - first < 2)
        return;
    // Keys are made once for each row; making them within the comparison would read and convert
    // the same text many times.
    std::vector<GridSortKey> keys;
    keys.reserve(static_cast<size_t>(end - first));
    for (int r = first; r < end; ++r)
        keys.push_back(GridSortKey::of(text(r, col)));
    std::vector<int> order_(static_cast<size_t>(end - first));
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    // Positions are sorted and not rows, which are moved once afterwards. Descending swaps the
    // operands instead of reversing the result, so rows with equal keys keep their order both
    // ways.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const auto &ka = keys[static_cast<size_t>(a)];
        const auto &kb = keys[static_cast<size_t>(b)];
        return order == GridSortOrder::Ascending ? ka < kb : kb < ka;
    });
    std::vector<Row> sorted;
    sorted.reserve(order_.size());
    std::vector<int> newRowOf(static_cast<size_t>(rows()));
    // Rows outside the sorted part map to themselves, since remapMerges() needs an entry for every
    // row.
    for (int r = 0; r < rows(); ++r)
        newRowOf[static_cast<size_t>(r)] = r;
    // With one fixed row and the order {2, 0, 1}, row 3 moves to 1, row 1 to 2 and row 2 to 3. The
    // rows go through a second list because moving them in place would overwrite some not yet
    // moved.
    for (size_t i = 0; i < order_.size(); ++i) {
        sorted.push_back(std::move(m_rows[static_cast<size_t>(first + order_[i])]));
        newRowOf[static_cast<size_t>(first + order_[i])] = first + static_cast<int>(i);
    }
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    // A merged block stays only if the sort left its rows together; charts follow their rows.
    remapMerges(newRowOf);
    remapCharts(newRowOf);
    ++m_revision;
    shown();
}

// Passes the figures on to listeners and keeps nothing. The signal takes the text first.
void GridModel::reportProgress(int percent, const QString &text) { emit progress(text, percent); }

namespace {

// Written as #rrggbb; a transparent part of the colour does not show.
QString colourText(const QColor &colour) { return colour.name(QColor::HexRgb); }

QString cellTypeText(GridCellType type) {
    switch (type) {
    case GridCellType::TextBox: return QStringLiteral("text");
    case GridCellType::ComboBox: return QStringLiteral("combo");
    case GridCellType::CheckBox: return QStringLiteral("check");
    case GridCellType::Calendar: return QStringLiteral("calendar");
    case GridCellType::Button: return QStringLiteral("button");
    }
    return QString::number(static_cast<int>(type));
}

// Cells col1 to col2 of a row as describe() names them: one cell alone,
// else its first and last cell as a merged block is written.
QString blockText(int row, int col1, int col2) {
    // For row 3 this gives "3,2" for column 2 alone and "3,2-3,5" for columns 2 to 5. arg() fills
    // both places of %1 with the row in one step.
    if (col1 == col2)
        return QStringLiteral("%1,%2").arg(row).arg(col1);
    return QStringLiteral("%1,%2-%1,%3").arg(row).arg(col1).arg(col2);
}

// A cell's text on one line: line breaks and tabs written out.
QString oneLine(QString text) {
    // Backslashes must be doubled first; done later, this would also double those that the
    // following lines put in.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

} // namespace

// Writes the grid as plain text, one fact to a line, in a fixed order so that two grids can be
// compared by their texts. Column 0 is left out of the widths, texts and colours but appears among
// tags, types, locks and notes.
QString GridModel::describe() const {
    QStringList lines;
    lines << QStringLiteral("rows %1 cols %2 fixed %3").arg(rows()).arg(cols()).arg(fixedRows());
    QStringList widths;
    for (int c = 1; c < cols(); ++c) {
        const bool last = c == cols() - 1;
        // A stretched last column is written as a star, since its width depends on the view, and a
        // width of 0 as w.
        if (last && m_extendLastCol)
            widths << QStringLiteral("*");
        else if (columnWidth(c) == 0)
            widths << QStringLiteral("w");
        else
            widths << QString::number(columnWidth(c));
    }
    lines << QStringLiteral("widths ") + widths.join(QLatin1Char(' '));
    for (int r = 0; r < rows(); ++r) {
        QStringList cells;
        // The stored text and not shownText(), so row numbers made up for display don't appear.
        for (int c = 1; c < cols(); ++c)
            cells << oneLine(text(r, c));
        QString line = QStringLiteral("%1: ").arg(r) + cells.join(QStringLiteral(" | "));
        if (rowHeight(r) == 0)
            line += QStringLiteral("  (hidden)");
        lines << line;
    }
    for (const QRect &m : m_merges)
        lines << QStringLiteral("merge %1,%2-%3,%4").arg(m.top()).arg(m.left()).arg(m.bottom()).arg(m.right());
    for (int r = 0; r < rows(); ++r)
        for (int c = 1; c < cols(); ++c) {
            // Only a cell's own colour that differs from the grid's default is listed; colours
            // that come from the header setting are not.
            const CellStyle &style = styleOf(r, c);
            if (style.back.isValid() && style.back != m_backColour)
                lines << QStringLiteral("back %1,%2 %3").arg(r).arg(c).arg(colourText(style.back));
            if (style.fore.isValid() && style.fore != m_foreColour)
                lines << QStringLiteral("fore %1,%2 %3").arg(r).arg(c).arg(colourText(style.fore));
        }
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (!tag(r, c).isEmpty())
                lines << QStringLiteral("tag %1,%2 %3").arg(r).arg(c).arg(oneLine(tag(r, c)));
    if (m_readOnly)
        lines << QStringLiteral("read-only");
    for (int c = 0; c < cols(); ++c) {
        if (columnCellType(c) != GridCellType::TextBox)
            lines << QStringLiteral("type col %1 %2").arg(c).arg(cellTypeText(columnCellType(c)));
        if (columnLocked(c))
            lines << QStringLiteral("lock col %1").arg(c);
    }
    // A cell's own type and lock where they differ from its column's, a
    // run of such cells in a row as one block.
    for (int r = 0; r < rows(); ++r) {
        // A cell whose own type equals its column's is not listed, as it behaves the same.
        const auto ownType = [&](int col) { return cellType(r, col) != columnCellType(col); };
        for (int c = 0; c < cols(); ++c) {
            if (!ownType(c))
                continue;
            const GridCellType type = cellType(r, c);
            const int first = c;
            // The inner loop takes c to the end of the run, and the outer one goes on behind it.
            // Three check boxes in columns 2 to 4 of row 3 give the single line "type 3,2-3,4
            // check".
            while (c + 1 < cols() && ownType(c + 1) && cellType(r, c + 1) == type)
                ++c;
            lines << QStringLiteral("type %1 %2").arg(blockText(r, first, c), cellTypeText(type));
        }
        // Cells in a locked column are left out, as the line for the column covers them.
        const auto ownLock = [&](int col) { return !columnLocked(col) && locked(r, col); };
        for (int c = 0; c < cols(); ++c) {
            if (!ownLock(c))
                continue;
            const int first = c;
            while (c + 1 < cols() && ownLock(c + 1))
                ++c;
            lines << QStringLiteral("lock %1").arg(blockText(r, first, c));
        }
    }
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (!note(r, c).isEmpty())
                lines << QStringLiteral("note %1,%2 %3").arg(r).arg(c).arg(oneLine(note(r, c)));
    // The text ends with a line break, so its last line is complete like the others.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
