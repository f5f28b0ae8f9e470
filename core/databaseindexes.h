#pragma once

#include <functional>

// The start-up step between the database checks and the loading of the
// caches: every index the schema names is made where the working database
// lacks it, in one unit of work. step runs after each statement (the
// login form's bar moves). The number of indexes made; -1 when the unit
// rolled back (after its message).
int AddMissingIndexes(const std::function<void(int done, int total)> &step = {});
