#pragma once

#include "core/unitofwork.h"

#include <QDate>
#include <QString>
#include <cstdint>

class GridModel;

// The clock-in terminal's list and its two clock actions, without a
// window: today's schedule rows of this shop in the list, each press one
// unit of work on its YGPB row.

inline const QString NoRowChosenText = QStringLiteral("||请 选 择 您 的 一 条 记 录");
inline const QString ClockedInText = QStringLiteral("||上 班 已 经 考 勤");
inline const QString ClockedOutText = QStringLiteral("||下 班 已 经 考 勤");
inline const QString NoScheduleText = QStringLiteral("  没有排班记录，不能考勤。");
inline const QString ClockWaitText = QStringLiteral("正 在 考 勤 请 等 待 ……");
// The list was filled on an earlier day: it is filled again and the
// employee chooses anew.
inline const QString ListOutdatedText = QStringLiteral("||日 期 已 变 ，已 重 新 列 出 今 天 的 排 班 ，请 再 选 择");
// The chosen schedule row was removed meanwhile.
inline const QString ShiftRowGoneText = QStringLiteral("||这 条 排 班 记 录 已 不 存 在 ，已 重 新 列 出 今 天 的 排 班");
inline const QString ClockFailedText = QStringLiteral("||考 勤 失 败");

namespace ClockListColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int EmployeeKey = 3;
constexpr int Employee = 4;
constexpr int Shift = 5;
constexpr int ClockIn = 6;
constexpr int ClockOut = 7;
} // namespace ClockListColumn

// SB 3 "    正常", 1 "    迟到"; XB 3 "    正常", 2 "    早退"; otherwise
// eight blanks.
QString ClockInMark(std::int64_t state);
QString ClockOutMark(std::int64_t state);

// Lays the list out empty and fills it with the shop's schedule rows of
// the day, in the order the database gives them; the number of rows. A
// single row is made the active one.
int LoadTodayShifts(GridModel &list, std::int64_t shop, const QDate &day);

enum class ClockKind { In, Out };

enum class ClockAnswer {
    NoRowChosen,    // no data row active: hint
    AlreadyClocked, // that clock action was made: hint
    ListReloaded,   // the list was of an earlier day, or its row is gone: hint, today's rows listed
    Clocked,        // written and the cell shows the new state
    Failed,         // rolled back with the failure hint; the cell as it was
};

// The clocking of one list: the day it was filled and the shop.
class ClockList {
public:
    ClockList(GridModel &list, std::int64_t shop) : m_list(list), m_shop(shop) {}

    // Fills the list with today's rows; their number.
    int load();
    // Clocks the active row in or out: the state stored by the time now
    // against the shift's start or end, the clock text, the stamp and the
    // count, journalled, in one unit; the cell rewritten after the commit.
    ClockAnswer clock(ClockKind kind);

    // Whether a clock action of the kind would go as far as writing: a data
    // row is chosen and not clocked that way yet. Nothing is shown.
    bool mayClock(ClockKind kind) const;

    const QDate &day() const { return m_day; }

private:
    GridModel &m_list;
    std::int64_t m_shop;
    QDate m_day;
};
