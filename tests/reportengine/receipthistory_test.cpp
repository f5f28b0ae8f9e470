/*
 * These tests run the receipt histories' layout, fill, grouping, totals and click functions on
 * in-memory grids and check the cells, widths and merged blocks that result. A test lays the grids
 * out first, because the layout decides the columns that later steps write to, then adds receipts
 * and lines, or fills them from rows, and calls the function under test. The receipt grid has two
 * header rows, so its first receipt is row 2; the line grid has one, so its first line is row 1. A
 * hidden key column in the receipts and column 2 of the lines tie the two together. Dates show as
 * "mm-dd" while the cell's tag holds the full date, which is what tells equal days of different
 * years apart.
 */
#include "core/gridsetup.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "core/notices.h"
#include "reportengine/receipthistories.h"
#include "reportengine/receipthistory.h"
#include "reportengine/reportlayouts.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

namespace {

// The order matters: the first method lands in columns 12 and 15 of the sales layout, the second
// in 13 and 16, the third in 14 and 17. The layout also joins the three keys with "|" in this
// order, and the tests compare that string.
const std::vector<PaymentMethodColumn> ThreeMethods = {
    {13700001, QStringLiteral("现金")}, {13700002, QStringLiteral("银行卡")}, {13700003, QStringLiteral("代金券")}};

// The receipt histories' two grids on models of their own.
class ReceiptHistoryTest : public ::testing::Test {
protected:
    // Mode 0 stands for a first layout, which leaves only the header rows; the relayout test
    // passes 1 and expects rows and dragged height to survive. The rights and options start
    // switched on, so a test that needs a hidden column turns its own flag off. The grid pointers
    // refer to the fixture's models, so a context must not outlive the test.
    ReportLayoutContext context(int mode = 0) {
        ReportLayoutContext c;
        for (std::size_t i = 0; i < models.size(); ++i)
            c.grids.grids[i] = &models[i];
        c.width = 15000;
        c.height = 9000;
        c.mode = mode;
        c.splitterHeight = 90;
        c.seeCost = true;
        c.useSpec = true;
        c.useModel = true;
        return c;
    }
    // Places 3 and 4 of the grid array are the ones the histories lay out and fill; the other four
    // models are only there so that every place up to the sixth has a valid pointer.
    GridModel &receipts() { return models[3]; }
    GridModel &lines() { return models[4]; }
    ReportGrids grids() {
        ReportGrids g;
        for (std::size_t i = 0; i < models.size(); ++i)
            g.grids[i] = &models[i];
        return g;
    }
    // The report's fill, as its screen runs it.
    void fill(const ReportRows &rows, const ReceiptHistorySpec &spec) {
        // The definition and filter stay at their defaults, so the outcome depends on the rows and
        // on the fill part of the spec. The grid set holds pointers, so the fill writes straight
        // into the fixture's models.
        const ReportDefinition definition;
        const ReportFilter filter;
        const ReportGrids g = grids();
        ReportState state;
        FillReceiptHistory(ReportContext{definition, filter, g, state, InstalledNoticeSink()}, rows, spec.fill);
    }
    QStringList row(const GridModel &g, int r) {
        QStringList cells;
        // Column 0 is left out, so entry i of the list is column i + 1. A slice such as mid(14, 6)
        // therefore covers columns 15 to 20.
        for (int c = 1; c < g.cols(); ++c)
            cells << g.text(r, c);
        return cells;
    }

