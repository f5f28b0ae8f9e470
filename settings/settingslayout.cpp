#include "settings/settingslayout.h"

namespace {

struct GroupSize {
    int left;
    int width;
    int height;
};

// By group index.
constexpr GroupSize Sizes[SettingsGroupCount] = {
    {120, 15000, 1095},  // 0 receipts
    {120, 15000, 1095},  // 1 stock movements
    {120, 15000, 1095},  // 2 member points
    {105, 11580, 2385},  // 3 member upgrade rules
    {11805, 3315, 2385}, // 4 recharge bonus tiers
    {105, 2430, 1800},   // 5 special prices
    {2655, 2625, 1800},  // 6 points payment
    {5400, 5115, 1800},  // 7 gift money
    {10635, 4485, 1800}, // 8 barcodes and the rest
    {120, 15000, 510},   // 9 variant captions (hidden)
    {120, 15000, 675},   // 10 rounding and new members
};

QRect at(int group, int top) {
    const GroupSize &size = Sizes[group];
    return QRect(size.left, top, size.width, size.height);
}

int below(const QRect &group) { return group.y() + group.height() + SettingsGroupGap; }

} // namespace

std::array<QRect, SettingsGroupCount> PlaceSettingsGroups() {
    std::array<QRect, SettingsGroupCount> groups;
    groups[1] = at(1, 30);
    groups[10] = at(10, below(groups[1]));
    groups[2] = at(2, below(groups[10]));
    const int middle = below(groups[2]);
    for (const int group : {5, 6, 7, 8})
        groups[group] = at(group, middle);
    const int rules = below(groups[5]);
    groups[3] = at(3, rules);
    groups[4] = at(4, rules);
    groups[0] = at(0, below(groups[3]));
    groups[9] = at(9, 30);
    return groups;
}
