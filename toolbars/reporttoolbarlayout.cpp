#include "toolbars/layoutsteps.h"
#include "ui/commandbutton.h"

#include <vector>

// A report's toolbar from its row: where the left block (date buttons, a
// picker, 查询) starts and under which view right, whether the further
// buttons share the free width, the right block; the dates, shop and pick
// shown are the report's filter.

using TB = ToolbarButton;
using namespace ToolbarGeometry;

namespace {

// The picker shows the filter's pick, or its prompt and Tag "0".
void showPicker(LayoutSteps &s, const ReportToolbarRow &row, int left, int width) {
    const FilterPick &pick = s.filter().pick;
    const bool picked = pick.key > 0;
    s.show(row.pickerButton, left, width, picked ? pick.caption : row.prompt);
    s[row.pickerButton].tag = picked ? QString::number(pick.key) : QStringLiteral("0");
}

} // namespace

void LayOutReportToolbar(LayoutSteps &s, const ReportToolbarRow &row) {
    // 1. What the filter holds.
    if (row.dates != ReportDates::None)
        s.showFilterDates();
    if (row.shopFilter)
        s.showShopFilter();
    s.hideShopButton();

    // 2. The left block, only while the view right holds.
    const bool leftBlock = row.left != ReportLeftBlock::None && s.holdsAny(row.viewRights);
    int start = LeftMargin;
    if (row.left == ReportLeftBlock::BehindSearch)
        start = s.searchFrameRight() + Gap;
    int edge = start - Gap; // the right edge of the left block placed so far
    if (leftBlock) {
        if (row.picker == ReportPicker::First) {
            showPicker(s, row, LeftMargin, 3600);
            edge = LeftMargin + 3600;
        }
        ToolbarButtonState &from = s[TB::M1];
        ToolbarButtonState &to = s[TB::M2];
        if (row.narrowDateButtons) {
            from.width = FullWidth;
            to.width = FullWidth;
        }
        s.show(TB::M1, edge + Gap, from.width, from.caption);
        s.show(TB::M2, from.left + from.width + Gap, to.width, to.caption);
        edge = to.left + to.width;
        if (row.picker == ReportPicker::Fixed) {
            showPicker(s, row, edge + Gap, FullWidth);
            edge += Gap + FullWidth;
        }
    }

    // 3. The width of the further buttons.
    std::vector<const ToolbarItem *> shown;
    for (const ToolbarItem &b : row.rightBlock)
        if (s.shows(b))
            shown.push_back(&b);
    int w = FullWidth;
    if (row.sharedWidth) {
        const int n = static_cast<int>(shown.size()) + (leftBlock ? 1 : 0) +
                      (leftBlock && row.picker == ReportPicker::Shared ? 1 : 0);
        // Nothing to share, as after a re-login that keeps a report the new
        // operator may not see: no shared button is placed.
        if (n == 0)
            return;
        w = ListSharedWidth(s.in().toolbarWidth, edge, n);
    }

    // 4. A shared picker, then 查询.
    if (leftBlock) {
        if (row.picker == ReportPicker::Shared) {
            showPicker(s, row, edge + Gap, w);
            edge += Gap + w;
        }
        s.show(TB::KK, edge + Gap, row.wideQueryWithUpwardArrow ? 1890 : w, QStringLiteral("查询"));
        s[TB::KK].dropDownSeparator = true;
        if (row.wideQueryWithUpwardArrow)
            s[TB::KK].dropDownSymbol = CommandButton::SymbolArrowUp;
    }

    // 5. The right block from the right edge leftwards.
    int x = s.rightEdgeLeft(w);
    for (const ToolbarItem *b : shown) {
        const bool last = b == shown.back();
        if (row.lastButtonTakesTheRest && last && w < FullWidth && leftBlock) {
            // The last button takes up what the rounding of w leaves.
            const ToolbarButtonState &query = s[TB::KK];
            const int left = query.left + query.width + Gap;
            s.show(*b, left, s[TB::PX2].left - Gap - left);
            break;
        }
        s.show(*b, x, w);
        x -= w + Gap;
    }
}
