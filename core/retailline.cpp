#include "core/retailline.h"

#include "core/numbers.h"

#include <array>

QString DiscountOfRate(double rate) {
    static const QString noDiscount = QStringLiteral("1.00");
    // A sale asks again and again for the same member's rate, between the
    // rates of the special prices: the last few are remembered.
    struct Known {
        double rate = 0;
        QString discount;
    };
    thread_local std::array<Known, 4> known;
    thread_local std::size_t next = 0;
    for (const Known &k : known)
        if (!k.discount.isEmpty() && rate == k.rate)
            return k.discount;
    const QString cut = NumberText(rate).left(3);
    // "0.8" is "0.80" at once; anything else goes through the format.
    const bool digitPointDigit = cut.size() == 3 && cut[0].isDigit() && cut[1] == u'.' && cut[2].isDigit();
    const QString discount = digitPointDigit ? cut + u'0' : FormatFixed(cut, 2);
    Known &slot = known[next];
    next = (next + 1) % known.size();
    slot = {rate, Val(discount) > 1 ? noDiscount : discount};
    return slot.discount;
}
