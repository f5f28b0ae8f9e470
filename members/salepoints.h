#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

struct DocumentDraft;
struct HeaderField;
class Options;

// The points a retail sale earns its member: a calculation over the sale's
// draft, the options and today's date that writes nothing. The member
// update and the sale's header row both ask it, with the same draft and
// options, so the two always agree.

// Positive for a sale, negative for a return, 0 without a member, with
// member points switched off or when nothing counts. Each counted line
// amount is added and the sum brought to a whole number (halves to even)
// at once; the quotient by the yuan per point is rounded by the shop's
// rule before the day's factor multiplies it.
std::int64_t CalcSalePoints(const DocumentDraft &draft, const Options &options, const QDate &today);
// The same for today's date of the clock.
std::int64_t CalcSalePoints(const DocumentDraft &draft, const Options &options);

// The factor of the day, at least 1: the member's birthday (solar or
// lunar, by the key he holds), then the anniversary month, then the
// anniversary day; a later one that applies replaces an earlier one.
std::int64_t PointsMultiplier(const DocumentDraft &draft, const Options &options, const QDate &today);

// The figures of a balance button's caption, "余额 b  可用 r" or
// "余额 b  超额 e": what the sale's points or gift-money lines take from
// the balance (b - r, or the whole of b when they need more than it). A
// caption in neither form takes nothing.
double BalanceUsedBySale(const HeaderField &button);
// The excess paid in money: the figure after "超额" while the balance falls
// short, else 0.
double BalanceExcess(const HeaderField &button, bool isShort);
