#include "core/vocabulary.h"
#include "documents/documentsearch.h"
#include "documents/lineentry.h"
#include "documents/documentpanel.h"
#include "documents/stocktakecounting.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/linefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/screen.h"

#include <QFrame>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr DocumentKind Take = DocumentKind::StockTake;
const QString Multi = StockTakeDisplay::MultiRow;
const QString Single = StockTakeDisplay::SingleRow;
const QString Other = QStringLiteral("采集条码导入");

// A counted row's look: its figures 库存数 to 盈亏金额, its result mark and
// the colour and size of its difference.
struct RowLook {
    QStringList figures;
    QString mark;
    QColor colour;
    double size;
    bool operator==(const RowLook &) const = default;
};
std::ostream &operator<<(std::ostream &out, const RowLook &look) {
    return out << look.figures.join(u'|').toStdString() << " mark " << look.mark.toStdString() << " "
               << look.colour.name().toStdString() << " " << look.size;
}

class StockTakeCountTest : public LineFixture {
protected:
    StockTakeCountTest() { shape(lines, Take); }

    RowLook look(int r) const {
        return {texts(lines, r, 9, 14), lines.tag(r, LineGrid::StockTakeDifference),
                lines.foreColour(r, LineGrid::StockTakeDifference), lines.fontSize(r, LineGrid::StockTakeDifference)};
    }
    int scan(const QString &method, const QString &code, std::int64_t shop = Here) {
        LineEntry entry([method] { return method; });
        const int row = entry.AddLineByBarcode(Take, lines, shop, code);
        current = entry.CurrentLineRow();
        return row;
    }
    // A row as the counting leaves it: product, variant, book stock, count, price.
    int row(std::int64_t product, std::int64_t variant, const QString &stock, const QString &counted,
            const QString &price) {
        const int r = addLine(lines, Take, product, variant);
        LineRow line(lines, Take, r);
        line.setStockText(stock);
        line.setCountedText(counted);
        line.setTagPriceText(price);
        return r;
    }

    GridModel lines;
    int current = 0;
};

TEST_F(StockTakeCountTest, MultiRowScansEachAddARowWithTheRunningTotalAndTheLastCarriesTheResult) {
    lines.setViewportSize(QSize(320, 1)); // a view too short for a row: the row scrolled to comes to the top
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(scan(Multi, QStringLiteral("6901")), i);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(look(1), (RowLook{{"2", "1", "1", "-1", "200", "-200"}, "0", BlackColour, 10.5}));
    EXPECT_EQ(look(2), (RowLook{{"2", "1", "2", "", "200", ""}, "0", BlackColour, 10.5}));
    EXPECT_EQ(look(3), (RowLook{{"2", "1", "3", "1", "200", "200"}, "1", DarkRedColour, 18}));
    EXPECT_EQ(lines.topRow(), 3);
    EXPECT_EQ(lines.activeRow(), 3);
    EXPECT_EQ(prompts, (QStringList{"done", "done", "done"}));
}

TEST_F(StockTakeCountTest, SingleRowKeepsOneRowPerVariantAndMovesItToTheBottom) {
    row(Trousers, TrousersV, "2", "1", "120");
    EXPECT_EQ(scan(Single, QStringLiteral("6901")), 2);
    EXPECT_EQ(scan(Single, QStringLiteral("6902")), 3);
    EXPECT_EQ(scan(Single, QStringLiteral("6901")), 3);
    EXPECT_EQ(scan(Single, QStringLiteral("6901B")), 3);
    ASSERT_EQ(lines.rows(), 4);
    EXPECT_EQ(ConstLineRow(lines, Take, 1).productKey(), Trousers);
    EXPECT_EQ(ConstLineRow(lines, Take, 2).variantKey(), ShirtL);
    EXPECT_EQ(ConstLineRow(lines, Take, 3).variantKey(), ShirtM);
    EXPECT_EQ(look(3), (RowLook{{"2", "3", "3", "1", "200", "200"}, "1", DarkRedColour, 18}));
    // Book stock 0: no stock shown, the whole count is the difference.
    EXPECT_EQ(look(2), (RowLook{{"", "1", "1", "1", "200", "200"}, "1", DarkRedColour, 18}));
}

