/*
 * Follows one product variant through one shop's stock lines over a period. The ask takes the
 * variant's three keys out of the filter's tag, and the query keeps a copy of that ask for the
 * worker. Every line read goes through TrackedMoveOf, which words the movement and decides whether
 * it is listed; the listed rows are then laid out on the grid, where stock figures that do not add
 * up are coloured. Without the right or a complete variant no statement is built and the rows stay
 * empty.
 */
#include "reportengine/producttrack.h"

#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"

#include <cmath>

namespace {

constexpr int KeyLength = 8;

// The statement's columns, as read.
namespace Col {
// Must match the SELECT list of ProductTrackStatement position by position. The first six numbers
// are also those of TrackField, so these columns can be handed on in place.
constexpr int Id = 0, Document = 1, Date = 2, Time = 3, DocNumber = 4, Operator = 5, Kind = 6, Immediate = 7,
              Quantity = 8, Before = 9, After = 10, Remark = 11;
} // namespace Col

QString signedAbs(QChar sign, double quantity) { return sign + NumberText(std::fabs(quantity)); }

// Out with a positive quantity, back in with a negative one.
QString saleChange(double quantity) {
    // The sign shows the stock's side, not the sale's: a quantity of 2 gives "-2", a return of -2
    // gives "+2".
    if (quantity > 0)
        return signedAbs(u'-', quantity);
    if (quantity < 0)
        return signedAbs(u'+', quantity);
    return QStringLiteral("0");
}

} // namespace

std::optional<TrackedVariant> TrackedVariantOf(const QString &tag) {
    // Three keys of 8 digits need 24 characters: "000000120000000300000005" gives product 12, size
    // 3 and colour 5. Anything after the 24th character is ignored.
    if (tag.size() < 3 * KeyLength)
        return std::nullopt;
    const QStringView text(tag);
    return TrackedVariant{ValWhole(text.mid(0, KeyLength)), ValWhole(text.mid(KeyLength, KeyLength)),
                          ValWhole(text.mid(2 * KeyLength, KeyLength))};
}

QString ProductTrackTag(const ReportFilter &filter) {
    // The fallback is a bare key, whose digits are too few for the 24 characters TrackedVariantOf
    // asks for, so it yields no variant.
    return filter.pickTag.isEmpty() ? QString::number(filter.pick.key) : filter.pickTag;
}

ProductTrackAsk AskProductTrack(const ReportContext &context) {
    return {AskReportFrame(context), TrackedVariantOf(ProductTrackTag(context.filter))};
}

std::optional<HistoryStatement> ProductTrackStatement(const ProductTrackAsk &ask) {
    // The variant test also covers the dereferences of ask.variant further down.
    if (!ask.frame.allowed || !ask.variant)
        return std::nullopt;
    // The remark is the first header of the line's document, found by its
    // number and key in the same statement.
    HistoryStatement s;
    // A subquery rather than a join keeps one row per stock line: a document with several headers
    // does not repeat its lines, and a line without a header still comes, with a Null remark.
    s.sql = QStringLiteral(
        "SELECT K.ID,K.KD,K.RQ,K.TM,K.DH,K.OP,K.CS,K.CR,K.SL,K.YC,K.XC,"
        "(SELECT BZ FROM CGLS C WHERE C.DH=K.DH AND C.KD=K.KD ORDER BY C.ID LIMIT 1) AS BZ "
        "FROM KCLS K WHERE K.BR=? AND K.RQ>=? AND K.RQ<=? AND K.K1=? AND K.GG=? AND K.XH=? "
        "ORDER BY K.RQ,K.TM,K.KD,K.KK");
    s.params = {BoundWhole(ask.frame.shop), ask.frame.from,           ask.frame.to,
                BoundWhole(ask.variant->product), BoundWhole(ask.variant->size), BoundWhole(ask.variant->colour)};
    return s;
}

