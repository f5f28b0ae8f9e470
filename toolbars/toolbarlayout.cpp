#include "toolbars/toolbarlayout.h"

#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "toolbars/layoutsteps.h"
#include "ui/commandbutton.h"

#include <algorithm>

using TB = ToolbarButton;
using namespace ToolbarGeometry;

namespace {

int whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

int toMultipleOf15(int width) { return 15 * whole(width / 15.0); }

} // namespace

int ListSharedWidth(int toolbarWidth, int leftEdge, int n) {
    const int w = whole(static_cast<double>(toolbarWidth - (leftEdge + Gap) - Gap * n) / n);
    return std::min(toMultipleOf15(w), FullWidth);
}

int DocumentSharedWidth(int toolbarWidth, int leftEdge, int n) {
    const int w = whole(static_cast<double>(toolbarWidth - leftEdge - Gap * n) / n);
    return std::min(w, FullWidth);
}

int TillSharedWidth(int toolbarWidth, int n) {
    return toMultipleOf15(whole(static_cast<double>(toolbarWidth - Gap * (n + 1)) / n));
}

bool LayoutSteps::holdsAny(std::initializer_list<QString> rights) const {
    return std::any_of(rights.begin(), rights.end(), [this](const QString &right) { return holds(right); });
}

void LayoutSteps::show(ToolbarButton button, int left, int width, const QString &caption) {
    ToolbarButtonState &b = m_state[button];
    b.left = left;
    b.width = width;
    b.caption = caption;
    b.visible = true;
}

int LayoutSteps::rightBlock(std::initializer_list<BlockButton> buttons, int width) {
    return rightBlockFrom(rightEdgeLeft(width), buttons, width);
}

int LayoutSteps::rightBlockFrom(int left, std::initializer_list<BlockButton> buttons, int width) {
    for (const BlockButton &b : buttons) {
        if (!b.shown)
            continue;
        show(b.button, left, width, b.caption);
        left -= width + Gap;
    }
    return left;
}

void LayoutSteps::setShopFilter() {
    ToolbarButtonState &shop = m_state[TB::BD];
    shop.tag = QString::number(m_in.thisShopId);
    shop.caption = m_in.thisShopName;
    shop.visible = false;
}

QString LayoutSteps::todayText() const { return m_in.today.toString(QStringLiteral("yyyy-MM-dd")); }
QString LayoutSteps::monthStartText() const { return m_in.today.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("-01"); }
QString LayoutSteps::yearStartText() const { return m_in.today.toString(QStringLiteral("yyyy")) + QStringLiteral("-01-01"); }

