/*
 * Exports the same small grid twice, first to a desktop folder that does not exist and then to one
 * that does. Failure shows as an empty path and one message, success as the path of the new file.
 */
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"
#include "ui/gridexport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GridExport, AWorkbookThatCannotBeWrittenShowsTheFailureInTheLookAskedAndPromisesNoFile) {
    TestProgramFolder folder;
    QTemporaryDir desktop;
    EditStartup().DesktopPath = desktop.filePath(QStringLiteral("gone")); // no such folder
    GridModel grid;
    grid.setCols(3);
    grid.addItem(QStringLiteral("A01\t衬衫"));
    EXPECT_TRUE(ExportGrid(grid, {QStringLiteral("零售汇总"), QStringLiteral("H")}).isEmpty());
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages()[0], std::make_pair(QStringLiteral("||导 出 失 败"), QStringLiteral("h"))); // lower-cased by the box

    // The same export to a desktop that exists: the stamped file, no message.
    EditStartup().DesktopPath = desktop.path();
    // The stamp expected is a constant, so the export has to run on a fixed clock.
    EXPECT_EQ(ExportGrid(grid, {QStringLiteral("零售汇总"), QStringLiteral("H")}),
              desktop.filePath(QStringLiteral("零售汇总26-12-16 09.30.00.xlsx")));
    EXPECT_EQ(QDir(desktop.path()).entryList(QDir::Files).size(), 1);
    // Still the one message from the failed export.
    EXPECT_EQ(folder.messages().size(), 1u);
    // The startup values are shared, and this path ends with the temporary folder.
    EditStartup().DesktopPath.clear();
}

} // namespace
