/*
 * Lets the user arrange the entries of one code type and stores the result. FillOrderList copies
 * the entry list into the order grid, the two move functions rearrange that grid, and
 * SaveEntryOrder writes each row's position to the database and puts the cache into the same
 * order. Nothing is stored before that save. Built-in payment methods form a block at the top that
 * moves do not enter. OrderRowsStillStand and DropRemovedCodeEntries compare the grid and the
 * cache with the rows the database holds now.
 */
#include "masterdata/codeordering.h"

#include "caches/codecache.h"
#include "core/builtinentries.h"
#include "core/coderow.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/vocabulary.h"
#include "masterdata/entrylist.h"
#include "platform/gridmodel.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// Columns 2 to 5 of every row, tab-joined (FrmbRowTexts).
QStringList rowTexts(const GridModel &order) {
    // Text i belongs to row i + 1. The number column is left out because rebuild numbers the rows
    // afresh.
    QStringList texts;
    for (int r = 1; r < order.rows(); ++r) {
        QStringList cells;
        for (int c = OrderColumn::Id; c <= OrderColumn::Name; ++c)
            cells << order.text(r, c);
        texts << cells.join(u'\t');
    }
    return texts;
}

void rebuild(GridModel &order, const QStringList &texts, int activeRow) {
    order.setRedraw(false);
    // Keeps the header row and drops the rest; the moved entry's new row becomes active, so
    // repeated moves carry the same entry on.
    order.setRows(1);
    for (int i = 0; i < texts.size(); ++i)
        order.addItem(NumberText(i + 1) + u'\t' + texts.at(i));
    order.setActiveCell(activeRow, OrderColumn::Number);
    order.setRedraw(true);
    order.refresh();
}

// The place of the row's entry among the built-in payment methods; -1
// for any other entry.
int pinnedRank(const GridModel &order, int row, std::int64_t codeType) {
    if (codeType != BuiltInType::PaymentMethod)
        return -1;
    const CodeCache &codes = Codes();
    const int index = static_cast<int>(ValWhole(order.text(row, OrderColumn::CacheIndex)));
    if (index < 1 || index > codes.count())
        return -1;
    const CodeCacheEntry &entry = codes[index];
    // The cache index in the row may be out of date once the cache has changed, so the key has to
    // match before the entry is believed to be the row's.
    if (entry.K1 != ValWhole(order.text(row, OrderColumn::Key)) || !IsFixedEntry(codeType, entry))
        return -1;
    return static_cast<int>(BuiltInPaymentMethods().indexOf(entry.S1.trimmed()));
}

// False means that no entry row was active; a pinned row stays where it is and still gives true.
bool move(GridModel &order, bool up, std::int64_t codeType) {
    const int n = order.rows() - 1;
    const int a = order.activeRow();
    if (a <= 0 || a > n) {
        ShowMessage(OrderNoRowText, QStringLiteral("h"));
        return false;
    }
    // The checkout finds its payment methods by place.
    const int first = PinnedOrderRows(order, codeType) + 1;
    if (a < first)
        return true;
    QStringList texts = rowTexts(order);
    int target = 0;
    // Wraps round within the rows below the pinned block. With 5 rows and 2 pinned, first is 3:
    // moving row 3 up takes index 2 to index 4, so it lands in row 5 and rows 4 and 5 close up.
    if (up && a == first) {
        texts.move(first - 1, n - 1);
        target = n;
    } else if (!up && a == n) {
        texts.move(n - 1, first - 1);
        target = first;
    } else {
        // Rows count from 1 and texts from 0: moving row 5 up swaps indexes 4 and 3.
        target = up ? a - 1 : a + 1;
        texts.swapItemsAt(a - 1, target - 1);
    }
    rebuild(order, texts, target);
    return true;
}

} // namespace

QString OrderListLayout() {
    // Rows are added as tab-joined cells in this column order, so a column added here has to be
    // added there too.
    return QStringLiteral("| 00060 序号 | L0000 ID | L0000 Arr | L0000 K1 | L0080 名称 ");
}

void FillOrderList(GridModel &order, const GridModel &entryList, std::int64_t codeType) {
    order.setRedraw(false);
    order.setRows(1);
    InitGrid(OrderListLayout(), order, -1, true, false, false);
    // The entries are not products: the header keeps its own word.
    order.setText(0, OrderColumn::Name, QStringLiteral("名称"));
    for (int r = 1; r < entryList.rows(); ++r) {
        QStringList cells{NumberText(r)};
        // Copies the columns from Id to Name in one run behind the number, so both grids must hold
        // them in the same order.
        for (int c = EntryListColumn::Id; c <= EntryListColumn::Name; ++c)
            cells << entryList.text(r, c);
        order.addItem(cells.join(u'\t'));
    }
    // The built-in payment methods first, in their order, whatever the
    // list held (a database whose order was changed before they were
    // marked gets it back with the next 保存).
    QList<std::pair<int, QString>> ranked;
    QStringList others;
    // Taken after the grid is filled, since pinnedRank reads the cache index and key from its
    // cells.
    const QStringList texts = rowTexts(order);
    for (int r = 1; r < order.rows(); ++r) {
        const int rank = pinnedRank(order, r, codeType);
        if (rank >= 0)
            ranked.append({rank, texts.at(r - 1)});
        else
            others << texts.at(r - 1);
    }
    if (!ranked.isEmpty()) {
        // Ranks found as 2, 0, 1 come out as 0, 1, 2; the other entries follow in the order they
        // had.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        QStringList inOrder;
        for (const auto &entry : ranked)
            inOrder << entry.second;
        order.setRows(1);
        inOrder << others;
        for (int i = 0; i < inOrder.size(); ++i)
            order.addItem(NumberText(i + 1) + u'\t' + inOrder.at(i));
    }
    order.setRedraw(true);
    order.refresh();
}

