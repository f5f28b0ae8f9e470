/*
 * Checks how the report definitions answer a filter or sort button, and how the document manager
 * treats the selected row of a history. The picker and sort tests look a definition up by its
 * screen id and compare the row found there with a literal, so a changed definition shows up as a
 * failed case. The refusal tests put a small grid together by hand, since they turn on the active
 * row and one column. The drop tests instead send made-up rows through the histories' own layout
 * and fill functions, so that DropDeletedDocument meets a totals row built the way the report
 * builds it.
 */
#include "core/notices.h"
#include "platform/gridmodel.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/tradehistories.h"
#include "reports/documentmanager.h"
#include "reports/reportdefinitions.h"

#include <array>
#include <gtest/gtest.h>
#include <tuple>

// The report definitions' pickers and sort rows, and the history rows the
// document manager takes.

namespace {

using FB = FilterButton;

// One expected answer of a toolbar button. An empty picker means the button opens none on that
// report. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct PickerCase {
    const char *name;
    ScreenId report;
    FilterButton button;
    std::optional<FilterPicker> picker;
};

// gtest finds this overload by the argument's type and prints the case's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const PickerCase &c, std::ostream *out) { *out << c.name; }

class ReportPickerTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(ReportPickerTest, EachReportOpensItsOwnPickerUnderItsViewRight) {
    const PickerCase &c = GetParam();
    const ReportDefinition *report = FindReportDefinition(c.report);
    // Both checks are fatal because the next line dereferences the definition and its toolbar.
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->toolbar.has_value());
    // Compares the whole optional: an expected nullopt passes only when no picker comes back, and
    // a present one must match as a FilterPicker, its right included.
    EXPECT_EQ(ReportPickerOf(*report->toolbar, c.button), c.picker);
}

// The braces fill the fields by position, with an empty staff pick in third place; the party list
// is set by name afterwards.
FilterPicker parties(PartyPick kind, PartyList list, const QString &right) {
    FilterPicker picker{PickerDialog::Parties, kind, {}, right};
    picker.partyList = list;
    return picker;
}
// Here the party kind is the empty field and the staff pick is set. rerun is passed on for the one
// report that expects it, attendance.
FilterPicker employees(const QString &right, bool rerun = false) {
    FilterPicker picker{PickerDialog::Employees, {}, StaffPick::Employee, right, false, rerun};
    picker.staffAnswers = true;
    return picker;
}

// The same button is tried on a report that has a picker for it and on one that has not: Member
// opens the members on the wholesale history and nothing on the purchase history. Products and
// Date are built from the dialog alone, so their other fields must still be at their defaults.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPickerTest,
    ::testing::Values(
        PickerCase{"SupplierOnPurchaseHistory", ScreenId::PurchaseHistory, FB::Supplier,
                   parties(PartyPick::Supplier, PartyList::Suppliers, RightPurchaseHistory)},
        PickerCase{"MemberOnWholesaleHistory", ScreenId::WholesaleHistory, FB::Member,
                   parties(PartyPick::Member, PartyList::Members, RightWholesaleHistory)},
        PickerCase{"MemberOnMemberHistory", ScreenId::MemberPurchaseHistory, FB::Member,
                   parties(PartyPick::Member, PartyList::Members, RightMemberPurchaseHistory)},
        PickerCase{"MemberElsewhere", ScreenId::PurchaseHistory, FB::Member, std::nullopt},
        PickerCase{"EmployeeOnCashierHistory", ScreenId::CashierHistory, FB::Employee, employees(RightCashierHistory)},
        PickerCase{"EmployeeOnAttendanceRunsItAgain", ScreenId::AttendanceHistory, FB::Employee,
                   employees(RightAttendanceHistory, true)},
        PickerCase{"ProductOnTrack", ScreenId::ProductTrack, FB::Product, FilterPicker{PickerDialog::Products}},
        PickerCase{"ProductElsewhere", ScreenId::SalesHistory, FB::Product, std::nullopt},
        PickerCase{"FromDateHeldToThisMonth", ScreenId::RetailRanking, FB::DateFrom, FilterPicker{PickerDialog::Date}}),
    [](const ::testing::TestParamInfo<PickerCase> &info) { return std::string(info.param.name); });