namespace {

const QString Add = QStringLiteral("新增");
const QString Modify = QStringLiteral("修改");
const QString Delete = QStringLiteral("删除");
const QString Export = QStringLiteral("导出");
const QString Save = QStringLiteral("保存");
const QString Quantity = QStringLiteral("数量");
const QString TagPrice = QStringLiteral("吊牌价");
const QString StyleName = QStringLiteral("款名");
const QString StyleNo = QStringLiteral("款号");

// ---- data screens: fixed steps from the right edge, or the list width ----

void layOutShops(LayoutSteps &s) {
    // The built-in administrator holds 110; without these two no shop
    // could be added while none is confirmed.
    const bool shops = s.holds(RightShopsView);
    s.rightBlock({{TB::UPD, Modify, shops}, {TB::ADD, Add, shops}}, FullWidth);
}

void layOutCodeTables(LayoutSteps &s) {
    const CodeTablesView &codeTables = s.in().codeTables;
    if (codeTables.chosenRow == 0)
        return;
    const int next = s.rightBlock({{TB::PX, QStringLiteral("排序"), s.holds(RightCodeTablesSort)},
                                   {TB::DEL, Delete, s.holds(RightCodeTablesDelete)},
                                   {TB::UPD, Modify, s.holds(RightCodeTablesModify)},
                                   {TB::ADD, Add, s.holds(RightCodeTablesAdd)}},
                                  FullWidth);
    // Without 122 the rights button keeps whatever state it had.
    if (!s.holds(RightCodeTablesModify))
        return;
    s.show(TB::QX, next, FullWidth, QStringLiteral("权限"));
    s[TB::QX].visible = codeTables.chosenType == PostCodeType;
}

void layOutEmployees(LayoutSteps &s) {
    s.setShopFilter();
    s.rightBlock({{TB::XLS, Export, s.holds(RightEmployeesExport)},
                  {TB::DEL, Delete, s.holds(RightEmployeesDelete)},
                  {TB::UPD, Modify, s.holds(RightEmployeesModify)},
                  {TB::ADD, Add, s.holds(RightEmployeesAdd)}},
                 FullWidth);
}

int searchFrameRight(const LayoutSteps &s) { return s.in().searchFrame.left + s.in().searchFrame.width; }

void layOutProducts(LayoutSteps &s) {
    s.setShopFilter();
    const QString missing = s.in().missingDataTag ? s.in().missingDataTag() : QString();
    const bool exportRight = s.holds(RightProductsExport);
    const bool deleteRight = s.holds(RightProductsDelete);
    const bool modifyRight = s.holds(RightProductsModify);
    const bool addRight = s.holds(RightProductsAdd);
    const int n = 3 + exportRight + deleteRight + modifyRight + addRight + !missing.isEmpty();
    const int w = ListSharedWidth(s.in().toolbarWidth, searchFrameRight(s), n);
    // An empty tag leaves 资料 as it stood, tag and all.
    s.rightBlock({{TB::XLS, Export, exportRight},
                  {TB::DEL, Delete, deleteRight},
                  {TB::UPD, Modify, modifyRight},
                  {TB::ADD, Add, addRight},
                  {TB::PX1, TagPrice, true},
                  {TB::PX2, StyleName, true},
                  {TB::PX3, StyleNo, true},
                  {TB::JG, QStringLiteral("资料"), !missing.isEmpty()}},
                 w);
    if (!missing.isEmpty())
        s[TB::JG].tag = missing;
}

void layOutCustomers(LayoutSteps &s) {
    s.setShopFilter();
    const bool exportRight = s.holds(RightCustomersExport);
    const bool deleteRight = s.holds(RightCustomersDelete);
    const bool modifyRight = s.holds(RightCustomersModify);
    const bool addRight = s.holds(RightCustomersAdd);
    const int n = 2 + exportRight + deleteRight + modifyRight + addRight;
    const int w = ListSharedWidth(s.in().toolbarWidth, searchFrameRight(s), n);
    s.rightBlock({{TB::XLS, Export, exportRight},
                  {TB::DEL, Delete, deleteRight},
                  {TB::UPD, Modify, modifyRight},
                  {TB::ADD, Add, addRight},
                  {TB::PX1, QStringLiteral("存款"), true},
                  {TB::PX2, QStringLiteral("积分"), true}},
                 w);
}

void layOutSuppliers(LayoutSteps &s) {
    s.rightBlock({{TB::XLS, Export, s.holds(RightSuppliersExport)},
                  {TB::DEL, Delete, s.holds(RightSuppliersDelete)},
                  {TB::UPD, Modify, s.holds(RightSuppliersModify)},
                  {TB::ADD, Add, s.holds(RightSuppliersAdd)}},
                 FullWidth);
}

void layOutStock(LayoutSteps &s) {
    s.setShopFilter();
    const int w = ListSharedWidth(s.in().toolbarWidth, searchFrameRight(s), 5);
    s.rightBlock({{TB::PX2, TagPrice, true},
                  {TB::PX1, Quantity, true},
                  {TB::B3, QStringLiteral("无货商品"), true},
                  {TB::B2, QStringLiteral("缺货商品"), true},
                  {TB::B1, QStringLiteral("全部商品"), true}},
                 w);
}

void layOutShiftSchedule(LayoutSteps &s) {
    s.setShopFilter();
    s.rightBlock({{TB::OK, Save, s.holds(RightScheduleSave)}, {TB::XLS, Export, s.holds(RightScheduleExport)}},
                 FullWidth);
    // Every layout, a relayout too, puts the schedule back on this month.
    s.show(TB::M1, LeftMargin, FullWidth, s.monthStartText());
    s.show(TB::M2, LeftMargin + Step, FullWidth, s.todayText());
    s.show(TB::KK, LeftMargin + 2 * Step, FullWidth, QStringLiteral("查询"));
    // The date presets re-run reports; the schedule has none.
    s[TB::KK].dropDownSeparator = false;
}

void layOutSpecialPrices(LayoutSteps &s) {
    s.rightBlock({{TB::OK, Save, s.holds(RightSpecialPricesSave)},
                  {TB::XLS, Export, s.holds(RightSpecialPricesExport)},
                  {TB::PX1, TagPrice, true},
                  {TB::PX2, StyleName, true},
                  {TB::PX3, StyleNo, true}},
                 FullWidth);
}

// ---- document screens: groups that one right governs, a shared width ----

enum class WidthVariant { Document, Till };

struct ButtonGroup {
    QString right; // empty: always shown
    std::initializer_list<std::pair<ToolbarButton, QString>> buttons;
};

// Returns false when no group is shown (n = 0): nothing is placed then.
bool layOutGroups(LayoutSteps &s, WidthVariant variant, std::initializer_list<ButtonGroup> groups) {
    int n = 0;
    for (const ButtonGroup &g : groups)
        if (g.right.isEmpty() || s.holds(g.right))
            n += static_cast<int>(g.buttons.size());
    if (n == 0)
        return false;
    const int w = variant == WidthVariant::Till
                      ? TillSharedWidth(s.in().toolbarWidth, n)
                      : DocumentSharedWidth(s.in().toolbarWidth, searchFrameRight(s), n);
    int x = s.rightEdgeLeft(w);
    for (const ButtonGroup &g : groups) {
        if (!g.right.isEmpty() && !s.holds(g.right))
            continue;
        for (const auto &[button, caption] : g.buttons) {
            s.show(button, x, w, caption);
            x -= w + Gap;
        }
    }
    return true;
}

void layOutLineCommands(LayoutSteps &s, const QString &saveRight, const QString &lineRight, bool stockTake) {
    const std::pair<ToolbarButton, QString> all[] = {
        {TB::A2, QStringLiteral("插入")}, {TB::SL, Quantity},  {TB::S1, QStringLiteral("减一")},
        {TB::A1, QStringLiteral("加一")}, {TB::DEL, Delete},   {TB::UPD, Modify},
        {TB::ADD, Add},
    };
    // The stock-take has 插入 and 盈亏; stock-in and stock-out neither.
    if (stockTake) {
        layOutGroups(s, WidthVariant::Document,
                     {{saveRight, {{TB::OK, Save}}},
                      {lineRight, {all[0], all[1], all[2], all[3], all[4], all[5], all[6]}},
                      {QString(), {{TB::JG, QStringLiteral("盈亏")}}}});
        return;
    }
    layOutGroups(s, WidthVariant::Document,
                 {{saveRight, {{TB::OK, Save}}}, {lineRight, {all[1], all[2], all[3], all[4], all[5], all[6]}}});
}

void layOutPriceDocument(LayoutSteps &s, const QString &saveRight, const QString &lineRight, const QString &money) {
    layOutGroups(s, WidthVariant::Document,
                 {{saveRight, {{TB::OK, Save}}},
                  {lineRight,
                   {{TB::SS, money},
                    {TB::ZJ, QStringLiteral("价格")},
                    {TB::ZK, QStringLiteral("折扣")},
                    {TB::SL, Quantity},
                    {TB::DEL, Delete},
                    {TB::UPD, Modify},
                    {TB::ADD, Add}}}});
}

void layOutRetailSale(LayoutSteps &s) {
    const bool placed = layOutGroups(s, WidthVariant::Till,
                                     {{RightRetailSettle, {{TB::JS, QStringLiteral("结算")}}},
                                      {RightRetailPriceEdit,
                                       {{TB::SS, QStringLiteral("实收")},
                                        {TB::ZJ, QStringLiteral("折扣价")},
                                        {TB::ZK, QStringLiteral("折扣")}}},
                                      {RightRetailLineEdit,
                                       {{TB::SL, Quantity}, {TB::DEL, Delete}, {TB::UPD, Modify}, {TB::ADD, Add}}}});
    // 新增 takes all the room the others leave, from the left margin to 60
    // before 修改.
    if (placed && s.holds(RightRetailLineEdit)) {
        ToolbarButtonState &add = s[TB::ADD];
        add.left = LeftMargin;
        add.width = s[TB::UPD].left - 2 * Gap;
    }
}

void layOutReceivables(LayoutSteps &s) {
    s.rightBlock({{TB::JS, QStringLiteral("结算"), s.holdsAny({RightSettlePurchase, RightSettleWholesale, RightSettleSundry})},
                  {TB::A2, QStringLiteral("杂费付款"), s.holds(RightSundryPayment)},
                  {TB::ADD, QStringLiteral("杂费收款"), s.holds(RightSundryReceipt)}},
                 FullWidth);
}

bool layOutScreen(LayoutSteps &s) {
    using namespace ScreenTitle;
    const QString &screen = s.in().screen;
    if (screen == ShopsScreen)
        layOutShops(s);
    else if (screen == CodeTablesScreen)
        layOutCodeTables(s);
    else if (screen == EmployeesScreen)
        layOutEmployees(s);
    else if (screen == ProductsScreen)
        layOutProducts(s);
    else if (screen == CustomersScreen)
        layOutCustomers(s);
    else if (screen == SuppliersScreen)
        layOutSuppliers(s);
    else if (screen == ShiftScheduleScreen)
        layOutShiftSchedule(s);
    else if (screen == SpecialPricesScreen)
        layOutSpecialPrices(s);
    else if (screen == StockScreen)
        layOutStock(s);
    else if (screen == PurchaseScreen)
        layOutPriceDocument(s, RightPurchaseSave, RightPurchaseEdit, QStringLiteral("实付"));
    else if (screen == StockTakeScreen)
        layOutLineCommands(s, RightStockTakeSave, RightStockTakeEdit, true);
    else if (screen == StockInScreen)
        layOutLineCommands(s, RightStockInSave, RightStockInEdit, false);
    else if (screen == StockOutScreen)
        layOutLineCommands(s, RightStockOutSave, RightStockOutEdit, false);
    else if (screen == WholesaleScreen)
        layOutPriceDocument(s, RightWholesaleSave, RightWholesaleEdit, QStringLiteral("实收"));
    else if (screen == RetailSaleScreen)
        layOutRetailSale(s);
    else if (screen == ReceivablesScreen)
        layOutReceivables(s);
    else
        return false;
    return true;
}

// The reports ArrangeToolbar lays out again after a rebuild; the others
// are the report relayout's.
bool arrangedAfterRebuild(const QString &screen) {
    using namespace ScreenTitle;
    return screen == StockValueStructureScreen || screen == CashierHistoryScreen ||
           screen == MemberPurchaseHistoryScreen || screen == DailyTurnoverScreen || screen == MonthlyTurnoverScreen;
}

} // namespace

