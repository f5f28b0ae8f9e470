/*
 * Carries a member money operation from the opening of its page to the saved document, without
 * touching a window. OpeningPage picks the page by right, MemberMoneyShownOf fills the numbered
 * boxes from the member cache, and CheckMemberMoney either refuses with the box at fault or lets
 * the draft through, after which MemberMoneyDocumentDraft packs it for saving.
 * SaveMemberMoneyDirect then posts it in one unit of work. The steps share no state here: they
 * pass on one array of 21 texts, where a box's number is its index, so the numbers must agree in
 * all of them.
 */
#include "members/membermoney.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "caches/shopstockfigures.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/recordkeys.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "members/memberupdates.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"

#include <cmath>

namespace {

constexpr std::int64_t MemberLevelCodeType = 123;

// A box's caption as its hint names it.
struct BoxCaption {
    int number;
    const char *caption;
};
constexpr BoxCaption BoxCaptions[] = {
    {18, "取出金额"}, {20, "商议扣减"}, {14, "存款修改为"}, {10, "赠款修改为"}, {5, "积分修改为"},
};

// A number that is not in the table gives an empty caption. A box added to typedBoxes therefore
// needs a row in BoxCaptions too, or its hint names nothing.
QString captionOf(int box) {
    for (const BoxCaption &c : BoxCaptions)
        if (c.number == box)
            return QString::fromUtf8(c.caption);
    return QString();
}

// The typed boxes of a page.
QList<int> typedBoxes(MemberMoneyPage page) {
    // Recharge falls to the default because its amount is chosen in the combo, which
    // CheckMemberMoney tests itself.
    switch (page) {
    case MemberMoneyPage::Withdrawal: return {18, 20};
    case MemberMoneyPage::BalanceEdit: return {14, 10};
    case MemberMoneyPage::PointsEdit: return {5};
    default: return {};
    }
}

// A non-empty box that is no plain number, or money beyond the cent, with
// its hint. The points box holds points, the others money.
std::optional<MemberMoneyRefusal> badNumber(MemberMoneyPage page, const MemberMoneyDraft &boxes) {
    // The first bad box in list order is the one reported: with both boxes of the balance page
    // unreadable, the hint names 14. Blank boxes pass here, and the page's own rule decides
    // whether a blank is allowed.
    for (int number : typedBoxes(page)) {
        const QString &text = boxes.box(number);
        if (text.trimmed().isEmpty())
            continue;
        const TypedNumber typed = ReadNumberBox(text, number == 5 ? AmountBox : MoneyBox);
        if (!typed.ok)
            return MemberMoneyRefusal{NamedNumberHint(captionOf(number), typed), number};
    }
    return std::nullopt;
}

std::optional<MemberMoneyRefusal> refuse(const QString &text, int box = 0) { return MemberMoneyRefusal{text, box}; }

SaveOperation operationOf(MemberMoneyPage page) {
    switch (page) {
    case MemberMoneyPage::Recharge: return SaveOperation::MemberRecharge;
    case MemberMoneyPage::Withdrawal: return SaveOperation::MemberWithdrawal;
    case MemberMoneyPage::BalanceEdit: return SaveOperation::BalanceEdit;
    case MemberMoneyPage::PointsEdit: return SaveOperation::PointsEdit;
    default: return SaveOperation::Document;
    }
}

} // namespace

QString MemberMoneyModeWord(MemberMoneyPage page) {
    switch (page) {
    case MemberMoneyPage::Recharge: return DialogPurpose::MemberRechargeMode;
    case MemberMoneyPage::Withdrawal: return DialogPurpose::MemberWithdrawMode;
    case MemberMoneyPage::BalanceEdit: return DialogPurpose::BalanceEditMode;
    case MemberMoneyPage::PointsEdit: return DialogPurpose::PointsEditMode;
    default: return QString();
    }
}

QString MemberMoneyPageRight(MemberMoneyPage page) {
    switch (page) {
    case MemberMoneyPage::Recharge: return RightMemberRecharge;
    case MemberMoneyPage::Withdrawal: return RightMemberWithdraw;
    case MemberMoneyPage::BalanceEdit: return RightMemberBalanceEdit;
    case MemberMoneyPage::PointsEdit: return RightMemberPointsEdit;
    default: return QString();
    }
}

