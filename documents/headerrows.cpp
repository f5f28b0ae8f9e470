/*
 * Turns a draft into one CGLS header row, and books a later payment on a row that exists already.
 * HeaderRowValuesOf gathers the values in stages: four fill functions set their own groups of
 * columns from the draft, branching on the operation, and what a branch does not set keeps the
 * default of HeaderRowValues. Append_CGLS adds the change key and the date of writing, then
 * journals and stores the row. Update_CGLS builds its payment entry with the same helper as the
 * payment text. The caches must already hold the state after the save, since closing stock and
 * member figures come from them.
 */
#include "documents/headerrows.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/shopstockfigures.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentkindrules.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/paymenttext.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "documents/accountpostings.h"
#include "documents/documentidentity.h"
#include "platform/sqlitedb.h"
#include "ui/entrypoints/members.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t PaymentMethodCodeType = 137;
const QString DepositMethodName = QStringLiteral("存款");

double absVal(const QString &text) { return std::abs(Val(text)); }
std::int64_t absWhole(const QString &text) { return RoundHalfEven(absVal(text)); }

// The number that follows a word in a caption; 0 without the word.
double numberAfter(const QString &caption, const QString &word) {
    // The first occurrence counts and reading starts right behind it, so "盈亏数量 =-3" with the word
    // "盈亏数量 =" gives -3.
    const qsizetype at = caption.indexOf(word);
    return at < 0 ? 0 : Val(QStringView(caption).mid(at + word.size()));
}

// A cell of the totals row as a number.
double total(const DocumentDraft &draft, int column) {
    // A totals row shorter than the column asked for reads as 0 instead of running past its end.
    return column < draft.totals.size() ? Val(draft.totals[column]) : 0;
}

bool memberOperation(SaveOperation operation) {
    switch (operation) {
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
    case SaveOperation::BalanceEdit:
    case SaveOperation::PointsEdit:
        return true;
    default:
        return false;
    }
}

bool settlementPayment(SaveOperation operation) {
    return operation == SaveOperation::Settlement || operation == SaveOperation::SundryEntry;
}

// The first payment method named "存款" in cache order.
std::optional<std::int64_t> depositMethodKey() {
    // The cache counts from 1. An entry with key 0 is passed over, and without a match the balance
    // edit text gets no key at all.
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == PaymentMethodCodeType && codes[i].K1 != 0 && codes[i].S1 == DepositMethodName)
            return codes[i].K1;
    return std::nullopt;
}

// The amount loses its sign, whichever box it came from. The payment text of a new row and the
// figures Update_CGLS adds up both come from this entry, so text and money agree.
SettlementEntry settlementEntryOf(const SaveContext &context, const DocumentDraft &draft) {
    const SettlementDraft &s = draft.settlement;
    const QString &amount = draft.operation == SaveOperation::Settlement ? s.paid : s.sundryAmount;
    return {absVal(amount), Find_ZLK1Key(AccountCodeType, s.account), s.date + u' ' + s.time, context.operatorId};
}

std::int64_t positiveOr(std::int64_t key, std::int64_t fallback) { return key > 0 ? key : fallback; }

// A negative key passes here if the shop cache knows it, unlike in positiveOr.
bool namesShop(std::int64_t key) { return key != 0 && Find_ZLK1Index(ShopCodeType, key) != 0; }

// The pointer leads into the cache itself, so it is for use at once and not for keeping. A key of
// 0 or below, or one the cache does not hold, gives null.
const MemberCacheEntry *memberOf(std::int64_t key) {
    const int index = key > 0 ? Find_ZLKHIndex(key) : 0;
    return index > 0 ? &Members()[index] : nullptr;
}

