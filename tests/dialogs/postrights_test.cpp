/*
 * Checks the round trip of a post's rights between its ZLK1 row, the code cache and the tick grid.
 * Init_PostRightsGrid builds the grid from the template and the post's T1, Get_FrmkRights joins
 * the ticked codes with commas, and Save_ZLK1Rights stores that text. A test that changes T1 by
 * SQL calls Codes().load() before it builds the grid, because the SQL goes past the cache.
 */
#include "core/rightsgrid.h"
#include "dialogs/postrights.h"
#include "platform/gridmodel.h"
#include "tests/dialogs/frmkfixture.h"

#include <QFile>

namespace {

using namespace RightsGrid;

class PostRightsTest : public FrmkFixture {
protected:
    // Ticks or unticks the group holding the code.
    static void tick(GridModel &grid, const QString &code, bool on) {
        // Row 0 is the header. A code the grid lacks ticks nothing and raises no failure, so
        // callers must pass codes of the template in use.
        for (int r = 1; r < grid.rows(); ++r)
            for (int g = 0; g < Groups; ++g)
                if (grid.text(r, CodeColumn(g)) == code)
                    grid.setText(r, TickColumn(g), on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    static QString journalRows() {
        return value(QStringLiteral("SELECT COUNT(*) FROM DWUP"));
    }
};

// The post's use of the rights grid: the post's T1 ticks the template, the
// ticks are saved back in template order.
TEST_F(PostRightsTest, APostsRightsComeBackInTemplateOrder) {
    // Taken from the template instead of written out, so the expected order follows whatever the
    // template holds.
    const QString a = AllRightCodes().at(0), b = AllRightCodes().at(1), c = AllRightCodes().at(2);
    const QString last = AllRightCodes().last();
    const struct {
        const char *name;
        QString t1;
        QString stored;
    } cases[] = {
        {"reordered", b + u',' + a, a + u',' + b},
        {"codes the template lacks dropped", QStringLiteral("XYZ,") + c + QStringLiteral(",99"), c},
        {"the last row, after the hidden one", last + u',' + a, a + u',' + last},
    };
    for (const auto &k : cases) {
        sql(QStringLiteral("UPDATE ZLK1 SET T1=? WHERE Z0=114 AND K1=?"), {k.t1, Manager});
        Codes().load();
        GridModel grid;
        ASSERT_TRUE(Init_PostRightsGrid(grid, Manager));
        // T1 only says which boxes are ticked, so its order is lost here: "b,a" ticks two boxes
        // and reads back as "a,b".
        const QString rights = Get_FrmkRights(grid);
        EXPECT_EQ(rights, k.stored) << k.name;
        EXPECT_TRUE(Save_ZLK1Rights(Manager, rights).saved()) << k.name;
        EXPECT_EQ(storedRights(Manager), k.stored) << k.name;
        EXPECT_EQ(cachedRights(Manager), k.stored) << k.name;
    }
}

TEST_F(PostRightsTest, TheGridIsLaidOutForTheDialogAndAnEmptyPostKeepsTheTemplatesTicks) {
    GridModel grid;
    ASSERT_TRUE(Init_PostRightsGrid(grid, Cashier));
    EXPECT_EQ(grid.rowHeight(0), 0);
    // The hidden row is the last but one, counted from the grid's end.
    EXPECT_EQ(grid.rowHeight(grid.rows() - 2), 0);
    EXPECT_EQ(grid.columnWidth(CodeColumn(0)), 0);
    EXPECT_EQ(grid.columnWidth(TickColumn(0)), 80);
    EXPECT_EQ(grid.columnWidth(2), 100);
    EXPECT_TRUE(grid.extendLastCol());
    EXPECT_EQ(Get_FrmkRights(grid), ""); // the template ticks nothing
}

TEST_F(PostRightsTest, ARightInTheHiddenRowIsTickedAndSaved) {
    // A template of our own whose hidden row holds a right.
    GridModel file;
    file.setCols(Columns);
    // A header and three rows, so the hidden row, rows() - 2, is row 2 and holds 102.
    file.setRows(4);
    const QString codes[] = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    for (int r = 1; r <= 3; ++r) {
        file.setText(r, CodeColumn(0), codes[r - 1]);
        file.setText(r, TickColumn(0), QStringLiteral("0"));
        file.setCellType(r, TickColumn(0), GridCellType::CheckBox);
    }
    ASSERT_TRUE(file.saveToFile(RightsTemplatePath()));
    // Stored out of order on purpose: with 101 ticked later, the save must give 101,102,103.
    sql(QStringLiteral("UPDATE ZLK1 SET T1='103,102' WHERE Z0=114 AND K1=?"), {Manager});
    Codes().load();
    GridModel grid;
    ASSERT_TRUE(Init_PostRightsGrid(grid, Manager));
    ASSERT_EQ(grid.rowHeight(2), 0);
    EXPECT_EQ(grid.text(2, TickColumn(0)), "1");
    tick(grid, QStringLiteral("101"), true);
    ASSERT_TRUE(Save_ZLK1Rights(Manager, Get_FrmkRights(grid)).saved());
    EXPECT_EQ(storedRights(Manager), "101,102,103");
}

TEST_F(PostRightsTest, NothingTickedStoresAnEmptyTextAndKeepsTheOtherColumns) {
    GridModel grid;
    ASSERT_TRUE(Init_PostRightsGrid(grid, Manager));
    for (const QString &code : AllRightCodes())
        tick(grid, code, false);
    // Counted before the save, so that the check below sees just the rows the save adds.
    const QString journal = journalRows();
    ASSERT_TRUE(Save_ZLK1Rights(Manager, Get_FrmkRights(grid)).saved());
    EXPECT_EQ(storedRights(Manager), "");
    EXPECT_EQ(cachedRights(Manager), "");
    // B1 and BZ belong to the entry dialog.
    EXPECT_EQ(value(QStringLiteral("SELECT B1||'|'||BZ||'|'||S1 FROM ZLK1 WHERE Z0=114 AND K1=?"), {Manager}),
              "b1|店长的备注|店长");
    EXPECT_EQ(ValWhole(journalRows()), ValWhole(journal) + 1);
    EXPECT_EQ(value(QStringLiteral("SELECT BR||','||OP FROM ZLK1 WHERE Z0=114 AND K1=?"), {Manager}),
              QStringLiteral("%1,%2").arg(Startup().ThisShopId).arg(AdministratorId));
}

TEST_F(PostRightsTest, APostNoLongerStoredWritesNothing) {
    // The cache is not reloaded after the delete, so the save has to find the row missing in the
    // table.
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=114 AND K1=?"), {Manager});
    const QString journal = journalRows();
    EXPECT_TRUE(Save_ZLK1Rights(Manager, firstCodes(2, 0)).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{NotUniqueRecordText});
    // An unchanged count shows that the failed save leaves no journal row behind either.
    EXPECT_EQ(journalRows(), journal);
}

} // namespace
