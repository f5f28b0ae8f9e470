#include "core/numbers.h"

#include "core/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

double Val(const QString &text) {
    const QString t = text;
    int i = 0;
    const int n = static_cast<int>(t.size());
    while (i < n && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\u3000'))
        ++i;
    std::string digits;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            digits += '-';
        ++i;
    }
    bool any = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        digits += static_cast<char>(t[i].unicode());
        ++i;
        any = true;
    }
    if (i < n && t[i] == u'.') {
        std::string frac;
        int j = i + 1;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            frac += static_cast<char>(t[j].unicode());
            ++j;
        }
        if (any || !frac.empty()) {
            digits += '.';
            digits += frac;
            i = j;
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        int j = i + 1;
        std::string exp = "e";
        if (j < n && (t[j] == u'+' || t[j] == u'-')) {
            exp += static_cast<char>(t[j].unicode());
            ++j;
        }
        bool expDigits = false;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            exp += static_cast<char>(t[j].unicode());
            ++j;
            expDigits = true;
        }
        if (expDigits)
            digits += exp;
    }
    double value = 0.0;
    const char *begin = digits.data();
    if (*begin == '-' && digits.size() > 1 && digits[1] == '.')
        digits.insert(1, "0"), begin = digits.data();
    else if (*begin == '.')
        digits.insert(0, "0"), begin = digits.data();
    const auto result = std::from_chars(begin, begin + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return digits[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value == 0.0 ? 0.0 : value;
}

std::int64_t RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // the default mode rounds halves to even
    if (r >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::int64_t ValWhole(const QString &text) { return RoundHalfEven(Val(text)); }

namespace {

// printf's %g with the given significant digits, written as the system
// writes numbers: no exponent in the usual range, "E+n" beyond it.
QString significantText(double value, int digits) {
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    QString text = QString::fromLatin1(buf);
    const int e = static_cast<int>(text.indexOf(u'e'));
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent[0];
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + sign + exponent;
    }
    return text;
}

} // namespace

QString NumberText(double value) { return significantText(value, 15); }

QString NumberText(std::int64_t value) { return QString::number(value); }

QString FullNumberText(double value) {
    if (std::isnan(value) || std::isinf(value))
        return NumberText(value);
    if (value == std::nearbyint(value)) {
        if (value == 0.0)
            return QStringLiteral("0");
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return QString::fromLatin1(buf);
    }
    const QString text = NumberText(value);
    if (!text.contains(u'E'))
        return text;
    // A tiny fraction: fixed decimals, trailing zeros dropped.
    QString fixed = QString::number(value, 'f', 17);
    while (fixed.endsWith(u'0'))
        fixed.chop(1);
    if (fixed.endsWith(u'.'))
        fixed.chop(1);
    return fixed == QStringLiteral("-0") ? QStringLiteral("0") : fixed;
}

QString SingleText(float value) { return significantText(static_cast<double>(value), 7); }

QString FormatFixed(const QString &numberText, int places) {
    QString t = numberText.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    if (t.contains(u'E') || t.contains(u'e')) {
        // Very large or very small: fall back on the binary value.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", places, (negative ? -1 : 1) * Val(t));
        return QString::fromLatin1(buf);
    }
    const int point = static_cast<int>(t.indexOf(u'.'));
    QString whole = point >= 0 ? t.left(point) : t;
    QString frac = point >= 0 ? t.mid(point + 1) : QString();
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    bool roundUp = frac.size() > places && frac[places] >= u'5';
    frac = frac.left(places);
    while (frac.size() < places)
        frac += u'0';
    QString digits = whole + frac;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(u'1');
    }
    whole = digits.left(digits.size() - places);
    frac = digits.right(places);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    bool zero = true;
    for (const QChar c : digits)
        if (c != u'0')
            zero = false;
    QString result = (negative && !zero ? QStringLiteral("-") : QString()) + whole;
    if (places > 0)
        result += u'.' + frac;
    return result;
}

QString FormatFixed(double value, int places) { return FormatFixed(NumberText(value), places); }

QString FormatFixedSingle(float value, int places) { return FormatFixed(SingleText(value), places); }

QString FormatNumberText(const QString &text, int style) {
    const double v = Val(text);
    if (v == std::nearbyint(v))
        return text;
    if (style == 1)
        return FormatFixed(v, 1);
    if (style == 2)
        return FormatFixed(v, 2);
    return NumberText(Val(FormatFixed(v, 2)));
}

QString RoundAmount(const QString &amountText, const QString &rule) {
    const int point = static_cast<int>(amountText.indexOf(u'.'));
    if (point < 0)
        return amountText;
    QString text = amountText;
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text.remove(0, 1);
    }
    const int p = static_cast<int>(text.indexOf(u'.'));
    const double whole = std::trunc(Val(text.left(p)));
    const QChar tenthChar = p + 1 < text.size() ? text[p + 1] : QChar(u'0');
    const int tenths = (tenthChar >= u'0' && tenthChar <= u'9') ? tenthChar.unicode() - u'0' : 0;
    double result;
    if (rule == RoundingCutOff)
        result = whole;
    else if (rule == RoundingUp)
        result = whole + 1;
    else // 四舍五入, and the rule every shop gets when none is chosen
        result = tenths >= 5 ? whole + 1 : whole;
    if (negative)
        result = -result;
    return NumberText(result == 0.0 ? 0.0 : result);
}

QString RoundAmount(const QString &amountText) { return RoundAmount(amountText, CurrentOptions().roundingText()); }