    // A receipt of 销售历史 with three methods: its date (full), 实收, the
    // method amounts and its key; the 支付小计 block holds the amounts again.
    void addReceipt(const QString &date, const QString &paid, const QStringList &methods, const QString &key,
                    const QString &due = QString()) {
        GridModel &g = receipts();
        const int r = g.rows();
        g.setRows(r + 1);
        // Row 2 gets number 1, since two header rows come before it.
        g.setText(r, 1, QString::number(r - 1));
        // Text and tag must be set together: the cell shows "05-02", while grouping and the
        // deposit lookup go by the full "2026-05-02" in the tag.
        g.setText(r, 2, date.right(5));
        g.setTag(r, 2, date);
        g.setText(r, 4, QStringLiteral("X") + key);
        g.setText(r, 6, QStringLiteral("会员") + key);
        g.setText(r, 7, QStringLiteral("1"));
        g.setText(r, 8, QStringLiteral("10"));
        // Without an amount of its own, 应收 equals 实收 and the receipt's discount comes to 1. A test
        // that passes one makes the two totals differ, so that a mix-up of the columns shows.
        g.setText(r, 9, due.isEmpty() ? paid : due);
        g.setText(r, 11, paid);
        // The offsets 12 and 15 fit a layout with exactly three methods. In a layout without
        // methods the list must be empty, or the amounts would overwrite the columns that follow
        // 实收.
        for (int k = 0; k < methods.size(); ++k) {
            g.setText(r, 12 + k, methods[k]);
            g.setText(r, 15 + k, methods[k]);
        }
        // The key column is counted from the right edge because its index moves with the number of
        // methods: 22 of 24 columns with three methods, 16 of 18 with none.
        g.setText(r, g.cols() - 2, key);
    }
    // Appends the row that receives the totals. The mark colour is what sets it apart from a
    // receipt, so it has to come after the last addReceipt; a receipt added later would leave the
    // marked row in the middle.
    void addTotals() {
        GridModel &g = receipts();
        const int r = g.rows();
        g.setRows(r + 1);
        g.setBackColour(r, 1, r, g.cols() - 1, MarkColour);
    }
    // Appends a line below the single header row, so the row index is also its running number. The
    // number written as "own" plus the key is the line's own; a test can tell from it whether the
    // receipt's "X" number has replaced it.
    void addLine(const QString &key, const QString &date, const QString &time) {
        GridModel &g = lines();
        const int r = g.rows();
        g.setRows(r + 1);
        g.setText(r, 1, QString::number(r));
        g.setText(r, 2, key);
        g.setText(r, 3, date.right(5));
        g.setTag(r, 3, date);
        g.setText(r, 4, time);
        g.setText(r, 5, QStringLiteral("own") + key);
        g.setText(r, 6, QStringLiteral("员工"));
    }

    TestProgramFolder folder;
    // Contexts and grid sets hand out raw pointers into this array, so it has to stay in place for
    // the whole test.
    std::array<GridModel, 6> models;
};

// Each method adds two columns, one under 支付明细 and one under 支付小计, so three methods give 18 + 2 *
// 3 = 24 columns. The cashier's history has the same columns as the sales history and differs in
// its widths.
TEST_F(ReceiptHistoryTest, TheSalesLayoutsCarryTheirMethodsInTwoBlocksWithTagsAndMergedHeaders) {
    struct Case {
        ScreenId report;
        const ReceiptHistorySpec &(*spec)();
        std::vector<PaymentMethodColumn> methods;
        int columns;
    };
    for (const Case &k : {Case{ScreenId::SalesHistory, SalesHistorySpec, ThreeMethods, 24},
                          Case{ScreenId::SalesHistory, SalesHistorySpec, {}, 18},
                          Case{ScreenId::CashierHistory, CashierHistorySpec, ThreeMethods, 24}}) {
        SCOPED_TRACE(static_cast<int>(k.report) * 10 + static_cast<int>(k.methods.size()));
        ReportLayoutContext c = context();
        // Leftover rows are put in beforehand, so that the row count of 2 further down proves that
        // a first layout clears old receipts.
        receipts().setRows(5);
        LayoutReceiptHistoryWith(c, k.methods, k.spec().layout);
        GridModel &g = receipts();
        const int n = static_cast<int>(k.methods.size());
        ASSERT_EQ(g.cols(), k.columns);
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.fixedRows(), 2);
        EXPECT_EQ(PaymentMethodCount(g), n);
        EXPECT_EQ(PaymentMethodKeys(g), n ? QStringLiteral("13700001|13700002|13700003") : QString());
        // A merged block reads as left column, top row, columns wide, rows high. QRect(4, 0, 1, 2)
        // is thus one header cell over both header rows, while QRect(12, 0, 3, 1) is a group title
        // over three methods.
        EXPECT_EQ(g.mergedBlock(0, 4), QRect(4, 0, 1, 2));
        EXPECT_EQ(g.mergedBlock(0, g.cols() - 1), QRect(g.cols() - 1, 0, 1, 2));
        EXPECT_EQ(g.text(0, g.cols() - 6), QStringLiteral("支付\r\n合计"));
        EXPECT_EQ(g.text(0, g.cols() - 2), QStringLiteral("KD"));
        EXPECT_EQ(g.columnWidth(g.cols() - 2), 0);
        EXPECT_EQ(g.columnWidth(g.cols() - 3), 0) << "店铺";
        const bool cashier = k.report == ScreenId::CashierHistory;
        // The cashier's columns are hidden by a width of 0 and not removed, so positions counted
        // from the right edge hold for both reports.
        EXPECT_EQ(g.columnWidth(g.cols() - 6), cashier ? 0 : 47);
        EXPECT_EQ(g.columnWidth(g.cols() - 4), cashier ? 0 : 40);
        if (n == 3) {
            EXPECT_EQ(g.text(0, 12), QStringLiteral("支付明细"));
            EXPECT_EQ(g.mergedBlock(0, 13), QRect(12, 0, 3, 1));
            EXPECT_EQ(g.text(0, 15), QStringLiteral("支付小计"));
            EXPECT_EQ(g.mergedBlock(0, 17), QRect(15, 0, 3, 1));
            EXPECT_EQ(g.text(1, 13), QStringLiteral("银行卡"));
            EXPECT_EQ(g.text(1, 16), QStringLiteral("银行卡"));
        } else {
            EXPECT_EQ(g.text(0, 12), QStringLiteral("支付\r\n合计"));
        }
        EXPECT_EQ(lines().cols(), ReceiptLineColumn::Count);
        EXPECT_EQ(lines().rows(), 1);
        EXPECT_EQ(lines().text(0, ReceiptLineColumn::Cost), QStringLiteral("进货价"));
    }
}

