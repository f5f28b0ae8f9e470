/*
 * Runs the filling and selecting of a combo box against four rows of one category, 120, in a fresh
 * fixture for each test. SetUp writes the rows to the database first and then reloads the shared
 * code cache, because rows added after load() would not be in it. TearDown empties the cache again
 * so that later tests do not meet these entries. The tests compare the whole list in order as well
 * as the current text and index.
 */
#include "caches/codecache.h"
#include "ui/codecombos.h"
#include "core/database.h"
#include "tests/support/testfolder.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class CodeCombosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Brands in sort order: 李宁 (2), 安踏 (1, stopped), 特步 (3), 匹克 (key 0).
        for (const auto &row : {std::tuple{11000901, "李宁", 0, 2}, std::tuple{11000902, "安踏", 1, 1},
                                std::tuple{11000903, "特步", 0, 3}, std::tuple{0, "匹克", 0, 4}}) {
            // TY 1 marks a stopped row and PX gives the list order. 匹克 is not stopped, yet its key
            // 0 keeps it out of every list expected below.
            ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,TY,PX) VALUES (0,120,?,?,?,?)"), false,
                       {SqlValue(std::get<0>(row)), SqlValue(std::get<1>(row)), SqlValue(std::get<2>(row)),
                        SqlValue(std::get<3>(row))});
        }
        Codes().clear();
        Codes().load();
    }
    void TearDown() override { Codes().clear(); }
    static QStringList items(const QComboBox &combo) {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }
    TestProgramFolder folder;
    QComboBox combo;
};

TEST_F(CodeCombosTest, FillsOfferedNamesWithTheSelectedFirst) {
    const struct {
        std::int64_t selected;
        bool onlySelected;
        bool addBlank;
        QStringList items;
        QString text;
    } cases[] = {
        {0, false, false, {"李宁", "特步"}, ""},
        {11000903, false, true, {"特步", "李宁", ""}, "特步"},
        {11000902, false, true, {"李宁", "特步", ""}, ""}, // a stopped entry is never listed
        {11009999, false, true, {"李宁", "特步", ""}, ""},
        {0, true, true, {""}, ""},
        {11000901, true, false, {"李宁"}, "李宁"},
    };
    // One combo serves all the cases, so a fill has to replace the items of the fill before it.
    for (const auto &c : cases) {
        FillCodeCombo(&combo, 120, c.addBlank, c.selected, c.onlySelected, true);
        EXPECT_EQ(items(combo), c.items) << c.selected;
        EXPECT_EQ(combo.currentText(), c.text) << c.selected;
        // Empty text alone could also mean that the blank item is current; index -1 tells the two
        // apart.
        EXPECT_EQ(combo.currentIndex(), c.text.isEmpty() ? -1 : 0) << c.selected << ": nothing chosen unless shown";
    }
}

// With the last argument false the selected entry still moves to the front, but it does not become
// current.
TEST_F(CodeCombosTest, ASelectedEntryNotAskedToShowLeavesNoText) {
    FillCodeCombo(&combo, 120, true, 11000903, false, false);
    EXPECT_EQ(items(combo), (QStringList{"特步", "李宁", ""}));
    EXPECT_EQ(combo.currentIndex(), -1);

    combo.setEditable(true);
    // An editable combo has a text of its own beside the index, so the refill must empty that too.
    FillCodeCombo(&combo, 120, true, 0, false, false);
    EXPECT_EQ(combo.currentText(), QString());
}

TEST_F(CodeCombosTest, SelectsByExactTextOrTheBlank) {
    FillCodeCombo(&combo, 120, true, 0, false, false);
    SelectComboItem(&combo, QStringLiteral("特步"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("特步"));
    SelectComboItem(&combo, QStringLiteral("特 步"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("特步"));
    SelectComboItem(&combo, QString());
    // The list is 李宁, 特步, blank, which puts the blank at index 2.
    EXPECT_EQ(combo.currentIndex(), 2);

    FillCodeCombo(&combo, 120, false, 0, false, false);
    combo.setCurrentIndex(0);
    SelectComboItem(&combo, QString());
    EXPECT_EQ(combo.currentIndex(), 0) << "no blank last item: nothing changes";

    // Unknown text changes nothing. For an empty text SetComboText goes to index 1, the last item,
    // although that is 特步 and not a blank; SelectComboItem stayed put in the same list.
    SetComboText(&combo, QStringLiteral("不存在"));
    EXPECT_EQ(combo.currentIndex(), 0);
    SetComboText(&combo, QString());
    EXPECT_EQ(combo.currentIndex(), 1);
}

} // namespace
