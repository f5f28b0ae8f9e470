#include "sales/retailpricing.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/optionrows.h"

namespace {

const QString NoDiscount = QStringLiteral("1.00");

} // namespace

QString DiscountOfRate(double rate) {
    const QString discount = FormatFixed(NumberText(rate).left(3), 2);
    return Val(discount) > 1 ? NoDiscount : discount;
}

bool SpecialPriceApplies(const QString &from, const QString &to, const QString &day) {
    if (!from.isEmpty() && day < from)
        return false;
    if (!to.isEmpty() && day > to)
        return false;
    return true;
}

std::optional<double> MemberLevelRate(std::int64_t memberKey) {
    if (memberKey == 0)
        return std::nullopt;
    const int member = Find_ZLKHIndex(memberKey);
    if (member == 0)
        return std::nullopt;
    const int level = Find_ZLK1Index(MemberClassCodeType, Members()[member].FELE);
    if (level == 0)
        return std::nullopt;
    // A level without a rate prices as no level at all, never at 0.
    const double rate = Val(Codes()[level].T1);
    if (rate <= 0)
        return std::nullopt;
    return rate;
}

RetailPrice GetRetailPrice(int productIndex, const QString &tagPrice, std::int64_t memberKey, const QDate &today) {
    RetailPrice result;
    result.discount = NoDiscount;
    result.price = tagPrice;
    const double tag = Val(tagPrice);

    if (const std::optional<double> rate = MemberLevelRate(memberKey)) {
        result.memberPrice = NumberText(tag * *rate);
        result.price = result.memberPrice;
        result.discount = DiscountOfRate(*rate);
    }

    const ProductCacheEntry &product = Products()[productIndex];
    const QString special = product.SpecialPrice;
    if (!special.isEmpty() &&
        SpecialPriceApplies(product.SpecialFrom, product.SpecialTo, today.toString(QStringLiteral("yyyy-MM-dd")))) {
        const double value = Val(special);
        if (value > 1) {
            const std::int64_t fixed = RoundHalfEven(value);
            result.specialPrice = NumberText(fixed);
            result.discount = tag == 0 ? NoDiscount : DiscountOfRate(static_cast<double>(fixed) / tag);
        } else {
            result.specialPrice = NumberText(tag * value);
            result.discount = DiscountOfRate(value);
        }
        // The special price is charged whether it is below the member's or not.
        result.price = result.specialPrice;
    }

    for (QString *text : {&result.price, &result.memberPrice, &result.specialPrice})
        if (!text->isEmpty())
            *text = RoundAmount(*text);
    return result;
}
