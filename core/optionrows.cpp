/*
 * Turns the columns of numbered option rows into calls on an OptionWriter, and finds which row
 * feeds a control by running the same loaders against a recording writer. LoadOptionRow tries the
 * single switches, then the upgrade and recharge tables, then a switch over the remaining codes,
 * and stops at the first match. WriteInitialOptions supplies what a control shows when no row
 * speaks for it. The owner lookup follows the loaders by itself, but IsLoadedOption keeps a list
 * of its own that has to be changed along with them.
 */
#include "core/optionrows.h"

#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/startupvalues.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace {

using enum OptionCheck;
using enum OptionText;

// The text is UTF-8, as some defaults are Chinese, so it has to be read with fromUtf8.
struct InitialText {
    OptionText box;
    const char *text;
};

// The text boxes' values while their option has no row.
constexpr InitialText InitialTexts[] = {
    {PointsPerYuan, "1"},        {AnniversaryMonthFactor, "2"}, {AnniversaryMonth, "2"},
    {AnniversaryDayFactor, "2"}, {AnniversaryDay, "2"},         {ReceiptLineChars, "30"},
    {YuanPerPoint, "10"},        {BirthdayPointsFactor, "2"},   {ReceiptCopies, "1"},
    {SpecName, "规格"},          {ModelName, "型号"},           {NoPointsDiscountLimit, "0.7"},
    {RechargeAmount1, "1500"},   {RechargeGift1, "200"},        {RechargeAmount2, "3000"},
    {RechargeGift2, "500"},      {Rule1OneOffSpend, "1000"},    {Rule1Days, "90"},
    {Rule1SpendInDays, "2800"},  {Rule2OneOffSpend, "1800"},    {Rule2Days, "183"},
    {Rule2SpendInDays, "4800"},  {Rule3OneOffSpend, "2800"},    {Rule3Days, "365"},
    {Rule3SpendInDays, "9800"},  {Rule1RangeSpend, "2800"},     {Rule2RangeSpend, "2800"},
    {Rule3RangeSpend, "2800"},   {Rule4RangeSpend, "2800"},     {Rule5RangeSpend, "2800"},
};

// A check box's value from its column: anything but 0 is ticked.
bool switchOn(std::int64_t value) { return value != 0; }

QString numberText(std::int64_t value) { return NumberText(value); }

// Cuts a row's value to the limit from OptionTextLength before the writer sees it: SpecName takes
// 6, so "ABCDEFGH" arrives as "ABCDEF". A limit of 0 passes the value whole.
void text(OptionWriter &out, OptionText box, const QString &value) {
    const int length = OptionTextLength(box);
    out.setText(box, length > 0 ? value.left(length) : value);
}

// The five plain columns are written whatever they hold, so an empty S1, T1 or B1 replaces the
// box's initial text with an empty one. Only the range in BZ can be left out.
void loadUpgradeRule(const UpgradeRuleControls &rule, const OptionRowValues &row, OptionWriter &out) {
    out.setChecked(rule.check, switchOn(row.N1));
    out.setMemberClass(rule.memberClass, row.N2);
    text(out, rule.oneOffSpend, row.S1);
    text(out, rule.days, row.T1);
    text(out, rule.spendInDays, row.B1);
    // A row the page never saved keeps the cells and the amount as they are.
    if (const std::optional<UpgradeRange> range = UnpackUpgradeRange(row.BZ)) {
        // The dates go out as stored, padding included. A BZ of exactly 20 characters has an empty
        // amount, which is still written and clears the box.
        out.setDate(rule.fromDate, range->from);
        out.setDate(rule.toDate, range->to);
        text(out, rule.rangeSpend, range->amount);
    }
}