// Here each method adds one column, as there is no second block: 27 + n in all. 支付明细 starts at 16
// and also covers 赠款 and 积分 behind the methods, which makes it 2 + n wide; everything to its right
// moves by n. With three methods 代金券 is at 16 + 2 = 18.
TEST_F(ReceiptHistoryTest, TheMemberLayoutHasItsTrailAroundTheMethods) {
    for (const auto &methods : {ThreeMethods, std::vector<PaymentMethodColumn>{}}) {
        const int n = static_cast<int>(methods.size());
        SCOPED_TRACE(n);
        ReportLayoutContext c = context();
        LayoutReceiptHistoryWith(c, methods, MemberHistorySpec().layout);
        GridModel &g = receipts();
        ASSERT_EQ(g.cols(), 27 + n);
        EXPECT_EQ(PaymentMethodCount(g), n);
        EXPECT_EQ(g.text(0, 13), QStringLiteral("原存"));
        EXPECT_EQ(g.mergedBlock(0, 14), QRect(13, 0, 3, 1));
        EXPECT_EQ(g.text(1, 15), QStringLiteral("积分"));
        EXPECT_EQ(g.text(0, 16), QStringLiteral("支付明细"));
        EXPECT_EQ(g.mergedBlock(0, 16), QRect(16, 0, 2 + n, 1));
        EXPECT_EQ(g.text(1, 16 + n), QStringLiteral("赠款"));
        EXPECT_EQ(g.text(1, 17 + n), QStringLiteral("积分"));
        EXPECT_EQ(g.text(0, 18 + n), QStringLiteral("补交\r\n赠款"));
        EXPECT_EQ(g.text(0, 20 + n), QStringLiteral("赠送\r\n积分"));
        EXPECT_EQ(g.text(0, 21 + n), QStringLiteral("现存"));
        EXPECT_EQ(g.mergedBlock(0, 23 + n), QRect(21 + n, 0, 3, 1));
        EXPECT_EQ(g.text(1, 22 + n), QStringLiteral("赠款"));
        EXPECT_EQ(g.columnWidth(24 + n), 0) << "店铺";
        EXPECT_EQ(g.text(0, 25 + n), QStringLiteral("KD"));
        EXPECT_EQ(g.columnWidth(5), 0) << "登陆";
        if (n) {
            EXPECT_EQ(g.text(1, 18), QStringLiteral("代金券"));
        }
    }
}

TEST_F(ReceiptHistoryTest, CostAndVariantColumnsFollowTheRightAndTheOptions) {
    struct Case {
        bool seeCost, spec, model;
    };
    for (const Case &k : {Case{true, true, true}, Case{false, false, true}, Case{true, true, false}}) {
        for (const auto report : {SalesHistorySpec, MemberHistorySpec}) {
            ReportLayoutContext c = context();
            c.seeCost = k.seeCost;
            c.useSpec = k.spec;
            c.useModel = k.model;
            LayoutReceiptHistoryWith(c, ThreeMethods, report().layout);
            const int name = lines().columnWidth(ReceiptLineColumn::StyleName);
            // Comparing "width is 0" with the negated flag checks both directions: the column is
            // hidden without the right or option and visible with it.
            EXPECT_EQ(lines().columnWidth(ReceiptLineColumn::Cost) == 0, !k.seeCost);
            EXPECT_EQ(lines().columnWidth(ReceiptLineColumn::Spec) == 0, !k.spec);
            EXPECT_EQ(lines().columnWidth(ReceiptLineColumn::Model) == 0, !k.model);
            const int share = lines().columnWidth(ReceiptLineColumn::TagPrice);
            // Widths are shares of the 标价-like TagPrice column, so the check holds at any grid
            // width. 款名 has four shares, and a fifth when the cost column is hidden; hiding the
            // spec or the model does not change it.
            EXPECT_EQ(name, k.seeCost ? share * 4 : share * 5) << "款名 takes 进货价's width";
            if (report == SalesHistorySpec) {
                EXPECT_EQ(receipts().columnWidth(SalesReceiptColumn::Cost), k.seeCost ? 42 : 0);
            }
        }
    }
}

