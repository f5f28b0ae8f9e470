#pragma once

#include "core/toolbarbuttons.h"

#include <QString>
#include <array>

// What a layout sets of one toolbar button, in twips. Top (75) and height
// (450) never change after the first build, so they are not part of it.
struct ToolbarButtonState {
    int left = 0;
    int width = 0;
    QString caption;
    bool visible = false;
    QString tag;
    bool dropDownSeparator = false;
    int dropDownSymbol = 0; // CommandButton::DropDownSymbol
    bool operator==(const ToolbarButtonState &) const = default;
};

// Every button of the toolbar, by ToolbarButton. The buttons carry the
// toolbar's state between layouts (what is shown, the date captions, the
// shop filter, tags, arrows); a layout reads it and returns the new one.
class ToolbarState {
public:
    ToolbarButtonState &operator[](ToolbarButton button) { return m_buttons[static_cast<std::size_t>(button)]; }
    const ToolbarButtonState &operator[](ToolbarButton button) const {
        return m_buttons[static_cast<std::size_t>(button)];
    }
    bool operator==(const ToolbarState &) const = default;

    // The visible buttons from left to right as "name caption left width"
    // lines, the shape the tests compare.
    QString describeVisible() const;

private:
    std::array<ToolbarButtonState, ToolbarButtonCount> m_buttons{};
};