// A writer that only notes which controls a loader writes.
class ControlRecorder : public OptionWriter {
public:
    explicit ControlRecorder(std::int64_t code) : m_code(code) {}
    // The value is ignored, since the call itself shows that the current code owns the control. A
    // second code writing the same control would replace the first.
    void setChecked(OptionCheck check, bool) override { checks.insert(OptionIndex(check), m_code); }
    void setText(OptionText text, const QString &) override { texts.insert(OptionIndex(text), m_code); }
    // No owner is kept for this control, the member classes or the report shop; CachedRowOptions
    // asks for their rows by fixed codes instead.
    void setRoundingPosition(std::int64_t) override {}
    void setMemberClass(int, std::int64_t) override {}
    void setDate(int index, const QString &) override { dates.insert(index, m_code); }
    void setReportShop(const QString &, std::int64_t) override {}

    void setCode(std::int64_t code) { m_code = code; }
    QHash<int, std::int64_t> checks;
    QHash<int, std::int64_t> texts;
    QHash<int, std::int64_t> dates;

private:
    std::int64_t m_code;
};

// Which option each control belongs to, as the loaders write them.
const ControlRecorder &controlOwners() {
    // Built once, on the first owner lookup. The sweep runs real loaders, so the one for 367 reads
    // Startup() here even though the recorder drops the result.
    static const ControlRecorder owners = [] {
        ControlRecorder recorder(0);
        // A BZ long enough for the loaders to write the date cells too.
        OptionRowValues row;
        // 20 blanks is the shortest text UnpackUpgradeRange accepts. With less, the date cells and
        // range amounts would get no owner, and readers would see their initial values despite a
        // saved row.
        row.BZ = QString(20, u' ');
        for (std::int64_t code = FirstOptionCode; code <= LastOptionCode; ++code) {
            recorder.setCode(code);
            LoadOptionRow(code, row, recorder);
        }
        return recorder;
    }();
    return owners;
}

} // namespace

// LoadOptionRow asks this first, so a code listed here never reaches the later tables or the
// switch. 300 is absent because its row holds two switches.
std::optional<OptionCheck> SingleSwitchOf(std::int64_t code) {
    static const QHash<std::int64_t, OptionCheck> switches = {
        {309, BarcodeScanning},         {313, UseReportPrinter},
        {317, UseMemberPoints},         {319, RedeemedItemsEarnPoints},
        {320, RedeemedItemsDiscounted}, {321, SpecialPriceEarnsPoints},
        {322, SpecialPriceEditable},    {323, PointsShortfallTopUp},
        {324, PointsTopUpEarnsPoints},  {337, AllowZeroStockOut},
        {339, MemberPurchaseSms},       {340, GiftMoneyEarnsPoints},
        {341, GiftMoneyDiscounted},     {342, GiftShortfallTopUp},
        {343, GiftTopUpEarnsPoints},    {351, GiftIntoDeposit},
        {353, AutoCurrentBarcode},      {354, UseOriginalBarcode},
        {355, UseCurrentBarcode},       {356, VoicePrompts},
        {360, RetailShowStyleNo},       {362, MergeOnExport},
        {364, BranchSeesOtherStock},
    };
    const auto found = switches.constFind(code);
    if (found == switches.constEnd())
        return std::nullopt;
    return *found;
}

int OptionTextLength(OptionText text) {
    switch (text) {
    case AnniversaryMonthFactor:
    case AnniversaryDayFactor:
    case BirthdayPointsFactor: return 1;
    case AnniversaryMonth:
    case AnniversaryDay:
    case ReceiptLineChars:
    case ReceiptCopies: return 2;
    case PointsPerYuan:
    case YuanPerPoint:
    case NoPointsDiscountLimit: return 4;
    case SpecName:
    case ModelName:
    case NailTechRate: return 6;
    case ReceiptClosingLine:
    case ReceiptExtraLine1:
    case ReceiptExtraLine2:
    case ReceiptExtraLine3: return 50;
    // Not a result yet: boxes without a case of their own go on to the index test below.
    default: break;
    }
    if (const int index = OptionIndex(text); index >= 0 && index <= LastOptionTextIndex)
        return 8; // the upgrade rules' and recharge tiers' boxes
    return 0;
}

