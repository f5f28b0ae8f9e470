#pragma once

#include <QString>
#include <cstdint>

// The prices of a till line, as the texts its cells take.
struct RetailPrice {
    QString discount;     // "1.00" when nothing lowers the price
    QString price;        // the unit price charged
    QString memberPrice;  // "" when no member level applies
    QString specialPrice; // "" when no special price applies
    bool operator==(const RetailPrice &) const = default;
};

// The discount a rate shows: one decimal of the rate, cut, as "0.00"; never
// above "1.00". The till's lines and the demo shop's seeded sales show it.
QString DiscountOfRate(double rate);

// A priced product to be written as one till line.
struct RetailLineWrite {
    int row = 0;          // 0: a new line; else the row written over
    int productIndex = 0; // the product's cache index
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    QString tagPrice;
    RetailPrice prices;
    QString stock;      // the variant's stock as the writer knows it
    QString variantKey; // kept in the Tag of the size column
};
