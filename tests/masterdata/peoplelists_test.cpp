/*
 * Checks how the employee, member and supplier lists are filled, ordered, coloured, searched and
 * summed up, and how an editor's saved row gets back into them. Records go into the tables through
 * the fixture's helpers, load() brings them into the caches, LayOutPeopleList sets the columns and
 * a fill function writes the rows. load() has to run after the last insert and before the fill, or
 * the list shows the earlier state. CountMembersByLevel works on a list that is already filled and
 * adds its row below the members.
 */
#include "core/searchwords.h"
#include "masterdata/peoplelists.h"
#include "tests/masterdata/listfixture.h"

namespace {

namespace PLC = PeopleListColumn;
namespace MLC = MemberListColumn;

class PeopleListsTest : public ListFixture {
protected:
    static constexpr long long Regular = 11000201; // member levels 123
    static constexpr long long Gold = 11000202;

    PeopleListsTest() {
        code(123, Regular, QStringLiteral("普通会员"));
        code(123, Gold, QStringLiteral("金卡"));
        list.setGeometry(QRect(0, 0, 900, 500));
    }

    // Three members in service, one stopped (bdty 1), one with key 0 that no list shows, and two
    // suppliers (cs 2), one of them stopped. The listed members' points add up to 100 + 200 + 1 =
    // 301, with 50 of stored value and 5 of gift money.
    void members() {
        party({.k1 = 40000001, .baha = "HY01", .mice = "王丽", .pyfh = "WANGLI", .fele = Regular, .jife = 100,
               .czhi = 50, .lxrm = "13912345678"});
        party({.k1 = 40000002, .baha = "HY02", .mice = "李娜", .pyfh = "LINA", .fele = Gold, .jife = 200, .soqu = 5});
        party({.k1 = 40000003, .baha = "HY03", .mice = "停用", .pyfh = "TINGYONG", .fele = Regular, .bdty = 1});
        party({.k1 = 40000004, .baha = "HY04", .mice = "张三", .pyfh = "ZHANGSAN", .fele = Regular, .jife = 1});
        party({.k1 = 0, .baha = "HY05", .mice = "删除"});
        party({.cs = 2, .k1 = 41000001, .baha = "GH01", .mice = "杭州服饰"});
        party({.cs = 2, .k1 = 41000002, .baha = "GH02", .mice = "停业", .bdty = 1});
        load();
    }

