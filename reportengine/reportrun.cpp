#include "reportengine/reportrun.h"

#include "core/database.h"
#include "core/messagebox.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/fillslices.h"
#include "reportengine/reportfill.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <array>
#include <atomic>
#include <mutex>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

// One run's state: its 取消 and its connection, which the GUI thread
// interrupts while the worker reads. The window's hooks and the end hook
// are taken when the run starts, so the worker never reads what a window
// event may set meanwhile.
class ReportRun {
public:
    ReportRun(ReportRunWindow window, std::function<void()> endHook)
        : m_window(std::move(window)), m_endHook(std::move(endHook)) {}
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    const ReportRunWindow &window() const { return m_window; }
    bool cancelled() const { return m_cancelled; }
    void cancel() {
        m_cancelled = true;
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_connection)
            m_connection->interrupt();
    }
    // The worker's connection while it is open (nullptr once closed).
    void reading(SqliteDatabase *connection) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_connection = connection;
    }
    void ended() const {
        if (m_endHook)
            m_endHook();
    }

private:
    const ReportRunWindow m_window;
    const std::function<void()> m_endHook;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_lock;
    SqliteDatabase *m_connection = nullptr;
};

// The one owner of the runs: the run going on (a second start is refused
// while it lasts) and what the window and the tests install for the next.
// Read and set on the GUI thread only.
struct ReportRuns {
    ReportRun *current = nullptr;
    ReportRunWindow window;
    std::function<void()> endHook;
};

ReportRuns &Runs() {
    static ReportRuns runs;
    return runs;
}

// The run is the current one for as long as it lasts.
class CurrentRun {
public:
    explicit CurrentRun(ReportRun &run) { Runs().current = &run; }
    ~CurrentRun() { Runs().current = nullptr; }
    CurrentRun(const CurrentRun &) = delete;
    CurrentRun &operator=(const CurrentRun &) = delete;
};

bool holds(const QString &right) { return HasRight(right) > 0; }

bool hasDates(const ReportDefinition &report) {
    if (!report.toolbar)
        return static_cast<bool>(report.opening);
    return report.toolbar->dates != ReportDates::None || report.toolbar->left != ReportLeftBlock::None;
}

struct WorkerResult {
    ReportRunOutcome outcome = ReportRunOutcome::Failed;
    ReportRows rows;
};

WorkerResult runOnWorker(ReportRun &run, const ReportQuery &query, const ReportContext &context,
                         const QString &path) {
    WorkerResult result;
    try {
        SqliteDatabase db;
        db.open(path, SqliteDatabase::OpenMode::ReadOnly);
        run.reading(&db);
        try {
            if (run.cancelled())
                throw DbError(QStringLiteral("interrupted"), SQLITE_INTERRUPT);
            result.rows = query(context, db);
            result.outcome = run.cancelled() ? ReportRunOutcome::Cancelled : ReportRunOutcome::Filled;
        } catch (...) {
            run.reading(nullptr);
            throw;
        }
        run.reading(nullptr);
    } catch (const ReportRowLimitReached &) {
        result.rows = ReportRows();
        result.outcome = ReportRunOutcome::TooMany;
    } catch (const DbError &error) {
        result.rows = ReportRows();
        result.outcome = run.cancelled() || error.code() == SQLITE_INTERRUPT ? ReportRunOutcome::Cancelled
                                                                            : ReportRunOutcome::Failed;
    } catch (const std::exception &) {
        result.rows = ReportRows();
        result.outcome = run.cancelled() ? ReportRunOutcome::Cancelled : ReportRunOutcome::Failed;
    }
    run.ended();
    return result;
}

void fill(const ReportContext &context, const ReportRows &rows) {
    if (context.definition.fill) {
        context.definition.fill(context, rows);
        return;
    }
    for (int number = 1; number <= 6; ++number)
        if (!rows.rows(number).empty() || number == 1)
            FillReportRows(context.grids[number], rows.rows(number));
}

// The grids and the report's state as they were before the run, put back
// when its fill is given up. The rows are kept a slice at a time while the
// worker reads (the window keeps painting); a grid gone meanwhile is left
// alone.
class KeptGrids {
public:
    explicit KeptGrids(const ReportContext &context) : m_state(context.state), m_keptState(context.state) {
        for (std::size_t i = 0; i < m_grids.size(); ++i)
            if (GridModel *grid = context.grids.grids[i]) {
                m_grids[i] = grid;
                m_kept[i] = grid->keep();
            }
    }
    // A year's rows kept go without a pause, on the pool.
    ~KeptGrids() {
        QThreadPool *pool = QThreadPool::globalInstance();
        for (std::shared_ptr<GridModel::Kept> &kept : m_kept)
            if (kept && pool)
                pool->start([dropped = std::move(kept)]() mutable { dropped.reset(); });
    }
    KeptGrids(const KeptGrids &) = delete;
    KeptGrids &operator=(const KeptGrids &) = delete;
    // Keeps rows for about a slice's time; true once every grid is kept.
    bool step() {
        QElapsedTimer slice;
        slice.start();
        bool whole = true;
        for (std::size_t i = 0; i < m_grids.size(); ++i) {
            if (!m_kept[i] || !m_grids[i])
                continue;
            while (!m_grids[i]->keepRows(*m_kept[i], KeptRowsAStep))
                if (slice.elapsed() >= FillSliceMs) {
                    whole = false;
                    break;
                }
            if (!whole)
                break;
        }
        return whole;
    }
    bool present() const {
        for (std::size_t i = 0; i < m_grids.size(); ++i)
            if (m_kept[i] && !m_grids[i])
                return false;
        return true;
    }
    void putBack() {
        for (std::size_t i = 0; i < m_grids.size(); ++i)
            if (m_kept[i] && m_grids[i])
                m_grids[i]->putBack(*m_kept[i]);
        m_state = std::move(m_keptState);
    }

private:
    static constexpr std::size_t KeptRowsAStep = 2048;
    std::array<QPointer<GridModel>, 6> m_grids;
    std::array<std::shared_ptr<GridModel::Kept>, 6> m_kept;
    ReportState &m_state;
    ReportState m_keptState;
};

