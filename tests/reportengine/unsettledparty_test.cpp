/*
 * These tests click rows of the unsettled report's party grid and check the documents that the
 * click lists in the second grid. The handler takes kind, key and days from the clicked row, so
 * the party rows are written by hand and the query that normally fills them plays no part. The
 * kind must also be one that the operator's rights admit, or the list stays empty. The database,
 * the layout and the party rows have to be in place before a click, in that order. Operator and
 * rights reader are shared by the process and are put back after each test.
 */
#include "core/notices.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/settlements.h"
#include "reportengine/unsettledparty.h"
#include "tests/reportengine/boundparams.h"
#include "tests/staff/stafffixture.h"

#include <array>
#include <gtest/gtest.h>

namespace {

namespace U = UnsettledColumn;
namespace D = UnsettledDocumentColumn;

// A sundry payment is looked up by its sundry kind in KS, wholesale and purchase by their party in
// KH. A retail sale or a member account has neither kind of row in this report and gives no
// statement.
TEST(UnsettledPartyStatementTest, TheKindPicksTheKeyColumnAndEveryValueIsBound) {
    // Quotes in the day would change the condition if the text were pasted into the SQL. It has to
    // turn up unchanged among the values, with the statement holding nothing but marks.
    const QString from = QStringLiteral("2026-01-01' OR '1'='1");
    struct Case {
        DocumentKind kind;
        QString keyColumn; // empty: no statement
    };
    for (const Case &k : {Case{DocumentKind::Wholesale, "KH"}, Case{DocumentKind::Purchase, "KH"},
                          Case{DocumentKind::SundryPayment, "KS"}, Case{DocumentKind::RetailSale, {}},
                          Case{DocumentKind::MemberAccount, {}}}) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        const std::optional<HistoryStatement> s = UnsettledPartyStatement(k.kind, 20000901, from, "2026-12-31");
        ASSERT_EQ(s.has_value(), !k.keyColumn.isEmpty());
        if (!s)
            continue;
        EXPECT_EQ(s->sql, "SELECT DT,DH,FS,SS,SD,WS,BZ FROM CGLS WHERE CS=? AND " + k.keyColumn +
                              "=? AND FS<=2 AND DT>=? AND DT<=? ORDER BY DT");
        // The values follow the marks: the kind, whose enum number is what CS stores, then the
        // key, then the two days.
        EXPECT_EQ(paramsText(s->params),
                  QString::number(static_cast<int>(k.kind)) + ",20000901," + from + ",2026-12-31");
    }
}

constexpr std::int64_t Party = 20000901;
constexpr std::int64_t OtherParty = 20000902;
constexpr std::int64_t HostileParty = 20000903;
constexpr std::int64_t Fares = 40000001; // a sundry kind
constexpr std::int64_t Rent = 40000002;
constexpr std::int64_t Clerk = 10000005;

// Long enough that a limit on the length of a remark, in the read or in the cell, would show.
const QString LongRemark = QString(10000, u'长');

// Open and settled documents of one party as a wholesale customer and a
// supplier, of two sundry kinds, and of a party with hostile remarks;
// 未结算统计's two grids laid out by its layout, GridBG1 filled
// by hand as its query fills it: a row per party and kind, then the totals.
class UnsettledPartyTest : public StaffFixture {
protected:
    // The fixture's own SetUp goes first, as the statements below need its database. The documents
    // around party 20000901 differ from the listed ones in one respect each, such as the day, the
    // party, the kind or FS, so that a lost condition brings an extra row.
    void SetUp() override {
        StaffFixture::SetUp();
        sql(QStringLiteral("DELETE FROM CGLS"));
        // (kind, party, sundry kind, day, number, FS, SS, SD, WS, remark)
        document(5, Party, 0, "2026-03-01", "P0301", 1, 1000, 400, 600, SqlValue(QStringLiteral("  首批  ")));
        document(5, Party, 0, "2026-04-10", "P0410", 1, 250.5, 250.5, 0, SqlValue()); // settled, in range
        document(5, Party, 0, "2026-05-20", "P0520", 2, 80, 0, 80, SqlValue(QStringLiteral("退货")));
        document(5, Party, 0, "2026-04-15", "P0415", 0, 10, 0, 10, SqlValue());
        document(5, Party, 0, "2026-04-01", "S0401", 3, 400, 0, 0, SqlValue()); // a settlement record
        document(5, Party, 0, "2026-02-28", "P0228", 1, 5, 0, 5, SqlValue());   // before the oldest day
        document(5, Party, 0, "2026-06-01", "P0601", 1, 5, 0, 5, SqlValue());   // after the newest day
        document(5, OtherParty, 0, "2026-03-15", "Q0315", 1, 7, 0, 7, SqlValue());
        document(7, Party, 0, "2026-03-16", "R0316", 1, 9, 0, 9, SqlValue()); // a retail sale
        document(6, Party, 0, "2026-03-05", "C0305", 2, 500, 100, 400, SqlValue());
        document(8, 0, Fares, "2026-03-03", "Z0303", 2, 120, 0, 120, SqlValue(QStringLiteral("车费")));
        document(8, 0, Rent, "2026-03-04", "Z0304", 2, 3000, 0, 3000, SqlValue());
        document(5, HostileParty, 0, "2026-07-01", "H0701", 1, 1, 0, 1,
                 SqlValue(QStringLiteral("\t 第一行\r\n第二行'; DROP TABLE CGLS;--\t\r\n ")));
        document(5, HostileParty, 0, "2026-07-02", "H0702", 1, 1, 0, 1, SqlValue(LongRemark));
        CloseDB();

        for (std::size_t i = 0; i < models.size(); ++i)
            grids.grids[i] = &models[i];
        // The definition is copied into the fixture, so it stays usable after the loop over the
        // report list has ended.
        for (const ReportDefinition &d : SettlementReports())
            if (d.id == ScreenId::UnsettledStats)
                definition = d;
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        // The layout leaves the header row in place, so the first party row becomes row 1. That
        // row's oldest day has a blank before it and an age behind it, as the report shows it. The
        // click has to find the day 2026-03-01 in that text, or the lower bound would be wrong.
        definition.layout(context(), area);
        // (oldest, newest, kind, key)
        partyRow(" 2026-03-01 (290天)", "2026-05-20", 5, Party);
        partyRow("2026-03-05", "2026-03-05", 6, Party);
        partyRow("2026-03-01", "2026-03-31", 8, Fares);
        partyRow("2026-07-01", "2026-07-02", 5, HostileParty);
        partyRow("", "", 0, 0); // the totals row
        parties().setBackColour(5, 1, 5, parties().cols() - 1, MarkColour);
    }
    // Without this a later test would go on as the clerk with the rights of the last case.
    void TearDown() override {
        EditStartup().OperatorId = AdministratorId;
        SetOperatorRightsReader({});
    }

