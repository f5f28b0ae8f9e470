/*
 * Works out what the till charges for a product: the tag price, replaced by the member's price
 * when the member's level has a rate, replaced again by the special price when one applies on the
 * day. Rounding under the shop's rule waits until the end, so that the charged price and the
 * column it came from finish as the same text.
 */
#include "sales/retailpricing.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/optionrows.h"

namespace {

const QString NoDiscount = QStringLiteral("1.00");

// "yyyy-mm-dd" of the day, as the special-price dates are written.
QString DayText(const QDate &day) {
    char16_t text[10];
    const auto put = [&text](int at, int value, int digits) {
        // Fills from the last digit back, so short values get leading zeros: put(5, 3, 2) writes 3
        // at place 6 and 0 at place 5.
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = static_cast<char16_t>(u'0' + value % 10);
    };
    put(0, day.year(), 4);
    text[4] = u'-';
    put(5, day.month(), 2);
    text[7] = u'-';
    put(8, day.day(), 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

} // namespace

bool SpecialPriceApplies(QAnyStringView from, QAnyStringView to, QAnyStringView day) {
    // Text order is day order here because year, month and day have fixed widths.
    if (!from.isEmpty() && QAnyStringView::compare(day, from) < 0)
        return false;
    if (!to.isEmpty() && QAnyStringView::compare(day, to) > 0)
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

    const std::optional<double> rate = MemberLevelRate(memberKey);
    if (rate) {
        result.memberPrice = NumberText(tag * *rate);
        result.price = result.memberPrice;
    }

    const ProductCacheEntry &product = Products()[productIndex];
    const QString special = product.SpecialPrice.isEmpty() ? QString() : QString(product.SpecialPrice);
    const bool onSpecial =
        !special.isEmpty() &&
        SpecialPriceApplies(QUtf8StringView(product.SpecialFrom.utf8()), QUtf8StringView(product.SpecialTo.utf8()),
                            DayText(today));
    // The member's discount shows unless the special price's takes its place.
    if (rate && !onSpecial)
        result.discount = DiscountOfRate(*rate);
    if (onSpecial) {
        const double value = Val(special);
        // Above 1 the value is a price, otherwise a rate: 59.6 becomes 60, which is a rate of 0.6
        // on a tag of 100, while 0.8 on a tag of 200 gives 160. Exactly 1 counts as a rate and
        // leaves the full tag price.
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

    // The price is the member's or the special price, rounded alike.
    const bool priceIsMembers = result.price == result.memberPrice;
    const bool priceIsSpecial = result.price == result.specialPrice;
    for (QString *text : {&result.memberPrice, &result.specialPrice})
        if (!text->isEmpty())
            *text = RoundAmount(*text);
    // Both comparisons were made before the rounding. The special price is asked first, and a
    // price that is neither of the two is rounded on its own.
    result.price = priceIsSpecial ? result.specialPrice : priceIsMembers ? result.memberPrice : RoundAmount(result.price);
    return result;
}