TrackedMove TrackedMoveOf(double kind, double immediate, double quantity) {
    const QString none = QStringLiteral("0");
    // Here the quantity is a signed difference, so -3 brings its own minus and only a gain needs a
    // sign put before it. For kinds 2 and 3 the sign comes from the kind instead, and the
    // quantity's own is dropped.
    if (kind == 1) {
        if (quantity > 0)
            return {QStringLiteral("盘点"), signedAbs(u'+', quantity)};
        return {QStringLiteral("盘点"), quantity < 0 ? NumberText(quantity) : none};
    }
    if (kind == 2)
        return {QStringLiteral("入库"), quantity != 0 ? signedAbs(u'+', quantity) : none};
    if (kind == 3)
        return {QStringLiteral("出库"), quantity != 0 ? signedAbs(u'-', quantity) : none};
    if (kind == 5 || kind == 7) {
        const QString text = kind == 5 ? QStringLiteral("批发") : QStringLiteral("零售");
        if (immediate > 0)
            return {text, saleChange(quantity)};
        return {text, QString(), false};
    }
    if (kind == 6)
        return {QString(), QString(), false};
    // An unknown kind is still listed, with an empty kind text and no change.
    return {QString(), none};
}

ReportRows ReadProductTrack(const ProductTrackAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> s = ProductTrackStatement(ask);
    if (!s)
        return rows;
    db.forEachRow(s->sql, s->params, [&rows](const SqlRow &r) {
        const TrackedMove move =
            TrackedMoveOf(StoredNumber(r, Col::Kind), StoredNumber(r, Col::Immediate), StoredNumber(r, Col::Quantity));
        if (!move.listed)
            return;
        // The cells appended next have to land on TrackField::Kind and after, so exactly the six
        // columns before Col::Kind may come from StoredRow. A change of "0" is handed on as an
        // empty cell.
        ReportRow row = StoredRow(r, Col::Kind);
        row.cells << move.kind << StoredValueText(r, Col::Before)
                  << (move.change == QStringLiteral("0") ? QString() : move.change) << StoredValueText(r, Col::After)
                  << StoredValueText(r, Col::Remark);
        // Set 1 is the one FillProductTrack asks for with rows.rows(1).
        rows.add(std::move(row), 1);
    });
    return rows;
}

ReportQuery QueryProductTrack(const ReportContext &context) {
    const ProductTrackAsk ask = AskProductTrack(context);
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadProductTrack(ask, db); };
}

void FillProductTrack(const ReportContext &context, const ReportRows &rows) {
    namespace F = TrackField;
    GridModel &grid = context.grids[1];
    ResetHistoryGrid(grid, 1);
    // The check below reads columns 9 to 11 back from the grid: 10 before and "-3" changed must
    // give 7 after; with 8 the three cells turn dark red. Moving these columns means changing the
    // loop as well.
    FillReportRows(grid, rows.rows(1),
                   {{.column = 1, .kind = ReportCell::Counter},
                    {.column = 2, .field = F::Id},
                    {.column = 3, .field = F::Document},
                    {.column = 4, .field = F::Date},
                    {.column = 5, .field = F::Time},
                    {.column = 6, .field = F::DocNumber},
                    {.column = 7, .name = HistoryEmployeeName, .field = F::Operator},
                    {.column = 8, .field = F::Kind},
                    {.column = 9, .field = F::Before},
                    {.column = 10, .field = F::Change},
                    {.column = 11, .field = F::After},
                    {.column = 12, .field = F::Remark}});
    // A stock before and after that the change does not join is marked
    // for the stock count to be traced from there.
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (Val(grid.text(r, 9)) + Val(grid.text(r, 10)) != Val(grid.text(r, 11)))
            grid.setForeColour(r, 9, r, 11, DarkRedColour);
    // The movements are there to be read: the grid ends read-only.
    FinishHistoryGrid(grid);
    NoticeWhenNoData(context, grid);
}
