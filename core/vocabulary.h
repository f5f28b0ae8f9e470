#pragma once

#include "core/startupvalues.h" // the logged-in operator: OperatorId, OperatorName

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The words that steer the user interface and the right codes that guard
// its commands. Code compares against these constants, never against the
// texts typed again.

// The three mode words, "" when nothing is set. A side-bar click empties all
// three and then names its screen; a command sets what its modal dialog
// reads just before showing it.
extern QString CurrentScreen; // the active screen, report or dialog purpose
extern QString EditMode;      // the command that opened an editor, or the field a small dialog edits
extern QString SubMode;       // the kind of pick, or the subject of a dialog

// CurrentScreen values: the screens of the side bar and the report titles.
// The titles also show in window captions, export file names and headings.
namespace ScreenTitle {
// Side-bar screens.
inline const QString RetailSaleScreen = QStringLiteral("商品销售");       // the retail till
inline const QString PurchaseScreen = QStringLiteral("商品采购");         // purchase documents
inline const QString WholesaleScreen = QStringLiteral("商品批发");        // wholesale documents
inline const QString StockInScreen = QStringLiteral("商品入库");          // stock-in documents
inline const QString StockOutScreen = QStringLiteral("商品出库");         // stock-out and transfer documents
inline const QString StockTakeScreen = QStringLiteral("商品盘点");        // stock-taking documents
inline const QString ProductsScreen = QStringLiteral("商品资料");         // the product list
inline const QString CustomersScreen = QStringLiteral("客户资料");        // customers and members
inline const QString SuppliersScreen = QStringLiteral("供货资料");        // suppliers
inline const QString EmployeesScreen = QStringLiteral("员工资料");        // employees
inline const QString ShopsScreen = QStringLiteral("店铺资料");            // shops; also while no shop is confirmed
inline const QString CodeTablesScreen = QStringLiteral("类别资料");       // the code tables
inline const QString SettingsScreen = QStringLiteral("系统设置");         // the settings page
inline const QString SpecialPricesScreen = QStringLiteral("商品特价");    // special prices
inline const QString StockScreen = QStringLiteral("商品库存");            // stock on hand
inline const QString ShiftScheduleScreen = QStringLiteral("员工排班");    // the shift schedule
inline const QString ReceivablesScreen = QStringLiteral("应收应付");      // receivables and payables
inline const QString ReportCentreScreen = QStringLiteral("统计报表");     // the report selector
inline const QString AttendanceScreen = QStringLiteral("员工考勤");       // held while the clock-in dialog is open

// Report titles.
inline const QString StockTakeHistoryScreen = QStringLiteral("盘点历史");
inline const QString StockInHistoryScreen = QStringLiteral("入库历史");
inline const QString StockOutHistoryScreen = QStringLiteral("出库历史");
inline const QString SalesHistoryScreen = QStringLiteral("销售历史");
inline const QString AttendanceHistoryScreen = QStringLiteral("考勤历史");
inline const QString WholesaleHistoryScreen = QStringLiteral("批发历史");
inline const QString SettlementHistoryScreen = QStringLiteral("结算历史");
inline const QString PurchaseHistoryScreen = QStringLiteral("采购历史");
inline const QString RetailDailyStatsScreen = QStringLiteral("零售统计日");
inline const QString RetailMonthlyStatsScreen = QStringLiteral("零售统计月");
inline const QString WholesaleMonthlyStatsScreen = QStringLiteral("批发统计月");
inline const QString RetailRankingScreen = QStringLiteral("零售排行");
inline const QString MemberPurchaseHistoryScreen = QStringLiteral("会员消费历史");
inline const QString EmployeeRetailStatsScreen = QStringLiteral("员工零售统计");
inline const QString MemberRankingScreen = QStringLiteral("会员消费排行");
inline const QString MemberAbsenceScreen = QStringLiteral("会员没来消费天数");
inline const QString UnsettledStatsScreen = QStringLiteral("未结算统计"); // the one report without a right
inline const QString CashierHistoryScreen = QStringLiteral("员工收银历史");
inline const QString MemberLevelStatsScreen = QStringLiteral("会员消费统计");
inline const QString MemberProductStatsScreen = QStringLiteral("会员消费商品统计");
inline const QString StockValueStructureScreen = QStringLiteral("商品库存金额结构");
inline const QString DailyWholesaleStatsScreen = QStringLiteral("批发统计日");
inline const QString ProductTrackScreen = QStringLiteral("商品跟踪表");
inline const QString DailyTurnoverScreen = QStringLiteral("日营业额统计");
inline const QString WholesaleRankingScreen = QStringLiteral("批发排行");
inline const QString SalesDailyStatsScreen = QStringLiteral("销售统计日");
inline const QString SalesMonthlyStatsScreen = QStringLiteral("销售统计月");
inline const QString SalesRankingScreen = QStringLiteral("销售排行");
inline const QString SundryStatsScreen = QStringLiteral("日常费用收付统计");
inline const QString MonthlyTurnoverScreen = QStringLiteral("月营业额统计");
} // namespace ScreenTitle

