/*
 * Checks that ReadDocumentDraft turns a line grid, a totals grid, a header and the options into a
 * draft that no longer depends on them. FillGrid writes the same line for every kind, the test
 * builds the expected draft by hand, and describe turns lines into text so that a mismatch can be
 * read. A last test pins which document kind each save operation writes.
 */
#include "core/documentdraft.h"

#include "core/linerow.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

// A kind's line grid with a caption row, one filled line and one empty row.
void FillGrid(GridModel &grid, DocumentKind kind) {
    grid.setCols(LineColumnsOf(kind).columnCount);
    grid.setRows(3);
    // Every setter is called for every kind, even for figures its grid has no column for; those
    // are expected to read back as zero. Row 2 is left untouched to serve as the empty row.
    LineRow line(grid, kind, 1);
    // The comma, the line break and the quotes in the name must come through the draft unchanged.
    line.setProduct(11000020, 4, 11000021, QStringLiteral("A-01"), QStringLiteral("长袖,衬衫\n\"x\""));
    line.setVariant(QStringLiteral("M"), QStringLiteral("红"), QStringLiteral("11000101"));
    line.setQuantityText(QStringLiteral("3/5"));
    line.setStockText(QStringLiteral("7"));
    line.setTagPriceText(QStringLiteral("99"));
    line.setDiscountText(QStringLiteral("0.80"));
    line.setPriceText(QStringLiteral("79.2"));
    line.setMemberPriceText(QStringLiteral("88"));
    line.setSpecialPriceText(QStringLiteral("66"));
    line.setAmountText(QStringLiteral("237.6"));
    line.setCountedText(QStringLiteral("2"));
    line.setCountedTotalText(QStringLiteral("9"));
    line.setDifferenceText(QStringLiteral("-1"));
    line.setGroupMarkText(QStringLiteral("1"));
    if (kind == DocumentKind::RetailSale)
        line.setRetailKind(RetailLineKind::PointsExchange);
}

// A line as one readable text, so that a difference names its field.
std::string describe(const DraftLine &l) {
    QStringList figures{QString::number(l.row), QString::number(l.cacheIndex), l.styleName, QString::number(l.variantKey)};
    // Seventeen significant digits are enough to tell any two different doubles apart, so texts
    // that match mean equal figures.
    for (const double figure : {l.quantity, l.stock, l.tagPrice, l.discount, l.price, l.memberPrice, l.specialPrice,
                                l.amount, l.counted, l.countedTotal, l.difference})
        figures << QString::number(figure, 'g', 17);
    return (figures << QString::number(l.groupEnd) << QString::number(static_cast<int>(l.retailKind)))
        .join(u'|')
        .toStdString();
}

