#pragma once

#include "ui/pickrequests.h"

#include <QDate>
#include <optional>

// What the date picker shows for a request: the date selected at opening
// and, while the operator may not pick any date range, the bounds of this
// month (the month title hidden, so the month cannot be changed).
struct DatePickerPlan {
    QDate selected;
    bool limited = false;
    QDate earliest; // valid only while limited
    QDate latest;
};

// The plan for the request on `today`; anyDateRange: the operator holds
// the right to any date range.
DatePickerPlan PlanDatePicker(const DatePickRequest &request, const QDate &today, bool anyDateRange);

// The answer of a double-click on `picked`: none when the request has no
// target (the dialog closes all the same) or the date is not valid.
std::optional<QDate> DatePickAnswer(const DatePickRequest &request, const QDate &picked);
