#pragma once

#include "core/retailline.h"

#include <QAnyStringView>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// Prices a product for the till: the member's level rate and the product's
// special price in this shop on the day, every price rounded to whole money
// units under the shop's rounding rule of the moment.

// The discount, price, member price and special price of the product (its
// cache index) at the tag price, for the member (0 for none) on the day.
RetailPrice GetRetailPrice(int productIndex, const QString &tagPrice, std::int64_t memberKey, const QDate &today);

// The rate of the member's level (the T1 of its code row); none when the
// member or the level is not found or the rate is 0 or less.
std::optional<double> MemberLevelRate(std::int64_t memberKey);

// Whether a special price applies on the day ("yyyy-mm-dd"): both ends
// included, an empty end leaving that side open; compared as texts.
bool SpecialPriceApplies(QAnyStringView from, QAnyStringView to, QAnyStringView day);