TEST_F(StockTakeCountTest, TheShopsRecordGivesTheVariantItsStockAndPrice) {
    struct Case {
        const char *name;
        QString code;
        std::int64_t shop;
        std::int64_t variant;
        QString sizeName;
        RowLook look;
    };
    const Case cases[] = {
        {"the other shop's figures", "6901", There, ShirtM, "M", {{"5", "1", "1", "-4", "180", "-720"}, "1", DarkRedColour, 18}},
        // Book stock 1 and a price of 0: nothing left to show but the count.
        {"no difference, no price", "9002", Here, BagV, "M", {{"1", "1", "1", "", "", ""}, "1", BlackColour, 10.5}},
        {"a product without sizes", "69012", There, TrousersV, "", {{"2", "1", "1", "-1", "120", "-120"}, "1", DarkRedColour, 18}},
        // Two variants of the record carry the code: the first one counts.
        {"the first of two", "5001", Here, TwinA, "M", {{"1", "1", "1", "", "90", ""}, "1", BlackColour, 10.5}},
    };
    for (const Case &c : cases) {
        shape(lines, Take);
        lines.setRows(1);
        EXPECT_EQ(scan(Multi, c.code, c.shop), 1) << c.name;
        EXPECT_EQ(ConstLineRow(lines, Take, 1).variantKey(), c.variant) << c.name;
        EXPECT_EQ(ConstLineRow(lines, Take, 1).sizeName(), c.sizeName) << c.name;
        EXPECT_EQ(look(1), c.look) << c.name;
    }
}

TEST_F(StockTakeCountTest, AVariantTheShopsRecordDoesNotListIsNotCounted) {
    struct Case {
        const char *name;
        QString code;
        std::int64_t shop;
    };
    const Case cases[] = {
        {"the variant is missing from the record", "6902", There},
        {"no record of the shop", "69012", Here},
        {"the shop's key only inside another shop's record", "7701", Here},
        {"no shop of that key", "6901", 12345678},
    };
    for (const Case &c : cases) {
        prompts.clear();
        EXPECT_EQ(scan(Multi, c.code, c.shop), 0) << c.name;
        EXPECT_EQ(lines.rows(), 1) << c.name;
        EXPECT_EQ(current, 0) << c.name;
        EXPECT_EQ(prompts, QStringList{"not found"}) << c.name;
    }
    EXPECT_TRUE(folder.messageTexts().isEmpty()) << "the notice, not a modal message";
}

// Counting a variant whose all-products row is still uncounted: only the
// multi-row display's recount takes the row into the count.
TEST_F(StockTakeCountTest, OnlyTheMultiRowDisplayRecountsTheGroupAfterAScan) {
    for (const QString &method : {Multi, Other}) {
        lines.setRows(1);
        AddAllProducts_GridPD(lines, Here, {});
        const int blue = FindCountRow_GridPD(lines, NumberText(Shirt), NumberText(ShirtM));
        ASSERT_GT(blue, 0);
        const int counted = scan(method, QStringLiteral("6901"));
        EXPECT_EQ(ConstLineRow(lines, Take, blue).addedByAllProducts(), method != Multi) << method.toStdString();
        EXPECT_EQ(look(blue).mark, QStringLiteral("0")) << method.toStdString();
        EXPECT_EQ(look(counted), (RowLook{{"2", "1", "1", "-1", "200", "-200"}, "1", DarkRedColour, 18}))
            << method.toStdString();
    }
}

TEST_F(StockTakeCountTest, FindCountRowAnswersTheGroupsBottomRow) {
    row(Shirt, ShirtM, "2", "1", "200");
    row(Shirt, ShirtL, "0", "1", "200");
    row(Shirt, ShirtM, "2", "1", "200");
    EXPECT_EQ(FindCountRow_GridPD(lines, QStringLiteral("20000001"), QStringLiteral("21000011")), 3);
    EXPECT_EQ(FindCountRow_GridPD(lines, QStringLiteral("20000001"), QStringLiteral("21000012")), 2);
    EXPECT_EQ(FindCountRow_GridPD(lines, QStringLiteral("20000002"), QStringLiteral("21000011")), 0);
}

