/*
 * Checks that the schema's index statements can be run again on a database that has the indexes,
 * and that AddMissingIndexes restores dropped ones and reports its progress. The second test drops
 * the indexes of the test folder's database, calls AddMissingIndexes and compares the names that
 * indexNames reads from the file over a connection of its own.
 */
#include "core/database.h"
#include "core/databaseindexes.h"
#include "core/schema.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

QStringList indexNames(const QString &file) {
    SqliteDatabase db;
    db.open(file, SqliteDatabase::OpenMode::ReadOnly);
    QStringList names;
    // SQLite keeps no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY; those
    // cannot be dropped, so they are left out here.
    for (const auto &row : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                                   "ORDER BY name"))
                               .rows)
        names << row[0].text();
    return names;
}

TEST(DatabaseIndexesTest, EveryIndexOfTheSchemaIsMadeOnlyWhereItIsMissing) {
    for (const QString &statement : WorkingIndexSql())
        EXPECT_TRUE(statement.startsWith(QStringLiteral("CREATE INDEX IF NOT EXISTS "))) << statement.toStdString();
    EXPECT_GE(WorkingIndexSql().size(), 20);
}

TEST(DatabaseIndexesTest, ADatabaseWithoutItsIndexesGainsThemOnceWithTheBarMoving) {
    TestProgramFolder folder;
    const QString file = folder.dataFile(QStringLiteral("demo.db"));
    const QStringList complete = indexNames(file);
    ASSERT_FALSE(complete.isEmpty());
    {
        // A database made before the indexes were added.
        SqliteDatabase db;
        db.open(file);
        for (const QString &name : complete)
            db.execute(QStringLiteral("DROP INDEX %1").arg(name));
    }
    ASSERT_TRUE(indexNames(file).isEmpty());

    std::vector<int> steps;
    // The callback comes once for each statement, while the return value counts the indexes really
    // made.
    EXPECT_EQ(AddMissingIndexes([&steps](int done, int total) {
                  steps.push_back(done);
                  EXPECT_EQ(total, WorkingIndexSql().size());
              }),
              complete.size());
    EXPECT_EQ(steps.size(), static_cast<std::size_t>(WorkingIndexSql().size()));
    CloseDatabaseFile();
    EXPECT_EQ(indexNames(file), complete);

    // The next start makes none.
    EXPECT_EQ(AddMissingIndexes(), 0);
    EXPECT_TRUE(folder.messages().empty());
}

} // namespace
