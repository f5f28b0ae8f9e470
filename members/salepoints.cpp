/*
 * Works out how many points a sale earns and how much of a points or gift balance it uses up. The
 * balance figures are read out of the till's captions, so the words 余额, 可用 and 超额 searched for
 * here must match what those captions say. CalcSalePoints sums the amounts that count, divides by
 * the yuan per point, rounds, and then applies PointsMultiplier.
 */
#include "members/salepoints.h"

#include "caches/membercache.h"
#include "core/birthdaykeys.h"
#include "core/clock.h"
#include "core/documentdraft.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"

#include <cmath>
#include <optional>

namespace {

// The number that follows the word in the caption; none without the word.
std::optional<double> figureAfter(const QString &caption, QStringView word) {
    // A missing word is kept apart from a figure of 0: 可用0 means the whole balance is used, no 可用
    // that nothing is.
    const qsizetype at = caption.indexOf(word);
    if (at < 0)
        return std::nullopt;
    return Val(QStringView(caption).mid(at + word.size()));
}

bool memberChosen(const DocumentDraft &draft) { return Val(draft.header.party.tag) > 0; }

// Whether a line of that kind and discount earns points under the options.
bool lineCounts(const DraftLine &line, const Options &options) {
    switch (line.retailKind) {
    case RetailLineKind::Normal:
        // Normal lines earn only at a discount no deeper than the limit.
        return options.checked(OptionCheck::NoPointsBelowDiscount) &&
               Val(options.text(OptionText::NoPointsDiscountLimit)) <= line.discount;
    case RetailLineKind::SpecialPrice: return options.checked(OptionCheck::SpecialPriceEarnsPoints);
    case RetailLineKind::PointsExchange: return options.checked(OptionCheck::RedeemedItemsEarnPoints);
    case RetailLineKind::GiftMoney: return options.checked(OptionCheck::GiftMoneyEarnsPoints);
    }
    return false;
}

} // namespace

// 余额100 with 可用30 gives 70. 超额 is tested first because the sale then takes the whole balance:
// 余额100 with 超额20 gives 100.
double BalanceUsedBySale(const HeaderField &button) {
    const std::optional<double> balance = figureAfter(button.caption, u"余额");
    if (!balance)
        return 0;
    if (button.caption.contains(u"超额"))
        return *balance;
    if (const std::optional<double> rest = figureAfter(button.caption, u"可用"))
        return *balance - *rest;
    return 0;
}

double BalanceExcess(const HeaderField &button, bool isShort) {
    if (!isShort)
        return 0;
    return figureAfter(button.caption, u"超额").value_or(0);
}

// Factors replace one another and are not multiplied; the last rule that applies wins, even with a
// smaller figure. With birthday 3, month 2 and day 5, a birthday in the anniversary month gives 2,
// and on the anniversary day 5. A result below 2 becomes 1, so a factor of 0 cannot wipe out the
// points.
std::int64_t PointsMultiplier(const DocumentDraft &draft, const Options &options, const QDate &today) {
    std::int64_t factor = 0;
    if (options.checked(OptionCheck::BirthdayPointsMultiply)) {
        const int index = Find_ZLKHIndex(draft.header.party.key());
        const QString birthday = index > 0 ? QString(Members()[index].SHRI) : QString();
        // The solar and the lunar key of today, each compared whole.
        if (birthday.size() == 5 && BirthdayKeysFor(today).split(u',').contains(birthday))
            factor = ValWhole(options.text(OptionText::BirthdayPointsFactor));
    }
    const bool anniversaryMonth = Val(options.text(OptionText::AnniversaryMonth)) == today.month();
    if (options.checked(OptionCheck::AnniversaryMonthPoints) && anniversaryMonth)
        factor = ValWhole(options.text(OptionText::AnniversaryMonthFactor));
    if (options.checked(OptionCheck::AnniversaryDayPoints) && anniversaryMonth &&
        Val(options.text(OptionText::AnniversaryDay)) == today.day())
        factor = ValWhole(options.text(OptionText::AnniversaryDayFactor));
    return factor > 1 ? factor : 1;
}

std::int64_t CalcSalePoints(const DocumentDraft &draft, const Options &options, const QDate &today) {
    if (!memberChosen(draft) || !options.checked(OptionCheck::UseMemberPoints))
        return 0;
    double sum = 0;
    // Rounds after each amount, so the order of lines can matter: 10.5 and 10.5 go to 10 and then
    // 20, not 21.
    const auto add = [&sum](double amount) { sum = static_cast<double>(RoundHalfEven(sum + amount)); };
    for (const DraftLine &line : draft.lines) {
        if (line.styleName.isEmpty() || !lineCounts(line, options))
            continue;
        add(line.amount);
    }
    // The excess of points or gift money paid in money.
    if (options.checked(OptionCheck::PointsTopUpEarnsPoints))
        add(BalanceExcess(draft.header.till.points, draft.header.till.pointsShort));
    if (options.checked(OptionCheck::GiftTopUpEarnsPoints))
        add(BalanceExcess(draft.header.till.gift, draft.header.till.giftShort));

    const double yuanPerPoint = std::abs(Val(options.text(OptionText::YuanPerPoint)));
    // A blank or zero rate earns nothing and must leave before the division.
    if (yuanPerPoint == 0)
        return 0;
    // The size is rounded and the sign put back afterwards, so a negative sum takes back as many
    // points as the same positive sum earns. The factor comes after rounding: if 9.5 rounds to 10,
    // a factor of 2 gives 20, not 19.
    const std::int64_t rounded = ValWhole(RoundAmount(NumberText(std::abs(sum) / yuanPerPoint), options.roundingText()));
    const std::int64_t factor = PointsMultiplier(draft, options, today);
    return sum < 0 ? -rounded * factor : rounded * factor;
}

std::int64_t CalcSalePoints(const DocumentDraft &draft, const Options &options) {
    return CalcSalePoints(draft, options, Today());
}
