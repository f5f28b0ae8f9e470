#include "members/memberupdates.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentdraft.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/optionrows.h"
#include "core/options.h"
#include "core/vocabulary.h"
#include "members/salepoints.h"
#include "ui/entrypoints/members.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The deposit payment is the third method line (checkout row 4).
constexpr qsizetype DepositMethodLine = 2;

// The cached member's row, opened for update inside the unit; none for a
// member not cached or without exactly one row. Raises when it cannot be
// read.
std::unique_ptr<Recordset> findMemberRow(std::int64_t memberKey) {
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0)
        return nullptr;
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE ID=?"), 1,
                             {SqlValue(static_cast<long long>(Members()[index].ID))});
    if (!row)
        throw DbError(QStringLiteral("the row of member %1 could not be opened").arg(memberKey));
    if (row->recordCount() != 1)
        return nullptr;
    return row;
}

// The same for a save that must find the member; raises when it is not there.
std::unique_ptr<Recordset> openMemberRow(std::int64_t memberKey) {
    std::unique_ptr<Recordset> row = findMemberRow(memberKey);
    if (!row)
        throw DbError(QStringLiteral("member %1 has no cached row").arg(memberKey));
    return row;
}

double stored(const Recordset &row, const char *column) {
    return FieldNumber(row.value(QString::fromLatin1(column)));
}

// The balances as written: never below 0, points first.
void setBalances(Recordset &row, double points, double deposit, double gift) {
    row.setValue(QStringLiteral("JIFE"), SqlValue(std::max(points, 0.0)));
    row.setValue(QStringLiteral("CZHI"), SqlValue(std::max(deposit, 0.0)));
    row.setValue(QStringLiteral("SOQU"), SqlValue(std::max(gift, 0.0)));
}

// Journal, write, and the cache entry after it.
void writeMemberRow(const SaveContext &context, Recordset &row, std::int64_t memberKey) {
    // The row is written even when the journal finds no change: the stamp
    // names the document that touched it last.
    WriteJournal(context, &row, QStringLiteral("ZLKH"), row.value(QStringLiteral("ID")).integer(), memberKey,
                 JournalOperation::Update);
    row.update();
    Refresh_ZLKHCache(memberKey);
}

void stamp(const SaveContext &context, Recordset &row, const DocumentDraft &draft, std::int64_t documentKey) {
    AuditStamp(context, row, DocumentStamp{context.shopId, draft.date, draft.time, documentKey});
}

// A box of the member-money dialog: the size of its leading number.
double box(const DocumentDraft &draft, int number) { return std::abs(Val(draft.memberMoney.box(number))); }

// A date cell of an upgrade rule as "yyyy-mm-dd"; none when it holds no date.
std::optional<QString> ruleDate(const QString &cell) {
    const QString text = cell.trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return std::nullopt;
}

bool filled(const QString &text) { return !text.trimmed().isEmpty(); }

// The operation the member-money dialog's page names; the draft's own when
// the page names none.
SaveOperation memberMoneyOperation(const DocumentDraft &draft) {
    const QString &mode = draft.memberMoney.mode;
    if (mode == DialogPurpose::MemberRechargeMode)
        return SaveOperation::MemberRecharge;
    if (mode == DialogPurpose::MemberWithdrawMode)
        return SaveOperation::MemberWithdrawal;
    if (mode == DialogPurpose::BalanceEditMode)
        return SaveOperation::BalanceEdit;
    if (mode == DialogPurpose::PointsEditMode)
        return SaveOperation::PointsEdit;
    return draft.operation;
}

// The member's retail spending from a date on (and up to one), whole.
std::int64_t retailSpending(std::int64_t memberKey, const QString &from, const std::optional<QString> &to) {
    QString sql = QStringLiteral("SELECT SUM(SS) FROM CGLS WHERE CS=? AND DT>=?");
    SqlParams params{SqlValue(static_cast<int>(DocumentKind::RetailSale)), from};
    if (to) {
        sql += QStringLiteral(" AND DT<=?");
        params.push_back(*to);
    }
    sql += QStringLiteral(" AND KH=?");
    params.push_back(SqlValue(static_cast<long long>(memberKey)));
    return ValWhole(QueryValue(sql, false, params));
}

} // namespace

QString SaleDueText(const DocumentDraft &draft) { return NumberText(Val(draft.header.till.received)); }

std::int64_t UpgradeMemberLevel(std::int64_t memberKey, std::int64_t currentLevel, const QString &due,
                                const Options &options, const QDate &today) {
    const int levelIndex = Find_ZLK1Index(MemberClassCodeType, currentLevel);
    if (levelIndex == 0)
        return currentLevel;
    const QString levelName = Codes()[levelIndex].S1;
    // The level's rank: the first rule that targets it.
    std::size_t rank = 0;
    for (std::size_t k = 1; k <= UpgradeRules.size() && rank == 0; ++k)
        if (options.memberClassText(UpgradeRules[k - 1].memberClass) == levelName)
            rank = k;

    for (std::size_t k = UpgradeRules.size(); k > rank; --k) {
        const UpgradeRuleControls &rule = UpgradeRules[k - 1];
        const QString target = options.memberClassText(rule.memberClass);
        if (target.isEmpty() || !options.checked(rule.check))
            continue;
        bool holds = false;
        const QString oneOff = options.text(rule.oneOffSpend);
        if (filled(oneOff) && Val(oneOff) <= Val(due))
            holds = true;
        const QString days = options.text(rule.days);
        const QString spendInDays = options.text(rule.spendInDays);
        if (!holds && filled(days) && filled(spendInDays)) {
            const QString from =
                today.addDays(-std::abs(ValWhole(days))).toString(QStringLiteral("yyyy-MM-dd"));
            holds = static_cast<double>(retailSpending(memberKey, from, std::nullopt)) > std::abs(Val(spendInDays));
        }
        const QString fromCell = options.dateText(rule.fromDate);
        const QString toCell = options.dateText(rule.toDate);
        const QString rangeSpend = options.text(rule.rangeSpend);
        if (!holds && !fromCell.isEmpty() && !toCell.isEmpty() && filled(rangeSpend)) {
            // A cell that holds no date makes the criterion false.
            const std::optional<QString> from = ruleDate(fromCell);
            const std::optional<QString> to = ruleDate(toCell);
            if (from && to)
                holds = static_cast<double>(retailSpending(memberKey, *from, to)) > std::abs(Val(rangeSpend));
        }
        if (holds) {
            const std::int64_t reached = Find_ZLK1Key(MemberClassCodeType, target);
            // A level name that no longer resolves leaves the member's level.
            return reached == 0 ? currentLevel : reached;
        }
    }
    return currentLevel;
}

