#pragma once

#include "toolbars/toolbarlayout.h"
#include "ui/commandbutton.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The toolbar as the window's first build leaves it, and the inputs of a
// layout on a 15000-twip toolbar with the list search bar, built up by
// the tests.
namespace LayoutFixture {

inline ToolbarState FirstBuild(const QString &today = QStringLiteral("2026-12-16")) {
    ToolbarState state;
    for (ToolbarButton b : {ToolbarButton::M1, ToolbarButton::M2}) {
        state[b].width = 1890;
        state[b].caption = today;
        state[b].left = 0;
    }
    state[ToolbarButton::KK].dropDownSeparator = true;
    state[ToolbarButton::KK].dropDownSymbol = CommandButton::SymbolArrowRight;
    state[ToolbarButton::SMM].dropDownSeparator = true;
    state[ToolbarButton::TT].caption = QStringLiteral("表");
    return state;
}

// A button a layout showed.
inline ToolbarButtonState Shown(int left, int width, const QString &caption, const QString &tag = {}) {
    ToolbarButtonState state;
    state.left = left;
    state.width = width;
    state.caption = caption;
    state.visible = true;
    state.tag = tag;
    return state;
}

// Every button hidden, as a side-bar click or a report opening leaves it.
inline ToolbarState Hidden(ToolbarState state) {
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i)
        state[static_cast<ToolbarButton>(i)].visible = false;
    return state;
}

inline ToolbarInputs Inputs(const QString &screen, const QString &rights, int width = 15000,
                            SearchFrameBox search = {60, 3330}, std::optional<LayoutMode> mode = std::nullopt) {
    ToolbarInputs in;
    in.screen = screen;
    in.reportMode = mode;
    in.toolbarWidth = width;
    in.toolbarShown = true;
    in.searchFrame = search;
    const QStringList held = rights.split(QLatin1Char(','), Qt::SkipEmptyParts);
    in.holds = [held](const QString &right) { return held.contains(right); };
    in.today = QDate(2026, 12, 16);
    in.thisShopId = 11000000;
    in.thisShopName = QStringLiteral("本店");
    return in;
}

} // namespace LayoutFixture
