#pragma once

#include <QRect>
#include <array>

// Where the settings page's groups Frame0(0) to Frame0(10) lie inside the
// page, in twips. Each group keeps its left, width and height; the tops are
// stacked with a gap of 60 below the group above. Frame0(9) is never shown.

constexpr int SettingsGroupCount = 11;
constexpr int SettingsGroupGap = 60;
constexpr int HiddenSettingsGroup = 9;

std::array<QRect, SettingsGroupCount> PlaceSettingsGroups();
