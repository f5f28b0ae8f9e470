/*
 * Fills one grid by the request's kind and turns its active cell into an answer. Methods and
 * features are read from the code cache, while source documents are left to m_documents, which
 * works on the same grid. Fill_Frm1 has to run before the commands, since for methods and features
 * these read the keys and names back from the columns it filled. A chosen method closes the dialog
 * with its pick; a feature is reported through the request's callbacks and the dialog stays open.
 */
#include "dialogs/listpicker.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

const QString ListPicker::StockTakeMethodLayout = QStringLiteral("| C0000 序号 | C0000 K1 | L0080 盘点方式 ");
const QString ListPicker::StockInMethodLayout = QStringLiteral("| C0000 序号 | C0000 K1 | L0080 入库方式 ");
const QString ListPicker::StockOutMethodLayout = QStringLiteral("| C0000 序号 | C0000 K1 | L0080 出库方式 ");
const QString ListPicker::FeatureLayout =
    QStringLiteral("| C0000 K1 | L0090 特征 | C0000 K1 | L0090 特征 | C0000 K1 | L0090 特征 | C0000 K1 | L0010 特征 ");
const QString ListPicker::ReplaceCountQuestion = QStringLiteral("||更换盘点方式将清空已盘点的商品，是否继续？");

namespace {
constexpr std::int64_t StockInMethodType = 104;
constexpr std::int64_t StockOutMethodType = 105;
constexpr std::int64_t FeatureType = 131;
constexpr std::int64_t StockTakeMethodType = 132;
} // namespace

ListPicker::ListPicker(const ListPickRequest &request) : m_request(request) {}

QSize ListPicker::sizeTwips() const {
    switch (m_request.kind) {
    case ListPickKind::StockTakeMethod: return {4080, 2295};
    case ListPickKind::SourceDocument: return {8925, 4815};
    default: return {5730, 4500};
    }
}

bool ListPicker::clearOffered() const { return m_request.kind != ListPickKind::StockTakeMethod; }

void ListPicker::Fill_Frm1() {
    switch (m_request.kind) {
    case ListPickKind::StockTakeMethod: Fill_MethodList(StockTakeMethodType, StockTakeMethodLayout, 40); break;
    case ListPickKind::StockInMethod: Fill_MethodList(StockInMethodType, StockInMethodLayout, 28); break;
    case ListPickKind::StockOutMethod: Fill_MethodList(StockOutMethodType, StockOutMethodLayout, 28); break;
    case ListPickKind::ProductFeatures: Fill_FeatureGrid(); break;
    case ListPickKind::SourceDocument: m_documents.open(Startup().ThisShopType); break;
    }
}

bool ListPicker::doubleClickChooses() const {
    return m_request.kind != ListPickKind::SourceDocument || m_documents.doubleClickAccepts();
}

// Lists the cache entries of one code type in cache order. The three fields land in columns 1 to 3
// (number, key, name), and CMD_Ok_Click reads columns 2 and 3, so a change of the column order
// must be made in both places.
void ListPicker::Fill_MethodList(std::int64_t codeType, const QString &layout, int rowHeight) {
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    InitGrid(layout, m_grid, rowHeight, true, false, false);
    m_grid.setSelectionMode(GridSelectionMode::ByRow);
    m_grid.setReadOnly(true);
    // Row 0 stays in the model at height 0: entries start at row 1, and rows() is one more than
    // their number.
    m_grid.setRowHeight(0, 0);
    const CodeCache &codes = Codes();
    int n = 0;
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == codeType && e.KD > 0 && e.TY == 0)
            m_grid.addItem(QString::number(++n) + QLatin1Char('\t') + QString::number(e.K1) + QLatin1String("\t ") +
                           e.S1);
    }
    // An active row 0 stands for no choice yet.
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

// Lays the features out in pairs of key and name, four pairs to a row: keys in the odd columns 1
// to 7, each name in the even column after it. Five features make one full row and a second row
// with a single pair, which is added after the loop.
void ListPicker::Fill_FeatureGrid() {
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    InitGrid(FeatureLayout, m_grid, 28, true, false, false);
    m_grid.setSelectionMode(GridSelectionMode::Free);
    m_grid.setReadOnly(true);
    m_grid.setRowHeight(0, 0);
    const CodeCache &codes = Codes();
    QStringList row;
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != FeatureType || e.KD <= 0 || e.TY != 0)
            continue;
        row << QString::number(e.K1) << QLatin1Char(' ') + e.S1;
        if (row.size() == 8) {
            m_grid.addItem(row.join(QLatin1Char('\t')));
            row.clear();
        }
    }
    if (!row.isEmpty())
        m_grid.addItem(row.join(QLatin1Char('\t')));
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

ListPicker::Outcome ListPicker::CMD_Ok_Click() {
    if (m_request.kind == ListPickKind::SourceDocument) {
        Outcome outcome;
        outcome.answer = m_documents.accept(&outcome.closes);
        return outcome;
    }
    int r = m_grid.activeRow();
    // A list of a single entry needs no click: two rows are row 0 and that entry, so it counts as
    // chosen.
    if (m_grid.rows() == 2 && r == 0)
        r = 1;
    if (r < 1 || r >= m_grid.rows())
        return {};
    if (m_request.kind == ListPickKind::ProductFeatures) {
        // Only a shown name cell that holds a feature adds one.
        const int c = m_grid.activeCol();
        // The first test undoes the single-row shortcut above for features: with row 0 still
        // active, r is 1 but no cell was picked. A name in column 4 passes and has its key in
        // column 3.
        if (r != m_grid.activeRow() || c < 2 || c % 2 != 0 || c >= m_grid.cols() || m_grid.columnWidth(c) == 0)
            return {};
        const std::int64_t key = ValWhole(m_grid.text(r, c - 1));
        const QString name = m_grid.text(r, c).trimmed();
        if (key <= 0 || name.isEmpty())
            return {};
        if (m_request.added)
            m_request.added(key, name);
        // Staying open without an answer lets several features be added one after another.
        return {};
    }
    // The method lists.
    const ListPick pick{ValWhole(m_grid.text(r, 2)), m_grid.text(r, 3).trimmed()};
    // A count can hold hours of scanning: the method that empties it is asked first.
    if (m_request.kind == ListPickKind::StockTakeMethod && m_request.gridHoldsLines) {
        // Any reply but 1 closes the dialog with no pick, so the caller gets no method to change
        // to.
        if (ShowMessage(ReplaceCountQuestion, QStringLiteral("?")) != 1)
            return {true, std::nullopt};
    }
    return {true, pick};
}

ListPicker::Outcome ListPicker::CMD_Clear_Click() {
    switch (m_request.kind) {
    case ListPickKind::StockInMethod:
    case ListPickKind::StockOutMethod:
        // An empty pick is still an answer, unlike nullopt, so the caller can tell a cleared
        // method from a dialog left without a choice.
        return {true, ListPick{}};
    case ListPickKind::ProductFeatures: {
        const int r = m_grid.activeRow();
        const int c = m_grid.activeCol();
        // Column 2 is the first with a key column to its left.
        if (r >= 1 && c >= 2 && r < m_grid.rows() && c < m_grid.cols()) {
            const std::int64_t key = ValWhole(m_grid.text(r, c - 1));
            if (key > 0 && m_request.removed)
                m_request.removed(key);
        }
        return {};
    }
    case ListPickKind::StockTakeMethod: return {}; // not offered
    case ListPickKind::SourceDocument: return {true, m_documents.clear()};
    }
    return {true, std::nullopt};
}
