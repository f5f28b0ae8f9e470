/*
 * Drives the product picker through its public handlers and checks its grids, the picks it hands
 * to the writer and its layout. Tests arrange the lines, header, options or caches first and then
 * call open(), because opening is what fills the product list from them. From there a search text
 * or filter click refills the list (Grid1), choosing a product builds its variant matrix (Grid2),
 * and confirming sends a ProductPick to the fixture, which records it and returns `answer`. The
 * lines and header are passed by pointer, so a test can change them between two openings.
 */
#include "tests/dialogs/pickerfixture.h"

#include "caches/codecache.h"
#include "core/messagebox.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

namespace {

using PickerTest = PickerFixture;


// ---- the list ----

TEST_F(PickerTest, ListsNewestFirstWithTheActiveLinesProductOnTopAndTheDocumentsProductsInBlue) {
    shape(lines, DocumentKind::Purchase);
    addLine(lines, DocumentKind::Purchase, Shirt, ShirtM);
    addLine(lines, DocumentKind::Purchase, NewCoat, NewCoatV);
    lines.setActiveCell(2, 1);
    open(DocumentKind::Purchase, LineCommand::New);
    // No trousers or belt (stocked elsewhere, the belt's record holding this
    // shop's digits), no scarf or hat (no stock record), nothing removed.
    EXPECT_EQ(listed(), (QStringList{"C-2", "W-1", "B-1", "C-1", "S-1"}));
    GridModel &list = picker.Grid1();
    EXPECT_EQ(list.activeRow(), 1);
    // The top row is blue as far as column 10, while a product that is merely in the document is
    // blue in column 9 but not in 10.
    EXPECT_EQ(list.foreColour(1, 10), BlueColour);
    EXPECT_EQ(list.foreColour(rowOf("S-1"), 9), BlueColour);
    EXPECT_NE(list.foreColour(rowOf("S-1"), 10), BlueColour);
    EXPECT_NE(list.foreColour(rowOf("W-1"), 1), BlueColour);
    // A row: index, ID, index, K1, "", date, style, name, stock, price.
    EXPECT_EQ(list.text(1, 1), list.text(1, 3));
    EXPECT_EQ(list.text(1, 4), "20000004");
    EXPECT_EQ(list.text(1, 8), "新款大衣");
    EXPECT_EQ(list.text(1, 10), "360");
    // The active line's product has its matrix already.
    EXPECT_EQ(picker.Grid2().rows(), 2);
}

TEST_F(PickerTest, TheShopTypeDecidesWhatIsOffered) {
    sql(QStringLiteral("UPDATE ZLCP SET ZB=3 WHERE K1=?"), {Twin});
    Load_ZLCPCache();
    // The reload reads the table afresh, so the product that listings must not show is taken out
    // of the cache again.
    Remove_ZLCPCache(Gone, Find_ZLCPIndex(Gone));
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_FALSE(listed().contains("W-1")); // a franchise's product in a head office
    // The product's ZB of 3 now equals the shop type. The list is built on opening, so the change
    // needs a new open() to show.
    EditStartup().ThisShopType = 3;
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_TRUE(listed().contains("W-1"));
    EditStartup().ThisShopType = 0; // no shop confirmed
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(PickerTest, TheTillListsItsShopsProductsAndTheStockOnlyMatrixHasNoChoice) {
    // The till lists by the shop in the header, so the tag has to be set before opening.
    header.shop.tag = QString::number(There);
    open(DocumentKind::RetailSale, LineCommand::New);
    EXPECT_EQ(listed(), (QStringList{"L-1", "T-1", "S-1"}));
    picker.chooseProductRow(rowOf("S-1"));
    ASSERT_EQ(picker.Grid2().rows(), 2); // the other shop's one variant
    // Columns 1 to 4 are the index, size, colour and stock.
    EXPECT_EQ(texts(picker.Grid2(), 1, 1, 4), (QStringList{"1", "M", "红色", "5"}));
    EXPECT_EQ(picker.Grid2().activeRow(), 0);
    // With five columns the last is 4, the stock; column 5, where other documents enter counts,
    // does not exist here.
    EXPECT_EQ(picker.Grid2().cols(), 5);
}

// ---- searching and filtering ----

struct SearchCase {
    const char *name;
    // UTF-16 text, so that Chinese words and line breaks reach the search box unchanged.
    const char16_t *typed;
    QStringList listed;
};

class PickerSearchTest : public PickerFixture, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PickerSearchTest, EveryWordMustOccur) {
    // Each case opens the picker afresh, so no rows narrowed by an earlier text can influence the
    // result.
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setSearchText(QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(listed(), GetParam().listed);
}

// Words are split at single blanks: "c-  2" gives "c-", an empty word that excludes nothing, and
// "2", which leaves C-2. A line break is no separator: "c-\r\n2" becomes the one word "c-2".
INSTANTIATE_TEST_SUITE_P(
    Words, PickerSearchTest,
    ::testing::Values(SearchCase{"LowerCaseStyle", u"c-", {"C-2", "C-1"}},
                      SearchCase{"TwoBlanksMakeAnEmptyWord", u"c-  2", {"C-2"}},
                      SearchCase{"LineBreaksAreDropped", u"c-\r\n2", {"C-2"}},
                      SearchCase{"Name", u"大衣", {"C-2", "C-1"}},
                      SearchCase{"NothingMatches", u"zzz", {}},
                      SearchCase{"Empty", u"", {"W-1", "B-1", "C-2", "C-1", "S-1"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PickerTest, TypingOnNarrowsAndDeletingWidensAgain) {
    open(DocumentKind::Purchase, LineCommand::New);
    // One call for each keystroke, so that every text extends the one before and the list can be
    // narrowed step by step.
    for (const char *typed : {"c", "c-", "c-2"})
        picker.setSearchText(QString::fromLatin1(typed));
    EXPECT_EQ(listed(), QStringList{"C-2"});
    // The rows kept while narrowing are the rows a fresh listing writes.
    const QString narrowed = picker.Grid1().describe();
    // Opened again so that "c-2" arrives in one piece, without the narrowing steps. Comparing
    // describe() covers more than the style numbers that listed() reads.
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setSearchText(QStringLiteral("c-2"));
    EXPECT_EQ(picker.Grid1().describe(), narrowed);
    // C-1 is no longer among the narrowed rows, so a shorter text cannot be answered from them and
    // the products have to be searched again.
    picker.setSearchText(QStringLiteral("c-"));
    EXPECT_EQ(listed(), (QStringList{"C-2", "C-1"}));
    // A filter chosen between two keystrokes is a refill of its own.
    picker.setSearchText(QStringLiteral("-"));
    // A click on the header row clears the feature marks and refills the list between "-" and
    // "-1"; the next keystroke must still drop just C-2.
    picker.GridTZ_Click(0);
    picker.setSearchText(QStringLiteral("-1"));
    EXPECT_EQ(listed(), (QStringList{"W-1", "B-1", "C-1", "S-1"}));
}

TEST_F(PickerTest, FromTheOpeningTypingListsWhatAWholeRefillLists) {
    // The first letters narrow the opening list in place where it is the
    // refill's own list; each keystroke must leave the rows a refill over
    // the whole cache writes (after "zzz", which lists nothing).
    struct Case {
        const char *name;
        DocumentKind kind;
        // Runs after the lines and header are reset and before the picker opens, so a case can
        // shape the lines, set the shop or change the cache.
        std::function<void()> arrange;
        QStringList typed;
    };
    const Case cases[] = {
        {"a purchase", DocumentKind::Purchase, [] {}, {"-", "c", "c-", "c-1"}},
        {"the document's products in blue", DocumentKind::Purchase,
         [this] {
             shape(lines, DocumentKind::Purchase);
             addLine(lines, DocumentKind::Purchase, Shirt, ShirtM);
             // Row 0 is the header, so no line is active and the shirt is coloured without being
             // held on top.
             lines.setActiveCell(0, 1);
         },
         {"-", "s"}},
        {"the active line's product held on top", DocumentKind::Purchase,
         [this] {
             shape(lines, DocumentKind::Purchase);
             addLine(lines, DocumentKind::Purchase, Shirt, ShirtM);
             // The same document with its line active, which puts the shirt on top of the opening
             // list.
             lines.setActiveCell(1, 1);
         },
         {"c", "c-"}},
        {"a stock-out without a shop tests no shop", DocumentKind::StockOut, [] {}, {"-", "c"}},
        {"the till's shop", DocumentKind::RetailSale, [this] { header.shop.tag = QString::number(There); },
         {"-", "t"}},
        {"a franchise's product the opening leaves out", DocumentKind::Purchase,
         [] {
             // A head office's opening list lacks this product, so narrowing that list for "w" is
             // right only if a whole refill lacks the product too.
             sql(QStringLiteral("UPDATE ZLCP SET ZB=3 WHERE K1=?"), {Twin});
             Load_ZLCPCache();
         },
         {"-", "w"}},
    };
    for (const Case &c : cases) {
        // With no rows left, open() shapes the lines for the case's kind, unless arrange() has
        // already done so.
        lines.setRows(0);
        header = DocumentHeader{};
        c.arrange();
        open(c.kind, LineCommand::New);
        // First pass: the texts are typed one after another into a single opening, and the grid is
        // kept after each.
        QStringList typedOn;
        for (const QString &typed : c.typed) {
            picker.setSearchText(typed);
            typedOn << picker.Grid1().describe();
        }
        // Second pass: each text gets its own opening and follows "zzz", which leaves just the
        // header row. There is nothing to narrow then, so the rows must come from a whole refill.
        for (int k = 0; k < c.typed.size(); ++k) {
            open(c.kind, LineCommand::New);
            picker.setSearchText(QStringLiteral("zzz"));
            ASSERT_EQ(picker.Grid1().rows(), 1) << c.name;
            picker.setSearchText(c.typed[k]);
            EXPECT_EQ(typedOn[k], picker.Grid1().describe()) << c.name << ": " << c.typed[k].toStdString();
        }
    }
}

TEST_F(PickerTest, TheSearchBoxHoldsThirtyCharactersWithoutLineBreaks) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setSearchText(QStringLiteral("a\nb\r") + QString(100, u'x'));
    // The two line breaks go first, which leaves 102 characters; the cut to 30 then keeps "ab" and
    // 28 of the x's.
    EXPECT_EQ(picker.searchText(), QStringLiteral("ab") + QString(28, u'x'));
}

TEST_F(PickerTest, AModifyKeepsItsLinesProductFirstThroughEveryRefill) {
    shape(lines, DocumentKind::Purchase);
    addLine(lines, DocumentKind::Purchase, Shirt, ShirtM);
    lines.setActiveCell(1, 1);
    open(DocumentKind::Purchase, LineCommand::Modify);
    picker.setSearchText(QStringLiteral("w-"));
    // S-1 does not match "w-"; it stands first because it is the product of the line being
    // modified.
    EXPECT_EQ(listed(), (QStringList{"S-1", "W-1"}));
    picker.setSearchText(QStringLiteral("s-"));
    // The held row does not replace the match: S-1 stands once as the modified line's product and
    // once as a result of the search.
    EXPECT_EQ(listed(), (QStringList{"S-1", "S-1"}));
}

TEST_F(PickerTest, OneProductLeftIsChosenWithAnEmptyMatrixThatAClickBuilds) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setSearchText(QStringLiteral("w-1"));
    ASSERT_EQ(listed(), QStringList{"W-1"});
    EXPECT_EQ(picker.Grid1().activeRow(), 1);
    // One row is the header alone. The product is chosen by the refill, but its variants wait for
    // a click.
    EXPECT_EQ(picker.Grid2().rows(), 1);
    picker.chooseProductRow(1);
    // The header and the two variants of W-1.
    EXPECT_EQ(picker.Grid2().rows(), 3);
}

class PickerFilterTest : public PickerFixture {
protected:
    // Keys of the codes inserted below: major classes under type 121, minor classes under 122 and
    // features under 131.
    static constexpr std::int64_t Tops = 12000001;
    static constexpr std::int64_t Bottoms = 12000002;
    static constexpr std::int64_t Shirts = 12000011;
    static constexpr std::int64_t Skirts = 12000012;
    static constexpr std::int64_t Thick = 13000001;
    static constexpr std::int64_t Coat = 13000002;

    // The codes and the products' classes must be in the tables and both caches before open(),
    // which builds the filter lists and the product list.
    PickerFilterTest() {
        offered(121, Tops, QStringLiteral("上衣"));
        offered(121, Bottoms, QStringLiteral("下装"));
        offered(122, Shirts, QStringLiteral("衬衫类"), Tops);
        offered(122, Skirts, QStringLiteral("裙类"), Bottoms);
        offered(131, Thick, QStringLiteral("加厚"));
        offered(131, Coat, QStringLiteral("大衣"));
        // TEZE holds feature keys with a comma before and after each. The shirt gets one feature
        // and Twin gets both.
        sql(QStringLiteral("UPDATE ZLCP SET DLFL=?, XLFL=?, TEZE=? WHERE K1=?"), {Tops, Shirts, ",13000001,", Shirt});
        sql(QStringLiteral("UPDATE ZLCP SET DLFL=?, XLFL=?, TEZE=? WHERE K1=?"),
            {Tops, Shirts, ",13000001,13000002,", Twin});
        // The coats get no feature key, so a feature can match them by name alone. B-1 gets no
        // class and drops out as soon as a class is chosen.
        sql(QStringLiteral("UPDATE ZLCP SET DLFL=?, XLFL=? WHERE K1 IN (?,?)"), {Bottoms, Skirts, OldCoat, NewCoat});
        Load_ZLK1Cache();
        Load_ZLCPCache();
        Remove_ZLCPCache(Gone, Find_ZLCPIndex(Gone));
        open(DocumentKind::Purchase, LineCommand::New);
    }
    // For a minor class n1 is the key of its major class, as Shirts under Tops; 0 means that it
    // has none.
    static void offered(std::int64_t type, std::int64_t key, const QString &name, std::int64_t n1 = 0) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N1,KD,TY,PX) VALUES (0,?,?,?,?,1,0,0)"), {type, key, name, n1});
    }
    int rowIn(GridModel &g, const QString &name) {
        // The lists show names with a blank in front, which the comparison has to add. Without a
        // match the result is -1, not the header's 0, because a click on row 0 would clear the
        // filter.
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 3) == u' ' + name)
                return r;
        return -1;
    }
};

