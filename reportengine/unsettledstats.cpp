/*
 * Sums the open documents by kind and party in three steps that must keep their threads. The ask
 * settles rights, shop, period and kinds on the GUI thread; the worker reads the documents with
 * that copy alone and returns plain text cells; the fill, back on the GUI thread, adds names, ages
 * and totals. The kind tags it leaves on the party rows are what ShowUnsettledParty later reads to
 * list a party's documents.
 */
#include "reportengine/unsettledstats.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/keyedsums.h"
#include "reportengine/unsettledparty.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

namespace U = UnsettledColumn;
namespace F = UnsettledField;

constexpr std::int64_t SundryKindCodeType = 113;

namespace Column {
// Positions in the SELECT list of UnsettledStatement; a change to one needs the same change to the
// other.
constexpr int Day = 0, Kind = 1, Party = 2, SundryKind = 3, State = 4, Open = 5;
} // namespace Column

constexpr std::int64_t Receivable = 1;
constexpr std::int64_t Payable = 2;

// The sums of one key within one kind. The kind is kept in the group too, because the tables of
// all kinds are later joined into one list.
struct Group {
    std::int64_t key = 0;
    QString oldest;
    QString newest;
    std::int64_t receivable = 0;
    std::int64_t payable = 0;
    std::size_t last = 0; // the statement's row of the group's last document
    int kind = 0;
};

// SQLite lets a single row hold text or null in a column meant for numbers, so the stored type is
// tested per value.
bool isNumber(const SqlRow &row, int column) {
    const SqlRow::Type type = row.type(column);
    return type == SqlRow::Type::Integer || type == SqlRow::Type::Float;
}

// Needs a value that passed isNumber. A fraction is rounded with halves to even, so 2.5 becomes 2
// and 3.5 becomes 4.
std::int64_t wholeOf(const SqlRow &row, int column) {
    return row.type(column) == SqlRow::Type::Integer ? row.integer(column) : RoundHalfEven(row.real(column));
}

// The group key of a document: the sundry kind for sundry documents, the
// party for the others (no party is 0); none when it is no number.
std::optional<std::int64_t> groupKeyOf(const SqlRow &row, DocumentKind kind) {
    // This comes before the kind is looked at: text in KS leaves out a wholesale document too,
    // whereas a null KS leaves out sundry documents only.
    if (row.type(Column::SundryKind) == SqlRow::Type::Text)
        return std::nullopt;
    const int column = kind == DocumentKind::SundryPayment ? Column::SundryKind : Column::Party;
    if (isNumber(row, column))
        return wholeOf(row, column);
    if (kind != DocumentKind::SundryPayment && row.type(column) == SqlRow::Type::Null)
        return 0;
    return std::nullopt;
}

QString kindText(int kind) {
    switch (static_cast<DocumentKind>(kind)) {
    case DocumentKind::Wholesale: return QStringLiteral("批发");
    case DocumentKind::Purchase: return QStringLiteral("采购");
    case DocumentKind::SundryPayment: return QStringLiteral("杂费");
    default: return QString();
    }
}

QString nameOf(int kind, std::int64_t key) {
    if (static_cast<DocumentKind>(kind) == DocumentKind::SundryPayment)
        return Get_ZLK1Name(SundryKindCodeType, key);
    return Get_ZLKHField(key, QStringLiteral("name"));
}

} // namespace

UnsettledAsk AskUnsettled(const ReportContext &context) {
    UnsettledAsk ask{AskReportFrame(context), UnsettledKinds()};
    std::sort(ask.kinds.begin(), ask.kinds.end());
    return ask;
}

std::optional<HistoryStatement> UnsettledStatement(const UnsettledAsk &ask) {
    // Without a kind the list of tests would be an empty pair of brackets, which is no valid SQL.
    if (!ask.frame.allowed || ask.kinds.empty())
        return std::nullopt;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT DT,CS,KH,KS,FS,WS FROM CGLS WHERE ");
    if (ask.frame.shop > 0) {
        s.sql += QStringLiteral("BR=? AND ");
        s.params.push_back(BoundWhole(ask.frame.shop));
    }
    QStringList kindTests;
    for (const DocumentKind kind : ask.kinds) {
        kindTests << QStringLiteral("CS=?");
        s.params.push_back(BoundWhole(static_cast<std::int64_t>(kind)));
    }
    // The brackets are needed because AND binds tighter than OR; without them the state and day
    // tests would hold for the last kind alone. The values are bound in the order shop (if any),
    // kinds, from, to.
    s.sql += u'(' + kindTests.join(QStringLiteral(" OR ")) +
             QStringLiteral(") AND FS<=2 AND WS<>0 AND DT>=? AND DT<=? ORDER BY CS,KH");
    s.params.push_back(ask.frame.from);
    s.params.push_back(ask.frame.to);
    return s;
}

