#include "tests/exchange/importfixture.h"

// A pasted block comes in with its control characters as blanks; a cell
// edited afterwards (a tab or line break pasted into its editor) never
// reaches a row the lists show: the row is refused with its reason and
// nothing of it is stored; a clean row beside it is saved.
namespace {

class ImportTextTest : public ImportFixture {};

TEST_F(ImportTextTest, ACellWithAControlCharacterRefusesItsRow) {
    const struct {
        ImportKind kind;
        const char *table;
    } kinds[] = {
        {ImportKind::Employees, "ZLYG"},
        {ImportKind::Products, "ZLCP"},
        {ImportKind::Customers, "ZLKH"},
        {ImportKind::Suppliers, "ZLKH"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        layOut(k.kind, 4);
        paste(QStringLiteral("T1\t\"甲\t乙\"\nT2\t丙\nT3\t丁"));
        ASSERT_EQ(grid.text(1, 2), QStringLiteral("甲 乙"));
        grid.setText(1, 2, QStringLiteral("甲\t乙"));
        grid.setText(2, 1, QStringLiteral("T\n2"));
        const std::int64_t before = number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(k.table));
        EXPECT_EQ(run(), (ImportSummary{1, 2}));
        const int reason = FailureReasonColumn(grid, k.kind);
        EXPECT_EQ(grid.text(1, reason), ImportReason::ControlCharacters);
        EXPECT_EQ(grid.text(2, reason), ImportReason::ControlCharacters);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(k.table)), before + 1);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(k.table) +
                         QStringLiteral(" WHERE instr(%1,char(9))+instr(%1,char(10))>0")
                             .arg(k.kind == ImportKind::Employees ? QStringLiteral("NAME||CODE")
                                                                  : QStringLiteral("MICE||BAHA"))),
                  0);
    }
}

} // namespace