// Identity, party and method columns.
void fillIdentity(HeaderRowValues &v, const SaveContext &context, const DocumentDraft &draft) {
    const DocumentHeader &h = draft.header;
    const std::int64_t employee = h.employee.key();
    v.employee = employee;
    switch (draft.operation) {
    case SaveOperation::Document:
        switch (draft.kind) {
        case DocumentKind::StockTake:
            v.method = h.method.key();
            v.fromShop = namesShop(h.shop.key()) ? h.shop.key() : context.shopId;
            break;
        case DocumentKind::StockIn: {
            // The party keeps the chosen key even if the cache does not know the shop, while
            // fromShop falls back: with key 7 unknown, party is 7 and fromShop is this shop.
            const std::int64_t shop = positiveOr(h.shop.key(), context.shopId);
            v.method = h.method.key();
            v.party = std::abs(shop);
            v.fromShop = namesShop(shop) ? shop : context.shopId;
            v.toShop = context.shopId;
            break;
        }
        case DocumentKind::StockOut:
            v.method = h.method.key();
            v.fromShop = positiveOr(h.shop.key(), context.shopId);
            v.toShop = positiveOr(h.secondShop.key(), context.shopId);
            break;
        case DocumentKind::Wholesale:
            // The sign of the amount total picks the method, and 0 counts as positive: 250 or 0
            // gives 1, -250 gives 2. A purchase uses the same two numbers the other way round.
            v.method = total(draft, 15) >= 0 ? 1 : 2;
            v.party = std::abs(h.party.key());
            v.fromShop = context.shopId;
            v.toShop = positiveOr(h.shop.key(), context.shopId);
            break;
        case DocumentKind::Purchase:
            v.method = total(draft, 15) >= 0 ? 2 : 1;
            v.party = std::abs(h.party.key());
            v.fromShop = context.shopId;
            break;
        default:
            break;
        }
        break;
    case SaveOperation::RetailSale:
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
    case SaveOperation::BalanceEdit:
    case SaveOperation::PointsEdit:
        v.method = draft.operation == SaveOperation::MemberRecharge     ? 1
                   : draft.operation == SaveOperation::MemberWithdrawal ? 2
                   : draft.operation == SaveOperation::BalanceEdit      ? 3
                   : draft.operation == SaveOperation::PointsEdit       ? 4
                                                                        : 0;
        v.party = std::abs(h.party.key());
        v.fromShop = positiveOr(h.shop.key(), context.shopId);
        break;
    case SaveOperation::Settlement:
    case SaveOperation::SundryEntry:
        v.method = draft.settlement.direction == 2 ? 4 : 3;
        v.employee = draft.settlement.employee;
        break;
    default:
        break;
    }
    // Without a positive employee key the operator stands in, whichever branch set it.
    if (v.employee <= 0)
        v.employee = context.operatorId;
    // The party of a stock-in is a shop number. Asking the kind's rules keeps a document whose
    // kind names no party from picking up the level of a member who happens to have the same
    // number.
    if (v.party > 0 && (draft.operation != SaveOperation::Document ||
                        KindRulesOf(draft.kind).party != PartyKind::None))
        if (const MemberCacheEntry *party = memberOf(v.party))
            v.partyLevel = party->FELE;
}

