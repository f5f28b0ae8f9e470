/*
 * Checks that Check_KCSS finds, for each line with a product, the given shop's stock record of the
 * line's variant. One table of cases runs for four document kinds, each time on a fresh grid
 * shaped for that kind, and compares the result, the message shown and the grid's revision. The
 * last test spoils the cache index of a line, to show that the product key decides.
 */
#include "documents/stockcheck.h"
#include "tests/documents/linefixture.h"

#include <gtest/gtest.h>

namespace {

class StockCheckTest : public LineFixture {};

// The lines of a document: product and variant, 0 for a blank row.
struct CheckCase {
    const char *name;
    std::int64_t shop;
    QList<std::pair<std::int64_t, std::int64_t>> lines;
    // The number of the line that fails, or 0 when the check passes: the shirt followed by the
    // scarf gives 2.
    int result;
    // Empty when no message may be shown.
    QString message;
};

TEST_F(StockCheckTest, EveryLineNeedsTheShopsRecordOfItsVariant) {
    // The shop's name follows this text. For a key that names no shop the name is empty, so the
    // closing bracket comes at once.
    const QString failed = QStringLiteral("||操作失败：店铺(");
    const CheckCase cases[] = {
        {"no lines", Here, {}, 0, {}},
        {"blank rows are passed over", Here, {{0, 0}, {0, ShirtM}}, 0, {}},
        {"every line has its record", Here, {{Shirt, ShirtM}, {0, 0}, {Shirt, ShirtL}, {NewCoat, NewCoatV}}, 0, {}},
        {"a product without records", Here, {{Shirt, ShirtM}, {Scarf, 21000051}}, 2, failed + "南门店)没有库存信息"},
        {"the shop's record lacks the second line's variant", There, {{Shirt, ShirtM}, {Shirt, ShirtL}}, 2,
         failed + "北门店)没有第 2 行商品店库存信息"},
        // The shop's key occurs only inside the other shop's record.
        {"digits inside another shop's record", Here, {{Belt, BeltV}}, 1, failed + "南门店)没有库存信息"},
        // The size key M occurs in the record, but as no variant's key.
        {"a key that is no variant's key", Here, {{Shirt, SizeM}}, 1, failed + "南门店)没有第 1 行商品店库存信息"},
        {"a line without its variant", Here, {{Shirt, 0}}, 1, failed + "南门店)没有第 1 行商品店库存信息"},
        {"a key that names no shop", 12345678, {{Shirt, ShirtM}}, 1, failed + ")没有库存信息"},
        {"a key of another code type", SizeM, {{Shirt, ShirtM}}, 1, failed + ")没有库存信息"},
        {"no shop at all", 0, {{Shirt, ShirtM}}, 1, failed + ")没有库存信息"},
        {"a removed product", Here, {{Gone, 21000091}}, 1, failed + "南门店)没有库存信息"},
    };
    for (const DocumentKind kind :
         {DocumentKind::StockTake, DocumentKind::StockOut, DocumentKind::Wholesale, DocumentKind::RetailSale}) {
        for (const CheckCase &c : cases) {
            GridModel lines;
            shape(lines, kind);
            for (const auto &[product, variant] : c.lines) {
                if (product == 0) {
                    lines.setRows(lines.rows() + 1);
                    // A variant key on a row without a product must not make it a line to be
                    // checked.
                    if (variant != 0)
                        lines.setTag(lines.rows() - 1, LineGrid::VariantKeyTag, NumberText(variant));
                } else {
                    addLine(lines, kind, product, variant);
                }
            }
            folder.clearMessages();
            // Read after the grid is filled, so that a later difference can only come from the
            // check.
            const auto revision = lines.revision();
            EXPECT_EQ(Check_KCSS(c.shop, lines), c.result) << c.name << " kind " << static_cast<int>(kind);
            EXPECT_EQ(folder.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
                << c.name;
            if (!c.message.isEmpty()) {
                EXPECT_EQ(folder.messages().front().second, QStringLiteral("h"));
            }
            EXPECT_EQ(lines.revision(), revision) << "nothing written";
        }
    }
}

TEST_F(StockCheckTest, ALineWhoseCacheIndexNoLongerHoldsItsProductIsCheckedByItsKey) {
    GridModel lines;
    shape(lines, DocumentKind::StockOut);
    const int r = addLine(lines, DocumentKind::StockOut, Shirt, ShirtM);
    // The index of a product without records, the key of the shirt.
    lines.setText(r, LineGrid::CacheIndex, NumberText(indexOf(Scarf)));
    EXPECT_EQ(Check_KCSS(Here, lines), 0);
    // An index far beyond the cached products must also fall back to the product key.
    lines.setText(r, LineGrid::CacheIndex, QStringLiteral("999999"));
    EXPECT_EQ(Check_KCSS(Here, lines), 0);
    EXPECT_TRUE(folder.messageTexts().isEmpty());
}

} // namespace