// The first layout sets the height of the receipt grid and the place of the splitter. A relayout
// takes the new width but works down from the height the grid has now, so a dragged splitter stays
// where the user left it.
TEST_F(ReceiptHistoryTest, ARelayoutRefitsTheWidthAndKeepsTheDraggedHeightRowsAndTags) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, ThreeMethods, SalesHistorySpec().layout);
    // The grid reaches 15 twips beyond the area on each side: it starts at -15 and is 15000 + 30
    // wide.
    EXPECT_EQ(receipts().geometry(), TwipsRect(-15, -15, 15030, 15 * 306));
    EXPECT_EQ(c.chrome.splitterTop, -15 + 15 * 306);
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("100"), {QStringLiteral("100")}, QStringLiteral("1"));
    receipts().setGeometry(TwipsRect(-15, -15, 15030, 3000));
    ReportLayoutContext r = context(1);
    r.width = 18000;
    r.height = 10000;
    // No methods are passed this time; the keys checked at the end must have survived in the grid
    // itself from the first layout.
    LayoutReceiptHistory(r, SalesHistorySpec().layout);
    EXPECT_EQ(receipts().geometry(), TwipsRect(-15, -15, 18030, 3000));
    // The dragged grid ends at -15 + 3000 = 2985, where the splitter begins. With the splitter's
    // 90 the lines start at 3075, and their height carries them to 10015, again 15 past the area.
    EXPECT_EQ(r.chrome.splitterTop, 2985);
    EXPECT_EQ(lines().geometry(), TwipsRect(-15, 3075, 18030, 10000 - 3075 + 15));
    EXPECT_EQ(receipts().rows(), 3);
    EXPECT_EQ(PaymentMethodKeys(receipts()), QStringLiteral("13700001|13700002|13700003"));
}

// The payment text is read as pairs of key and amount, and the result has one cell per key in the
// order of the keys, each ended by a tab. "33,20,11,100" gives 100 for 11, nothing for 22 and 20
// for 33. A second amount for the same key, an unknown key and a key without an amount are all
// dropped.
TEST(SplitPaymentColumnsTest, EachMethodTakesTheFirstAmountNamedForIt) {
    const QString keys = QStringLiteral("11|22|33");
    struct Case {
        const char *payment;
        const char *cells;
    };
    // In "1,11,22,3" the 11 stands in an amount's place, so it must not be taken for the key 11;
    // only 22 gets its 3. A search for the key anywhere in the text would get this wrong.
    for (const Case &k : {Case{"33,20,11,100", "100\t\t20\t"}, Case{"", "\t\t\t"}, Case{"22,5,22,7", "\t5\t\t"},
                          Case{"44,9", "\t\t\t"}, Case{"11", "\t\t\t"}, Case{"11,12.50", "12.50\t\t\t"},
                          Case{"1,11,22,3", "\t3\t\t"}}) {
        SCOPED_TRACE(k.payment);
        EXPECT_EQ(SplitPaymentColumns(QString::fromUtf8(k.payment), keys), QString::fromUtf8(k.cells));
    }
    // Without keys there are no cells, so not even a tab comes back.
    EXPECT_EQ(SplitPaymentColumns(QStringLiteral("11,5"), QString()), QString());
}