// The recount of one variant's group in the multi-row display.
TEST_F(StockTakeCountTest, TheGroupRecountRunsTotalsOverItsRowsAlone) {
    struct Case {
        const char *name;
        QList<QStringList> rows; // variant ("M" or "L"), book stock, count
        QList<RowLook> after;
    };
    const RowLook other{{"9", "7", "", "", "10", ""}, "", BlackColour, 10.5};
    const Case cases[] = {
        {"counts 2, 3 and none, book 4",
         {{"M", "4", "2"}, {"M", "4", "3"}, {"M", "4", ""}},
         {{{"4", "2", "2", "-2", "10", "-20"}, "0", BlackColour, 10.5},
          {{"4", "3", "5", "1", "10", "10"}, "0", BlackColour, 10.5},
          {{"4", "", "5", "1", "10", "10"}, "1", DarkRedColour, 18}}},
        {"another variant in between",
         {{"M", "4", "2"}, {"L", "9", "7"}, {"M", "4", "3"}},
         {{{"4", "2", "2", "-2", "10", "-20"}, "0", BlackColour, 10.5}, other,
          {{"4", "3", "5", "1", "10", "10"}, "1", DarkRedColour, 18}}},
        {"a count of -2 adds 2",
         {{"M", "4", "-2"}, {"M", "4", "1"}},
         {{{"4", "-2", "2", "-2", "10", "-20"}, "0", BlackColour, 10.5},
          {{"4", "1", "3", "-1", "10", "-10"}, "1", DarkRedColour, 18}}},
        {"the total equals the book stock",
         {{"M", "2", "1"}, {"M", "2", "1"}},
         {{{"2", "1", "1", "-1", "10", "-10"}, "0", BlackColour, 10.5}, {{"2", "1", "2", "", "10", ""}, "1", BlackColour, 10.5}}},
    };
    for (const Case &c : cases) {
        lines.setRows(1);
        for (const QStringList &r : c.rows) {
            const int added = row(Shirt, r[0] == "M" ? ShirtM : ShirtL, r[1], r[2], QStringLiteral("10"));
            // Old marks and colours the recount must replace.
            lines.setTag(added, LineGrid::StockTakeDifference, QStringLiteral("1"));
            lines.setForeColour(added, LineGrid::StockTakeDifference, DarkRedColour);
            lines.setFontSize(added, LineGrid::StockTakeDifference, 18);
        }
        for (int r = 1; r < lines.rows(); ++r)
            if (ConstLineRow(lines, Take, r).variantKey() == ShirtL) {
                lines.setTag(r, LineGrid::StockTakeDifference, QString());
                lines.setForeColour(r, LineGrid::StockTakeDifference, BlackColour);
                lines.setFontSize(r, LineGrid::StockTakeDifference, 10.5);
            }
        GridPD_FS2_UpdateData(lines, Multi, QStringLiteral("20000001"), QStringLiteral("21000011"), VariantKeyPlace::Tag);
        for (int r = 1; r < lines.rows(); ++r)
            EXPECT_EQ(look(r), c.after.value(r - 1)) << c.name << " row " << r;
    }
}

TEST_F(StockTakeCountTest, TheRecountKeepsToItsMethodAndItsKeyPlace) {
    const int a = row(Shirt, ShirtM, "4", "2", "10");
    const int b = row(Shirt, ShirtM, "4", "3", "10");
    LineRow(lines, Take, a).setAddedByAllProducts(true);
    // Another method changes nothing.
    for (const QString &method : {Single, Other, QString()})
        GridPD_FS2_UpdateData(lines, method, QStringLiteral("20000001"), QStringLiteral("21000011"), VariantKeyPlace::Tag);
    EXPECT_TRUE(lines.text(a, 11).isEmpty() && lines.text(b, 11).isEmpty());
    // The text place compares the size column's text; here it holds no key.
    GridPD_FS2_UpdateData(lines, Multi, QStringLiteral("20000001"), QStringLiteral("21000011"), VariantKeyPlace::Text);
    EXPECT_TRUE(lines.text(b, 11).isEmpty());
    lines.setText(a, LineGrid::Size, QStringLiteral("21000011"));
    lines.setText(b, LineGrid::Size, QStringLiteral("21000011"));
    GridPD_FS2_UpdateData(lines, Multi, QStringLiteral("20000001"), QStringLiteral("21000011"), VariantKeyPlace::Text);
    EXPECT_EQ(lines.text(b, 11), QStringLiteral("5"));
    EXPECT_FALSE(ConstLineRow(lines, Take, a).addedByAllProducts()) << "a recounted row is counted";
    // GridPD_Shuliang recounts the active row's group after a typed count.
    lines.setText(a, 10, QStringLiteral("7"));
    lines.setActiveCell(a, 10);
    GridPD_Shuliang(lines, Multi);
    EXPECT_EQ(lines.text(b, 11), QStringLiteral("10"));
    EXPECT_EQ(lines.text(b, 12), QStringLiteral("6"));
}

