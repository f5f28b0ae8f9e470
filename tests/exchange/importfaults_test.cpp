#include "core/vocabulary.h"
#include "tests/exchange/importfixture.h"
#include "tests/support/programstate.h"

// A database failure at each write of one row in turn (its change key,
// code rows and their journal rows, a supplier, the GH counter, the row
// and its journal row, the commit): that row is refused with 保存失败 and
// nothing of it stays (rows, counter, caches, tags); the rows before and
// after it are saved and the summary counts it.
namespace {

struct FaultCase {
    ImportKind kind;
    const char *plain;  // a row that adds no code row; %1 makes it unique
    const char *target; // a row full of new names
    const char *table;  // the kind's table
};

const FaultCase Cases[] = {
    {ImportKind::Employees, "A%1\t甲%1", "T%1\t乙%1\t\t学历%1\t职位%1\t\t\t2026-1-1\t2026-2-1\t原因%1", "ZLYG"},
    {ImportKind::Products, "A%1\t甲%1",
     "T%1\t乙%1\t牌%1\t大%1\t小%1\t年%1\t季%1\t单%1\t仓%1\t\t\t\t\t1\t2\t\t供%1", "ZLCP"},
    {ImportKind::Customers, "A%1\t甲%1", "T%1\t乙%1\t级%1\t电话", "ZLKH"},
    {ImportKind::Suppliers, "A%1\t甲%1", "T%1\t乙%1\t类%1\t\t\t\t\t行%1\t1", "ZLKH"},
};

class ImportFaultTest : public ImportFixture {
protected:
    // The writes of the change key and one plain row.
    int writesBeforeTarget(const FaultCase &c) {
        layOut(c.kind, 2);
        paste(QString::fromUtf8(c.plain).arg(QStringLiteral("0")));
        int writes = 0;
        FailNthWrite(0);
        RunImport(grid, c.kind, [&writes](int) { writes = CountedWrites(); });
        return writes;
    }

    // The target row's names end in a mark of their own.
    static QString mark(int k) { return QStringLiteral("Z%1Z").arg(k); }

    // What a rolled-back target row must not leave: its names anywhere.
    std::int64_t traces(int k) {
        const QString like = QStringLiteral("%") + mark(k);
        return number(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZLK1 WHERE S1 LIKE ?)+(SELECT COUNT(*) FROM ZLKH WHERE "
                                     "MICE LIKE ? AND MICE<>?)+(SELECT COUNT(*) FROM ZLYG WHERE CODE=?)+(SELECT "
                                     "COUNT(*) FROM ZLCP WHERE BAHA=?)+(SELECT COUNT(*) FROM DWUP WHERE SS LIKE ?)"),
                      {like, like, QStringLiteral("甲"), QStringLiteral("T") + mark(k), QStringLiteral("T") + mark(k),
                       QStringLiteral("%T") + mark(k) + QStringLiteral("%")});
    }

    // The cached code rows and parties named after the target row.
    static int cachedTraces(int k) {
        const QString end = mark(k);
        int found = 0;
        for (int i = 1; i <= Codes().count(); ++i)
            found += Codes()[i].S1.endsWith(end) ? 1 : 0;
        for (int i = 1; i <= Members().count(); ++i)
            found += Members()[i].MICE.toString().endsWith(end) ? 1 : 0;
        for (int i = 1; i <= Employees().count(); ++i)
            found += Find_ZLYGCode(QStringLiteral("T") + end) == i ? 1 : 0;
        return found + (Find_ZLCPCode(QStringLiteral("T") + end) > 0 ? 1 : 0);
    }

