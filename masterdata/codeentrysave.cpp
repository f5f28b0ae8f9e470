/*
 * Turns a stored code-table entry into the dialog's form and the form back into a stored row.
 * NewEntryForm or EntryFormOf fills the form, Check_ZLK1Entry tests it, and Save_ZLK1Entry runs
 * the Build functions inside one unit of work, updates the code cache and returns the entry's
 * cache index. WriteSavedEntryRow then shows the entry from the cache, not from the form. The save
 * does not run the checks itself, so a caller has to do that first. What N1, N2, T1 and B1 hold
 * depends on the kind, so EntryFormOf and the Build functions must change together.
 */
#include "masterdata/codeentrysave.h"

#include "caches/codecache.h"
#include "core/coderow.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"
#include "core/gridsetup.h"
#include "masterdata/entrydialoglayout.h"
#include "masterdata/entrylist.h"
#include "platform/gridmodel.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// SaveEntryOrder numbers a type's rows from 1, so a new entry's place lies behind every ordered
// one while the type has fewer than 10000 rows.
constexpr std::int64_t NewEntryPosition = 10000;

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// The part of a time box before its point, as the boxes hold at most two
// characters.
std::int64_t boxWhole(const QString &text) { return static_cast<std::int64_t>(std::trunc(Val(text))); }

// A level's discount or multiplier: empty for a blank box or 0, else its
// absolute value with two decimals.
QString rateText(const QString &text) {
    const double value = Val(text.trimmed());
    if (text.trimmed().isEmpty() || value == 0)
        return {};
    // The sign is dropped, not refused: "-0.8" is stored as "0.80".
    return FormatFixed(NumberText(std::fabs(value)), 2);
}

// The key of the named entry of the type; 0 for a blank choice.
std::int64_t chosenKey(std::int64_t type, const QString &name) {
    // A blank choice skips the lookup, so 0 stands for no link in the column.
    return name.trimmed().isEmpty() ? 0 : Find_ZLK1Key(type, name);
}

std::int64_t absoluteWhole(const QString &text) { return RoundHalfEven(std::fabs(Val(text))); }

QString numberOf(const QString &text) { return NumberText(ValWhole(text)); }

// A time box holds a plain number from 0 to below its limit; blank is 0.
bool inRange(const QString &text, int limit) {
    // The limit itself is out: with 24, 23 passes and 24 fails.
    const TypedNumber typed = ReadNumberBox(text, AmountBox);
    return typed.ok && typed.value >= 0 && typed.value < limit;
}

} // namespace

CodeEntryForm NewEntryForm(CodeEntryKind kind) {
    CodeEntryForm form;
    // Other kinds keep the defaults of the struct, among them the shift from 8:30 to 21:30.
    if (kind == CodeEntryKind::MemberLevel) {
        form.amount = QStringLiteral("1.00");
        form.multiplier = QStringLiteral("1.00");
    }
    return form;
}

