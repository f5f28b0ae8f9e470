/*
 * Holds the mode words and the lookups that turn screen titles, screen ids and document kinds into
 * one another. Two tables carry the mapping: one is indexed by the number of a ScreenId, the other
 * pairs document kinds with their entry screens and is searched from either side. To get from a
 * title to its document kind, a caller goes through ScreenIdOf and then DocumentKindOf. The group
 * tests work on the title text passed to them and read neither the tables nor CurrentScreen.
 */
#include "core/vocabulary.h"

#include <array>
#include <utility>

// Plain globals that start empty. Writing one notifies nobody, so a reader sees whatever was set
// last.
QString CurrentScreen;
QString EditMode;
QString SubMode;

namespace {

const std::array<const QString *, ScreenIdCount> &titles() {
    using namespace ScreenTitle;
    // The position is the key: entry n must be the title of the ScreenId with value n, so a new
    // screen goes at the same place here and in the enum. The compiler rejects too many entries
    // but not too few or swapped ones; a missing entry leaves a null pointer at the end, which the
    // lookups would dereference.
    static const std::array<const QString *, ScreenIdCount> all = {
        &ShopsScreen,           &CodeTablesScreen,        &SettingsScreen,
        &EmployeesScreen,       &ProductsScreen,          &CustomersScreen,
        &SuppliersScreen,       &AttendanceScreen,        &ShiftScheduleScreen,
        &SpecialPricesScreen,   &StockScreen,             &PurchaseScreen,
        &StockTakeScreen,       &StockInScreen,           &StockOutScreen,
        &WholesaleScreen,       &RetailSaleScreen,        &ReceivablesScreen,
        &ReportCentreScreen,    &StockTakeHistoryScreen,  &StockInHistoryScreen,
        &StockOutHistoryScreen, &SalesHistoryScreen,      &AttendanceHistoryScreen,
        &WholesaleHistoryScreen, &SettlementHistoryScreen, &PurchaseHistoryScreen,
        &RetailDailyStatsScreen, &RetailMonthlyStatsScreen, &WholesaleMonthlyStatsScreen,
        &RetailRankingScreen,   &MemberPurchaseHistoryScreen, &EmployeeRetailStatsScreen,
        &MemberRankingScreen,   &MemberAbsenceScreen,     &UnsettledStatsScreen,
        &CashierHistoryScreen,  &MemberLevelStatsScreen,  &MemberProductStatsScreen,
        &StockValueStructureScreen, &DailyWholesaleStatsScreen, &ProductTrackScreen,
        &DailyTurnoverScreen,   &WholesaleRankingScreen,  &SalesDailyStatsScreen,
        &SalesMonthlyStatsScreen, &SalesRankingScreen,    &SundryStatsScreen,
        &MonthlyTurnoverScreen,
    };
    return all;
}

// Each kind and each screen may stand here once, since both searches stop at the first match. One
// new pair serves both directions.
constexpr std::pair<DocumentKind, ScreenId> documentScreens[] = {
    {DocumentKind::StockTake, ScreenId::StockTake}, {DocumentKind::StockIn, ScreenId::StockIn},
    {DocumentKind::StockOut, ScreenId::StockOut},   {DocumentKind::Wholesale, ScreenId::Wholesale},
    {DocumentKind::Purchase, ScreenId::Purchase},   {DocumentKind::RetailSale, ScreenId::RetailSale},
};

} // namespace

// at() throws std::out_of_range for a number cast to ScreenId that lies outside the enum.
const QString &ScreenTitleOf(ScreenId id) { return *titles().at(static_cast<std::size_t>(id)); }

// Compares whole titles in enum order, so two screens must not share a title: the later one would
// never be found. CurrentScreen may also hold "" or a dialog purpose such as 会员充值, and both give
// none.
std::optional<ScreenId> ScreenIdOf(const QString &title) {
    for (int i = 0; i < ScreenIdCount; ++i)
        if (*titles().at(static_cast<std::size_t>(i)) == title)
            return static_cast<ScreenId>(i);
    return std::nullopt;
}

// SundryPayment (8) and MemberAccount (9) have no pair in the table and fall through to none.
std::optional<ScreenId> DocumentScreenOf(DocumentKind kind) {
    for (const auto &[k, screen] : documentScreens)
        if (k == kind)
            return screen;
    return std::nullopt;
}

// Only the six entry screens have a kind. A history such as StockTakeHistory gives none, although
// it reports on documents of one.
std::optional<DocumentKind> DocumentKindOf(ScreenId screen) {
    for (const auto &[kind, s] : documentScreens)
        if (s == screen)
            return kind;
    return std::nullopt;
}

// The till's 商品销售 is not in this group, although RetailSale is a document kind too.
bool IsStockMovementScreen(const QString &screen) {
    using namespace ScreenTitle;
    return screen == PurchaseScreen || screen == StockInScreen || screen == StockOutScreen ||
           screen == WholesaleScreen;
}

// Builds on the movement group, so a screen added there counts here as well.
bool IsStockDocumentScreen(const QString &screen) {
    return screen == ScreenTitle::StockTakeScreen || IsStockMovementScreen(screen);
}