// KJ, BJ, GJ, SL, SK and CB.
void fillQuantities(HeaderRowValues &v, const DocumentDraft &draft) {
    const DocumentHeader &h = draft.header;
    if (draft.operation == SaveOperation::RetailSale) {
        double value = 0, cost = 0;
        std::int64_t quantity = 0;
        for (const DraftLine &line : draft.lines) {
            const double q = line.quantity;
            // Rounded after each line, as in the totals grid: two lines of 1.4 give 1, then 2.4
            // and so 2, where the plain sum 2.8 would give 3. Value and cost use the unrounded
            // quantities.
            quantity = RoundHalfEven(static_cast<double>(quantity) + q);
            value += q * line.tagPrice;
            // A line without a product in the cache adds to quantity and value but not to cost.
            if (line.cacheIndex > 0)
                cost += Val(SingleText(Products()[line.cacheIndex].MRJJ)) * q;
        }
        v.quantity = quantity;
        v.goodsValue = value;
        v.cost = cost;
        return;
    }
    if (draft.operation != SaveOperation::Document)
        return;
    switch (draft.kind) {
    case DocumentKind::StockTake: {
        v.bookQuantity = RoundHalfEven(total(draft, 9));
        // Column 9 holds the book stock and column 12 the difference, so the count is their sum:
        // 100 and -3 give 97.
        v.countedQuantity = RoundHalfEven(total(draft, 9) + total(draft, 12));
        v.quantity = RoundHalfEven(total(draft, 12));
        // Counting every product of the shop: the difference over all of them.
        if (h.method.caption.startsWith(QStringLiteral("(本店所有)"))) {
            // value(5) answers an empty text for a short totals row, so the word is then not found
            // and the total of column 12 stands.
            const QString cell = draft.totals.value(5);
            const QString word = QStringLiteral("盈亏数量 =");
            if (cell.contains(word))
                v.quantity = RoundHalfEven(numberAfter(cell, word));
        }
        v.goodsValue = total(draft, 14);
        break;
    }
    case DocumentKind::StockIn:
        // With a source document chosen, its quantity is read from the caption behind the first
        // five characters and its number is looked up by key. Without one, both columns keep their
        // defaults.
        if (h.source.key() > 0) {
            v.bookQuantity = RoundHalfEven(Val(QStringView(h.source.caption).mid(5)));
            v.sourceNumber = ValWhole(QueryValue(QStringLiteral("SELECT DH FROM CGLS WHERE KD=?"), false,
                                                 {SqlValue(static_cast<long long>(h.source.key()))}));
        }
        v.countedQuantity = RoundHalfEven(total(draft, 11));
        v.quantity = RoundHalfEven(total(draft, 11));
        v.goodsValue = total(draft, 14);
        break;
    case DocumentKind::StockOut:
        v.quantity = RoundHalfEven(total(draft, 11));
        v.goodsValue = total(draft, 14);
        break;
    case DocumentKind::Wholesale:
        v.quantity = RoundHalfEven(total(draft, 11));
        v.goodsValue = total(draft, 12);
        break;
    case DocumentKind::Purchase:
        v.quantity = RoundHalfEven(total(draft, 11));
        // The value of a purchase comes from the column that fillAmounts books as amount, that of
        // a wholesale document from the one it books as due.
        v.goodsValue = total(draft, 15);
        break;
    default:
        break;
    }
}

// YS, SS, SD and WS.
void fillAmounts(HeaderRowValues &v, const DocumentDraft &draft) {
    const MemberMoneyDraft &m = draft.memberMoney;
    const SettlementDraft &s = draft.settlement;
    switch (draft.operation) {
    case SaveOperation::Document:
        // No settled amount is set for a document, so its whole amount counts as open; kinds
        // without prices leave the money columns alone.
        if (KindRulesOf(draft.kind).priced()) {
            v.due = total(draft, 12);
            v.amount = total(draft, 15);
            v.open = total(draft, 15);
        }
        break;
    case SaveOperation::RetailSale: {
        v.due = Val(draft.header.till.receivable);
        v.amount = Val(draft.header.till.received);
        double paid = 0;
        for (const PaymentLine &line : draft.payments.methods)
            paid += Val(line.amount);
        v.settled = paid + Val(draft.payments.openAmount);
        break;
    }
    case SaveOperation::MemberRecharge:
        v.due = v.amount = v.settled = absVal(m.combo);
        break;
    case SaveOperation::MemberWithdrawal:
        // The sign is put in front of the bare amount before parsing, so "-" and 50 give -50 in
        // all three columns.
        v.due = v.amount = v.settled = Val(draft.payments.sign.trimmed() + NumberText(absVal(m.box(18))));
        break;
    case SaveOperation::Settlement:
        v.due = absVal(s.openAmount);
        v.amount = v.settled = absVal(s.paid);
        v.open = absVal(s.openAmount) - absVal(s.paid);
        break;
    case SaveOperation::SundryEntry:
        v.due = absVal(s.sundryDue);
        v.amount = v.settled = absVal(s.sundryAmount);
        v.open = absVal(s.sundryDue) - absVal(s.sundryAmount);
        break;
    default:
        break;
    }
}

