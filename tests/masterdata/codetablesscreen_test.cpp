/*
 * Checks the code table screen: its grid of types, the grid of entries beside it, and what it
 * tells the toolbar and the search bar. Choosing a type caption refills the entry grid and sets
 * the entry tag, so the tests choose first and read afterwards. The entry grid is filled from the
 * code cache, hence the load between adding entries and choosing. The screen lives in host, and
 * replacing host plays a restart of the program.
 */
#include "tests/support/programstate.h"
#include "core/gridsetup.h"
#include "masterdata/entrylist.h"
#include "platform/twips.h"
#include "tests/masterdata/masterdatafixture.h"

#include <QFrame>
#include <numeric>

namespace {

class CodeTablesScreenTest : public MasterDataFixture {
protected:
    // Both ends count: row(1, 5, 7) gives three cells of grid row 1, and a to below from gives an
    // empty list.
    QStringList row(int r, int from, int to) {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << screen().EntryList().text(r, c);
        return cells;
    }
};

TEST_F(CodeTablesScreenTest, TypeListFollowsTheVariantCaptionsOfItsFirstBuild) {
    GridModel &types = screen().TypeList();
    // Row 0 is the header, kept at height 0, so the 24 types sit in rows 1 to 24.
    ASSERT_EQ(types.rows(), 25);
    EXPECT_EQ(types.text(1, 2), QStringLiteral("排    班"));
    EXPECT_EQ(types.text(6, 2), QStringLiteral("规格分组"));
    EXPECT_EQ(types.text(7, 2), QStringLiteral("规格"));
    EXPECT_EQ(types.text(9, 2), QStringLiteral("型号"));
    EXPECT_EQ(types.text(24, 2), QStringLiteral("备注信息"));
    EXPECT_EQ(types.rowHeight(0), 0);

    // Renamed and started again: the first dimension reads 尺码.
    EditStartup().SpecCaption = QStringLiteral("尺码");
    // The old host goes first; assigning straight away would construct the new one while the old
    // one still existed.
    host.reset();
    host = std::make_unique<TestScreenHost>();
    host->build(true, Steps);
    ASSERT_TRUE(ShowLaidOut(*host));
    EXPECT_EQ(screen().TypeList().text(6, 2), QStringLiteral("尺码分组"));
    // The type is found by its new caption but has a fixed tag. Tags do not follow the row order:
    // row 6, the group, gives 118 and row 7 gives 116.
    choose(QStringLiteral("尺码"));
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("116"));
    EXPECT_EQ(screen().EntryList().text(0, EntryListColumn::Name), QStringLiteral("尺码"));
    choose(QStringLiteral("尺码分组"));
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("118"));
    // A rebuild after maximising keeps the captions it was built with.
    EditStartup().SpecCaption = QStringLiteral("规格");
    host->build(false, Steps);
    EXPECT_EQ(screen().TypeList().text(7, 2), QStringLiteral("尺码"));
}

// At 15 twips to the pixel, both grids start one pixel above the frame and end one below it. The
// type grid runs from -15 to 1485 and the entry grid starts at 1455, so they overlap by 30 twips.
TEST_F(CodeTablesScreenTest, TypeRowsShareTheGridHeight) {
    // 7515 twips of frame: the grid is 7545 high, 503 pixels.
    const CodeTablesGeometry g = LayoutCodeTablesScreen(12000, 7515, 24, false);
    EXPECT_EQ(g.typeGrid, QRect(-15, -15, 1500, 7545));
    EXPECT_EQ(g.entryGrid, QRect(1455, -15, 12000 - 1455 + 45, 7545));
    ASSERT_EQ(g.rowHeights.size(), 24);
    const auto sum = [](const QList<int> &heights) { return std::accumulate(heights.begin(), heights.end(), 0); };
    // 503 pixels less the 4 of the border; what the last row had too much
    // went to the first rows, a pixel each.
    EXPECT_EQ(sum(g.rowHeights), 499);
    // 24 rows of 20 make 480; the 19 pixels left of 499 raise 19 rows to 21, and 19 * 21 + 5 * 20
    // = 499.
    EXPECT_EQ(g.rowHeights.count(21), 19);
    EXPECT_EQ(g.rowHeights.back(), 20);
    const CodeTablesGeometry coloured = LayoutCodeTablesScreen(12000, 7515, 24, true);
    // With the last argument true the rows take all but 2 of the 503 pixels, and the last row
    // still stays at 20.
    EXPECT_EQ(sum(coloured.rowHeights), 501);
    EXPECT_EQ(coloured.rowHeights.back(), 20);
}