// Grouping works on neighbouring rows with the same full date: the date and the day's columns
// merge over them, and the subtotals go into the day's first row. The receipts land in rows 2 to 6
// and the totals in row 7, with 2026-05-02 taking rows 3 to 5.
TEST_F(ReceiptHistoryTest, DaysShareOneDateCellTheirSubtotalsAndTheirDepositByTheFullDate) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, ThreeMethods, SalesHistorySpec().layout);
    // Three receipts on 05-02 (two cash, one card), one on 05-03, and one
    // on 05-03 of the year before: the same "mm-dd" is another day.
    addReceipt(QStringLiteral("2025-05-03"), QStringLiteral("30"), {QStringLiteral("30")}, QStringLiteral("1"));
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("100"), {QStringLiteral("100")}, QStringLiteral("2"));
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("50.5"), {QStringLiteral("50.5")}, QStringLiteral("3"));
    // This receipt has 80 paid against 0 due, which keeps the two totals apart, and a "0" for
    // cash, which the grouping has to blank.
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("80"), {QStringLiteral("0"), QStringLiteral("80")},
               QStringLiteral("4"), QStringLiteral("0"));
    addReceipt(QStringLiteral("2026-05-03"), QStringLiteral("20"), {QString(), QString(), QStringLiteral("20")},
               QStringLiteral("5"));
    addTotals();
    const DailyDeposit may2{3000, 500};
    const DailyDeposit earlier{700, 40};
    // A null pointer means that the day has no deposit record, as for 2026-05-03, whose two
    // deposit cells then stay blank. The full date is the argument; by "05-03" alone that day
    // would get the 700 of the year before.
    const DepositLookup deposits = [&](const QString &date) -> const DailyDeposit * {
        if (date == u"2026-05-02")
            return &may2;
        return date == u"2025-05-03" ? &earlier : nullptr;
    };
    GroupSalesHistoryDays(receipts(), true, deposits, true);
    GridModel &g = receipts();
    // Columns 12..14 支付明细, 15..17 支付小计, 18 合计, 19 存款, 20 余额.
    EXPECT_EQ(g.text(2, 2), QStringLiteral("05-03"));
    EXPECT_EQ(g.text(3, 2), QStringLiteral("05-02"));
    EXPECT_EQ(g.text(4, 2), QString());
    EXPECT_EQ(g.text(5, 2), QString());
    EXPECT_EQ(g.mergedBlock(3, 2), QRect(2, 3, 1, 3));
    EXPECT_EQ(g.mergedBlock(2, 2), QRect(2, 2, 1, 1));
    // The slice covers columns 15 to 20 of the day's first row: cash 100 + 50.5 = 150.5, card 80,
    // no voucher, together 230.5, then deposit and balance.
    EXPECT_EQ(row(g, 3).mid(14, 6),
              (QStringList{QStringLiteral("150.5"), QStringLiteral("80"), QString(), QStringLiteral("230.5"),
                           QStringLiteral("3000"), QStringLiteral("500")}));
    EXPECT_EQ(g.text(4, 15), QString()) << "covered cells are emptied";
    EXPECT_EQ(g.text(5, 12), QString()) << "a \"0\" of a receipt is blanked";
    EXPECT_EQ(row(g, 2).mid(14, 6), (QStringList{QStringLiteral("30"), QString(), QString(), QStringLiteral("30"),
                                                 QStringLiteral("700"), QStringLiteral("40")}))
        << "the deposit of the earlier year's day";
    EXPECT_EQ(row(g, 6).mid(14, 6), (QStringList{QString(), QString(), QStringLiteral("20"), QStringLiteral("20"),
                                                 QString(), QString()}));
    // Totals: 数量 5, 成本 50, 应收 200.5 (a 0 among them), 实收 280.5.
    const QStringList totals = row(g, 7);
    // The discount of the totals row is worked out from the sums, 280.5 / 200.5 = 1.399, shown as
    // 1.40, and is not a sum or mean of the receipts' discounts.
    EXPECT_EQ(totals.mid(6, 5), (QStringList{QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("200.5"),
                                             QStringLiteral("1.40"), QStringLiteral("280.5")}));
    EXPECT_EQ(totals.mid(11, 3), (QStringList{QString(), QString(), QString()})) << "支付明细 stays empty";
    // Cash is 30 + 150.5 = 180.5 and the deposits are 700 + 3000 = 3700. The balances 40 and 500
    // are not added up, so the last cell stays empty.
    EXPECT_EQ(totals.mid(14, 6), (QStringList{QStringLiteral("180.5"), QStringLiteral("80"), QStringLiteral("20"),
                                              QStringLiteral("280.5"), QStringLiteral("3700"), QString()}));
}

TEST_F(ReceiptHistoryTest, TotalsKeepTheirCentsTheCostRightAndTheCashierLeavesDepositsAlone) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, {}, SalesHistorySpec().layout);
    // A single-precision sum could not hold 12345678.14, as a float carries only about seven
    // digits; the extra 0.01 would be lost.
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("12345678.13"), {}, QStringLiteral("1"));
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("0.01"), {}, QStringLiteral("2"));
    addTotals();
    const DailyDeposit d{3000, 500};
    // The lookup offers a deposit for every date, so the blank deposit cell below shows that the
    // last argument, false, keeps it out. The second argument, also false, withholds the cost
    // total.
    GroupSalesHistoryDays(receipts(), false, [&](const QString &) { return &d; }, false);
    GridModel &g = receipts();
    EXPECT_EQ(g.text(4, SalesReceiptColumn::Paid), QStringLiteral("12345678.14"));
    EXPECT_EQ(g.text(4, SalesReceiptColumn::Due), QStringLiteral("12345678.14"));
    EXPECT_EQ(g.text(4, SalesReceiptColumn::Discount), QStringLiteral("1.00"));
    EXPECT_EQ(g.text(4, SalesReceiptColumn::Cost), QString()) << "no cost without 14A";
    // There are no method columns here, so the day's total cannot be built from method amounts and
    // still has to match what was paid.
    EXPECT_EQ(g.text(2, g.cols() - 6), QStringLiteral("12345678.14"));
    EXPECT_EQ(g.text(2, g.cols() - 5), QString());
    EXPECT_EQ(g.text(4, g.cols() - 5), QStringLiteral("0")) << "the totals row keeps its 0";
}

