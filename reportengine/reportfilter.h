#pragma once

#include "core/toolbarbuttons.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

// The plain values a report's toolbar row and its filter hold: read by the
// report engine, the shared toolbar and the screens alike (Qt Core only).

// One button of a screen's toolbar.
struct ToolbarItem {
    ToolbarButton button = ToolbarButton::BD;
    QString caption;
    QStringList rights;              // shown when any is held; none: always
    bool needsReportPrinter = false; // 打印 needs the report printer option as well
    bool shown = true;               // the screen's own condition
    QString tag;                     // written to the button when not empty
    // 管理 of a document history: rights are (delete, restore); with both
    // it opens a menu, with one its caption names what it does at once.
    bool managerMenu = false;

    ToolbarItem() = default;
    ToolbarItem(ToolbarButton b, QString c, QStringList r = {}) : button(b), caption(std::move(c)), rights(std::move(r)) {}
    ToolbarItem &when(bool condition) {
        shown = condition;
        return *this;
    }
    ToolbarItem &withTag(const QString &text) {
        tag = text;
        return *this;
    }
};

// Where a report's left block (the date buttons, a picker, 查询) starts.
enum class ReportLeftBlock {
    None,          // no date buttons and no 查询
    AtMargin,      // from the left margin
    BehindSearch,  // behind the search bar
    BehindProduct, // behind the product picker, which stands first at the margin
};
enum class ReportPicker { None, Fixed, Shared, First };
// The range a report opens with (to today; FiveMonthsBack: this month and
// the five before it).
enum class ReportDates { None, Today, MonthStart, YearStart, TwoMonthsBack, FiveMonthsBack, Since2010 };

// A report's toolbar, one row per report, written in builder style.
struct ReportToolbarRow {
    bool relayoutKeepsFilter = true; // false: every layout is an opening
    ReportLeftBlock left = ReportLeftBlock::None;
    QStringList viewRights; // the left block shows under any of them; none: always
    ReportPicker picker = ReportPicker::None;
    ToolbarButton pickerButton = ToolbarButton::GH;
    QString prompt;
    bool sharedWidth = false;
    ReportDates dates = ReportDates::None;
    bool shopFilter = false; // this shop as the report opens
    bool narrowDateButtons = false;
    bool wideQueryWithUpwardArrow = false;
    bool lastButtonTakesTheRest = false;
    bool rerunAfterPick = false; // the report runs again after its picker, chosen or not
    bool pickTaken = false; // its party or employee picker answers; false: the picker only shows its list
    std::vector<ToolbarItem> rightBlock; // from the right edge leftwards

    ReportToolbarRow &everyLayoutOpens() { relayoutKeepsFilter = false; return *this; }
    ReportToolbarRow &leftBlock(ReportLeftBlock where) { left = where; return *this; }
    ReportToolbarRow &underViewRight(QStringList rights) { viewRights = std::move(rights); return *this; }
    ReportToolbarRow &withPicker(ReportPicker place, ToolbarButton button, const QString &caption) {
        picker = place;
        pickerButton = button;
        prompt = caption;
        return *this;
    }
    ReportToolbarRow &shared() { sharedWidth = true; return *this; }
    ReportToolbarRow &opensWith(ReportDates range) { dates = range; return *this; }
    ReportToolbarRow &filtersThisShop() { shopFilter = true; return *this; }
    ReportToolbarRow &narrowDates() { narrowDateButtons = true; return *this; }
    ReportToolbarRow &wideQueryWithUpwardArrowOn() { wideQueryWithUpwardArrow = true; return *this; }
    ReportToolbarRow &lastTakesTheRest() { lastButtonTakesTheRest = true; return *this; }
    ReportToolbarRow &runsAgainAfterPick() { rerunAfterPick = true; return *this; }
    ReportToolbarRow &takesPick() { pickTaken = true; return *this; }
    ReportToolbarRow &rightButtons(std::vector<ToolbarItem> buttons) { rightBlock = std::move(buttons); return *this; }
};

// The choice of a filter picker: a key below the key range means none.
struct FilterPick {
    std::int64_t key = 0;
    QString caption;
    bool operator==(const FilterPick &) const = default;
};

// What a report (or a list with dates or a shop) is filtered by. The
// screen holds it; the toolbar's date, shop and picker buttons show it and
// change it only through the screen.
struct ReportFilter {
    QDate from;
    QDate to;
    std::int64_t shop = 0;
    QString shopName;
    FilterPick pick; // the report's one picker (supplier, member, employee or product)
    // The picker button's Tag when it says more than the pick's key (the
    // tracked product with its size and colour keys); empty: the key.
    QString pickTag;
    bool operator==(const ReportFilter &) const = default;
};

// The filter a report opens with: its dates from today, this shop when it
// filters by shop, no pick.
ReportFilter OpeningFilter(const ReportToolbarRow &row, const QDate &today, std::int64_t thisShop,
                           const QString &thisShopName, const ReportFilter &before);