// What a picker answers follows its row: without takesPick() a party
// picker lists nobody and an employee picker answers nothing.
TEST(ReportPickerRowTest, APickerAnswersOnlyWhereItsRowTakesThePick) {
    // The list and the staff flag expected once the row takes the pick; without it each button
    // must give None and false.
    struct Case {
        ToolbarButton button;
        PartyList list;
        bool staffAnswers;
    };
    for (const Case &c : {Case{ToolbarButton::HY, PartyList::Members, false},
                          Case{ToolbarButton::GH, PartyList::Suppliers, false},
                          Case{ToolbarButton::YG, PartyList::None, true}}) {
        const ReportToolbarRow shows = ReportToolbarRow().withPicker(ReportPicker::Fixed, c.button, QString());
        // Made from a copy, so that shows stays a row without the pick and the two can be
        // compared.
        const ReportToolbarRow takes = ReportToolbarRow(shows).takesPick();
        const FilterButton button = *FilterButtonOf(c.button);
        const std::optional<FilterPicker> shown = ReportPickerOf(shows, button);
        const std::optional<FilterPicker> taken = ReportPickerOf(takes, button);
        // Both rows must open a picker. Taking the pick changes what the picker answers, not
        // whether it appears.
        ASSERT_TRUE(shown && taken);
        EXPECT_EQ(shown->partyList, PartyList::None);
        EXPECT_FALSE(shown->staffAnswers);
        EXPECT_EQ(taken->partyList, c.list);
        EXPECT_EQ(taken->staffAnswers, c.staffAnswers);
    }
}

TEST(ReportSortTest, EachReportSortsItsColumnsAndOthersNothing) {
    // Finds the sort row of a button. The loop runs to the end, so with two rows for one button
    // the later one would count; a button without a row gives nullopt.
    const auto request = [](ScreenId id, int button) {
        const ReportDefinition *report = FindReportDefinition(id);
        std::optional<SortRequest> found;
        for (const SortRow &row : report->sortRows)
            if (row.button == button)
                found = row.request;
        return found;
    };
    EXPECT_EQ(request(ScreenId::WholesaleRanking, 3)->right, RightSeeCost);
    // The right belongs to the sort row and not to the report: on this one screen button 1 asks
    // for RightSeeCost and button 3 for no right.
    EXPECT_EQ(request(ScreenId::StockValueStructure, 1)->right, RightSeeCost);
    EXPECT_TRUE(request(ScreenId::StockValueStructure, 3)->right.isEmpty());
    EXPECT_EQ(request(ScreenId::StockValueStructure, 5)->grid, SortGrid::Report2);
    EXPECT_TRUE(request(ScreenId::MemberRanking, 2)->ownRule);
    EXPECT_EQ(request(ScreenId::MemberRanking, 4)->column, 12);
    EXPECT_TRUE(request(ScreenId::MemberProductStats, 3)->countedSummary);
    EXPECT_EQ(request(ScreenId::UnsettledStats, 3)->column, 9);
    // SalesHistory has no sort row for button 1, so the optional stays empty and reads as false.
    EXPECT_FALSE(request(ScreenId::SalesHistory, 1));
}

// The shop text is put in row 3 alone, so it matters to the cases whose activeRow is 3. Row 0 is
// the header and row 5 the totals.
struct RowCase {
    const char *name;
    DocumentKind document;
    ManagerAction action;
    int activeRow;
    const char16_t *shop;
    const char16_t *refusal; // "" when the row is taken
};

void PrintTo(const RowCase &c, std::ostream *out) { *out << c.name; }

class DocumentRowTest : public ::testing::TestWithParam<RowCase> {};