TEST_F(PickerFilterTest, TheFilterListsHoldTheOfferedCodes) {
    EXPECT_EQ(texts(picker.GridDL(), 1, 2, 3), (QStringList{"12000001", " 上衣"}));
    // The header and the two codes offered for the type.
    EXPECT_EQ(picker.GridDL().rows(), 3);
    EXPECT_EQ(picker.GridTZ().rows(), 3);
    EXPECT_EQ(picker.GridTZ().text(0, 3), "特 征");
}

TEST_F(PickerFilterTest, AMajorClassNarrowsTheMinorClassesAndTheList) {
    picker.GridDL_Click(rowIn(picker.GridDL(), QStringLiteral("上衣")));
    // The header and the one minor class whose parent is the chosen major class.
    EXPECT_EQ(picker.GridXL().rows(), 2);
    EXPECT_EQ(picker.GridXL().activeRow(), 0);
    EXPECT_EQ(listed(), (QStringList{"W-1", "S-1"}));
    // A click on the header row lifts the class filter and brings back both minor classes and the
    // five products.
    picker.GridDL_Click(0);
    EXPECT_EQ(picker.GridXL().rows(), 3);
    EXPECT_EQ(listed().size(), 5);
    // No major class is chosen at this point, so a minor class filters by itself.
    picker.GridXL_Click(rowIn(picker.GridXL(), QStringLiteral("裙类")));
    EXPECT_EQ(listed(), (QStringList{"C-2", "C-1"}));
}