// Every screen of the main window by a name code can switch on: the
// side-bar screens, the report page and the reports. Each has its title
// above; ScreenTitleOf and ScreenIdOf map between the two.
enum class ScreenId {
    // Side-bar screens.
    Shops,
    CodeTables,
    Settings,
    Employees,
    Products,
    Customers,
    Suppliers,
    Attendance,
    ShiftSchedule,
    SpecialPrices,
    Stock,
    Purchase,
    StockTake,
    StockIn,
    StockOut,
    Wholesale,
    RetailSale,
    Receivables,
    ReportCentre,
    // Reports.
    StockTakeHistory,
    StockInHistory,
    StockOutHistory,
    SalesHistory,
    AttendanceHistory,
    WholesaleHistory,
    SettlementHistory,
    PurchaseHistory,
    RetailDailyStats,
    RetailMonthlyStats,
    WholesaleMonthlyStats,
    RetailRanking,
    MemberPurchaseHistory,
    EmployeeRetailStats,
    MemberRanking,
    MemberAbsence,
    UnsettledStats,
    CashierHistory,
    MemberLevelStats,
    MemberProductStats,
    StockValueStructure,
    DailyWholesaleStats,
    ProductTrack,
    DailyTurnover,
    WholesaleRanking,
    SalesDailyStats,
    SalesMonthlyStats,
    SalesRanking,
    SundryStats,
    MonthlyTurnover,
};
inline constexpr int ScreenIdCount = static_cast<int>(ScreenId::MonthlyTurnover) + 1;
inline constexpr ScreenId FirstReportId = ScreenId::StockTakeHistory;
constexpr bool IsReport(ScreenId id) { return static_cast<int>(id) >= static_cast<int>(FirstReportId); }

const QString &ScreenTitleOf(ScreenId id);
// The screen of a title; none for a text that names no screen.
std::optional<ScreenId> ScreenIdOf(const QString &title);

// The kind of a document header (CGLS.CS) and of its lines (KCLS.CS).
enum class DocumentKind : int {
    StockTake = 1,
    StockIn = 2,
    StockOut = 3,
    Wholesale = 5,
    Purchase = 6,
    RetailSale = 7,
    SundryPayment = 8,
    MemberAccount = 9,
};
// The screen on which documents of a kind are entered; none for the kinds
// without one (sundry payments, member accounts).
std::optional<ScreenId> DocumentScreenOf(DocumentKind kind);
std::optional<DocumentKind> DocumentKindOf(ScreenId screen);

