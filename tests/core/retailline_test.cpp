#include "core/retailline.h"

#include <iterator>
#include <gtest/gtest.h>

namespace {

TEST(DiscountOfRateTest, ADiscountKeepsOneDecimalOfTheRateCut) {
    const struct {
        double rate;
        const char *discount;
    } cases[] = {{0.85, "0.80"}, {0.9, "0.90"}, {1, "1.00"}, {0.05, "0.00"}, {0.797979, "0.70"},
                 {1.2, "1.00"},  {12, "1.00"},  {0, "0.00"}, {0.999, "0.90"}};
    for (const auto &c : cases)
        EXPECT_EQ(DiscountOfRate(c.rate), QString::fromLatin1(c.discount)) << c.rate;
    // Asked again in other orders, between other rates, as a sale asks: a
    // remembered answer is always the rate's own.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto &c = cases[round == 1 ? std::size(cases) - 1 - i : (i * 5 + round) % std::size(cases)];
            EXPECT_EQ(DiscountOfRate(c.rate), QString::fromLatin1(c.discount)) << c.rate << " round " << round;
            EXPECT_EQ(DiscountOfRate(0.85), QStringLiteral("0.80"));
        }
}

} // namespace
