#pragma once

#include <cstdint>

// Which way the money of an open item or a settlement goes: the FS of its
// row. The lists keep it as the row's state (GridModel::rowState) and show
// it in BlueColour or MagentaColour.
enum class MoneyDirection : std::uint32_t {
    None = 0,
    Received = 1, // 收款
    Paid = 2,     // 付款
};

// The direction a row state or a stored FS names; anything else is None.
constexpr MoneyDirection MoneyDirectionOf(std::int64_t value) {
    return value == 1 ? MoneyDirection::Received : value == 2 ? MoneyDirection::Paid : MoneyDirection::None;
}
