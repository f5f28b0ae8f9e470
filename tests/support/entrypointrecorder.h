#pragma once

#include "core/vocabulary.h"
#include "ui/entrypoints/all.h"
#include "ui/screenhost.h"

#include <QStringList>

// Stands in for the entry points of the subsystems a test does not wire
// in: each procedure called is recorded as "name CurrentScreen" (the name
// without its subsystem); queries answer their empty value unrecorded.
// Entry points already set are left alone. On destruction every entry
// point, subsystem build step and screen registration is taken away again,
// so the next test starts unwired.
class EntryPointRecorder {
public:
    EntryPointRecorder() = default;
    // Stands in for every entry point that is not set now.
    void standIn() {
        VisitEntryPoints([this](const EntryPointHandle &entry) {
            if (entry.isSet())
                return;
            const QString shortName = entry.name.section(QLatin1Char('.'), 1);
            entry.standIn([this, shortName] { calls << shortName + QLatin1Char(' ') + CurrentScreen; });
        });
    }
    ~EntryPointRecorder() {
        ResetEntryPoints();
        for (int step = 1; step <= BuildStep::Count; ++step)
            RegisterBuildStep(step, {});
        UnregisterScreens();
    }
    EntryPointRecorder(const EntryPointRecorder &) = delete;
    EntryPointRecorder &operator=(const EntryPointRecorder &) = delete;

    QStringList calls;
};