// Narrower than IsHistoryReport: 销售历史, 考勤历史, 结算历史, 会员消费历史 and 员工收银历史 end in 历史 too but are not
// listed here.
bool IsDocumentHistoryScreen(const QString &screen) {
    using namespace ScreenTitle;
    return screen == StockTakeHistoryScreen || screen == StockInHistoryScreen ||
           screen == StockOutHistoryScreen || screen == WholesaleHistoryScreen ||
           screen == PurchaseHistoryScreen;
}

// Goes by the ending alone, so a new or renamed title joins or leaves the group through its
// wording, without a change here.
bool IsHistoryReport(const QString &screen) {
    return screen.endsWith(QStringLiteral("历史"));
}

// The last three characters decide: 零售统计日 and 批发统计月 match, while 日营业额统计 does not, because it ends
// in 统计 and has its 日 in front.
bool IsPeriodStatsReport(const QString &screen) {
    return screen.endsWith(QStringLiteral("统计日")) || screen.endsWith(QStringLiteral("统计月"));
}

const QStringList &AllRightCodes() {
    // Built once at the first call and shared by all callers. The order is chosen by hand and is
    // not that of the codes: RightRetailSettle ("30C") stands before RightMemberRecharge ("30B"),
    // so sorting the list would change it. Nothing checks it against the header; a new right code
    // must be added here by hand, or it compiles and is simply absent from the list.
    static const QStringList codes{
        RightLogin, RightSettingsView, RightSettingsEdit, RightExit,
        RightShopsView,
        RightCodeTablesView, RightCodeTablesAdd, RightCodeTablesModify, RightCodeTablesDelete,
        RightCodeTablesSort,
        RightEmployeesView, RightEmployeesAdd, RightEmployeesModify, RightEmployeesDelete,
        RightEmployeesExport,
        RightProductsView, RightProductsAdd, RightProductsModify, RightProductsDelete,
        RightProductsExport, RightSeeCost,
        RightCustomersView, RightCustomersAdd, RightCustomersModify, RightCustomersDelete,
        RightCustomersExport, RightMemberLevelEdit,
        RightSuppliersView, RightSuppliersAdd, RightSuppliersModify, RightSuppliersDelete,
        RightSuppliersExport,
        RightScheduleView, RightScheduleExport, RightScheduleSave,
        RightSpecialPricesView, RightSpecialPricesExport, RightSpecialPricesSave,
        RightStockView,
        RightStockTakeView, RightStockTakeSave, RightStockTakeEdit,
        RightStockInView, RightStockInSave, RightStockInEdit,
        RightStockOutView, RightStockOutSave, RightStockOutEdit,
        RightWholesaleView, RightWholesaleSave, RightWholesaleEdit,
        RightPurchaseView, RightPurchaseSave, RightPurchaseEdit,
        RightReceivablesView, RightSundryReceipt, RightSundryPayment, RightSettleSundry,
        RightSettleWholesale, RightSettlePurchase,
        RightRetailView, RightRetailPriceEdit, RightRetailLineEdit, RightRetailSettle,
        RightMemberRecharge, RightMemberWithdraw, RightMemberBalanceEdit, RightMemberPointsEdit,
        RightReLogin, RightForcePasswordChange, RightDailyDeposit, RightReceiptReprint,
        RightLabelProgram, RightFeedbackPage,
        RightPurchaseHistory, RightPurchaseHistoryExport, RightPurchaseHistoryPrint,
        RightPurchaseDocDelete, RightPurchaseDocRestore,
        RightWholesaleHistory, RightWholesaleHistoryExport, RightWholesaleHistoryPrint,
        RightWholesaleDocDelete, RightWholesaleDocRestore,
        RightStockTakeHistory, RightStockTakeHistoryExport,
        RightStockInHistory, RightStockInHistoryExport, RightStockInHistoryPrint,
        RightLabelDataExport,
        RightStockOutHistory, RightStockOutHistoryExport, RightStockOutHistoryPrint,
        RightSalesHistory, RightSalesHistoryExport, RightSaleDelete,
        RightSettlementHistorySundry, RightSettlementHistoryWholesale,
        RightSettlementHistoryPurchase,
        RightAttendanceHistory, RightAttendanceManage,
        RightCashierHistory, RightCashierHistoryExport,
        RightMemberPurchaseHistory, RightMemberPurchaseHistoryExport,
        RightRetailDailyStats, RightRetailMonthlyStats, RightRetailRanking,
        RightEmployeeRetailStats, RightMemberRanking, RightMemberAbsence, RightMemberLevelStats,
        RightMemberProductStats, RightSundryStats, RightStockValueStructure,
        RightWholesaleStatsDaily, RightWholesaleMonthlyStats, RightWholesaleRanking,
        RightSalesDailyStats, RightSalesMonthlyStats, RightSalesRanking, RightDailyTurnover,
        RightMonthlyTurnover, RightAnyDateRange, RightProductTrack,
    };
    return codes;
}
