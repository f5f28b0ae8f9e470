/*
 * Works out captions, column widths and number columns of the import grid for one kind of list,
 * then puts them on a grid model. The caption list is the base: its length gives the column count,
 * and from that follow the widths and the place of the failure-reason column. Planning touches no
 * grid; a plan whose cols is 0 means there is nothing to apply, and ApplyImportLayout then leaves
 * the grid as it is.
 */
#include "exchange/importlayout.h"

#include "core/numbers.h"
#include "core/gridsetup.h"
#include "platform/gridmodel.h"

#include <algorithm>
#include <cmath>

namespace {

// The order is binding: the import reads its cells by fixed column index, so a caption inserted or
// moved here needs the same change in the import's lookups, checks and writers.
QStringList captionsOf(ImportKind kind) {
    const QString row = QStringLiteral("行号");
    switch (kind) {
    case ImportKind::Employees:
        return {row, "工号", "姓名", "身份证", "学历", "职位", "电话", "急事联系", "入职日期", "离职日期", "离职原因"};
    case ImportKind::Products:
        return {row,         "编码",        "名品", "品牌", "大类", "小类",   "年份", "季节", "基本单位",
                "仓库",      "上市日期",    "过季日期", Startup().SpecCaption, Startup().ModelCaption, "成本", "销售价", "折扣价",
                "供货商"};
    case ImportKind::Customers:
        return {row, "编号", "姓名", "分类", "联系信息"};
    case ImportKind::Suppliers:
        return {row, "编号", "名称", "分类", "联系人", "联系电话", "地址", "电子邮箱", "开户银行", "银行账号"};
    case ImportKind::None:
        break;
    }
    return {};
}

constexpr int RowNumberWidth = 40;

} // namespace

ImportKind ImportKindOf(ScreenId screen) {
    switch (screen) {
    case ScreenId::Employees: return ImportKind::Employees;
    case ScreenId::Products: return ImportKind::Products;
    case ScreenId::Customers: return ImportKind::Customers;
    case ScreenId::Suppliers: return ImportKind::Suppliers;
    default: return ImportKind::None;
    }
}

QString ImportKindTitle(ImportKind kind) {
    switch (kind) {
    case ImportKind::Employees: return ScreenTitle::EmployeesScreen;
    case ImportKind::Products: return ScreenTitle::ProductsScreen;
    case ImportKind::Customers: return ScreenTitle::CustomersScreen;
    case ImportKind::Suppliers: return ScreenTitle::SuppliersScreen;
    case ImportKind::None: break;
    }
    return QString();
}

int ImportColumnCount(ImportKind kind) {
    const int count = static_cast<int>(captionsOf(kind).size());
    return count == 0 ? 5 : count;
}

ImportLayout PlanImportLayout(ImportKind kind, int cols, int gridWidth) {
    ImportLayout plan;
    const QStringList captions = captionsOf(kind);
    const int k = static_cast<int>(captions.size());
    // Any other column count gets the empty plan, so captions are never laid over a grid of a
    // different shape.
    if (k == 0 || (cols != k && cols != k + 1))
        return plan;
    plan.cols = cols;
    plan.captions = QStringList(cols, QString());
    if (cols == k)
        plan.captions = captions;
    else
        plan.captions[k] = FailureReasonCaption;
    const bool products = kind == ImportKind::Products;
    const double room = std::max(0, gridWidth - 60);
    // Products share the room among cols - 4 columns, as column 0 has a fixed width and three are
    // hidden. A 760 pixel grid leaves 700: 18 columns give 700 / 14 = 50 each, and 19 with the
    // reason column give 46, rounded down. Customers with 5 columns get 700 / 4 = 175.
    const int width = products ? static_cast<int>(std::floor(room / (cols - 4)))
                               : static_cast<int>(RoundHalfEven(room / (cols - 1)));
    plan.widths.assign(cols, width);
    plan.widths[0] = RowNumberWidth;
    if (products) {
        for (int c : {12, 13, 16})
            plan.widths[c] = 0;
        plan.numberCols = {14, 15, 16};
    }
    return plan;
}

ImportLayout Init_Grid1_YG(int cols, int gridWidth) { return PlanImportLayout(ImportKind::Employees, cols, gridWidth); }
ImportLayout Init_Grid1_SP(int cols, int gridWidth) { return PlanImportLayout(ImportKind::Products, cols, gridWidth); }
ImportLayout Init_Grid1_KH(int cols, int gridWidth) { return PlanImportLayout(ImportKind::Customers, cols, gridWidth); }
ImportLayout Init_Grid1_GH(int cols, int gridWidth) { return PlanImportLayout(ImportKind::Suppliers, cols, gridWidth); }

void ApplyImportLayout(GridModel &grid, const ImportLayout &layout) {
    if (layout.cols == 0)
        return;
    // The columns must exist before captions and widths are written to them.
    if (grid.cols() != layout.cols)
        grid.setCols(layout.cols);
    for (int c = 0; c < layout.cols; ++c) {
        if (!layout.captions[c].isNull())
            grid.setText(0, c, layout.captions[c]);
        grid.setColumnWidth(c, layout.widths[c]);
    }
    for (int c : layout.numberCols) {
        grid.setColumnInputKind(c, GridInput::Number);
        grid.setColumnDecimals(c, 2);
    }
    grid.setExtendLastCol(true);
    grid.setNumberedRows(true);
}

int FailureReasonColumn(const GridModel &grid, ImportKind kind) {
    // Both the count and the caption must match. None is refused by name because its count of 5
    // would otherwise accept a six-column grid. 0 can stand for absent since column 0 holds the
    // row numbers.
    const int column = ImportColumnCount(kind);
    if (kind == ImportKind::None || grid.cols() != column + 1 || grid.text(0, column) != FailureReasonCaption)
        return 0;
    return column;
}
