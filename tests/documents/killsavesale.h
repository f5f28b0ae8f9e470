#pragma once

#include "caches/productcache.h"
#include "core/documentdraft.h"
#include "core/numbers.h"
#include "core/vocabulary.h"

#include <cstdint>

// The shop of the kill test: four products of one variant each, deeply in
// stock, and the sales its driver writes: three lines each, moved at once,
// paid exactly in cash; every fifth save a recharge of 100 in cash. Every
// save is the member's, who earns points on the sales.
constexpr std::int64_t KillSaveOperator = 11000099;
constexpr std::int64_t KillSaveMember = 11000098;
constexpr int KillSaveRechargeAmount = 100;
constexpr int KillSaveProducts = 4;
constexpr int KillSaveLines = 3;
constexpr std::int64_t KillSaveStock = 100000;
inline std::int64_t KillSaveProductKey(int i) { return 20000001 + i; }
inline std::int64_t KillSaveVariantKey(int i) { return 21000001 + i; }

inline bool KillSaveRecharge(int sale) { return sale % 5 == 4; }

// Beside the sales: open wholesale and purchase documents of the shop, of
// which every third save pays a part; and every third save, one later, a
// sundry income or expense, mostly paid in part at once.
constexpr int KillSaveOpenDocuments = 6;
constexpr int KillSaveDocumentAmount = 1000;
constexpr int KillSaveSettleAmount = 7;
constexpr int KillSaveSundryDue = 30;
constexpr int KillSaveSundryPaid = 10;
constexpr double KillSaveAccountBalance = 100000; // no payment out reaches 0
inline QString KillSaveDocumentNumber(int document) { return QStringLiteral("D%1").arg(document, 4, 10, QLatin1Char('0')); }
// Wholesale receivables and purchase payables in turn.
inline bool KillSaveDocumentIsWholesale(int document) { return document % 2 == 0; }
inline bool KillSaveSettles(int save) { return save % 3 == 0; }
inline bool KillSaveSundry(int save) { return save % 3 == 1; }
inline bool KillSaveSundryIncome(int save) { return save % 2 == 1; }
inline bool KillSaveSundryPaidNow(int save) { return save % 4 != 1; }

// Deletions beside the saves: every fourth save, two later, the oldest sale
// left is deleted from its history; every fourth, three later, the oldest
// of the wholesale documents the test seeds (with lines, stock moved out)
// is deleted, every other time for a restore.
constexpr int KillSaveStockDocuments = 60;
constexpr int KillSaveStockDocumentLines = 3;
inline std::int64_t KillSaveStockDocumentKey(int document) { return 19000000 + 10 * document; }
inline int KillSaveStockDocumentProduct(int document, int line) { return (document + line) % KillSaveProducts; }
inline bool KillSaveDeletesSale(int save) { return save % 4 == 2; }
inline bool KillSaveDeletesStockDocument(int save) { return save % 4 == 3; }
inline bool KillSaveRestores(int save) { return save % 8 == 3; }

inline DocumentDraft KillSaveSale(int sale, const QString &number, std::int64_t cashMethod) {
    DocumentDraft d;
    d.date = QStringLiteral("2026-12-16");
    d.time = QStringLiteral("10:00:00");
    d.header.number = number;
    d.header.party.tag = QString::number(KillSaveMember);
    if (KillSaveRecharge(sale)) {
        d.operation = SaveOperation::MemberRecharge;
        d.kind = DocumentKind::MemberAccount;
        d.memberMoney.mode = DialogPurpose::MemberRechargeMode;
        d.memberMoney.combo = QString::number(KillSaveRechargeAmount);
        d.payments.methods = {{QString::number(cashMethod), d.memberMoney.combo}, {}, {}};
        return d;
    }
    d.operation = SaveOperation::RetailSale;
    d.kind = DocumentKind::RetailSale;
    d.options.retailSaleDirectOut = true;
    double amount = 0;
    for (int l = 0; l < KillSaveLines; ++l) {
        const int p = (sale + l) % KillSaveProducts;
        DraftLine line;
        line.row = l + 1;
        line.cacheIndex = Products().findIndex(KillSaveProductKey(p));
        line.styleName = QStringLiteral("衬衫");
        line.variantKey = KillSaveVariantKey(p);
        line.quantity = 1 + (sale + l) % 2;
        line.stock = KillSaveStock;
        line.tagPrice = 99;
        line.price = 99;
        amount += 99 * line.quantity;
        d.lines.append(line);
    }
    d.header.till.receivable = d.header.till.received = NumberText(amount);
    d.payments.methods = {{QString::number(cashMethod), NumberText(amount)}, {}, {}};
    return d;
}
