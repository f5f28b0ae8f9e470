#pragma once

#include "sales/retaillinecommands.h"
#include "sales/retailledger.h"

#include <QString>

class GridModel;

// A code scanned at the till, in one pass: line entry answers the new
// line's product, variant, tag price and stock; the till prices it for its
// member and writes it into its lines (the ledger kept along when given).
// Whether a line was written: then the stale not-found notice goes and the
// done prompt plays; a code nothing carries leaves the not-found notice.
bool ScanIntoRetailLines(GridModel &lines, const QString &code, const RetailPricer &price,
                         RetailLedger *ledger = nullptr);
