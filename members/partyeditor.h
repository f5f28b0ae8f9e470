#pragma once

// The member and supplier editor's logic without a window: the context a
// request stands for, the birthday lists and keys, the mobile notice, the
// checks before a save, the number check and the save itself.

#include "caches/partyrow.h"
#include "core/modewords.h"
#include "core/unitofwork.h"
#include "ui/entrypoints/members.h"

#include <QString>
#include <QStringList>
#include <optional>

inline const QString MemberNameMissingText = QStringLiteral("||会员‘姓名’没有填写，不能保存。");
inline const QString SupplierNameMissingText = QStringLiteral("||供货商‘名称’没有填写，不能保存。");
inline const QString PartySaveFailedText = QStringLiteral("||保存失败");

// What a request stands for.
struct PartyContext {
    bool supplier = false;
    bool adding = true;   // every context but a list's change
    bool listScreen = false; // 客户资料 or 供货资料
    // The mode words the editor works under: the caller's screen, its
    // sub-mode for a quick add, ADD or UPD on a list.
    ModeWords words;
    QString series; // HY or GH
};
PartyContext PartyContextOf(const PartyEditorRequest &request);

// The birthday lists: kind 0 solar (公 历), 1 lunar (农 历), 2 blank.
QStringList BirthdayKinds();
QStringList BirthdayMonths(int kind); // without the closing blank item
QStringList BirthdayDays(int kind);
// The key of a chosen kind, month and day (item indexes): kind, month + 1
// and day + 1 in two digits each; "" unless all three are chosen.
QString BirthdayKeyOf(int kind, int month, int day);
// The item indexes a 5-character key stands for; none for any other text.
struct BirthdayChoice {
    int kind = 2;
    int month = -1;
    int day = -1;
};
std::optional<BirthdayChoice> ParseBirthdayKey(const QString &key);
// The list row's birthday: "03-05" solar, the month and day words lunar.
QString BirthdayListText(int kind, int month, int day);

// The notice for a typed mobile: "手机号码已存在: " with the live member's
// name and the number in 3-4-4 groups; none for no match. Empty text: none
// either, and the notice keeps its caption.
std::optional<QString> MobileNotice(const QString &typed);

// The checks of 保存: the name (its hint only on the list screens), the
// mobile (digits, blanks, "+" and "-"), no control character in the other
// one-line boxes. The box that failed after its hint (none: save).
enum class PartyBox { None, Name, Mobile, Contact, Address, Bank };
PartyBox CheckPartyForm(const PartyContext &context, const PartyForm &form);

// A new party's number made unique among the parties of its kind (stopped
// ones too): the next free number from the given one; the series of the
// kind (HY or GH, never the screen's own) then stands one past it. Runs in
// a unit of its own, before the save, so a failed save still uses it up.
QString Check_BAHA(const PartyContext &context, const QString &number);

// The list row of a saved party from column 1 (序号 left empty): ID, cache
// index, K1, number, name, then 等级, 手机, 生日, 积分, 存款, 赠款 for a
// member or 分类, 联系信息, 地址 for a supplier.
struct PartyListValues {
    QString birthdayText;
    QString points, deposit, gift; // as the editor shows them
};
QStringList PartyListCells(const SavedParty &party, const PartyForm &form, const PartyListValues &shown);

// Writes the party (a new row, or the row of the request's ID) with its
// journal row and brings the member cache up to date, in one unit of
// work. Unchanged when nothing changed (nothing written, nothing shown);
// "||保存失败" and nothing kept on any failure, also when the row is gone.
SaveResult<SavedParty> Save_ZLKH(const PartyContext &context, std::int64_t id, const PartyForm &form,
                                 const PartyListValues &shown);
