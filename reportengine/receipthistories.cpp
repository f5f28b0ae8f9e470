/*
 * Describes the sales, cashier and member receipt histories as data and turns each into a report
 * definition. A spec holds the query's rights and filters, the grid's layout and the mapping from
 * fields to columns; receipts() ties it to the shared routines that prepare, lay out and fill, and
 * adds the clicks and the search that are the same for each report. The callbacks refer to the
 * spec instead of copying it, so each spec is a static that outlives them. Layout and fill number
 * the same grid independently, so a column added to one must be added to the other.
 */
#include "reportengine/receipthistories.h"

#include "caches/codecache.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "core/vocabulary.h"
#include "reportengine/historysteps.h"
#include "reportengine/receipthistory.h"
#include "reportengine/receiptqueries.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"
#include "reportengine/reportsearch.h"

#include <cmath>

using namespace reportrow;

namespace {

using C = ReportCell;
using H = ReceiptHeaderStep::Kind;

// 实收 over 应收; a receipt of nothing due counts as undiscounted.
QString receiptDiscount(const QStringList &f, int due, int paid) {
    // The ratio is taken without its sign: 85 paid of 100 due gives 0.85, and so does a refund of
    // -85 on -100. The test for 0 avoids the division.
    const double d = Val(f.value(due));
    return d != 0 ? HistoryRateText(std::fabs(Val(f.value(paid)) / d)) : QStringLiteral("1.00");
}

// 数量 of a sale; a top-up shows 充值 instead.
QString salesQuantity(const QStringList &f) {
    // Any kind other than 7 is shown as a top-up, so a further kind among the sales rows would
    // need its own case here.
    return ValWhole(f.value(SalesField::Kind)) == 7 ? f.value(SalesField::Quantity) : QStringLiteral("充值");
}

QString salesDiscount(const QStringList &f) { return receiptDiscount(f, SalesField::Due, SalesField::Paid); }

// 分类: 消费, or the money operation (its time when it is none of them).
QString memberOperation(const QStringList &f) {
    // The operation code counts only for kind 9. A code outside 1 to 4 leaves the switch and, like
    // any other kind, ends at the time cut to five characters, "14:35:20" becoming "14:35".
    const std::int64_t kind = ValWhole(f.value(MemberField::Kind));
    if (kind == 7)
        return QStringLiteral("消费");
    if (kind == 9) {
        switch (ValWhole(f.value(MemberField::Op))) {
        case 1: return QStringLiteral("充值");
        case 2: return QStringLiteral("取款");
        case 3: return QStringLiteral("改余额");
        case 4: return QStringLiteral("改积分");
        default: break;
        }
    }
    return f.value(MemberField::Time).left(5);
}

// Empty with nothing due, where the sales histories show 1.00.
QString memberDiscount(const QStringList &f) {
    // The test has to come before the call, because receiptDiscount would answer 1.00 for nothing
    // due.
    return Val(f.value(MemberField::Due)) == 0 ? QString() : receiptDiscount(f, MemberField::Due, MemberField::Paid);
}

QString memberRemark(const QStringList &f) { return u' ' + f.value(MemberField::Remark); }

// 销售历史 and 员工收银历史 share their receipts grid but for the days'
// columns, which the cashier's hides.
const QString SalesHead = QStringLiteral("| 00040 序号 | C0040 日期 | C0040 时间 | C0060 单号 "
                                         "| C0050 员工 | C0050 会员 | 00035 数量 | 10042 成本 "
                                         "| 10047 应收 | D0035 折扣 | 10047 实收 ");

// dayColumns must hold exactly four columns: total, deposit, balance and shop. Together with KD
// and the remark they make up the last six, and the negative numbers below count on that: -6 is
// the total, -3 the shop, -1 the remark. One column more or less would shift the headers and hide
// the wrong one.
ReceiptLayoutSpec salesLayout(const QString &dayColumns) {
    using namespace SalesReceiptColumn;
    // The payment methods vary in number, so the spans over them carry a second figure that counts
    // whole blocks of methods. With four methods the first block runs from FirstMethod to
    // FirstMethod + 3 and the second, {FirstMethod, 1} to {FirstMethod - 1, 2}, from FirstMethod +
    // 4 to FirstMethod + 7. Columns after the blocks are numbered from the right, so they hold for
    // any number of methods.
    return {.head = SalesHead,
            .methodColumn = QStringLiteral("10047"),
            .methodBlocks = 2, // 支付明细, then the days' 支付小计
            .tail = dayColumns + QStringLiteral("| C0000 KD   | L0035 备注 "),
            .hidden = {{-3}}, // 店铺
            .costColumn = Cost,
            .headers = {{H::Tall, {Number}, {Paid}},
                        {H::TwoLines, {-6}, {-6}, QStringLiteral("支付\r\n合计")},
                        {H::Tall, {-5}, {-1}},
                        {H::Group, {FirstMethod}, {FirstMethod - 1, 1}, QStringLiteral("支付明细")},
                        {H::Group, {FirstMethod, 1}, {FirstMethod - 1, 2}, QStringLiteral("支付小计")}}};
}

// withDeposits affects only the grouping into days; the column map is the same for the sales and
// the cashier history.
ReceiptFillSpec salesFill(bool withDeposits) {
    using namespace SalesReceiptColumn;
    namespace F = SalesField;
    // A column may appear more than once when the entries fill different parts of its cell: Date
    // gets a short text and a tag with the stored date, the last column a trimmed text and a note
    // with the stored remark. The payment field is spread over the method columns, and its copies
    // = 2 has to agree with methodBlocks = 2 in salesLayout, or the second block would stay empty.
    // Shop, document and remark use the same right-hand numbers as the layout.
    return {.receipts = {{.column = Number, .kind = C::Counter},
                         {.column = Date, .kind = C::MonthDay, .field = F::Date},
                         {.column = Date, .kind = C::Tag, .field = F::Date},
                         {.column = Time, .kind = C::HourMinute, .field = F::Time},
                         {.column = DocNumber, .field = F::DocNumber},
                         {.column = Employee, .name = EmployeeNameOf, .field = F::Employee},
                         {.column = Member, .name = MemberNameOf, .field = F::Member},
                         {.column = Quantity, .compose = salesQuantity},
                         {.column = Cost, .field = F::Cost},
                         {.column = Due, .field = F::Due},
                         {.column = Discount, .compose = salesDiscount},
                         {.column = Paid, .field = F::Paid},
                         // 支付明细, and the same amounts as 支付小计 until the days sum them.
                         {.column = FirstMethod, .kind = C::Split, .field = F::Payment, .copies = 2},
                         {.column = -3, .name = CodeNameOf(ShopCodeType), .field = F::Shop},
                         {.column = -2, .field = F::Document},
                         {.column = -1, .kind = C::Trimmed, .field = F::Remark},
                         {.column = -1, .kind = C::Note, .field = F::Remark}},
            .totalsMerges = {{{Date}, {Member}}, {{FirstMethod}, {FirstMethod - 1, 1}}},
            .group = SalesDays(withDeposits),
            .memberColumn = Member,
            .mergeLineDays = true};
}

// 会员消费历史's figures of 0 show empty.
ReportColumn memberFigure(int column, int field) { return {.column = column, .field = field, .blankZero = true}; }

// The spec is built in two steps: query, layout and grouping at once, then the column map, because
// its runs of neighbouring figures are added by loops.
ReceiptHistorySpec memberHistory() {
    using namespace MemberReceiptColumn;
    namespace F = MemberField;
    // The tail has eleven columns, numbered -11 to -1 from the right. The first two, paid from
    // gift money and points, belong under the same heading as the methods, which is why that group
    // ends at {FirstMethod + 1, 1}, two columns past the last method. After them come three
    // two-line headers at -9 to -7, the balances at -6 to -4, then shop, KD and remark.
    ReceiptHistorySpec spec{
        .query = {.right = RightMemberPurchaseHistory,
                  .statements = ReceiptStatements::Member,
                  .pickFiltersPerson = true,
                  .shop = ReceiptShopRule::ByKey},
        .layout = {.head = QStringLiteral("| 00035 序号   | C0038 日期   | C0045 分类   | C0055 单号     "
                                          "| C0000 登陆   | C0045 员工   | C0052 会员   | C0045 等级     "
                                          "| 00035 数量   | 10040 应收   | D0035 折扣   | 10040 实收     "
                                          "| 10035 存款   | 10035 赠款   | 10035 积分   "),
                   .methodColumn = QStringLiteral("10040"),
                   .tail = QStringLiteral("| 10035 赠款    | 10035 积分   | 10035 补赠款 | 10035 补积分   "
                                          "| 10035 赠积分 | 10035 存款   | 10035 赠款   | 10035 积分     "
                                          "| L0100 店铺   | C0000 KD     | L0020 备注   "),
                   .hidden = {{-3}}, // 店铺
                   .headers = {{H::Tall, {Number}, {Paid}},
                               {H::Group, {Paid + 1}, {Paid + 3}, QStringLiteral("原存")},
                               // The methods and what was paid from gift money and points.
                               {H::Group, {FirstMethod}, {FirstMethod + 1, 1}, QStringLiteral("支付明细"),
                                GridAlign::CenterGeneral},
                               {H::TwoLines, {-9}, {-9}, QStringLiteral("补交\r\n赠款")},
                               {H::TwoLines, {-8}, {-8}, QStringLiteral("补交\r\n积分")},
                               {H::TwoLines, {-7}, {-7}, QStringLiteral("赠送\r\n积分")},
                               {H::Group, {-6}, {-4}, QStringLiteral("现存")},
                               {H::Tall, {-3}, {-1}}}},
        .fill = {.totalsMerges = {}, .group = SumMemberHistory, .memberColumn = Member, .mergeLineDays = false}};
    // A reference into the spec, so everything added to map below is already part of what is
    // returned.
    ReportColumnMap &map = spec.fill.receipts;
    // Only the columns up to Paid are listed here, as they mix names, composed texts and figures.
    // The order of entries is not the order on screen; each carries its own column number.
    map = {{.column = Number, .kind = C::Counter},
           {.column = Date, .kind = C::MonthDay, .field = F::Date},
           {.column = Date, .kind = C::Tag, .field = F::Date},
           {.column = Kind, .compose = memberOperation},
           {.column = DocNumber, .field = F::DocNumber},
           {.column = Operator, .name = EmployeeNameOf, .field = F::Operator},
           {.column = Employee, .name = EmployeeNameOf, .field = F::Employee},
           {.column = Member, .name = MemberNameOf, .field = F::Member},
           {.column = Level, .name = CodeNameOf(MemberClassCodeType), .field = F::Level},
           memberFigure(Quantity, F::Quantity),
           memberFigure(Due, F::Due),
           {.column = Discount, .compose = memberDiscount, .blankZero = true},
           memberFigure(Paid, F::Paid)};
    // 原存 before the methods; the gift money, points and 现存 after them,
    // counted from the right.
    for (int k = F::DepositBefore; k < F::Payment; ++k)
        map.push_back(memberFigure(Paid + 1 + k - F::DepositBefore, k));
    // The fields on either side of Payment are mapped by arithmetic, so the order within
    // MemberField matters: those from DepositBefore up to Payment go to Paid + 1 onwards, those
    // from GiftSpent up to Shop to the tail.
    map.push_back({.column = FirstMethod, .kind = C::Split, .field = F::Payment, .blankZero = true});
    // The field just before Shop lands on -4, the one before it on -5, and so on to the left. For
    // GiftSpent to reach -11, the tail's first column, it has to stand eight places before Shop; a
    // field inserted between them needs a tail column of its own.
    for (int k = F::GiftSpent; k < F::Shop; ++k)
        map.push_back(memberFigure(-3 - (F::Shop - k), k));
    // Filled although the layout hides this column, so the shop's name is still in the row.
    map.push_back({.column = -3, .name = CodeNameOf(ShopCodeType), .field = F::Shop});
    map.push_back({.column = -2, .field = F::Document});
    // The visible text gets a leading space, while the note on the same cell holds the remark as
    // it was stored.
    map.push_back({.column = -1, .compose = memberRemark});
    map.push_back({.column = -1, .kind = C::Note, .field = F::Remark});
    return spec;
}

// A receipt history: its query prepared from the caches and rights, its
// layout and fill, and the clicks that bring a receipt and its lines
// together, all from its spec.
ReportDefinition receipts(ReportDefinition d, const ReceiptHistorySpec &spec) {
    d.searchBar = true;
    d.split = ReportSplitPair::Receipts;
    // The callbacks run long after this function has returned and capture spec by reference. Only
    // an object that lives on, such as the statics below, may be passed; a temporary would leave
    // them pointing at nothing.
    d.layout = [&spec](const ReportContext &, ReportLayoutContext &a) { LayoutReceiptHistory(a, spec.layout); };
    d.prepare = [&spec](const ReportContext &c) { return PrepareReceiptHistory(spec.query, c.filter); };
    d.fill = [&spec](const ReportContext &c, const ReportRows &rows) { FillReceiptHistory(c, rows, spec.fill); };
    // A click among the receipts needs its row and column, whereas one among the lines passes on
    // the grids alone.
    d.click(ReportClickSource::GridBG4) = [](const ReportContext &c, int row, int col) {
        ReceiptGridClick(c.grids, row, col);
    };
    d.click(ReportClickSource::GridBG5) = [](const ReportContext &c, int, int) { ReceiptLineClick(c.grids); };
    // Grid 5 is the lines grid, the one whose clicks go to ReceiptLineClick, so the search runs
    // through the lines and not the receipts.
    d.search = SearchReportRows(5, {ReceiptLineColumn::StyleNo, SearchEntry::ProductKeyTag});
    return d;
}

} // namespace

