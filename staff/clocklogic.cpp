/*
 * Fills a grid with one shop's schedule rows for a day and records clock-ins and clock-outs on
 * them. The grid itself holds part of the state: the active row picks the schedule row, its ID
 * cell leads to the record, and the length of a time cell tells whether that action was already
 * made. A press passes checks on the row, the mark and the day, then writes the record in one unit
 * of work, and only a saved result changes the cell. load() has to run before clock(), since it
 * sets the day that the press is checked against.
 */
#include "staff/clocklogic.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

namespace {

constexpr std::int64_t ShiftTypeCode = 115;
// These values are stored in SB and XB and read back as marks, so changing one would alter the
// meaning of existing rows. Late occurs only in SB and Early only in XB.
constexpr std::int64_t Late = 1;
constexpr std::int64_t Early = 2;
constexpr std::int64_t InTime = 3;

const QString ListLayout = QStringLiteral(
    "| C0000 序号 | L0000 ID | L0000 K1 | L0100 员工 | L0100 班次 | L0140 上班时间 | L0140 下班时间 ");
const QString TimeIndent(5, u' ');

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// A clock cell's trimmed text is longer than its five-character time once a
// mark follows it.
bool clocked(const GridModel &list, int row, int col) { return list.text(row, col).trimmed().size() > 5; }

struct ClockWrite {
    bool gone = false;
    std::int64_t state = 0;
    QString scheduled; // the shift's "hh:mm" the clock was compared with
};

} // namespace

QString ClockInMark(std::int64_t state) {
    if (state == InTime)
        return QStringLiteral("    正常");
    if (state == Late)
        return QStringLiteral("    迟到");
    return QString(8, u' ');
}

QString ClockOutMark(std::int64_t state) {
    if (state == InTime)
        return QStringLiteral("    正常");
    if (state == Early)
        return QStringLiteral("    早退");
    return QString(8, u' ');
}

int LoadTodayShifts(GridModel &list, std::int64_t shop, const QDate &day) {
    list.setRedraw(false);
    // Row 0 is the heading, so one row means an empty list and data rows start at 1.
    list.setRows(1);
    InitGrid(ListLayout, list, 36, true, false, false);
    int n = 0;
    ForEachRow(
        QStringLiteral("SELECT ID,K1,K2,SB,XB FROM YGPB WHERE BR=? AND RQ=?"),
        [&](const SqlRow &row) {
            // K1 and K2 are turned into cache positions here, so the names and times shown come
            // from the caches and not from the query.
            const int employee = Find_ZLYGIndex(FieldWhole(row.value(1)));
            const int shift = Find_ZLK1Index(ShiftTypeCode, FieldWhole(row.value(2)));
            const EmployeeCacheEntry &e = Employees()[employee];
            const CodeCacheEntry &s = Codes()[shift];
            // Cell by cell: a stored name holding a tab cannot shift the row.
            const int r = list.rows();
            list.setRows(r + 1);
            // The order of these seven cells must follow ClockListColumn, because cell c goes to
            // column Number + c: cell 0 to column 1, cell 6 to column 7.
            const QString cells[] = {NumberText(++n),
                                     NumberText(FieldWhole(row.value(0))),
                                     NumberText(e.K1),
                                     u' ' + e.CODE + u'/' + e.NAME,
                                     u' ' + s.S1,
                                     TimeIndent + s.T1 + ClockInMark(FieldWhole(row.value(3))),
                                     TimeIndent + s.B1 + ClockOutMark(FieldWhole(row.value(4)))};
            for (int c = 0; c < 7; ++c)
                list.setText(r, ClockListColumn::Number + c, cells[c]);
        },
        {whole(shop), day.toString(QStringLiteral("yyyy-MM-dd"))});
    CloseDB();
    // With several rows no row is activated here, so that a choice is left to the employee.
    if (n == 1)
        list.setActiveCell(1, 1);
    list.setRedraw(true);
    list.refresh();
    return n;
}

int ClockList::load() {
    // The day is kept before filling, so the rows and the later midnight check use the same date.
    m_day = Today();
    return LoadTodayShifts(m_list, m_shop, m_day);
}

bool ClockList::mayClock(ClockKind kind) const {
    const int row = m_list.activeRow();
    const int col = kind == ClockKind::In ? ClockListColumn::ClockIn : ClockListColumn::ClockOut;
    // These are the same row and mark tests that clock() makes, but without its day check: a list
    // from yesterday can pass here and still be reloaded there.
    return row >= 1 && row < m_list.rows() && !clocked(m_list, row, col);
}

