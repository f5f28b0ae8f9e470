#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

class GridModel;

// The shift schedule grid GridPB of 员工排班: a row per day and shift type,
// a tick column per employee in service at the shop.

inline const QString EmptyScheduleRangeText = QStringLiteral("||失败：日期范围不能为空。");
inline const QString ReversedScheduleRangeText = QStringLiteral("||失败：起始日期不能大于终止日期。");
inline const QString NoShiftTypeNotice = QStringLiteral("    没有排班类别资料，不能排班。");
inline const QString NoShopEmployeeNotice = QStringLiteral("    本店没有员工记录，不能排班。");

namespace ScheduleGridColumn {
constexpr int Day = 2;
constexpr int Shift = 3;
constexpr int FirstEmployee = 4;
} // namespace ScheduleGridColumn

// Rebuilds the grid for the days from to to (both included) and the shop:
// the employee columns (header Tag "ID,K1"), the day and shift rows, the
// ticks of YGPB, the days up to today shaded and locked. An empty or
// reversed range builds no rows after its message. The notice to show (no
// shift type, no employee), empty for none.
QString ShowShiftSchedule(GridModel &grid, const QDate &from, const QDate &to, std::int64_t shop,
                          const QDate &today);