TEST_F(PickerFilterTest, MarkedFeaturesMustAllHoldByKeyOrByName) {
    picker.GridTZ_Click(rowIn(picker.GridTZ(), QStringLiteral("加厚")));
    EXPECT_EQ(listed(), (QStringList{"W-1", "S-1"}));
    // Marks add up: the shirt has the first feature but neither the key nor the name of the
    // second, so W-1 alone meets both.
    picker.GridTZ_Click(rowIn(picker.GridTZ(), QStringLiteral("大衣")));
    EXPECT_EQ(listed(), QStringList{"W-1"});
    // Unmarked again by a second click; the header clears every mark.
    picker.GridTZ_Click(rowIn(picker.GridTZ(), QStringLiteral("加厚")));
    EXPECT_EQ(listed(), (QStringList{"W-1", "C-2", "C-1"})); // the coats by their names
    picker.GridTZ_Click(0);
    EXPECT_EQ(listed().size(), 5);
}

// ---- keys ----

TEST_F(PickerTest, TheListKeysWrapAroundAndDeleteEmptiesTheSearch) {
    open(DocumentKind::Purchase, LineCommand::New);
    // Row 0 is the header, so the last product stands at rows() - 1.
    const int last = picker.Grid1().rows() - 1;
    EXPECT_TRUE(picker.Text1_KeyDown(Qt::Key_Up)); // nothing chosen: nothing moves
    EXPECT_EQ(picker.Grid1().activeRow(), 0);
    picker.Text1_KeyDown(Qt::Key_Down);
    EXPECT_EQ(picker.Grid1().activeRow(), 1);
    EXPECT_EQ(picker.Grid2().rows(), 3); // the chosen product's matrix
    // Up from the first product goes to the last one and never to the header; Down from there
    // returns to row 1.
    picker.Text1_KeyDown(Qt::Key_Up);
    EXPECT_EQ(picker.Grid1().activeRow(), last);
    picker.Text1_KeyDown(Qt::Key_Down);
    EXPECT_EQ(picker.Grid1().activeRow(), 1);
    picker.setSearchText(QStringLiteral("c-"));
    // Delete clears the whole text, not one character, and the refill lists the five products
    // again.
    picker.Text1_KeyDown(Qt::Key_Delete);
    EXPECT_EQ(picker.searchText(), "");
    EXPECT_EQ(listed().size(), 5);
    picker.setSearchText(QStringLiteral("zzz"));
    EXPECT_FALSE(picker.Text1_KeyDown(Qt::Key_Delete)); // an empty list takes no key
    EXPECT_EQ(picker.searchText(), "zzz");
}