ClockAnswer ClockList::clock(ClockKind kind) {
    const bool in = kind == ClockKind::In;
    const int col = in ? ClockListColumn::ClockIn : ClockListColumn::ClockOut;
    const int row = m_list.activeRow();
    if (row < 1 || row >= m_list.rows()) {
        ShowMessage(NoRowChosenText, in ? QStringLiteral("H") : QStringLiteral("h"));
        return ClockAnswer::NoRowChosen;
    }
    if (clocked(m_list, row, col)) {
        ShowMessage(in ? ClockedInText : ClockedOutText, QStringLiteral("H"));
        return ClockAnswer::AlreadyClocked;
    }
    // A list left open past midnight holds yesterday's rows.
    if (Today() != m_day) {
        // The reload may put another employee's shift at the same row number, so the press ends
        // here instead of going on with that row.
        load();
        ShowMessage(ListOutdatedText, QStringLiteral("H"));
        return ClockAnswer::ListReloaded;
    }

    // The clock is read once before the unit of work, so the compared time and the stored clock
    // text belong to the same moment.
    const QDateTime now = CurrentDateTime();
    const QString time = now.toString(QStringLiteral("HH:mm"));
    const QString clockText = now.toString(QStringLiteral("MM-dd HH:mm"));
    const std::int64_t id = ValWhole(m_list.text(row, ClockListColumn::Id));

    SaveRequest request;
    request.failure = {ClockFailedText, QStringLiteral("H")};
    const SaveResult<ClockWrite> written = RunSave(request, [&](const SaveContext &context) -> SaveResult<ClockWrite> {
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM YGPB WHERE ID=?"), 1, {whole(id)});
        // Without exactly one record nothing is written, and the Unchanged outcome leads to the
        // reload below.
        if (rs->recordCount() != 1)
            return {SaveOutcome::Unchanged, {true, 0, {}}};
        // The shift's time from the schedule row's shift, never from the
        // list's cells; text order of "hh:mm" is time order.
        const std::int64_t shift = FieldWhole(rs->value(QStringLiteral("K2")));
        const QString scheduled =
            (in ? Get_ZLK1T1(ShiftTypeCode, shift) : Get_ZLK1B1(ShiftTypeCode, shift)).left(5);
        // The exact minute still counts as in time. For a start of 08:30, a clock-in at 08:30
        // gives InTime and at 08:31 Late; for an end of 17:30, a clock-out at 17:29 gives Early
        // and at 17:30 InTime.
        const std::int64_t state = in ? (scheduled < time ? Late : InTime) : (scheduled > time ? Early : InTime);
        rs->setValue(QStringLiteral("DT"), TodayText());
        rs->setValue(QStringLiteral("TM"), NowTimeText());
        rs->setValue(QStringLiteral("VE"), whole(Startup().RecordVersion));
        rs->setValue(QStringLiteral("OP"), whole(context.operatorId));
        rs->setValue(QStringLiteral("CS"), whole(FieldWhole(rs->value(QStringLiteral("CS"))) + 1));
        if (in) {
            rs->setValue(QStringLiteral("SB"), whole(state));
            // The scheduled time is stored beside the state, so the row keeps the time it was
            // judged by even if the shift is changed later.
            rs->setValue(QStringLiteral("SSTA"), scheduled);
            rs->setValue(QStringLiteral("SBSJ"), clockText);
        } else {
            rs->setValue(QStringLiteral("XB"), whole(state));
            rs->setValue(QStringLiteral("SEND"), scheduled);
            rs->setValue(QStringLiteral("XBSJ"), clockText);
        }
        // The journal call comes after all fields are set and before update(), inside the same
        // unit as the row itself.
        WriteJournal(context, rs.get(), QStringLiteral("YGPB"), id, FieldWhole(rs->value(QStringLiteral("KK"))),
                     JournalOperation::Update);
        rs->update();
        return {SaveOutcome::Saved, {false, state, scheduled}};
    });
    CloseDB();
    if (written.unchanged()) {
        load();
        ShowMessage(ShiftRowGoneText, QStringLiteral("H"));
        return ClockAnswer::ListReloaded;
    }
    // No message is shown here, as the failure text was handed to RunSave in the request.
    if (!written.saved())
        return ClockAnswer::Failed;
    const ClockWrite &w = written.value;
    // The cell is rebuilt from the time that was compared, which may differ from the one listed
    // before. Its new mark makes clocked() true, so a second press of this kind is turned away.
    m_list.setText(row, col, TimeIndent + w.scheduled + (in ? ClockInMark(w.state) : ClockOutMark(w.state)));
    return ClockAnswer::Clocked;
}
