#include "app/subsystems.h"
#include "tests/support/entrypointrecorder.h"
#include "ui/entrypoints/all.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/sales.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Every entry point that no subsystem sets yet, with the work it waits for.
// The list only shrinks: an owner that lands takes its names off.
const std::map<QString, const char *> &waitingEntryPoints() {
    static const std::map<QString, const char *> waiting = {};
    return waiting;
}

TEST(EntryPointsTest, EveryEntryPointIsWiredInOrWaitsForANamedOwner) {
    EntryPointRecorder cleanUp; // takes every entry point away afterwards
    RegisterSubsystems();
    std::map<QString, bool> seen;
    VisitEntryPoints([&seen](const EntryPointHandle &entry) { seen[entry.name] = entry.isSet(); });
    for (const auto &[name, set] : seen) {
        const bool waiting = waitingEntryPoints().count(name) > 0;
        if (set)
            EXPECT_FALSE(waiting) << name.toStdString() << " is wired in: take it off the waiting list";
        else
            EXPECT_TRUE(waiting) << name.toStdString() << " is set by nobody and waits for nothing";
    }
    for (const auto &[name, owner] : waitingEntryPoints())
        EXPECT_TRUE(seen.count(name)) << name.toStdString() << " (" << owner << ") is no entry point";
}

TEST(EntryPointsTest, AnEntryPointWithoutItsOwnerDoesNothing) {
    SalesEntryPoints sales;
    DocumentEntryPoints documents;
    DialogEntryPoints dialogs;
    sales.Focus_txtSM_LS();
    EXPECT_EQ(documents.LineModel(DocumentKind::StockIn), nullptr);
    EXPECT_FALSE(dialogs.Frm7(PartyPickRequest{}).has_value());
    int calls = 0;
    sales.Focus_txtSM_LS = [&calls] { ++calls; };
    sales.Focus_txtSM_LS();
    EXPECT_EQ(calls, 1);
}

} // namespace
