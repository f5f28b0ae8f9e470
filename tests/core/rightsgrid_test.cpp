#include "core/rightsgrid.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace RightsGrid;

// The installed template, loaded as both users load it.
class RightsGridTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadRightsTemplate(grid)); }
    TestProgramFolder folder;
    GridModel grid;
};

struct RoundTripCase {
    const char *name;
    QString rightsText;
    QString stored;
};

// Ticks from a text, read back: template order, codes the template lacks
// dropped, an empty text nothing ticked.
TEST_F(RightsGridTemplateTest, ARightsTextReadsBackInTemplateOrder) {
    const QString first = AllRightCodes().at(0);
    const QString second = AllRightCodes().at(1);
    const QString last = AllRightCodes().last(); // stands after the hidden spacer row
    const RoundTripCase cases[] = {
        {"in order", first + u',' + second, first + u',' + second},
        {"reversed", second + u',' + first, first + u',' + second},
        {"unknown codes dropped", QStringLiteral("ZZZ,") + second + QStringLiteral(",99x"), second},
        {"last row", last + u',' + first, first + u',' + last},
        {"empty", QString(), QString()},
        {"nothing known", QStringLiteral("ABC"), QString()},
        {"everything", AllRightCodes().join(u','), AllRightCodes().join(u',')},
    };
    for (const RoundTripCase &c : cases) {
        SetRightsTicks(grid, AllRightCodes().join(u',')); // every tick set before, so each case unticks too
        SetRightsTicks(grid, c.rightsText);
        EXPECT_EQ(RightsTextOfTicks(grid), c.stored) << c.name;
    }
}

TEST_F(RightsGridTemplateTest, ALaidOutGridHidesHeaderCodesAndSpacerButTicksStayReadable) {
    const std::array<int, 12> widths{90, 100, 0, 80, 90, 100, 0, 80, 90, 100, 0, 70};
    LayOutRightsGrid(grid, widths);
    EXPECT_EQ(grid.columnWidth(0), 0);
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(grid.columnWidth(c), widths[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(grid.rowHeight(0), 0);
    EXPECT_EQ(grid.rowHeight(grid.rows() - 2), 0);
    EXPECT_EQ(grid.rowHeight(1), 24);
    EXPECT_EQ(grid.rowHeight(grid.rows() - 1), 24);

    const QString last = AllRightCodes().last();
    SetRightsTicks(grid, last);
    EXPECT_EQ(RightsTextOfTicks(grid), last);
}

// A small template of our own, to put rights where the installed one has
// none: in the hidden row, beside empty groups, with odd tick texts.
class RightsGridFixtureTest : public ::testing::Test {
protected:
    // rows: header, "101" | "" | "102", hidden "103" | "1,2" , last "104"
    void SetUp() override {
        GridModel file;
        file.setCols(Columns);
        file.setRows(4);
        const auto put = [&file](int row, int group, const QString &code, const QString &tick) {
            file.setText(row, CodeColumn(group) - 2, QStringLiteral("区") + code);
            file.setText(row, CodeColumn(group) - 1, QStringLiteral("操作"));
            file.setText(row, CodeColumn(group), code);
            file.setText(row, TickColumn(group), tick);
            file.setCellType(row, TickColumn(group), GridCellType::CheckBox);
        };
        put(1, 0, QStringLiteral("101"), QStringLiteral("0"));
        put(1, 1, QString(), QStringLiteral("1")); // no code: never a right, whatever its tick
        put(1, 2, QStringLiteral("102"), QStringLiteral("0"));
        put(2, 0, QStringLiteral("103"), QStringLiteral("1"));
        put(2, 1, QStringLiteral("1,2"), QStringLiteral("1")); // would split the stored text
        put(3, 0, QStringLiteral("104"), QStringLiteral("0"));
        path = folder.path() + QStringLiteral("Res/Cel/SMALL.CEL");
        ASSERT_TRUE(file.saveToFile(path));
        ASSERT_TRUE(LoadRightsTemplate(grid, path));
        LayOutRightsGrid(grid, {90, 90, 0, 60, 90, 90, 0, 60, 90, 90, 0, 60});
    }
    TestProgramFolder folder;
    QString path;
    GridModel grid;
};

TEST_F(RightsGridFixtureTest, TheHiddenRowIsTickedAndReadLikeAnyOther) {
    ASSERT_EQ(grid.rowHeight(2), 0);
    EXPECT_EQ(RightsTextOfTicks(grid), "103"); // the file's own tick, as loaded
    SetRightsTicks(grid, QStringLiteral("104,103,101"));
    EXPECT_EQ(RightsTextOfTicks(grid), "101,103,104");
    EXPECT_EQ(grid.text(2, TickColumn(0)), "1");
}

TEST_F(RightsGridFixtureTest, OnlyTheTickBoxesAreOpenToTheUser) {
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c) {
            const bool tickBox = grid.cellType(r, c) == GridCellType::CheckBox;
            EXPECT_EQ(grid.editable(r, c), tickBox) << r << "," << c;
        }
    }
    EXPECT_TRUE(grid.editable(1, TickColumn(0)));
}