void WriteInitialOptions(OptionWriter &out) {
    for (int i = 0; i <= LastOptionCheckIndex; ++i)
        out.setChecked(static_cast<OptionCheck>(i), false);
    // A box missing from the table yields an empty text from value(), so the loop below still
    // writes it.
    QHash<int, QString> initial;
    for (const InitialText &t : InitialTexts)
        initial.insert(OptionIndex(t.box), QString::fromUtf8(t.text));
    for (int i = 0; i <= LastOptionTextIndex; ++i)
        out.setText(static_cast<OptionText>(i), initial.value(i));
    // -1 lies outside 0 to 2, so RoundingRuleAt turns it into an empty text.
    out.setRoundingPosition(-1);
    for (int i = 0; i < OptionMemberClass::Count; ++i)
        out.setMemberClass(i, 0);
    for (const UpgradeRuleControls &rule : UpgradeRules) {
        out.setDate(rule.fromDate, QString());
        out.setDate(rule.toDate, QString());
    }
    out.setReportShop(QString(), 0);
}

bool IsLoadedOption(std::int64_t code) {
    if (code < FirstOptionCode || code > LastOptionCode)
        return false;
    // This list is not derived from LoadOptionRow: a code given a new loader answers false until
    // it is added here. 326 and 350 are inside the range but left out.
    static const QList<std::int64_t> loaded = {300, 307, 308, 309, 313, 314, 317, 318, 319, 320, 321, 322,
                                               323, 324, 325, 327, 328, 329, 330, 331, 332, 333, 334, 335,
                                               336, 337, 339, 340, 341, 342, 343, 344, 345, 346, 347, 348,
                                               351, 353, 354, 355, 356, 357, 360, 362, 363, 364, 366, 367};
    return loaded.contains(code);
}

// Calls the writer once for each control the row feeds, so a writer interested in one control has
// to filter the calls itself.
void LoadOptionRow(std::int64_t code, const OptionRowValues &row, OptionWriter &out) {
    if (const std::optional<OptionCheck> check = SingleSwitchOf(code)) {
        out.setChecked(*check, switchOn(row.N1));
        return;
    }
    // The rules differ only in their controls, which the table supplies, so all of them share one
    // loader.
    for (const UpgradeRuleControls &rule : UpgradeRules) {
        if (rule.code == code) {
            loadUpgradeRule(rule, row, out);
            return;
        }
    }
    for (const RechargeTierControls &tier : RechargeTiers) {
        if (tier.code == code) {
            out.setChecked(tier.check, switchOn(row.N1));
            text(out, tier.amount, row.S1);
            text(out, tier.gift, row.T1);
            return;
        }
    }
    switch (code) {
    // N1 and N2 are two independent switches here, which is why this code is not in
    // SingleSwitchOf.
    case 300:
        out.setChecked(RetailSaleDirectOut, switchOn(row.N1));
        out.setChecked(RetailReturnDirectIn, switchOn(row.N2));
        return;
    case 307:
        out.setChecked(UseSpec, switchOn(row.N1));
        text(out, SpecName, row.S1);
        return;
    case 308: // only N2 switches the second dimension on
        out.setChecked(UseModel, switchOn(row.N2));
        text(out, ModelName, row.S1);
        return;
    // N1 is not read, yet the check box is written, so the recorder still names 314 as its owner.
    case 314: // receipt printing stays off once the row exists
        out.setChecked(UseReceiptPrinter, false);
        text(out, ReceiptLineChars, numberText(row.N2));
        text(out, ReceiptClosingLine, row.S1);
        text(out, ReceiptExtraLine1, row.T1);
        text(out, ReceiptExtraLine2, row.B1);
        text(out, ReceiptExtraLine3, row.BZ);
        return;
    // The factor is a number in N2 and its box takes one character.
    case 318:
        out.setChecked(BirthdayPointsMultiply, switchOn(row.N1));
        text(out, BirthdayPointsFactor, numberText(row.N2));
        return;
    case 325:
        out.setChecked(WholesaleDirectOut, switchOn(row.N1));
        out.setChecked(WholesaleReturnDirectIn, switchOn(row.N2));
        return;
    // The position is passed on unchecked; RoundingRuleAt gives an empty text for one outside 0 to
    // 2.
    case 327: out.setRoundingPosition(row.N1); return;
    // One row feeds both directions of the rate: N1 is the yuan per point, N2 the points per yuan.
    case 328:
        text(out, YuanPerPoint, numberText(row.N1));
        text(out, PointsPerYuan, numberText(row.N2));
        return;
    // The factor comes from the number column N2, but the month itself is text in S1; 330 is laid
    // out the same way for the day.
    case 329:
        out.setChecked(AnniversaryMonthPoints, switchOn(row.N1));
        text(out, AnniversaryMonthFactor, numberText(row.N2));
        text(out, AnniversaryMonth, row.S1);
        return;
    case 330:
        out.setChecked(AnniversaryDayPoints, switchOn(row.N1));
        text(out, AnniversaryDayFactor, numberText(row.N2));
        text(out, AnniversaryDay, row.S1);
        return;
    // CachedRowOptions looks for class slot i in row 331 + i, so NewMember has to be slot 0 for
    // this row to be found.
    case 331:
        out.setChecked(NewMemberDefaultClass, switchOn(row.N1));
        out.setMemberClass(OptionMemberClass::NewMember, row.N2);
        return;
    case 357: text(out, ReceiptCopies, numberText(row.N1)); return;
    case 363:
        out.setChecked(NailTechCommission, switchOn(row.N1));
        text(out, NailTechRate, row.S1);
        return;
    case 366:
        out.setChecked(NoPointsBelowDiscount, switchOn(row.N1));
        text(out, NoPointsDiscountLimit, row.S1);
        return;
    case 367: // the row's own values are not shown: this shop is the default
        out.setReportShop(Startup().ThisShopName, Startup().ThisShopId);
        return;
    default: return; // 326 is never loaded back; 350 is no option
    }
}

