#pragma once

#include "core/documentheader.h"
#include "ui/pickrequests.h"

class GridModel;

// The stock-in's lines taken from source documents (Import_KCLS_GridRK):
// the answer of the document road of the general pick list replaces every
// line by the lines of the ticked documents, each counted 0 of its
// expected quantity, and sets the method, the source and (for purchases)
// the shops. The empty answer (取消选择) lets the source go: the lines, the
// method, the shops and the totals are emptied. The stock-in screen runs
// it with the dialog's answer.
void Import_KCLS_GridRK(const ListPick &answer, GridModel &lines, DocumentHeader &header, GridModel &totals);