ReportRows ReadUnsettled(const UnsettledAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = UnsettledStatement(ask);
    if (!statement)
        return rows;
    // One table of groups per kind; the kinds are few.
    std::vector<std::pair<int, KeyedSums<Group, &Group::key>>> byKind;
    std::size_t read = 0;
    db.forEachRow(statement->sql, statement->params, [&](const SqlRow &r) {
        // The position is taken before any document is skipped, so it is the row's place in the
        // whole result.
        const std::size_t at = read++;
        if (!isNumber(r, Column::State) || !isNumber(r, Column::Kind))
            return;
        const int kind = static_cast<int>(wholeOf(r, Column::Kind));
        const std::optional<std::int64_t> key = groupKeyOf(r, static_cast<DocumentKind>(kind));
        if (!key)
            return;
        auto table = std::find_if(byKind.begin(), byKind.end(), [kind](const auto &t) { return t.first == kind; });
        if (table == byKind.end())
            table = byKind.insert(byKind.end(), {kind, {}});
        Group &g = table->second.of(*key);
        // Days written yyyy-mm-dd sort as text in calendar order, so plain string comparison finds
        // the oldest and newest. Empty days mark a group that has seen no document yet.
        const QString day = StoredValueText(r, Column::Day).left(10);
        if (g.oldest.isEmpty() || day < g.oldest)
            g.oldest = day;
        if (g.newest.isEmpty() || day > g.newest)
            g.newest = day;
        // Every amount counts by its size; the state alone says which side.
        const std::int64_t amount = std::abs(RoundHalfEven(StoredNumber(r, Column::Open)));
        const std::int64_t state = wholeOf(r, Column::State);
        // A state of 0 also passes the statement's FS<=2. Such a document adds no amount but still
        // widens the group's days and moves its place.
        if (state == Receivable)
            g.receivable += amount;
        else if (state == Payable)
            g.payable += amount;
        // The last write wins. Documents come ordered by CS and KH, so sundry kinds can alternate:
        // for 7, 4, 7 at positions 0, 1, 2, kind 4 ends at 1 and kind 7 at 2, and 4 is listed
        // first. No two groups share a position, so the sort has no ties.
        g.last = at;
        g.kind = kind;
    });
    std::vector<Group> groups;
    for (auto &[kind, table] : byKind) {
        std::vector<Group> taken = table.take();
        groups.insert(groups.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }
    // Each group shows where its last document came.
    std::sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.last < b.last; });
    // The cells follow the order of UnsettledField. Receivables of 500 against payables of 200
    // give a balance of 300.
    for (const Group &g : groups)
        rows.add({{g.oldest, g.newest, QString::number(g.kind), QString::number(g.key), NumberText(g.receivable),
                   NumberText(g.payable), NumberText(g.receivable - g.payable)}});
    return rows;
}

ReportQuery QueryUnsettled(const ReportContext &context) {
    const UnsettledAsk ask = AskUnsettled(context);
    // The ask is captured by value, and the context handed to the worker is ignored, so a later
    // change of the filter cannot reach a running read.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadUnsettled(ask, db); };
}

QString UnsettledDayText(const QString &day, const QDate &today) {
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return u' ' + day;
    // An age of 7 becomes three blanks and 7. An age of 1234 fills all four places and gets the
    // extra blank below, as does -100 for a day still ahead.
    QString age = QString::number(date.daysTo(today)).rightJustified(4);
    // An age of four digits would run into the day.
    if (!age.startsWith(u' '))
        age.prepend(u' ');
    return u' ' + day + age;
}

void FillUnsettled(const ReportContext &context, const ReportRows &rows) {
    // The document list belongs to a party row of the previous fill, so it is emptied before those
    // rows are replaced.
    GridModel &documents = context.grids[2];
    documents.setRedraw(false);
    documents.setRows(1);
    documents.setRedraw(true);
    documents.refresh();

    GridModel &parties = context.grids[1];
    ResetHistoryGrid(parties, 1);
    const QDate today = Today();
    std::vector<QStringList> texts;
    texts.reserve(rows.rows().size() + 1);
    std::int64_t receivable = 0;
    std::int64_t payable = 0;
    std::int64_t balance = 0;
    for (const ReportRow &row : rows.rows()) {
        const QStringList &f = row.cells;
        const int kind = static_cast<int>(ValWhole(f[F::Kind]));
        texts.push_back({QString::number(texts.size() + 1), UnsettledDayText(f[F::Oldest], today),
                         UnsettledDayText(f[F::Newest], today), kindText(kind), f[F::Key],
                         nameOf(kind, ValWhole(f[F::Key])), f[F::Receivable], f[F::Payable], f[F::Balance]});
        // The totals are added up from the text cells; toLongLong yields 0 for text that is not a
        // plain whole number.
        receivable += f[F::Receivable].toLongLong();
        payable += f[F::Payable].toLongLong();
        balance += f[F::Balance].toLongLong();
    }
    // Counted before the totals row joins the list, so the loops and colours below can tell the
    // two apart.
    const int partyRows = static_cast<int>(texts.size());
    if (partyRows > 0) {
        // Nine empty cells; grid column n is cell n - 1, since the texts start at column 1.
        QStringList totals(U::Total);
        totals[U::Receivable - 1] = NumberText(receivable);
        totals[U::Payable - 1] = NumberText(payable);
        totals[U::Total - 1] = NumberText(balance);
        texts.push_back(std::move(totals));
    }
    parties.appendRows(std::move(texts));
    // The cell shows the kind as a word, so its number goes into the tag for the drill-down. The
    // rows must already be in the grid; row 0 is the header, hence r - 1.
    for (int r = 1; r <= partyRows; ++r)
        parties.setTag(r, U::Kind, rows.rows()[static_cast<std::size_t>(r - 1)].cells[F::Kind]);
    if (partyRows > 0) {
        const int totals = partyRows + 1;
        const int last = parties.cols() - 1;
        parties.setBackColour(totals, 1, totals, last, MarkColour);
        parties.setForeColour(totals, 1, totals, last, DarkRedColour);
    }
    // One past the last party row: with three parties it is 4, the index of the totals row; with
    // none it is 1.
    context.state.dataRows = partyRows + 1;
    FinishHistoryGrid(parties);
    NoticeWhenNoData(context, parties);
}
