/*
 * Finds each member's last purchase day, lists the members by the days since, and shows one
 * member's purchases on a click. QueryMemberAbsence settles rights and shop scope into a
 * MemberAbsenceAsk, ReadMemberAbsence runs the statement with nothing but that ask, and
 * FillMemberAbsence joins the rows with the member cache. The first grid's key column ties the two
 * halves together: ShowMemberVisits reads the member from it, then adds line rows, groups them by
 * day, attaches the calls and adds the totals, in that order. Each click reads the purchases
 * afresh, and a new fill empties them.
 */
#include "reportengine/memberabsence.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportqueryframe.h"

#include <QDate>
#include <QRect>
#include <set>
#include <vector>

namespace {

namespace A = MemberAbsenceColumn;
namespace V = MemberVisitColumn;

constexpr int HeadOffice = 1;
constexpr int Branch = 2;
constexpr double VisitFontSize = 10.5;

namespace AbsenceField {
constexpr int Member = 0, LastDay = 1;
} // namespace AbsenceField

namespace LineField {
constexpr int Document = 0, Day = 1, Product = 2, Employee = 3, Colour = 4, Size = 5, Quantity = 6, TagPrice = 7,
              Discount = 8, Net = 9;
} // namespace LineField

namespace CallField {
constexpr int Document = 0, Day = 1, Time = 2, Said = 3, Answer = 4;
} // namespace CallField

QString memberText(const CacheText &text) { return text.toString(); }

// Emptied to the header row; the layout's columns stay.
void emptyVisits(GridModel &visits) {
    visits.setRedraw(false);
    visits.setRows(1);
    visits.setRedraw(true);
    visits.refresh();
}

struct VisitSums {
    double quantity = 0;
    double tagPrice = 0; // SL x SJ
    double net = 0;      // SL x XJ
};

// The member's lines as stored, newest first; the names are looked up only
// once the statement is done (a cache miss reads the connection itself).
std::vector<QStringList> readLines(std::int64_t member) {
    std::vector<QStringList> lines;
    // DT DESC comes first in the order because groupDays only joins neighbouring rows of one date.
    ForEachRow(QStringLiteral("SELECT KD,DT,K1,MJS,XH,GG,SL,SJ,ZK,XJ FROM KCLS WHERE (CS=5 OR CS=7) AND KH=? "
                              "ORDER BY DT DESC,TM DESC,ID"),
               [&lines](const SqlRow &r) { lines.push_back(StoredRow(r, LineField::Net + 1).cells); },
               {BoundWhole(member)});
    return lines;
}

std::int64_t wholeField(const QStringList &line, int field) { return ValWhole(line[field]); }

void addLineRow(GridModel &visits, const QStringList &line, VisitSums &sums) {
    // Row 0 is the header, so the old row count is both the new row's index and its running
    // number.
    const int r = visits.rows();
    visits.setRows(r + 1);
    const std::int64_t productKey = wholeField(line, LineField::Product);
    const int product = Find_ZLCPIndex(productKey);
    const QString &day = line[LineField::Day];
    const QString service = Products()[product].MICE.toString() + QStringLiteral(" (") +
                            Get_ZLK1Name(ColourCodeType, wholeField(line, LineField::Colour)) + u'/' +
                            Get_ZLK1Name(SizeCodeType, wholeField(line, LineField::Size)) + u')';
    visits.setText(r, V::Number, NumberText(r));
    // Two different references to the product: this Tag is its index in the cache, the one on the
    // product cell its stored key.
    visits.setTag(r, V::Number, QString::number(product));
    visits.setText(r, V::Day, day);
    visits.setTag(r, V::Day, line[LineField::Document]);
    visits.setText(r, V::Days, DaysSinceText(day));
    visits.setText(r, V::Employee, Get_ZLYGField(wholeField(line, LineField::Employee), QStringLiteral("NAME")));
    visits.setText(r, V::Product, service);
    visits.setTag(r, V::Product, QString::number(productKey));
    visits.setNote(r, V::Product, Products()[product].BAHA.toString() + QStringLiteral(" \r\n") + service);
    visits.setText(r, V::Quantity, line[LineField::Quantity]);
    visits.setText(r, V::TagPrice, line[LineField::TagPrice]);
    visits.setText(r, V::Discount, line[LineField::Discount]);
    visits.setText(r, V::Net, line[LineField::Net]);
    // Price times quantity, not price alone: 2 pieces at a tag price of 100 and a net price of 80
    // add 200 and 160.
    const double quantity = Val(line[LineField::Quantity]);
    sums.quantity += quantity;
    sums.tagPrice += quantity * Val(line[LineField::TagPrice]);
    sums.net += quantity * Val(line[LineField::Net]);
}

// The line rows of one day, first and last.
struct DayGroup {
    int first;
    int last;
};

// Adjacent rows of one date form a day; the rows below a day's first keep
// their date (电话回访 reads it) under the merged cell, but not the days.
std::vector<DayGroup> groupDays(GridModel &visits) {
    std::vector<DayGroup> days;
    for (int r = 1; r < visits.rows(); ++r) {
        // Compared with the first row of the latest day, so a run of any length stays one group; a
        // date that came back after another one would open a new group.
        if (!days.empty() && visits.text(r, V::Day) == visits.text(days.back().first, V::Day)) {
            days.back().last = r;
            visits.setText(r, V::Days, QString());
        } else {
            days.push_back({r, r});
        }
    }
    // QRect takes column, row, width and height: a day in rows 3 to 5 gives two blocks of width 1
    // and height 3. A day of one row needs none.
    std::vector<QRect> blocks;
    for (const DayGroup &d : days)
        if (d.last > d.first)
            for (const int col : {V::Day, V::Days})
                blocks.emplace_back(col, d.first, 1, d.last - d.first + 1);
    visits.mergeBlocks(blocks);
    return days;
}

struct FollowUpCall {
    QString document;
    QString text;
};

// Every call of the member, newest first; a failed read shows the query
// message and gives none.
std::vector<FollowUpCall> readCalls(std::int64_t member) {
    std::vector<FollowUpCall> calls;
    ForEachRow(
        QStringLiteral("SELECT KD,RQ,TM,NR,HF FROM HFDH WHERE K1=? ORDER BY RQ DESC,TM DESC"),
        [&calls](const SqlRow &r) {
            calls.push_back({StoredValueText(r, CallField::Document),
                             FollowUpCallText(StoredValueText(r, CallField::Day), StoredValueText(r, CallField::Time),
                                              StoredValueText(r, CallField::Said),
                                              StoredValueText(r, CallField::Answer))});
        },
        {BoundWhole(member)});
    return calls;
}

// The calls of every document of the day, newest first, in the day's
// 日期 comment.
void attachCalls(GridModel &visits, const std::vector<DayGroup> &days, const std::vector<FollowUpCall> &calls) {
    static const QString separator = QStringLiteral("\r\n") + QString(32, u'-') + QStringLiteral("\r\n");
    for (const DayGroup &d : days) {
        // A set, since several lines of one document carry the same key; each call is then tested
        // once per day and cannot appear twice in one comment.
        std::set<QString> documents;
        for (int r = d.first; r <= d.last; ++r)
            documents.insert(visits.tag(r, V::Day));
        QStringList texts;
        for (const FollowUpCall &call : calls)
            if (documents.count(call.document))
                texts << call.text;
        if (!texts.isEmpty())
            visits.setNote(d.first, V::Day, texts.join(separator));
    }
}

void addTotalsRow(GridModel &visits, const VisitSums &sums) {
    const int lines = visits.rows() - 1;
    const int r = visits.rows();
    visits.setRows(r + 1);
    visits.setText(r, V::Number, NumberText(lines));
    visits.merge(r, V::Day, r, V::Product);
    visits.setText(r, V::Quantity, NumberText(sums.quantity));
    visits.setText(r, V::TagPrice, HistoryAmountText(sums.tagPrice));
    // Goods without a tag price would divide by 0, so the cell stays empty then; 160 net on 200
    // tag price shows 0.80.
    if (sums.tagPrice != 0)
        visits.setText(r, V::Discount, FormatFixed(sums.net / sums.tagPrice, 2));
    visits.setText(r, V::Net, HistoryAmountText(sums.net));
    const int last = visits.cols() - 1;
    visits.setBackColour(r, V::Number, r, last, MarkColour);
    visits.setFontSize(1, V::Number, r - 1, V::Days, VisitFontSize);
    visits.setFontSize(1, V::Number, r, V::Number, VisitFontSize);
    visits.setFontSize(1, V::Quantity, r, last, VisitFontSize);
}

} // namespace

