#pragma once

// The typed calls between the subsystems: one struct per subsystem, in its
// own header beside this one, set by the subsystem's Register function and
// called by any other. Names are the procedures' own where they have one.
// Each struct lists its members in visit(), so that a test can tell which
// are still waiting for their owner and fixtures can stand in for them.
//
// This header reaches them all at once without their types, for tests that
// stand in for them or take them away; it includes none of them, so that a
// change to one rebuilds only its callers. A subsystem includes only the
// headers of the calls it makes.

#include <QString>
#include <functional>

// One entry point seen from outside its subsystem.
struct EntryPointHandle {
    QString name; // "subsystem.name"
    std::function<bool()> isSet;
    // Sets it to a stand-in: a call of a procedure runs onCall, a query
    // answers its result type's empty value.
    std::function<void(std::function<void()> onCall)> standIn;
};

// Every entry point, in its subsystem's order.
void VisitEntryPoints(const std::function<void(const EntryPointHandle &entry)> &visit);

// Every entry point taken away, none set.
void ResetEntryPoints();
