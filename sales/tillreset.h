#pragma once

#include "core/documentheader.h"

class GridModel;

// The till after a saved sale: the next retail number, no lines, no member,
// no remark, empty totals and balance buttons. The salesperson, the shop
// and the date's caption stay.
void ResetRetailTill(GridModel &lines, DocumentHeader &header);
