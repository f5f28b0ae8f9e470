/*
 * Checks how the shop list is filled from the code cache, how a shop's packed details text is
 * split and joined, and which number a new shop gets. Tests write rows straight into ZLK1, then
 * reload the cache with Codes().load() and call Fill_GridDP() where they look at the grid; without
 * both steps the list would still show the earlier state. Row 0 of the grid is the heading, so
 * shops start at row 1.
 */
#include "masterdata/shoplist.h"
#include "masterdata/shopsave.h"
#include "tests/masterdata/masterdatafixture.h"

namespace {

// The shop list open on the shown window.
class ShopListTest : public MasterDataFixture {
protected:
    // The screen is opened after the base fixture is ready, since list() reaches the grid through
    // it.
    void SetUp() override {
        MasterDataFixture::SetUp();
        openScreen(ScreenId::Shops);
    }

    GridModel &list() { return shops().List(); }

    // n1 is the kind of shop and n2 the mark of this installation's shop. The insert bypasses the
    // cache, so the caller has to reload it before filling the list or asking for a number.
    void addShop(std::int64_t key, std::int64_t n1, std::int64_t n2, const QString &name, const QString &t1 = {}) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,N1,N2,S1,T1,BZ,TY,PX) VALUES (0,100,?,?,?,?,?,'',0,0)"),
            {whole(key), whole(n1), whole(n2), name, t1});
    }

    QStringList names() {
        QStringList shown;
        // Starts at 1 to pass over the heading row. The texts come back untrimmed, with the
        // leading space the list puts before a name.
        for (int r = 1; r < list().rows(); ++r)
            shown << list().text(r, ShopListColumn::Name);
        return shown;
    }
};

// Kind 1 comes first, then 2, then 3. Within kind 2 the shop marked with N2=1 goes ahead of 东店,
// although its key is higher. Rows with N1=4 or N2=2 are left out, so six inserted shops give four
// lines.
TEST_F(ShopListTest, HeadOfficesThenBranchesThenFranchisesThisShopFirstWithinItsKind) {
    sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=100"));
    addShop(15000000, 3, 0, QStringLiteral("加盟"));
    addShop(12000000, 2, 0, QStringLiteral("东店"));
    addShop(14000000, 1, 0, QStringLiteral("总部"));
    addShop(13000000, 2, 1, QStringLiteral("西店")); // this installation, after 东店 in the cache
    addShop(16000000, 4, 0, QStringLiteral("不明"));  // no kind of the list
    addShop(17000000, 1, 2, QStringLiteral("怪")); // no mark of the list
    Codes().load();
    shops().Fill_GridDP();
    EXPECT_EQ(names(), (QStringList{" 总部", " 西店", " 东店", " 加盟"}));
    EXPECT_EQ(list().text(2, ShopListColumn::Kind), QStringLiteral("分店"));
    EXPECT_EQ(list().text(2, ShopListColumn::ThisShop), QStringLiteral("1"));
    EXPECT_EQ(list().text(4, ShopListColumn::Kind), QStringLiteral("加盟店"));
    EXPECT_EQ(list().text(4, ShopListColumn::Number), QStringLiteral("4"));
    // These columns have no width but still hold text, which is why the checks above can read the
    // kind, the number and the mark from them.
    for (const int hidden : {ShopListColumn::Number, ShopListColumn::Id, ShopListColumn::CacheIndex,
                             ShopListColumn::Key, ShopListColumn::Kind, ShopListColumn::ThisShop})
        EXPECT_EQ(list().columnWidth(hidden), 0) << hidden;
    for (const int shown : {ShopListColumn::Name, ShopListColumn::Manager, ShopListColumn::Phone})
        EXPECT_GT(list().columnWidth(shown), 0) << shown;
    EXPECT_TRUE(list().extendLastCol());

    // A removed entry is gone from the next fill.
    Remove_ZLK1Cache(CodeType::Shop, 12000000);
    // There is no reload between the removal and this fill, so the list has to follow the cache as
    // it now stands.
    shops().Fill_GridDP();
    EXPECT_EQ(names(), (QStringList{" 总部", " 西店", " 加盟"}));
}