bool MayUsePage(MemberMoneyPage page) {
    const QString right = MemberMoneyPageRight(page);
    // None has an empty right, so it is refused here before HasRight is asked about a right
    // without a name.
    return !right.isEmpty() && HasRight(right) > 0;
}

MemberMoneyPage OpeningPage(MemberMoneyMode mode) {
    switch (mode) {
    case MemberMoneyMode::Recharge:
        return MayUsePage(MemberMoneyPage::Recharge) ? MemberMoneyPage::Recharge : MemberMoneyPage::None;
    case MemberMoneyMode::Withdrawal:
        return MayUsePage(MemberMoneyPage::Withdrawal) ? MemberMoneyPage::Withdrawal : MemberMoneyPage::None;
    case MemberMoneyMode::BalanceEdit:
        return MayUsePage(MemberMoneyPage::BalanceEdit) ? MemberMoneyPage::BalanceEdit : MemberMoneyPage::None;
    // Opens without asking for the right, unlike the other pages. CheckMemberMoney still asks for
    // it at OK, so opening the page does not by itself allow the edit.
    case MemberMoneyMode::PointsEdit: return MemberMoneyPage::PointsEdit;
    case MemberMoneyMode::None: return MemberMoneyPage::None;
    }
    // Reached only by a value outside the enum, since the switch returns for each of its modes.
    return MemberMoneyPage::None;
}

QList<RechargeTier> RechargeTierList(const Options &options) {
    QList<RechargeTier> tiers;
    for (const RechargeTierControls &tier : RechargeTiers) {
        const QString amount = options.text(tier.amount).trimmed();
        if (options.checked(tier.check) && !amount.isEmpty())
            tiers.push_back({amount, options.text(tier.gift)});
    }
    return tiers;
}

QString RechargeBonus(const Options &options, const QString &chosen) {
    // Amounts are compared as text, not as numbers: a tier "100" is not found by "100.0". The
    // chosen text should come from RechargeTierList, which trims the amount in the same way.
    for (const RechargeTierControls &tier : RechargeTiers)
        if (options.checked(tier.check) && options.text(tier.amount).trimmed() == chosen)
            return NumberText(Val(options.text(tier.gift)));
    return QStringLiteral("0");
}

MemberMoneyShown MemberMoneyShownOf(std::int64_t memberKey) {
    MemberMoneyShown shown;
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0)
        return shown;
    const MemberCacheEntry &m = Members()[index];
    shown.found = true;
    shown.name = m.MICE;
    shown.mobile = m.LXRM;
    shown.hasPassword = !QString(m.MIMA).isEmpty();
    // The level's key is looked up before its name is asked for, so a member whose level is not
    // among the codes shows an empty level.
    if (m.FELE > 0 && Find_ZLK1Index(MemberLevelCodeType, m.FELE) > 0)
        shown.level = Get_ZLK1Name(MemberLevelCodeType, m.FELE);
    std::array<QString, 21> &b = shown.boxes.boxes;
    const QString deposit = FormatNumberValue(m.CZHI);
    const QString gift = FormatNumberValue(m.SOQU);
    // One balance goes to several boxes. Box 17 is the deposit a withdrawal is measured against,
    // while 14 and 10 are also typed boxes of the balance page, which so starts from the present
    // balances.
    b[6] = b[15] = b[17] = b[14] = deposit;
    b[7] = b[11] = b[19] = b[10] = gift;
    b[8] = NumberText(m.JIFE);
    return shown;
}

