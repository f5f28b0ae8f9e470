#pragma once

#include "ui/entrypoints/staff.h"
#include "ui/screen.h"

class ScreenHost;

// 员工考勤: the side bar's clock-in and clock-out. It has no frame of its
// own; its title names the screen while the clock dialog is open.
class AttendanceScreen : public Screen {
public:
    explicit AttendanceScreen(ScreenHost &) : Screen(ScreenId::Attendance) {}

    bool showsToolbar() const override { return false; }
    void opened() override { StaffEntry().Frmc(); }
};
