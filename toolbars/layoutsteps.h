#pragma once

#include "toolbars/toolbarlayout.h"

#include <QString>
#include <QStringList>

// The steps every toolbar layout is made of; the screen layouts and the
// report layouts share them.

namespace ToolbarGeometry {
constexpr int Gap = 60;         // between buttons and at the right edge
constexpr int FullWidth = 1800; // a full button
constexpr int Step = FullWidth + Gap;
constexpr int LeftMargin = 60;
} // namespace ToolbarGeometry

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
    // Any of the rights; none asked: true.
    bool holdsAny(const QStringList &rights) const;
    // Whether an item shows: its rights, the report printer, its condition.
    bool shows(const ToolbarItem &item) const;

    // Left, Width, Caption and Visible.
    void show(ToolbarButton button, int left, int width, const QString &caption);
    // An item shown; its tag written when it has one, 管理's caption and
    // arrow by its rights.
    void show(const ToolbarItem &item, int left, int width);
    // The first left of a right block of that width.
    int rightEdgeLeft(int width) const { return m_in.toolbarWidth - ToolbarGeometry::Gap - width; }
    // The right edge of the search bar.
    int searchFrameRight() const { return m_in.searchFrame.left + m_in.searchFrame.width; }
    // The filter's shop on ButtonBD, the button hidden.
    void showShopFilter();
    void hideShopButton() { m_state[ToolbarButton::BD].visible = false; }
    // The filter's dates on the two date buttons' captions.
    void showFilterDates();
    const ReportFilter &filter() const;

private:
    QString managerCaption(const ToolbarItem &item);

    const ToolbarInputs &m_in;
    ToolbarState &m_state;
};

// A report's row laid out: the left block, the shared width, the right
// block. True when the row placed anything.
void LayOutReportToolbar(LayoutSteps &steps, const ReportToolbarRow &row);