// CurrentScreen values that tell a dialog of several uses which one is
// meant. An opener that borrows CurrentScreen saves it first and puts it
// back on every way out, so the screen underneath keeps its title.
namespace DialogPurpose {
inline const QString MemberRechargeMode = QStringLiteral("会员充值");  // member-money dialog: top up stored value
inline const QString MemberWithdrawMode = QStringLiteral("会员取款");  // member-money dialog: take money out of a deposit
inline const QString BalanceEditMode = QStringLiteral("余额修改");     // member-money dialog: set the balances
inline const QString PointsEditMode = QStringLiteral("积分修改");      // member-money dialog: set the points
inline const QString PasswordCheckMode = QStringLiteral("密码验证");   // password dialog: check a member's password
inline const QString SetPasswordMode = QStringLiteral("设置密码");     // password dialog: give a member a password
inline const QString DailyDepositMode = QStringLiteral("每日存款");    // password dialog: the daily bank deposit
inline const QString ReLoginMode = QStringLiteral("重新登录");         // re-login dialog: switch operator
inline const QString ChangePasswordMode = QStringLiteral("修改密码");  // re-login dialog: change an employee's password
inline const QString ReceiptReprintMode = QStringLiteral("小票重打");  // receipt dialog: print a sale's receipt again
} // namespace DialogPurpose

// EditMode values, by the set they belong to.

// The record command that opened an editor.
namespace RecordCommand {
inline const QString Add = QStringLiteral("ADD");           // a new record
inline const QString Update = QStringLiteral("UPD");        // change the chosen record
inline const QString Delete = QStringLiteral("DEL");        // delete the chosen record
inline const QString Sort = QStringLiteral("SORT");         // save a new sort order; journalled as such
inline const QString SpecialPrices = QStringLiteral("SPTJ"); // save special prices; journalled as such
} // namespace RecordCommand

// The line command of a document screen or the till.
namespace LineCommand {
inline const QString New = QStringLiteral("新增");           // append a line
inline const QString Modify = QStringLiteral("修改");        // change the active line
inline const QString Insert = QStringLiteral("插入");        // insert a line above the active one
inline const QString PickProduct = QStringLiteral("选商品"); // choose a product without adding a line
inline const QString Scan = QStringLiteral("扫描");          // a scanned code enters the lines
} // namespace LineCommand

// The stock-taking methods (code type 132) whose captions decide how the
// stock-take's rows count a variant: one row holding the whole count, or a
// row per scan with running totals that the screen recounts. Any other
// method grows rows as the multi-row display does, without the recount.
namespace StockTakeDisplay {
inline const QString SingleRow = QStringLiteral("单行显示");
inline const QString MultiRow = QStringLiteral("多行显示");
} // namespace StockTakeDisplay

// The field that the one-value entry dialog edits.
namespace EntryField {
inline const QString Quantity = QStringLiteral("数量");
inline const QString Discount = QStringLiteral("折扣");
inline const QString Received = QStringLiteral("实收");      // money received from a customer
inline const QString Paid = QStringLiteral("实付");          // money paid to a supplier
inline const QString DiscountPrice = QStringLiteral("折价"); // the price after discount
inline const QString PurchasePrice = QStringLiteral("进价");
} // namespace EntryField

// What the settlement dialog settles.
namespace SettleCommand {
inline const QString SettleDocument = QStringLiteral("收款付款"); // open receivables or payables
inline const QString SundryReceipt = QStringLiteral("杂费收款");  // a sundry income
inline const QString SundryPayment = QStringLiteral("杂费付款");  // a sundry expense
inline const QString Checkout = QStringLiteral("结算");           // the till's checkout
} // namespace SettleCommand

// Which end of a date range the date dialog sets.
namespace DateTarget {
inline const QString DateFrom = QStringLiteral("起日");
inline const QString DateTo = QStringLiteral("止日");
} // namespace DateTarget

// The purpose of a dialog opened from a list or history.
namespace DialogCommand {
inline const QString PositionRights = QStringLiteral("权限");  // a post's default rights
inline const QString AttendanceManage = QStringLiteral("管理"); // the note of an attendance day
inline const QString FollowUpCall = QStringLiteral("电话回访");  // a call to a member who stayed away
} // namespace DialogCommand

// SubMode values, by the set they belong to.

