#pragma once

#include "caches/cachetext.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>

// A field of a cache entry that is made from the entry's other fields when
// it is read, so that the entry holds no copy of it: the row texts, search
// texts and lists of a large shop would take more memory than its columns.
// It reads as the value the entry's fields give at that moment; a copied
// entry reads its own fields.
//
// The field finds its entry by its own place in it: Offset() gives
// offsetof(Entry, field), which the entry's source file supplies (the entry
// is a standard-layout struct). Make(entry) makes the value. Declared
// [[no_unique_address]], the field takes no room in the entry: a large
// shop's cache holds 300,000 entries.
template <typename Entry, typename Value, Value (*Make)(const Entry &), std::size_t (*Offset)()>
class DerivedField {
public:
    Value value() const { return Make(entry()); }
    operator Value() const { return value(); } // NOLINT

    const Entry &entry() const {
        return *reinterpret_cast<const Entry *>(reinterpret_cast<const char *>(this) - Offset());
    }
};

// A derived text, with the reading calls of a QString field.
template <typename Entry, QString (*Make)(const Entry &), std::size_t (*Offset)()>
class DerivedText : public DerivedField<Entry, QString, Make, Offset> {
public:
    bool isEmpty() const { return this->value().isEmpty(); }
    QStringList split(QChar separator) const { return this->value().split(separator); }
    std::string toStdString() const { return this->value().toStdString(); }

    friend bool operator==(const DerivedText &a, const QString &b) { return a.value() == b; }
    friend void PrintTo(const DerivedText &text, std::ostream *os) { PrintTextTo(text.value(), os); }
};