    void failEachWrite(const FaultCase &c) {
        const int offset = writesBeforeTarget(c);
        ASSERT_GT(offset, 2);
        int k = 1;
        for (; k < 80; ++k) {
            SCOPED_TRACE(k);
            layOut(c.kind, 4);
            paste(QString::fromUtf8(c.plain).arg(QStringLiteral("%1a").arg(k)) + u'\n' +
                  QString::fromUtf8(c.target).arg(mark(k)) + u'\n' + QString::fromUtf8(c.plain).arg(QStringLiteral("%1b").arg(k)));
            const QString tagsBefore = tags(2);
            const QString cachesBefore = cacheFootprint();
            const QString ghBefore = value(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'GH%'"));
            folder.clearMessages();
            FailNthWrite(offset + k);
            const ImportSummary summary = run();
            FailNthWrite(0);
            EXPECT_TRUE(folder.messages().empty());
            EXPECT_EQ(grid.rowHeight(1), 0); // the row before: saved
            // Past the target's writes the failure reaches the row after it.
            if (grid.rowHeight(2) == 0) {
                EXPECT_EQ(summary, (ImportSummary{2, 1}));
                EXPECT_EQ(grid.text(3, ImportColumnCount(c.kind)), QStringLiteral("保存失败"));
                EXPECT_GT(traces(k), 0);
                EXPECT_GT(cachedTraces(k), 0);
                break;
            }
            EXPECT_EQ(grid.rowHeight(3), 0); // the row after: saved
            EXPECT_EQ(summary, (ImportSummary{2, 1}));
            EXPECT_EQ(grid.text(2, ImportColumnCount(c.kind)), QStringLiteral("保存失败"));
            EXPECT_EQ(traces(k), 0);
            EXPECT_EQ(cachedTraces(k), 0);
            EXPECT_EQ(value(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'GH%'")), ghBefore);
            // The caches hold the two saved rows and nothing of the target.
            EXPECT_NE(cacheFootprint(), cachesBefore);
            EXPECT_EQ(Find_CachedRecord(grid, c.kind, 2), 0);
            QString restored = tags(2);
            restored.replace(QStringLiteral("保存失败"), QString());
            EXPECT_EQ(restored, tagsBefore);
            EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table) +
                             QStringLiteral(" WHERE ") +
                             (c.kind == ImportKind::Employees ? QStringLiteral("CODE") : QStringLiteral("BAHA")) +
                             QStringLiteral(" IN (?,?)"),
                             {QStringLiteral("A%1a").arg(k), QStringLiteral("A%1b").arg(k)}),
                      2);
        }
        // Every write of the row was failed once: its code rows, journal
        // rows, supplier and counter, the row and the commit.
        EXPECT_GT(k, 4);
        EXPECT_LT(k, 80);
    }
};

TEST_F(ImportFaultTest, Employees) { failEachWrite(Cases[0]); }
TEST_F(ImportFaultTest, Products) { failEachWrite(Cases[1]); }
TEST_F(ImportFaultTest, Customers) { failEachWrite(Cases[2]); }
TEST_F(ImportFaultTest, Suppliers) { failEachWrite(Cases[3]); }

// The change key's own unit failing: nothing is run, its failure shows.
TEST_F(ImportFaultTest, WithoutAChangeKeyNothingRuns) {
    layOut(ImportKind::Customers, 2);
    paste(QStringLiteral("C1\t甲"));
    FailNthWrite(1);
    EXPECT_EQ(run(), (ImportSummary{0, 0}));
    FailNthWrite(0);
    EXPECT_GT(grid.rowHeight(1), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLKH")), 0);
    EXPECT_FALSE(folder.messages().empty());
}

// Without the list's add right neither 开始导入 nor the wizard works.
TEST_F(ImportFaultTest, TheAddRightGuardsTheRun) {
    constexpr std::int64_t Clerk = 10000005;
    EditStartup().OperatorId = Clerk;
    QString rights = RightSuppliersAdd; // not the customers' right
    SetOperatorRightsReader([&rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    layOut(ImportKind::Customers, 2);
    paste(QStringLiteral("C1\t甲"));
    EXPECT_FALSE(StartImport(grid, ImportKind::Customers).has_value());
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLKH")), 0);
    EXPECT_FALSE(folder.messages().empty());
    rights = RightCustomersAdd;
    EXPECT_EQ(StartImport(grid, ImportKind::Customers), (std::optional<ImportSummary>{ImportSummary{1, 0}}));
    EXPECT_FALSE(StartImport(grid, ImportKind::None).has_value());
}

} // namespace