// ---- the document's keys ----

TEST_F(PickerTest, TheDocumentsKeysStandInNineCharacterSlotsUpToThreeThousandRows) {
    shape(lines, DocumentKind::StockOut);
    addLine(lines, DocumentKind::StockOut, Shirt, ShirtM);
    addLine(lines, DocumentKind::StockOut, Twin, TwinA);
    open(DocumentKind::StockOut, LineCommand::New);
    // Eight digits and a comma make one slot of nine characters, so two lines give 18 characters.
    EXPECT_EQ(picker.Get_DocumentProductKeys(), "20000001,20000010,");
    // The limit counts grid rows with the header: 3000 rows still give keys, 3001 give an empty
    // text.
    lines.setRows(3000);
    EXPECT_FALSE(picker.Get_DocumentProductKeys().isEmpty());
    lines.setRows(3001);
    EXPECT_EQ(picker.Get_DocumentProductKeys(), "");
    open(DocumentKind::RetailSale, LineCommand::New);
    EXPECT_EQ(picker.Get_DocumentProductKeys(), "");
}

// ---- the matrix ----

TEST_F(PickerTest, TheMatrixShowsTheShopsVariantsWithTheDocumentsQuantities) {
    header.shop.tag = QString::number(Here);
    shape(lines, DocumentKind::StockIn);
    // Of the quantity "4/6" the matrix takes the part before the slash, so the count cell below
    // shows 4.
    addNamedLine(lines, DocumentKind::StockIn, Shirt, ShirtM, "M", "红色", "4/6");
    open(DocumentKind::StockIn, LineCommand::New);
    picker.chooseProductRow(rowOf("S-1"));
    GridModel &m = picker.Grid2();
    ASSERT_EQ(m.rows(), 3);
    EXPECT_EQ(matrixRow(1), (QStringList{"M", "红色", "2", "4"}));
    EXPECT_EQ(matrixRow(2), (QStringList{"L", "红色", "", ""})); // stock 0 shows nothing
    // The size cell's tag carries the variant's key, so a row can be traced to its variant without
    // comparing names.
    EXPECT_EQ(m.tag(1, 2), QString::number(ShirtM));
    // The captions carry the column totals: stock 2 and count 4, both from the M row, as the L row
    // shows neither.
    EXPECT_EQ(m.text(0, 4), "库存数(2)");
    EXPECT_EQ(m.text(0, 5), "入库数(4)");
    EXPECT_EQ(m.backColour(2, 4), MarkColour);
    EXPECT_NE(m.backColour(2, 5), MarkColour);
    EXPECT_TRUE(picker.matrixShowsIcons());
}

