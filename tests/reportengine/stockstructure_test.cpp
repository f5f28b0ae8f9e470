/*
 * Checks how a shop's stock is summed into groups and shown on the tabs of a report grid. One test
 * adds amounts to a bare group; the others write codes, parties and products into database tables,
 * reload the caches, and then either call SumStockStructure or lay out, fill and read the grid
 * through show(). Order matters: codes such as price bands must go in before load(), because
 * load() is what refreshes the caches. The operator key and the rights reader are shared beyond a
 * single test, so the fixture resets both when it ends.
 */
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/stockstructure.h"
#include "tests/support/cachefixture.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace C = StructureColumn;
using G = StructureGrouping;

TEST(StructureStockTest, EachAmountIsRoundedToEvenAfterEveryAddition) {
    struct Addition {
        std::int64_t quantity;
        float purchase, selling;
    };
    struct Case {
        const char *name;
        std::vector<Addition> additions;
        std::int64_t quantity, purchase, selling;
    };
    // A half goes to the even neighbour on both sides of zero: -1 x 2.5 = -2.5 gives -2, and -1 x
    // 3.5 = -3.5 gives -4. In the halves case the selling amount runs 2.5 to 2, then 2 + 2.5 = 4.5
    // to 4, where a single rounding at the end would give 5.
    const Case cases[] = {
        // 31.5 goes to 32, then 32 + 31.5 = 63.5 goes to 64.
        {"two products of 3 at 10.5", {{3, 10.5f, 10.5f}, {3, 10.5f, 10.5f}}, 6, 64, 64},
        {"one product of 3 at 10.5", {{3, 10.5f, 0}}, 3, 32, 0},
        // Rounded each time: 0.5 and 0.5 give 0, never 1.
        {"halves dropped one by one", {{1, 0.5f, 2.5f}, {1, 0.5f, 2.5f}}, 2, 0, 4},
        {"a negative stock", {{-1, 2.5f, 3.5f}}, -1, -2, -4},
        {"no stock", {{0, 99.9f, 199.9f}}, 0, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a new group, because AddStructureStock adds to whatever the group
        // already holds.
        StructureGroup g;
        for (const Addition &a : k.additions)
            AddStructureStock(g, a.quantity, a.purchase, a.selling);
        EXPECT_EQ(g.quantity, k.quantity);
        EXPECT_EQ(g.purchase, k.purchase);
        EXPECT_EQ(g.selling, k.selling);
    }
}

// A shop's stock in a small product cache, with the codes and parties the
// groupings list.
class StockStructureTest : public CacheFixture {
protected:
    static constexpr std::int64_t Shop = 11000000;
    static constexpr std::int64_t Own = 13000951, Joint = 13000952;      // 经营方式
    static constexpr std::int64_t BrandA = 12000951, BrandB = 12000952;  // 品牌
    static constexpr std::int64_t Tops = 12100951;                        // 大类
    // Supplier and Member get rows in the constructor, with CS 2 and 1. GoneSupplier gets none, so
    // a product can carry its key with no party behind it.
    static constexpr std::int64_t Supplier = 20000951, GoneSupplier = 20000952, Member = 10000951;

    StockStructureTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH")}) {
        // Cleared first, so that the groups a test counts are just those added by this constructor
        // or by the test itself.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (120,121,130,151)"));
        code(130, Own, "自营", 0, 0, 1);
        code(130, Joint, "联营", 0, 0, 2);
        code(120, BrandA, "甲牌", 0, 0, 1);
        code(120, BrandB, "乙牌", 0, 0, 2);
        code(121, Tops, "上装", 0, 0, 1);
        sql(QStringLiteral("INSERT INTO ZLKH (K1,KD,CS,BAHA,MICE) VALUES (?,?,2,'S1','华南制衣'),(?,?,1,'M1','张三')"),
            {Supplier, Supplier, Member, Member});
        // Kept for the destructor, since the startup values outlive the fixture object.
        operatorBefore = Startup().OperatorId;
        EditStartup().OperatorId = 10000005;
        seeCost(true);
    }
    ~StockStructureTest() override {
        SetOperatorRightsReader({});
        EditStartup().OperatorId = operatorBefore;
        CloseDB();
    }
    // The key fills both KD and K1, the type goes to Z0 and the position to PX. Nothing reaches
    // the code cache until load() runs.
    static void code(std::int64_t type, std::int64_t key, const char *name, double n1, double n2, std::int64_t position) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,DT,KD,Z0,K1,N1,N2,S1,PX) VALUES (0,'2026-01-01',?,?,?,?,?,?,?)"),
            {key, type, key, n1, n2, QString::fromUtf8(name), position});
    }
    // The name stays empty, and the tests expect a label made from the bounds: 0 and 99 read "0 -
    // 99".
    static void priceBand(std::int64_t key, double lower, double upper, std::int64_t position) {
        code(StructureCodeType::PriceBand, key, "", lower, upper, position);
    }
    struct Product {
        std::int64_t key, businessClass, brand, supplier;
        std::int64_t quantity;
        double purchase, selling;
    };
    // Each product holds its stock and prices in Shop's entry.
    static void load(const std::vector<Product> &products) {
        // Replaces all products, so a test can call this once per case. The shop's figures travel
        // in the KCSS text as shop, date, time, quantity, purchase price, selling price. KCSL
        // stays 0 and MRJJ and MRSJ stay 1, so a sum taken from those columns instead would not
        // match the expected figures. The caches are reloaded last, after the rows are in place.
        sql(QStringLiteral("DELETE FROM ZLCP"));
        for (const Product &p : products)
            sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,JYFL,PPFL,DLFL,GHSK,KCSL,"
                               "MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,KCXX,KCSS,TJSS) VALUES (?,1,1,?,'2026-01-01','09:00:00',100,"
                               "10000000,?,'款','','',?,?,?,?,0,1,0,1,'','','',?,'')"),
                {p.key, Shop, QString::number(p.key), p.businessClass, p.brand, Tops, p.supplier,
                 QStringLiteral("%1,2026-01-01,09:00:00,%2,%3,%4")
                     .arg(Shop)
                     .arg(p.quantity)
                     .arg(NumberText(p.purchase), NumberText(p.selling))});
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }
    // The reader returns the same rights whatever operator key it is given. Call this before
    // show(), which asks HasRight anew each time.
    void seeCost(bool held) {
        const QString rights = RightStockValueStructure + (held ? RightSeeCost : QString());
        SetOperatorRightsReader([rights](std::int64_t) { return rights; });
    }
    // The report filled as it opens on the grouping's tab.
    GridModel &show(G grouping) {
        // The grids are laid out, then filled, and the tab is chosen last. The rows handed to the
        // fill are empty because the figures come from the caches that load() filled. Every call
        // returns the same models[1], so a reference from an earlier call shows the later tab's
        // content.
        std::array<GridModel *, 6> pointers{};
        for (std::size_t i = 0; i < models.size(); ++i)
            pointers[i] = &models[i];
        ReportLayoutContext area;
        area.grids.grids = pointers;
        area.width = 15000;
        area.height = 9000;
        area.seeCost = HasRight(RightSeeCost) > 0;
        LayoutStockStructure(area);
        ReportDefinition definition;
        definition.id = ScreenId::StockValueStructure;
        ReportFilter filter;
        filter.shop = Shop;
        ReportState state;
        const NoticeSink sink{[](int, const QString &) {}, {}};
        const ReportContext context{definition, filter, area.grids, state, sink};
        FillStockStructure(context, ReportRows());
        SelectStructureTab(context, static_cast<int>(grouping), 0);
        return models[1];
    }
    // An empty cell leaves two bars side by side, which keeps a blank figure apart from a written
    // 0.
    static QString row(const GridModel &g, int r) {
        QStringList cells;
        for (int c = C::Number; c <= C::SellingShare; ++c)
            cells << g.text(r, c);
        return cells.join(u'|');
    }
    static QStringList rows(const GridModel &g) {
        QStringList texts;
        for (int r = 0; r < g.rows(); ++r)
            texts << row(g, r);
        return texts;
    }
    std::array<GridModel, 6> models;
    std::int64_t operatorBefore = 0;
};

