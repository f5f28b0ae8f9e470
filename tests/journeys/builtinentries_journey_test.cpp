#include "platform/sqlitedb.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/gridview.h"

// A shop whose database was made before its built-in entries were marked:
// the next start marks them, and the manager who tries to delete the
// payment method 存款 on 类别资料 (which the checkout cannot work without)
// is told it cannot be deleted.

namespace {

class BuiltInEntriesJourney : public Journey {};

TEST_F(BuiltInEntriesJourney, AnOlderShopsDepositMethodCannotBeDeleted) {
    {
        SqliteDatabase db;
        db.open(folder() + QStringLiteral("Data/demoLX.db"));
        db.execute(QStringLiteral("UPDATE ZLK1 SET N1=0 WHERE Z0 IN (104,105,137)"));
    }
    restart();
    practice();
    open(SideBarIndex::CodeTables);
    GridView *types = find<GridView>(QStringLiteral("Grid1"));
    ASSERT_NE(types, nullptr);
    const int payment = RowHolding(types, 2, {QStringLiteral("支付分类")});
    ASSERT_GT(payment, 0);
    ClickCell(*types, payment, 2);
    GridView *entries = find<GridView>(QStringLiteral("Grid5"));
    ASSERT_NE(entries, nullptr);
    const int deposit = RowHolding(entries, 5, {QStringLiteral("存款")});
    ASSERT_GT(deposit, 0);
    ClickCell(*entries, deposit, 5);

    expectMessage(QStringLiteral("此行记录不能删除"));
    clickToolbar(QStringLiteral("删除"));
    EXPECT_EQ(RowHolding(entries, 5, {QStringLiteral("存款")}), deposit);
    EXPECT_EQ(rows(QStringLiteral("SELECT S1, N1 FROM ZLK1 WHERE Z0=137 ORDER BY PX")),
              (QStringList{"现金|1", "银行卡|1", "存款|1"}));
}

} // namespace