TEST_F(PickerTest, ThePlusAndMinusCellsStepTheCountsWithoutTotals) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.chooseProductRow(rowOf("S-1"));
    // Set by code, which does not count as a user's change, so the total in the caption stays as
    // it was.
    picker.Grid2().setText(2, 5, QStringLiteral("2"));
    // Column 6 is the plus cell, and on the header row it steps every variant: blank becomes 1 and
    // 2 becomes 3.
    picker.Grid2_Click(0, 6);
    EXPECT_EQ(counts(), (QStringList{"1", "3"}));
    picker.Grid2_Click(1, 7);
    EXPECT_EQ(counts(), (QStringList{"0", "3"}));
    // Column 7 is the minus cell. From 0 it goes to blank, and a further click leaves it blank, so
    // a count never turns negative.
    picker.Grid2_Click(1, 7);
    picker.Grid2_Click(1, 7);
    EXPECT_EQ(counts(), (QStringList{"", "3"}));
    EXPECT_EQ(picker.Grid2().text(0, 5), "采购数(0)");
    // The total is brought up to date by the change handler, not by the clicks: blank and 3 make
    // 3.
    picker.Grid2_UserChanged(2, 5);
    EXPECT_EQ(picker.Grid2().text(0, 5), "采购数(3)");
}

