#pragma once

#include "ui/entrypoint.h"

#include <cstdint>
#include <optional>

// Settings page.
struct SettingsEntryPoints {
    // The member classes and levels refilled after a code-table change;
    // codeTablesType is the type the code-table screen shows, none while it
    // is closed.
    EntryPoint<void(std::optional<std::int64_t> codeTablesType)> HuiYuanDengJi;

    template <typename Visitor> void visit(Visitor &&v) { v("HuiYuanDengJi", HuiYuanDengJi); }
};

// The one set of them, set by the subsystem's Register function.
SettingsEntryPoints &SettingsEntry();