ToolbarLayout LayOutToolbar(const ToolbarInputs &inputs, const ToolbarState &current) {
    ToolbarLayout layout{current, false};
    LayoutSteps steps(inputs, layout.buttons);
    if (inputs.reportMode) {
        LayOutReportToolbar(steps, *inputs.reportMode);
        return layout;
    }
    if (layOutScreen(steps)) {
        layout.placeSearchFrame = inputs.screen == ScreenTitle::SuppliersScreen;
        return layout;
    }
    if (arrangedAfterRebuild(inputs.screen))
        LayOutReportToolbar(steps, LayoutMode::Relayout);
    return layout;
}

void CountMissingData(MissingDataCounts &counts, const ProductCacheEntry &product) {
    if (product.K1 <= 0 || product.ShopKey <= 0)
        return;
    if (product.DLFL <= 0)
        ++counts.majorClass;
    else if (product.XLFL <= 0)
        ++counts.minorClass;
    else if (product.ShopPurchasePrice <= 0)
        ++counts.purchasePrice;
    else if (product.ShopSalePrice <= 0)
        ++counts.sellingPrice;
}

MissingDataCounts CountMissingData(const ProductCache &products) {
    MissingDataCounts counts;
    for (int i = 1; i <= products.count(); ++i)
        CountMissingData(counts, products[i]);
    return counts;
}

QString MissingDataTag(const MissingDataCounts &counts) {
    QString tag;
    const std::pair<char, std::int64_t> pieces[] = {
        {'D', counts.majorClass}, {'X', counts.minorClass}, {'J', counts.purchasePrice}, {'S', counts.sellingPrice}};
    for (const auto &[letter, count] : pieces)
        if (count > 0)
            tag += QLatin1Char(letter) + QString::number(count);
    return tag;
}