TEST_F(PickerTest, ADoubleClickCountsOneAndConfirms) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.chooseProductRow(rowOf("S-1"));
    picker.Grid2().setText(1, 5, QStringLiteral("3"));
    // The blank count of row 2 becomes 1 before the pick is written. The 3 in row 1 goes along
    // unchanged, since a pick carries the counts of the whole matrix.
    picker.Grid2_DoubleClick(2, 5);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0].variants[0].count, "3");
    EXPECT_EQ(picks[0].variants[1].count, "1");
    EXPECT_EQ(picks[0].tagPrice, "200");
    // Variants follow the matrix rows from 0, so index 1 is row 2, the L.
    EXPECT_EQ(picks[0].variants[1].variantKey, QString::number(ShirtL));
}

TEST_F(PickerTest, StockTakingPresetsCountsOnlyUnderSingleRows) {
    shape(lines, DocumentKind::StockTake);
    const int r = addNamedLine(lines, DocumentKind::StockTake, Shirt, ShirtM, "M", "红色", "");
    // The counted total, not the quantity, which is left empty, is what the matrix presets as 7.
    LineRow(lines, DocumentKind::StockTake, r).setCountedTotalText(QStringLiteral("7"));
    header.shop.tag = QString::number(Here);
    header.method.caption = StockTakeDisplay::SingleRow;
    open(DocumentKind::StockTake, LineCommand::New);
    picker.chooseProductRow(rowOf("S-1"));
    EXPECT_EQ(counts(), (QStringList{"7", ""}));
    // The same line under the other display presets nothing. The picker is opened again so that
    // the matrix is built under the new method.
    header.method.caption = StockTakeDisplay::MultiRow;
    open(DocumentKind::StockTake, LineCommand::New);
    picker.chooseProductRow(rowOf("S-1"));
    EXPECT_EQ(counts(), (QStringList{"", ""}));
}

TEST_F(PickerTest, AModifyPresetsOnlyTheLineItRewrites) {
    shape(lines, DocumentKind::Purchase);
    addNamedLine(lines, DocumentKind::Purchase, Shirt, ShirtM, "M", "红色", "3");
    addNamedLine(lines, DocumentKind::Purchase, Shirt, ShirtL, "L", "红色", "2");
    lines.setActiveCell(2, 1);
    open(DocumentKind::Purchase, LineCommand::Modify);
    // A modify opens with its product already chosen, so the matrix stands without a call to
    // chooseProductRow().
    EXPECT_EQ(picker.Grid1().activeRow(), 1);
    EXPECT_EQ(counts(), (QStringList{"", "2"}));
    EXPECT_FALSE(picker.continuousShown());
}

TEST_F(PickerTest, AModifiedStockInLineKeepsOneCountedVariant) {
    header.shop.tag = QString::number(Here);
    shape(lines, DocumentKind::StockIn);
    addNamedLine(lines, DocumentKind::StockIn, Shirt, ShirtM, "M", "红色", "1");
    lines.setActiveCell(1, 1);
    open(DocumentKind::StockIn, LineCommand::Modify);
    // The edited cell is made active first, as it would be when a user types into it.
    picker.Grid2().setActiveCell(2, 5);
    picker.Grid2().setText(2, 5, QStringLiteral("2"));
    picker.Grid2_UserChanged(2, 5);
    // The line can hold one variant, so counting the L clears the 1 that was preset for the M.
    EXPECT_EQ(counts(), (QStringList{"", "2"}));
}

// ---- confirming ----