// Each kind shows the stored entry in its own columns; the name of a
// built-in entry is blue.
TEST_F(CodeTablesScreenTest, EachKindListsItsColumns) {
    // 现金 is looked up, not added, so it must already be stored. Like group and major below, its
    // key goes into another entry; the list shows a name where an entry holds such a key.
    const std::int64_t cash = Find_ZLK1Key(CodeType::PaymentMethod, QStringLiteral("现金"));
    const std::int64_t group = addCode(CodeType::SizeGroup, QStringLiteral("上装"));
    const std::int64_t major = addCode(CodeType::MajorClass, QStringLiteral("男装"));
    addCode(CodeType::PriceBand, QStringLiteral("100"), 100, 199);
    addCode(CodeType::ShiftType, QStringLiteral("早班"), 0, 0, QStringLiteral("08:30"), QStringLiteral("17:30"));
    // The second number picks the category of the remark: 5 is listed as 批发, while 4 leaves the
    // category cell empty.
    addCode(CodeType::RemarkPreset, QStringLiteral("预留"), 0, 4);
    addCode(CodeType::RemarkPreset, QStringLiteral("批发备注"), 0, 5);
    addCode(CodeType::Account, QStringLiteral("基本户"), 300, cash, QStringLiteral("1"));
    addCode(CodeType::Account, QStringLiteral("零用"), 0, 0, QStringLiteral("0"));
    // Of these two levels only 金卡 is listed: the case below expects a single row, so 同一系统 is held
    // back although it is stored.
    addCode(CodeType::MemberLevel, QStringLiteral("同一系统"), 1, 0, QStringLiteral("1.00"));
    addCode(CodeType::MemberLevel, QStringLiteral("金卡"), 1, 0, QStringLiteral("0.90"), QStringLiteral("2.00"));
    addCode(CodeType::Size, QStringLiteral("XL"), 0, group, {}, {}, 1);
    addCode(CodeType::MinorClass, QStringLiteral("衬衫"), major);
    Codes().load();

    struct Case {
        QString caption;
        QStringList first; // columns 5 on of the first row
        int rows;
        bool blue;
    };
    // The first row is not always one added above: 全天班 and 现金账户 are there already and come first,
    // so 早班 makes the second shift and the two added accounts make three.
    const QList<Case> cases = {
        {QStringLiteral("价格分段"), {QStringLiteral("100 - 199"), QString(), QStringLiteral("0")}, 1, false},
        {QStringLiteral("排    班"), {QStringLiteral("全天班"), QStringLiteral("09:00  -  21:00")}, 2, false},
        {QStringLiteral("备注信息"), {QStringLiteral("预留"), QString()}, 2, false},
        {QStringLiteral("账户登记"), {QStringLiteral("现金账户"), QStringLiteral("0"), QStringLiteral("现金")}, 3, false},
        {QStringLiteral("会员等级"), {QStringLiteral("金卡"), QStringLiteral("0.90"), QStringLiteral("2.00")}, 1, true},
        {QStringLiteral("规格"), {QStringLiteral("XL"), QStringLiteral("上装"), QString(), QStringLiteral("1")}, 1, false},
        {QStringLiteral("商品小类"), {QStringLiteral("衬衫"), QStringLiteral("男装")}, 1, false},
        {QStringLiteral("支付分类"), {QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("1")}, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        choose(c.caption);
        GridModel &list = screen().EntryList();
        ASSERT_EQ(list.rows() - 1, c.rows);
        // The columns of the kind start at 5, so three expected cells compare columns 5 to 7 (4 +
        // 3); later columns are not compared.
        EXPECT_EQ(row(1, 5, 4 + static_cast<int>(c.first.size())), c.first);
        EXPECT_EQ(list.foreColour(1, EntryListColumn::Name) == BlueColour, c.blue);
        EXPECT_EQ(list.text(1, 1), QStringLiteral("1"));
        EXPECT_EQ(list.text(c.rows, 1), QString::number(c.rows));
    }
    choose(QStringLiteral("备注信息"));
    EXPECT_EQ(screen().EntryList().text(2, EntryListColumn::Category), QStringLiteral("批发"));
    choose(QStringLiteral("账户登记"));
    EXPECT_EQ(screen().EntryList().foreColour(2, EntryListColumn::Name), BlueColour); // T1 "1"
    EXPECT_NE(screen().EntryList().foreColour(3, EntryListColumn::Name), BlueColour); // T1 "0"
    EXPECT_EQ(screen().EntryList().columnCellType(screen().EntryList().cols() - 2), GridCellType::CheckBox);
}

TEST_F(CodeTablesScreenTest, RemovedAndForeignEntriesAreNotListed) {
    addCode(CodeType::Brand, QStringLiteral("甲"));
    const std::int64_t gone = addCode(CodeType::Brand, QStringLiteral("乙"));
    addCode(CodeType::Brand, QStringLiteral("丙"), 0, 0, {}, {}, 1);
    addCode(CodeType::Season, QStringLiteral("春"));
    Codes().load();
    // No load follows, so the list must take the removal from the cache. The numbering closes the
    // gap: 丙 becomes 2, not 3.
    Remove_ZLK1Cache(CodeType::Brand, gone);
    choose(QStringLiteral("品    牌"));
    GridModel &list = screen().EntryList();
    ASSERT_EQ(list.rows(), 3);
    EXPECT_EQ(row(1, 1, 1) + row(1, 5, 5) + row(2, 1, 1) + row(2, 5, 5),
              (QStringList{"1", "甲", "2", "丙"}));
    EXPECT_EQ(list.text(2, list.cols() - 2), QStringLiteral("1")); // stopped, listed in its place
}

// Only the header row is left, yet the tag must move on to 131; otherwise it would still name the
// type chosen before.
TEST_F(CodeTablesScreenTest, ATypeWithoutEntriesStillSetsTheTag) {
    choose(QStringLiteral("特征字符"));
    EXPECT_EQ(screen().EntryList().rows(), 1);
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("131"));
    EXPECT_EQ(screen().EntryList().rowHeight(0), 30);
}

