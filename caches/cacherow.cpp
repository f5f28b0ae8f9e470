/*
 * Reads the columns of one row from whichever source the constructor set, a recordset or a stepped
 * query row. The recordset path passes each value to the core field readers. The stepped path
 * looks at the stored type first, takes what it can directly and hands the remaining types to the
 * same readers, so both sources agree.
 */
#include "caches/cacherow.h"

#include "caches/cachefields.h"
#include "core/database.h"
#include "core/numbers.h"
#include "platform/sqlitedb.h"
#include "platform/sqlrecordset.h"

#include <algorithm>
#include <charconv>

namespace {

bool isAscii(QByteArrayView bytes) {
    // Without the cast a byte such as 0xC3 would be negative where char is signed, and would pass
    // as ASCII.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

int CacheRow::column(const char *name) const {
    const QString text = QString::fromLatin1(name);
    if (m_rs)
        return RequiredColumn(*m_rs, text);
    const int index = m_row->columnIndex(text);
    if (index < 0)
        throw DbError(QStringLiteral("no column %1").arg(text));
    return index;
}

bool CacheRow::isNull(int column) const {
    return m_rs ? m_rs->value(column).isNull() : m_row->type(column) == SqlRow::Type::Null;
}

std::int64_t CacheRow::whole(int column) const {
    if (m_rs)
        return FieldWhole(m_rs->value(column));
    switch (m_row->type(column)) {
    case SqlRow::Type::Integer:
        return m_row->integer(column);
    case SqlRow::Type::Float:
        return RoundHalfEven(m_row->real(column));
    case SqlRow::Type::Null:
        return FieldWhole(SqlValue());
    case SqlRow::Type::Text:
        // A text leaves the switch for FieldWhole below, the reader the recordset path uses.
        break;
    }
    return FieldWhole(m_row->value(column));
}

double CacheRow::number(int column) const {
    if (m_rs)
        return FieldNumber(m_rs->value(column));
    switch (m_row->type(column)) {
    case SqlRow::Type::Integer:
        return static_cast<double>(m_row->integer(column));
    case SqlRow::Type::Float:
        return m_row->real(column);
    default:
        return FieldNumber(m_row->value(column));
    }
}

QString CacheRow::text(int column) const {
    return FieldText(m_rs ? m_rs->value(column) : m_row->value(column));
}

CacheText CacheRow::cacheText(int column) const {
    if (m_row) {
        switch (m_row->type(column)) {
        case SqlRow::Type::Null:
            return CacheText();
        case SqlRow::Type::Text:
            return CacheText::fromUtf8(m_row->utf8(column));
        // Numbers get their text from FieldText through text() below; only a stored text is handed
        // over as its UTF-8 bytes.
        default:
            break;
        }
    }
    return CacheText(text(column));
}

// The view points into digits or at the row's own bytes, so it must be used while both still hold.
// A null column gives an empty view, which fixed() pads like a text that was found; only nullopt
// sends it to fixedWidthText.
std::optional<QByteArrayView> CacheRow::asciiText(int column, char (&digits)[24]) const {
    if (!m_row)
        return std::nullopt;
    switch (m_row->type(column)) {
    case SqlRow::Type::Null:
        return QByteArrayView();
    // The 24 characters are enough for every 64-bit integer: the longest, -9223372036854775808,
    // takes 20.
    case SqlRow::Type::Integer: {
        // A whole number's text is its plain decimal digits (NumberText).
        const auto result = std::to_chars(digits, digits + sizeof digits, m_row->integer(column));
        return QByteArrayView(digits, result.ptr - digits);
    }
    case SqlRow::Type::Text: {
        const QByteArrayView bytes = m_row->utf8(column);
        if (isAscii(bytes))
            return bytes;
        // Bytes and characters differ here ("é" is two bytes in UTF-8), so the width has to be
        // applied to the QString instead.
        return std::nullopt;
    }
    case SqlRow::Type::Float:
        break;
    }
    return std::nullopt;
}

QString CacheRow::fixedWidthText(int column, int width) const {
    return FixedWidthText(m_rs ? m_rs->value(column) : m_row->value(column), width);
}
