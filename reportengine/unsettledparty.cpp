/*
 * Lists the documents behind one party row when it is clicked. The row's tag and cells give back
 * the kind, the key and the two days; the kind must be among those the rights admit at that moment
 * before a statement is built from them. The rows read then pass through a column map into the
 * second grid, which is emptied first, so a refused click ends in an empty list.
 */
#include "reportengine/unsettledparty.h"

#include "core/database.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportfill.h"

#include <algorithm>

namespace {

namespace U = UnsettledColumn;
namespace D = UnsettledDocumentColumn;

namespace Field {
// Positions in the SELECT list of UnsettledPartyStatement. Both must change together, and Remark
// must stay last, because the reader takes Remark + 1 fields of each row.
constexpr int Day = 0, Document = 1, Direction = 2, Due = 3, Settled = 4, Open = 5, Remark = 6;
} // namespace Field

const QString Receivable = QStringLiteral("1");
const QString Payable = QStringLiteral("2");

// The statement admits any FS up to 2, so a document with FS 0 is listed too and gets an empty
// direction here.
QString directionText(const QString &fs) {
    if (fs == Receivable)
        return QStringLiteral("收款");
    if (fs == Payable)
        return QStringLiteral("付款");
    return QString();
}

QColor directionColour(const QString &fs) {
    if (fs == Receivable)
        return BlueColour;
    if (fs == Payable)
        return MagentaColour;
    return {};
}

const ReportColumnMap &documentMap() {
    using C = ReportCell;
    static const ReportColumnMap map = [] {
        ReportColumnMap m = {
            {.column = D::Number, .kind = C::Counter},
            {.column = D::Day, .field = Field::Day},
            {.column = D::Document, .field = Field::Document},
            {.column = D::Direction,
             .compose = [](const QStringList &f) { return directionText(f[Field::Direction]); }},
            {.column = D::Due, .field = Field::Due},
            {.column = D::Settled, .field = Field::Settled},
            {.column = D::Open, .field = Field::Open},
            {.column = D::Remark, .kind = C::Trimmed, .field = Field::Remark},
        };
        // Each amount column gets a second entry that sets its colour from the Direction field,
        // not from the amount: with FS 2 all three amounts turn magenta.
        for (const int col : {D::Due, D::Settled, D::Open})
            m.push_back({.column = col, .kind = C::Fore, .field = Field::Direction, .colour = directionColour});
        return m;
    }();
    return map;
}

// The day a date cell starts with.
QString dayOf(const GridModel &grid, int row, int col) { return grid.text(row, col).trimmed().left(10); }

} // namespace

std::vector<DocumentKind> UnsettledKinds() {
    std::vector<DocumentKind> kinds;
    const std::pair<DocumentKind, const QString &> admitted[] = {{DocumentKind::Wholesale, RightSettleWholesale},
                                                                  {DocumentKind::Purchase, RightSettlePurchase},
                                                                  {DocumentKind::SundryPayment, RightSettleSundry}};
    for (const auto &[kind, right] : admitted)
        if (HasRight(right) > 0)
            kinds.push_back(kind);
    return kinds;
}

// The key column's name comes from one of two literals and is the sole part joined into the SQL;
// the values are bound in the order of the question marks: kind, key, from, to.
std::optional<HistoryStatement> UnsettledPartyStatement(DocumentKind kind, std::int64_t key, const QString &from,
                                                        const QString &to) {
    QString keyColumn;
    switch (kind) {
    case DocumentKind::Wholesale:
    case DocumentKind::Purchase: keyColumn = QStringLiteral("KH"); break;
    case DocumentKind::SundryPayment: keyColumn = QStringLiteral("KS"); break;
    default: return std::nullopt;
    }
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT DT,DH,FS,SS,SD,WS,BZ FROM CGLS WHERE CS=? AND ") + keyColumn +
            QStringLiteral("=? AND FS<=2 AND DT>=? AND DT<=? ORDER BY DT");
    s.params = {BoundWhole(static_cast<std::int64_t>(kind)), BoundWhole(key), SqlValue(from), SqlValue(to)};
    return s;
}

void ShowUnsettledParty(const ReportContext &context) {
    const GridModel &parties = context.grids[1];
    GridModel &documents = context.grids[2];
    documents.setRedraw(false);
    documents.setRows(1);
    const int row = parties.activeRow();
    std::vector<ReportRow> rows;
    // The totals row passes this test as well. FillUnsettled gives it no kind tag, and without an
    // admitted kind no statement is made.
    if (row >= 1 && row < parties.rows()) {
        const auto kind = static_cast<DocumentKind>(ValWhole(parties.tag(row, U::Kind)));
        const std::vector<DocumentKind> admitted = UnsettledKinds();
        // A day cell holds a blank, the day and its age; trimmed and cut to ten characters it
        // gives the bare day that the statement compares with.
        const std::optional<HistoryStatement> statement =
            std::find(admitted.begin(), admitted.end(), kind) == admitted.end()
                ? std::nullopt
                : UnsettledPartyStatement(kind, ValWhole(parties.text(row, U::Key)), dayOf(parties, row, U::Oldest),
                                          dayOf(parties, row, U::Newest));
        if (statement) {
            ForEachRow(
                statement->sql, [&rows](const SqlRow &r) { rows.push_back(StoredRow(r, Field::Remark + 1)); },
                statement->params);
            CloseDB();
        }
    }
    FillReportRows(documents, rows, documentMap());
    documents.setRedraw(true);
    documents.refresh();
}