TEST_F(PickerTest, ContinuousPickingMarksTheProductAndMovesOn) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setContinuousTicked(true);
    // Nothing is chosen yet, so there is no matrix; the confirm writes no pick and, as the single
    // prompt below shows, plays no sound.
    picker.CMD_Ok_Click(); // no matrix: nothing
    EXPECT_TRUE(picks.isEmpty());
    picker.chooseProductRow(1);
    picker.CMD_Ok_Click();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(picker.Grid1().foreColour(1, 10), BlueColour);
    // The picked product turns blue and the choice moves from row 1 to row 2, ready for the next
    // pick.
    EXPECT_EQ(picker.Grid1().activeRow(), 2);
    EXPECT_EQ(prompts, QStringList{"done"});
    // On the last product it stays.
    const int last = picker.Grid1().rows() - 1;
    picker.chooseProductRow(last);
    picker.CMD_Ok_Click();
    EXPECT_EQ(picker.Grid1().activeRow(), last);
    EXPECT_TRUE(picker.visible());
    // Unticked, a pick closes the picker.
    picker.setContinuousTicked(false);
    // The last product is still chosen with its matrix, so this confirm can write a pick and then
    // close.
    picker.CMD_Ok_Click();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(picker.visible());
    ASSERT_TRUE(picker.lastPick().has_value());
}

TEST_F(PickerTest, ARefillThatListsTheSameProductsClearsTheirMarksAndChoice) {
    open(DocumentKind::Purchase, LineCommand::New);
    picker.setContinuousTicked(true);
    picker.chooseProductRow(1);
    picker.CMD_Ok_Click();
    ASSERT_EQ(picker.Grid1().foreColour(1, 10), BlueColour);
    const QStringList before = listed();
    // A blank makes no word to search for, so the same products are listed. The refill must still
    // clear the blue mark, the choice and the matrix down to its header.
    picker.setSearchText(QStringLiteral(" ")); // the same words: none
    EXPECT_EQ(listed(), before);
    EXPECT_NE(picker.Grid1().foreColour(1, 10), BlueColour);
    EXPECT_EQ(picker.Grid1().activeRow(), 0);
    EXPECT_EQ(picker.Grid2().rows(), 1);
}

TEST_F(PickerTest, AnUnmatchedPurchaseModifyStopsEverythingElsewhereTheSoundStillPlays) {
    shape(lines, DocumentKind::Purchase);
    addLine(lines, DocumentKind::Purchase, Shirt, ShirtM);
    lines.setActiveCell(1, 1);
    // The writer returns this for each pick from here on, so both confirms below meet an unmatched
    // line.
    answer = PickWriteResult::ModifyUnmatched;
    open(DocumentKind::Purchase, LineCommand::Modify);
    picker.CMD_Ok_Click();
    EXPECT_EQ(picks.size(), 1);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(closes, 0);
    // open() shapes the lines just when they have no rows or columns, so a change of kind needs
    // this call.
    shape(lines, DocumentKind::Wholesale);
    addLine(lines, DocumentKind::Wholesale, Shirt, ShirtM);
    lines.setActiveCell(1, 1);
    open(DocumentKind::Wholesale, LineCommand::Modify);
    picker.CMD_Ok_Click();
    // For a wholesale document the sound plays although no line was matched, but the picker stays
    // open as it does for the purchase.
    EXPECT_EQ(prompts, QStringList{"done"});
    EXPECT_EQ(closes, 0);
}

TEST_F(PickerTest, TheTrackingPickAsksForAVariantAndAnswersItsKeys) {
    // A tracking request has neither lines nor a writer; its result is read from lastPick() after
    // the picker has closed.
    openTracking();
    EXPECT_FALSE(picker.continuousShown());
    picker.chooseProductRow(rowOf("S-1"));
    picker.CMD_Ok_Click();
    // S-1 has two variants and none is active, so the confirm asks for a row and leaves the picker
    // open.
    EXPECT_EQ(folder.messageTexts(), QStringList{"||请 选 择 一 行 记 录"});
    EXPECT_EQ(closes, 0);
    picker.Grid2().setActiveCell(2, 1);
    picker.CMD_Ok_Click();
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(picker.lastPick().has_value());
    const std::optional<TrackedProduct> tracked = TrackedProductOf(*picker.lastPick());
    ASSERT_TRUE(tracked.has_value());
    // The tag joins three keys of eight digits without separators, the product's first: 20000001,
    // 11000118, 11000117.
    EXPECT_EQ(tracked->tag, "200000011100011811000117");
    EXPECT_EQ(tracked->pick.caption, "衬衫");
    EXPECT_EQ(tracked->pick.key, Shirt);
    // One variant is taken without a choice.
    picker.setVisible(true);
    picker.chooseProductRow(rowOf("C-2"));
    picker.CMD_Ok_Click();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(TrackedProductOf(*picker.lastPick())->tag, "200000041100011811000119");
}