CodeEntryForm EntryFormOf(CodeEntryKind kind, const CodeCacheEntry &entry, const QString &categoryText) {
    CodeEntryForm form;
    form.name = entry.S1;
    // Any TY other than 1 reads as 0, and the save writes it back the same way.
    form.status = entry.TY == 1 ? 1 : 0;
    form.remark = entry.BZ;
    switch (kind) {
    case CodeEntryKind::MemberLevel:
        form.amount = entry.T1;
        form.multiplier = entry.B1;
        break;
    case CodeEntryKind::Account:
        form.balance = FormatNumberValue(entry.N1);
        // The row holds the linked entry's key but the form holds its name; Build_ZLK1N2 turns the
        // name back into a key.
        form.choice = Get_ZLK1Name(CodeType::PaymentMethod, entry.wholeN2());
        break;
    case CodeEntryKind::MinorClass: {
        // A major class that was stopped is offered no more.
        const CodeCacheEntry &major = Codes()[Find_ZLK1Index(CodeType::MajorClass, entry.wholeN1())];
        // With an empty choice Build_ZLK1N1 stores 0, so saving the form without picking another
        // class clears the link.
        form.choice = major.TY == 0 ? major.S1 : QString();
        break;
    }
    case CodeEntryKind::PaymentKind:
        form.rate = entry.T1;
        form.printOnReceipt = entry.N2 == 1;
        break;
    case CodeEntryKind::Shift:
        // "08:30" shows 8 and 30.
        form.startHour = numberOf(entry.T1.left(2));
        form.startMinute = numberOf(entry.T1.right(2));
        form.endHour = numberOf(entry.B1.left(2));
        form.endMinute = numberOf(entry.B1.right(2));
        break;
    case CodeEntryKind::SpecValue:
    case CodeEntryKind::ModelValue:
        form.choice = Get_ZLK1Name(ChoiceCodeType(kind), entry.wholeN2());
        break;
    case CodeEntryKind::PriceBand:
        // Replaces the S1 taken above: a band's two amounts live in N1 and N2, and the save
        // derives S1 from N1 again.
        form.name = NumberText(entry.N1);
        form.amount = NumberText(entry.N2);
        break;
    case CodeEntryKind::RemarkPreset:
        // A cell text that is not one of the known category words leaves the choice blank.
        form.choice = RemarkCategoryWords().contains(categoryText.trimmed()) ? categoryText.trimmed() : QString();
        break;
    case CodeEntryKind::Plain: break;
    }
    return form;
}

int Check_ShiftTimes(CodeEntryKind kind, const CodeEntryForm &form) {
    if (kind != CodeEntryKind::Shift)
        return 0;
    // The order of this table fixes the result: the failing box is its index plus 1, so a wrong
    // start minute gives 3. Moving a line would send the focus to another box.
    const struct {
        const QString &text;
        int limit;
        const QString &message;
    } boxes[] = {
        {form.startHour, 24, ShiftHourWrongText},
        {form.endHour, 24, ShiftHourWrongText},
        {form.startMinute, 60, ShiftMinuteWrongText},
        {form.endMinute, 60, ShiftMinuteWrongText},
    };
    for (int i = 0; i < 4; ++i) {
        if (!inRange(boxes[i].text, boxes[i].limit)) {
            ShowMessage(boxes[i].message, QStringLiteral("h"));
            return i + 1;
        }
    }
    return 0;
}

int Check_NumberBoxes(CodeEntryKind kind, const CodeEntryForm &form) {
    // Points into the form's own texts. A kind without number boxes leaves the list empty and
    // passes.
    std::vector<std::pair<const QString *, int>> boxes;
    switch (kind) {
    case CodeEntryKind::PriceBand: boxes = {{&form.name, EntryBox::Name}, {&form.amount, EntryBox::Amount}}; break;
    case CodeEntryKind::MemberLevel:
        boxes = {{&form.amount, EntryBox::Amount}, {&form.multiplier, EntryBox::Multiplier}};
        break;
    case CodeEntryKind::Account: boxes = {{&form.balance, EntryBox::Balance}}; break;
    case CodeEntryKind::PaymentKind: boxes = {{&form.rate, EntryBox::Rate}}; break;
    default: break;
    }
    for (const auto &[text, box] : boxes) {
        const TypedNumber typed = ReadNumberBox(*text, AmountBox);
        if (!typed.ok) {
            ShowMessage(typed.hint, QStringLiteral("h"));
            return box;
        }
    }
    return 0;
}

