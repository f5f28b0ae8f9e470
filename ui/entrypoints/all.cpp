/*
 * Keeps the application's entry points in one function-local object and hands out references into
 * it, so a subsystem that sets an entry and a caller that uses it reach the same object. Resetting
 * overwrites that object in place. Visiting goes through the structs' own visit() templates and
 * wraps each typed entry in an untyped handle, whose closures refer back to the stored entry.
 */
#include "ui/entrypoints/all.h"

#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/exchange.h"
#include "ui/entrypoints/masterdata.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/reports.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/settings.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/staff.h"
#include "ui/entrypoints/toolbars.h"

#include <QLatin1String>
#include <type_traits>

namespace {

// One instance of each, in one place, so that taking them all away is one
// step.
struct EntryPointSet {
    ShellEntryPoints shell;
    ToolbarEntryPoints toolbars;
    SettingsEntryPoints settings;
    MasterDataEntryPoints masterData;
    DocumentEntryPoints documents;
    SalesEntryPoints sales;
    MemberEntryPoints members;
    DialogEntryPoints dialogs;
    StaffEntryPoints staff;
    ReportEntryPoints reports;
    ExchangeEntryPoints exchange;
};

// Built on the first call, so it is ready even when that call comes from another file's static
// initialisation.
EntryPointSet &entryPoints() {
    static EntryPointSet set;
    return set;
}

} // namespace

ShellEntryPoints &ShellEntry() { return entryPoints().shell; }
ToolbarEntryPoints &ToolbarsEntry() { return entryPoints().toolbars; }
SettingsEntryPoints &SettingsEntry() { return entryPoints().settings; }
MasterDataEntryPoints &MasterDataEntry() { return entryPoints().masterData; }
DocumentEntryPoints &DocumentsEntry() { return entryPoints().documents; }
SalesEntryPoints &SalesEntry() { return entryPoints().sales; }
MemberEntryPoints &MembersEntry() { return entryPoints().members; }
DialogEntryPoints &DialogsEntry() { return entryPoints().dialogs; }
StaffEntryPoints &StaffEntry() { return entryPoints().staff; }
ReportEntryPoints &ReportsEntry() { return entryPoints().reports; }
ExchangeEntryPoints &ExchangeEntry() { return entryPoints().exchange; }

// Assigns into the existing object, so references and handles taken earlier stay valid and now see
// unset entries.
void ResetEntryPoints() { entryPoints() = EntryPointSet(); }

void VisitEntryPoints(const std::function<void(const EntryPointHandle &entry)> &visit) {
    const auto in = [&visit](const char *subsystem) {
        return [&visit, subsystem](const char *name, auto &entry) {
            using Entry = std::decay_t<decltype(entry)>;
            EntryPointHandle handle;
            // For example, "shell" and "Frmf" give "shell.Frmf".
            handle.name = QString::fromLatin1(subsystem) + QLatin1Char('.') + QLatin1String(name);
            handle.isSet = [&entry] { return entry.isSet(); };
            handle.standIn = [&entry](std::function<void()> onCall) {
                entry = typename Entry::Function([onCall](auto &&...) -> typename Entry::Result {
                    if constexpr (std::is_void_v<typename Entry::Result>)
                        onCall();
                    else
                        return typename Entry::Result{};
                });
            };
            visit(handle);
        };
    };
    EntryPointSet &set = entryPoints();
    set.shell.visit(in("shell"));
    set.toolbars.visit(in("toolbars"));
    set.settings.visit(in("settings"));
    set.masterData.visit(in("masterData"));
    set.documents.visit(in("documents"));
    set.sales.visit(in("sales"));
    set.members.visit(in("members"));
    set.dialogs.visit(in("dialogs"));
    set.staff.visit(in("staff"));
    set.reports.visit(in("reports"));
    set.exchange.visit(in("exchange"));
}
