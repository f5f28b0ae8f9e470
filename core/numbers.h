#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The one set of number and text conversions of the system. Figures live
// in grid cells and labels as texts; these are the only ways between the
// texts and the numbers.

// The leading number of a text: leading blanks skipped, then an optional
// sign, digits, a point with digits and an exponent; reading stops at the
// first character that does not fit ("3/5" is 3, "" and "abc" are 0).
double Val(QStringView text);
inline double Val(const QString &text) { return Val(QStringView(text)); }

// A number turned into a whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4). No 32-bit limit.
std::int64_t RoundHalfEven(double value);

// Val of the text, then RoundHalfEven.
std::int64_t ValWhole(const QString &text);
inline std::int64_t ValWhole(QStringView text) { return RoundHalfEven(Val(text)); }

// The number text of a double: at most 15 significant digits, "." as the
// point, no thousands separators, no trailing zeros, so a whole number has
// no point ("45", "45.6", "-0.25").
QString NumberText(double value);
QString NumberText(std::int64_t value);
// The same for a figure that must show every digit (totals, balances): a
// whole value is written out in full, never with an exponent.
QString FullNumberText(double value);
// The same text added to the end of another.
void AppendFullNumberText(QString &to, double value);
inline QString NumberText(int value) { return NumberText(static_cast<std::int64_t>(value)); }

// The number text of a value kept in single precision (prices such as the
// purchase and tag prices): at most 7 significant digits, so 45.6f shows
// "45.6", never "45.59999847".
QString SingleText(float value);

// A number text rounded to a fixed number of decimals with halves away
// from zero, computed on the decimal text (so 1.005 gives "1.01", as the
// user reads it); the format "0.00" is FormatFixed(value, 2).
QString FormatFixed(const QString &numberText, int places);
QString FormatFixed(double value, int places);
QString FormatFixedSingle(float value, int places);
// The number FormatFixed(value, places) shows, without making its text:
// Val(FormatFixed(value, places)).
double FixedValue(double value, int places);

// At most two decimals for display: a whole-number text comes back as it
// was written ("3.0" stays "3.0"); any other is rounded with halves away
// from zero: style 1 to "0.0", style 2 to "0.00", every other style to two
// decimals shown without trailing zeros.
QString FormatNumberText(const QString &text, int style = 0);
// FormatNumberText of the value's number text, made once:
// FormatNumberText(NumberText(value), style).
QString FormatNumberValue(double value, int style = 0);

// The shop's rules for rounding money to whole units.
inline const QString RoundingCutOff = QStringLiteral("只舍");
inline const QString RoundingHalfUp = QStringLiteral("四舍五入");
inline const QString RoundingUp = QStringLiteral("只入");

// Rounds an amount text to whole money units under the rule. Only the
// tenths digit decides; a text without a point comes back unchanged. A rule
// that is none of the three rounds as 四舍五入, so the result is always a
// whole-number text.
QString RoundAmount(const QString &amountText, const QString &rule);
// The same under the shop's rule of the moment (the settings page's combo).
QString RoundAmount(const QString &amountText);

// A number typed into a box. The box takes blanks around it, one sign,
// digits and at most one decimal point; an exponent, "inf", "nan", a second
// sign or point and any other character are refused with a hint, and so is
// a number beyond the box's range unless the box clamps into it, and one
// with more decimals than its unit keeps. A blank box reads as 0 (empty is
// true). Stored texts are read with Val instead.
// What a box counts: money keeps at most two decimals (trailing zeros do
// not count), pieces are whole.
enum class NumberUnit { Plain, Money, Pieces };
struct NumberBoxRule {
    double lowest;
    double highest;
    bool clamp = false;    // take the nearest end of the range instead of refusing
    bool absolute = false; // the box stores the number without its sign
    NumberUnit unit = NumberUnit::Plain;
};
// Amounts, rates and the other numbers of the dialogs.
inline constexpr NumberBoxRule AmountBox{-99999999.99, 99999999.99};
// Money typed: the same range, to the cent.
inline constexpr NumberBoxRule MoneyBox{-99999999.99, 99999999.99, false, false, NumberUnit::Money};
// Pieces of goods typed.
inline constexpr NumberBoxRule PiecesBox{-99999999, 99999999, false, false, NumberUnit::Pieces};
// The options' numbers: without sign, clamped to what the option rows hold.
inline constexpr NumberBoxRule OptionNumberBox{0, 2147483647, true, true};

struct TypedNumber {
    bool ok = false;
    double value = 0;
    bool empty = false;
    QString hint; // the message when not ok
};
TypedNumber ReadNumberBox(const QString &text, const NumberBoxRule &rule);

inline const QString NotANumberHint = QStringLiteral("||请输入数字：只能有数字、一个正负号和一个小数点。");
inline const QString MoneyDecimalsHint = QStringLiteral("||金额最多两位小数");
inline const QString WholePiecesHint = QStringLiteral("||数量只能是整数");
QString NumberOutOfRangeHint(const NumberBoxRule &rule);
// The refusal's hint naming the box by its caption ("||‘吊牌价’请输入数字…");
// the units' own hints say it without the caption.
QString NamedNumberHint(const QString &caption, const TypedNumber &typed);