// The all-products toggle.
class AllProductsTest : public StockTakeCountTest {
protected:
    // The variants of the rows, in order, as "product/variant", the toggle's
    // rows marked with "*".
    QStringList rowsShown() const {
        QStringList out;
        for (int r = 1; r < lines.rows(); ++r) {
            const ConstLineRow line(lines, Take, r);
            out << QStringLiteral("%1/%2%3")
                       .arg(line.productKey() % 100)
                       .arg(line.variantKey() % 1000)
                       .arg(line.addedByAllProducts() ? "*" : "");
        }
        return out;
    }
};

TEST_F(AllProductsTest, AddsEveryStockedVariantWithoutARowThenRemovesThoseStillUncounted) {
    scan(Multi, QStringLiteral("6901")); // a counted shirt in M
    EXPECT_EQ(ToggleAllProducts_GridPD(lines, Multi, Here, {}), AllProductsPass::Added);
    // Products stocked here, the removed one left out; the shirt in M has its row.
    EXPECT_EQ(rowsShown(), (QStringList{"1/11", "1/12*", "3/31*", "4/41*", "7/71*", "10/101*", "10/102*"}));
    EXPECT_EQ(texts(lines, 2, 1, 8), (QStringList{"2", NumberText(Products()[indexOf(Shirt)].ID),
                                                   NumberText(indexOf(Shirt)), "20000001", "S-1", "衬衫", "L", "红色"}));
    EXPECT_EQ(look(2), (RowLook{{"", "", "", "", "200", ""}, "1", BlackColour, 10.5}));
    EXPECT_EQ(look(4), (RowLook{{"4", "", "", "-4", "360", "-1440"}, "1", DarkRedColour, 18}));
    EXPECT_TRUE(lines.bold(4, LineGrid::StockTakeDifference));
    EXPECT_EQ(lines.foreColour(4, LineGrid::StyleNo), BlueColour);
    EXPECT_EQ(lines.foreColour(4, LineGrid::Colour), BlueColour);
    EXPECT_EQ(lines.foreColour(4, 9), BlackColour);

    // Counting a blue variant takes its row into the count; the next press
    // removes only the uncounted ones.
    scan(Multi, QStringLiteral("7001"));
    EXPECT_EQ(ToggleAllProducts_GridPD(lines, Multi, Here, {}), AllProductsPass::Removed);
    EXPECT_EQ(rowsShown(), (QStringList{"1/11", "4/41", "4/41"}));
    EXPECT_EQ(look(2).mark, QStringLiteral("0"));
    EXPECT_EQ(look(3), (RowLook{{"4", "1", "1", "-3", "360", "-1080"}, "1", DarkRedColour, 18}));
    // With none left, it adds again, skipping every variant with a row.
    EXPECT_EQ(ToggleAllProducts_GridPD(lines, Multi, Here, {}), AllProductsPass::Added);
    EXPECT_EQ(rowsShown(), (QStringList{"1/11", "4/41", "4/41", "1/12*", "3/31*", "7/71*", "10/101*", "10/102*"}));
}