// What the pick list offers.
namespace PickerKind {
inline const QString Shop = QStringLiteral("店铺");
inline const QString WholesaleShop = QStringLiteral("批发店铺");
inline const QString RetailShop = QStringLiteral("零售店铺");
inline const QString StockTakeMethod = QStringLiteral("盘点方式");
inline const QString StockInMethod = QStringLiteral("入库方式");
inline const QString StockOutMethod = QStringLiteral("出库方式");
inline const QString StockInShop1 = QStringLiteral("入库店一");  // the first shop of a stock-in document
inline const QString StockInShop2 = QStringLiteral("入库店二");  // the second shop of a stock-in document
inline const QString StockOutShop1 = QStringLiteral("出库店一"); // the shop goods leave
inline const QString StockOutShop2 = QStringLiteral("出库店二"); // the shop goods are transferred to
} // namespace PickerKind

// The documents or product data the pick list shows.
namespace DocumentPickKind {
inline const QString SourceDocument = QStringLiteral("选择单");  // a source document for stock-in
inline const QString PurchaseDoc = QStringLiteral("选采购单");
inline const QString WholesaleDoc = QStringLiteral("选批发单");
inline const QString TransferDoc = QStringLiteral("选调拨单");
inline const QString OtherShopStock = QStringLiteral("它店库存"); // a product's stock in the other shops
inline const QString ProductFeatures = QStringLiteral("商品特征");
} // namespace DocumentPickKind

// Whom the employee picker picks.
namespace StaffPickKind {
inline const QString Employee = QStringLiteral("员工");
inline const QString SalesPerson = QStringLiteral("选营销师");
inline const QString NailTechnician = QStringLiteral("选美甲师");
} // namespace StaffPickKind

// Whom the party picker picks, or what the member and supplier editor edits.
namespace PartyPickKind {
inline const QString Member = QStringLiteral("会员");
inline const QString Customer = QStringLiteral("客户");
inline const QString PickSupplier = QStringLiteral("选供货商"); // a supplier for the product editor
inline const QString Supplier = QStringLiteral("供货商");
inline const QString AddMember = QStringLiteral("AHY");        // the picker's add button opened the editor
} // namespace PartyPickKind

// What a small dialog is about.
namespace DialogSubject {
inline const QString Remark = QStringLiteral("备注");
inline const QString Date = QStringLiteral("日期");
} // namespace DialogSubject

// Groups of CurrentScreen values that readers test as a whole. Membership is
// exact: "" and parts of titles belong to no group.
bool IsStockDocumentScreen(const QString &screen); // 商品采购, 商品盘点, 商品入库, 商品出库, 商品批发
bool IsStockMovementScreen(const QString &screen); // the same without stock-taking
bool IsDocumentHistoryScreen(const QString &screen); // 盘点, 入库, 出库, 批发 and 采购历史
bool IsHistoryReport(const QString &screen);         // every title ending in 历史
bool IsPeriodStatsReport(const QString &screen);     // titles ending in 统计日 or 统计月

// Right codes. A code is three characters, digits and upper-case letters,
// never a comma; an employee's rights text (ZLYG.QXXX) holds codes joined
// by ",". The first two characters name an area, the third the action:
// 0 view, 1 add, 2 modify, 3 delete, 7 export, 9 save, A line edits,
// P sort; in the histories 0 view, 1 export, 2 print, 3 delete and
// 4 restore a document.

// System.
inline const QString RightLogin = QStringLiteral("100");        // logging in; the login list offers only holders
inline const QString RightSettingsView = QStringLiteral("101"); // opening 系统设置
inline const QString RightSettingsEdit = QStringLiteral("102"); // changing options on the settings page
inline const QString RightExit = QStringLiteral("10A");         // closing the program from the title bar

