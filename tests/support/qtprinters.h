/*
 * Gives GoogleTest printers for Qt types; it picks them by overload, so they must be declared
 * before the assertions that print such values.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Test failures show Qt texts as text, not as bytes.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *out) { *out << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(const QStringList &texts, std::ostream *out) {
    *out << '{';
    // The texts a and b print as {"a", "b"}, an empty list as {}.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(texts[i], out);
    }
    *out << '}';
}
