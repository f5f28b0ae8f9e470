#pragma once

#include <QString>
#include <cstdint>
#include <variant>

// One value of a database cell: Null, a whole number, a decimal or a text.
class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : m_value(static_cast<std::int64_t>(v)) {}
    SqlValue(long v) : m_value(static_cast<std::int64_t>(v)) {}
    SqlValue(long long v) : m_value(static_cast<std::int64_t>(v)) {}
    SqlValue(double v) : m_value(v) {}
    SqlValue(const QString &v) : m_value(v) {}
    SqlValue(const char *v) : m_value(QString::fromUtf8(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isDouble() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }

    // The stored alternative as it is; other alternatives give 0 or "".
    // Conversions between numbers and texts belong to the number helpers.
    std::int64_t integer() const { return isInteger() ? std::get<std::int64_t>(m_value) : 0; }
    double real() const { return isDouble() ? std::get<double>(m_value) : 0.0; }
    QString text() const { return isText() ? std::get<QString>(m_value) : QString(); }

    bool operator==(const SqlValue &other) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString> m_value;
};
