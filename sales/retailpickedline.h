#pragma once

#include "core/documentheader.h"
#include "core/retailline.h"
#include "ui/productpick.h"

#include <functional>

class GridModel;

// The product picker's pick written as a till line: the chosen variant of
// the till shop's stock record, priced for the sale, added as a new line
// (New, Scan) or over the active line (Modify). NotTaken when the matrix
// is empty or several variants wait for a choice (reported).
struct RetailLineWriter {
    std::function<RetailPrice(int productIndex, const QString &tagPrice)> price;
    std::function<void(GridModel &lines, const RetailLineWrite &line)> write;
};
PickWriteResult AddPickedLine_GridLS(const ProductPick &pick, GridModel &lines, const DocumentHeader &header,
                                     const RetailLineWriter &writer);