int Check_EntryTexts(CodeEntryKind kind, const CodeEntryForm &form) {
    const CodeEntryLayout layout = PlanCodeEntryLayout(kind, Startup().SpecCaption, Startup().ModelCaption);
    // Spaces inside a label's caption are taken out before the hint quotes it.
    const auto caption = [](const PlacedControl &label) { return QString(label.caption).remove(u' '); };
    // A band's name box holds an amount, which Check_NumberBoxes tests instead.
    if (kind != CodeEntryKind::PriceBand && HasControlCharacter(form.name.trimmed())) {
        ShowMessage(ControlCharacterHint(caption(layout.nameLabel)), QStringLiteral("h"));
        return EntryBox::Name;
    }
    if (HasControlCharacter(form.remark.trimmed(), true)) {
        ShowMessage(ControlCharacterHint(caption(layout.remarkLabel)), QStringLiteral("h"));
        return EntryBox::Remark;
    }
    return 0;
}

// Stops at the first failure, so one hint shows at a time. EntryBox::Name is -1, so callers must
// test for a result other than 0, not above 0.
int Check_ZLK1Entry(CodeEntryKind kind, const CodeEntryForm &form) {
    if (form.name.trimmed().isEmpty()) {
        ShowMessage(EntryNameMissingText, QStringLiteral("h"));
        return EntryBox::Name;
    }
    if (const int box = Check_EntryTexts(kind, form))
        return box;
    if (const int box = Check_NumberBoxes(kind, form))
        return box;
    return Check_ShiftTimes(kind, form);
}

double Build_ZLK1N1(CodeEntryKind kind, const CodeEntryForm &form, double presentN1) {
    switch (kind) {
    case CodeEntryKind::Account: {
        const double balance = Val(form.balance);
        // A negative balance becomes 0 and a positive one is not rounded: "-5" gives 0, "12.34"
        // stays 12.34.
        return balance > 0 ? balance : 0;
    }
    case CodeEntryKind::MinorClass: return static_cast<double>(chosenKey(CodeType::MajorClass, form.choice));
    case CodeEntryKind::PriceBand: return static_cast<double>(absoluteWhole(form.name));
    // The other kinds have no box for N1, so the row's value is carried through the save.
    default: return presentN1;
    }
}

std::int64_t Build_ZLK1N2(CodeEntryKind kind, const CodeEntryForm &form) {
    switch (kind) {
    case CodeEntryKind::PaymentKind: return form.printOnReceipt ? 1 : 0;
    case CodeEntryKind::Account:
    case CodeEntryKind::SpecValue:
    case CodeEntryKind::ModelValue: return chosenKey(ChoiceCodeType(kind), form.choice);
    case CodeEntryKind::PriceBand: return absoluteWhole(form.amount);
    case CodeEntryKind::RemarkPreset: return DocumentKindOfCategory(form.choice.trimmed());
    // Unlike N1, an N2 that the kind does not use is overwritten with 0.
    default: return 0;
    }
}

QString Build_ZLK1T1(CodeEntryKind kind, std::int64_t codeType, const CodeEntryForm &form, const QString &presentT1) {
    switch (kind) {
    case CodeEntryKind::MemberLevel: return rateText(form.amount);
    case CodeEntryKind::PaymentKind: {
        // The rate has to be positive: blank, 0 or less becomes "1", while "0.95" becomes "0.950".
        const double rate = Val(form.rate.trimmed());
        return rate <= 0 ? QStringLiteral("1") : FormatFixed(NumberText(rate), 3);
    }
    case CodeEntryKind::Shift: return ShiftTimeText(form.startHour, form.startMinute);
    // The form has no box for this number, so the row's own is written back as plain number text.
    case CodeEntryKind::Account: return NumberText(Val(presentT1));
    default:
        // A post's rights are edited by the rights command, never here.
        return codeType == CodeType::Post ? presentT1 : QString();
    }
}

QString Build_ZLK1B1(CodeEntryKind kind, const CodeEntryForm &form) {
    switch (kind) {
    case CodeEntryKind::MemberLevel: return rateText(form.multiplier);
    case CodeEntryKind::Shift: return ShiftTimeText(form.endHour, form.endMinute);
    // Kinds without a second text have B1 emptied by each save that writes the row.
    default: return {};
    }
}

