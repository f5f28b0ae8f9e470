#pragma once

#include "core/unitofwork.h"
#include "platform/sqlrecordset.h"

#include <cstdint>
#include <functional>

// The one writer of a row of the code table ZLK1: a shop, an entry of a
// code table, an option, a place in an ordering. Every save that stores
// such a row opens, stamps, fills, journals and updates it here.

// Which row a write opens, and how.
struct CodeRowTarget {
    std::int64_t codeType = 0; // Z0
    std::int64_t id = 0;       // the row changed; 0 adds a row
    std::int64_t newKey = 0;   // K1 of an added row
    // The stamp draws a new change key (KD); without, the fill sets KD.
    bool newChangeKey = true;
    // A changed row whose data columns stay as they were is written all
    // the same, with its new stamp and no journal row.
    bool writeUnchanged = false;
};

// The row written, for the caller to bring the code cache up to date (the
// cache lives above core: Update_ZLK1Cache in caches/codecache.h).
struct WrittenCodeRow {
    std::int64_t id = 0;
    std::int64_t codeType = 0;
    std::int64_t key = 0; // K1
    bool added = false;
};

// Sets the data columns of the row; it may read what the row holds now.
using CodeRowFill = std::function<void(SqlRecordset &row)>;

// Writes one code row as a save of its own, or joined to the open one: an
// added row gets TDX 0, the type and the new key; every row is stamped
// (AuditStamp), filled, journalled and updated. A changed row that is gone
// (not exactly one row of that ID and type) fails the save. A changed row
// whose journal finds no data column changed answers Unchanged and writes
// nothing, unless the target says to write it all the same; the change key
// drawn for its stamp stays drawn within the save around it.
SaveResult<WrittenCodeRow> WriteCodeRow(const CodeRowTarget &target, const CodeRowFill &fill);
