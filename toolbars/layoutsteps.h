#pragma once

#include "toolbars/toolbarlayout.h"

#include <QString>
#include <initializer_list>

// The steps every toolbar layout is made of; the screen layouts and the
// report layouts share them.

namespace ToolbarGeometry {
constexpr int Gap = 60;         // between buttons and at the right edge
constexpr int FullWidth = 1800; // a full button
constexpr int Step = FullWidth + Gap;
constexpr int LeftMargin = 60;
} // namespace ToolbarGeometry

// A button of a block, shown when its condition holds.
struct BlockButton {
    ToolbarButton button;
    QString caption;
    bool shown;
};

// The shared width of the list screens and the reports: the room right of
// leftEdge + 60 split among n buttons with a gap each, to a multiple of 15,
// at most 1800.
int ListSharedWidth(int toolbarWidth, int leftEdge, int n);
// The document screens': the room right of leftEdge, no multiple of 15.
int DocumentSharedWidth(int toolbarWidth, int leftEdge, int n);
// The till's: the whole toolbar, a multiple of 15, no upper limit.
int TillSharedWidth(int toolbarWidth, int n);

class LayoutSteps {
public:
    LayoutSteps(const ToolbarInputs &inputs, ToolbarState &state) : m_in(inputs), m_state(state) {}

    const ToolbarInputs &in() const { return m_in; }
    ToolbarButtonState &operator[](ToolbarButton button) { return m_state[button]; }
    bool holds(const QString &right) const { return m_in.holds && m_in.holds(right); }
    bool holdsAny(std::initializer_list<QString> rights) const;

    // Left, Width, Caption and Visible.
    void show(ToolbarButton button, int left, int width, const QString &caption);
    // The right block from the right edge leftwards, each shown button
    // `width` wide, stepping width + 60; returns the next free left.
    int rightBlock(std::initializer_list<BlockButton> buttons, int width);
    int rightBlockFrom(int left, std::initializer_list<BlockButton> buttons, int width);
    // The first left of a right block of that width.
    int rightEdgeLeft(int width) const { return m_in.toolbarWidth - ToolbarGeometry::Gap - width; }
    // The shop filter on ButtonBD: this shop, the button hidden.
    void setShopFilter();
    void hideShopButton() { m_state[ToolbarButton::BD].visible = false; }
    QString todayText() const;
    QString monthStartText() const;
    QString yearStartText() const;

private:
    const ToolbarInputs &m_in;
    ToolbarState &m_state;
};

// The report layouts, which LayOutToolbar runs for a report.
// Returns false when the screen is no report with a toolbar.
bool LayOutReportToolbar(LayoutSteps &steps, LayoutMode mode);
