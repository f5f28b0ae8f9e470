#pragma once

// How a control reads a property value kept in the host form's stored
// data. Shared by both control libraries through this header.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cmath>
#include <limits>
#include <optional>

namespace StoredProperty {

// A stored text; values that have no text form (lists, maps) fail.
inline std::optional<QString> Text(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
    case QMetaType::QVariantHash:
        return std::nullopt;
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

// A stored 32-bit whole number: whole and fractional numbers and numeric
// texts are accepted, fractions going to the even neighbour (std::nearbyint
// under the default rounding mode); true reads as -1. An empty or
// non-numeric text, a value out of the 32-bit range and any other kind of
// value fail.
inline std::optional<qint32> Whole(const QVariant &value) {
    double number = 0;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    if (!std::isfinite(number))
        return std::nullopt;
    const double whole = std::nearbyint(number);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

} // namespace StoredProperty
