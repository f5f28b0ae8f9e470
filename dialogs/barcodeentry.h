#pragma once

#include <QString>
#include <optional>

// The barcode scan dialog's rules. A scanner may send the code with a
// carriage return and line feed after it: the code ends at the carriage
// return.
QString CleanBarcode(const QString &typed);

// The hint for a cleaned code that would break the product's packed texts
// (their separators "," and ";", or a control character such as a line
// feed or a tab); empty when the code may be taken. An empty code is taken:
// it empties the cell.
QString BarcodeRefusal(const QString &code);
inline const QString BarcodeRefusedText = QStringLiteral("||条码不能含有逗号、分号或控制字符。");

// 确定 on the typed text: the code to answer, or none after the hint was
// shown (the dialog stays open).
std::optional<QString> AcceptBarcode(const QString &typed);