// Four documents and the totals row; 店铺 is the column before the last.
TEST_P(DocumentRowTest, TakesOnlyADocumentRowOfThisShop) {
    const RowCase &c = GetParam();
    GridModel history;
    history.setCols(9);
    // Six rows are the header at 0, the documents at 1 to 4 and the totals at 5. With nine
    // columns, 0 to 8, the shop stands in column 7.
    history.setRows(6);
    for (int r = 1; r <= 4; ++r)
        history.setText(r, 7, QStringLiteral(" 本店 "));
    history.setText(3, 7, QString::fromUtf16(c.shop));
    history.setActiveCell(c.activeRow, 1);
    const std::optional<QString> refusal = DocumentRowRefusal(&history, c.document, c.action, QStringLiteral("本店"));
    // No refusal and an empty text compare equal here, which lets the table write a taken row as
    // "".
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf16(c.refusal));
}

using MD = DocumentKind;
using MA = ManagerAction;

// A purchase row of another shop is taken, while a wholesale row is refused with a text that names
// the action. For a missing selection the wholesale delete has its own text without blanks; the
// other cases share the spaced one.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocumentRowTest,
    ::testing::Values(
        RowCase{"PurchaseDocumentRow", MD::Purchase, MA::Delete, 3, u"别店", u""},
        RowCase{"PurchaseHeader", MD::Purchase, MA::Restore, 0, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"PurchaseTotalsRow", MD::Purchase, MA::Delete, 5, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"WholesaleDeleteTotalsRow", MD::Wholesale, MA::Delete, 5, u"本店", u"||请在上表选择一单记录"},
        RowCase{"WholesaleRestoreHeader", MD::Wholesale, MA::Restore, 0, u"本店", u"||请 在 上 表 选 择 一 单 记 录"},
        RowCase{"WholesaleOwnShopBlanksAside", MD::Wholesale, MA::Delete, 3, u"  本店", u""},
        RowCase{"WholesaleDeleteOtherShop", MD::Wholesale, MA::Delete, 3, u"二店", u"||本店不能删除其它店铺的单据"},
        RowCase{"WholesaleRestoreOtherShop", MD::Wholesale, MA::Restore, 3, u"二店", u"||本店不能还原其它店铺的单据"}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

// A null grid gets the same refusal as a header or totals row.
TEST(DocumentRowTest, NoHistoryGridIsNoRow) {
    EXPECT_EQ(DocumentRowRefusal(nullptr, MD::Purchase, MA::Delete, QStringLiteral("本店")),
              QStringLiteral("||请 在 上 表 选 择 一 单 记 录"));
}

} // namespace

