/*
 * Runs a toolbar's filter buttons: each opens a dialog to pick a supplier, member, employee,
 * product or date and puts the answer into the screen's ReportFilter. RunPicker asks PlanPicker
 * whether a dialog may open, builds the new filter as a copy with WithPick or WithDate, stores it,
 * updates the button and then tells the screen. A cancelled dialog leaves filter and button as
 * they were.
 */
#include "toolbars/filtercommands.h"

#include "core/rights.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/screen.h"

// Gives nothing when the screen has no dialog for the button or the view right is missing. An
// empty right needs no check; if one is named and holds is empty, the answer is no.
std::optional<FilterPicker> PlanPicker(const Screen &screen, FilterButton button,
                                       const std::function<bool(const QString &right)> &holds) {
    std::optional<FilterPicker> picker = screen.filterPicker(button);
    if (!picker || picker->dialog == PickerDialog::None)
        return std::nullopt;
    if (!picker->viewRight.isEmpty() && !(holds && holds(picker->viewRight)))
        return std::nullopt;
    return picker;
}

// Works on a copy and leaves date buttons alone. The old tag goes with the old pick, as it would
// otherwise end up on the button beside the new caption.
ReportFilter WithPick(ReportFilter filter, FilterButton button, const FilterPick &pick) {
    if (button != FilterButton::DateFrom && button != FilterButton::DateTo) {
        filter.pick = pick;
        filter.pickTag.clear();
    }
    return filter;
}

// The counterpart for dates: a button that is not a date gives the filter back unchanged.
ReportFilter WithDate(ReportFilter filter, FilterButton button, const QDate &date) {
    if (button == FilterButton::DateFrom)
        filter.from = date;
    else if (button == FilterButton::DateTo)
        filter.to = date;
    return filter;
}

namespace {

ToolbarButton toolbarButtonOf(FilterButton button) {
    switch (button) {
    case FilterButton::Supplier: return ToolbarButton::GH;
    case FilterButton::Member: return ToolbarButton::HY;
    case FilterButton::Employee: return ToolbarButton::YG;
    case FilterButton::Product: return ToolbarButton::SP;
    case FilterButton::DateFrom: return ToolbarButton::M1;
    case FilterButton::DateTo: return ToolbarButton::M2;
    }
    // Reached just by a value outside the enum, since each named button returns above.
    return ToolbarButton::M1;
}

// The button that was picked with shows the pick, or its prompt while
// nothing is chosen; the others stay.
void showOn(ToolbarButton id, const ReportFilter &filter, FilterButton button, const QString &prompt) {
    // There may be no toolbar, or none with this button; the filter is already stored by then, so
    // just the display is skipped.
    ToolbarButtonSet *toolbar = Toolbar();
    CommandButton *b = toolbar ? toolbar->button(id) : nullptr;
    if (!b)
        return;
    if (button == FilterButton::DateFrom || button == FilterButton::DateTo) {
        b->setCaption(DateCaption(button == FilterButton::DateFrom ? filter.from : filter.to));
        return;
    }
    // A key of 0 with a prompt shows the prompt; with no prompt the pick's own caption is used,
    // whatever the key.
    b->setCaption(filter.pick.key > 0 || prompt.isEmpty() ? filter.pick.caption : prompt);
    // Without a tag of its own a pick is tagged with its key, so key 12 becomes the text 12.
    b->setTag(filter.pickTag.isEmpty() ? QString::number(filter.pick.key) : filter.pickTag);
}

} // namespace

void RunPicker(Screen &screen, FilterButton button) {
    const std::optional<FilterPicker> picker =
        PlanPicker(screen, button, [](const QString &right) { return HasRight(right) > 0; });
    // Checked before any dialog opens, as a screen without a filter has nowhere to keep the
    // answer.
    ReportFilter *filter = screen.filter();
    if (!picker || !filter)
        return;
    DialogEntryPoints &dialogs = DialogsEntry();
    // Stays empty on cancel, which is how the code after the switch tells a pick from none.
    std::optional<ReportFilter> changed;
    switch (picker->dialog) {
    case PickerDialog::None: return;
    case PickerDialog::Products: {
        // The product button is the tracking report's.
        ProductPickRequest request;
        request.command = LineCommand::PickProduct;
        request.tracking = true;
        if (const std::optional<ProductPick> pick = dialogs.Open_Frm5(request)) {
            // A picked product may still give no tracked one, and then the filter is not changed.
            if (const std::optional<TrackedProduct> tracked = TrackedProductOf(*pick)) {
                changed = WithPick(*filter, button, tracked->pick);
                // Set after WithPick, which clears the tag.
                changed->pickTag = tracked->tag;
            }
        }
        break;
    }
    case PickerDialog::Employees: {
        EmployeePickRequest request{picker->staff, filter->pick.key};
        request.answers = picker->staffAnswers;
        if (const std::optional<EmployeePick> pick = dialogs.Frm6(request))
            changed = WithPick(*filter, button, FilterPick{pick->key, pick->name});
        break;
    }
    case PickerDialog::Parties: {
        // A filter's party list: nobody served first, nobody added.
        PartyPickRequest request{PartyEditorRequest{screen.id()}, picker->party, filter->pick.key};
        request.list = picker->partyList;
        if (const std::optional<PickedParty> pick = dialogs.Frm7(request))
            changed = WithPick(*filter, button, FilterPick{pick->key, pick->name});
        break;
    }
    case PickerDialog::Date: {
        // The date now in the filter goes to the dialog with the request.
        const QDate current = button == FilterButton::DateFrom ? filter->from : filter->to;
        // A date of its own (the shift schedule's days) is never held to this month.
        const DatePickTarget target = picker->anyDay                     ? DatePickTarget::Date
                                      : button == FilterButton::DateFrom ? DatePickTarget::From
                                                                         : DatePickTarget::To;
        if (const std::optional<QDate> date = dialogs.Frmd(DatePickRequest{target, current}))
            changed = WithDate(*filter, button, *date);
        break;
    }
    }
    if (changed) {
        *filter = *changed;
        // A picker button without a pick shows its report's prompt again.
        QString prompt;
        // Dates show their own caption and need no prompt. For a toolbar plan of another kind the
        // prompt stays empty, so showOn uses the pick's caption.
        if (button != FilterButton::DateFrom && button != FilterButton::DateTo) {
            const ToolbarPlan plan = screen.toolbarPlan();
            if (const ReportToolbarRow *row = std::get_if<ReportToolbarRow>(&plan))
                prompt = row->prompt;
        }
        // Reads the stored filter, so it has to follow the assignment above.
        showOn(toolbarButtonOf(button), *filter, button, prompt);
    }
    // A picker marked to rerun tells the screen even after a cancel. Otherwise the screen hears
    // just of a change, with false, so it knows that no rerun is asked for.
    if (changed || picker->rerunAfterPick)
        screen.filterChanged(picker->rerunAfterPick);
}
