/*
 * Turns the text of the scan box into a code to take, or into a hint when it can't be taken;
 * AcceptBarcode cleans first and checks second, so only what cleaning leaves can be refused.
 */
#include "dialogs/barcodeentry.h"

#include "core/messagebox.h"

QString CleanBarcode(const QString &typed) {
    // Blanks only: a tab or line feed stays, to be refused.
    qsizetype from = 0;
    qsizetype to = typed.size();
    while (from < to && typed[from] == QLatin1Char(' '))
        ++from;
    while (to > from && typed[to - 1] == QLatin1Char(' '))
        --to;
    const QString trimmed = typed.mid(from, to - from);
    // "4711\r\n" ends with a line feed, so no blank is trimmed at its end, and the cut at position
    // 4 gives "4711".
    const qsizetype cut = trimmed.indexOf(QLatin1Char('\r'));
    return cut < 0 ? trimmed : trimmed.left(cut);
}

QString BarcodeRefusal(const QString &code) {
    for (const QChar c : code) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c.category() == QChar::Other_Control ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return BarcodeRefusedText;
    }
    return {};
}

std::optional<QString> AcceptBarcode(const QString &typed) {
    const QString code = CleanBarcode(typed);
    const QString refusal = BarcodeRefusal(code);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, QStringLiteral("h"));
        return std::nullopt;
    }
    return code;
}