// Shops and code tables.
inline const QString RightShopsView = QStringLiteral("110");        // opening 店铺资料 and the shop editor
inline const QString RightCodeTablesView = QStringLiteral("120");   // opening 类别资料
inline const QString RightCodeTablesAdd = QStringLiteral("121");    // 新增 on 类别资料
inline const QString RightCodeTablesModify = QStringLiteral("122"); // 修改 on 类别资料, and a post's 权限
inline const QString RightCodeTablesDelete = QStringLiteral("123"); // 删除 on 类别资料
inline const QString RightCodeTablesSort = QStringLiteral("12P");   // 排序 on 类别资料

// Employees.
inline const QString RightEmployeesView = QStringLiteral("130");   // opening 员工资料
inline const QString RightEmployeesAdd = QStringLiteral("131");    // 新增 on 员工资料
inline const QString RightEmployeesModify = QStringLiteral("132"); // 修改 on 员工资料, also by double-click
inline const QString RightEmployeesDelete = QStringLiteral("133"); // 删除 on 员工资料
inline const QString RightEmployeesExport = QStringLiteral("137"); // 导出 on 员工资料

// Products.
inline const QString RightProductsView = QStringLiteral("140");   // opening 商品资料
inline const QString RightProductsAdd = QStringLiteral("141");    // 新增 on 商品资料
inline const QString RightProductsModify = QStringLiteral("142"); // 修改 on 商品资料, also by double-click
inline const QString RightProductsDelete = QStringLiteral("143"); // 删除 on 商品资料
inline const QString RightProductsExport = QStringLiteral("147"); // 导出 on 商品资料
// Seeing and setting cost: without it cost and profit columns get width 0,
// stay empty and never reach an export, and purchase prices stay locked.
inline const QString RightSeeCost = QStringLiteral("14A");

// Customers and members.
inline const QString RightCustomersView = QStringLiteral("150");   // opening 客户资料; picking a wholesale customer
inline const QString RightCustomersAdd = QStringLiteral("151");    // 新增 on 客户资料 and 新增会员 in the party picker
inline const QString RightCustomersModify = QStringLiteral("152"); // 修改 on 客户资料, also by double-click
inline const QString RightCustomersDelete = QStringLiteral("153"); // 删除 on 客户资料
inline const QString RightCustomersExport = QStringLiteral("157"); // 导出 on 客户资料
inline const QString RightMemberLevelEdit = QStringLiteral("158"); // changing a member's level

// Suppliers.
inline const QString RightSuppliersView = QStringLiteral("160");   // opening 供货资料; picking a purchase supplier
inline const QString RightSuppliersAdd = QStringLiteral("161");    // 新增 on 供货资料 and 新增供货 in the party picker
inline const QString RightSuppliersModify = QStringLiteral("162"); // 修改 on 供货资料, also by double-click
inline const QString RightSuppliersDelete = QStringLiteral("163"); // 删除 on 供货资料
inline const QString RightSuppliersExport = QStringLiteral("167"); // 导出 on 供货资料

// Shift schedule, special prices, stock.
inline const QString RightScheduleView = QStringLiteral("170");      // opening 员工排班
inline const QString RightScheduleExport = QStringLiteral("177");    // 导出 on 员工排班
inline const QString RightScheduleSave = QStringLiteral("179");      // 保存 on 员工排班
inline const QString RightSpecialPricesView = QStringLiteral("180"); // opening 商品特价
inline const QString RightSpecialPricesExport = QStringLiteral("187"); // 导出 on 商品特价
inline const QString RightSpecialPricesSave = QStringLiteral("189"); // 保存 on 商品特价
inline const QString RightStockView = QStringLiteral("190");         // opening 商品库存

