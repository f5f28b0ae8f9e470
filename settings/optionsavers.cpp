/*
 * Builds the ZLK1 row of one option from the settings store and writes it. OptionRowFromStore
 * picks the columns by code and answers nothing for a code it doesn't build, which ends the save
 * before a unit begins. SaveOption then finds the row, writes it and passes it to the cache, all
 * in one unit. Two flags carry what happened inside the unit to the code after it, which shows the
 * hint and settles the outcome.
 */
#include "settings/optionsavers.h"

#include "caches/codecache.h"
#include "core/coderow.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <cmath>

namespace {

using enum OptionCheck;
using enum OptionText;

std::int64_t switchValue(const Options &store, OptionCheck check) { return store.checked(check) ? 1 : 0; }

// The leading number made positive and kept within the option range.
double positiveNumber(const QString &text) {
    // The sign is dropped, so -12.5 counts as 12.5.
    const double value = std::fabs(Val(text));
    // NaN has to be caught here: std::min would return it unchanged, since comparisons with NaN
    // are false.
    if (std::isnan(value))
        return 0;
    return std::min(value, static_cast<double>(LargestOptionNumber));
}

// The member class named by a combo's text; the blank item gives 0.
std::int64_t memberClassKey(const QString &name) {
    // A blank text is answered without a lookup in the code cache.
    if (name.trimmed().isEmpty())
        return 0;
    return Find_ZLK1Key(MemberClassCodeType, name);
}

// The anniversary options keep the factor as a number and the month or day
// as the text of its number.
OptionRowValues anniversary(const Options &store, OptionCheck check, OptionText factor, OptionText when) {
    OptionRowValues row;
    row.N1 = switchValue(store, check);
    row.N2 = OptionNumber(store.text(factor));
    // Only the factor is rounded to a whole number; the month or day goes through positiveNumber
    // alone.
    row.S1 = NumberText(positiveNumber(store.text(when)));
    return row;
}

// Finds the position whose rule text equals the combo's text; no match gives nothing, which is
// different from position 0.
std::optional<std::int64_t> roundingPosition(const QString &text) {
    for (std::int64_t position = 0; position <= 2; ++position) {
        if (RoundingRuleAt(position) == text)
            return position;
    }
    return std::nullopt;
}

bool neverSaved(std::int64_t code) {
    return code == 307 || code == 308 || code == 314 || code == 326 || code == 363 || code == 364;
}

} // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -3.5 also gives 4 because the
// sign is dropped first.
std::int64_t OptionNumber(const QString &text) { return RoundHalfEven(positiveNumber(text)); }

std::optional<OptionRowValues> OptionRowFromStore(std::int64_t code, const Options &store) {
    if (neverSaved(code) || !IsLoadedOption(code))
        return std::nullopt;
    // Columns not set below keep their defaults, and SaveOption writes them all, so a plain switch
    // also overwrites the row's other columns.
    OptionRowValues row;
    if (const std::optional<OptionCheck> check = SingleSwitchOf(code)) {
        row.N1 = switchValue(store, *check);
        return row;
    }
    // Upgrade rules and recharge tiers are described by tables that tie a code to its controls;
    // the first entry with the code fills the row.
    for (const UpgradeRuleControls &rule : UpgradeRules) {
        if (rule.code != code)
            continue;
        row.N1 = switchValue(store, rule.check);
        row.N2 = memberClassKey(store.memberClassText(rule.memberClass));
        row.S1 = store.text(rule.oneOffSpend).trimmed();
        row.T1 = store.text(rule.days).trimmed();
        row.B1 = store.text(rule.spendInDays).trimmed();
        row.BZ =
            PackUpgradeRange(store.dateText(rule.fromDate), store.dateText(rule.toDate), store.text(rule.rangeSpend));
        return row;
    }
    for (const RechargeTierControls &tier : RechargeTiers) {
        if (tier.code != code)
            continue;
        row.N1 = switchValue(store, tier.check);
        row.S1 = store.text(tier.amount).trimmed();
        row.T1 = store.text(tier.gift).trimmed();
        row.B1 = QStringLiteral("0"); // the tiers write B1 as the number 0
        return row;
    }
    switch (code) {
    case 300:
        // Two switches share this row, so a click on either one saves the state of both.
        row.N1 = switchValue(store, RetailSaleDirectOut);
        row.N2 = switchValue(store, RetailReturnDirectIn);
        return row;
    case 318:
        row.N1 = switchValue(store, BirthdayPointsMultiply);
        row.N2 = OptionNumber(store.text(BirthdayPointsFactor));
        return row;
    case 325:
        row.N1 = switchValue(store, WholesaleDirectOut);
        row.N2 = switchValue(store, WholesaleReturnDirectIn);
        return row;
    case 327:
        // An unknown rounding text gives no row, so the stored rule is left as it is.
        if (const std::optional<std::int64_t> position = roundingPosition(store.roundingText())) {
            row.N1 = *position;
            return row;
        }
        return std::nullopt;
    case 328:
        row.N1 = OptionNumber(store.text(YuanPerPoint));
        row.N2 = OptionNumber(store.text(PointsPerYuan));
        return row;
    case 329: return anniversary(store, AnniversaryMonthPoints, AnniversaryMonthFactor, AnniversaryMonth);
    case 330: return anniversary(store, AnniversaryDayPoints, AnniversaryDayFactor, AnniversaryDay);
    case 331:
        row.N1 = switchValue(store, NewMemberDefaultClass);
        row.N2 = memberClassKey(store.memberClassText(OptionMemberClass::NewMember));
        return row;
    case 357: row.N1 = OptionNumber(store.text(ReceiptCopies)); return row;
    case 366:
        row.N1 = switchValue(store, NoPointsBelowDiscount);
        // Stored as text with two decimals, unlike the whole numbers of N1 and N2.
        row.S1 = FormatFixed(Val(store.text(NoPointsDiscountLimit).trimmed()), 2);
        return row;
    case 367: row.N1 = store.defaultReportShop(); return row;
    default: return std::nullopt;
    }
}

