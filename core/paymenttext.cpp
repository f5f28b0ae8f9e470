/*
 * Writes and reads comma-joined payment and settlement texts. The builders turn keys and amounts
 * into numbers and strip commas from the date-time, so the parsers can split without quoting.
 * Nothing in the text tells the two kinds apart: the caller has to choose the parser, which steps
 * by two fields or by four.
 */
#include "core/paymenttext.h"

#include "core/numbers.h"

#include <QStringList>
#include <cmath>

namespace {

const QChar Separator = u',';

QStringList fieldsOf(const QString &text) {
    // Splitting an empty text would give one empty field, which ParsePaymentEntries would read as
    // an entry.
    if (text.isEmpty())
        return {};
    return text.split(Separator);
}

// A key cell is written as a whole number: nothing typed into it can add a
// field to the text.
QString keyText(const QString &cell) { return QString::number(ValWhole(cell)); }

// The caller makes sure that p + 3 is a valid index.
SettlementEntry settlementAt(const QStringList &fields, qsizetype p) {
    // The operator's key is its first eight characters.
    return {Val(fields[p]), ValWhole(fields[p + 1]), fields[p + 2], ValWhole(fields[p + 3].left(8))};
}

} // namespace

QString PaymentAmountText(double amount) { return FullNumberText(amount); }

QString BuildPaymentText(const QList<PaymentLine> &methods, const QString &openAmount) {
    QStringList fields;
    for (qsizetype r = 0; r < methods.size(); ++r) {
        const PaymentLine &line = methods[r];
        // A line without a key ends the list, even if later lines are filled; a zero amount below
        // skips just its own line.
        if (line.methodKey.isEmpty())
            break;
        if (line.amount.isEmpty() || Val(line.amount) == 0)
            continue;
        double amount = Val(line.amount);
        // With 100 in the first line and -20 open, the entry says 80.
        if (r == 0)
            amount += Val(openAmount);
        fields << keyText(line.methodKey) << PaymentAmountText(amount);
    }
    return fields.join(Separator);
}

QString BuildBalanceEditText(std::optional<std::int64_t> depositMethodKey, const QString &newValue,
                             const QString &oldValue) {
    if (!depositMethodKey)
        return QString();
    // The change is signed: from 50 to 80 gives 30, from 80 to 50 gives -30.
    return QString::number(*depositMethodKey) + Separator +
           PaymentAmountText(std::abs(Val(newValue)) - std::abs(Val(oldValue)));
}

QString FormatSettlementEntry(const SettlementEntry &entry) {
    // A date-time cannot carry a separator into the text.
    QString dateTime = entry.dateTime;
    dateTime.remove(Separator);
    return QStringList{PaymentAmountText(std::abs(entry.amount)), QString::number(entry.accountKey), dateTime,
                       QString::number(entry.operatorKey)}
        .join(Separator);
}

QString AppendSettlementEntry(const QString &text, const SettlementEntry &entry) {
    if (text.isEmpty())
        return FormatSettlementEntry(entry);
    return text + Separator + FormatSettlementEntry(entry);
}

QList<PaymentEntry> ParsePaymentEntries(const QString &text) {
    const QStringList fields = fieldsOf(text);
    QList<PaymentEntry> entries;
    for (qsizetype p = 0; p < fields.size(); p += 2)
        entries.append({ValWhole(fields[p]), p + 1 < fields.size() ? Val(fields[p + 1]) : 0.0});
    return entries;
}

double PaymentAmountOf(const QString &text, std::int64_t methodKey) {
    // The first entry with the key wins; repeated entries are not added up.
    for (const PaymentEntry &entry : ParsePaymentEntries(text))
        if (entry.methodKey == methodKey)
            return entry.amount;
    return 0;
}

std::optional<SettlementEntry> ParseSettlementEntry(const QString &text) {
    const QStringList fields = fieldsOf(text);
    if (fields.size() != 4)
        return std::nullopt;
    return settlementAt(fields, 0);
}

QList<SettlementEntry> ParseSettlementEntries(const QString &text) {
    const QStringList fields = fieldsOf(text);
    QList<SettlementEntry> entries;
    // Nine fields give two entries, and the ninth is dropped.
    for (qsizetype p = 0; p + 3 < fields.size(); p += 4)
        entries.append(settlementAt(fields, p));
    return entries;
}
