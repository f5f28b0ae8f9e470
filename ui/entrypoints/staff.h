#pragma once

#include "ui/entrypoint.h"

#include <QStringList>
#include <cstdint>
#include <optional>

// The employee editor on a new employee, or on the employee of the list's
// chosen row (its ID, cache index and key).
struct EmployeeEditorRequest {
    bool adding = true;
    std::int64_t id = 0;
    int cacheIndex = 0;
    std::int64_t key = 0;
};

// An employee the editor saved: its key, cache index and the cells of its
// list row from column 1 (序号 left empty for the list to number).
struct SavedEmployee {
    std::int64_t key = 0;
    int cacheIndex = 0;
    QStringList cells;
};

// Employees and attendance.
struct StaffEntryPoints {
    // The clock-in terminal, modal until it closes.
    EntryPoint<void()> Frmc;
    // The employee editor; the saved employee, none when nothing was saved.
    EntryPoint<std::optional<SavedEmployee>(const EmployeeEditorRequest &request)> Fzyg;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Frmc", Frmc);
        v("Fzyg", Fzyg);
    }
};

// The one set of them, set by the subsystem's Register function.
StaffEntryPoints &StaffEntry();