// Lines find their receipt by key and take over its number in column 5 and its member in column 7;
// a line whose receipt is not in the grid keeps its own number and gets no member. Then repeated
// cells merge within a receipt, and dates merge across receipts of one day.
TEST_F(ReceiptHistoryTest, LinesTakeTheirReceiptsNumberAndMemberAndMergeWhatRepeats) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, ThreeMethods, SalesHistorySpec().layout);
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("10"), {}, QStringLiteral("70000001"));
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("10"), {}, QStringLiteral("70000003"));
    addTotals();
    addLine(QStringLiteral("70000001"), QStringLiteral("2026-05-02"), QStringLiteral("10:00"));
    addLine(QStringLiteral("70000001"), QStringLiteral("2026-05-02"), QStringLiteral("10:00"));
    addLine(QStringLiteral("70000001"), QStringLiteral("2026-05-02"), QStringLiteral("10:00"));
    // A receipt not listed (another cashier's), then one listed after it.
    addLine(QStringLiteral("70000002"), QStringLiteral("2026-05-02"), QStringLiteral("10:05"));
    // The lookup moves forward through the receipts, so the missing 70000002 must not use up the
    // rest of the list, or this line would go unmatched. Its date shows the same "05-02" as the
    // lines above but has another year in the tag.
    addLine(QStringLiteral("70000003"), QStringLiteral("2025-05-02"), QStringLiteral("10:09"));
    MergeHistoryLines(receipts(), lines(), CashierHistorySpec().fill.memberColumn,
                      CashierHistorySpec().fill.mergeLineDays);
    GridModel &l = lines();
    EXPECT_EQ(l.text(1, 5), QStringLiteral("X70000001"));
    EXPECT_EQ(l.text(3, 7), QStringLiteral("会员70000001"));
    EXPECT_EQ(l.text(4, 5), QStringLiteral("own70000002"));
    EXPECT_EQ(l.text(4, 7), QString());
    EXPECT_EQ(l.text(5, 5), QStringLiteral("X70000003")) << "found after a line that was not";
    // The employee in column 6 is the same on all five lines, yet the block ends at row 3: a merge
    // stops where the receipt changes, even if the text goes on.
    for (const int col : {4, 5, 6, 7})
        EXPECT_EQ(l.mergedBlock(2, col), QRect(col, 1, 1, 3));
    EXPECT_EQ(l.mergedBlock(4, 5), QRect(5, 4, 1, 1));
    EXPECT_EQ(l.mergedBlock(1, 3), QRect(3, 1, 1, 4)) << "one day";
    EXPECT_EQ(l.mergedBlock(5, 3), QRect(3, 5, 1, 1)) << "the same mm-dd a year before";
}

TEST_F(ReceiptHistoryTest, TheMemberHistoryTakesItsMemberColumnAndLeavesDatesUnmerged) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, {}, MemberHistorySpec().layout);
    GridModel &g = receipts();
    // The row is written by hand because addReceipt follows the sales layout, where the member is
    // in column 6 and not in 7. It is the last row but carries no mark colour, so it counts as a
    // receipt and not as totals.
    g.setRows(3);
    g.setText(2, 4, QStringLiteral("XS1"));
    g.setText(2, 7, QStringLiteral("王红"));
    g.setText(2, g.cols() - 2, QStringLiteral("5"));
    addLine(QStringLiteral("5"), QStringLiteral("2026-05-02"), QStringLiteral("10:00"));
    addLine(QStringLiteral("5"), QStringLiteral("2026-05-02"), QStringLiteral("10:00"));
    MergeHistoryLines(receipts(), lines(), MemberHistorySpec().fill.memberColumn,
                      MemberHistorySpec().fill.mergeLineDays);
    EXPECT_EQ(lines().text(2, 5), QStringLiteral("XS1"));
    EXPECT_EQ(lines().text(2, 7), QStringLiteral("王红"));
    // Both lines have the same day, so only the member history's own setting keeps the date cells
    // apart; the member cells of the same two lines do merge.
    EXPECT_EQ(lines().mergedBlock(1, 3), QRect(3, 1, 1, 1));
    EXPECT_EQ(lines().mergedBlock(1, 7), QRect(7, 1, 1, 2));
}

