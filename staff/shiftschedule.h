#pragma once

#include "core/unitofwork.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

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

inline const QString ScheduleSaveFailedText = QStringLiteral("||保 存 失 败");

// One employee's cell of one day after today and one shift, as GridPB
// shows it: the save's plain draft.
struct ScheduleTick {
    int column = 0;             // the employee's column
    std::int64_t employee = 0;  // K1: the last 8 characters of the column's header Tag
    QString day;                // RQ: "yyyy-MM-dd" as the grid shows it
    std::int64_t shift = 0;     // K2: the shift type of that name; 0 for none
    bool ticked = false;        // the cell reads "1"
    bool operator==(const ScheduleTick &) const = default;
};

// The cells of the days after today, column by column; none when the grid
// has no employee column or no day row.
std::vector<ScheduleTick> ReadScheduleTicks(const GridModel &grid, const QDate &today);

// Brings YGPB in line with the ticks in one unit of work: an untick deletes
// the employee's untouched rows (CS 0) of that day and shift, journalled by
// the first one's KK; a tick adds one row for the schedule's shop when the
// employee has no untouched row of that day and shift (whatever its shop).
// Rows with a clock action are never touched. progress(column) after each
// employee column. A failure rolls back everything and shows one message.
SaveResult<> SaveShiftSchedule(const std::vector<ScheduleTick> &ticks, std::int64_t scheduleShop,
                               const std::function<void(int column)> &progress = {});
