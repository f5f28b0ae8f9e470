/*
 * Builds the numbers users see from counters held in the code rows of type 101. NextDocNumber
 * finds the row of a series, formats its current counter and, where the screen has a place for it,
 * passes the text to the installed display callback. It leaves the counter alone, so repeated
 * calls give the same number until AdvanceDocNumber moves it after a save. Both look the row up
 * through seriesEntry, where 0 means no row.
 */
#include "caches/docnumbers.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/numbers.h"
#include "core/vocabulary.h"

namespace {

constexpr std::int64_t SeriesCodeType = 101;

DocNumberDisplay g_display;

// Pads with zeros and keeps the last digits: 42 at width 5 gives 00042. The cut is needed because
// AdvanceDocNumber can store a whole used number, shop prefix included, as the counter.
QString lastDigits(std::int64_t counter, int digits) {
    return (QString(digits, u'0') + QString::number(counter)).right(digits);
}

int seriesEntry(const QString &series) {
    const QString wanted = series.toUpper();
    const CodeCache &codes = Codes();
    // Runs to the end of the cache and skips other types, so rows of this type may lie apart. A
    // start of 0 skips the loop.
    for (int i = codes.firstOfType(SeriesCodeType); i > 0 && i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != SeriesCodeType)
            continue;
        if (e.S1.left(2).toUpper() == wanted)
            return i;
    }
    return 0;
}

bool isMemberMoneyScreen(const QString &screen) {
    return screen == DialogPurpose::MemberRechargeMode || screen == DialogPurpose::MemberWithdrawMode ||
           screen == DialogPurpose::BalanceEditMode || screen == DialogPurpose::PointsEditMode;
}

} // namespace

QString FormatDocNumber(const QString &series, std::int64_t counter, std::int64_t shopId) {
    const QString shop = QString::number(shopId).left(2);
    const QString s = series.toUpper();
    if (s == u"YG")
        return lastDigits(counter, 3);
    if (s == u"HY" || s == u"GH")
        return shop + lastDigits(counter, 5);
    // Shop 10, series XS and counter 42 give 10000042. The prefix is not padded, so a one-digit
    // shop gives a shorter number.
    return shop + lastDigits(counter, 6);
}

DocNumberTarget DocNumberTargetFor(const QString &screen, const QString &subMode) {
    using namespace ScreenTitle;
    const bool addingParty = subMode == PartyPickKind::AddMember;
    if (screen == StockTakeScreen)
        return DocNumberTarget::StockTakeButton;
    if (screen == StockInScreen)
        return DocNumberTarget::StockInButton;
    if (screen == StockOutScreen)
        return DocNumberTarget::StockOutButton;
    // While a member is being added, this test and the retail one below let the screen through, so
    // that the number lands in the party editor.
    if (screen == WholesaleScreen && !addingParty)
        return DocNumberTarget::WholesaleButton;
    if (screen == PurchaseScreen)
        return subMode == PartyPickKind::PickSupplier ? DocNumberTarget::PartyEditorNumber
                                                      : DocNumberTarget::PurchaseButton;
    if ((screen == RetailSaleScreen && !addingParty) || isMemberMoneyScreen(screen))
        return DocNumberTarget::TillNumberBox;
    if (screen == SuppliersScreen || screen == CustomersScreen || addingParty ||
        (screen == ProductsScreen && subMode == PartyPickKind::Supplier))
        return DocNumberTarget::PartyEditorNumber;
    return DocNumberTarget::None;
}

void SetDocNumberDisplay(DocNumberDisplay display) { g_display = std::move(display); }

QString NextDocNumber(const QString &prefix) { return NextDocNumber(CurrentSaveContext(), prefix); }

QString NextDocNumber(const SaveContext &context, const QString &prefix) {
    const int index = seriesEntry(prefix);
    if (index == 0)
        return QString();
    const QString number = FormatDocNumber(prefix, Codes()[index].wholeN2(), context.shopId);
    const DocNumberTarget target = DocNumberTargetFor(context.screen, context.subMode);
    if (g_display && target != DocNumberTarget::None)
        g_display(target, number);
    return number;
}

void AdvanceDocNumber(const QString &series, const QString &usedNumber) {
    if (series.isEmpty())
        return;
    const int index = seriesEntry(series);
    if (index == 0)
        return;
    // Inside a save this joins its unit; alone it is a save of its own.
    RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        const CodeCacheEntry &entry = Codes()[index];
        // Used number 10000042 stores 10000043, and the next XS number for shop 10 takes its last
        // six digits, giving 10000043 again.
        const std::int64_t counter = usedNumber.isEmpty() ? entry.wholeN2() + 1 : RoundHalfEven(Val(usedNumber) + 1);
        const std::int64_t key = entry.K1;
        ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET N2=? WHERE ID=?"), false,
                   {SqlValue(static_cast<long long>(counter)), SqlValue(static_cast<long long>(entry.ID))});
        Codes().refresh(SeriesCodeType, key, index);
        return SaveOutcome::Saved;
    });
}
