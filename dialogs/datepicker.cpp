/*
 * Works out the date a picker opens on and whether it is held to the current month, and turns the
 * picked date into an answer.
 */
#include "dialogs/datepicker.h"

DatePickerPlan PlanDatePicker(const DatePickRequest &request, const QDate &today, bool anyDateRange) {
    DatePickerPlan plan;
    plan.selected = request.current.isValid() ? request.current : today;
    const bool range = request.target == DatePickTarget::From || request.target == DatePickTarget::To;
    plan.limited = range && !anyDateRange;
    if (plan.limited) {
        // Today 10 February 2024 gives 1 February and, by way of 1 March less a day, 29 February.
        plan.earliest = QDate(today.year(), today.month(), 1);
        // The day before the first of next month; December ends the year.
        plan.latest = plan.earliest.addMonths(1).addDays(-1);
    }
    return plan;
}

std::optional<QDate> DatePickAnswer(const DatePickRequest &request, const QDate &picked) {
    if (request.target == DatePickTarget::None || !picked.isValid())
        return std::nullopt;
    return picked;
}