TEST(DocumentDraftTest, ReadFromTheGridEqualsTheDraftFilledByHand) {
    // Which figures each kind's grid has: the others read as empty.
    const struct {
        DocumentKind kind;
        bool discountAndPrice, memberPrices, counting;
    } cases[] = {
        {DocumentKind::StockTake, false, false, true},  {DocumentKind::StockIn, false, false, false},
        {DocumentKind::StockOut, false, false, false},  {DocumentKind::Wholesale, true, false, false},
        {DocumentKind::Purchase, true, false, false},   {DocumentKind::RetailSale, true, true, false},
    };
    PlainOptions options;
    options.setChecked(OptionCheck::RetailReturnDirectIn, true);
    options.setChecked(OptionCheck::GiftIntoDeposit, true);

    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GridModel grid;
        FillGrid(grid, c.kind);
        GridModel totals;
        // Column 0 is left unset, and the draft must still hold an empty text for it: the list has
        // one entry for each column, so positions stay the same.
        totals.setCols(3);
        totals.setRows(1);
        totals.setText(0, 1, QStringLiteral("2"));
        totals.setText(0, 2, QStringLiteral("盈亏数量 = 5"));

        DocumentHeader header;
        header.date.caption = QStringLiteral("2026-12-16  星期三");
        header.employee.tag = QStringLiteral("10000004");
        header.employee.caption = QStringLiteral("小王");
        header.number = QStringLiteral("XS0001");

        DocumentDraft expected;
        expected.operation = c.kind == DocumentKind::RetailSale ? SaveOperation::RetailSale : SaveOperation::Document;
        expected.kind = c.kind;
        expected.header = header;
        // The header's caption also carries the weekday; the draft's own date keeps only the part
        // before it.
        expected.date = QStringLiteral("2026-12-16");
        expected.totals = QStringList{QString(), QStringLiteral("2"), QStringLiteral("盈亏数量 = 5")};
        expected.options.retailReturnDirectIn = true;
        expected.options.giftIntoDeposit = true;
        DraftLine line;
        line.row = 1;
        line.cacheIndex = 4;
        line.styleName = QStringLiteral("长袖,衬衫\n\"x\"");
        line.variantKey = 11000101;
        line.quantity = 3; // "3/5": 3 received of 5
        line.stock = 7;
        line.tagPrice = 99;
        line.amount = 237.6;
        // For the other kinds these fields stay at their defaults, although FillGrid tried to set
        // them.
        if (c.discountAndPrice) {
            line.discount = 0.8;
            line.price = 79.2;
        }
        if (c.memberPrices) {
            line.memberPrice = 88;
            line.specialPrice = 66;
            line.retailKind = RetailLineKind::PointsExchange;
        }
        // The difference must be assigned before the quantity is taken from it: the 3 read from
        // "3/5" gives way to -1.
        if (c.counting) {
            line.counted = 2;
            line.countedTotal = 9;
            line.difference = -1;
            line.groupEnd = true;
            line.quantity = line.difference; // a stock-take moves by its difference
        }
        // An empty row is not skipped. It becomes a line with its row number and otherwise default
        // values, so the grid's two rows below the caption give two lines.
        DraftLine empty;
        empty.row = 2;
        expected.lines = {line, empty};

        const DocumentDraft read = ReadDocumentDraft(c.kind, grid, &totals, header, options);
        // The loop indexes both lists, so a difference in length has to end the test here.
        ASSERT_EQ(read.lines.size(), expected.lines.size());
        for (qsizetype i = 0; i < read.lines.size(); ++i)
            EXPECT_EQ(describe(read.lines[i]), describe(expected.lines[i]));
        // The whole comparison also covers what describe leaves out, such as the header, totals
        // and options.
        EXPECT_EQ(read, expected);
    }
}

// A null totals grid is allowed and gives an empty list. The inner block changes the grid and then
// destroys it, so the checks after it hold only if the draft has its own copies.
TEST(DocumentDraftTest, TheTillHasNoTotalsGridAndTheDraftOutlivesTheGrid) {
    DocumentDraft draft;
    {
        GridModel grid;
        FillGrid(grid, DocumentKind::RetailSale);
        draft = ReadDocumentDraft(DocumentKind::RetailSale, grid, nullptr, DocumentHeader{}, PlainOptions{});
        // A change after the read is not the draft's business.
        LineRow(grid, DocumentKind::RetailSale, 1).setQuantityText(QStringLiteral("9"));
    }
    EXPECT_TRUE(draft.totals.isEmpty());
    ASSERT_EQ(draft.lines.size(), 2);
    EXPECT_EQ(draft.lines[0].quantity, 3);
    // A header without a date caption gives an empty date, not today's.
    EXPECT_EQ(draft.date, "");
}

// The document kind passed in counts only for Document and Settlement. The other operations have a
// fixed kind, and they are given StockTake here because none of them may return it: a result of
// StockTake would show that the argument had leaked through.
TEST(DocumentDraftTest, EachOperationWritesItsKind) {
    const struct {
        SaveOperation operation;
        DocumentKind documentKind;
        DocumentKind written;
    } cases[] = {
        {SaveOperation::Document, DocumentKind::StockOut, DocumentKind::StockOut},
        {SaveOperation::RetailSale, DocumentKind::StockTake, DocumentKind::RetailSale},
        {SaveOperation::SaleReversal, DocumentKind::StockTake, DocumentKind::RetailSale},
        {SaveOperation::WholesaleReversal, DocumentKind::StockTake, DocumentKind::Wholesale},
        {SaveOperation::MemberRecharge, DocumentKind::StockTake, DocumentKind::MemberAccount},
        {SaveOperation::MemberWithdrawal, DocumentKind::StockTake, DocumentKind::MemberAccount},
        {SaveOperation::BalanceEdit, DocumentKind::StockTake, DocumentKind::MemberAccount},
        {SaveOperation::PointsEdit, DocumentKind::StockTake, DocumentKind::MemberAccount},
        {SaveOperation::Settlement, DocumentKind::Purchase, DocumentKind::Purchase},
        {SaveOperation::SundryEntry, DocumentKind::StockTake, DocumentKind::SundryPayment},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocumentKindOfOperation(c.operation, c.documentKind), c.written) << static_cast<int>(c.operation);
}

} // namespace