QString ShiftTimeText(const QString &hour, const QString &minute) {
    const auto twoDigits = [](const QString &text) {
        // Pads on the left and keeps the last two characters: 8 gives "008" and then "08", 30
        // gives "0030" and then "30".
        return (QStringLiteral("00") + NumberText(boxWhole(text))).right(2);
    };
    return twoDigits(hour) + u':' + twoDigits(minute);
}

SaveResult<int> Save_ZLK1Entry(const CodeEntryForm &form, const EntrySaveRequest &request) {
    SaveRequest save;
    save.failure = {EntrySaveFailedText, QStringLiteral("H")};
    const SaveResult<int> result = RunSave(save, [&](const SaveContext &) -> SaveResult<int> {
        CodeRowTarget target;
        target.codeType = request.codeType;
        // A new entry gets its key here, inside the unit of work; a change finds its row by ID and
        // keeps its key.
        if (request.adding) {
            QString tag = QStringLiteral("K1");
            target.newKey = NewKey(tag);
        } else {
            target.id = request.id;
        }
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &row) {
            // Set for a new entry alone, so changing an entry does not move it in the list.
            if (request.adding)
                row.setValue(QStringLiteral("PX"), whole(NewEntryPosition));
            // The present N1 has to be read before the column is set below. A band's name is also
            // made from this result, so it must come before the name.
            const double n1 = Build_ZLK1N1(request.kind, form, FieldNumber(row.value(QStringLiteral("N1"))));
            // A band typed as "-100" is stored with N1 100 and the name "100"; other names are cut
            // to 50 characters.
            const QString name =
                request.kind == CodeEntryKind::PriceBand ? NumberText(n1) : form.name.trimmed().left(50);
            row.setValue(QStringLiteral("N1"), SqlValue(n1));
            row.setValue(QStringLiteral("N2"), whole(Build_ZLK1N2(request.kind, form)));
            row.setValue(QStringLiteral("S1"), name);
            row.setValue(QStringLiteral("T1"), Build_ZLK1T1(request.kind, request.codeType, form,
                                                            FieldText(row.value(QStringLiteral("T1")))));
            row.setValue(QStringLiteral("B1"), Build_ZLK1B1(request.kind, form));
            // The initials, a space, then the syllables, both made from the stored name after the
            // cut and with the readings chosen in the form.
            row.setValue(QStringLiteral("PY"), PinyinCode(name, PinyinInitials, form.polyphones) + u' ' +
                                                   PinyinCode(name, PinyinSyllables, form.polyphones));
            row.setValue(QStringLiteral("BZ"), form.remark.trimmed());
            row.setValue(QStringLiteral("TY"), whole(form.status == 1 ? 1 : 0));
        });
        // Passes on every outcome other than a save, Unchanged included, without touching the
        // cache.
        if (!written.saved())
            return written.outcome;
        const int index = Update_ZLK1Cache(written.value);
        // Cache entries count from 1. An index of 0 or less means the cache did not take the
        // entry, and the save is then reported as rolled back.
        return {index > 0 ? SaveOutcome::Saved : SaveOutcome::RolledBack, index};
    });
    CloseDB();
    return result;
}

// When adding, the row passed in is ignored. With a header and three entries the list grows from 4
// rows to 5, and the new entry gets row 4 and number 4.
void WriteSavedEntryRow(GridModel &list, const EntrySaveRequest &request, int row, int cacheIndex) {
    list.setRedraw(false);
    int number = 0;
    if (request.adding) {
        list.setRows(list.rows() + 1);
        row = list.rows() - 1;
        number = row;
    } else {
        // A changed entry keeps the number its row shows.
        number = static_cast<int>(ValWhole(list.text(row, EntryListColumn::Number)));
    }
    // Leaves the header and a row past the end alone; drawing is switched on again below in either
    // case.
    if (row >= 1 && row < list.rows())
        WriteEntryListRow(list, row, number, request.kind, request.codeType, Codes()[cacheIndex], cacheIndex);
    list.setRedraw(true);
    list.refresh();
}
