#include "core/numbers.h"

#include "core/options.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

bool asciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

constexpr double PowersOfTenUpTo16[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// The characters of a number read, kept for from_chars; short texts need
// no allocation.
class NumberChars {
public:
    void add(char c) {
        if (m_size < sizeof m_small)
            m_small[m_size] = c;
        else {
            if (m_large.empty())
                m_large.assign(m_small, m_size);
            m_large += c;
        }
        ++m_size;
    }
    const char *data() const { return m_large.empty() ? m_small : m_large.data(); }
    std::size_t size() const { return m_size; }

private:
    char m_small[64];
    std::string m_large;
    std::size_t m_size = 0;
};

} // namespace

double Val(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\u3000'))
        ++i;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Whole numbers, the most texts read, go without from_chars.
    qsizetype j = i;
    std::int64_t whole = 0;
    while (j < n && j - i < 18 && asciiDigit(t[j]))
        whole = whole * 10 + (t[j++].unicode() - u'0');
    if (j > i && (j == n || (!asciiDigit(t[j]) && t[j] != u'.' && t[j] != u'e' && t[j] != u'E'))) {
        const double value = static_cast<double>(negative ? -whole : whole);
        return value == 0.0 ? 0.0 : value;
    }
    // So do short decimals (prices, amounts): their digits as a whole
    // number and the power of ten are both exact doubles, so one division
    // gives the nearest double, as from_chars would.
    if (j > i && j < n && t[j] == u'.') {
        qsizetype k = j + 1;
        std::int64_t digits = whole;
        while (k < n && k - i <= 16 && asciiDigit(t[k]))
            digits = digits * 10 + (t[k++].unicode() - u'0');
        const qsizetype places = k - j - 1;
        if ((k == n || (!asciiDigit(t[k]) && t[k] != u'e' && t[k] != u'E')) && digits <= (std::int64_t{1} << 53)) {
            double value = static_cast<double>(digits) / PowersOfTenUpTo16[places];
            if (negative)
                value = -value;
            return value == 0.0 ? 0.0 : value;
        }
    }

    NumberChars digits;
    digits.add('0'); // a text that starts at its point reads as 0.5
    bool any = false;
    // Where the first significant digit stands, for a number beyond the
    // doubles: its power of ten before the exponent.
    std::int64_t magnitude = 0;
    bool significant = false;
    while (i < n && asciiDigit(t[i])) {
        significant = significant || t[i] != u'0';
        if (significant)
            ++magnitude;
        digits.add(static_cast<char>(t[i].unicode()));
        ++i;
        any = true;
    }
    if (i < n && t[i] == u'.') {
        qsizetype k = i + 1;
        while (k < n && asciiDigit(t[k]))
            ++k;
        if (any || k > i + 1) {
            digits.add('.');
            for (qsizetype d = i + 1; d < k; ++d) {
                if (!significant && t[d] == u'0')
                    --magnitude;
                significant = significant || t[d] != u'0';
                digits.add(static_cast<char>(t[d].unicode()));
            }
            i = k;
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype k = i + 1;
        NumberChars exponent;
        exponent.add('e');
        bool negativeExponent = false;
        if (k < n && (t[k] == u'+' || t[k] == u'-')) {
            negativeExponent = t[k] == u'-';
            exponent.add(static_cast<char>(t[k++].unicode()));
        }
        std::int64_t power = 0;
        bool expDigits = false;
        while (k < n && asciiDigit(t[k])) {
            power = std::min<std::int64_t>(power * 10 + (t[k].unicode() - u'0'), 100000000);
            exponent.add(static_cast<char>(t[k++].unicode()));
            expDigits = true;
        }
        if (expDigits) {
            magnitude += negativeExponent ? -power : power;
            for (std::size_t e = 0; e < exponent.size(); ++e)
                digits.add(exponent.data()[e]);
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Beyond the doubles: the largest one; below them: 0.
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    if (negative)
        value = -value;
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

// A number's text built on the stack: the formatting below makes one
// QString at its end instead of one for each step.
using ShortText = QVarLengthArray<QChar, 64>;

QString textOf(const ShortText &text) { return QString(text.constData(), text.size()); }

// printf's %g with the given significant digits, written as the system
// writes numbers: no exponent in the usual range, "E+n" beyond it.
void appendSignificantText(ShortText &out, double value, int digits) {
    if (value == 0.0 || std::isnan(value)) {
        out.append(u'0');
        return;
    }
    // to_chars in the general format is printf's %g, without its cost.
    char buf[64];
    const char *end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits).ptr;
    const char *e = std::find(static_cast<const char *>(buf), end, 'e');
    for (const char *c = buf; c != e; ++c)
        out.append(QLatin1Char(*c));
    if (e == end)
        return;
    // The exponent with its sign and at least two digits.
    out.append(u'E');
    out.append(QLatin1Char(e[1]));
    const char *digit = e + 2;
    while (end - digit > 2 && *digit == '0')
        ++digit;
    for (; digit != end; ++digit)
        out.append(QLatin1Char(*digit));
}

QString significantText(double value, int digits) {
    ShortText text;
    appendSignificantText(text, value, digits);
    return textOf(text);
}

constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 0.05 / 10^n, the closeness the short decimals below ask for.
constexpr std::array<double, 23> ShortDecimalSlack = [] {
    std::array<double, 23> slack{};
    for (std::size_t n = 0; n < slack.size(); ++n)
        slack[n] = 0.05 / PowersOfTen[n];
    return slack;
}();

// The digits of a whole number written backwards into the end of a buffer;
// answers where they begin.
struct WholeDigits {
    explicit WholeDigits(std::int64_t value) {
        // The magnitude as unsigned: the smallest value has no positive twin.
        std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        do {
            buf[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            buf[--at] = u'-';
    }
    const QChar *data() const { return reinterpret_cast<const QChar *>(buf + at); }
    qsizetype size() const { return 24 - at; }

    char16_t buf[24];
    qsizetype at = 24;
};

// The text of a value that lies within a hair of a short decimal (a price
// times a rate, 169.15): the decimal's digits, which is what rounding to 15
// significant digits gives. False when the value is no such decimal; the
// general formatter decides then.
bool appendShortDecimalText(ShortText &out, double value) {
    const double a = std::fabs(value);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    int e = 0; // 10^e <= a < 10^(e+1)
    if (a >= 1) {
        while (e < 14 && a >= PowersOfTen[e + 1])
            ++e;
    } else {
        e = -1;
        while (e > -4 && a < 1 / PowersOfTen[-e])
            --e;
    }
    // k decimals leave 15 - (e + 1) - k digits to spare; the value must lie
    // within a tenth of half the 15th digit's step of the decimal, far more
    // than the error of the scaling.
    for (int k = 1; k <= 14 - e && k <= 17; ++k) {
        const double scaled = a * PowersOfTen[k];
        const double whole = std::nearbyint(scaled);
        const int spare = 14 - e - k; // the 15th digit's step is 10^-spare in scaled units
        if (std::fabs(scaled - whole) >= ShortDecimalSlack[static_cast<std::size_t>(spare)])
            continue;
        std::int64_t digits = static_cast<std::int64_t>(whole);
        int places = k;
        while (places > 0 && digits % 10 == 0) {
            digits /= 10;
            --places;
        }
        const WholeDigits body(digits);
        if (value < 0)
            out.append(u'-');
        if (body.size() <= places) {
            // The point comes first: "0.05".
            out.append(u'0');
            out.append(u'.');
            for (qsizetype z = body.size(); z < places; ++z)
                out.append(u'0');
            out.append(body.data(), body.size());
        } else {
            out.append(body.data(), body.size() - places);
            if (places > 0) {
                out.append(u'.');
                out.append(body.data() + body.size() - places, places);
            }
        }
        return true;
    }
    return false;
}

void appendNumberText(ShortText &out, double value) {
    // A whole number of up to 15 digits is its digits (the common case of
    // prices, amounts and counts), a short decimal its decimal digits, both
    // without the general formatter.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        const WholeDigits digits(static_cast<std::int64_t>(value));
        out.append(digits.data(), digits.size());
        return;
    }
    if (!appendShortDecimalText(out, value))
        appendSignificantText(out, value, 15);
}

} // namespace

QString NumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return NumberText(static_cast<std::int64_t>(value));
    ShortText text;
    appendNumberText(text, value);
    return textOf(text);
}

QString NumberText(std::int64_t value) {
    const WholeDigits digits(value);
    return QString(digits.data(), digits.size());
}

void AppendFullNumberText(QString &to, double value) {
    if (value == std::nearbyint(value) && std::fabs(value) < 9e18) {
        const WholeDigits digits(static_cast<std::int64_t>(value));
        to.append(digits.data(), digits.size());
        return;
    }
    to += FullNumberText(value);
}

QString FullNumberText(double value) {
    if (std::isnan(value) || std::isinf(value))
        return NumberText(value);
    if (value == std::nearbyint(value)) {
        if (std::fabs(value) < 9e18)
            return NumberText(static_cast<std::int64_t>(value));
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

QString SingleText(float value) {
    // A whole price of up to seven digits is its digits, as the general
    // formatter would write it; a price is shown after every scan.
    const double v = static_cast<double>(value);
    if (v == std::trunc(v) && std::fabs(v) < 1e7)
        return NumberText(static_cast<std::int64_t>(v));
    return significantText(v, 7);
}

namespace {

// FormatFixed on any text: the rounding steps on the characters as they
// are, whatever they are.
QString formatFixedText(const QString &numberText, int places) {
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

constexpr int MostPlainPlaces = 30;

// The same rounding on a plain number text (one sign, digits, at most one
// point, nothing else; the texts the formatting here writes), added to
// out. False for any other text or count of places, which
// formatFixedText takes.
bool appendPlainFixedText(ShortText &out, QStringView t, int places) {
    if (places < 0 || places > MostPlainPlaces)
        return false;
    qsizetype i = 0;
    const qsizetype n = t.size();
    const bool negative = n > 0 && t[0] == u'-';
    if (n > 0 && (t[0] == u'-' || t[0] == u'+'))
        ++i;
    const qsizetype wholeStart = i;
    while (i < n && asciiDigit(t[i]))
        ++i;
    const qsizetype wholeEnd = i;
    qsizetype fracStart = i;
    if (i < n && t[i] == u'.') {
        fracStart = ++i;
        while (i < n && asciiDigit(t[i]))
            ++i;
    }
    if (i != n)
        return false;
    const QStringView whole = t.sliced(wholeStart, wholeEnd - wholeStart);
    const QStringView frac = t.sliced(fracStart, n - fracStart);
    // The whole digits (a "0" when there are none) and the kept decimals,
    // padded with zeros; one more place ahead for a carry out of the top.
    QVarLengthArray<char16_t, 64> digits;
    digits.append(u'0');
    if (whole.isEmpty())
        digits.append(u'0');
    for (const QChar c : whole)
        digits.append(c.unicode());
    for (qsizetype d = 0; d < places; ++d)
        digits.append(d < frac.size() ? frac[d].unicode() : u'0');
    if (frac.size() > places && frac[places] >= u'5') {
        qsizetype d = digits.size() - 1;
        while (digits[d] == u'9')
            digits[d--] = u'0';
        ++digits[d];
    }
    const qsizetype wholeCount = digits.size() - places;
    qsizetype first = 0;
    while (first < wholeCount - 1 && digits[first] == u'0')
        ++first;
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](char16_t c) { return c == u'0'; });
    if (negative && !zero)
        out.append(u'-');
    for (qsizetype d = first; d < wholeCount; ++d)
        out.append(QChar(digits[d]));
    if (places > 0) {
        out.append(u'.');
        for (qsizetype d = wholeCount; d < digits.size(); ++d)
            out.append(QChar(digits[d]));
    }
    return true;
}

// FormatFixed of the value's number text, on the stack while both texts
// are plain.
void appendFixedValueText(ShortText &out, double value, int places) {
    ShortText number;
    appendNumberText(number, value);
    const QStringView text(number.constData(), number.size());
    if (!appendPlainFixedText(out, text, places)) {
        const QString fixed = formatFixedText(text.toString(), places);
        out.append(fixed.constData(), fixed.size());
    }
}

} // namespace

QString FormatFixed(const QString &numberText, int places) {
    ShortText text;
    if (appendPlainFixedText(text, numberText, places))
        return textOf(text);
    return formatFixedText(numberText, places);
}

QString FormatFixed(double value, int places) {
    ShortText text;
    appendFixedValueText(text, value, places);
    return textOf(text);
}

QString FormatFixedSingle(float value, int places) { return FormatFixed(SingleText(value), places); }

double FixedValue(double value, int places) {
    ShortText text;
    appendFixedValueText(text, value, places);
    return Val(QStringView(text.constData(), text.size()));
}

QString FormatNumberText(const QString &text, int style) {
    const double v = Val(text);
    if (v == std::nearbyint(v))
        return text;
    if (style == 1)
        return FormatFixed(v, 1);
    if (style == 2)
        return FormatFixed(v, 2);
    return NumberText(FixedValue(v, 2));
}

QString FormatNumberValue(double value, int style) {
    ShortText number;
    appendNumberText(number, value);
    const double v = Val(QStringView(number.constData(), number.size()));
    if (v == std::nearbyint(v))
        return textOf(number);
    if (style == 1)
        return FormatFixed(v, 1);
    if (style == 2)
        return FormatFixed(v, 2);
    return NumberText(FixedValue(v, 2));
}

QString RoundAmount(const QString &amountText, const QString &rule) {
    if (!amountText.contains(u'.'))
        return amountText;
    QStringView text(amountText);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    const qsizetype p = text.indexOf(u'.');
    const double whole = std::trunc(Val(text.left(p)));
    const QChar tenthChar = p + 1 < text.size() ? text[p + 1] : QChar(u'0');
    const int tenths = asciiDigit(tenthChar) ? tenthChar.unicode() - u'0' : 0;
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

namespace {

// Digits with at most one point, one sign before them; blanks around.
bool isPlainNumber(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// The decimals of a plain number's text, trailing zeros not counted.
int decimalsOf(QStringView text) {
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = text.size();
    while (end > point + 1 && text[end - 1] == u'0')
        --end;
    return static_cast<int>(end - point - 1);
}

} // namespace

QString NumberOutOfRangeHint(const NumberBoxRule &rule) {
    return QStringLiteral("||数字超出范围，请输入 %1 到 %2 之间的数。")
        .arg(FormatNumberText(NumberText(rule.lowest)), FormatNumberText(NumberText(rule.highest)));
}

TypedNumber ReadNumberBox(const QString &text, const NumberBoxRule &rule) {
    TypedNumber result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        result.ok = true;
        result.empty = true;
        return result;
    }
    if (!isPlainNumber(trimmed)) {
        result.hint = NotANumberHint;
        return result;
    }
    if (rule.unit == NumberUnit::Money && decimalsOf(trimmed) > 2) {
        result.hint = MoneyDecimalsHint;
        return result;
    }
    if (rule.unit == NumberUnit::Pieces && decimalsOf(trimmed) > 0) {
        result.hint = WholePiecesHint;
        return result;
    }
    bool read = false;
    double value = trimmed.toDouble(&read);
    // Digits too many for a double are a number beyond every range.
    if (!read || !std::isfinite(value))
        value = trimmed.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
    result.ok = true;
    if (rule.absolute)
        value = std::fabs(value);
    if (value < rule.lowest || value > rule.highest) {
        if (!rule.clamp) {
            result.ok = false;
            result.hint = NumberOutOfRangeHint(rule);
            return result;
        }
        value = std::clamp(value, rule.lowest, rule.highest);
    }
    result.value = value;
    return result;
}

QString NamedNumberHint(const QString &caption, const TypedNumber &typed) {
    if (typed.hint == MoneyDecimalsHint || typed.hint == WholePiecesHint)
        return typed.hint;
    return QStringLiteral("||‘%1’%2").arg(caption, typed.hint.mid(2));
}