namespace {

// A 批发历史 or 采购历史 of the given documents (key, then the figures
// of columns 11 and 13: 数量 and 吊牌金额 of a wholesale, 吊牌金额 and
// 采购金额 of a purchase) as the report's query fills it: the totals row
// under them, two lines of each document.
struct HistoryGrids {
    std::array<GridModel, 6> models;
    // Bound to elements of models, which is declared first and so is already constructed when
    // these references are set.
    GridModel &documents = models[0];
    GridModel &lines = models[1];
    // Lays the grids out, then fills them from rows held in memory, taking the wholesale or the
    // purchase functions by kind.
    HistoryGrids(DocumentKind kind, const QList<std::tuple<int, const char *, const char *>> &docs) {
        ReportGrids grids;
        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        const bool wholesale = kind == DocumentKind::Wholesale;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        if (wholesale)
            LayoutWholesaleHistory(area);
        else
            LayoutPurchaseHistory(area);
        ReportRows rows;
        for (const auto &[key, first, second] : docs) {
            // Starts with Count empty strings, so a field not set below reaches the fill as blank.
            QStringList doc(TradeDocField::Count);
            doc[TradeDocField::Document] = QString::number(key);
            // The two figures change meaning with the kind: "3" and "120.5" are quantity and tag
            // amount of a wholesale, "99" and "45.5" tag amount and amount of a purchase.
            doc[wholesale ? TradeDocField::Quantity : TradeDocField::TagAmount] = QString::fromLatin1(first);
            doc[wholesale ? TradeDocField::TagAmount : TradeDocField::Amount] = QString::fromLatin1(second);
            rows.add({doc}, 1);
            QStringList line(TradeLineField::Count);
            line[TradeLineField::Document] = QString::number(key);
            // The same line goes in twice, so a drop that removed just the first match would leave
            // one behind.
            rows.add({line}, 2);
            rows.add({line}, 2);
        }
        const ReportDefinition definition;
        const ReportFilter filter;
        ReportState state;
        // Notices are swallowed: the fill gets a callable that does nothing.
        const NoticeSink sink{[](int, const QString &) {}, {}};
        const ReportContext context{definition, filter, grids, state, sink};
        if (wholesale)
            FillWholesaleHistory(context, rows);
        else
            FillPurchaseHistory(context, rows);
    }
    // The document keys down a grid: column 4 of the documents, 2 of the lines.
    static QString keys(const GridModel &grid, int column) {
        QStringList k;
        // Starts below the header but includes a totals row, whose blank key leaves a trailing
        // blank in the joined text.
        for (int r = 1; r < grid.rows(); ++r)
            k << grid.text(r, column);
        return k.join(u' ');
    }
};

TEST(DropDeletedDocumentTest, TheRowsLeaveAndTheTotalsAreSummedAgain) {
    HistoryGrids two(DocumentKind::Wholesale, {{11000001, "3", "120.5"}, {11000002, "2", "80.25"}});
    // Header, two documents and totals.
    ASSERT_EQ(two.documents.rows(), 4);
    ASSERT_EQ(HistoryGrids::keys(two.lines, 2), QStringLiteral("11000001 11000001 11000002 11000002"));
    // The document goes by its row, here 1, and its lines by the key.
    DropDeletedDocument(two.documents, two.lines, DocumentKind::Wholesale, 1, 11000001);
    EXPECT_EQ(HistoryGrids::keys(two.documents, 4), QStringLiteral("11000002 "));
    // The quantity total falls from 3 + 2 = 5 to 2, and the tag amount from 200.75 to 80.25.
    EXPECT_EQ(two.documents.text(2, 11), QStringLiteral("2"));
    EXPECT_EQ(two.documents.text(2, 13), QStringLiteral("80.25"));
    EXPECT_TRUE(IsSummaryRow(two.documents, 2)) << "the totals row stays under the documents";
    EXPECT_EQ(HistoryGrids::keys(two.lines, 2), QStringLiteral("11000002 11000002"));

    // The last wholesale document: its totals row stays, at 0.
    DropDeletedDocument(two.documents, two.lines, DocumentKind::Wholesale, 1, 11000002);
    EXPECT_EQ(two.documents.rows(), 2);
    EXPECT_EQ(two.documents.text(1, 11), QStringLiteral("0"));
    EXPECT_EQ(two.documents.text(1, 13), QStringLiteral("0"));
    EXPECT_EQ(two.documents.text(1, 15), QStringLiteral("0"));
    // This column does not fall to 0 with its neighbours: with no document left it reads 1.00.
    EXPECT_EQ(two.documents.text(1, 14), QStringLiteral("1.00"));
    EXPECT_EQ(two.documents.text(1, 1), QStringLiteral("0")) << "no document counted";
    EXPECT_EQ(two.lines.rows(), 1);

    // The last purchase document: only the header rows stay.
    HistoryGrids one(DocumentKind::Purchase, {{11000003, "99", "45.5"}});
    // Unlike the wholesale above, the totals row goes together with the last purchase.
    DropDeletedDocument(one.documents, one.lines, DocumentKind::Purchase, 1, 11000003);
    EXPECT_EQ(one.documents.rows(), 1);
    EXPECT_EQ(one.lines.rows(), 1);

    // Not a document row (the totals): nothing moves.
    HistoryGrids kept(DocumentKind::Purchase, {{11000004, "1", "1"}});
    // With one document the totals stand at row 2. The key passed does exist, yet its two lines
    // stay as well, so the row decides whether anything is dropped.
    DropDeletedDocument(kept.documents, kept.lines, DocumentKind::Purchase, 2, 11000004);
    EXPECT_EQ(kept.documents.rows(), 3);
    EXPECT_EQ(kept.lines.rows(), 3);
}

} // namespace
