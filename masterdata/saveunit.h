#pragma once

#include <QString>
#include <exception>
#include <functional>

// How the editors of this folder run a save: one unit of work that commits
// everything the work wrote or nothing, with the save's own failure text.

enum class MasterDataSaveOutcome {
    RolledBack, // nothing written; the failure text (or the connection message) was shown
    Saved,
    Unchanged,  // the work found nothing to change: rolled back without a word
};

// Thrown by the work when the row it was about to write changes nothing.
class NothingChanged : public std::exception {
public:
    const char *what() const noexcept override { return "nothing changed"; }
};

// Runs the work in one unit of work. False from the work, or any exception,
// rolls back and shows failureText with the type; NothingChanged rolls back
// silently.
MasterDataSaveOutcome RunMasterDataSave(const QString &failureText, const QString &failureType,
                                        const std::function<bool()> &work);
