#pragma once

#include <cstdint>

class GridModel;

// Before a stock-take, stock-out or wholesale document is saved and before
// the till settles: every product line needs a stock record of the shop
// that already lists the line's variant, or the save would have nothing to
// book against. The shop's entry is found by its shop field and the
// variant by its key field. Answers 0 when every line passes; otherwise
// shows why the first failing line fails (a shop without a record, or a
// line whose variant the shop's record lacks) and answers its row. A key
// that names no shop has no record and fails with an empty name. Nothing
// is written.
int Check_KCSS(std::int64_t shop, const GridModel &lines);