// Built on the first call and the same object from then on, which the callbacks made in receipts()
// depend on.
const ReceiptHistorySpec &SalesHistorySpec() {
    static const ReceiptHistorySpec spec{
        .query = {.right = RightSalesHistory},
        .layout = salesLayout(QStringLiteral("| 10047 合计 | 10047 存款 | 10040 余额 | L0060 店铺 ")),
        .fill = salesFill(true)}; // the days show the deposit banked
    return spec;
}

// Shares the sales layout with its day columns at width 0. They are still passed as four columns,
// so the numbers counted from the right keep their meaning. No deposits are asked of the grouping,
// in keeping with the hidden deposit column.
const ReceiptHistorySpec &CashierHistorySpec() {
    static const ReceiptHistorySpec spec{
        .query = {.right = RightCashierHistory, .pickFiltersPerson = true},
        .layout = salesLayout(QStringLiteral("| R0000 合计 | R0000 存款 | R0000 余额 | L0000 店铺 ")),
        .fill = salesFill(false)};
    return spec;
}

const ReceiptHistorySpec &MemberHistorySpec() {
    static const ReceiptHistorySpec spec = memberHistory();
    return spec;
}

// Each report names its view right three times: in report(), in underViewRight() and in the query
// of its spec. A change of right has to be made in all three places, or the toolbar and the query
// would disagree about who may see it.
std::vector<ReportDefinition> ReceiptHistoryReports() {
    std::vector<ReportDefinition> r;
    // Deleting has a right of its own, while the two exports share one, so a user may hold either
    // without the other.
    ReportDefinition sales =
        receipts(with(report(S::SalesHistory, {3, QStringLiteral("零售历史"), 135, 5175, 1590}, {RightSalesHistory}),
                      ReportToolbarRow()
                          .leftBlock(L::BehindSearch)
                          .underViewRight({RightSalesHistory})
                          .shared()
                          .opensWith(D::Today)
                          .filtersThisShop()
                          .rightButtons({withRight(TB::DEL, QStringLiteral("删除"), RightSaleDelete),
                                         withRight(TB::XLS, ExportLines, RightSalesHistoryExport),
                                         withRight(TB::OFC, ExportSummary, RightSalesHistoryExport)})),
                 SalesHistorySpec());
    r.push_back(std::move(sales));
    // withPicker() and takesPick() on the toolbar go with pickFiltersPerson in
    // CashierHistorySpec(): the first two offer and accept an employee, the last lets the pick
    // narrow the query.
    ReportDefinition cashier = receipts(
        with(report(S::CashierHistory, {18, QStringLiteral("员工收银历史"), 4965, 135, 2370}, {RightCashierHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightCashierHistory})
                 .withPicker(P::Shared, TB::YG, QStringLiteral("选员工"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, ExportLines, RightCashierHistoryExport),
                                withRight(TB::OFC, ExportSummary, RightCashierHistoryExport)})),
        CashierHistorySpec());
    r.push_back(std::move(cashier));
    // Built like the cashier's, but the picker offers members. Its counterpart is
    // pickFiltersPerson in memberHistory(), where the statements and the shop rule are set apart
    // from the other two reports as well.
    ReportDefinition member = receipts(
        with(report(S::MemberPurchaseHistory, {13, QStringLiteral("会员消费历史"), 2040, 135, 2610},
                    {RightMemberPurchaseHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightMemberPurchaseHistory})
                 .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, ExportLines, RightMemberPurchaseHistoryExport),
                                withRight(TB::OFC, ExportSummary, RightMemberPurchaseHistoryExport)})),
        MemberHistorySpec());
    r.push_back(std::move(member));
    return r;
}
