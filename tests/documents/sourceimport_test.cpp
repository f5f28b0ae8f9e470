/*
 * Checks how Import_KCLS_GridRK turns the stored KCLS rows of ticked documents into stock-in
 * lines, and what it leaves in the header and totals. The fixture stores the source rows and
 * method codes first; each test then passes a ListPick and reads the grid back through shown().
 * The ticked keys choose the lines, the source key and caption go into the header's source field,
 * and the source kind decides the method and whether the shops change. Row 0 is the heading, so a
 * grid without lines still has one row.
 */
#include "core/linegridcolumns.h"
#include "core/linerow.h"
#include "core/startupvalues.h"
#include "documents/sourceimport.h"
#include "tests/documents/linefixture.h"

#include <gtest/gtest.h>

namespace {

// Two purchase documents and a transfer sent here, with lines of a
// missing product and a variant the product no longer has.
class SourceImportTest : public LineFixture {
protected:
    static constexpr std::int64_t PurchaseA = 31000001;
    static constexpr std::int64_t PurchaseB = 31000002;
    static constexpr std::int64_t Transfer = 31000003;
    static constexpr std::int64_t BoughtIn = 11000104;
    static constexpr std::int64_t Transferred = 11000105;

    SourceImportTest() {
        EditStartup().ThisShopName = QStringLiteral("南门店");
        sql(QStringLiteral("DELETE FROM KCLS"));
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=104"));
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,KD,S1,TY,PX) VALUES (0,104,?,?,'采购入库',0,0),"
                           "(0,104,?,?,'调拨入库',0,0)"),
            {BoughtIn, BoughtIn, Transferred, Transferred});
        // Loaded after the inserts, so that the cache holds the two method codes the headers are
        // expected to name.
        Load_ZLK1Cache();
        // The first argument is the CS value of the row: 6 for a purchase, 3 for stock out. It has
        // to match the sourceKind of the pick that asks for the document.
        line(6, PurchaseA, Shirt, ShirtM, "3", "150");
        line(6, 31000009, Shirt, ShirtL, "8", "150");          // not ticked
        line(6, PurchaseA, 29999999, 21999999, "2", "99");    // no such product
        line(6, PurchaseB, Shirt, 21999999, "-1", "150");     // no such variant
        line(6, PurchaseB, Trousers, TrousersV, "0", "120");
        line(3, Transfer, OldCoat, OldCoatV, "4", "300");
        shape(lines, DocumentKind::StockIn);
        totals.setCols(8);
        totals.setRows(1);
        // A text left in the totals, so that an empty cell at the end of the last test shows the
        // import emptied it.
        totals.setText(0, 2, QStringLiteral("9"));
    }

    static void line(int kind, std::int64_t document, std::int64_t product, std::int64_t variant,
                     const QString &quantity, const QString &price) {
        sql(QStringLiteral("INSERT INTO KCLS (CS,KD,K1,GX,SL,SJ) VALUES (?,?,?,?,?,?)"),
            {SqlValue(static_cast<long long>(kind)), SqlValue(static_cast<long long>(document)),
             SqlValue(static_cast<long long>(product)), SqlValue(static_cast<long long>(variant)),
             SqlValue(quantity.toDouble()), SqlValue(price.toDouble())});
    }

    // The source key is given apart from the ticked keys, so a pick can name a source and still
    // have nothing ticked.
    static ListPick purchases(std::vector<std::int64_t> keys, std::int64_t source, const QString &caption) {
        ListPick pick;
        pick.sourceKind = DocumentKind::Purchase;
        pick.documentKeys = std::move(keys);
        pick.sourceKey = source;
        pick.caption = caption;
        return pick;
    }

    // A line as "序号 K1 款号 size colour variant stock quantity expected price amount".
    QString shown(int r) const {
        // Fields are joined by one space, so each empty field shows as an extra space: a line
        // without size and colour has three spaces between style number and variant key.
        const ConstLineRow l(lines, DocumentKind::StockIn, r);
        return QStringList{l.numberText(), l.productKeyText(), l.styleNo(), l.sizeName(), l.colourName(),
                           l.variantKeyText(), l.stockText(), l.quantityText(), l.expectedQuantityText(),
                           l.tagPriceText(), l.amountText()}
            .join(u' ');
    }

    GridModel lines;
    GridModel totals;
    DocumentHeader header;
};

