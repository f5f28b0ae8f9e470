#pragma once

#include "core/optionindices.h"

#include <QString>
#include <cstdint>
#include <optional>

// The shop's option rows (ZLK1 rows whose Z0 is an option code from 300 to
// 367) and how each one's columns go into the controls of the option store.
// One loader serves the settings page, which writes its live controls, and
// the store that answers readers before the page exists.

// The code type of the member classes (会员等级) that options 331 to 336 name.
constexpr std::int64_t MemberClassCodeType = 123;

// The first and last option code; code 350 between them is the pinyin
// dictionary row and no option.
constexpr std::int64_t FirstOptionCode = 300;
constexpr std::int64_t LastOptionCode = 367;

// The data columns of one option row.
struct OptionRowValues {
    std::int64_t N1 = 0;
    std::int64_t N2 = 0;
    QString S1;
    QString T1;
    QString B1;
    QString BZ;
};

// What loading writes into: the controls of the store, by control index.
class OptionWriter {
public:
    virtual ~OptionWriter() = default;
    virtual void setChecked(OptionCheck check, bool on) = 0;         // Check1(index)
    virtual void setText(OptionText text, const QString &value) = 0; // Text1(index)
    // ComboJW: the item at position 0 只舍, 1 四舍五入, 2 只入; any other
    // position leaves no item chosen.
    virtual void setRoundingPosition(std::int64_t position) = 0;
    // ComboHYFL(index): the member class with that key; a key without a
    // cached class chooses the blank item.
    virtual void setMemberClass(int index, std::int64_t classKey) = 0;
    virtual void setDate(int index, const QString &text) = 0;              // Gdtp(index)
    virtual void setReportShop(const QString &name, std::int64_t key) = 0; // ComboMRBR
};

// Every control's value before any row is loaded: check boxes unticked,
// the text boxes' initial texts, no rounding rule, no member class, empty
// date cells, no report shop.
void WriteInitialOptions(OptionWriter &out);

// Copies the row of that option code into its controls. Codes without a
// loader (350, 326, codes outside 300 to 367) write nothing; the loader of
// 314 leaves Check1(14) unticked whatever N1 holds. A text longer than its
// box takes is cut to the box's length, as the box shows it.
void LoadOptionRow(std::int64_t code, const OptionRowValues &row, OptionWriter &out);

// The check box of an option whose row holds one switch in N1 and nothing
// else (309, 313, 317, 319 to 324, ...); none for every other code.
std::optional<OptionCheck> SingleSwitchOf(std::int64_t code);

// The most characters a text box of the store takes; 0 for no limit.
int OptionTextLength(OptionText text);

// Whether the code has a loader (an option the store holds).
bool IsLoadedOption(std::int64_t code);

// The option code whose row a control holds, by the loaders; 0 for none.
std::int64_t OptionCodeOfCheck(OptionCheck check);
std::int64_t OptionCodeOfText(OptionText text);
std::int64_t OptionCodeOfDate(int index);

// The rounding rule's item text at a list position; "" outside 0 to 2.
QString RoundingRuleAt(std::int64_t position);

// The member upgrade rules (rows 332 to 336) keep their date range and the
// spending between the two dates in BZ: the from date and the to date, each
// "yyyy-mm-dd" right-aligned in 10 characters, then the amount.
struct UpgradeRange {
    QString from; // 10 characters as stored, blanks included
    QString to;
    QString amount;
};
// The packed text: each date put into "yyyy-mm-dd" form (an empty text
// stays empty) and right-aligned in 10 characters, then the amount without
// leading and trailing blanks.
QString PackUpgradeRange(const QString &from, const QString &to, const QString &amount);
// The three parts of a BZ of at least 20 characters; none for a shorter one.
std::optional<UpgradeRange> UnpackUpgradeRange(const QString &bz);