void Update_ZLKH_AfterSale(const SaveContext &context, const DocumentDraft &draft, const Options &options,
                           std::int64_t documentKey) {
    if (Val(draft.header.party.tag) <= 0)
        return;
    const std::int64_t memberKey = draft.header.party.key();
    const std::unique_ptr<Recordset> row = openMemberRow(memberKey);
    stamp(context, *row, draft, documentKey);

    const TillHeader &till = draft.header.till;
    const double points =
        stored(*row, "JIFE") - BalanceUsedBySale(till.points) + static_cast<double>(CalcSalePoints(draft, options));
    const QList<PaymentLine> &methods = draft.payments.methods;
    const double depositPaid = methods.size() > DepositMethodLine ? Val(methods[DepositMethodLine].amount) : 0;
    const double giftUsed = BalanceUsedBySale(till.gift);
    if (draft.options.giftIntoDeposit)
        setBalances(*row, points, stored(*row, "CZHI") + stored(*row, "SOQU") - giftUsed - depositPaid, 0);
    else
        setBalances(*row, points, stored(*row, "CZHI") - depositPaid, stored(*row, "SOQU") - giftUsed);

    row->setValue(QStringLiteral("FELE"),
                  SqlValue(static_cast<long long>(UpgradeMemberLevel(
                      memberKey, FieldWhole(row->value(QStringLiteral("FELE"))), SaleDueText(draft), options, Today()))));
    row->setValue(QStringLiteral("CPXX"), QString());
    writeMemberRow(context, *row, memberKey);
}

void Update_ZLKH_Balance(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey) {
    const SaveOperation operation = memberMoneyOperation(draft);
    switch (operation) {
    case SaveOperation::MemberRecharge:
    case SaveOperation::MemberWithdrawal:
    case SaveOperation::BalanceEdit:
    case SaveOperation::PointsEdit: break;
    default: return; // no member money operation
    }
    if (Val(draft.header.party.tag) <= 0)
        return;
    const std::int64_t memberKey = draft.header.party.key();
    const std::unique_ptr<Recordset> row = openMemberRow(memberKey);
    stamp(context, *row, draft, documentKey);

    const bool merged = draft.options.giftIntoDeposit;
    const double points = stored(*row, "JIFE");
    const double deposit = stored(*row, "CZHI");
    const double gift = stored(*row, "SOQU");
    switch (operation) {
    case SaveOperation::MemberRecharge: {
        // The recharge (Combo2) into the deposit, the tier's bonus (Text9)
        // into the gift money.
        const double recharge = std::abs(Val(draft.memberMoney.combo));
        const double bonus = box(draft, 9);
        if (merged)
            setBalances(*row, points, deposit + gift + recharge + bonus, 0);
        else
            setBalances(*row, points, deposit + recharge, gift + bonus);
        break;
    }
    case SaveOperation::MemberWithdrawal: {
        // The amount out of the deposit (Text18), the agreed deduction out
        // of the gift money (Text20).
        const double amount = box(draft, 18);
        const double deduction = box(draft, 20);
        if (merged)
            setBalances(*row, points, deposit + gift - amount - deduction, 0);
        else
            setBalances(*row, points, deposit - amount, gift - deduction);
        break;
    }
    case SaveOperation::BalanceEdit: {
        // The typed deposit (Text14) and gift money (Text10).
        const double newDeposit = box(draft, 14);
        const double newGift = box(draft, 10);
        if (merged)
            setBalances(*row, points, newDeposit + newGift, 0);
        else
            setBalances(*row, points, newDeposit, newGift);
        break;
    }
    case SaveOperation::PointsEdit:
        // The typed points (Text5).
        setBalances(*row, box(draft, 5), deposit, gift);
        break;
    default: break;
    }
    writeMemberRow(context, *row, memberKey);
}

void Reverse_ZLKH_Postings(const SaveContext &context, const MemberPostingReversal &reversal) {
    if (reversal.memberKey <= 0)
        return;
    const std::unique_ptr<Recordset> row = findMemberRow(reversal.memberKey);
    if (!row) {
        // A row gone elsewhere: the cache entry follows the table.
        if (Find_ZLKHIndex(reversal.memberKey) > 0)
            Refresh_ZLKHCache(reversal.memberKey);
        return;
    }
    AuditStamp(context, *row, DocumentStamp{context.shopId, reversal.date, reversal.time, std::nullopt});
    setBalances(*row, stored(*row, "JIFE") + reversal.points, stored(*row, "CZHI") + reversal.deposit,
                stored(*row, "SOQU") + reversal.gift);
    writeMemberRow(context, *row, reversal.memberKey);
}
