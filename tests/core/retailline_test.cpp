#include "core/retailline.h"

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
}

} // namespace