TEST_F(SourceImportTest, TickedPurchasesBecomeLinesCountedNoneOfTheirQuantity) {
    header.shop = HeaderField{QStringLiteral("11000001"), QStringLiteral("北门店")};
    lines.setRows(3); // the lines before go
    // Two purchases with four rows give five grid rows with the heading. The shirt row of 31000009
    // stays out because its document is not among the ticked keys.
    Import_KCLS_GridRK(purchases({PurchaseA, PurchaseB}, PurchaseA, QStringLiteral("采购数 = 5")), lines, header,
                       totals);
    ASSERT_EQ(lines.rows(), 5);
    // The quantity 0/3 reads as none counted of three expected. The amount follows the counted
    // part, so it is 0 although the price is 150.
    EXPECT_EQ(shown(1), "1 20000001 S-1 M 红色 21000011 2 0/3 3 150 0");
    EXPECT_EQ(shown(2), "2 0    0 0 0/2 2 99 0"); // no such product: no names, no stock
    // The product exists, so its key and style number stay; the unknown variant becomes 0 and
    // leaves size and colour empty and the stock at 0.
    EXPECT_EQ(shown(3), "3 20000001 S-1   0 0 0/-1 -1 150 0");
    EXPECT_EQ(shown(4), "4 20000002 T-1  蓝色 21000021 0 0/0 0 120 0");
    const int q = LineColumnsOf(DocumentKind::StockIn).quantity;
    EXPECT_EQ(lines.foreColour(1, q), DarkRedColour);
    EXPECT_EQ(lines.fontSize(1, q), 18);
    EXPECT_NE(lines.foreColour(3, q), DarkRedColour); // below 0 and 0: the normal look
    EXPECT_NE(lines.fontSize(4, q), 18);

    // A purchase puts this shop in both shop fields, over the other shop set at the start of the
    // test.
    EXPECT_EQ(header.shop, (HeaderField{QStringLiteral("11000000"), QStringLiteral("南门店")}));
    EXPECT_EQ(header.secondShop, (HeaderField{QStringLiteral("11000000"), QStringLiteral("南门店")}));
    EXPECT_EQ(header.method, (HeaderField{QString::number(BoughtIn), QStringLiteral("采购入库")}));
    // With several documents ticked, the tag holds only the pick's sourceKey.
    EXPECT_EQ(header.source.tag, QString::number(PurchaseA));
    EXPECT_EQ(header.source.caption, "采购数 = 5");
}

TEST_F(SourceImportTest, ATransferSetsItsMethodAndKeepsTheShops) {
    header.shop = HeaderField{QStringLiteral("11000001"), QStringLiteral("北门店")};
    ListPick pick;
    pick.sourceKind = DocumentKind::StockOut;
    pick.documentKeys = {Transfer};
    pick.sourceKey = Transfer;
    pick.caption = QStringLiteral("调拨数 = 4");
    Import_KCLS_GridRK(pick, lines, header, totals);
    ASSERT_EQ(lines.rows(), 2);
    // All 4 pieces sent are expected and none is counted yet; the 1 before them is the stock this
    // shop already has.
    EXPECT_EQ(shown(1), "1 20000003 C-1 M 蓝色 21000031 1 0/4 4 300 0");
    EXPECT_EQ(header.shop.caption, "北门店");
    EXPECT_EQ(header.method, (HeaderField{QString::number(Transferred), QStringLiteral("调拨入库")}));
    EXPECT_EQ(header.source.caption, "调拨数 = 4");
}

TEST_F(SourceImportTest, NothingTickedEmptiesTheLinesAndTheClearLetsTheSourceGo) {
    Import_KCLS_GridRK(purchases({PurchaseA}, PurchaseA, QStringLiteral("采购数 = 5")), lines, header, totals);
    // An empty list of keys is still a pick of purchases: the lines go, but the source and the
    // method are set.
    Import_KCLS_GridRK(purchases({}, PurchaseB, QStringLiteral("选择单")), lines, header, totals);
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_EQ(header.source.tag, QString::number(PurchaseB));
    EXPECT_EQ(header.method.caption, "采购入库");

    // Filled once more, so that the clear below has lines, a source, a method and shops to remove.
    Import_KCLS_GridRK(purchases({PurchaseA}, PurchaseA, QStringLiteral("采购数 = 5")), lines, header, totals);
    // A default ListPick is the clear: the source goes back to key 0 with its prompt caption, and
    // the method and both shops become empty.
    Import_KCLS_GridRK(ListPick{}, lines, header, totals);
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_EQ(header.source, (HeaderField{QStringLiteral("0"), QStringLiteral("选择单")}));
    EXPECT_EQ(header.method, HeaderField{});
    EXPECT_EQ(header.shop, HeaderField{});
    EXPECT_EQ(header.secondShop, HeaderField{});
    EXPECT_EQ(totals.text(0, 2), "");
}

} // namespace
