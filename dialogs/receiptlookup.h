#pragma once

#include <QString>
#include <cstdint>

class GridModel;
class Options;

// The receipt lookup (小票重打): the retail sales of a shop between two
// dates, newest number first, each receipt's payment split over one column
// per payment method, and the lines of the receipt chosen. Reads only.

inline constexpr std::int64_t PaymentMethodCodeType = 137;

namespace ReceiptColumn {
constexpr int Key = 1; // KD, hidden
constexpr int Date = 2;
constexpr int Time = 3;
constexpr int Number = 4;
constexpr int Member = 5;
constexpr int Quantity = 6;
constexpr int Received = 7;
constexpr int Payments = 8; // the whole payment text, hidden
constexpr int FirstMethod = 9;
} // namespace ReceiptColumn

namespace ReceiptLineColumn {
constexpr int Number = 1;
constexpr int StyleNo = 2;
constexpr int StyleName = 3;
constexpr int Size = 4;
constexpr int Model = 5;
constexpr int Quantity = 6;
constexpr int TagPrice = 7;
constexpr int Discount = 8;
constexpr int Price = 9;
constexpr int Amount = 10;
} // namespace ReceiptLineColumn

// The receipts grid's columns, then one column per payment method in use
// (a live entry of the payment methods, in cache order): its name as the
// caption, its key as the header's Tag.
void Init_ReceiptGrid(GridModel &receipts);
// The lines grid; the size and model columns hidden when the shop does
// not use them.
void Init_ReceiptLinesGrid(GridModel &lines, const Options &options);

// The receipts of the shop whose stamp date lies from `from` to `to`
// ("yyyy-mm-dd", compared as texts), newest number first, with their
// payment split; the lines grid is emptied until a receipt is chosen.
// False when the database could not be read: the receipts grid keeps its
// header only.
bool FillReceipts(GridModel &receipts, GridModel &lines, std::int64_t shopKey, const QString &from,
                  const QString &to);

// Each method column of a receipt row takes what the row's payment text
// paid with that method. A method without a column adds nothing anywhere,
// and neither does a last key without an amount.
void SplitReceiptPayments(GridModel &receipts, int row);

// The lines of the receipt on that row of the receipts grid; nothing for
// the header row. False when the database could not be read.
bool FillReceiptLines(GridModel &lines, const GridModel &receipts, int row);
