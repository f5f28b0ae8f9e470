#pragma once

#include "ui/entrypoint.h"

#include <QString>
#include <cstdint>
#include <optional>

// The page of the re-login dialog.
enum class ReLoginPage {
    ReLogin,        // switch operator
    ChangePassword, // an employee's password
    AttendanceNote, // the note of an attendance day (EditAttendanceNote gives the day)
};

// The attendance day whose note is written from 考勤历史: its schedule row
// (YGPB's ID), the shop it was worked in and its date (yyyy-MM-dd).
struct AttendanceNoteRequest {
    std::int64_t dayKey = 0;
    std::int64_t shop = 0;
    QString date;
};

// A note saved: on the clock-out or the clock-in, as the report shows it.
struct SavedAttendanceNote {
    bool clockOut = false;
    QString shown;
    bool operator==(const SavedAttendanceNote &) const = default;
};

// Application shell: search bar, side bar, title bar, re-login.
struct ShellEntryPoints {
    EntryPoint<void()> ResetSearchBox;  // empties and focuses the search box
    EntryPoint<void()> SelectSearchText; // selects the search box's text and focuses it
    EntryPoint<void()> Init_FrmSR;      // the search bar placed for the open screen
    EntryPoint<void()> RebuildSideBar;  // the side bar by the operator's rights
    EntryPoint<void()> Init_LabelTitle; // the title bar's links and shop label again
    EntryPoint<void()> ImgChkSR_Click;  // the search bar's scan/search toggle applied
    EntryPoint<void(ReLoginPage page)> Frmf; // the re-login dialog on a page
    // The note page for the day; the note saved, none when nothing was.
    EntryPoint<std::optional<SavedAttendanceNote>(const AttendanceNoteRequest &day)> EditAttendanceNote;

    template <typename Visitor> void visit(Visitor &&v) {
        v("ResetSearchBox", ResetSearchBox);
        v("SelectSearchText", SelectSearchText);
        v("Init_FrmSR", Init_FrmSR);
        v("RebuildSideBar", RebuildSideBar);
        v("Init_LabelTitle", Init_LabelTitle);
        v("ImgChkSR_Click", ImgChkSR_Click);
        v("Frmf", Frmf);
        v("EditAttendanceNote", EditAttendanceNote);
    }
};

// The one set of them, set by the subsystem's Register function.
ShellEntryPoints &ShellEntry();
