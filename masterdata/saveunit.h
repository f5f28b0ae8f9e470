#pragma once

#include "core/unitofwork.h"

#include <QString>
#include <functional>

// How the editors of this folder run a save: one unit of work that commits
// everything the work wrote or nothing, with the save's own failure text.

enum class MasterDataSaveOutcome {
    RolledBack, // nothing written; the failure text (or the connection message) was shown
    Saved,
    Unchanged,  // the work threw NothingToSave: rolled back without a word
};

// Runs the work in one unit of work, handing it the unit's save context.
// False from the work, or any exception, rolls back (the caches too) and
// shows failureText with the type.
MasterDataSaveOutcome RunMasterDataSave(const QString &failureText, const QString &failureType,
                                        const std::function<bool(const SaveContext &)> &work);