// The member's points, stored value and gift money around the operation.
void fillMemberTrail(HeaderRowValues &v, const DocumentDraft &draft) {
    const SaveOperation op = draft.operation;
    if (op != SaveOperation::RetailSale && !memberOperation(op))
        return;
    const TillHeader &till = draft.header.till;
    const MemberMoneyDraft &m = draft.memberMoney;
    if (const MemberCacheEntry *member = memberOf(draft.header.party.key())) {
        // The trail's columns hold whole numbers.
        v.pointsAfter = member->JIFE;
        v.depositAfter = RoundHalfEven(member->CZHI);
        v.giftAfter = RoundHalfEven(member->SOQU);
    }
    v.pointsBefore = std::abs(till.points.key());
    switch (op) {
    case SaveOperation::RetailSale: {
        const QString usable = QStringLiteral("可用");
        const QString over = QStringLiteral("超额");
        const bool gifts = draft.options.giftIntoDeposit;
        // Points spent are the balance less what the caption calls usable: 500 with "可用300" gives
        // 200. When the points fall short, the whole balance is spent.
        if (!till.pointsShort && till.points.caption.contains(usable))
            v.pointsUsed = RoundHalfEven(static_cast<double>(till.points.key()) - numberAfter(till.points.caption, usable));
        else if (till.pointsShort)
            v.pointsUsed = till.points.key();
        v.pointsTopUp = RoundHalfEven(numberAfter(till.points.caption, over));
        v.pointsEarned = MembersEntry().CalcSalePoints(draft, CurrentOptions());
        v.depositBefore = gifts ? std::abs(till.gift.key()) + std::abs(till.deposit.key()) : std::abs(till.deposit.key());
        // The third method line is the deposit's.
        v.depositChange = draft.payments.methods.size() > 2 ? ValWhole(draft.payments.methods[2].amount) : 0;
        v.giftBefore = gifts ? std::abs(till.deposit.key()) : std::abs(till.gift.key());
        // Gift money counted into the deposit gets no movement of its own. Otherwise a shortfall
        // books the whole balance, but, unlike for points, only if the caption carries "超额".
        if (!gifts) {
            if (!till.giftShort && till.gift.caption.contains(usable))
                v.giftChange = RoundHalfEven(static_cast<double>(till.gift.key()) - numberAfter(till.gift.caption, usable));
            else if (till.giftShort && till.gift.caption.contains(over))
                v.giftChange = till.gift.key();
            v.giftTopUp = RoundHalfEven(numberAfter(till.gift.caption, over));
        }
        break;
    }
    case SaveOperation::MemberRecharge:
        v.depositBefore = absWhole(m.box(6));
        v.giftBefore = absWhole(m.box(7));
        break;
    case SaveOperation::MemberWithdrawal:
        v.depositBefore = absWhole(m.box(17));
        v.depositChange = absWhole(m.box(18));
        v.giftBefore = absWhole(m.box(19));
        v.giftChange = absWhole(m.box(20));
        break;
    case SaveOperation::BalanceEdit:
        v.depositBefore = absWhole(m.box(15));
        // The change is signed, the entered balance less the old one: 100 after 80 gives 20, 60
        // after 80 gives -20.
        v.depositChange = RoundHalfEven(absVal(m.box(14)) - absVal(m.box(15)));
        v.giftBefore = absWhole(m.box(11));
        v.giftChange = RoundHalfEven(absVal(m.box(10)) - absVal(m.box(11)));
        break;
    case SaveOperation::PointsEdit:
        v.pointsBefore = absWhole(m.box(8));
        v.pointsUsed = RoundHalfEven(absVal(m.box(5)) - absVal(m.box(8)));
        // An edit of points leaves the money as it is, so the before figures copy the after
        // figures read from the cache above; that read has to come first.
        v.depositBefore = v.depositAfter;
        v.giftBefore = v.giftAfter;
        break;
    default:
        break;
    }
    // Just the points edit can bring a negative figure here, since it copies the cached one; the
    // other branches take absolute values.
    v.giftBefore = std::max<std::int64_t>(v.giftBefore, 0);
}

} // namespace

QString GetPaymentDetailText(const SaveContext &context, const DocumentDraft &draft) {
    switch (draft.operation) {
    case SaveOperation::RetailSale:
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
        return BuildPaymentText(draft.payments.methods, draft.payments.openAmount);
    case SaveOperation::BalanceEdit:
        return BuildBalanceEditText(depositMethodKey(), draft.memberMoney.box(14), draft.memberMoney.box(15));
    case SaveOperation::Settlement:
    case SaveOperation::SundryEntry:
        return FormatSettlementEntry(settlementEntryOf(context, draft));
    default:
        return QString();
    }
}

QString GetDocumentRemark(const DocumentDraft &draft) {
    if (draft.operation == SaveOperation::Document || draft.operation == SaveOperation::RetailSale)
        return draft.header.remark.caption.trimmed();
    // Trimming comes before cutting, so blanks in front do not use up the limit.
    if (memberOperation(draft.operation))
        return draft.memberMoney.remark.trimmed().left(200);
    if (settlementPayment(draft.operation))
        return draft.settlement.remark.trimmed().left(100);
    return QString();
}

