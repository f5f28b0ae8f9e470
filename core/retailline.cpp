#include "core/retailline.h"

#include "core/numbers.h"

QString DiscountOfRate(double rate) {
    static const QString noDiscount = QStringLiteral("1.00");
    // A sale asks again and again for the same member's rate.
    thread_local double lastRate = 0;
    thread_local QString lastDiscount;
    if (!lastDiscount.isEmpty() && rate == lastRate)
        return lastDiscount;
    const QString cut = NumberText(rate).left(3);
    // "0.8" is "0.80" at once; anything else goes through the format.
    const bool digitPointDigit = cut.size() == 3 && cut[0].isDigit() && cut[1] == u'.' && cut[2].isDigit();
    const QString discount = digitPointDigit ? cut + u'0' : FormatFixed(cut, 2);
    lastRate = rate;
    lastDiscount = Val(discount) > 1 ? noDiscount : discount;
    return lastDiscount;
}
