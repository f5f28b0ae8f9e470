#pragma once

#include "ui/screencommands.h"

#include <QString>
#include <functional>

class Screen;

// The filter buttons (选供货商, 选会员, 选员工, 选商品) and the two date
// buttons: each opens the picker the open screen names, and the pick goes
// into the screen's filter, which the buttons show.

// The picker to open, or none: the screen's picker, when its view right
// still holds.
std::optional<FilterPicker> PlanPicker(const Screen &screen, FilterButton button,
                                       const std::function<bool(const QString &right)> &holds);

// The filter after a pick: the date into its end of the range, any other
// pick into the filter's pick.
ReportFilter WithPick(ReportFilter filter, FilterButton button, const FilterPick &pick);
ReportFilter WithDate(ReportFilter filter, FilterButton button, const QDate &date);

// ButtonGH_Click, ButtonHY_Click, ButtonYG_Click, ButtonSP_Click,
// ButtonM1_Click and ButtonM2_Click on the open screen.
void RunPicker(Screen &screen, FilterButton button);
