#pragma once

#include "core/unitofwork.h"
#include "masterdata/codetypes.h"

#include <QString>
#include <cstdint>

class GridModel;
struct CodeCacheEntry;

// Storing one entry of a code table from the code-entry face of the entry
// dialog, for every kind of entry.

inline const QString EntryNameMissingText = QStringLiteral("||‘名称’没有填写，不能保存。");
inline const QString ShiftHourWrongText = QStringLiteral("||小时设置错误。范围应位:0-23");
inline const QString ShiftMinuteWrongText = QStringLiteral("||分钟设置错误。范围应位:0-59");
inline const QString EntrySaveFailedText = QStringLiteral("||保存失败");

// The code-entry face as the save reads it; the defaults are those of a new
// entry.
struct CodeEntryForm {
    QString name;               // Text1; the from amount of a price band
    int status = 0;             // Combo2: 0 使用, 1 停用
    QString choice;             // Combo3: group, major class, payment method or category word
    QString remark;             // TxtBZ
    QString amount;             // Text21: a level's discount, a band's to amount
    QString multiplier;         // Text22: a level's points multiplier (hidden)
    QString balance;            // Text7: an account's balance
    bool printOnReceipt = true; // Check1
    QString rate = QStringLiteral("1.000"); // Text14 (hidden)
    QString startHour = QStringLiteral("8");
    QString startMinute = QStringLiteral("30");
    QString endHour = QStringLiteral("21");
    QString endMinute = QStringLiteral("30");
    QString polyphones; // Label7's Tag: the readings chosen for the name
};

// The form of a new entry of the kind.
CodeEntryForm NewEntryForm(CodeEntryKind kind);
// The form of a stored entry; categoryText is the 分类 cell of a remark
// preset's list row.
CodeEntryForm EntryFormOf(CodeEntryKind kind, const CodeCacheEntry &entry, const QString &categoryText);

// The boxes a check can find wanting, for the dialog to focus: the name,
// the four shift boxes (1 to 4) and the number boxes.
namespace EntryBox {
constexpr int Name = -1;
constexpr int Amount = 5;     // Text21
constexpr int Multiplier = 6; // Text22
constexpr int Balance = 7;    // Text7
constexpr int Rate = 8;       // Text14
constexpr int Remark = 9;     // TxtBZ
} // namespace EntryBox

// The number boxes of the kind (a price band's from amount in the name
// box too): 0 when each holds a number within the amounts' range, else the
// first failing box after its hint.
int Check_NumberBoxes(CodeEntryKind kind, const CodeEntryForm &form);

// The shift boxes, tested start hour, end hour, start minute, end minute:
// 0 when the kind is no shift or all four hold, else the first failing box
// (1 to 4) after its hint.
int Check_ShiftTimes(CodeEntryKind kind, const CodeEntryForm &form);
// The texts the entry list shows, the name (unless it is a price band's
// amount) and the remark, hold no control character; the remark keeps its
// line breaks. 0 when they hold none, else the first failing box after
// its hint, which names the box by its caption.
int Check_EntryTexts(CodeEntryKind kind, const CodeEntryForm &form);

// The name check, the texts, the number boxes, then the shift check: 0
// when the entry may be saved, else the failing box (EntryBox) after its
// hint.
int Check_ZLK1Entry(CodeEntryKind kind, const CodeEntryForm &form);

// The columns of the kind: N1 from the row's present N1 (an account's
// balance is money and keeps its cents), N2, T1 from the row's present T1,
// and B1.
double Build_ZLK1N1(CodeEntryKind kind, const CodeEntryForm &form, double presentN1);
std::int64_t Build_ZLK1N2(CodeEntryKind kind, const CodeEntryForm &form);
QString Build_ZLK1T1(CodeEntryKind kind, std::int64_t codeType, const CodeEntryForm &form, const QString &presentT1);
QString Build_ZLK1B1(CodeEntryKind kind, const CodeEntryForm &form);

// "hh:mm" of two boxes, each part the box's whole number on two digits.
QString ShiftTimeText(const QString &hour, const QString &minute);

struct EntrySaveRequest {
    CodeEntryKind kind = CodeEntryKind::Plain;
    std::int64_t codeType = 0; // the list's type (a new entry's Z0)
    bool adding = false;
    std::int64_t id = 0; // the row changed (not adding)
};

// Writes the entry with its stamp and journal and brings the cache up to
// date, in one unit of work; the value is the saved entry's cache index. A
// change that alters no data column writes nothing and shows nothing
// (Unchanged).
SaveResult<int> Save_ZLK1Entry(const CodeEntryForm &form, const EntrySaveRequest &request);

// The entry list after a save: a new entry appended and numbered, a changed
// one rewritten in the row, both as the list shows the stored entry.
void WriteSavedEntryRow(GridModel &list, const EntrySaveRequest &request, int row, int cacheIndex);
