/*
 * Turns the lines of the retail till into four sums and sets them against the member's balances in
 * the document header. A line gives a share according to its kind, the shares are added up, and
 * UpdateRetailTotals writes the totals and captions from the sums. With a member chosen,
 * ShowRetailMember has to run first, because the balances are read back from the Tags it fills.
 */
#include "sales/retailtotals.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "platform/gridmodel.h"

#include <limits>

namespace {

// q x p in 64 bits; beyond them in double.
double product(std::int64_t q, std::int64_t p) {
    std::int64_t result = 0;
    // The builtin returns true when the product does not fit, so the double path runs just then
    // and signed overflow, which is undefined, cannot happen.
    if (!__builtin_mul_overflow(q, p, &result))
        return static_cast<double>(result);
    return static_cast<double>(q) * static_cast<double>(p);
}

// Puts "余额 b  可用 r" or "余额 b  超额 e" on the button; a caption that
// stays as it was is not written again (the common case from scan to
// scan).
void showCaption(QString &caption, double balance, QStringView word, double rest) {
    thread_local QString composed;
    composed.resize(0);
    composed += u"余额 ";
    AppendFullNumberText(composed, balance);
    composed += word;
    AppendFullNumberText(composed, rest);
    // The caption gets a copy of its own. Assigning composed itself would share its data, and the
    // next caption would first have to detach from it.
    if (QStringView(caption) != QStringView(composed))
        caption = QString(composed.constData(), composed.size());
}

// The balance with what stays available, or with the excess (the balance
// falls short); answers the excess.
double showBalance(HeaderField &field, bool &isShort, double used) {
    const double balance = Val(field.tag);
    // A balance used up exactly is not short. Balance 100 with 130 used is short and answers 30;
    // with 100 used it shows 0 available and answers 0.
    isShort = balance < used;
    if (!isShort) {
        showCaption(field.caption, balance, u"  可用 ", balance - used);
        return 0;
    }
    showCaption(field.caption, balance, u"  超额 ", used - balance);
    return used - balance;
}

} // namespace

RetailSums RetailShareOf(RetailLineKind kind, QStringView quantity, QStringView tagPrice, QStringView amount) {
    RetailSums share;
    // The amount is rounded before it is summed, so the totals add whole numbers, not rounded sums
    // of fractions.
    const double whole = static_cast<double>(ValWhole(amount));
    switch (kind) {
    case RetailLineKind::PointsExchange: share.points = whole; break;
    case RetailLineKind::GiftMoney: share.gift = whole; break;
    case RetailLineKind::Normal:
    case RetailLineKind::SpecialPrice:
        // Quantity 2, tag price 150 and amount 270 give tagTotal 300 and saleTotal 270. Points and
        // gift lines leave both at 0.
        share.tagTotal = product(ValWhole(quantity), ValWhole(tagPrice));
        share.saleTotal = whole;
        break;
    }
    return share;
}

RetailSums RetailLineShare(const GridModel &lines, int row) {
    const ConstLineRow line(lines, DocumentKind::RetailSale, row);
    if (!line.isLine())
        return {};
    return RetailShareOf(line.retailKind(), line.quantityText(), line.tagPriceText(), line.amountText());
}

RetailSums SumRetailLines(const GridModel &lines) {
    RetailSums sums;
    // Row 0 is left out; a later row that is no line adds a share of zeros.
    for (int r = 1; r < lines.rows(); ++r) {
        const RetailSums share = RetailLineShare(lines, r);
        sums.tagTotal += share.tagTotal;
        sums.saleTotal += share.saleTotal;
        sums.points += share.points;
        sums.gift += share.gift;
    }
    return sums;
}

bool RetailMemberChosen(const DocumentHeader &header) { return Val(header.party.tag) > 0; }

void ShowRetailMember(DocumentHeader &header, bool giftIntoDeposit) {
    const MemberCacheEntry &member = Members()[Find_ZLKHIndex(header.party.key())];
    const int level = Find_ZLK1Index(MemberClassCodeType, member.FELE);
    // Without a class entry the caption stays as it was; with one whose name is empty it becomes
    // the bare member name.
    if (level != 0) {
        const QString levelName = Codes()[level].S1;
        header.party.caption = levelName.isEmpty() ? QString(member.MICE)
                                                   : QString(member.MICE) + QStringLiteral(" (") + levelName + u')';
    }
    TillHeader &till = header.till;
    till.points.tag = NumberText(member.JIFE);
    if (giftIntoDeposit) {
        // The deposit goes to 0 here so that the same money is not shown twice: SOQU 50 and CZHI
        // 200 give gift 250 and deposit 0, otherwise 50 and 200.
        till.gift.tag = FormatNumberValue(member.CZHI + member.SOQU);
        till.deposit.tag = QStringLiteral("0");
    } else {
        till.gift.tag = FormatNumberValue(member.SOQU);
        till.deposit.tag = FormatNumberValue(member.CZHI);
    }
}

void UpdateRetailTotals(const RetailSums &sums, DocumentHeader &header, bool giftIntoDeposit) {
    TillHeader &till = header.till;
    double receivable = sums.tagTotal;
    double received = sums.saleTotal;
    if (RetailMemberChosen(header)) {
        // An excess of points or gift money is paid in money, points first.
        for (const auto &[field, isShort, used] : {std::tuple{&till.points, &till.pointsShort, sums.points},
                                                   std::tuple{&till.gift, &till.giftShort, sums.gift}}) {
            // With sales of 500 and points 30 over the balance, 实收 becomes 530 and 应收 rises by the
            // same 30, while 销售 stays at 500.
            const double excess = showBalance(*field, *isShort, used);
            received += excess;
            receivable += excess;
        }
        if (!giftIntoDeposit) {
            const double deposit = Val(till.deposit.tag);
            // No line kind draws on the deposit, so its whole balance is shown as available.
            showCaption(till.deposit.caption, deposit, u"  可用 ", deposit);
        }
    } else {
        for (HeaderField *field : {&till.points, &till.gift, &till.deposit}) {
            field->tag = QStringLiteral("0");
            field->caption.clear();
        }
    }
    till.receivable = FullNumberText(receivable);
    till.sale = FullNumberText(sums.saleTotal);
    // Without an excess nothing but 0 was added, so the exact comparison holds and the text
    // already formatted is reused.
    till.received = received == sums.saleTotal ? till.sale : FullNumberText(received);
}