MemberAbsenceAsk AskMemberAbsence(const ReportContext &context) {
    return {.allowed = AskReportFrame(context).allowed, .shopType = Startup().ThisShopType, .shop = Startup().ThisShopId};
}

std::optional<HistoryStatement> MemberAbsenceStatement(const MemberAbsenceAsk &ask) {
    // No scope means no statement rather than an unfiltered one, which would show a shop the
    // members of all shops.
    if (!ask.allowed || (ask.shopType != HeadOffice && ask.shopType != Branch))
        return std::nullopt;
    HistoryStatement s;
    s.sql = QStringLiteral("SELECT KH,MAX(DT) FROM CGLS WHERE (CS=5 OR CS=7) AND KH>0 ");
    // The head office reads every shop; a branch is held to its own by a bound value, added
    // together with its placeholder so the two stay matched.
    if (ask.shopType == Branch) {
        s.sql += QStringLiteral("AND BR=? ");
        s.params.push_back(BoundWhole(ask.shop));
    }
    s.sql += QStringLiteral("GROUP BY KH");
    return s;
}

ReportRows ReadMemberAbsence(const MemberAbsenceAsk &ask, SqliteDatabase &db) {
    ReportRows rows;
    const std::optional<HistoryStatement> statement = MemberAbsenceStatement(ask);
    if (!statement)
        return rows;
    db.forEachRow(statement->sql, statement->params, [&rows](const SqlRow &r) {
        rows.add({{StoredValueText(r, AbsenceField::Member), StoredValueText(r, AbsenceField::LastDay)}});
    });
    return rows;
}

