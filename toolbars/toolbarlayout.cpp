/*
 * Computes a toolbar layout purely on a ToolbarState, without touching widgets. LayOutToolbar
 * copies the current state, and LayoutSteps writes into that copy through a reference, following
 * either a screen's plan or a report's row. Buttons that the plan does not mention therefore keep
 * their present state. Right blocks are filled from the right edge leftwards, with a width shared
 * among the items that pass shows().
 */
#include "toolbars/toolbarlayout.h"

#include "core/numbers.h"
#include "toolbars/layoutsteps.h"
#include "ui/commandbutton.h"

#include <algorithm>
#include <vector>

using TB = ToolbarButton;
using namespace ToolbarGeometry;

namespace {

int whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

int toMultipleOf15(int width) { return 15 * whole(width / 15.0); }

// Static because filter() returns a reference, which must outlive the call.
const ReportFilter &noFilter() {
    static const ReportFilter none;
    return none;
}

} // namespace

QString DateCaption(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// With a toolbar of 15000, a left edge of 5000 and 6 buttons, 9580 / 6 rounds to 1597 and then to
// 1590. n must not be 0; both layouts return before they get here with nothing to share.
int ListSharedWidth(int toolbarWidth, int leftEdge, int n) {
    const int w = whole(static_cast<double>(toolbarWidth - (leftEdge + Gap) - Gap * n) / n);
    return std::min(toMultipleOf15(w), FullWidth);
}

// The same numbers give 9640 / 6, rounded to 1607.
int DocumentSharedWidth(int toolbarWidth, int leftEdge, int n) {
    const int w = whole(static_cast<double>(toolbarWidth - leftEdge - Gap * n) / n);
    return std::min(w, FullWidth);
}

// Counts n + 1 gaps, one at each end and one between neighbours: 15000 with 6 buttons gives 14580
// / 6 = 2430.
int TillSharedWidth(int toolbarWidth, int n) {
    return toMultipleOf15(whole(static_cast<double>(toolbarWidth - Gap * (n + 1)) / n));
}

bool LayoutSteps::holdsAny(const QStringList &rights) const {
    // The empty case needs its own test, since any_of over no rights is false.
    return rights.isEmpty() ||
           std::any_of(rights.begin(), rights.end(), [this](const QString &right) { return holds(right); });
}

bool LayoutSteps::shows(const ToolbarItem &item) const {
    return item.shown && holdsAny(item.rights) && (!item.needsReportPrinter || m_in.useReportPrinter);
}

void LayoutSteps::show(ToolbarButton button, int left, int width, const QString &caption) {
    ToolbarButtonState &b = m_state[button];
    b.left = left;
    b.width = width;
    b.caption = caption;
    b.visible = true;
}

QString LayoutSteps::managerCaption(const ToolbarItem &item) {
    // Both rights open a menu above the button, its arrow in the drop-down
    // part; one of them acts at once and the caption says which.
    ToolbarButtonState &gm = m_state[TB::GM];
    // Cleared first, because the state starts from the buttons as read and may still hold the
    // arrow of an earlier layout.
    gm.dropDownSeparator = false;
    gm.dropDownSymbol = CommandButton::SymbolNone;
    if (!item.managerMenu)
        return item.caption;
    // The order in rights matters: the delete right first, the restore right second.
    const bool canDelete = holds(item.rights.value(0));
    const bool canRestore = holds(item.rights.value(1));
    if (canDelete && canRestore) {
        gm.dropDownSeparator = true;
        gm.dropDownSymbol = CommandButton::SymbolArrowUp;
        return QStringLiteral("管理");
    }
    // shows() has already dropped an item with neither of its two rights, so without delete it
    // must be restore.
    return canDelete ? QStringLiteral("删除") : QStringLiteral("还原");
}

void LayoutSteps::show(const ToolbarItem &item, int left, int width) {
    const QString caption = item.button == TB::GM ? managerCaption(item) : item.caption;
    show(item.button, left, width, caption);
    if (!item.tag.isEmpty())
        m_state[item.button].tag = item.tag;
}

const ReportFilter &LayoutSteps::filter() const { return m_in.filter ? *m_in.filter : noFilter(); }

void LayoutSteps::showShopFilter() {
    ToolbarButtonState &shop = m_state[TB::BD];
    shop.tag = QString::number(filter().shop);
    shop.caption = filter().shopName;
    shop.visible = false;
}

// Changes the captions only; placing and showing the buttons is left to the caller, which passes
// these captions on to show().
void LayoutSteps::showFilterDates() {
    m_state[TB::M1].caption = DateCaption(filter().from);
    m_state[TB::M2].caption = DateCaption(filter().to);
}

namespace {

int sharedWidth(const LayoutSteps &s, ToolbarWidth kind, int n) {
    switch (kind) {
    case ToolbarWidth::Full: return FullWidth;
    case ToolbarWidth::List: return ListSharedWidth(s.in().toolbarWidth, s.searchFrameRight(), n);
    case ToolbarWidth::Document: return DocumentSharedWidth(s.in().toolbarWidth, s.searchFrameRight(), n);
    case ToolbarWidth::Till: return TillSharedWidth(s.in().toolbarWidth, n);
    }
    return FullWidth;
}

void layOutScreen(LayoutSteps &s, const ScreenToolbar &plan) {
    if (plan.shopFilter)
        s.showShopFilter();
    if (plan.fixedDates) {
        // Every layout, a relayout too, shows the screen's own range; the
        // date presets re-run reports, so 查询 has no arrow here.
        s.showFilterDates();
        // The lefts are 60, 1920 and 3780, one Step of 1860 apart.
        s.show(TB::M1, LeftMargin, FullWidth, s[TB::M1].caption);
        s.show(TB::M2, LeftMargin + Step, FullWidth, s[TB::M2].caption);
        s.show(TB::KK, LeftMargin + 2 * Step, FullWidth, QStringLiteral("查询"));
        s[TB::KK].dropDownSeparator = false;
    }
    std::vector<const ToolbarItem *> shown;
    for (const ToolbarItem &item : plan.rightBlock)
        if (s.shows(item))
            shown.push_back(&item);
    // Leaves before the width is divided by the number of items; the button beside the block is
    // then not placed either.
    if (shown.empty())
        return;
    const int w = sharedWidth(s, plan.width, static_cast<int>(shown.size()));
    int x = s.rightEdgeLeft(w);
    for (const ToolbarItem *item : shown) {
        s.show(*item, x, w);
        // Ends one place left of the block: with a toolbar of 15000 and full width, three items
        // stand at 13140, 11280 and 9420, and x is left at 7560.
        x -= w + Gap;
    }
    if (plan.besideBlock && s.holdsAny(plan.besideBlock->rights)) {
        s.show(plan.besideBlock->button, x, FullWidth, plan.besideBlock->caption);
        // Set after show(), which makes the button visible regardless; the plan may want it placed
        // but hidden.
        s[plan.besideBlock->button].visible = plan.besideBlock->shown;
    }
    // The leftmost button takes all the room the others leave, from the
    // left margin to a gap before its neighbour.
    if (plan.lastTakesRoomToMargin && shown.size() >= 2 && shown.back() == &plan.rightBlock.back()) {
        // Applies only if the plan's own last item is showing, not whichever item happens to be
        // leftmost. With the neighbour at 11280 the width is 11160, so the button ends at 11220,
        // one gap before it.
        ToolbarButtonState &last = s[shown.back()->button];
        last.left = LeftMargin;
        last.width = s[shown[shown.size() - 2]->button].left - 2 * Gap;
    }
}

} // namespace

ToolbarLayout LayOutToolbar(const ToolbarInputs &inputs, const ToolbarState &current) {
    // Without a screen or report plan, this copy goes back unchanged and the search frame is not
    // placed.
    ToolbarLayout layout{current, false};
    LayoutSteps steps(inputs, layout.buttons);
    if (const auto *screen = std::get_if<ScreenToolbar>(&inputs.plan)) {
        layOutScreen(steps, *screen);
        layout.placeSearchFrame = screen->placeSearchFrame;
    } else if (const auto *report = std::get_if<ReportToolbarRow>(&inputs.plan)) {
        LayOutReportToolbar(steps, *report);
    }
    return layout;
}
