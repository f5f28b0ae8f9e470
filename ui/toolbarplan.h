#pragma once

#include "core/toolbarbuttons.h"
#include "reportengine/reportfilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// What a screen asks of the shared toolbar: which buttons it shows, under
// which rights, how they share the room, and the filter its date, shop and
// picker buttons show. The toolbar lays the buttons out from this alone;
// it never asks which screen is open.

// How the buttons of a right block share the toolbar's width.
enum class ToolbarWidth {
    Full,     // each 1800 wide
    List,     // the room right of the search bar, a multiple of 15, at most 1800
    Document, // the room right of the search bar, at most 1800
    Till,     // the whole toolbar, a multiple of 15, no upper limit
};

// The toolbar of a side-bar screen.
struct ScreenToolbar {
    ToolbarWidth width = ToolbarWidth::Full;
    std::vector<ToolbarItem> rightBlock; // from the right edge leftwards
    // Placed left of the block, full width, when its rights hold; it shows
    // only when `shown` (the code tables' 权限 for a post).
    std::optional<ToolbarItem> besideBlock;
    bool shopFilter = false;            // ButtonBD holds the filter's shop, hidden
    bool placeSearchFrame = false;      // the search bar moves into the toolbar's left end
    bool lastTakesRoomToMargin = false; // the leftmost button reaches the left margin
    // Date buttons and 查询 at the left margin showing the filter's dates,
    // 查询 without the presets' arrow (the shift schedule).
    bool fixedDates = false;
};

// What the toolbar is laid out from: nothing (the toolbar keeps what it
// shows), a side-bar screen's toolbar or a report's row.
using ToolbarPlan = std::variant<std::monostate, ScreenToolbar, ReportToolbarRow>;
