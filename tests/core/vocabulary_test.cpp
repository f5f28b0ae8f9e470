/*
 * Checks the fixed strings by which screens, dialogs and commands are told apart. The tests keep
 * no state: lists of constants go to ExpectDistinct, which compares values within one call, so
 * equal strings in two separate calls pass. The right codes are also held to a form that lets them
 * be searched for in a joined string, and a table of screens pins the answers of five grouping
 * predicates. Apart from the right codes, which are read from AllRightCodes(), a new constant is
 * checked only once it is added to a list here.
 */
#include "core/vocabulary.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The values of one set must differ from each other, or a reader could not
// tell them apart.
void ExpectDistinct(const QStringList &values, const char *set) {
    QSet<QString> seen;
    for (const QString &value : values) {
        // EXPECT rather than ASSERT keeps the loop going, so one run reports each clash in the
        // set. An empty value is refused even when it occurs once, because it would compare equal
        // to a field that was never set.
        EXPECT_FALSE(value.isEmpty()) << set;
        EXPECT_FALSE(seen.contains(value)) << set << ": " << value.toStdString();
        seen.insert(value);
    }
}

TEST(Vocabulary, RightCodesAreThreeCharactersAndDistinct) {
    // The anchors matter: without them a longer code such as "ABCD" would pass, since it contains
    // three fitting characters. The class leaves out the comma, which the joined string below uses
    // as its separator.
    const QRegularExpression form(QStringLiteral("^[0-9A-Z]{3}$"));
    for (const QString &code : AllRightCodes())
        EXPECT_TRUE(form.match(code).hasMatch()) << code.toStdString();
    ExpectDistinct(AllRightCodes(), "right codes");
    // Joined as an employee editor does, every code is found in its own place.
    const QString all = AllRightCodes().join(u',');
    // Three characters and a comma make four per code, so code 0 starts at 0, code 1 at 4 and code
    // 2 at 8. indexOf returns the first hit, so a code equal to an earlier one would be found too
    // far left. No hit can straddle two codes, as it would have to contain the comma.
    for (qsizetype i = 0; i < AllRightCodes().size(); ++i)
        EXPECT_EQ(all.indexOf(AllRightCodes()[i]), i * 4) << AllRightCodes()[i].toStdString();
}

TEST(Vocabulary, CurrentScreenValuesAreDistinct) {
    using namespace ScreenTitle;
    using namespace DialogPurpose;
    // Names from both namespaces go into one call on purpose: a screen title that equals a dialog
    // purpose fails here, while two separate calls would let it pass.
    ExpectDistinct(
        {RetailSaleScreen, PurchaseScreen, WholesaleScreen, StockInScreen, StockOutScreen, StockTakeScreen,
         ProductsScreen, CustomersScreen, SuppliersScreen, EmployeesScreen, ShopsScreen, CodeTablesScreen,
         SettingsScreen, SpecialPricesScreen, StockScreen, ShiftScheduleScreen, ReceivablesScreen,
         ReportCentreScreen, AttendanceScreen, StockTakeHistoryScreen, StockInHistoryScreen,
         StockOutHistoryScreen, SalesHistoryScreen, AttendanceHistoryScreen, WholesaleHistoryScreen,
         SettlementHistoryScreen, PurchaseHistoryScreen, RetailDailyStatsScreen, RetailMonthlyStatsScreen,
         WholesaleMonthlyStatsScreen, RetailRankingScreen, MemberPurchaseHistoryScreen,
         EmployeeRetailStatsScreen, MemberRankingScreen, MemberAbsenceScreen, UnsettledStatsScreen,
         CashierHistoryScreen, MemberLevelStatsScreen, MemberProductStatsScreen, StockValueStructureScreen,
         DailyWholesaleStatsScreen, ProductTrackScreen, DailyTurnoverScreen, WholesaleRankingScreen,
         SalesDailyStatsScreen, SalesMonthlyStatsScreen, SalesRankingScreen, SundryStatsScreen,
         MonthlyTurnoverScreen, MemberRechargeMode, MemberWithdrawMode, BalanceEditMode, PointsEditMode,
         PasswordCheckMode, SetPasswordMode, DailyDepositMode, ReLoginMode, ChangePasswordMode,
         ReceiptReprintMode},
        "CurrentScreen");
}