    GridModel list;
};

// For one shop the list leaves out the employee of the branch, the one with shop 0 and the deleted
// one with KD 0. 离职 has code 002 but comes after 003, because those out of service form a second
// section.
TEST_F(PeopleListsTest, EmployeesOfThisShopInServiceFirst) {
    employee({.k1 = 42000001, .code = "001", .name = "陈静"});
    employee({.k1 = 42000002, .code = "002", .name = "离职", .bdty = 1});
    employee({.k1 = 42000003, .code = "003", .name = "刘洋"});
    employee({.k1 = 42000004, .code = "004", .name = "分店", .ssbr = Branch});
    employee({.k1 = 42000005, .code = "005", .name = "所有店", .ssbr = 0});
    employee({.k1 = 42000006, .code = "006", .name = "删除", .kd = 0});
    load();
    LayOutPeopleList(list, EmployeeListLayout(), false);
    Fill_GridYG(list, Here);
    EXPECT_EQ(column(list, 6), (QStringList{"陈静", "刘洋", "离职"}));
    // The numbers run on through both sections and do not start again at the stopped ones.
    EXPECT_EQ(column(list, PLC::Number), (QStringList{"1", "2", "3"}));
    // Looking at a far column as well as the first shows that the colour covers more than the
    // first cell.
    EXPECT_EQ(list.backColour(3, 1), MarkColour);
    EXPECT_EQ(list.backColour(3, 12), MarkColour);
    EXPECT_EQ(list.backColour(2, 1), WhiteColour);
    EXPECT_TRUE(list.readOnly());
    // Without a shop every live employee is listed.
    Fill_GridYG(list, 0);
    EXPECT_EQ(column(list, 6), (QStringList{"陈静", "刘洋", "分店", "所有店", "离职"}));
}

// In service the order is by falling number: HY04, HY02, HY01. HY03 would stand second by its
// number but is stopped and goes to the end.
TEST_F(PeopleListsTest, MembersNewestFirstStoppedOnesBelowInMarkColour) {
    members();
    LayOutPeopleList(list, MemberListLayout(), true);
    FillPartyList(list, MemberParty, SearchWords());
    EXPECT_EQ(column(list, 5), (QStringList{"HY04", "HY02", "HY01", "HY03"}));
    EXPECT_EQ(column(list, PLC::Number), (QStringList{"1", "2", "3", "4"}));
    // The cache keeps the parties by number: HY01 is its third entry.
    EXPECT_EQ(cells(list, 3), (QStringList{"3", "1", "3", "40000001", "HY01", "王丽", "普通会员", "139 1234 5678", "",
                                           "100", "50", ""}));
    EXPECT_EQ(list.backColour(4, 12), MarkColour);
    EXPECT_EQ(list.backColour(3, 12), WhiteColour);

    // The same grid is laid out again, so nothing of the member list may remain. GH02 has the
    // higher number and would lead if it were not stopped.
    LayOutPeopleList(list, SupplierListLayout(), true);
    FillPartyList(list, SupplierParty, SearchWords());
    EXPECT_EQ(column(list, 5), (QStringList{"GH01", "GH02"}));
    EXPECT_EQ(list.backColour(2, 9), MarkColour);
}

TEST_F(PeopleListsTest, TheSearchWordsNarrowBothSections) {
    members();
    LayOutPeopleList(list, MemberListLayout(), true);
    struct Case {
        const char *typed;
        QStringList numbers;
    };
    const Case cases[] = {
        {"hy0", {"HY04", "HY02", "HY01", "HY03"}},
        {"li", {"HY02", "HY01"}},          // WANGLI, LINA
        {"na  li", {"HY02"}},              // both words, any order, the empty one hides nothing
        {"ting", {"HY03"}},                // a stopped member alone
        {"wangli\r\n", {"HY01"}},          // a pasted line break
        {"1391234", {"HY01"}},             // the mobile number
        {"zzz", {}},
    };
    // Case does not count, and a member must contain each typed word somewhere. "na  li" finds
    // LINA but not WANGLI, which has "li" and no "na". The mobile number is matched by its plain
    // digits, although the list shows it in groups as 139 1234 5678.
    for (const Case &c : cases) {
        FillPartyList(list, MemberParty, SearchWords(QString::fromUtf8(c.typed)));
        EXPECT_EQ(column(list, 5), c.numbers) << c.typed;
    }
    FillPartyList(list, MemberParty, SearchWords(QStringLiteral("ting")));
    // With nobody in service matching, the stopped member takes row 1 and number 1 and still keeps
    // the mark colour.
    EXPECT_EQ(list.backColour(1, 1), MarkColour);
    EXPECT_EQ(list.text(1, PLC::Number), QStringLiteral("1"));
}

TEST_F(PeopleListsTest, TheSummaryRowCountsTheMembersByLevel) {
    members();
    LayOutPeopleList(list, MemberListLayout(), true);
    FillPartyList(list, MemberParty, SearchWords());
    CountMembersByLevel(list);
    // The heading is row 0 and the four members are rows 1 to 4, so the summary is row 5.
    const int row = list.rows() - 1;
    EXPECT_EQ(row, 5);
    EXPECT_EQ(list.text(row, 1), QStringLiteral("4"));
    // The stopped HY03 is counted too: HY01, HY03 and HY04 are of the regular level, HY02 is gold.
    EXPECT_EQ(list.text(row, 5), QStringLiteral("普通会员 3 人   金卡 1 人   "));
    // The rectangle is column, row, width, height: the text starts in column 5 and covers columns
    // 5 to 9, ending just before the points. Asking at column 7 shows that a cell inside the block
    // belongs to it.
    EXPECT_EQ(list.mergedBlock(row, 7), QRect(5, row, 5, 1));
    EXPECT_EQ(list.text(row, MLC::Points), QStringLiteral("301"));
    EXPECT_EQ(list.text(row, MLC::StoredValue), QStringLiteral("50"));
    EXPECT_EQ(list.text(row, MLC::GiftMoney), QStringLiteral("5"));
    EXPECT_EQ(list.backColour(row, 12), MarkColour);
    EXPECT_TRUE(list.readOnly());
}

TEST_F(PeopleListsTest, TheSummaryOfAListWithAMemberOfNoKnownLevel) {
    // Two of one level and one with an empty level.
    party({.k1 = 40000001, .baha = "HY01", .fele = Regular});
    party({.k1 = 40000002, .baha = "HY02", .fele = Regular});
    party({.k1 = 40000003, .baha = "HY03", .fele = 0});
    load();
    LayOutPeopleList(list, MemberListLayout(), true);
    FillPartyList(list, MemberParty, SearchWords());
    CountMembersByLevel(list);
    EXPECT_EQ(list.text(4, 1), QStringLiteral("3"));
    EXPECT_EQ(list.text(4, 5), QStringLiteral("普通会员 2 人   【其它】1 人  "));
    // A sum of zero is written as 0, whereas a member's own row leaves a zero amount blank.
    EXPECT_EQ(list.text(4, MLC::Points), QStringLiteral("0"));
}

// Without members the list stays at its heading, one row. Without levels it stays at the heading
// and the one member, two rows.
TEST_F(PeopleListsTest, NoSummaryWithoutALevelOrWithoutAMember) {
    LayOutPeopleList(list, MemberListLayout(), true);
    load();
    FillPartyList(list, MemberParty, SearchWords());
    CountMembersByLevel(list);
    EXPECT_EQ(list.rows(), 1);

    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=123"));
    party({.k1 = 40000001, .baha = "HY01", .fele = Regular});
    // Needed after the delete as well as the insert, since the levels would otherwise still be in
    // the cache.
    load();
    FillPartyList(list, MemberParty, SearchWords());
    CountMembersByLevel(list);
    EXPECT_EQ(list.rows(), 2);
}

TEST(MemberSummaryTextTest, LevelsWithMembersThenTheOthers) {
    // B has no members and is left out. A level's part ends in three blanks, that of the others in
    // two.
    EXPECT_EQ(MemberSummaryText({"A", "B", "C"}, {2, 0, 1}, 0), QStringLiteral("A 2 人   C 1 人   "));
    EXPECT_EQ(MemberSummaryText({"A"}, {0}, 4), QStringLiteral("【其它】4 人  "));
    EXPECT_EQ(MemberSummaryText({}, {}, 0), QString());
}

TEST_F(PeopleListsTest, AnEditorsSavedRowIsWrittenIntoTheList) {
    members();
    LayOutPeopleList(list, MemberListLayout(), true);
    FillPartyList(list, MemberParty, SearchWords());
    // The values belong to columns 1 to 12 in that order, so index 5 of the list is column 6, the
    // name.
    const QStringList added = {"5", "9", "9", "40000009", "HY09", "新会员", "金卡", "", "", "", "", ""};
    // A list one row high, so that the row brought to the top shows as its top row.
    list.setGeometry(QRect(0, 0, 900, list.rowHeight(0) + list.rowHeight(1)));
    // With true a row is appended, made active and scrolled into view. With false, as below, the
    // active row is overwritten and the number of rows stays.
    WriteSavedListRow(list, added, true);
    EXPECT_EQ(list.rows(), 6);
    EXPECT_EQ(cells(list, 5), added);
    EXPECT_EQ(list.activeRow(), 5);
    EXPECT_EQ(list.topRow(), 5);

    list.setActiveCell(2, 1);
    QStringList changed = cells(list, 2);
    changed[5] = QStringLiteral("李娜娜");
    WriteSavedListRow(list, changed, false);
    EXPECT_EQ(list.text(2, 6), QStringLiteral("李娜娜"));
    EXPECT_EQ(list.rows(), 6);

    // Without a chosen row a change writes nothing.
    list.setActiveCell(0, 1);
    WriteSavedListRow(list, added, false);
    EXPECT_EQ(list.rows(), 6);
    // The heading was the active row, and its caption must not be replaced by the values.
    EXPECT_EQ(list.text(0, 6), QStringLiteral("姓名"));
}

// Two rows have to be data rows: the one passed in, which was clicked, and the list's active one.
// Each is made wrong in turn while the other stays valid, and at the end the list has no data row
// at all.
TEST_F(PeopleListsTest, ADoubleClickOpensTheEditorOnlyOnADataRow) {
    members();
    LayOutPeopleList(list, MemberListLayout(), true);
    FillPartyList(list, MemberParty, SearchWords());
    list.setActiveCell(2, 1);
    EXPECT_TRUE(OpensEditorOnDoubleClick(list, 2));
    EXPECT_FALSE(OpensEditorOnDoubleClick(list, 0));  // the header
    EXPECT_FALSE(OpensEditorOnDoubleClick(list, -1)); // below the rows
    list.setActiveCell(0, 1);
    EXPECT_FALSE(OpensEditorOnDoubleClick(list, 2));
    list.setRows(1);
    EXPECT_FALSE(OpensEditorOnDoubleClick(list, 1));
}

} // namespace