// The three lookups return 0 for a control that no loader writes, which ControlCapture::load
// treats as having no row. AllowZeroStockOut gives 337, for example.
std::int64_t OptionCodeOfCheck(OptionCheck check) { return controlOwners().checks.value(OptionIndex(check), 0); }
std::int64_t OptionCodeOfText(OptionText text) { return controlOwners().texts.value(OptionIndex(text), 0); }
std::int64_t OptionCodeOfDate(int index) { return controlOwners().dates.value(index, 0); }

QString RoundingRuleAt(std::int64_t position) {
    switch (position) {
    case 0: return RoundingCutOff;
    case 1: return RoundingHalfUp;
    case 2: return RoundingUp;
    default: return QString();
    }
}

namespace {

// A date field: the cell's text as "yyyy-mm-dd" when it reads as a date,
// otherwise as it stands; right-aligned in 10 characters.
QString dateField(const QString &cellText) {
    QString date = cellText;
    const QString trimmed = cellText.trimmed();
    if (trimmed.isEmpty()) {
        date.clear();
    } else {
        // Single M and d also accept two digits, so padded and unpadded dates are both read; a
        // one-digit month or day gains its zero when written back.
        static const QStringList formats = {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                            QStringLiteral("yyyy.M.d")};
        for (const QString &format : formats) {
            const QDate parsed = QDate::fromString(trimmed, format);
            if (parsed.isValid()) {
                date = parsed.toString(QStringLiteral("yyyy-MM-dd"));
                break;
            }
        }
    }
    // The fixed width is what lets UnpackUpgradeRange cut by position, without a separator.
    return (QString(10, u' ') + date).right(10);
}

} // namespace

// The amount goes last because it alone has no fixed width: an amount of 2800 gives 10 + 10 + 4 =
// 24 characters.
QString PackUpgradeRange(const QString &from, const QString &to, const QString &amount) {
    return dateField(from) + dateField(to) + amount.trimmed();
}

// An empty date comes back as ten blanks, not as an empty text, so callers have to trim before
// testing it.
std::optional<UpgradeRange> UnpackUpgradeRange(const QString &bz) {
    if (bz.size() < 20)
        return std::nullopt;
    return UpgradeRange{bz.left(10), bz.mid(10, 10), bz.mid(20)};
}
