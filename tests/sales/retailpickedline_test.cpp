/*
 * Turns the product and variant picked in the product window into a line for the till, and checks
 * what is handed on. The writer's two functions are replaced by recorders: one notes the price
 * request, the other stores the finished line, so the grid itself is never filled. A pick goes in
 * with a sale header, and the tests read the row, the variant's keys, the stock and the price text
 * that come out.
 */
#include "sales/retailpickedline.h"

#include "tests/documents/linefixture.h"

#include <gtest/gtest.h>

namespace {

// The till's pick: the chosen variant of the till shop's record, priced
// and written through the till's own pricer and line writer.
class RetailPickedLineTest : public LineFixture {
protected:
    RetailPickedLineTest() {
        shape(lines, DocumentKind::RetailSale);
        // Notes the index and tag price it was asked for and returns the tag price unchanged at
        // 1.00.
        writer.price = [this](int index, const QString &tagPrice) {
            priced << QStringLiteral("%1 %2").arg(index).arg(tagPrice);
            return RetailPrice{QStringLiteral("1.00"), tagPrice, {}, {}};
        };
        writer.write = [this](GridModel &, const RetailLineWrite &line) { written.append(line); };
    }
    // The active variant counts from 1, and 0 means none chosen. The variants are blank entries
    // where only their number matters; sizes and stock come from the shop's record.
    ProductPick pickOf(const QString &command, std::int64_t product, int variants, int active, bool shown = true) {
        ProductPick pick;
        pick.kind = DocumentKind::RetailSale;
        pick.command = command;
        pick.productIndex = indexOf(product);
        for (int i = 0; i < variants; ++i)
            pick.variants.append(PickedVariant{});
        pick.activeVariant = active;
        pick.matrixShown = shown;
        return pick;
    }

    GridModel lines;
    DocumentHeader header;
    RetailLineWriter writer;
    QStringList priced;
    QList<RetailLineWrite> written;
};

TEST_F(RetailPickedLineTest, TheChosenVariantOfTheTillShopIsPricedAndWritten) {
    header.shop.tag = QString::number(Here);
    EXPECT_EQ(AddPickedLine_GridLS(pickOf(LineCommand::New, Shirt, 2, 2), lines, header, writer),
              PickWriteResult::Written);
    ASSERT_EQ(written.size(), 1);
    const RetailLineWrite &line = written[0];
    // Row 0 tells the line writer to add a new line.
    EXPECT_EQ(line.row, 0);
    EXPECT_EQ(line.sizeKey, SizeL);
    EXPECT_EQ(line.colourKey, Red);
    EXPECT_EQ(line.variantKey, QString::number(ShirtL));
    EXPECT_EQ(line.stock, "0");
    EXPECT_EQ(line.tagPrice, "200"); // the shop's selling price
    EXPECT_EQ(priced, QStringList{QStringLiteral("%1 200").arg(indexOf(Shirt))});
    EXPECT_EQ(prompts, QStringList{"done"});
}

TEST_F(RetailPickedLineTest, AnUnknownShopIsThisShopAndAModifyRewritesTheActiveLine) {
    header.shop.tag = QStringLiteral("123");
    lines.setRows(3);
    lines.setActiveCell(2, 1);
    AddPickedLine_GridLS(pickOf(LineCommand::Modify, Shirt, 1, 0), lines, header, writer);
    ASSERT_EQ(written.size(), 1);
    // A modify aims at the grid's active row, set to 2 above. With a single variant no choice is
    // needed, so active 0 still yields size M.
    EXPECT_EQ(written[0].row, 2);
    EXPECT_EQ(written[0].sizeKey, SizeM);
    EXPECT_EQ(written[0].stock, "2");
}

TEST_F(RetailPickedLineTest, SeveralVariantsWaitForAChoiceUnlessTheMatrixIsHidden) {
    header.shop.tag = QString::number(Here);
    EXPECT_EQ(AddPickedLine_GridLS(pickOf(LineCommand::New, Shirt, 2, 0), lines, header, writer),
              PickWriteResult::NotTaken);
    EXPECT_EQ(folder.messageTexts(), QStringList{"||请 选 择 一 行 记 录"});
    EXPECT_TRUE(written.isEmpty());
    // With the matrix hidden nobody can choose, so the first variant is taken.
    AddPickedLine_GridLS(pickOf(LineCommand::Scan, Shirt, 2, 0, false), lines, header, writer);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].sizeKey, SizeM);
    // A variant row the shop's record lacks writes nothing.
    AddPickedLine_GridLS(pickOf(LineCommand::New, Shirt, 3, 3), lines, header, writer);
    // Still 1, the line from the scan before.
    EXPECT_EQ(written.size(), 1);
}

} // namespace
