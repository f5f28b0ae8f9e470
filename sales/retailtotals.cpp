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
    if (!__builtin_mul_overflow(q, p, &result))
        return static_cast<double>(result);
    return static_cast<double>(q) * static_cast<double>(p);
}

// "余额 b  可用 r", or "余额 b  超额 e" with the excess; answers the excess.
double showBalance(HeaderField &field, double used) {
    const double balance = Val(field.tag);
    const QString head = QStringLiteral("余额 ") + FullNumberText(balance);
    if (balance >= used) {
        field.fore = BlackColour;
        field.caption = head + QStringLiteral("  可用 ") + FullNumberText(balance - used);
        return 0;
    }
    field.fore = DarkRedColour;
    field.caption = head + QStringLiteral("  超额 ") + FullNumberText(used - balance);
    return used - balance;
}

} // namespace

RetailSums RetailLineShare(const GridModel &lines, int row) {
    RetailSums share;
    const ConstLineRow line(lines, DocumentKind::RetailSale, row);
    if (!line.isLine())
        return share;
    const double amount = static_cast<double>(ValWhole(line.amountText()));
    switch (line.retailKind()) {
    case RetailLineKind::PointsExchange: share.points = amount; break;
    case RetailLineKind::GiftMoney: share.gift = amount; break;
    case RetailLineKind::Normal:
    case RetailLineKind::SpecialPrice:
        share.tagTotal = product(ValWhole(line.quantityText()), ValWhole(line.tagPriceText()));
        share.saleTotal = amount;
        break;
    }
    return share;
}

RetailSums SumRetailLines(const GridModel &lines) {
    RetailSums sums;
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
    if (level != 0) {
        const QString levelName = Codes()[level].S1;
        header.party.caption = levelName.isEmpty() ? QString(member.MICE)
                                                   : QString(member.MICE) + QStringLiteral(" (") + levelName + u')';
    }
    TillHeader &till = header.till;
    till.points.tag = NumberText(member.JIFE);
    if (giftIntoDeposit) {
        till.gift.tag = FullNumberText(static_cast<double>(member.CZHI) + static_cast<double>(member.SOQU));
        till.deposit.tag = QStringLiteral("0");
    } else {
        till.gift.tag = NumberText(member.SOQU);
        till.deposit.tag = NumberText(member.CZHI);
    }
}

void UpdateRetailTotals(const RetailSums &sums, DocumentHeader &header, bool giftIntoDeposit) {
    TillHeader &till = header.till;
    double receivable = sums.tagTotal;
    double received = sums.saleTotal;
    if (RetailMemberChosen(header)) {
        // An excess of points or gift money is paid in money, points first.
        for (const auto &[field, used] : {std::pair{&till.points, sums.points}, std::pair{&till.gift, sums.gift}}) {
            const double excess = showBalance(*field, used);
            received += excess;
            receivable += excess;
        }
        if (!giftIntoDeposit) {
            const double deposit = Val(till.deposit.tag);
            till.deposit.fore = BlackColour;
            till.deposit.caption = QStringLiteral("余额 ") + FullNumberText(deposit) + QStringLiteral("  可用 ") +
                                   FullNumberText(deposit);
        }
    } else {
        for (HeaderField *field : {&till.points, &till.gift, &till.deposit}) {
            field->tag = QStringLiteral("0");
            field->caption.clear();
        }
    }
    till.receivable = FullNumberText(receivable);
    till.sale = FullNumberText(sums.saleTotal);
    till.received = FullNumberText(received);
}
