#pragma once

class GridModel;

// Up (step -1) and Down (+1) in a picker's search box move the list's
// active row, wrapping round; Up leaves a list without a chosen row so,
// Down chooses row 1. An empty list stays as it is.
void MoveListSelection(GridModel &list, int step);
