#pragma once

#include "core/documentheader.h"
#include "core/vocabulary.h"

class GridModel;

// A stock document screen after its document was saved: the series' next
// number, an empty remark, no lines and empty totals; the stock-in's
// source document is let go, the stock-take's product totals are counted
// again. Date, employee, shop, party and method stay for the next one.
void ResetDocumentScreen(DocumentKind kind, GridModel &lines, GridModel &totals, DocumentHeader &header);