std::int64_t CreatedOptionKey(std::int64_t code, std::int64_t shopId) {
    switch (code) {
    // These keys don't depend on the shop, so every shop arrives at the same row key.
    case 362:
    case 367: return AdministratorId + code;
    // Whole-number division drops the last three digits: shop 12005 gives 12000 and the key 12366,
    // shared by all shops of that thousand.
    case 366: return shopId / 1000 * 1000 + 366;
    // 0 tells SaveOption that the code may not create its row.
    default: return 0;
    }
}

namespace {

void setValue(SqlRecordset &row, const char *column, std::int64_t value) {
    // std::int64_t is long on some platforms and long long on others; the cast gives SqlValue the
    // same type on each.
    row.setValue(QString::fromLatin1(column), SqlValue(static_cast<long long>(value)));
}

} // namespace

SaveResult<> SaveOption(std::int64_t code, const Options &store) {
    // Tested before the store is read, so values from the middle of a reload can't reach the
    // table.
    if (ReloadInProgress())
        return SaveOutcome::Unchanged;
    const std::optional<OptionRowValues> values = OptionRowFromStore(code, store);
    if (!values)
        return SaveOutcome::Unchanged;
    bool rowMissing = false;
    bool rowUnchanged = false;
    // The journal names the settings page even when the focus left it
    // through a side-bar click that already changed the current screen.
    SaveRequest request;
    request.screen = ScreenTitle::SettingsScreen;
    SaveResult<> result = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        const std::int64_t createdKey = CreatedOptionKey(code, context.shopId);
        auto rows = OpenRecordset(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=? ORDER BY ID"), 0,
                                  {SqlValue(static_cast<long long>(code))});
        const int count = rows->recordCount();
        // Only 362, 366 and 367 create their row or rewrite the first.
        if (count != 1 && createdKey == 0) {
            // Only noted here: the hint waits until RunSave has returned, so an open message box
            // doesn't hold up the unit.
            rowMissing = true;
            return SaveOutcome::Unchanged;
        }
        CodeRowTarget target;
        target.codeType = code;
        // ID 0 asks for a new row under createdKey. Otherwise the row with the lowest ID is taken,
        // which matters for 362, 366 and 367, where several rows are accepted.
        target.id = count == 0 ? 0 : FieldWhole(rows->value(0));
        target.newKey = createdKey;
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &row) {
            setValue(row, "N1", values->N1);
            setValue(row, "N2", values->N2);
            row.setValue(QStringLiteral("S1"), values->S1);
            row.setValue(QStringLiteral("T1"), values->T1);
            row.setValue(QStringLiteral("B1"), values->B1);
            row.setValue(QStringLiteral("BZ"), values->BZ);
            setValue(row, "TY", 0);
            setValue(row, "PX", 0);
        });
        // An unchanged row leaves the cache alone.
        if (written.saved())
            Update_ZLK1Cache(written.value);
        // Committed all the same: the key drawn for KD stays drawn when
        // nothing changed.
        rowUnchanged = written.unchanged();
        return SaveOutcome::Saved;
    });
    // The unit itself ended as Unchanged; the caller gets RolledBack, so a missing row isn't
    // mistaken for a value that was already stored.
    if (rowMissing) {
        ShowMessage(OptionNotSavedHint, QStringLiteral("h"));
        return SaveOutcome::RolledBack;
    }
    // Only a successful unit is turned into Unchanged; a failed one keeps its own outcome.
    if (result.saved() && rowUnchanged)
        result.outcome = SaveOutcome::Unchanged;
    return result;
}