// ---- width ----

TEST_F(PickerTest, TheWidthSettingChoosesTheWideOrTheNarrowWindow) {
    // An empty setting means the wide window. The setting is read on opening, so it has to be
    // written before open().
    WriteSetting(QStringLiteral("FRM5"), QStringLiteral("width"), QString());
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_EQ(picker.layout().width, 12405);
    EXPECT_TRUE(picker.layout().filtersShown);
    EXPECT_TRUE(picker.layout().widLeftShown);
    EXPECT_FALSE(picker.layout().widRightShown);
    EXPECT_EQ(picker.layout().end.width(), 1800);
    EXPECT_TRUE(picker.GridTZ().visible());
    // The layout's sizes are twips, while a grid's geometry is in pixels, so the expected width is
    // converted.
    EXPECT_EQ(picker.Grid2().geometry().width(), TwipsToPixels(7515));

    // "1" means the narrow window: the filters go and the button for widening takes the place of
    // the one for narrowing.
    WriteSetting(QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("1"));
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_EQ(picker.layout().width, 7515);
    EXPECT_FALSE(picker.layout().filtersShown);
    EXPECT_TRUE(picker.layout().widRightShown);
    EXPECT_EQ(picker.layout().end.width(), 1320);
    EXPECT_FALSE(picker.GridDL().visible());
    EXPECT_EQ(picker.Grid2().geometry().width(), TwipsToPixels(7545));
}

TEST_F(PickerTest, TheWidthButtonsWriteTheSettingAndWideningKeepsTheListAndMatrix) {
    open(DocumentKind::StockIn, LineCommand::New);
    // The click stores "1" and lays the window out again at once, without a new opening.
    picker.CMD_WidLeft_Click();
    EXPECT_EQ(ReadSetting(QStringLiteral("FRM5"), QStringLiteral("width")), "1");
    EXPECT_EQ(picker.layout().width, 7515);
    // Chosen while the window is narrow, so that there is a matrix for the widening to keep.
    picker.chooseProductRow(rowOf("S-1"));
    const int listRows = picker.Grid1().rows();
    picker.CMD_WidRight_Click(options);
    EXPECT_EQ(ReadSetting(QStringLiteral("FRM5"), QStringLiteral("width")), "0");
    EXPECT_EQ(picker.layout().width, 12405);
    EXPECT_TRUE(picker.GridTZ().visible());
    EXPECT_EQ(picker.Grid1().rows(), listRows);
    EXPECT_EQ(picker.Grid2().rows(), 3);
    // Widening must not strip the matrix of its stock-in form: eight columns with the plus and
    // minus cells, the caption of the counts and the locked stock column.
    EXPECT_EQ(picker.Grid2().cols(), 8);
    EXPECT_TRUE(picker.Grid2().text(0, 5).startsWith("入库数"));
    EXPECT_TRUE(picker.Grid2().columnLocked(4));
}

TEST_F(PickerTest, WithoutVariantOptionsTheMatrixHidesAndTheListReachesTheStrip) {
    // Both dimensions have to be off, and before opening, because open() passes the options to the
    // picker.
    options.setChecked(OptionCheck::UseSpec, false);
    options.setChecked(OptionCheck::UseModel, false);
    open(DocumentKind::Purchase, LineCommand::New);
    EXPECT_FALSE(picker.Grid2().visible());
    // 9000 is the main height set by the fixture, so t is 8415. The list's t + 15 + 15 and the
    // class lists' t + 30 both come to 8445 twips.
    const int t = 9000 - 585;
    EXPECT_EQ(picker.Grid1().geometry().height(), TwipsToPixels(t + 15 + 15));
    // The class lists reach down to the strip.
    EXPECT_EQ(picker.GridDL().geometry().height(), TwipsToPixels(t + 30));
    // A double click on the list confirms.
    picker.chooseProductRow(rowOf("C-2"));
    picker.Grid1_DoubleClick();
    // The pick is written although the matrix is hidden, since choosing the product is enough
    // here.
    EXPECT_EQ(picks.size(), 1);
}

} // namespace