// Stock documents.
inline const QString RightStockTakeView = QStringLiteral("200"); // opening 商品盘点
inline const QString RightStockTakeSave = QStringLiteral("209"); // 保存 on 商品盘点
inline const QString RightStockTakeEdit = QStringLiteral("20A"); // line commands on 商品盘点
inline const QString RightStockInView = QStringLiteral("210");   // opening 商品入库
inline const QString RightStockInSave = QStringLiteral("219");   // 保存 on 商品入库
inline const QString RightStockInEdit = QStringLiteral("21A");   // line commands on 商品入库
inline const QString RightStockOutView = QStringLiteral("220");  // opening 商品出库
inline const QString RightStockOutSave = QStringLiteral("229");  // 保存 on 商品出库
inline const QString RightStockOutEdit = QStringLiteral("22A");  // line commands on 商品出库
inline const QString RightWholesaleView = QStringLiteral("230"); // opening 商品批发
inline const QString RightWholesaleSave = QStringLiteral("239"); // 保存 on 商品批发
inline const QString RightWholesaleEdit = QStringLiteral("23A"); // line commands, prices and 实收 on 商品批发
inline const QString RightPurchaseView = QStringLiteral("240");  // opening 商品采购
inline const QString RightPurchaseSave = QStringLiteral("249");  // 保存 on 商品采购
inline const QString RightPurchaseEdit = QStringLiteral("24A");  // line commands, prices and 实付 on 商品采购

// Receivables and payables.
inline const QString RightReceivablesView = QStringLiteral("250"); // opening 应收应付
inline const QString RightSundryReceipt = QStringLiteral("25A");   // 杂费收款
inline const QString RightSundryPayment = QStringLiteral("25B");   // 杂费付款
inline const QString RightSettleSundry = QStringLiteral("25C");    // listing and settling open sundry items
inline const QString RightSettleWholesale = QStringLiteral("25D"); // listing and settling wholesale receivables
inline const QString RightSettlePurchase = QStringLiteral("25E");  // listing and settling purchase payables

// Retail till and member money.
inline const QString RightRetailView = QStringLiteral("300");        // opening 商品销售
inline const QString RightRetailPriceEdit = QStringLiteral("305");   // 实收, 折扣价 and 折扣 at the till
inline const QString RightRetailLineEdit = QStringLiteral("30A");    // 新增, 修改, 删除 and 数量 at the till
inline const QString RightMemberRecharge = QStringLiteral("30B");    // topping up a member's stored value
inline const QString RightRetailSettle = QStringLiteral("30C");      // 结算 at the till
inline const QString RightMemberWithdraw = QStringLiteral("30D");    // withdrawing from a member's deposit
inline const QString RightMemberBalanceEdit = QStringLiteral("30E"); // setting a member's balances
inline const QString RightMemberPointsEdit = QStringLiteral("30F");  // setting a member's points

// Title-bar commands.
inline const QString RightReLogin = QStringLiteral("400");             // switching operator
inline const QString RightForcePasswordChange = QStringLiteral("401"); // setting a password without the old one
inline const QString RightDailyDeposit = QStringLiteral("402");        // 每日存款
inline const QString RightReceiptReprint = QStringLiteral("403");      // 小票重打
inline const QString RightLabelProgram = QStringLiteral("404");        // 打开条码软件
inline const QString RightFeedbackPage = QStringLiteral("405");        // 反馈 / 留言

