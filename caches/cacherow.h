#pragma once

#include "caches/cachetext.h"

#include <QString>
#include <cstdint>
#include <optional>

class SqlRecordset;
class SqlRow;

// The row a cache copies from: the current row of a recordset (the
// Copy_...Row calls) or the row of a query being stepped (the loads). Each
// reader gives what the core field readers give for the column's value
// (FieldWhole, FieldNumber, FieldText, FixedWidthText), whichever the source.
class CacheRow {
public:
    explicit CacheRow(const SqlRecordset &rs) : m_rs(&rs) {}
    explicit CacheRow(const SqlRow &row) : m_row(&row) {}

    // The position of a column; a missing column is an error (DbError)
    // that reaches the caller.
    int column(const char *name) const;

    bool isNull(int column) const;
    std::int64_t whole(int column) const;
    double number(int column) const;
    QString text(int column) const;
    CacheText cacheText(int column) const;
    // The column's text cut to the width or padded with blanks.
    template <int Width>
    FixedText<Width> fixed(int column) const {
        char digits[24];
        if (const auto ascii = asciiText(column, digits))
            return FixedText<Width>::fromAscii(*ascii);
        return FixedText<Width>(fixedWidthText(column, Width));
    }

private:
    // The column's text when it is ASCII: a stored text, or a whole number
    // written into digits; none otherwise.
    std::optional<QByteArrayView> asciiText(int column, char (&digits)[24]) const;
    QString fixedWidthText(int column, int width) const;

    const SqlRecordset *m_rs = nullptr;
    const SqlRow *m_row = nullptr;
};
