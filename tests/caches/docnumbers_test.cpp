/*
 * Checks how document numbers are formed from a series' counter, which control shows them and when
 * the counter moves. Two plain tests feed fixed tables to the functions that need no data; the
 * fixture tests work on the ZLK1 rows with Z0=101, where S1 begins with the two-letter series and
 * N2 holds the next counter. Numbers are served from the loaded codes, so a test that writes ZLK1
 * by hand has to clear and load Codes() before it asks for one. Screen, sub mode and display
 * callback are shared state and are reset around each test.
 */
#include "tests/support/programstate.h"
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

class DocNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The leading 11 of the expected numbers comes from this shop id, so a counter of 2 reads
        // 11000002.
        EditStartup().ThisShopId = 11000000;
        SetCurrentScreen({});
        SetSubMode({});
        Codes().clear();
        Codes().load();
    }
    void TearDown() override {
        // A test may have installed a lambda that refers to its own locals; it must be gone before
        // another test asks for a number.
        SetDocNumberDisplay({});
        SetCurrentScreen({});
        SetSubMode({});
        Codes().clear();
    }
    // Writes the table behind the cache, then reloads the codes; without the reload the next
    // number would still come from the old counter.
    static void setCounter(const QString &series, std::int64_t n2) {
        ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET N2=? WHERE Z0=101 AND substr(S1,1,2)=?"), false,
                   {SqlValue(static_cast<long long>(n2)), series});
        Codes().clear();
        Codes().load();
    }
    // Reads the table and not the cache, so a counter that moved only in memory would be noticed.
    static QString storedCounter(const QString &series) {
        return QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND substr(S1,1,2)=?"), false, {series});
    }
    TestProgramFolder folder;
};

TEST(DocNumberForms, EachSeriesHasItsForm) {
    // YG keeps the last three digits of the counter (1234 gives 234), HY and GH put 11 before the
    // last five (1234567 gives 34567, so 1134567), and the others put 11 before the last six
    // (234567, so 11234567). QQ shows that an unlisted series takes the long form.
    const struct {
        const char *series;
        std::int64_t counter;
        const char *number;
    } cases[] = {
        {"YG", 5, "005"},         {"YG", 1234, "234"},      {"HY", 37, "1100037"},   {"GH", 1234567, "1134567"},
        {"XS", 1, "11000001"},    {"PD", 4711, "11004711"}, {"ZF", 1234567, "11234567"}, {"QQ", 8, "11000008"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDocNumber(QString::fromLatin1(c.series), c.counter, 11000000), QString::fromLatin1(c.number))
            << c.series << c.counter;
}

TEST(DocNumberForms, TargetFollowsScreenAndSubMode) {
    using T = DocNumberTarget;
    // Neither value decides alone: Supplier leads to the party editor on the products screen but
    // leaves the till box in charge on the retail screen, where AddMember does switch to the
    // editor.
    const struct {
        QString screen;
        QString subMode;
        T target;
    } cases[] = {
        {ScreenTitle::StockTakeScreen, {}, T::StockTakeButton},
        {ScreenTitle::StockInScreen, {}, T::StockInButton},
        {ScreenTitle::StockOutScreen, {}, T::StockOutButton},
        {ScreenTitle::WholesaleScreen, {}, T::WholesaleButton},
        {ScreenTitle::WholesaleScreen, PartyPickKind::AddMember, T::PartyEditorNumber},
        {ScreenTitle::PurchaseScreen, PartyPickKind::PickSupplier, T::PartyEditorNumber},
        {ScreenTitle::PurchaseScreen, {}, T::PurchaseButton},
        {ScreenTitle::RetailSaleScreen, {}, T::TillNumberBox},
        {ScreenTitle::RetailSaleScreen, PartyPickKind::AddMember, T::PartyEditorNumber},
        {ScreenTitle::RetailSaleScreen, PartyPickKind::Supplier, T::TillNumberBox},
        {DialogPurpose::MemberRechargeMode, {}, T::TillNumberBox},
        {ScreenTitle::CustomersScreen, {}, T::PartyEditorNumber},
        {ScreenTitle::SuppliersScreen, {}, T::PartyEditorNumber},
        {ScreenTitle::ProductsScreen, PartyPickKind::Supplier, T::PartyEditorNumber},
        {ScreenTitle::EmployeesScreen, {}, T::None},
        {ScreenTitle::ReceivablesScreen, {}, T::None},
        {ScreenTitle::StockScreen, {}, T::None},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DocNumberTargetFor(c.screen, c.subMode), c.target) << c.screen.toStdString();
    }
}