ReportQuery QueryMemberAbsence(const ReportContext &context) {
    const MemberAbsenceAsk ask = AskMemberAbsence(context);
    // The ask is captured by value: the worker then depends neither on the context it is passed
    // nor on startup values that might change meanwhile.
    return [ask](const ReportContext &, SqliteDatabase &db) { return ReadMemberAbsence(ask, db); };
}

QString DaysSinceText(const QString &day) {
    // Only the first ten characters count, so a stored time after the date does no harm. With
    // today at 2024-03-10, a stored 2024-03-01 gives 9.
    const QDate date = QDate::fromString(day.left(10), Qt::ISODate);
    return date.isValid() ? NumberText(static_cast<std::int64_t>(date.daysTo(Today()))) : QString();
}

QString FollowUpCallText(const QString &day, const QString &time, const QString &said, const QString &answer) {
    static const QString weekdays = QStringLiteral("日一二三四五六");
    const QDate date = QDate::fromString(day.left(10), Qt::ISODate);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; modulo 7 moves Sunday to the head of the
    // string, while Wednesday stays 3 and picks 三.
    const QString weekday = date.isValid() ? QString(weekdays[date.dayOfWeek() % 7]) : QString();
    return day + QStringLiteral("  ") + time + QStringLiteral("  星期") + weekday + QStringLiteral("\r\n电话内容:") +
           said + QStringLiteral("\r\n会员回答:") + answer;
}

void FillMemberAbsence(const ReportContext &context, const ReportRows &rows) {
    // The old visits belong to a member of the previous list, so they go before the new list is
    // filled in.
    emptyVisits(context.grids[2]);
    GridModel &members = context.grids[1];
    members.setRedraw(false);
    members.setRows(1);
    std::vector<QStringList> cells;
    std::vector<int> indexes;
    cells.reserve(rows.rows().size());
    indexes.reserve(rows.rows().size());
    for (const ReportRow &row : rows.rows()) {
        const int index = Find_ZLKHIndex(ValWhole(row.cells[AbsenceField::Member]));
        const MemberCacheEntry &member = Members()[index];
        const QString &day = row.cells[AbsenceField::LastDay];
        // Seven cells for columns 1 to 7, the running number left empty here. Code, name and
        // mobile number come from the cache, the day from the query's row.
        cells.push_back({QString(), NumberText(member.K1), memberText(member.BAHA), memberText(member.MICE),
                         FormatPhoneNumber(memberText(member.LXRM)), day, DaysSinceText(day)});
        indexes.push_back(index);
    }
    members.appendRows(std::move(cells));
    // Has to come before the sort: i + 1 finds the member's row only while the rows stand in the
    // order they were appended.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        members.setTag(static_cast<int>(i) + 1, A::Key, QString::number(indexes[i]));
    int bottomOffset = 1; // no row held back
    int colourColumn = A::Days;
    SortGridColumn(members, A::Days, false, false, BlackColour, BlueColour, bottomOffset, colourColumn);
    FinishStatisticsGrid(members);
    NoticeWhenNoData(context, members);
}

void ShowMemberVisits(const ReportContext &context, int row, int) {
    const GridModel &members = context.grids[1];
    if (row < 1 || row >= members.rows())
        return;
    GridModel &visits = context.grids[2];
    visits.setRedraw(false);
    visits.setReadOnly(false);
    visits.setRows(1);
    const std::int64_t member = ValWhole(members.text(row, A::Key));
    if (member > 0) {
        VisitSums sums;
        for (const QStringList &line : readLines(member))
            addLineRow(visits, line, sums);
        if (visits.rows() > 1) {
            // The totals row comes last because groupDays takes every row below the header for a
            // purchase.
            const std::vector<DayGroup> days = groupDays(visits);
            attachCalls(visits, days, readCalls(member));
            addTotalsRow(visits, sums);
        }
        // Closed only after the last read: the lines, the names looked up on a cache miss and the
        // calls all need the connection.
        CloseDB();
    }
    visits.setReadOnly(true);
    visits.setRedraw(true);
    visits.refresh();
}