HeaderRowValues HeaderRowValuesOf(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &f) {
    HeaderRowValues v;
    v.shop = context.shopId;
    v.documentShop = GetDocumentShop(context, draft);
    v.date = f.date;
    v.time = f.time;
    v.version = Startup().RecordVersion;
    v.operatorId = context.operatorId;
    v.documentKey = f.document.key;
    v.kind = GetDocumentKind(draft);
    v.number = f.document.number;
    fillIdentity(v, context, draft);
    fillQuantities(v, draft);
    v.stockBefore = f.stockBefore;
    v.stockValueBefore = f.stockValueBefore;
    if (!settlementPayment(draft.operation)) {
        std::int64_t shop = context.shopId;
        const ShopStockFigures after = SumShopStock(shop);
        // Negative stock is recorded as 0; the figures before the save are taken over as they
        // come.
        v.stockAfter = std::max<std::int64_t>(after.stock, 0);
        v.stockValueAfter = std::max(after.value, 0.0);
    }
    fillAmounts(v, draft);
    v.payment = GetPaymentDetailText(context, draft);
    fillMemberTrail(v, draft);
    v.remark = GetDocumentRemark(draft);
    v.shortage = f.shortage;
    v.posted = f.posted ? 1 : 0;
    return v;
}

void Append_CGLS(const SaveContext &context, const DocumentDraft &draft, const HeaderFigures &figures) {
    // The condition 0 selects no rows: the recordset is opened for its columns and for appending.
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM CGLS WHERE 0"), 1);
    // A document must never be committed without its header.
    if (!row)
        throw DbError(QStringLiteral("the header rows could not be opened"));
    HeaderRowValues values = HeaderRowValuesOf(context, draft, figures);
    QString noTag;
    values.changeKey = NewKey(context, noTag);
    values.writtenOn = TodayText();
    row->addNew();
    for (const BoundColumn &c : HeaderRowColumns(values))
        row->setValue(c.name, c.value);
    // The journal is written while the new values are set but update has not run yet, as in
    // Update_CGLS. The two zeros stand where a changed row passes its ID and KK.
    WriteJournal(context, row.get(), QStringLiteral("CGLS"), 0, 0, JournalOperation::Add);
    row->update();
}

QString Update_CGLS(const SaveContext &context, const DocumentDraft &draft) {
    const SettlementDraft &s = draft.settlement;
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM CGLS WHERE ID=?"), 1,
                             {SqlValue(static_cast<long long>(s.settledRowId))});
    if (!row)
        throw DbError(QStringLiteral("the settled header row could not be opened"));
    if (row->recordCount() != 1)
        throw DbError(QStringLiteral("the settled header row %1 is gone").arg(s.settledRowId));

    AuditStamp(context, *row, DocumentStamp{context.shopId, s.date, s.time, std::nullopt});
    row->setValue(QStringLiteral("RQ"), TodayText());
    const SettlementEntry entry = settlementEntryOf(context, draft);
    const double ss = FieldNumber(row->value(QStringLiteral("SS")));
    // Worked on magnitudes, with the sign of SS put back at the end: SS 100, SD 30 and a payment
    // of 20 give SD 50 and WS 50; SS -100 and SD -30 give -50 and -50. Paying more than is open
    // turns the sign of WS: SS 100, SD 90 and 20 give WS -10.
    double sd = entry.amount + std::abs(FieldNumber(row->value(QStringLiteral("SD"))));
    double ws = std::abs(ss) - sd;
    if (ss < 0) {
        sd = -sd;
        ws = -ws;
    }
    row->setValue(QStringLiteral("SD"), MoneyValue(sd));
    row->setValue(QStringLiteral("WS"), MoneyValue(ws));
    const QString zf = AppendSettlementEntry(FieldText(row->value(QStringLiteral("ZF"))), entry);
    row->setValue(QStringLiteral("ZF"), zf);
    WriteJournal(context, row.get(), QStringLiteral("CGLS"), row->value(QStringLiteral("ID")).integer(),
                 FieldWhole(row->value(QStringLiteral("KK"))), JournalOperation::Update);
    row->update();
    return zf;
}