// The step between slices: the window paints and 取消 is heard (input
// stays held, so no second run, no other screen and no closing come in).
void betweenSlices(const ReportRun &run, const KeptGrids &kept) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (run.cancelled() || !kept.present())
        throw ReportFillCancelled{};
}

// The fill in slices, once the grids are kept; a cancelled fill puts them
// back as they were.
ReportRunOutcome fillInSlices(const ReportRun &run, const ReportContext &context, const ReportRows &rows,
                              KeptGrids &kept) {
    try {
        while (!kept.step())
            betweenSlices(run, kept);
    } catch (const ReportFillCancelled &) {
        return ReportRunOutcome::Cancelled;
    }
    try {
        const FillSlicing slicing([&run, &kept] { betweenSlices(run, kept); });
        fill(context, rows);
    } catch (const ReportFillCancelled &) {
        kept.putBack();
        return ReportRunOutcome::Cancelled;
    }
    return ReportRunOutcome::Filled;
}

// A large result goes without a pause: its rows are let go on the pool.
void letGo(ReportRows &&rows) {
    auto dropped = std::make_shared<ReportRows>(std::move(rows));
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start([dropped]() mutable { dropped.reset(); });
}

} // namespace

QString ReportDatabasePath() {
    return Startup().ConnectionString.isEmpty() ? Startup().AppPath + QStringLiteral("Data/demo.db") : Startup().ConnectionString;
}

void CancelReportQuery() {
    if (ReportRun *run = Runs().current)
        run->cancel();
}

bool ReportQueryRunning() { return Runs().current != nullptr; }

void SetReportRunEndHook(std::function<void()> hook) { Runs().endHook = std::move(hook); }

void SetReportRunWindow(ReportRunWindow window) { Runs().window = std::move(window); }

ReportRunOutcome RunReportQuery(const ReportContext &context, bool rerun) {
    const ReportDefinition &report = context.definition;
    const ReportFilter &filter = context.filter;
    if (rerun && !ReportEnabled(report, holds)) {
        for (GridModel *grid : context.grids.grids)
            if (grid)
                grid->setRows(grid->fixedRows());
        context.notice(NoticeNoRight, NoViewRightNotice);
        return ReportRunOutcome::Refused;
    }
    if (hasDates(report)) {
        if (!filter.from.isValid() || !filter.to.isValid()) {
            ShowMessage(BadDateHint, QStringLiteral("h"));
            return ReportRunOutcome::BadDate;
        }
        if (filter.from > filter.to) {
            ShowMessage(ReversedDatesHint, QStringLiteral("h"));
            return ReportRunOutcome::Reversed;
        }
    }
    if (!report.query && !report.prepare)
        return ReportRunOutcome::NoQuery;
    if (ReportQueryRunning())
        return ReportRunOutcome::Busy;
    ReportRun run(Runs().window, Runs().endHook);
    const CurrentRun current(run);
    const std::shared_ptr<void> held = run.window().holdInput ? run.window().holdInput() : nullptr;

    // The worker holds copies: the filter may change under a window event.
    const ReportQuery query = report.prepare ? report.prepare(context) : report.query;
    const ReportFilter asked = filter;
    const ReportContext askedContext{report, asked, context.grids, context.state, context.notices};
    const QString path = ReportDatabasePath();
    QEventLoop loop;
    std::optional<WorkerResult> result;
    bool ended = false;
    std::thread worker([&] {
        WorkerResult done = runOnWorker(run, query, askedContext, path);
        QMetaObject::invokeMethod(
            &loop, [&result, &loop, done = std::move(done)]() mutable {
                result = std::move(done);
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    std::function<void()> hideProgress;
    QTimer progress;
    progress.setSingleShot(true);
    QObject::connect(&progress, &QTimer::timeout, &loop, [&] {
        if (run.window().showProgress && !ended)
            hideProgress = run.window().showProgress([] { CancelReportQuery(); });
    });
    progress.start(ReportProgressDelayMs);
    // Kept while the worker reads: the grids as they were before the run.
    KeptGrids kept(askedContext);
    QTimer keeping;
    QObject::connect(&keeping, &QTimer::timeout, &loop, [&] {
        if (kept.step())
            keeping.stop();
    });
    keeping.start(0);
    // While the program is ending no event loop runs (exec returns at once);
    // events are still taken, so the answer arrives all the same.
    while (!result)
        if (loop.exec() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    keeping.stop();
    ReportRunOutcome outcome = result->outcome;
    // The progress stays up through the fill, where 取消 still answers.
    if (outcome == ReportRunOutcome::Filled)
        outcome = fillInSlices(run, askedContext, result->rows, kept);
    ended = true;
    letGo(std::move(result->rows));
    progress.stop();
    if (hideProgress)
        hideProgress();

    switch (outcome) {
    case ReportRunOutcome::Filled: break;
    case ReportRunOutcome::Cancelled: ShowMessage(CancelledHint, QStringLiteral("h")); break;
    case ReportRunOutcome::TooMany: ShowMessage(TooManyRowsHint, QStringLiteral("h")); break;
    default: ShowMessage(QueryFailedText, QStringLiteral("*")); break;
    }
    return outcome;
}
