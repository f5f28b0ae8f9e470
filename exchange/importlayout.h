#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <QStringList>
#include <vector>

class GridModel;

// The kinds of list the import wizard takes, by the list screen it opens
// from.
enum class ImportKind { None, Employees, Products, Customers, Suppliers };

ImportKind ImportKindOf(ScreenId screen);
// The list screen's title ("员工资料", ...); "" for none.
QString ImportKindTitle(ImportKind kind);
// The kind's data columns with column 0 (11, 18, 5, 10); 5 for none.
int ImportColumnCount(ImportKind kind);

inline const QString FailureReasonCaption = QStringLiteral("导入失败原因");

// The grid's columns of one kind, as a plan: captions, widths in pixels
// (0 hides), the number columns with two decimals. The grid's own width
// and the column count decide the widths; with the failure-reason column
// the other captions stay as they are.
struct ImportLayout {
    int cols = 0;
    // Captions to write, by column; an empty optional-like entry (null
    // QString) leaves the caption as it is.
    QStringList captions;
    std::vector<int> widths;
    std::vector<int> numberCols;
};

// gridWidth: the grid's width in pixels; cols: its column count now (the
// kind's count, or one more with the failure-reason column).
ImportLayout Init_Grid1_YG(int cols, int gridWidth);
ImportLayout Init_Grid1_SP(int cols, int gridWidth);
ImportLayout Init_Grid1_KH(int cols, int gridWidth);
ImportLayout Init_Grid1_GH(int cols, int gridWidth);
ImportLayout PlanImportLayout(ImportKind kind, int cols, int gridWidth);

// Puts the plan on the grid: captions, widths, number cells; the last
// column stretches to the grid's edge.
void ApplyImportLayout(GridModel &grid, const ImportLayout &layout);

// The failure-reason column of a grid laid out for the kind: its index
// when the grid has it, 0 otherwise.
int FailureReasonColumn(const GridModel &grid, ImportKind kind);
