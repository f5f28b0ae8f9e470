#include "core/vocabulary.h"

QString CurrentScreen;
QString EditMode;
QString SubMode;

std::int64_t OperatorId = 0;
QString OperatorName;

bool IsStockMovementScreen(const QString &screen) {
    using namespace ScreenTitle;
    return screen == PurchaseScreen || screen == StockInScreen || screen == StockOutScreen ||
           screen == WholesaleScreen;
}

bool IsStockDocumentScreen(const QString &screen) {
    return screen == ScreenTitle::StockTakeScreen || IsStockMovementScreen(screen);
}

bool IsDocumentHistoryScreen(const QString &screen) {
    using namespace ScreenTitle;
    return screen == StockTakeHistoryScreen || screen == StockInHistoryScreen ||
           screen == StockOutHistoryScreen || screen == WholesaleHistoryScreen ||
           screen == PurchaseHistoryScreen;
}

bool IsHistoryReport(const QString &screen) {
    return screen.endsWith(QStringLiteral("历史"));
}

bool IsPeriodStatsReport(const QString &screen) {
    return screen.endsWith(QStringLiteral("统计日")) || screen.endsWith(QStringLiteral("统计月"));
}

const QStringList &AllRightCodes() {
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