// The stored order is phone, manager, address, while the cells are compared as manager, phone,
// address. Manager and phone get a leading space in the grid and the address does not. Missing
// parts become empty, and a fourth part is ignored.
TEST_F(ShopListTest, DetailsTextSplitsIntoPhoneManagerAndAddress) {
    struct Case {
        QString t1;
        QStringList cells; // 店长, 电话, 地址
    };
    const QList<Case> cases = {
        {QStringLiteral("0571-1234‖李明‖延安路1号"), {" 李明", " 0571-1234", "延安路1号"}},
        {QStringLiteral("‖‖"), {" ", " ", ""}},
        {QString(), {" ", " ", ""}},
        {QStringLiteral("电话‖店长‖地址‖多余"), {" 店长", " 电话", "地址"}},
    };
    for (const Case &c : cases) {
        sql(QStringLiteral("UPDATE ZLK1 SET T1=? WHERE Z0=100"), {c.t1});
        Codes().load();
        shops().Fill_GridDP();
        EXPECT_EQ((QStringList{list().text(1, ShopListColumn::Manager), list().text(1, ShopListColumn::Phone),
                               list().text(1, ShopListColumn::Address)}),
                  c.cells)
            << c.t1.toStdString();
    }
    // Parts are trimmed before joining, and both separators are written even when every part is
    // empty, so the fields keep their places when split again.
    EXPECT_EQ(ShopDetailsText({QStringLiteral(" 0571 "), QString(), QStringLiteral(" 路 ")}), QStringLiteral("0571‖‖路"));
    EXPECT_EQ(ShopDetailsText({}), QStringLiteral("‖‖"));
    // Overlong parts are cut one by one: 60 characters to 50 for the phone, 20 to 10 for the
    // manager and 120 to 99 for the address.
    EXPECT_EQ(ShopDetailsText({QString(60, u'1'), QString(20, u'李'), QString(120, u'路')}),
              QString(50, u'1') + u'‖' + QString(10, u'李') + u'‖' + QString(99, u'路'));
}

// The prefix is one above the highest in use; past 99 the first free one.
TEST_F(ShopListTest, ANewShopTakesTheFirstFreeNumber) {
    struct Case {
        QList<int> prefixes;
        std::int64_t expected;
    };
    QList<int> all;
    for (int p = 10; p <= 99; ++p)
        all << p;
    QList<int> upper;
    for (int p = 12; p <= 19; ++p)
        upper << p;
    // With no shops the first number is 11000000. Once 99 is in use, gaps are tried from 12 to 19,
    // then 10 and 11, then 20 onwards: {99, 12, 13} gives 14 although 10 and 11 are free, and with
    // 12 to 19 taken 10 comes before 20. When all of 10 to 99 are used the result is 0, meaning no
    // number is left.
    const QList<Case> cases = {
        {{}, 11000000},
        {{10, 11}, 12000000},
        {{11}, 12000000},
        {{98}, 99000000},
        {{99, 12, 13}, 14000000},
        {QList<int>{99} + upper, 10000000},
        {QList<int>{99, 10} + upper, 11000000},
        {QList<int>{99, 10, 11} + upper, 20000000},
        {all, 0},
    };
    for (const Case &c : cases) {
        // Deletes the fixture's own shop too, so the prefixes of the case are the only ones in
        // use.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=100"));
        for (const int prefix : c.prefixes)
            addShop(prefix * 1000000LL, 2, 0, QString::number(prefix));
        Codes().load();
        EXPECT_EQ(NextShopNumber(Codes()), c.expected) << c.prefixes.size() << " shops";
    }
}

} // namespace
