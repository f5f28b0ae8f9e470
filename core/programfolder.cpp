/*
 * Brings a program folder to a usable state and can be run again on one in use.
 * LayOutProgramFolder makes the subfolders first, then the working, practice and temporary
 * databases, and narrows their access once they exist; after them come the resource files and last
 * the settings. The working and practice databases and the settings are made just when their file
 * is missing, while the rights template is rewritten from AllRightCodes() and the caption table at
 * each run, so a changed right shows up at the next layout.
 */
#include "core/programfolder.h"

#include "core/databasebuilder.h"
#include "core/databasefile.h"
#include "core/vocabulary.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

namespace {

// Our own sections start empty; the SMS section holds secrets, so the
// file is readable by its owner only.
const char kSettingsText[] =
    "[LOGIN]\n"
    "OP=\n"
    "[FRM5]\n"
    "width=0\n"
    "[LABEL]\n"
    "program=\n"
    "[RECEIPT]\n"
    "device=\n"
    "[SMS]\n"
    "address=\n"
    "account=\n"
    "password=\n"
    "apikey=\n"
    "signature=\n"
    "charset=\n"
    "timeout=\n";

// The captions point at string literals, which live as long as the program, so copying an entry
// copies just the pointers to them.
struct RightCaption {
    QString code;
    const char *area;
    const char *action;
};

// The two captions under which the rights editor lists each right code.
const QHash<QString, RightCaption> &RightCaptions() {
    // Built once, at the first call, and shared from then on. The order of the table is free, as
    // captions are looked up by code. A new right needs a row here, or its area and action cells
    // stay blank in the template.
    static const QHash<QString, RightCaption> captions = [] {
        const RightCaption table[] = {
            {RightLogin, "系统", "登录"},
            {RightSettingsView, "系统设置", "浏览"},
            {RightSettingsEdit, "系统设置", "修改选项"},
            {RightExit, "系统", "退出程序"},
            {RightShopsView, "店铺资料", "浏览"},
            {RightCodeTablesView, "类别资料", "浏览"},
            {RightCodeTablesAdd, "类别资料", "新增"},
            {RightCodeTablesModify, "类别资料", "修改"},
            {RightCodeTablesDelete, "类别资料", "删除"},
            {RightCodeTablesSort, "类别资料", "排序"},
            {RightEmployeesView, "员工资料", "浏览"},
            {RightEmployeesAdd, "员工资料", "新增"},
            {RightEmployeesModify, "员工资料", "修改"},
            {RightEmployeesDelete, "员工资料", "删除"},
            {RightEmployeesExport, "员工资料", "导出"},
            {RightProductsView, "商品资料", "浏览"},
            {RightProductsAdd, "商品资料", "新增"},
            {RightProductsModify, "商品资料", "修改"},
            {RightProductsDelete, "商品资料", "删除"},
            {RightProductsExport, "商品资料", "导出"},
            {RightSeeCost, "商品资料", "查看成本"},
            {RightCustomersView, "客户资料", "浏览"},
            {RightCustomersAdd, "客户资料", "新增"},
            {RightCustomersModify, "客户资料", "修改"},
            {RightCustomersDelete, "客户资料", "删除"},
            {RightCustomersExport, "客户资料", "导出"},
            {RightMemberLevelEdit, "客户资料", "修改等级"},
            {RightSuppliersView, "供货资料", "浏览"},
            {RightSuppliersAdd, "供货资料", "新增"},
            {RightSuppliersModify, "供货资料", "修改"},
            {RightSuppliersDelete, "供货资料", "删除"},
            {RightSuppliersExport, "供货资料", "导出"},
            {RightScheduleView, "员工排班", "浏览"},
            {RightScheduleExport, "员工排班", "导出"},
            {RightScheduleSave, "员工排班", "保存"},
            {RightSpecialPricesView, "商品特价", "浏览"},
            {RightSpecialPricesExport, "商品特价", "导出"},
            {RightSpecialPricesSave, "商品特价", "保存"},
            {RightStockView, "商品库存", "浏览"},
            {RightStockTakeView, "商品盘点", "浏览"},
            {RightStockTakeSave, "商品盘点", "保存"},
            {RightStockTakeEdit, "商品盘点", "编辑明细"},
            {RightStockInView, "商品入库", "浏览"},
            {RightStockInSave, "商品入库", "保存"},
            {RightStockInEdit, "商品入库", "编辑明细"},
            {RightStockOutView, "商品出库", "浏览"},
            {RightStockOutSave, "商品出库", "保存"},
            {RightStockOutEdit, "商品出库", "编辑明细"},
            {RightWholesaleView, "商品批发", "浏览"},
            {RightWholesaleSave, "商品批发", "保存"},
            {RightWholesaleEdit, "商品批发", "编辑明细"},
            {RightPurchaseView, "商品采购", "浏览"},
            {RightPurchaseSave, "商品采购", "保存"},
            {RightPurchaseEdit, "商品采购", "编辑明细"},
            {RightReceivablesView, "应收应付", "浏览"},
            {RightSundryReceipt, "应收应付", "杂费收款"},
            {RightSundryPayment, "应收应付", "杂费付款"},
            {RightSettleSundry, "应收应付", "结算杂费"},
            {RightSettleWholesale, "应收应付", "结算批发应收"},
            {RightSettlePurchase, "应收应付", "结算采购应付"},
            {RightRetailView, "商品销售", "浏览"},
            {RightRetailPriceEdit, "商品销售", "改价折扣"},
            {RightRetailLineEdit, "商品销售", "编辑明细"},
            {RightRetailSettle, "商品销售", "结算"},
            {RightMemberRecharge, "会员储值", "充值"},
            {RightMemberWithdraw, "会员储值", "取款"},
            {RightMemberBalanceEdit, "会员储值", "修改余额"},
            {RightMemberPointsEdit, "会员积分", "修改积分"},
            {RightReLogin, "标题栏", "切换操作员"},
            {RightForcePasswordChange, "标题栏", "强制改密码"},
            {RightDailyDeposit, "标题栏", "每日存款"},
            {RightReceiptReprint, "标题栏", "小票重打"},
            {RightLabelProgram, "标题栏", "打开条码软件"},
            {RightFeedbackPage, "标题栏", "反馈留言"},
            {RightPurchaseHistory, "采购历史", "浏览"},
            {RightPurchaseHistoryExport, "采购历史", "导出"},
            {RightPurchaseHistoryPrint, "采购历史", "打印"},
            {RightPurchaseDocDelete, "采购历史", "删除单据"},
            {RightPurchaseDocRestore, "采购历史", "还原单据"},
            {RightWholesaleHistory, "批发历史", "浏览"},
            {RightWholesaleHistoryExport, "批发历史", "导出"},
            {RightWholesaleHistoryPrint, "批发历史", "打印"},
            {RightWholesaleDocDelete, "批发历史", "删除单据"},
            {RightWholesaleDocRestore, "批发历史", "还原单据"},
            {RightStockTakeHistory, "盘点历史", "浏览"},
            {RightStockTakeHistoryExport, "盘点历史", "导出"},
            {RightStockInHistory, "入库历史", "浏览"},
            {RightStockInHistoryExport, "入库历史", "导出"},
            {RightStockInHistoryPrint, "入库历史", "打印"},
            {RightLabelDataExport, "入库历史", "导出条码数据"},
            {RightStockOutHistory, "出库历史", "浏览"},
            {RightStockOutHistoryExport, "出库历史", "导出"},
            {RightStockOutHistoryPrint, "出库历史", "打印"},
            {RightSalesHistory, "零售历史", "浏览"},
            {RightSalesHistoryExport, "零售历史", "导出"},
            {RightSaleDelete, "零售历史", "删除销售单"},
            {RightSettlementHistorySundry, "结算历史", "杂费"},
            {RightSettlementHistoryWholesale, "结算历史", "批发应收"},
            {RightSettlementHistoryPurchase, "结算历史", "采购应付"},
            {RightAttendanceHistory, "考勤历史", "浏览"},
            {RightAttendanceManage, "考勤历史", "管理"},
            {RightCashierHistory, "员工收银历史", "浏览"},
            {RightCashierHistoryExport, "员工收银历史", "导出"},
            {RightMemberPurchaseHistory, "会员消费历史", "浏览"},
            {RightMemberPurchaseHistoryExport, "会员消费历史", "导出"},
            {RightRetailDailyStats, "零售统计(日)", "浏览"},
            {RightRetailMonthlyStats, "零售统计(月)", "浏览"},
            {RightRetailRanking, "零售排行", "浏览"},
            {RightEmployeeRetailStats, "员工收银统计", "浏览"},
            {RightMemberRanking, "会员消费排行", "浏览"},
            {RightMemberAbsence, "会员疏远", "浏览"},
            {RightMemberLevelStats, "会员等级消费", "浏览"},
            {RightMemberProductStats, "会员消费商品", "浏览"},
            {RightSundryStats, "杂费收付统计", "浏览"},
            {RightStockValueStructure, "库存结构", "浏览"},
            {RightWholesaleStatsDaily, "批发统计(日)", "浏览"},
            {RightWholesaleMonthlyStats, "批发统计(月)", "浏览"},
            {RightWholesaleRanking, "批发排行", "浏览"},
            {RightSalesDailyStats, "销售统计(日)", "浏览"},
            {RightSalesMonthlyStats, "销售统计(月)", "浏览"},
            {RightSalesRanking, "销售排行", "浏览"},
            {RightDailyTurnover, "营业统计(日)", "浏览"},
            {RightMonthlyTurnover, "营业统计(月)", "浏览"},
            {RightAnyDateRange, "日期范围", "不限本月"},
            {RightProductTrack, "商品库存跟踪", "浏览"},
        };
        QHash<QString, RightCaption> byCode;
        for (const RightCaption &caption : table)
            byCode.insert(caption.code, caption);
        return byCode;
    }();
    return captions;
}

// The rights template the employee editor and a post's rights dialog
// read: a hidden header row, then three rights a row, each as area,
// action, code (a hidden column) and a tick starting at "0"; the
// second-to-last row is a spacer the readers hide, without ticks. The
// rights stand in the order of AllRightCodes().
void WriteRightsTemplate(const QString &path) {
    constexpr int kGroups = 3;
    const QStringList &codes = AllRightCodes();
    // Rounded up, so a last row that is not full still gets its place: 7 codes give (7 + 2) / 3 =
    // 3 rows.
    const int rightRows = static_cast<int>((codes.size() + kGroups - 1) / kGroups);
    GridModel grid;
    // Column 0 gets no content; the groups take four columns each from column 1 on, which makes 13
    // columns.
    grid.setCols(1 + 4 * kGroups);
    // The header and the spacer come on top of the rights: 3 rows of rights make a grid of 5.
    grid.setRows(rightRows + 2);
    for (int g = 0; g < kGroups; ++g) {
        grid.setText(0, 1 + 4 * g, QStringLiteral("权限"));
        grid.setText(0, 2 + 4 * g, QStringLiteral("操作"));
        grid.setText(0, 3 + 4 * g, QStringLiteral("代码"));
        grid.setText(0, 4 + 4 * g, QStringLiteral("选择"));
    }
    for (int i = 0; i < codes.size(); ++i) {
        const int line = i / kGroups;
        const int row = line == rightRows - 1 ? rightRows + 1 : line + 1; // the spacer comes before the last
        const int col = 1 + 4 * (i % kGroups);
        // A code missing from the table yields a default entry with null captions, which become
        // empty texts below; its code and tick are written all the same, so the right keeps its
        // place.
        const RightCaption caption = RightCaptions().value(codes.at(i));
        grid.setText(row, col, QString::fromUtf8(caption.area ? caption.area : ""));
        grid.setText(row, col + 1, QString::fromUtf8(caption.action ? caption.action : ""));
        grid.setText(row, col + 2, codes.at(i));
        grid.setText(row, col + 3, QStringLiteral("0"));
        // Set cell by cell, so the header and the spacer get no tick box.
        grid.setCellType(row, col + 3, GridCellType::CheckBox);
    }
    grid.saveToFile(path);
}

// The product picker's plus and minus cells: a white square with a blue
// plus or a dark red minus, 16 pixels.
void WritePickerIcon(const QString &path, bool plus) {
    // Unlike the rights template, an icon already in the folder is kept, so a replaced picture
    // survives the next layout.
    if (QFile::exists(path))
        return;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor colour = plus ? QColor(0, 0, 192) : QColor(192, 0, 0);
    // The bar covers x 3 to 12 and y 7 to 8, which leaves 3 pixels free at either end; the second
    // bar of the plus is the same with x and y exchanged.
    painter.fillRect(3, 7, 10, 2, colour);
    if (plus)
        painter.fillRect(7, 3, 2, 10, colour);
    // The painter is still in scope, so it is ended by hand before the image is read for saving.
    painter.end();
    image.save(path, "BMP");
}

} // namespace

