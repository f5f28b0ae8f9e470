/*
 * Lists purchase or transfer documents on a borrowed grid and turns the user's ticks into the
 * source of a stock-in. open() chooses the list; fill() rebuilds the grid from the database and
 * notes in m_list which list is on show. accept() and clear() read that state, so they answer
 * nothing until a list has been filled. The ticks live only in the grid's cells, and each fill
 * throws them away.
 */
#include "dialogs/documentpicker.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

const QString DocumentPicker::PurchaseLayout =
    QStringLiteral("| C0060 选择 | C0000 ID | C0000 KD | C0080 单号 | C0090 日期 | L0100 采购店 | C0000 KH "
                   "| L0100 供货商 | C0060 数量 | L0040 备注 ");
const QString DocumentPicker::TransferLayout =
    QStringLiteral("| C0060 选择 | C0000 ID | C0000 KD | C0080 单号 | C0090 日期 | C0000 员工 | L0100 调拨店 "
                   "| L0100 入库店 | C0060 商品数 | L0040 备注 ");

namespace {
// Grid columns count from 1, and both layouts keep the tick, KD and the quantity at 1, 3 and 9, so
// accept() needs no separate columns for each list.
constexpr int TickCol = 1;
constexpr int KeyCol = 3;
constexpr int QuantityCol = 9;

QString textOf(const SqlRow &row, int col) { return QString::fromUtf8(row.utf8(col)); }
} // namespace

void DocumentPicker::open(int shopType) {
    m_tabs = shopType == 1;
    if (shopType == 1)
        Fill_PurchaseDocList();
    else if (shopType == 2)
        Fill_TransferDocList();
}

void DocumentPicker::Fill_PurchaseDocList() { fill(true); }
void DocumentPicker::Fill_TransferDocList() { fill(false); }

void DocumentPicker::fill(bool purchases) {
    m_list = purchases ? DocumentList::Purchases : DocumentList::Transfers;
    m_grid.setRedraw(false);
    // Only the heading row 0 stays; the records are appended from row 1.
    m_grid.setRows(1);
    InitGrid(purchases ? PurchaseLayout : TransferLayout, m_grid, 30, true, false, false);
    m_grid.setReadOnly(false);
    m_grid.setSelectionMode(GridSelectionMode::ByRow);
    m_grid.setColumnCellType(TickCol, GridCellType::CheckBox);
    // The grid must take input for the ticks, so the data columns beside them are locked.
    for (int c = 2; c <= 9; ++c)
        m_grid.setColumnLocked(c, true);
    const QString columns = QStringLiteral("SELECT ID, KD, DH, DT, CF, KH, SL, BZ, YG, MD FROM CGLS ");
    const QString sql = purchases ? columns + QStringLiteral("WHERE CS=6 ORDER BY DT DESC")
                                  : columns + QStringLiteral("WHERE CS=3 AND CF<>? AND MD=? ORDER BY DT DESC");
    // The same shop fills both marks: a transfer is listed when MD is this shop and CF is another.
    const SqlParams params = purchases ? SqlParams{}
                                       : SqlParams{SqlValue(static_cast<long long>(Startup().ThisShopId)),
                                                   SqlValue(static_cast<long long>(Startup().ThisShopId))};
    ForEachRow(
        sql,
        [&](const SqlRow &row) {
            const std::int64_t party = row.integer(5);
            // Both branches add three cells between these five and the last two, so each row has
            // ten, matching the layout.
            QStringList cells{QStringLiteral("0"), textOf(row, 0), NumberText(row.integer(1)), textOf(row, 2),
                              textOf(row, 3)};
            if (purchases)
                cells << Get_ZLK1Name(ShopCodeType, row.integer(4)) << NumberText(party)
                      << Get_ZLKHField(party, QStringLiteral("NAME"));
            else
                cells << Get_ZLYGField(row.integer(8), QStringLiteral("NAME")) << Get_ZLK1Name(ShopCodeType, row.integer(4))
                      << Get_ZLK1Name(ShopCodeType, row.integer(9));
            cells << textOf(row, 6) << textOf(row, 7);
            // One cell each, whatever tabs or line breaks a remark holds.
            const int r = m_grid.rows();
            m_grid.setRows(r + 1);
            for (int c = 0; c < cells.size(); ++c)
                m_grid.setText(r, c + 1, cells[c]);
            if (purchases)
                m_grid.setNote(r, 10, cells.last());
        },
        params);
    CloseDB();
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

std::optional<ListPick> DocumentPicker::accept(bool *closes) const {
    *closes = false;
    if (m_list == DocumentList::None)
        return std::nullopt;
    int r = m_grid.activeRow();
    // With a single document the heading as active row still means that document; with more, the
    // user must choose one.
    if (m_grid.rows() == 2 && r == 0)
        r = 1;
    if (r < 1 || r >= m_grid.rows())
        return std::nullopt;
    *closes = true;
    ListPick pick;
    pick.sourceKind = m_list == DocumentList::Purchases ? DocumentKind::Purchase : DocumentKind::StockOut;
    std::int64_t ticked = 0;
    int firstTicked = 0;
    for (int c = 1; c < m_grid.rows(); ++c) {
        if (m_grid.text(c, TickCol) != QLatin1String("1"))
            continue;
        pick.documentKeys.push_back(ValWhole(m_grid.text(c, KeyCol)));
        ticked += ValWhole(m_grid.text(c, QuantityCol));
        if (firstTicked == 0)
            firstTicked = c;
    }
    const bool cursorTicked = m_grid.text(r, TickCol) == QLatin1String("1");
    // Ticks on rows 2 and 4: cursor on 4 gives 4, cursor on 3 gives 2.
    const int sourceRow = cursorTicked || firstTicked == 0 ? r : firstTicked;
    pick.sourceKey = ValWhole(m_grid.text(sourceRow, KeyCol));
    const QString prefix = m_list == DocumentList::Purchases ? QStringLiteral("采购数 = ") : QStringLiteral("调拨数 = ");
    // Ticked quantities 5 and 7 give "采购数 = 12". Without ticks the pick still goes out, with the
    // cursor row's key and no document keys.
    pick.caption = pick.documentKeys.empty() ? QStringLiteral("选择单") : prefix + NumberText(ticked);
    return pick;
}

std::optional<ListPick> DocumentPicker::clear() const {
    if (m_list == DocumentList::None)
        return std::nullopt;
    return ListPick{};
}