TEST_F(DocNumbersTest, NextNumberShowsWithoutMovingTheCounter) {
    setCounter(QStringLiteral("HY"), 37);
    SetCurrentScreen(ScreenTitle::CustomersScreen);
    QString shown;
    SetDocNumberDisplay([&](DocNumberTarget target, const QString &number) {
        EXPECT_EQ(target, DocNumberTarget::PartyEditorNumber);
        shown = number;
    });
    // The series is found in either case, and asking twice gives the same number because asking
    // uses nothing up.
    EXPECT_EQ(NextDocNumber(QStringLiteral("hy")), QStringLiteral("1100037"));
    EXPECT_EQ(shown, QStringLiteral("1100037"));
    EXPECT_EQ(NextDocNumber(QStringLiteral("HY")), QStringLiteral("1100037"));
    // Without a row for the series there is no number, although FormatDocNumber alone would format
    // one.
    EXPECT_EQ(NextDocNumber(QStringLiteral("QQ")), QString());
}

TEST_F(DocNumbersTest, LowerCasePrefixWithACaptionServes) {
    ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET S1='xs=零售', N2=9 WHERE Z0=101 AND S1 LIKE 'XS%'"), false);
    Codes().clear();
    Codes().load();
    EXPECT_EQ(NextDocNumber(QStringLiteral("XS")), QStringLiteral("11000009"));
}

TEST_F(DocNumbersTest, AdvanceMovesByOneOrPastTheUsedNumber) {
    setCounter(QStringLiteral("HY"), 37);
    SetCurrentScreen(ScreenTitle::CustomersScreen);
    // The used number ends in 00037, so the counter becomes 37 + 1 = 38; taking the whole text
    // would store 1100038. No reload follows, so the cache has to move along with the table.
    AdvanceDocNumber(QStringLiteral("HY"), QStringLiteral("1100037"));
    EXPECT_EQ(storedCounter(QStringLiteral("HY")), QStringLiteral("1100038"));
    EXPECT_EQ(NextDocNumber(QStringLiteral("HY")), QStringLiteral("1100038")) << "only the last five digits count";
    SetCurrentScreen(ScreenTitle::StockScreen);
    // With no used number the counter goes up by one, here from 1 to 2.
    AdvanceDocNumber(QStringLiteral("RK"), QString());
    EXPECT_EQ(storedCounter(QStringLiteral("RK")), QStringLiteral("2")) << "the series is the caller's, not the screen's";
    EXPECT_EQ(NextDocNumber(QStringLiteral("RK")), QStringLiteral("11000002"));
}

TEST_F(DocNumbersTest, UnknownOrEmptySeriesChangesNothing) {
    SetCurrentScreen(ScreenTitle::RetailSaleScreen);
    // All counters joined into one text, so a move in whichever series shows up in a single
    // comparison.
    const QString before = QueryValue(QStringLiteral("SELECT group_concat(N2) FROM ZLK1 WHERE Z0=101"), false);
    AdvanceDocNumber(QString(), QString());
    AdvanceDocNumber(QStringLiteral("QQ"), QString());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT group_concat(N2) FROM ZLK1 WHERE Z0=101"), false), before);
}

TEST_F(DocNumbersTest, RolledBackSaveMovesNoSeries) {
    SetCurrentScreen(ScreenTitle::PurchaseScreen);
    ASSERT_TRUE(OpenDB());
    {
        // Left without a commit, so the end of the block rolls back. Inside, the number has
        // already moved to 2; afterwards table and cache must both be back at 1 with no reload by
        // the test.
        DbTransaction transaction;
        AdvanceDocNumber(QStringLiteral("CG"), QString());
        EXPECT_EQ(NextDocNumber(QStringLiteral("CG")), QStringLiteral("11000002"));
    }
    EXPECT_EQ(storedCounter(QStringLiteral("CG")), QStringLiteral("1"));
    EXPECT_EQ(NextDocNumber(QStringLiteral("CG")), QStringLiteral("11000001"));
}

} // namespace
