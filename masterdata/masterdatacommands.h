#pragma once

#include <QString>

class ShopListScreen;

// The commands of the shop list and the title bar's shop label. Each checks
// its right itself and does nothing without it.

inline const QString ReturnsShopText = QStringLiteral("||这是采购退货专用店铺，不能修改。");
inline const QString ChooseShopRowText = QStringLiteral("||请选选择一行记录。");
inline const QString ChoosePostRowText = QStringLiteral("||请 先 选 择 一 行 记 录");

// The title bar's shop label: the shop editor on this installation's row
// of the refilled shop list (right 110).
void ThisShopEditor();
// 新增 and 修改 on 店铺资料 (right 110).
void AddShop(ShopListScreen &screen);
void ModifyShop(ShopListScreen &screen);
