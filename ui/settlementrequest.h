#pragma once

#include "core/moneydirection.h"

#include <QString>

class GridModel;

// The page the settlement dialog shows, by the command that opened it.
enum class SettlementPage {
    None,           // no page: OK does nothing
    SettleDocument, // 收款付款: a payment on the chosen open document
    SundryReceipt,  // 杂费收款
    SundryPayment,  // 杂费付款
};

// What the settlement dialog opens on. Settling, the chosen open item's
// values; the lists of 应收应付, when given, show the saved payment or entry.
struct SettlementRequest {
    SettlementPage page = SettlementPage::None;
    QString kindText;           // 分类, "批发 收款" ...
    MoneyDirection direction = MoneyDirection::None; // its row's: the colour of its 应结
    QString number;             // 单号
    QString rowId;              // ID
    QString party;              // 会员/供货商/费用分类
    QString due, settled, open; // the three amounts the page shows
    GridModel *openItems = nullptr;
    GridModel *settlements = nullptr;
    int row = 0; // the open item's row in openItems
};
