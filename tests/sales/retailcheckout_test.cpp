/*
 * Pins down when a retail sale may be checked out: which refusal CheckCheckout returns for a grid,
 * a header and the options, and the hint CheckoutRefusalText gives for it. A case builds a fresh
 * Lines grid, sets the member tag and the two shortage flags in the header, ticks the top-up
 * options and compares the refusal. Where several reasons hold at once, the expected value fixes
 * which comes first.
 */
#include "sales/retailcheckout.h"

#include "core/linerow.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

constexpr DocumentKind Till = DocumentKind::RetailSale;
using K = RetailLineKind;
using R = CheckoutRefusal;

// A grid of the till's columns holding lines of the kinds given, in order.
struct Lines : GridModel {
    // Row 0 is the caption and each kind appends one row, so {Normal, nullopt, GiftMoney} gives
    // rows 1 to 3 with row 2 left blank.
    explicit Lines(std::initializer_list<std::optional<K>> kinds) {
        setCols(LineColumnsOf(Till).columnCount);
        setRows(1);
        for (const std::optional<K> &kind : kinds) {
            setRows(rows() + 1);
            if (!kind) // the separator
                continue;
            LineRow line(*this, Till, rows() - 1);
            line.setProduct(1, 1, 12000001, QStringLiteral("A"), QStringLiteral("衬衫"));
            line.setRetailKind(*kind);
        }
    }
};

TEST(CheckoutGateTest, TheRefusalsComeInTheirOrder) {
    const struct {
        const char *name;
        // Brace-initialising cases keeps the arrays behind these lists alive as long as cases
        // itself; a list assigned later would dangle.
        std::initializer_list<std::optional<K>> lines;
        bool member;
        bool pointsRed, giftRed;
        bool pointsTopUp, giftTopUp;
        R refusal;
    } cases[] = {
        {"EmptyEvenWithThePointsRed", {}, false, true, true, false, false, R::NoGoods},
        {"OnlyASeparatorIsNoGoods", {std::nullopt}, true, false, false, false, false, R::NoGoods},
        {"PointsShort", {K::Normal}, true, true, false, false, false, R::PointsShort},
        {"PointsShortBeforeGiftShort", {K::Normal}, true, true, true, false, false, R::PointsShort},
        {"PointsShortToppedUpInMoney", {K::Normal}, true, true, false, true, false, R::None},
        {"GiftShort", {K::Normal}, true, false, true, true, false, R::GiftShort},
        {"GiftShortToppedUpInMoney", {K::Normal}, true, false, true, false, true, R::None},
        {"PointsLinesWithoutAMember", {std::nullopt, K::PointsExchange}, false, false, false, false, false, R::NoMember},
        {"GiftLinesWithoutAMember", {K::Normal, std::nullopt, K::GiftMoney}, false, false, false, false, false,
         R::NoMember},
        {"ShortBeforeNoMember", {std::nullopt, K::PointsExchange}, false, true, false, false, false, R::PointsShort},
        {"PointsLinesWithAMember", {std::nullopt, K::PointsExchange}, true, false, false, false, false, R::None},
        {"MoneyLinesWithoutAMember", {K::Normal, K::SpecialPrice}, false, false, false, false, false, R::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines(c.lines);
        DocumentHeader header;
        // The tag "0" stands for a sale without a member.
        header.party.tag = c.member ? QStringLiteral("11500001") : QStringLiteral("0");
        header.till.pointsShort = c.pointsRed;
        header.till.giftShort = c.giftRed;
        PlainOptions options;
        // A top-up option lifts its own shortage only: the GiftShort case has the points option
        // ticked and is still refused.
        options.setChecked(OptionCheck::PointsShortfallTopUp, c.pointsTopUp);
        options.setChecked(OptionCheck::GiftShortfallTopUp, c.giftTopUp);
        EXPECT_EQ(CheckCheckout(lines, header, options), c.refusal);
    }
}

// The blanks between the characters and the leading bars are part of the compared text.
TEST(CheckoutGateTest, EachRefusalHasItsHint) {
    EXPECT_EQ(CheckoutRefusalText(R::NoGoods), "||没 有 商 品，不 能 结 算。");
    EXPECT_EQ(CheckoutRefusalText(R::PointsShort), "||积 分 余 额 不 够，不 能 结 算。");
    EXPECT_EQ(CheckoutRefusalText(R::GiftShort), "||赠 送 余 额 不 够，不 能 结 算。");
    EXPECT_EQ(CheckoutRefusalText(R::NoMember), "||没 有 选 择 会 员，不 能 结 算。");
    EXPECT_EQ(CheckoutRefusalText(R::None), "");
}

} // namespace