    // Party and sundry kind go to KH and KS, and the one that a kind does not use is passed as 0.
    // The remark is bound like the rest, so quotes and line breaks reach the table unchanged.
    static void document(int kind, std::int64_t party, std::int64_t sundry, const char *day, const char *number,
                         int direction, double due, double settled, double open, const SqlValue &remark) {
        sql(QStringLiteral("INSERT INTO CGLS (BR,CS,KH,KS,DT,DH,FS,SS,SD,WS,BZ) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
            {whole(SeedShop), whole(kind), whole(party), whole(sundry), QString::fromUtf8(day),
             QString::fromUtf8(number), whole(direction), SqlValue(due), SqlValue(settled), SqlValue(open), remark});
    }
    void partyRow(const char *oldest, const char *newest, int kind, std::int64_t key) {
        // The count before the grid grows is the new row's index, and the row must exist before
        // its cells are set. The kind is stored as the cell's tag and not as text, so the tag is
        // where the click finds it.
        const int r = parties().rows();
        parties().setRows(r + 1);
        parties().setText(r, U::Number, QString::number(r));
        parties().setText(r, U::Oldest, QString::fromUtf8(oldest));
        parties().setText(r, U::Newest, QString::fromUtf8(newest));
        parties().setTag(r, U::Kind, QString::number(kind));
        parties().setText(r, U::Key, QString::number(key));
    }
    // The operator: a clerk holding these rights.
    static void holding(const QString &rights) {
        EditStartup().OperatorId = Clerk;
        // The rights are captured by value because the reader is still called after this method
        // has returned. An operator other than the clerk gets no rights from it.
        SetOperatorRightsReader([rights](std::int64_t id) { return id == Clerk ? rights : QString(); });
    }
    void click(int row) {
        // The clicked cell is made the active one before the handler runs, so both the grid and
        // the handler's arguments name the same row.
        parties().setActiveCell(row, U::Party);
        definition.click(ReportClickSource::GridBG1)(context(), row, U::Party);
    }
    // Rows 1 on, columns 1 to 8 joined by "|".
    QStringList shown() const {
        QStringList out;
        // Read from the array directly, because documents() is not const.
        const GridModel &g = models[1];
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = D::Number; c <= D::Remark; ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    ReportContext context() { return {definition, filter, grids, state, sink}; }
    GridModel &parties() { return models[0]; }
    GridModel &documents() { return models[1]; }

    std::array<GridModel, 6> models;
    ReportGrids grids;
    ReportFilter filter;
    ReportState state;
    ReportDefinition definition;
    const NoticeSink sink{[](int, const QString &) {}, {}};
};

// The kinds come in a fixed order, wholesale, purchase, sundry payment, whatever the order of the
// rights: "25C,25D,25E" starts with the sundry right and still ends with that kind. The rights 560
// to 562 add no kind.
TEST_F(UnsettledPartyTest, TheKindsFollowTheSettlingRights) {
    using K = DocumentKind;
    struct Case {
        QString rights;
        std::vector<DocumentKind> kinds;
    };
    for (const Case &k : {Case{"", {}}, Case{"25D", {K::Wholesale}}, Case{"25E", {K::Purchase}},
                          Case{"25C", {K::SundryPayment}}, Case{"25E,560,561,562", {K::Purchase}},
                          Case{"25C,25D,25E", {K::Wholesale, K::Purchase, K::SundryPayment}}}) {
        SCOPED_TRACE(k.rights.toStdString());
        holding(k.rights);
        EXPECT_EQ(UnsettledKinds(), k.kinds);
    }
    // The reader of the last case is still set and answers this id with no rights, so the three
    // kinds come from being the administrator.
    EditStartup().OperatorId = AdministratorId;
    EXPECT_EQ(UnsettledKinds(), (std::vector<DocumentKind>{K::Wholesale, K::Purchase, K::SundryPayment}));
}

// Both days are included, and P0410 is listed although nothing is open on it. S0401 stays out
// because its FS is 3, P0228 and P0601 because of their days. FS 1 reads 收款 and 2 reads 付款, while
// 0 leaves the column empty. Row 2 has the same key as row 1 but kind 6, so it finds only C0305.
TEST_F(UnsettledPartyTest, APartyRowListsItsDocumentsOfTheKindBetweenItsDaysSettledOrNot) {
    holding(QStringLiteral("25C,25D,25E"));
    struct Case {
        int row;
        QStringList rows;
    };
    for (const Case &k : {
             Case{1,
                  {"1|2026-03-01|P0301|收款|1000|400|600|首批", "2|2026-04-10|P0410|收款|250.5|250.5|0|",
                   "3|2026-04-15|P0415||10|0|10|", "4|2026-05-20|P0520|付款|80|0|80|退货"}},
             Case{2, {"1|2026-03-05|C0305|付款|500|100|400|"}},
             Case{3, {"1|2026-03-03|Z0303|付款|120|0|120|车费"}},
         }) {
        SCOPED_TRACE(k.row);
        click(k.row);
        EXPECT_EQ(shown(), k.rows);
    }
}

TEST_F(UnsettledPartyTest, ReceivablesShowBluePayablesMagentaOthersTheGridsColour) {
    holding(QStringLiteral("25D"));
    click(1);
    // The header and four documents. The rows checked below have FS 1, 0 and 2 in that order, and
    // the colour goes on the three amount columns alone.
    ASSERT_EQ(documents().rows(), 5);
    const QColor plain = documents().defaultForeColour();
    for (const int col : {D::Due, D::Settled, D::Open}) {
        SCOPED_TRACE(col);
        EXPECT_EQ(documents().foreColour(1, col), BlueColour);
        EXPECT_EQ(documents().foreColour(3, col), plain) << "FS 0";
        EXPECT_EQ(documents().foreColour(4, col), MagentaColour);
    }
    EXPECT_EQ(documents().foreColour(4, D::Day), plain);
    EXPECT_EQ(documents().foreColour(4, D::Remark), plain);
}

// A refused kind must still empty the list. The grid is given two stale rows before each click, so
// a count of 0 means that the click removed them and not that there was nothing to remove.
TEST_F(UnsettledPartyTest, AKindTheRightsDoNotAdmitListsNothing) {
    struct Case {
        QString rights;
        std::array<int, 3> listed; // documents of rows 1, 2 and 3
    };
    for (const Case &k : {Case{"25D", {4, 0, 0}}, Case{"25E", {0, 1, 0}}, Case{"25C", {0, 0, 1}},
                          Case{"560,561,562", {0, 0, 0}}}) {
        SCOPED_TRACE(k.rights.toStdString());
        holding(k.rights);
        for (int row = 1; row <= 3; ++row) {
            documents().setRows(3); // what an earlier click left
            click(row);
            EXPECT_EQ(documents().rows() - 1, k.listed[static_cast<std::size_t>(row - 1)]) << row;
        }
    }
}

TEST_F(UnsettledPartyTest, TheHeaderAndTheTotalsRowOnlyEmptyTheDocuments) {
    holding(QStringLiteral("25D"));
    // Row 0 is the header and row 5 the totals. A click on row 1 goes first each time, so that
    // there are four documents to clear.
    for (const int row : {0, 5}) {
        SCOPED_TRACE(row);
        click(1);
        ASSERT_EQ(documents().rows(), 5);
        click(row);
        EXPECT_EQ(documents().rows(), 1);
        EXPECT_EQ(documents().text(0, D::Remark), QStringLiteral("备注"));
    }
    // The header, four party rows and the totals: the clicks leave the party grid as it was.
    EXPECT_EQ(parties().rows(), 6);
}

// Blanks, tabs and line breaks go from both ends, but the break between the two lines stays, as do
// the quote and the semicolons.
TEST_F(UnsettledPartyTest, RemarksShowTrimmedAndWholeAsTheHistoriesShowThem) {
    holding(QStringLiteral("25D"));
    click(4);
    ASSERT_EQ(documents().rows(), 3);
    EXPECT_EQ(documents().text(1, D::Remark), QStringLiteral("第一行\r\n第二行'; DROP TABLE CGLS;--"));
    EXPECT_EQ(documents().text(2, D::Remark), LongRemark);
    EXPECT_EQ(documents().text(2, D::Open), "1");
}

} // namespace
