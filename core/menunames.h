#pragma once

#include <QString>

// The names of the owner-drawn popup menus and the texts of their fixed
// items. The dispatcher routes a click by the menu name; the commands
// compare the item text against these constants.
namespace MenuName {
inline const QString DateRange = QStringLiteral("RIQIFANWEI");      // the report toolbar's date presets
inline const QString Manager = QStringLiteral("Manager");           // delete or restore a history's document
inline const QString LabelSheet = QStringLiteral("Menu_TiaoMa");    // the exported label workbook
inline const QString ProductFilter = QStringLiteral("SP_ZILIAO");   // products lacking a datum
inline const QString StockTakeCopy = QStringLiteral("GridPDCopy");  // copy a stock-take line's code or name
inline const QString ScheduleTicks = QStringLiteral("PanBan");      // tick a schedule column
} // namespace MenuName

namespace MenuItem {
// "Manager" on 采购历史 and 批发历史.
inline const QString DeletePurchaseDoc = QStringLiteral("删除采购单");
inline const QString RestorePurchaseDoc = QStringLiteral("还原采购单");
inline const QString DeleteWholesaleDoc = QStringLiteral("删除批发单");
inline const QString RestoreWholesaleDoc = QStringLiteral("还原批发单");
// "Menu_TiaoMa".
inline const QString OpenLabelWorkbook = QStringLiteral("打开导出文件(Excel)");
// "SP_ZILIAO", in the order the filter looks for them (kinds 1 to 4).
inline const QString NoMajorClass = QStringLiteral("大类");
inline const QString NoMinorClass = QStringLiteral("小类");
inline const QString NoPurchasePrice = QStringLiteral("进货价");
inline const QString NoTagPrice = QStringLiteral("吊牌价");
// "GridPDCopy".
inline const QString CopyStyleNo = QStringLiteral("复制款号");
inline const QString CopyStyleName = QStringLiteral("复制款名");
// "PanBan".
inline const QString TickAll = QStringLiteral("全选");
inline const QString TickNone = QStringLiteral("全不选");
} // namespace MenuItem
