#include "core/modewords.h"
#include "core/notices.h"
#include "core/vocabulary.h"
#include "sales/tillscan.h"
#include "tests/sales/tilllinesfixture.h"
#include "tests/support/programstate.h"
#include "ui/entrypoints/common.h"
#include "ui/entrypoints/documents.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A code at the till in one pass: line entry (stood in for here) answers
// the new line, the till prices and writes it.
class TillScanTest : public TillLinesFixture {
protected:
    TillScanTest() {
        SetEditMode(QString());
        SetNoticeSink({[this](int, const QString &text) { notices << QStringLiteral("show ") + text; },
                       [this](const QString &text) { notices << QStringLiteral("hide ") + text; }});
        // Only "B" is carried: the special-price product's M red variant.
        DocumentsEntry().TillLineOf = [this](std::int64_t shop, const QString &code) -> std::optional<RetailLineWrite> {
            asked << QStringLiteral("%1 %2 %3").arg(shop).arg(code, EditMode);
            if (code != QStringLiteral("B"))
                return std::nullopt;
            RetailLineWrite line;
            line.productIndex = index("B");
            line.sizeKey = SizeM;
            line.colourKey = Red;
            line.tagPrice = QStringLiteral("99");
            line.stock = QStringLiteral("5");
            line.variantKey = QStringLiteral("13000001");
            return line;
        };
    }
    ~TillScanTest() override {
        DocumentsEntry().TillLineOf.reset();
        SetNoticeSink({});
        SetEditMode(QString());
    }
    // The member's pricing, logging each call with the mode word it ran under.
    RetailPricer loggedPricing() {
        return [this](int i, const QString &tag) {
            priced << QStringLiteral("%1 %2 %3").arg(i).arg(tag, EditMode);
            return GetRetailPrice(i, tag, Member, Today());
        };
    }
    QStringList asked, priced, notices;
};

TEST_F(TillScanTest, AFoundCodeIsPricedForTheMemberAndWrittenAsANewLineEachScan) {
    RetailLedger ledger;
    const int before = lines.rows();
    ASSERT_TRUE(ScanIntoRetailLines(lines, QStringLiteral("B"), loggedPricing(), &ledger));
    ASSERT_TRUE(ScanIntoRetailLines(lines, QStringLiteral("B"), loggedPricing(), &ledger));

    const QString scanning = LineCommand::Scan;
    EXPECT_EQ(asked, (QStringList{"0 B " + scanning, "0 B " + scanning}));
    const QString price = NumberText(index("B")) + QStringLiteral(" 99 ") + scanning;
    EXPECT_EQ(priced, (QStringList{price, price}));
    EXPECT_EQ(EditMode, QString()) << "the scan's mode word is put back";

    ASSERT_EQ(lines.rows(), before + 2) << "every scan is a line of its own";
    const QString memberPrice = GetRetailPrice(index("B"), QStringLiteral("99"), Member, Today()).price;
    for (const int row : {lines.rows() - 2, lines.rows() - 1}) {
        EXPECT_EQ(line(row).styleName(), QStringLiteral("B"));
        EXPECT_EQ(line(row).priceText(), memberPrice);
        EXPECT_EQ(line(row).stockText(), QStringLiteral("5"));
        EXPECT_EQ(line(row).variantKeyText(), QStringLiteral("13000001"));
    }
    EXPECT_EQ(lines.activeRow(), lines.rows() - 1);
    EXPECT_EQ(ledger.sums(lines), SumRetailLines(lines)) << "the ledger kept along";
    // Each written line takes a stale not-found notice away.
    EXPECT_EQ(notices, (QStringList{"hide " + ProductNotFoundNotice, "hide " + ProductNotFoundNotice}));
}

// Nothing written: a code nothing carries (line entry's notice stays), or
// lines the writer cannot take a line into (not even a caption row).
TEST_F(TillScanTest, NothingWrittenLeavesTheLinesAndTheNoticeAsTheyAre) {
    struct Case {
        const char *name;
        const char *code;
        bool shaped;
        QStringList priced;
    };
    const QString price = NumberText(index("B")) + QStringLiteral(" 99 ") + LineCommand::Scan;
    for (const Case &c : {Case{"not carried", "X", true, {}}, Case{"no rows at all", "B", false, {price}}}) {
        SCOPED_TRACE(c.name);
        priced.clear();
        notices.clear();
        GridModel unshaped;
        unshaped.setRows(0);
        GridModel &into = c.shaped ? lines : unshaped;
        const int before = into.rows();
        EXPECT_FALSE(ScanIntoRetailLines(into, QString::fromLatin1(c.code), loggedPricing()));
        EXPECT_EQ(into.rows(), before);
        EXPECT_EQ(priced, c.priced);
        EXPECT_TRUE(notices.isEmpty());
    }
}

} // namespace