// 160 lies in both the second and the third band and goes to the second; 200 is past the second
// and reaches the third. 99.5 falls into the gap between 99 and 100, so it belongs to no band.
TEST_F(StockStructureTest, APriceFallsInTheFirstBandHoldingItBothBoundsIncluded) {
    priceBand(15100951, 0, 99, 1);
    priceBand(15100952, 100, 199, 2);
    priceBand(15100953, 150, 300, 3); // overlaps the band before it
    struct Case {
        double price;
        const char *band;
    };
    const Case cases[] = {
        {99, "0 - 99"},       {100, "100 - 199"},     {199, "100 - 199"},      {160, "100 - 199"},
        {200, "150 - 300"},   {99.5, "(未分类)"},     {300.5, "(未分类)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.price);
        load({{30000951, Own, BrandA, Supplier, 1, 10, k.price}});
        const std::vector<StructureGroup> groups = SumStockStructure(G::ByPriceBand, Shop);
        // Three bands and (未分类): groups without stock stay in the result, so the loop also shows
        // that no second group took the product.
        ASSERT_EQ(groups.size(), 4u);
        for (const StructureGroup &g : groups)
            EXPECT_EQ(g.quantity, g.name == QString::fromUtf8(k.band) ? 1 : 0) << g.name.toStdString();
    }
}

TEST_F(StockStructureTest, ASupplierKeyNamingNoSupplierCountsUnclassified) {
    struct Case {
        const char *name;
        std::int64_t supplier;
        std::size_t row;
    };
    // The row is an index into the returned groups, where (未分类) stands first at 0, although the
    // grid lists it after the named groups.
    const Case cases[] = {
        {"a supplier", Supplier, 1},
        {"a member", Member, 0},
        {"a supplier no longer there", GoneSupplier, 0},
        {"none", 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        load({{30000951, Own, BrandA, k.supplier, 4, 10, 20}});
        const std::vector<StructureGroup> groups = SumStockStructure(G::BySupplier, Shop);
        ASSERT_EQ(groups.size(), 2u); // (未分类) and the one supplier
        EXPECT_EQ(groups[1].name, QStringLiteral("华南制衣"));
        EXPECT_EQ(groups[k.row].quantity, 4);
        EXPECT_EQ(groups[k.row].purchase, 40);
        EXPECT_EQ(groups[k.row].selling, 80);
    }
}

// Two brands, one without stock; products without a brand or under a key
// that names none go to (未分类); shares of two thirds and a third.
TEST_F(StockStructureTest, TheGridListsEveryGroupThenUnclassifiedThenTheTotal) {
    // By brand, 甲牌 gets 25 + 25 = 50 and 100 + 200 = 300. (未分类) gets 2 x 25 + 0 = 50 and 2 x 50 +
    // 2 x 25 = 150. Of the total of 450 that is 66.67 and 33.33 percent.
    load({{30000951, Own, BrandA, Supplier, 1, 25, 100},
          {30000952, Own, BrandA, Member, 1, 25, 200},
          {30000953, Own, 0, Supplier, 2, 25, 50},
          {30000954, Own, 12000959, Supplier, 2, 0, 25}});
    const GridModel &byBrand = show(G::ByBrand);
    // A group without stock keeps its row but has blank figures. The total row repeats the last
    // group's number, here 3, instead of counting on.
    EXPECT_EQ(rows(byBrand), (QStringList{
                                 QStringLiteral("行号|品牌|库存数量|进货金额|百分比|吊牌金额|百分比"),
                                 QStringLiteral("1|甲牌|2|50|50|300|66.67"),
                                 QStringLiteral("2|乙牌|||||"),
                                 QStringLiteral("3|(未分类)|4|50|50|150|33.33"),
                                 QStringLiteral("3|合计|6|100||450|"),
                             }));
    EXPECT_EQ(byBrand.backColour(4, C::Number), MarkColour);
    EXPECT_EQ(byBrand.backColour(4, C::SellingShare), MarkColour);
    EXPECT_EQ(byBrand.fontSize(2, C::Quantity), 10.5);
    EXPECT_NE(byBrand.fontSize(2, C::Group), 10.5); // names keep the grid's font

    // This refills the grid byBrand refers to, so the brand checks have to come before it. The
    // supplier has three products: 1 + 2 + 2 = 5 pieces and 100 + 100 + 50 = 250, which is 55.56
    // percent of 450.
    const GridModel &bySupplier = show(G::BySupplier);
    EXPECT_EQ(row(bySupplier, 1), QStringLiteral("1|华南制衣|5|75|75|250|55.56"));
    EXPECT_EQ(row(bySupplier, 2), QStringLiteral("2|(未分类)|1|25|25|200|44.44"));
}

TEST_F(StockStructureTest, EveryTabShowsTheSameTotal) {
    priceBand(15100951, 0, 99, 1);
    // Purchase amounts are 31.5, 31.5, 23.1 and -8. Apart, they round to 32 + 32 + 23 - 8 = 79; in
    // one group they run 32, 64, 87, 79. The halves therefore give the same total however a tab
    // splits the products.
    load({{30000951, Own, BrandA, Supplier, 3, 10.5, 99.5},
          {30000952, Joint, BrandB, Member, 3, 10.5, 50},
          {30000953, 13000959, 0, GoneSupplier, 7, 3.3, 120},
          {30000954, 0, BrandA, 0, -1, 8, 9}});
    const QString expected = QStringLiteral("|合计|12|79||1279|");
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        const GridModel &g = show(static_cast<G>(tab));
        EXPECT_EQ(g.text(0, C::Group), StructureTabCaptions[static_cast<std::size_t>(tab)]);
        // The first cell is left out of the comparison because the number in the total row depends
        // on how many groups the tab has.
        EXPECT_EQ(row(g, g.rows() - 1).section(u'|', 1), expected.section(u'|', 1));
    }
}

TEST_F(StockStructureTest, WithoutTheCostRightNoPurchaseFigureIsWritten) {
    load({{30000951, Own, BrandA, Supplier, 2, 30, 100}, {30000952, Joint, BrandB, Supplier, 2, 10, 100}});
    seeCost(false);
    const GridModel &g = show(G::ByBusinessClass);
    // Header, two business classes, (未分类) and the total. The loop starts at 1 because the header
    // keeps its purchase captions.
    ASSERT_EQ(g.rows(), 5);
    for (int r = 1; r < g.rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.text(r, C::Purchase), QString());
        EXPECT_EQ(g.text(r, C::PurchaseShare), QString());
    }
    EXPECT_EQ(row(g, 1), QStringLiteral("1|自营|2|||200|50"));
    EXPECT_EQ(row(g, 4), QStringLiteral("3|合计|4|||400|"));
    // With the right back, the same stock gives 2 x 30 = 60 out of 60 + 20, a share of 75.
    seeCost(true);
    EXPECT_EQ(row(show(G::ByBusinessClass), 1), QStringLiteral("1|自营|2|60|75|200|50"));
}

} // namespace