// Odd figures in the shop's records come out of the pass as they did when
// each row made its own texts: the rows that share a product, a name or a
// figure show the same as the rows that do not.
TEST_F(AllProductsTest, OddFiguresShowAsEveryRowWouldMakeThem) {
    constexpr std::int64_t Odd = 20000011;
    constexpr std::int64_t Odd2 = 20000012;
    const QList<Variant> odd{{SizeM, Red, "8101", "8101", 21000111, "2.5"},
                             {SizeL, Red, "8102", "8102", 21000112, "-3"},
                             {AllKey, Blue, "8103", "8103", 21000113, "123456789012"},
                             {SizeM, Blue, "8104", "8104", 21000114, "2.5"},
                             {SizeL, Blue, "8105", "8105", 21000115, ""},
                             {AllKey, Red, "8106", "8106", 21000116, "abc"}};
    const QList<Variant> odd2{{SizeM, Red, "8201", "8201", 21000121, "2.5"},
                              {SizeL, Red, "8202", "8202", 21000122, "-3"},
                              {SizeM, Blue, "8203", "8203", 21000123, "0.5"}};
    product(Odd, "O-1", "=怪\t款", 0, 0.1, odd, entry(Here, 0, 0.1, odd));
    product(Odd2, "O-2", "怪款二", 0, 45.6, odd2, entry(Here, 0, 45.6, odd2));
    Load_ZLCPCache();
    AddAllProducts_GridPD(lines, Here, {});
    struct Expected {
        std::int64_t product;
        QStringList cells; // columns 5 to 8, then the figures 9 to 14
    };
    const QString all = Get_ZLK1Name(SizeCodeType, AllKey);
    const Expected expected[] = {
        {Odd, {"O-1", "=怪\t款", "M", "红色", "2.5", "", "", "-2.5", "0.1", "-0.25"}},
        {Odd, {"O-1", "=怪\t款", "L", "红色", "-3", "", "", "3", "0.1", "0.3"}},
        {Odd, {"O-1", "=怪\t款", all, "蓝色", "123456789012", "", "", "-123456789012", "0.1", "-12345679085.17"}},
        {Odd, {"O-1", "=怪\t款", "M", "蓝色", "2.5", "", "", "-2.5", "0.1", "-0.25"}},
        {Odd, {"O-1", "=怪\t款", "L", "蓝色", "", "", "", "", "0.1", ""}},
        {Odd, {"O-1", "=怪\t款", all, "红色", "", "", "", "", "0.1", ""}},
        {Odd2, {"O-2", "怪款二", "M", "红色", "2.5", "", "", "-2.5", "45.6", "-114"}},
        {Odd2, {"O-2", "怪款二", "L", "红色", "-3", "", "", "3", "45.6", "136.8"}},
        {Odd2, {"O-2", "怪款二", "M", "蓝色", "0.5", "", "", "-0.5", "45.6", "-22.8"}},
    };
    std::size_t next = 0;
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow line(lines, Take, r);
        if (line.productKey() != Odd && line.productKey() != Odd2)
            continue;
        ASSERT_LT(next, std::size(expected));
        const Expected &e = expected[next++];
        SCOPED_TRACE(r);
        EXPECT_EQ(line.productKey(), e.product);
        EXPECT_EQ(lines.text(r, 1), NumberText(r));
        EXPECT_EQ(texts(lines, r, 2, 4), (QStringList{NumberText(Products()[indexOf(e.product)].ID),
                                                      NumberText(indexOf(e.product)), NumberText(e.product)}));
        EXPECT_EQ(texts(lines, r, 5, 14), e.cells);
    }
    EXPECT_EQ(next, std::size(expected));
}

TEST_F(AllProductsTest, RemovingRecountsWhatRemainsOfTheirVariants) {
    // A counted row above a blue one of the same variant that was added
    // under another method: the blue one carried the result.
    const int counted = row(Shirt, ShirtM, "2", "1", "200");
    AddAllProducts_GridPD(lines, Here, {});
    const int blue = lines.rows();
    lines.setRows(blue + 1);
    LineRow line(lines, Take, blue);
    line.setProduct(Products()[indexOf(Shirt)].ID, indexOf(Shirt), Shirt, "S-1", "衬衫");
    line.setVariant("M", "红色", NumberText(ShirtM));
    line.setAddedByAllProducts(true);
    lines.setTag(counted, LineGrid::StockTakeDifference, QStringLiteral("0"));
    RemoveAllProducts_GridPD(lines, Multi, {});
    EXPECT_EQ(rowsShown(), QStringList{"1/11"});
    EXPECT_EQ(look(1), (RowLook{{"2", "1", "1", "-1", "200", "-200"}, "1", DarkRedColour, 18}));
}