// History reports.
inline const QString RightPurchaseHistory = QStringLiteral("500");         // 采购历史
inline const QString RightPurchaseHistoryExport = QStringLiteral("501");   // 导出 on 采购历史
inline const QString RightPurchaseHistoryPrint = QStringLiteral("502");    // 打印 on 采购历史
inline const QString RightPurchaseDocDelete = QStringLiteral("503");       // 删除采购单
inline const QString RightPurchaseDocRestore = QStringLiteral("504");      // 还原采购单
inline const QString RightWholesaleHistory = QStringLiteral("510");        // 批发历史
inline const QString RightWholesaleHistoryExport = QStringLiteral("511");  // 导出 on 批发历史
inline const QString RightWholesaleHistoryPrint = QStringLiteral("512");   // 打印 on 批发历史
inline const QString RightWholesaleDocDelete = QStringLiteral("513");      // 删除批发单
inline const QString RightWholesaleDocRestore = QStringLiteral("514");     // 还原批发单
inline const QString RightStockTakeHistory = QStringLiteral("520");        // 盘点历史
inline const QString RightStockTakeHistoryExport = QStringLiteral("521");  // 导出 on 盘点历史
inline const QString RightStockInHistory = QStringLiteral("530");          // 入库历史
inline const QString RightStockInHistoryExport = QStringLiteral("531");    // 导出 on 入库历史
inline const QString RightStockInHistoryPrint = QStringLiteral("532");     // 打印 on 入库历史
inline const QString RightLabelDataExport = QStringLiteral("533");         // the label data export on 入库历史
inline const QString RightStockOutHistory = QStringLiteral("540");         // 出库历史
inline const QString RightStockOutHistoryExport = QStringLiteral("541");   // 导出 on 出库历史
inline const QString RightStockOutHistoryPrint = QStringLiteral("542");    // 打印 on 出库历史
inline const QString RightSalesHistory = QStringLiteral("550");            // 销售历史
inline const QString RightSalesHistoryExport = QStringLiteral("551");      // 导明细 and 导汇总 on 销售历史
inline const QString RightSaleDelete = QStringLiteral("553");              // deleting a sale on 销售历史
inline const QString RightSettlementHistorySundry = QStringLiteral("560"); // 结算历史: settled sundry items
inline const QString RightSettlementHistoryWholesale = QStringLiteral("561"); // 结算历史: settled receivables
inline const QString RightSettlementHistoryPurchase = QStringLiteral("562");  // 结算历史: settled payables
inline const QString RightAttendanceHistory = QStringLiteral("570");       // 考勤历史
inline const QString RightAttendanceManage = QStringLiteral("571");        // 管理: an attendance day's note
inline const QString RightCashierHistory = QStringLiteral("580");          // 员工收银历史
inline const QString RightCashierHistoryExport = QStringLiteral("581");    // 导明细 and 导汇总 on 员工收银历史
inline const QString RightMemberPurchaseHistory = QStringLiteral("590");   // 会员消费历史
inline const QString RightMemberPurchaseHistoryExport = QStringLiteral("591"); // 导明细 and 导汇总 on 会员消费历史

// Statistics, one code per report.
inline const QString RightRetailDailyStats = QStringLiteral("601");      // 零售统计日
inline const QString RightRetailMonthlyStats = QStringLiteral("602");    // 零售统计月
inline const QString RightRetailRanking = QStringLiteral("603");         // 零售排行
inline const QString RightEmployeeRetailStats = QStringLiteral("604");   // 员工零售统计
inline const QString RightMemberRanking = QStringLiteral("605");         // 会员消费排行
inline const QString RightMemberAbsence = QStringLiteral("606");         // 会员没来消费天数
inline const QString RightMemberLevelStats = QStringLiteral("607");      // 会员消费统计
inline const QString RightMemberProductStats = QStringLiteral("608");    // 会员消费商品统计
inline const QString RightSundryStats = QStringLiteral("609");           // 日常费用收付统计
inline const QString RightStockValueStructure = QStringLiteral("610");   // 商品库存金额结构
inline const QString RightWholesaleStatsDaily = QStringLiteral("611");   // 批发统计日
inline const QString RightWholesaleMonthlyStats = QStringLiteral("612"); // 批发统计月
inline const QString RightWholesaleRanking = QStringLiteral("613");      // 批发排行
inline const QString RightSalesDailyStats = QStringLiteral("614");       // 销售统计日
inline const QString RightSalesMonthlyStats = QStringLiteral("615");     // 销售统计月
inline const QString RightSalesRanking = QStringLiteral("616");          // 销售排行
inline const QString RightDailyTurnover = QStringLiteral("617");         // 日营业额统计
inline const QString RightMonthlyTurnover = QStringLiteral("618");       // 月营业额统计
// Dates outside the current month: the wider date-range presets and a date
// picker not held to this month.
inline const QString RightAnyDateRange = QStringLiteral("619");
inline const QString RightProductTrack = QStringLiteral("620"); // 商品跟踪表

// Every right code in the order the rights editor lists them.
const QStringList &AllRightCodes();

#include "core/menunames.h" // the popup menu names and item texts
