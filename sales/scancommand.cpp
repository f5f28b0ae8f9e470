#include "sales/scancommand.h"

#include "core/numbers.h"
#include "core/uppertext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// s is one of the texts.
bool oneOf(const QString &s, std::initializer_list<const char16_t *> texts) {
    for (const char16_t *text : texts)
        if (s == QStringView(text))
            return true;
    return false;
}

bool isMobileNumber(const QString &s) {
    const bool shape = (s.size() == 12 && s.startsWith(QStringLiteral("/1"))) || (s.size() == 11 && s.startsWith(u'1'));
    // Eleven digits read and written back stay eleven characters; a letter
    // or a blank inside cuts the number short.
    return shape && NumberText(Val(QStringView(s).right(11))).size() == 11;
}

} // namespace

QString CleanScanText(const QString &text) {
    QString clean;
    clean.reserve(std::min<qsizetype>(text.size(), ScanBoxMaxLength));
    for (const QChar c : text) {
        if (clean.size() == ScanBoxMaxLength)
            break;
        if (c.category() == QChar::Other_Control && c != u'\r')
            continue;
        clean += c;
    }
    // A character of two halves cut in the middle goes whole.
    if (clean.size() == ScanBoxMaxLength && clean.back().isHighSurrogate())
        clean.chop(1);
    return clean;
}

QString ScanCommandText(const QString &boxText) { return UpperText(TrimBlanks(boxText)); }

ScanEntry ParseScanCommand(const QString &boxText, bool selectedLineFilled) {
    const QString s = ScanCommandText(boxText);
    if (s.isEmpty())
        return ScanEntry::Empty;
    struct Exact {
        const char16_t *text;
        ScanEntry entry;
    };
    static const Exact exact[] = {
        {u"+", ScanEntry::PickLines},      {u"*", ScanEntry::ModifyLine},    {u"-", ScanEntry::DeleteLine},
        {u"//", ScanEntry::PickEmployee},  {u"/*", ScanEntry::PickMember},   {u"/-", ScanEntry::PickRemark},
        {u"++", ScanEntry::PayWithPoints}, {u"+-", ScanEntry::PayWithGift},  {u"--", ScanEntry::PayInMoney},
    };
    // Every one of them is one or two characters.
    if (s.size() <= 2)
        for (const Exact &e : exact)
            if (s == QStringView(e.text))
                return e.entry;

    if (s.size() == 4 && s[0] == u'/' && isDigit(s[1]) && isDigit(s[2]) && isDigit(s[3]))
        return ScanEntry::EmployeeByCode;
    if (isMobileNumber(s))
        return ScanEntry::MemberByMobile;
    if (s.size() >= 2 && s[0] == u'/' && s[1] != u'/')
        return ScanEntry::Remark;

    const bool point = s.contains(u'.');
    if (s.size() >= 2 && s[0] == u'+') {
        const double v = Val(QStringView(s).mid(1));
        if (point && (oneOf(s, {u"+1.00", u"+1.0", u"+0.00", u"+0.0"}) || (v > 0 && v < 1)))
            return ScanEntry::ReceivedShare;
        if (!point && (s == u"+0" || (v >= 1 && v <= 99999)))
            return ScanEntry::ReceivedAmount;
    }

    // A long code without a point is no quantity and no price: a scanned
    // barcode is not read as a number.
    if (selectedLineFilled && (point || s.size() <= 5)) {
        const double value = Val(s);
        const double size = std::abs(value);
        if (!point && (s == u"1" || s == u"-1" || (s.size() <= 2 && size > 1 && size < 10)))
            return ScanEntry::Quantity;
        if (point && ((value > 0 && value < 1) || oneOf(s, {u"0.0", u"0.00", u"1.0", u"1.00"})))
            return ScanEntry::Discount;
        if (!point && (s == u"0" || (s.size() <= 5 && size > 1 && size <= 99999)))
            return ScanEntry::Price;
    }
    return ScanEntry::Barcode;
}
