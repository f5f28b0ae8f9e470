#pragma once

#include "ui/screencommands.h"

#include <optional>
#include <vector>

class GridModel;
class Screen;

// The sort buttons PX1 to PX5: each re-orders the open screen's list or
// report grid by the column the screen's sort row names.

// The row of sort button 1 to 5 among a screen's rows; none where the
// button sorts nothing.
std::optional<SortRequest> SortRequestFor(const std::vector<SortRow> &rows, int button);

// 会员消费商品统计: the rows counted from the last one up to and including
// the first whose column 2 is white (the summary rows plus one); 0 when no
// row down from row 1 is white.
int CountedBottomRows(const GridModel &grid);

// ButtonPX1_Click to ButtonPX5_Click on the open screen.
void SortListBy(Screen &screen, int button);
