#pragma once

#include "core/documentheader.h"
#include "ui/productpick.h"

class GridModel;

// The product picker's confirmed picks written as lines of a stock
// document. Each writer reads the pick and the lines, writes the lines,
// and answers what the picker does next; it never touches the picker.

// Purchase, stock-in, stock-out and wholesale (the pick's kind): every
// counted variant becomes a line at the end (an existing line of that
// variant goes, a purchase or wholesale line handing its unit price on),
// or a Modify rewrites the active line with the first counted variant.
// ModifyUnmatched when a Modify found no counted variant (reported).
PickWriteResult AddPickedLines_Document(const ProductPick &pick, GridModel &lines, const DocumentHeader &header);

// Stock-taking under the header's method (单行显示 keeps one row per
// variant and works out the difference; 多行显示 adds rows and recounts
// the group): New appends, Insert inserts above the active row, Modify
// rewrites it.
PickWriteResult AddPickedLines_GridPD(const ProductPick &pick, GridModel &lines, const DocumentHeader &header);

// The writer a stock document screen hands the picker: the kind's lines,
// then the totals under them and the temporary document, except after a
// purchase Modify that wrote nothing.
PickWriteResult WritePickedLines(const ProductPick &pick, GridModel &lines, GridModel &totals,
                                 const DocumentHeader &header);
