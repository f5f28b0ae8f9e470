/*
 * Checks twip arithmetic for captions and pointers, and the conversion of stored values to whole
 * numbers, without creating a widget. Tables of named cases feed parameterised tests that compare
 * one call with a worked result. Together they fix the rounding of halves to the even number, the
 * clamping at zero, the inclusive edges and the stored values that give no number.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QVariantList>

#include "controls/common/controlgeometry.h"
#include "controls/common/storedproperty.h"

namespace {

struct CentringCase {
    const char *name;
    QSize control;
    QSize label;
    QPoint expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type.
void PrintTo(const CentringCase &c, std::ostream *out) { *out << c.name; }

class CaptionCentring : public testing::TestWithParam<CentringCase> {};

TEST_P(CaptionCentring, PlacesTheCaptionCorner) {
    const CentringCase &c = GetParam();
    // Each axis gets half the spare room: (1200 - 495) / 2 = 352.5 becomes 352, while (1200 - 465)
    // / 2 = 367.5 becomes 368. A caption larger than the control gives 0, not a negative corner.
    EXPECT_EQ(ControlGeometry::CentredCaption(c.control, c.label), c.expected);
}

// Widths are whole pixels of 15 twips, so a half twip is common.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionCentring,
    testing::Values(CentringCase{"exact", {1200, 375}, {600, 195}, {300, 90}},
                    CentringCase{"half_down_to_even", {1200, 375}, {495, 255}, {352, 60}},
                    CentringCase{"half_up_to_even", {1200, 375}, {465, 240}, {368, 68}},
                    CentringCase{"wider_than_control", {1200, 375}, {1500, 195}, {0, 90}},
                    CentringCase{"higher_than_control", {375, 270}, {300, 300}, {38, 0}},
                    CentringCase{"empty_caption", {1200, 375}, {0, 255}, {600, 60}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PointerInside, EdgesCountAsInside) {
    const QSize control(1200, 375);
    EXPECT_TRUE(ControlGeometry::PointerInside({1200, 375}, control));
    EXPECT_TRUE(ControlGeometry::PointerInside({0, 0}, control));
    EXPECT_FALSE(ControlGeometry::PointerInside({1215, 100}, control));
    EXPECT_FALSE(ControlGeometry::PointerInside({100, -15}, control));
}

struct WholeCase {
    const char *name;
    QVariant stored;
    // Empty when the conversion must fail, which keeps a failure apart from a stored 0.
    std::optional<qint32> expected;
};

void PrintTo(const WholeCase &c, std::ostream *out) { *out << c.name; }

class StoredWhole : public testing::TestWithParam<WholeCase> {};

TEST_P(StoredWhole, ConvertsOrFails) {
    const WholeCase &c = GetParam();
    EXPECT_EQ(StoredProperty::Whole(c.stored), c.expected);
}

// Numeric text is rounded like a number, so "1.5" gives 2. 3000000000 lies above the 32-bit limit
// of 2147483647 and fails instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWhole,
    testing::Values(WholeCase{"integer", QVariant(1), 1}, WholeCase{"negative", QVariant(-1), -1},
                    WholeCase{"numeric_text", QVariant(QStringLiteral(" 7 ")), 7},
                    WholeCase{"half_to_even_down", QVariant(2.5), 2}, WholeCase{"half_to_even_up", QVariant(3.5), 4},
                    WholeCase{"fraction_text", QVariant(QStringLiteral("1.5")), 2},
                    WholeCase{"true_is_minus_one", QVariant(true), -1},
                    WholeCase{"word", QVariant(QStringLiteral("abc")), std::nullopt},
                    WholeCase{"empty_text", QVariant(QString()), std::nullopt},
                    WholeCase{"number_then_word", QVariant(QStringLiteral("1x")), std::nullopt},
                    WholeCase{"beyond_32_bits", QVariant(qint64(3000000000)), std::nullopt},
                    WholeCase{"list", QVariant(QVariantList{1}), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