TEST_F(RightsGridFixtureTest, GroupsWithoutACodeOrWithACommaAreNoRights) {
    SetRightsTicks(grid, QStringLiteral("101,1,2"));
    EXPECT_EQ(grid.text(1, TickColumn(1)), "1"); // left as the file had it
    EXPECT_EQ(grid.text(2, TickColumn(1)), "1");
    EXPECT_EQ(RightsTextOfTicks(grid), "101");
    SetRightsTicks(grid, QString());
    EXPECT_EQ(RightsTextOfTicks(grid), "");
}

TEST_F(RightsGridFixtureTest, ATickCountsOnlyWhenItReadsAsTheNumberOne) {
    const struct {
        const char *tick;
        bool held;
    } cases[] = {{"1", true}, {"1.0", true}, {" 1", true}, {"0", false}, {"-1", false},
                 {"", false}, {"2", false}, {"yes", false}, {"0.5", false}};
    for (const auto &c : cases) {
        SetRightsTicks(grid, QString());
        grid.setText(1, TickColumn(2), QString::fromUtf8(c.tick));
        EXPECT_EQ(RightsTextOfTicks(grid), c.held ? "102" : "") << c.tick;
    }
}

// A template that cannot be read leaves a grid that holds no rights, so a
// caller that stored its ticks anyway would store "": the loader says so.
TEST(RightsGridLoad, AMissingOrBrokenTemplateIsReportedAndHoldsNoRights) {
    TestProgramFolder folder;
    const QString broken = folder.path() + QStringLiteral("Res/Cel/BROKEN.CEL");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ORLGRID1\x02\x00\x00\x00", 12);
    }
    const QString narrow = folder.path() + QStringLiteral("Res/Cel/NARROW.CEL");
    {
        GridModel file;
        file.setCols(5); // one group only
        file.setRows(2);
        file.setText(1, 3, QStringLiteral("101"));
        file.setText(1, 4, QStringLiteral("1"));
        ASSERT_TRUE(file.saveToFile(narrow));
    }
    for (const QString &path : {folder.path() + QStringLiteral("Res/Cel/NONE.CEL"), broken, narrow}) {
        GridModel grid;
        EXPECT_FALSE(LoadRightsTemplate(grid, path)) << path.toStdString();
        EXPECT_EQ(grid.rows(), 1) << path.toStdString();
        SetRightsTicks(grid, QStringLiteral("101"));
        EXPECT_EQ(RightsTextOfTicks(grid), "") << path.toStdString();
    }
    QFile::remove(RightsTemplatePath());
    GridModel grid;
    EXPECT_FALSE(LoadRightsTemplate(grid));
}

} // namespace
