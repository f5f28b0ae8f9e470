#pragma once

#include <QString>
#include <optional>

class GridModel;

// The sort buttons PX1 to PX5: each re-orders the open list or report
// grid by one fixed column, by screen and caption.

enum class SortGrid {
    List,    // the list screen's grid (GridSP, GridKH, GridTJ, GridKC1)
    Report1, // GridBG1
    Report2, // GridBG2
};

struct SortRequest {
    SortGrid grid = SortGrid::List;
    int column = 0;
    int summaryRows = 0;  // totals below the data that stay in place
    int markedColumn = 0; // painted blue afterwards; 0: the sort column
    // 会员消费排行's quantity and amount: the report sorts and recomputes
    // its shares itself.
    bool memberRanking = false;
    // 会员消费商品统计: the summary rows are counted from the grid.
    bool countedSummary = false;
    // A cost column sorts only for an operator who may see cost.
    QString right;
};

// What button 1 to 5 sorts on the screen; none where it sorts nothing.
std::optional<SortRequest> SortRequestFor(const QString &screen, int button);

// 会员消费商品统计: the rows counted from the last one up to and including
// the first whose column 2 is white (the summary rows plus one); 0 when no
// row down from row 1 is white.
int CountedBottomRows(const GridModel &grid);

// Fmin.ButtonPX1_Click to ButtonPX5_Click on CurrentScreen.
void SortListBy(int button);
