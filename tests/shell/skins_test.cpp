/*
 * Looks skin pictures up by index: the listed ones must have their expected sizes, two other
 * indexes must give a null picture, and a normal picture must differ from its hot partner.
 */
#include "shell/skins.h"

#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinPictureTest, EveryPictureTheWindowNamesHasItsSize) {
    EnsureApplication();
    struct Case {
        int index;
        QSize size;
    };
    const Case cases[] = {
        // Side bar, normal and hot.
        {2, {48, 68}}, {3, {48, 68}}, {4, {48, 68}}, {8, {48, 68}}, {19, {48, 68}}, {20, {48, 68}},
        {38, {48, 68}}, {43, {48, 68}}, {131, {48, 68}}, {132, {48, 68}}, {169, {48, 68}}, {173, {48, 68}},
        // Caption buttons.
        {60, {40, 19}}, {61, {40, 19}}, {64, {40, 19}}, {67, {40, 19}},
        // Arrow hint and the search bar's icons.
        {46, {27, 82}}, {45, {24, 24}}, {47, {24, 24}}, {128, {24, 24}}, {129, {24, 24}}, {171, {24, 24}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageButton(c.index).size(), c.size) << c.index;
    // The toolbar background keeps the toolbar's height.
    EXPECT_EQ(ImageButton(126).height(), 39);
    // These indexes must answer a null picture that a caller can test for.
    EXPECT_TRUE(ImageButton(0).isNull());
    EXPECT_TRUE(ImageButton(500).isNull());
}

TEST(SkinPictureTest, NormalAndHotPicturesDiffer) {
    EnsureApplication();
    // The hot picture has the index after its normal one, so 2 is compared with 3 and 60 with 61.
    for (const int normal : {2, 8, 38, 60, 62, 64, 66, 169})
        EXPECT_NE(ImageButton(normal).toImage(), ImageButton(normal + 1).toImage()) << normal;
}

} // namespace