// The start is passed by reference and moves to the row that was found, so lines in receipt order
// are matched in one pass down the grid. A failed search returns 0 and leaves the start alone. The
// price is that a receipt above the start is no longer found, as key 7 shows.
TEST_F(ReceiptHistoryTest, FindingAReceiptAdvancesItsStartAndSkipsTheTotalsRow) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, {}, SalesHistorySpec().layout);
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("1"), {}, QStringLiteral("7"));
    addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("1"), {}, QStringLiteral("8"));
    addTotals();
    // The totals row gets a key on purpose, so that only its mark colour can keep it from
    // matching.
    receipts().setText(4, receipts().cols() - 2, QStringLiteral("9"));
    int start = 2;
    EXPECT_EQ(FindHistoryDocRow(receipts(), QStringLiteral("8"), start), 3);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(FindHistoryDocRow(receipts(), QStringLiteral("7"), start), 0) << "before the start";
    EXPECT_EQ(start, 3);
    EXPECT_EQ(FindHistoryDocRow(receipts(), QStringLiteral("9"), start), 0) << "the totals row is no receipt";
    receipts().setBackColour(4, 1, 4, receipts().cols() - 1, WhiteColour);
    EXPECT_EQ(FindHistoryDocRow(receipts(), QStringLiteral("9"), start), 4) << "without totals the last row counts";
}

// The sums go into the last row, and the discount is paid over due of those sums: 150 / 200 =
// 0.75. An empty cell counts as 0. With nothing due there is no division and the discount stays
// blank, as in the last case.
TEST_F(ReceiptHistoryTest, TheMemberTotalsAddInDoubleAndTheirDiscountFollows) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, {}, MemberHistorySpec().layout);
    struct Case {
        QStringList due, paid;
        QString dueTotal, paidTotal, discount;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("50")},
         {QStringLiteral("80"), QStringLiteral("40"), QStringLiteral("30")},
         QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("0.75")},
        {{QStringLiteral("12345000")}, {QStringLiteral("12345000")}, QStringLiteral("12345000"),
         QStringLiteral("12345000"), QStringLiteral("1.00")},
        {{QStringLiteral("12345678.13"), QStringLiteral("0.01")}, {QStringLiteral("1"), QString()},
         QStringLiteral("12345678.14"), QStringLiteral("1"), QStringLiteral("0.00")},
        {{QString()}, {QStringLiteral("5")}, QStringLiteral("0"), QStringLiteral("5"), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.dueTotal.toStdString());
        GridModel &g = receipts();
        // Going back to the two header rows drops the receipts and totals of the case before,
        // which would otherwise be summed again.
        g.setRows(2);
        for (int i = 0; i < k.due.size(); ++i) {
            const int r = g.rows();
            g.setRows(r + 1);
            // One or three receipts of 1.5 give 1.5 or 4.5, so the check for a decimal point below
            // really depends on the rounding.
            g.setText(r, MemberReceiptColumn::Quantity, QStringLiteral("1.5"));
            g.setText(r, MemberReceiptColumn::Due, k.due[i]);
            g.setText(r, MemberReceiptColumn::Paid, k.paid[i]);
        }
        g.setRows(g.rows() + 1);
        SumMemberHistory(g);
        const int t = g.rows() - 1;
        EXPECT_EQ(g.text(t, MemberReceiptColumn::Due), k.dueTotal);
        EXPECT_EQ(g.text(t, MemberReceiptColumn::Paid), k.paidTotal);
        EXPECT_EQ(g.text(t, MemberReceiptColumn::Discount), k.discount);
        EXPECT_FALSE(g.text(t, MemberReceiptColumn::Quantity).contains(u'.')) << "the quantity is rounded";
    }
}

// The clicks between the grids: 销售历史 with two days.
class ReceiptClickTest : public ReceiptHistoryTest {
protected:
    void SetUp() override {
        ReportLayoutContext c = context();
        LayoutReceiptHistoryWith(c, {}, SalesHistorySpec().layout);
        addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("1"), {}, QStringLiteral("7"));
        addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("1"), {}, QStringLiteral("8"));
        addReceipt(QStringLiteral("2026-05-02"), QStringLiteral("1"), {}, QStringLiteral("9"));
        addReceipt(QStringLiteral("2026-05-03"), QStringLiteral("1"), {}, QStringLiteral("10"));
        addTotals();
        // The grid is brought by hand to the state that grouping leaves: only the first receipt of
        // 2026-05-02 still shows its date. The lines are rows 1 to 5 with keys 7, 8, 8, 8, 10, so
        // receipt 9 in row 4 has none.
        receipts().setText(3, 2, QString());
        receipts().setText(4, 2, QString());
        for (const char *key : {"7", "8", "8", "8", "10"})
            addLine(QString::fromUtf8(key), key == std::string("10") ? QStringLiteral("2026-05-03")
                                                                        : QStringLiteral("2026-05-02"),
                    QStringLiteral("10:00"));
        lines().setActiveCell(5, 8);
    }
};