std::optional<MemberMoneyRefusal> CheckMemberMoney(MemberMoneyPage page, MemberMoneyDraft &boxes) {
    // Must come before the right check: MayUsePage refuses None, so a dialog without a page would
    // otherwise get the no-right hint.
    if (page == MemberMoneyPage::None)
        return std::nullopt;
    if (!MayUsePage(page))
        return refuse(NoRightText);
    // Runs before the page rules so that the Val calls on typed boxes below see only blanks or
    // text already accepted as a number.
    if (auto bad = badNumber(page, boxes))
        return bad;
    std::array<QString, 21> &b = boxes.boxes;
    switch (page) {
    case MemberMoneyPage::Recharge:
        if (!(Val(boxes.combo) > 0))
            return refuse(NoRechargeChosenText);
        return std::nullopt;
    case MemberMoneyPage::Withdrawal: {
        // The sign is dropped, so "-50" asks for 50. Against a deposit of 80 that passes and box
        // 18 becomes "50"; "90" is refused, while "80" may empty the deposit.
        const double amount = std::abs(Val(b[18]));
        if (std::abs(Val(b[17])) < amount)
            return refuse(WithdrawBeyondDepositText, 18);
        if (!(amount > 0))
            return refuse(WithdrawMissingText, 18);
        // Written back only once the checks have passed, so a refused entry stays as it was typed
        // and the draft made from these boxes carries the positive amount.
        b[18] = NumberText(amount);
        return std::nullopt;
    }
    case MemberMoneyPage::BalanceEdit:
        // Refused only when both are blank; one filled box is enough to go on.
        if (b[14].trimmed().isEmpty() && b[10].trimmed().isEmpty())
            return refuse(NothingChangedText, 14);
        // When both values are negative, box 14 is the one reported.
        if (Val(b[10]) < 0 || Val(b[14]) < 0)
            return refuse(NegativeValueText, Val(b[14]) < 0 ? 14 : 10);
        return std::nullopt;
    case MemberMoneyPage::PointsEdit:
        if (b[5].trimmed().isEmpty())
            return refuse(NothingChangedText, 5);
        if (Val(b[5]) < 0)
            return refuse(NegativeValueText, 5);
        return std::nullopt;
    case MemberMoneyPage::None: break;
    }
    return std::nullopt;
}

DocumentDraft MemberMoneyDocumentDraft(MemberMoneyPage page, const DocumentHeader &till,
                                       const MemberMoneyDraft &boxes, const Options &options) {
    DocumentDraft draft;
    draft.operation = operationOf(page);
    draft.kind = DocumentKind::MemberAccount;
    draft.header = till;
    draft.date = GetDocumentDate(till);
    // A till header without a date falls back to today. The time is not set here;
    // SaveMemberMoneyDirect fills it when it is still empty.
    if (draft.date.isEmpty())
        draft.date = Today().toString(QStringLiteral("yyyy-MM-dd"));
    draft.memberMoney = boxes;
    // Has to follow the assignment above, which replaces the whole struct and would wipe a mode
    // set earlier.
    draft.memberMoney.mode = MemberMoneyModeWord(page);
    draft.options = DraftOptionsOf(options);
    return draft;
}

SaveResult<SavedDocument> SaveMemberMoneyDirect(const DocumentDraft &original) {
    DocumentDraft draft = original;
    // Fixed once on the copy, so the balance posting and the CGLS row work from the same time.
    if (draft.time.isEmpty())
        draft.time = NowTimeText();
    DocumentEntryPoints &documents = DocumentsEntry();
    std::int64_t shop = 0; // set to this shop
    // Summed before the unit of work begins, so the summing does not lengthen it; the save only
    // takes the finished figures.
    const ShopStockFigures figures = SumShopStock(shop);
    const std::int64_t stock = figures.stock;
    const std::int64_t stockValue = RoundHalfEven(figures.value);
    const SaveResult<SavedDocument> result =
        RunSave(SaveRequest{}, [&](const SaveContext &context) -> SaveResult<SavedDocument> {
            QString noTag;
            // The braces evaluate from left to right: the key is made first, then the number. Both
            // are needed below, as the balance posting refers to the key and the CGLS row holds
            // the whole document.
            const SavedDocument document{NewKey(context, noTag), documents.GetDocumentNumber(context, draft)};
            Update_ZLKH_Balance(context, draft, document.key);
            documents.Append_CGLS(context, draft,
                                  {document, draft.date, draft.time, stock, stockValue, 0, false});
            // Comes last and inside the unit, so a save that fails in an earlier step does not use
            // up a number.
            AdvanceDocNumber(MemberMoneySeries, QString());
            return {SaveOutcome::Saved, document};
        });
    // The till's number box: the next number after a save, the same one
    // again after a rollback.
    NextDocNumber(MemberMoneySeries);
    return result;
}
