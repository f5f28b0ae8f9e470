#pragma once

// The member money dialog's logic without a window: its pages and their
// rights, the recharge tiers, the member's shown balances, the checks of
// OK and the two saves the dialog makes itself (points and balances). A
// recharge or withdrawal goes through the checkout, which saves the same
// draft.

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/unitofwork.h"
#include "ui/entrypoints/members.h"

#include <QList>
#include <QString>
#include <optional>

class Options;

// The XS series of the till, which member money operations number.
inline const QString MemberMoneySeries = QStringLiteral("XS");

inline const QString NoRechargeChosenText = QStringLiteral("||没 有 选 择 本 次 充 值 金 额");
inline const QString WithdrawBeyondDepositText = QStringLiteral("||存款‘取出金额’不能大于存款余额。");
inline const QString WithdrawMissingText = QStringLiteral("||存款‘取出金额’没有填写。");
inline const QString NothingChangedText = QStringLiteral("||没有任何修改。");
inline const QString NegativeValueText = QStringLiteral("||数值不能为负数。");
inline const QString NoRightText = QStringLiteral("||没 有 权 限");

enum class MemberMoneyPage { None, Recharge, Withdrawal, BalanceEdit, PointsEdit };

// The mode word of a page (会员充值 ...), "" for none.
QString MemberMoneyModeWord(MemberMoneyPage page);
// The right a page's tab and OK need.
QString MemberMoneyPageRight(MemberMoneyPage page);
bool MayUsePage(MemberMoneyPage page);
// The page the dialog opens on: the request's, when the operator may use
// it (the points page is the till's own check); None otherwise.
MemberMoneyPage OpeningPage(MemberMoneyMode mode);

// A ticked recharge tier with an amount: its amount (trimmed) and gift text.
struct RechargeTier {
    QString amount;
    QString gift;
};
QList<RechargeTier> RechargeTierList(const Options &options);
// The bonus of a chosen amount: the gift of the first ticked tier with that
// amount as a number text; "0" when its gift holds no number or none matches.
QString RechargeBonus(const Options &options, const QString &chosen);

// What the dialog shows of the member when it opens.
struct MemberMoneyShown {
    bool found = false;
    QString name;
    QString mobile;
    QString level;        // the level's name, "" when it has none
    bool hasPassword = false;
    MemberMoneyDraft boxes; // 6, 7, 8, 10, 11, 14, 15, 17, 19 filled
};
MemberMoneyShown MemberMoneyShownOf(std::int64_t memberKey);

// The boxes a bad entry is found in: the box's number and its caption.
struct MemberMoneyRefusal {
    QString text;
    int box = 0; // 0: the recharge list; else the box's number
};

// OK's checks of the page, in the order the dialog runs them; none when
// the operation may go on. A withdrawal's amount is written back as its
// size ("-50" becomes "50"). A box that holds anything but a plain number
// is refused with a hint naming it; the rights of the page are checked too.
std::optional<MemberMoneyRefusal> CheckMemberMoney(MemberMoneyPage page, MemberMoneyDraft &boxes);

// The draft of the page's operation on the till's header: its member,
// date and number, and the points shown on its points button.
DocumentDraft MemberMoneyDocumentDraft(MemberMoneyPage page, const DocumentHeader &till,
                                       const MemberMoneyDraft &boxes, const Options &options);

// The points or balance edit saved by the dialog: the member row, the CGLS
// row of kind 9 and the XS step, one unit of work; "||保 存 失 败" and
// nothing kept on a failure. The till shows the XS number again in both
// cases.
SaveResult<SavedDocument> SaveMemberMoneyDirect(const DocumentDraft &draft);