TEST_F(ReceiptClickTest, AReceiptBringsItsFirstLineADateCellItsDaysFirstLine) {
    struct Case {
        int row, col;
        int lineRow, lineCol;
    };
    for (const Case &k : {Case{3, 4, 2, 5}, Case{4, 2, 1, 3}, Case{5, 2, 5, 3}, Case{6, 2, 5, 3}, Case{6, 4, 0, 1},
                          Case{4, 4, 0, 1}, Case{1, 4, 0, 1}, Case{1, 2, 0, 1}}) {
        SCOPED_TRACE(k.row * 100 + k.col);
        // The cell is set anew for each case, since a click that changed nothing could otherwise
        // pass on the position left by the case before.
        lines().setActiveCell(5, 8);
        ReceiptGridClick(grids(), k.row, k.col);
        EXPECT_EQ(lines().activeRow(), k.lineRow);
        EXPECT_EQ(lines().activeCol(), k.lineCol);
    }
}

TEST_F(ReceiptClickTest, ALinePutsItsReceiptAtTheTop) {
    // A grid one receipt high, so that the receipt brought to the top shows as its top row.
    receipts().setGeometry(QRect(0, 0, 1000, receipts().rowHeight(0) + receipts().rowHeight(1)));
    lines().setActiveCell(3, 9);
    ReceiptLineClick(grids());
    EXPECT_EQ(receipts().activeRow(), 3);
    EXPECT_EQ(receipts().activeCol(), 4);
    EXPECT_EQ(receipts().topRow(), 3);
    // The receipts are moved to row 2 first, so that a click wrongly acted on would show as a
    // change.
    lines().setActiveCell(0, 3);
    receipts().setActiveCell(2, 4);
    ReceiptLineClick(grids());
    EXPECT_EQ(receipts().activeRow(), 2) << "the header row does nothing";
    // A line without any key above it: both grids back to their tops.
    lines().setText(1, 2, QString());
    lines().setActiveCell(1, 9);
    ReceiptLineClick(grids());
    EXPECT_EQ(receipts().activeRow(), 0);
    EXPECT_EQ(lines().activeRow(), 0);
}

} // namespace

#include "reportengine/receiptqueries.h"

namespace {

TEST_F(ReceiptHistoryTest, AReceiptsDiscountIsPaidOverDueAndAMemberOperationShows充值) {
    ReportLayoutContext c = context();
    LayoutReceiptHistoryWith(c, {}, SalesHistorySpec().layout);
    ReportRows rows;
    // DT, TM, KD, CS, DH, YG, KH, SL, CB, YS, SS, ZF, BZ, BR as the worker reads them.
    const auto receipt = [&rows](const char *kd, const char *kind, const char *due, const char *paid,
                                 const QString &remark = QString()) {
        rows.add({{QStringLiteral("2026-05-02"), QStringLiteral("10:00:00"), QString::fromUtf8(kd),
                   QString::fromUtf8(kind), QStringLiteral("D") + QString::fromUtf8(kd), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("2"), QString(), QString::fromUtf8(due),
                   QString::fromUtf8(paid), QString(), remark, QStringLiteral("0")}},
                 4);
    };
    receipt("1", "7", "0", "0");
    receipt("2", "7", "100", "85", QStringLiteral(" 换货\t第二次 "));
    receipt("3", "7", "-50", "-50");
    // Only this row has kind 9. Its quantity of 2 gives way to the word 充值, and the total is 2 + 2
    // + 2 = 6, while the count of receipts in the totals row still includes it.
    receipt("4", "9", "500", "500");
    fill(rows, SalesHistorySpec());
    GridModel &g = receipts();
    // Two header rows, four receipts and the totals row, which the fill appends itself.
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(g.text(2, SalesReceiptColumn::Discount), QStringLiteral("1.00"));
    EXPECT_EQ(g.text(3, SalesReceiptColumn::Discount), QStringLiteral("0.85"));
    EXPECT_EQ(g.text(4, SalesReceiptColumn::Discount), QStringLiteral("1.00"));
    EXPECT_EQ(g.text(5, SalesReceiptColumn::Quantity), QStringLiteral("充值"));
    EXPECT_EQ(g.text(3, g.cols() - 1), QStringLiteral("换货\t第二次")) << "a tab stays in its cell";
    // The cell shows the remark without its outer spaces, while the note keeps it exactly as it
    // was read.
    EXPECT_EQ(g.note(3, g.cols() - 1), QStringLiteral(" 换货\t第二次 "));
    EXPECT_EQ(g.note(2, g.cols() - 1), QString());
    EXPECT_EQ(g.text(6, SalesReceiptColumn::Number), QStringLiteral("4"));
    EXPECT_EQ(g.text(6, SalesReceiptColumn::Quantity), QStringLiteral("6")) << "充值 counts 0";
    EXPECT_TRUE(g.readOnly());
}

} // namespace
