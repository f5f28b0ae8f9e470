/*
 * Hooks the staff screens and dialogs into the registries through which other code reaches them.
 * The schedule callbacks hold no screen pointer but look the screen up on each call, so they can
 * be set before it exists and answer null or 0 until then.
 */
#include "staff/staffregistration.h"

#include "core/journal.h"
#include "core/popupcommands.h"
#include "platform/gridmodel.h"
#include "staff/attendancescreen.h"
#include "staff/frmc.h"
#include "staff/fzyg.h"
#include "staff/shiftschedulescreen.h"
#include "ui/entrypoints/staff.h"
#include "ui/screenhost.h"

void RegisterStaff() {
    RegisterScreen<ShiftScheduleScreen>(ScreenId::ShiftSchedule, BuildStep::FrmKQ);
    RegisterScreen<AttendanceScreen>(ScreenId::Attendance, 0);
    // "PanBan" ticks the schedule grid's column.
    PopupTargets().scheduleGrid = []() -> GridModel * {
        ShiftScheduleScreen *schedule = ScreenOf<ShiftScheduleScreen>(ScreenId::ShiftSchedule);
        return schedule ? &schedule->Schedule() : nullptr;
    };
    PopupTargets().scheduleColumn = [] {
        ShiftScheduleScreen *schedule = ScreenOf<ShiftScheduleScreen>(ScreenId::ShiftSchedule);
        return schedule ? schedule->ScheduleColumn() : 0;
    };

    // The schedule's journal rows belong to the shop it is filtered on.
    JournalSources sources = CurrentJournalSources();
    // Only this source is replaced in the copy taken above; starting from an empty JournalSources
    // would lose whatever was set before.
    sources.scheduleShop = [] {
        ShiftScheduleScreen *schedule = ScreenOf<ShiftScheduleScreen>(ScreenId::ShiftSchedule);
        return schedule ? schedule->filter()->shop : std::int64_t{0};
    };
    SetJournalSources(sources);

    StaffEntryPoints &staff = StaffEntry();
    staff.Frmc = [] { Show_Frmc(); };
    staff.Fzyg = [](const EmployeeEditorRequest &request) { return Show_Fzyg(request); };
}