TEST_F(AllProductsTest, AShopWithoutRecordsAddsNothingButShowsItsProgress) {
    QStringList calls;
    PassProgress progress;
    progress.start = [&](std::int64_t maximum) { calls << QStringLiteral("start %1").arg(maximum); };
    progress.step = [&](std::int64_t) {};
    progress.finish = [&] { calls << QStringLiteral("finish"); };
    EXPECT_EQ(ToggleAllProducts_GridPD(lines, Multi, 12345678, progress), AllProductsPass::Added);
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("start %1").arg(Products().count()), "finish"}));
    // Removing from a grid without lines shows nothing.
    calls.clear();
    RemoveAllProducts_GridPD(lines, Multi, progress);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(AllProductsTest, ThePassesReportOncePerWholePercent) {
    // Enough products for the steps to be fewer than the products.
    for (int i = 0; i < 250; ++i) {
        const Variant v{SizeM, Red, QStringLiteral("X%1").arg(i), QStringLiteral("X%1").arg(i), 22000000 + i, "1"};
        product(23000000 + i, QStringLiteral("X-%1").arg(i), QStringLiteral("批量"), 1, 2, {v}, entry(Here, 1, 2, {v}));
    }
    Load_ZLCPCache();
    for (const bool adding : {true, false}) {
        const int linesBefore = lines.rows() - 1;
        std::int64_t maximum = 0;
        QList<std::int64_t> steps;
        PassProgress progress;
        progress.start = [&](std::int64_t m) { maximum = m; };
        progress.step = [&](std::int64_t value) { steps << value; };
        ToggleAllProducts_GridPD(lines, Multi, Here, progress);
        EXPECT_EQ(maximum, adding ? Products().count() : linesBefore) << adding;
        // The add pass walks the products one by one: a step for each
        // percent; the remove pass takes runs of rows at once.
        if (adding) {
            EXPECT_EQ(steps.size(), 100);
        }
        EXPECT_LE(steps.size(), 100) << adding;
        EXPECT_EQ(steps.value(steps.size() - 1), maximum) << adding;
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << adding;
    }
    EXPECT_EQ(lines.rows(), 1);
}

// The button's pass on the stock-take screen.
TEST_F(AllProductsTest, TheScreensPassRefusesASecondStartAndTakesNoInputUntilItEnds) {
    EntryPointRecorder recorder;
    recorder.standIn();
    TestScreenHost host;
    StockTakePanel panel(host);
    QFrame *frame = host.frame(QStringLiteral("FrmPD"));
    ASSERT_NE(frame, nullptr);
    // The screen open on the shown window, the progress frame hidden.
    panel.build(host, true);
    host.FrmPB()->hide();
    frame->show();
    ASSERT_TRUE(ShowLaidOut(host));
    CommandButton *all = panel.panel().button(PanelPart::AllProducts);
    ASSERT_TRUE(Reachable(all));
    bool during = false;
    bool blocked = false;
    bool frameEnabled = true;
    bool progressShown = false;
    // Looked at while the pass lets the window's events run.
    QTimer::singleShot(0, [&] {
        during = panel.allProductsRunning();
        blocked = InputBlocked();
        frameEnabled = frame->isEnabled();
        progressShown = host.FrmPB()->isVisible();
        QTest::mouseClick(all, Qt::LeftButton); // the button is off meanwhile
        panel.butPD_AllCP_Click();              // and a second start refused
    });
    QTest::mouseClick(all, Qt::LeftButton); // no shop chosen: this shop is counted
    EXPECT_TRUE(during);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(host.PB1()->maximum(), Products().count());
    EXPECT_EQ(panel.LineModel().rows(), 1 + 7) << "one pass only";
    EXPECT_FALSE(panel.allProductsRunning());
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(host.FrmPB()->isVisible());
    // The closing step: the totals of the rows, the document stored.
    EXPECT_EQ(panel.TotalsModel().text(0, 1), QStringLiteral("7"));
    const std::optional<TempDocument> stored = ReadTempDocument(DocumentKind::StockTake);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.size(), 7);
    EXPECT_EQ(recorder.calls.count(QStringLiteral("ResetSearchBox ")), 1) << recorder.calls.join(u',').toStdString();
}

} // namespace