// The fill runs on a grid of its own, so the caption and the tag alone pick the type. An unknown
// caption with an empty tag leaves the header and gives one message; with tag 120 the same caption
// falls back to the brands and lists 甲.
TEST_F(CodeTablesScreenTest, ACaptionOfNoTypeKeepsTheTagOrSaysSo) {
    GridModel list;
    QString tag;
    FillEntryList(list, QStringLiteral("尺码"), tag); // the captions are 规格 and 型号
    EXPECT_TRUE(tag.isEmpty());
    EXPECT_EQ(list.rows(), 1);
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages().front().first, EntryListNoTypeText);
    tag = QStringLiteral("120");
    addCode(CodeType::Brand, QStringLiteral("甲"));
    Codes().load();
    FillEntryList(list, QStringLiteral("尺码"), tag);
    EXPECT_EQ(tag, QStringLiteral("120"));
    EXPECT_EQ(list.rows(), 2);
}

// What the toolbar and the search bar are told: the chosen type's commands
// (权限 only for posts) and where the entries begin.
TEST_F(CodeTablesScreenTest, ItsToolbarAndSearchBarFollowTheChosenType) {
    EXPECT_EQ(screen().ChosenRow(), 1);
    EXPECT_EQ(screen().ChosenType(), CodeType::ShiftType);
    ASSERT_TRUE(screen().searchBarLeft().has_value());
    // The left edge of the entry grid: 1455 twips are 97 pixels, counted from where the host's
    // screen area begins.
    EXPECT_EQ(*screen().searchBarLeft(), host->ScreenArea().x() + TwipsToPixels(1455));
    EXPECT_EQ(screen().searchBarUse(), SearchBarUse::AtEntryGrid);
    auto plan = std::get<ScreenToolbar>(screen().toolbarPlan());
    // The block is in the plan for shifts too, only hidden; choosing the posts turns shown on.
    ASSERT_TRUE(plan.besideBlock.has_value());
    EXPECT_FALSE(plan.besideBlock->shown);

    choose(QStringLiteral("职    位"));
    plan = std::get<ScreenToolbar>(screen().toolbarPlan());
    EXPECT_TRUE(plan.besideBlock->shown);
    EXPECT_EQ(plan.besideBlock->rights, QStringList{RightCodeTablesModify});

    // No type chosen: no toolbar and no search bar.
    screen().TypeList().setActiveCell(0, 2);
    // Row 0 is the header and counts as no type. The variant then holds its empty alternative, and
    // std::get<ScreenToolbar> as used above would throw.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(screen().toolbarPlan()));
    EXPECT_FALSE(screen().searchBarLeft().has_value());
}

TEST_F(CodeTablesScreenTest, ChoosingATypeRunsTheSearchBarToolbarAndListOnlyWhileItIsOpen) {
    // The screen not open yet: a type chosen meanwhile runs nothing.
    screen().TypeList().setActiveCell(5, 2);
    screen().SelectCodeType();
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("115")); // still the first build's type

    openScreen(ScreenId::CodeTables);
    GridView &types = view(*screen().Frame(), screen().TypeList());
    ClickCell(types, 5, 2);
    // The whole list is compared, so the order of the three calls counts as well as their number.
    EXPECT_EQ(recorder.calls, (QStringList{"Init_FrmSR 类别资料", "ArrangeToolbar 类别资料", "ResetSearchBox 类别资料"}));
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("120"));

    recorder.calls.clear();
    // After this login the click on row 6 must run nothing, and the tag stays at 120, the type of
    // row 5.
    logInClerk(QStringLiteral("121122"));
    ClickCell(types, 6, 2);
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(screen().EntryTag(), QStringLiteral("120"));
}

} // namespace