TEST(Vocabulary, ModeWordsAreDistinctWithinTheirSet) {
    // Each set gets its own call because a word has to be unique only among its neighbours; the
    // same word may serve in two of these sets.
    ExpectDistinct({RecordCommand::Add, RecordCommand::Update, RecordCommand::Sort, RecordCommand::SpecialPrices},
                   "RecordCommand");
    ExpectDistinct({LineCommand::New, LineCommand::Modify, LineCommand::Insert, LineCommand::PickProduct,
                    LineCommand::Scan},
                   "LineCommand");
    ExpectDistinct({EntryField::Quantity, EntryField::Discount, EntryField::Received, EntryField::Paid,
                    EntryField::DiscountPrice, EntryField::PurchasePrice},
                   "EntryField");
    ExpectDistinct({SettleCommand::SettleDocument, SettleCommand::SundryReceipt, SettleCommand::SundryPayment,
                    SettleCommand::Checkout},
                   "SettleCommand");
    ExpectDistinct({DateTarget::DateFrom, DateTarget::DateTo}, "DateTarget");
    ExpectDistinct({DialogCommand::PositionRights, DialogCommand::AttendanceManage}, "DialogCommand");
    // Merging the two enumerations into one list catches a value of PickerKind that equals one of
    // DocumentPickKind, even if each is unique at home.
    ExpectDistinct({PickerKind::Shop, PickerKind::WholesaleShop, PickerKind::RetailShop, PickerKind::StockTakeMethod,
                    PickerKind::StockInMethod, PickerKind::StockOutMethod, PickerKind::StockInShop1,
                    PickerKind::StockInShop2, PickerKind::StockOutShop1, PickerKind::StockOutShop2,
                    DocumentPickKind::SourceDocument, DocumentPickKind::PurchaseDoc, DocumentPickKind::WholesaleDoc,
                    DocumentPickKind::TransferDoc, DocumentPickKind::OtherShopStock,
                    DocumentPickKind::ProductFeatures},
                   "pick list kinds"); // one pick list reads both sets
    ExpectDistinct({StaffPickKind::Employee, StaffPickKind::SalesPerson, StaffPickKind::NailTechnician}, "StaffPickKind");
    ExpectDistinct({PartyPickKind::Member, PartyPickKind::Customer, PartyPickKind::PickSupplier,
                    PartyPickKind::Supplier, PartyPickKind::AddMember},
                   "PartyPickKind");
    ExpectDistinct({DialogSubject::Remark, DialogSubject::Date}, "DialogSubject");
}

TEST(Vocabulary, ScreenGroups) {
    using namespace ScreenTitle;
    const struct {
        QString screen;
        // The order of these flags is the order of the values in each row below, as the rows are
        // filled by position. Moving one flag without moving its column would silently test the
        // wrong predicate.
        bool stockDocument, stockMovement, documentHistory, history, periodStats;
    } cases[] = {
        {StockTakeScreen, true, false, false, false, false},
        {PurchaseScreen, true, true, false, false, false},
        {WholesaleScreen, true, true, false, false, false},
        {StockInScreen, true, true, false, false, false},
        {StockOutScreen, true, true, false, false, false},
        {RetailSaleScreen, false, false, false, false, false},
        {StockTakeHistoryScreen, false, false, true, true, false},
        {PurchaseHistoryScreen, false, false, true, true, false},
        {SalesHistoryScreen, false, false, false, true, false},
        {CashierHistoryScreen, false, false, false, true, false},
        {RetailDailyStatsScreen, false, false, false, false, true},
        {WholesaleMonthlyStatsScreen, false, false, false, false, true},
        {EmployeeRetailStatsScreen, false, false, false, false, false},
        {DailyTurnoverScreen, false, false, false, false, false},
        {QString(), false, false, false, false, false},
        {QStringLiteral("商品"), false, false, false, false, false}, // part of a title
    };
    // The groups overlap, so all five predicates are asked for each row. Purchase is both a stock
    // document and a stock movement, stock take only a document; purchase history counts as
    // document history and history, sales history as history alone. The null screen and the
    // partial title must get false five times, so a predicate has to compare whole titles.
    for (const auto &c : cases) {
        const std::string name = c.screen.toStdString();
        EXPECT_EQ(IsStockDocumentScreen(c.screen), c.stockDocument) << name;
        EXPECT_EQ(IsStockMovementScreen(c.screen), c.stockMovement) << name;
        EXPECT_EQ(IsDocumentHistoryScreen(c.screen), c.documentHistory) << name;
        EXPECT_EQ(IsHistoryReport(c.screen), c.history) << name;
        EXPECT_EQ(IsPeriodStatsReport(c.screen), c.periodStats) << name;
    }
}

} // namespace