void LayOutProgramFolder(const QString &folder, const PracticeSeeder &practiceSeeder) {
    QDir root(folder);
    // mkpath() makes missing parents, the program folder included, and accepts folders that exist.
    // This comes first because the files below are created inside these folders. "res" is a folder
    // of its own where file names are case-sensitive and the same as "Res" elsewhere.
    for (const char *sub : {"Data", "Res/Sound", "Res/Cel", "Res/ImgIco", "res", "Excel", "Help"})
        root.mkpath(QString::fromLatin1(sub));

    const QString working = root.filePath(QStringLiteral("Data/demo.db"));
    // The test keeps the shop's data: the database is built just where no file has this name, and
    // the contents of an existing one are not touched here.
    if (!QFile::exists(working))
        BuildWorkingDatabase(working);
    const QString practice = root.filePath(QStringLiteral("Data/demoLX.db"));
    // The seeder sits inside this test, so it never adds its rows to a practice database that is
    // already there. An empty seeder leaves the new database as BuildWorkingDatabase made it.
    if (!QFile::exists(practice)) {
        BuildWorkingDatabase(practice);
        if (practiceSeeder) {
            SqliteDatabase db;
            db.open(practice);
            // One transaction around the whole seeding spares SQLite a commit for each statement.
            // The seeder therefore runs with a transaction already open.
            db.begin();
            practiceSeeder(db);
            db.commit();
        }
    }
    EnsureTemporaryDatabase(root.filePath(QStringLiteral("Data/Linshi.db")));
    // Comes after the databases, so the ones made in this run are covered too.
    KeepDatabaseFilesPrivate(root.filePath(QStringLiteral("Data")));

    // Program data, not the shop's: written afresh at each layout.
    WriteRightsTemplate(root.filePath(QStringLiteral("Res/Cel/YGQX.CEL")));
    WriteVoicePromptFiles(folder);
    WritePickerIcon(root.filePath(QStringLiteral("Res/ImgIco/01.bmp")), true);
    WritePickerIcon(root.filePath(QStringLiteral("Res/ImgIco/02.bmp")), false);

    const QString settings = root.filePath(QStringLiteral("Settings.ini"));
    // An existing Settings.ini is left alone, entries and permissions alike.
    if (!QFile::exists(settings)) {
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly)) {
            // The permissions are set while the file is still empty, before its text is written.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.write(kSettingsText);
        }
    }
}
