/*
 * Maps an event of the settings page to the option code to save and the steps to run after it. It
 * only builds the plan and carries nothing out. The first switch finds the code for each kind of
 * event, the second adds follow-ups, which only check boxes have.
 */
#include "settings/optionevents.h"

#include "core/optionindices.h"
#include "core/optionrows.h"

OptionEventPlan PlanOptionEvent(OptionEvent event, int index) {
    OptionEventPlan plan;
    switch (event) {
    case OptionEvent::CheckClick: plan.code = OptionCodeOfCheck(static_cast<OptionCheck>(index)); break;
    case OptionEvent::TextLeave: plan.code = OptionCodeOfText(static_cast<OptionText>(index)); break;
    case OptionEvent::DateLeave: plan.code = OptionCodeOfDate(index); break;
    // Each class combo has its own code, counted up from 331; an index out of range leaves 0, so
    // nothing is saved.
    case OptionEvent::MemberClassChoice:
        if (index >= 0 && index < OptionMemberClass::Count)
            plan.code = 331 + index;
        break;
    case OptionEvent::RoundingChoice: plan.code = 327; break;
    case OptionEvent::ReportShopChoice: plan.code = 367; break;
    }
    // The index of another event counts other controls, so reading it as a check box would add the
    // steps of an unrelated option.
    if (event != OptionEvent::CheckClick)
        return plan;
    using F = OptionFollowUp;
    switch (static_cast<OptionCheck>(index)) {
    case OptionCheck::BarcodeScanning:
        plan.searchBarFirst = true;
        plan.then = {F::EnableBarcodeOptions, F::ProductVariantGrid};
        break;
    case OptionCheck::UseReceiptPrinter: plan.then = {F::EnableReceiptOptions}; break;
    case OptionCheck::UseMemberPoints: plan.then = {F::EnableOptionControls}; break;
    case OptionCheck::AutoCurrentBarcode:
    case OptionCheck::UseOriginalBarcode: plan.then = {F::ProductVariantGrid}; break;
    case OptionCheck::UseCurrentBarcode: plan.then = {F::EnableAutoBarcodeOption, F::ProductVariantGrid}; break;
    case OptionCheck::RetailShowStyleNo: plan.then = {F::RetailGrid}; break;
    case OptionCheck::UseSpec:
    case OptionCheck::UseModel: plan.then = {F::DocumentGrids}; break;
    case OptionCheck::GiftIntoDeposit: plan.then = {F::TillMemberMoney}; break;
    default: break;
    }
    return plan;
}
