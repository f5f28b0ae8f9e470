#pragma once

// The payment detail text of a header row (CGLS.ZF): how a document was paid
// or settled. Entries are plain fields joined by ",": a payment entry is a
// method key and its amount, a settlement entry is amount, account key,
// "yyyy-mm-dd hh:mm:ss" and operator key. No field ever holds ",", so the
// text is written without quoting and read by splitting.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// One of the checkout's payment lines as its cells read: the method key and
// the amount, both as typed or filled.
struct PaymentLine {
    QString methodKey;
    QString amount;
    bool operator==(const PaymentLine &) const = default;
};

struct PaymentEntry {
    std::int64_t methodKey = 0;
    double amount = 0;
    bool operator==(const PaymentEntry &) const = default;
};

struct SettlementEntry {
    double amount = 0;
    std::int64_t accountKey = 0;
    QString dateTime; // "yyyy-mm-dd hh:mm:ss"
    std::int64_t operatorKey = 0;
    bool operator==(const SettlementEntry &) const = default;
};

// An amount as the text stores it: every digit up to 15 significant ones,
// no exponent, no trailing zeros.
QString PaymentAmountText(double amount);

// The checkout's entries: one per method line with a non-zero amount, in line
// order, up to the first line without a key. The open line's amount (the
// change handed back, negative) is netted into the first line only.
QString BuildPaymentText(const QList<PaymentLine> &methods, const QString &openAmount);
// A balance edit: the "存款" method's key and the change of the stored value
// (size of the new one minus size of the old one); empty without that method.
QString BuildBalanceEditText(std::optional<std::int64_t> depositMethodKey, const QString &newValue,
                             const QString &oldValue);
// A settlement or a sundry entry: the amount is written as its size.
QString FormatSettlementEntry(const SettlementEntry &entry);
// An open document's text after one more settlement.
QString AppendSettlementEntry(const QString &text, const SettlementEntry &entry);

// Fields 2k and 2k + 1 as the k-th entry; a lone last key has amount 0.
QList<PaymentEntry> ParsePaymentEntries(const QString &text);
// The amount paid with a method; 0 when the text has no entry of it.
double PaymentAmountOf(const QString &text, std::int64_t methodKey);
// A settlement row's text: exactly four fields, or none.
std::optional<SettlementEntry> ParseSettlementEntry(const QString &text);
// Every four fields as one entry; a short tail is left out.
QList<SettlementEntry> ParseSettlementEntries(const QString &text);
