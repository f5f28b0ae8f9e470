#include "core/programfolder.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The rights template as the employee editor and a post's rights dialog
// load it: three groups a row of caption, caption, code and tick.
class RightsTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(grid.loadFromFile(folder.path() + QStringLiteral("Res/Cel/YGQX.CEL"))); }
    static constexpr int kCodeCols[] = {3, 7, 11};
    TestProgramFolder folder;
    GridModel grid;
};

TEST_F(RightsTemplateTest, IsLaidOutUnderItsExactNameWithAHeaderAndThirteenColumns) {
    EXPECT_TRUE(QDir(folder.path() + QStringLiteral("Res/Cel")).entryList(QDir::Files).contains("YGQX.CEL"));
    EXPECT_EQ(grid.cols(), 13);
    EXPECT_GE(grid.rows(), 4);
    for (int col : kCodeCols) {
        EXPECT_FALSE(grid.text(0, col).isEmpty()); // the header row
        EXPECT_NE(grid.cellType(0, col + 1), GridCellType::CheckBox);
    }
}

TEST_F(RightsTemplateTest, HoldsEveryRightCodeOnceWithItsCaptionsAndAnUntickedTick) {
    QStringList inOrder;
    for (int r = 1; r < grid.rows(); ++r) {
        for (int col : kCodeCols) {
            const QString code = grid.text(r, col);
            const bool tick = grid.cellType(r, col + 1) == GridCellType::CheckBox;
            if (code.isEmpty()) {
                // No tick where there is no code: the readers would tick it for any text.
                EXPECT_FALSE(tick) << r << "," << col;
                EXPECT_EQ(grid.text(r, col + 1), "") << r << "," << col;
                continue;
            }
            inOrder << code;
            EXPECT_TRUE(tick) << code.toStdString();
            EXPECT_EQ(grid.text(r, col + 1), "0") << code.toStdString();
            EXPECT_FALSE(grid.text(r, col - 2).isEmpty()) << code.toStdString();
            EXPECT_FALSE(grid.text(r, col - 1).isEmpty()) << code.toStdString();
        }
    }
    // Ticked all and read in template order, the rights text lists every
    // code once, in the order of the codes.
    EXPECT_EQ(inOrder, AllRightCodes());
}

TEST_F(RightsTemplateTest, TheSecondToLastRowIsASpacerWithoutTicks) {
    const int spacer = grid.rows() - 2;
    for (int c = 1; c < grid.cols(); ++c) {
        EXPECT_EQ(grid.text(spacer, c), "") << c;
        EXPECT_NE(grid.cellType(spacer, c), GridCellType::CheckBox) << c;
    }
    EXPECT_FALSE(grid.text(grid.rows() - 1, 3).isEmpty()); // the last row holds rights again
}

TEST(RightsTemplate, ALaterLayoutWritesItAfresh) {
    TestProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("Res/Cel/YGQX.CEL");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("damaged");
    }
    GridModel grid;
    EXPECT_FALSE(grid.loadFromFile(path));
    LayOutProgramFolder(folder.path());
    EXPECT_TRUE(grid.loadFromFile(path));
    EXPECT_EQ(grid.cols(), 13);
}

} // namespace
