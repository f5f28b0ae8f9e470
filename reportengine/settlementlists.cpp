#include "reportengine/settlementlists.h"

void QuerySettlements(GridModel &, GridModel &) {}

void AddSettlementTotals(GridModel &, bool, bool) {}