int PinnedOrderRows(const GridModel &order, std::int64_t codeType) {
    int pinned = 0;
    // Counts from row 1 and stops at the first entry that is not pinned, which relies on
    // FillOrderList having put the pinned ones on top. Other code types give 0, so all their rows
    // can move.
    while (pinned + 1 < order.rows() && pinnedRank(order, pinned + 1, codeType) >= 0)
        ++pinned;
    return pinned;
}

bool MoveOrderRowUp(GridModel &order, std::int64_t codeType) { return move(order, true, codeType); }
bool MoveOrderRowDown(GridModel &order, std::int64_t codeType) { return move(order, false, codeType); }

SaveResult<> SaveEntryOrder(const GridModel &order, std::int64_t codeType) {
    const int n = order.rows() - 1;
    // A grid with just its header ends here, before the database is used.
    if (n < 1)
        return SaveOutcome::Unchanged;
    SaveRequest save;
    save.failure = {OrderSaveFailedText, QStringLiteral("H")};
    // The order is journalled as a sort of the code table.
    save.screen = ScreenTitle::CodeTablesScreen;
    save.editMode = RecordCommand::Sort;
    const SaveResult<> result = RunSave(save, [&](const SaveContext &) -> SaveResult<> {
        // One change key for every row of this order.
        const std::int64_t changeKey = NewKey();
        // An entry removed meanwhile is passed over.
        QSet<std::int64_t> present;
        auto rows = OpenRecordset(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=?"), 0, {whole(codeType)});
        for (; !rows->eof(); rows->moveNext())
            present.insert(FieldWhole(rows->value(0)));
        QList<std::int64_t> keys;
        for (int b = 1; b <= n; ++b) {
            const std::int64_t id = ValWhole(order.text(b, OrderColumn::Id));
            // Taken before the test for removed rows, so the cache is ordered by the whole grid.
            keys << ValWhole(order.text(b, OrderColumn::Key));
            if (!present.contains(id))
                continue;
            CodeRowTarget target;
            target.codeType = codeType;
            target.id = id;
            // The shared change key is set by hand below, so no row may draw its own.
            target.newChangeKey = false;
            // Every row takes the stamp; only a new place is journalled.
            target.writeUnchanged = true;
            WriteCodeRow(target, [&](SqlRecordset &row) {
                row.setValue(QStringLiteral("KD"), whole(changeKey));
                // The place is the grid row. If row 2 of 3 was removed, places 1 and 3 are
                // written; the gap does not disturb the order.
                row.setValue(QStringLiteral("PX"), whole(b));
            });
        }
        // Comes after the rows are written but still within the unit of work, so a save that fails
        // earlier leaves the cache order as it was.
        ReorderCodeCache(codeType, keys);
        return SaveOutcome::Saved;
    });
    CloseDB();
    return result;
}

namespace {

// The IDs and keys of the type's rows as the database holds them now.
QSet<std::int64_t> presentRows(std::int64_t codeType, const char *column) {
    QSet<std::int64_t> present;
    // A column name cannot be bound as a parameter, so it goes into the statement as text; pass a
    // fixed name, as both callers do. The type is bound.
    auto rows = OpenRecordset(QStringLiteral("SELECT %1 FROM ZLK1 WHERE Z0=?").arg(QLatin1String(column)), 0,
                              {whole(codeType)});
    for (; rows && !rows->eof(); rows->moveNext())
        present.insert(FieldWhole(rows->value(0)));
    CloseDB();
    return present;
}

} // namespace

// Notices removed entries but not added ones; a grid without entries gives true.
bool OrderRowsStillStand(const GridModel &order, std::int64_t codeType) {
    const QSet<std::int64_t> present = presentRows(codeType, "ID");
    for (int r = 1; r < order.rows(); ++r)
        if (!present.contains(ValWhole(order.text(r, OrderColumn::Id))))
            return false;
    return true;
}

void DropRemovedCodeEntries(std::int64_t codeType) {
    const QSet<std::int64_t> present = presentRows(codeType, "K1");
    // The keys are collected first because removing entries would change the cache while the loop
    // walks it by index.
    QList<std::int64_t> gone;
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == codeType && codes[i].K1 > 0 && !present.contains(codes[i].K1))
            gone << codes[i].K1;
    for (const std::int64_t key : gone)
        Remove_ZLK1Cache(codeType, key);
}

// Reuses the cache places that the listed entries already hold, so entries of other types and
// unlisted ones stay put. If A, B and C stand at 4, 7 and 9 and the order is C, A, B, then C goes
// to 4, A to 7 and B to 9.
void ReorderCodeCache(std::int64_t codeType, const QList<std::int64_t> &keysInOrder) {
    const QSet<std::int64_t> listed(keysInOrder.begin(), keysInOrder.end());
    const CodeCache &codes = Codes();
    QList<int> places;
    QSet<std::int64_t> cached;
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        // Each key adds one place at most, so there are as many places as distinct cached keys.
        if (e.Z0 == codeType && listed.contains(e.K1) && !cached.contains(e.K1)) {
            places << i;
            cached.insert(e.K1);
        }
    }
    qsizetype next = 0;
    QSet<std::int64_t> placed;
    for (const std::int64_t key : keysInOrder) {
        // Skips keys the cache lacks and repeated ones; otherwise next could run past the last
        // place.
        if (!cached.contains(key) || placed.contains(key))
            continue;
        placed.insert(key);
        Refresh_ZLK1Cache(codeType, key, places.at(next++));
    }
}
