/*
 * Tests the track of one product variant through a shop's stock, from the picked tag to the filled
 * grid. A tag is split into three keys, the keys are bound into a statement, and the lines read
 * become rows with a kind, a signed change and a remark, which the fill numbers, names and
 * colours. The first tests check the rules for moves, tags and SQL without any stock lines; the
 * fixture then reads and fills over a small SQLite file. The last test goes through
 * QueryProductTrack and sets the shared operator id for that, which it puts back at its end.
 */
#include "core/notices.h"
#include "core/rights.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "reportengine/producttrack.h"
#include "reportengine/reportlayouts.h"
#include "tests/reportengine/boundparams.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// Three keys of eight digits run together: 30000001, 11600001 and 11700001, which the statement
// binds to K1, GG and XH.
const QString Variant = QStringLiteral("300000011160000111700001");

// Kind 1 keeps the sign of the quantity, while 2 is written as plus and 3 as minus whatever the
// sign. Kinds 5 and 7 turn the sign round, so a returned -2 reads +2, and they are listed only
// with CR above 0. Kind 6 is not listed, even with CR 1. The other kinds tried are listed with an
// empty name and the change 0, whatever their quantity.
TEST(ProductTrackMoveTest, EachKindQuantityAndImmediateFlagGivesItsTextChangeAndListing) {
    struct Case {
        double cs, cr, sl;
        const char *kind;
        const char *change;
        bool listed;
    };
    const Case cases[] = {
        {1, 0, 3, "盘点", "+3", true},     {1, 0, -3, "盘点", "-3", true},   {1, 0, 0, "盘点", "0", true},
        {1, 0, 2.5, "盘点", "+2.5", true}, {2, 0, 4, "入库", "+4", true},    {2, 0, -4, "入库", "+4", true},
        {2, 0, 0, "入库", "0", true},      {3, 0, 4, "出库", "-4", true},    {3, 0, -4, "出库", "-4", true},
        {3, 0, 0, "出库", "0", true},      {5, 1, 2, "批发", "-2", true},    {5, 1, -2, "批发", "+2", true},
        {5, 1, 0, "批发", "0", true},      {5, 0, 2, "批发", "", false},     {5, -1, 2, "批发", "", false},
        {7, 1, 2, "零售", "-2", true},     {7, 2, -2, "零售", "+2", true},   {7, 1, 0, "零售", "0", true},
        {7, 0, -2, "零售", "", false},     {6, 1, 5, "", "", false},         {6, 0, 0, "", "", false},
        {4, 1, 7, "", "0", true},          {0, 0, 0, "", "0", true},         {8, 0, -1, "", "0", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "CS " << k.cs << " CR " << k.cr << " SL " << k.sl);
        const TrackedMove move = TrackedMoveOf(k.cs, k.cr, k.sl);
        EXPECT_EQ(move.kind, QString::fromUtf8(k.kind));
        EXPECT_EQ(move.change, QString::fromUtf8(k.change));
        EXPECT_EQ(move.listed, k.listed);
    }
}

// A tag counts only with its full 24 digits. Two whole keys followed by a single 0 make 17, and
// dropping the last digit of a good tag makes 23; both give no variant instead of a partly filled
// one.
TEST(ProductTrackPickTest, OnlyThreeWholeKeysMakeAVariant) {
    EXPECT_EQ(TrackedVariantOf(Variant), (TrackedVariant{30000001, 11600001, 11700001}));
    // The picker writes a size or colour without a code key as 0: too short.
    for (const QString &tag : {QString(), QStringLiteral("0"), QStringLiteral("30000001116000010"),
                               Variant.left(23)})
        EXPECT_FALSE(TrackedVariantOf(tag)) << tag.toStdString();

    // A picked variant tag wins over the product key. Only while there is none does the text of
    // the key stand in for it.
    ReportFilter filter;
    filter.pick.key = 30000001;
    EXPECT_EQ(ProductTrackTag(filter), QStringLiteral("30000001"));
    filter.pickTag = Variant;
    EXPECT_EQ(ProductTrackTag(filter), Variant);
}

// TrackedVariantOf gives no value for a short tag, so a question without a variant can be built
// here too.
ProductTrackAsk ask(std::int64_t shop, const QString &tag = Variant, bool allowed = true) {
    return {{allowed, shop, QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")}, TrackedVariantOf(tag)};
}

// Shop 0 is bound like another shop key. The product ranking differs here, since it takes 0 for
// all shops.
TEST(ProductTrackStatementTest, EveryValueIsBoundAndShopZeroIsAShopNotAll) {
    for (const std::int64_t shop : {std::int64_t{0}, std::int64_t{11000000}}) {
        const std::optional<HistoryStatement> s = ProductTrackStatement(ask(shop));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->sql.contains(QStringLiteral("WHERE K.BR=? AND K.RQ>=? AND K.RQ<=? AND K.K1=? AND K.GG=? AND "
                                                   "K.XH=? ORDER BY K.RQ,K.TM,K.KD,K.KK")));
        EXPECT_EQ(paramsText(s->params),
                  QString::number(shop) + QStringLiteral(",2026-05-01,2026-05-31,30000001,11600001,11700001"));
    }
    // A missing right and a missing variant both give no statement at all, and not one that would
    // merely find nothing.
    EXPECT_FALSE(ProductTrackStatement(ask(11000000, Variant, false)));
    EXPECT_FALSE(ProductTrackStatement(ask(11000000, QStringLiteral("0"))));
}

// Checks the plan over the empty working schema, so the choice of index rests on the schema and
// not on collected statistics.
TEST(ProductTrackStatementTest, TheLinesAndEachRemarkAreSearchedByIndex) {
    QTemporaryDir dir;
    SqliteDatabase db;
    db.open(dir.filePath(QStringLiteral("plan.db")), SqliteDatabase::OpenMode::Create);
    db.executeScript(WorkingSchemaSql());
    const HistoryStatement s = *ProductTrackStatement(ask(11000000));
    QString plan;
    db.forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params, [&plan](const SqlRow &row) {
        const QByteArrayView detail = row.utf8(3);
        plan += QString::fromUtf8(detail.data(), detail.size()) + u'\n';
    });
    SCOPED_TRACE(plan.toStdString());
    // SCAN would mean reading a table or index from end to end, for the lines or once more for the
    // remark of each line.
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN")));
    // SQLite names a separate sorting step this way. Its absence means that the index already
    // delivers the lines in the order of ORDER BY, so changing either the index or the order can
    // break this.
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE")));
    // K is the alias of the stock lines and C that of the document headers with the remarks.
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH K USING")));
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH C USING")));
}

// The worker and the fill over a small database: one variant's lines in
// two shops (one of them key 0), other variants and days around them.
class ProductTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("track.db")), SqliteDatabase::OpenMode::Create);
        db.executeScript(WorkingSchemaSql());
        // YC, SL and XC hold the stock before, the quantity and the stock after, such as 10, 2 and
        // 8 for sale LS1. Documents 504 (CR 0), 505 (kind 6), 508 (June), 509 (another XH), 510
        // and 511 (other shops) must stay out of shop 11's track. Document 507 has a kind without
        // a name and Null figures. The headers of 502 and 503 carry numbers that differ from those
        // of their lines.
        db.executeScript(QStringLiteral(
            "INSERT INTO KCLS (BR,RQ,TM,KD,KK,DH,OP,CS,CR,K1,GG,XH,YC,SL,XC) VALUES "
            // Inserted out of order: the day, time, document and KK order them.
            "(11,'2026-05-02','09:00:00',502,2,'PD2',10000000,1,0,30000001,11600001,11700001,9,0,9),"
            "(11,'2026-05-02','09:00:00',503,1,'CK3',7,3,0,30000001,11600001,11700001,9,1,8),"
            "(11,'2026-05-02','09:00:00',502,1,'PD2',10000000,1,0,30000001,11600001,11700001,9,-2,7),"
            "(11,'2026-05-01','10:00:00',501,1,'LS1',7,7,1,30000001,11600001,11700001,10,2,8),"
            "(11,'2026-05-01','08:00:00',500,1,'RK0',7,2,0,30000001,11600001,11700001,0,10,10),"
            "(11,'2026-05-01','11:00:00',504,1,'LS4',7,7,0,30000001,11600001,11700001,8,1,7),"
            "(11,'2026-05-01','11:00:00',505,1,'CG5',7,6,1,30000001,11600001,11700001,8,5,13),"
            "(11,'2026-05-02','12:00:00',506,1,'RK6',7,2,0,30000001,11600001,11700001,8,-4,4),"
            "(11,'2026-05-02','13:00:00',507,1,NULL,7,9,0,30000001,11600001,11700001,NULL,NULL,NULL),"
            "(11,'2026-06-01','08:00:00',508,1,'RK8',7,2,0,30000001,11600001,11700001,4,1,5),"
            "(11,'2026-05-02','08:00:00',509,1,'RK9',7,2,0,30000001,11600001,11700002,0,1,1),"
            "(12,'2026-05-02','08:00:00',510,1,'RKA',7,2,0,30000001,11600001,11700001,0,1,1),"
            "(0,'2026-05-02','08:00:00',511,1,'RKB',7,2,0,30000001,11600001,11700001,0,3,3);"
            "INSERT INTO CGLS (BR,DT,KD,DH,BZ) VALUES "
            "(11,'2026-05-01',500,'RK0','首批'),(11,'2026-05-01',500,'RK0','补记'),"
            "(11,'2026-05-01',501,'LS1',NULL),(11,'2026-05-01',501,'LS1','后来的'),"
            "(11,'2026-05-02',502,'CK3','别的单号'),(11,'2026-05-02',503,'XX','别的单'),"
            "(0,'2026-05-02',511,'RKB','零号店');"));
    }
    // Works out the expected remark by a plain query of its own. The flag is needed because the
    // first header counts even when its remark is Null: a test for an empty remark would wrongly
    // go on to the second header of LS1.
    QString lookedUpRemark(const QString &number, const QString &key) {
        QString remark;
        bool first = true;
        db.forEachRow(QStringLiteral("SELECT BZ FROM CGLS WHERE DH=? AND KD=? ORDER BY ID"),
                      {number, BoundWhole(key.toLongLong())}, [&](const SqlRow &r) {
                          if (first)
                              remark = StoredValueText(r, 0);
                          first = false;
                      });
        return remark;
    }
    std::vector<ReportRow> read(std::int64_t shop) { return ReadProductTrack(ask(shop), db).rows(1); }
    // QStringList::value returns an empty string for an index out of range, so a short row fails a
    // comparison and does not stop the run.
    static QString field(const ReportRow &row, int f) { return row.cells.value(f); }

    // GridBG1 laid out as the report opens, then filled.
    void fill(const ReportRows &rows) {
        ReportLayoutContext area;
        for (std::size_t i = 0; i < models.size(); ++i)
            area.grids.grids[i] = &models[i];
        area.width = 15000;
        area.height = 6000;
        LayoutProductTrack(area);
        const ReportDefinition definition;
        const ReportFilter filter;
        ReportState state;
        // Notices are stored as the kind, a space and the text, and pile up from one fill to the
        // next until a test clears them.
        const NoticeSink sink{[this](int kind, const QString &text) { notices << QString::number(kind) + u' ' + text; },
                              {}};
        const ReportContext c{definition, filter, area.grids, state, sink};
        FillProductTrack(c, rows);
    }
    GridModel &grid() { return models[0]; }

    QTemporaryDir dir;
    SqliteDatabase db;
    std::array<GridModel, 6> models;
    QStringList notices;
};

TEST_F(ProductTrackTest, TheShopsMovingLinesComeByDayTimeDocumentAndKK) {
    // RK0 comes first although it was inserted fifth. The two PD2 lines share day, time and
    // document, so KK alone puts -2 before the line with quantity 0. That line's change is an
    // empty cell, not a 0, and the two slashes at the end are document 507, which has no number,
    // kind or change.
    const std::vector<ReportRow> rows = read(11);
    QStringList order;
    for (const ReportRow &r : rows)
        order << field(r, TrackField::DocNumber) + u'/' + field(r, TrackField::Kind) + u'/' +
                     field(r, TrackField::Change);
    // No purchase, no sale without the immediate movement; no other variant, shop or day.
    EXPECT_EQ(order.join(u' '), QStringLiteral("RK0/入库/+10 LS1/零售/-2 PD2/盘点/-2 PD2/盘点/ CK3/出库/-1 "
                                               "RK6/入库/+4 //"));
    ASSERT_EQ(rows.size(), 7u);
    // One row in full: the three figures near the end are the stock before, 0, the change, +10,
    // and the stock after, 10.
    EXPECT_EQ(rows[0].cells, (QStringList{"5", "500", "2026-05-01", "08:00:00", "RK0", "7", "入库", "0", "+10", "10",
                                          "首批"}));
    // Shop key 0 is the lines of shop 0 alone.
    const std::vector<ReportRow> zero = read(0);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(field(zero[0], TrackField::DocNumber), QStringLiteral("RKB"));
    EXPECT_EQ(field(zero[0], TrackField::Remark), QStringLiteral("零号店"));
}

// The remarks are checked against the separate lookup and then against fixed texts, so a mistake
// shared by both queries still shows. A header has to agree in both number and key: 502 is filed
// under CK3 and 503 under XX, so neither gives its remark to a line.
TEST_F(ProductTrackTest, EachRemarkIsTheFirstHeaderOfTheLinesNumberAndKey) {
    QStringList remarks;
    for (const ReportRow &r : read(11)) {
        EXPECT_EQ(field(r, TrackField::Remark),
                  lookedUpRemark(field(r, TrackField::DocNumber), field(r, TrackField::Document)))
            << field(r, TrackField::DocNumber).toStdString();
        remarks << field(r, TrackField::Remark);
    }
    // The first of two, a Null first one, a number under another key, none.
    EXPECT_EQ(remarks, (QStringList{"首批", "", "", "", "", "", ""}));
}

// A row adds up when stock before plus change equals stock after, as in 10 - 2 = 8 for LS1. RK6 is
// stored with -4, but kind 2 is shown as +4, so 8 + 4 = 12 does not meet its stock after of 4.
TEST_F(ProductTrackTest, TheFillCountsNamesAndMarksTheRowsWhoseStockDoesNotAddUp) {
    fill(ReadProductTrack(ask(11), db));
    // The header and the seven listed lines.
    ASSERT_EQ(grid().rows(), 8);
    EXPECT_TRUE(notices.isEmpty());
    // Taken from RK0, whose 0 + 10 = 10 adds up, as the colour to expect of an unmarked row.
    const QColor plain = grid().foreColour(1, 9);
    for (int r = 1; r < grid().rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid().text(r, 1), QString::number(r));
        // The PD2 lines belong to operator 10000000, who has a name here. Operator 7 has none that
        // can be found, and the cell is then empty.
        EXPECT_EQ(grid().text(r, 7), grid().text(r, 6) == QStringLiteral("PD2") ? QStringLiteral("管理员") : QString());
        // Only RK6's 8 + 4 is not its 4; empty cells count as 0.
        const bool red = grid().text(r, 6) == QStringLiteral("RK6");
        for (int c = 9; c <= 11; ++c)
            EXPECT_EQ(grid().foreColour(r, c), red ? DarkRedColour : plain) << c;
        // The mark covers the three stock columns and stops short of the kind beside them.
        EXPECT_NE(grid().foreColour(r, 8), DarkRedColour);
    }
    // Were row 1 itself red, the comparisons with plain in the loop would still pass for it.
    EXPECT_NE(plain, DarkRedColour);
    EXPECT_TRUE(grid().readOnly());
    // Row 4 is the stocktake with quantity 0, whose change is empty.
    EXPECT_EQ(grid().text(4, 10), QString());
    // Row 7 is document 507: its Null figures stay empty, and as 0 + 0 = 0 it is not marked
    // either.
    EXPECT_EQ(grid().text(7, 9) + grid().text(7, 10) + grid().text(7, 11), QString());

    // A second run starts again from the header.
    fill(ReportRows());
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(notices, QStringList{QStringLiteral("3 没 有 查 找 到 数 据")});
}

// Runs the whole way from the filter to the grid. The complete tag goes first, then two short ones
// over a grid that still holds rows.
TEST_F(ProductTrackTest, AShortPickReadsNothingAndLeavesTheHeaderWithTheNotice) {
    // Put back on the last line of the test. The checks in between are EXPECT, because a failed
    // ASSERT would leave the test before that line.
    const std::int64_t before = Startup().OperatorId;
    EditStartup().OperatorId = AdministratorId;
    ReportDefinition definition;
    definition.viewRights = {RightProductTrack};
    ReportFilter filter;
    filter.from = QDate(2026, 5, 1);
    filter.to = QDate(2026, 5, 31);
    filter.shop = 11;
    // No grid is needed here, since the query only reads; fill builds a context of its own.
    const ReportGrids grids;
    ReportState state;
    // The context follows later changes to filter: the tag is set only after this line, and the
    // seven rows below depend on it.
    const ReportContext c{definition, filter, grids, state, {}};
    filter.pickTag = Variant;
    // Shows that the right, the shop and the days let rows through, so the empty results further
    // down come from the short tags.
    EXPECT_EQ(QueryProductTrack(c)(c, db).count(), 7);
    for (const QString &tag : {QStringLiteral("0"), Variant.left(23)}) {
        SCOPED_TRACE(tag.toStdString());
        fill(ReadProductTrack(ask(11), db)); // an earlier run's rows
        notices.clear();
        filter.pickTag = tag;
        const ReportRows rows = QueryProductTrack(c)(c, db);
        EXPECT_EQ(rows.count(), 0);
        fill(rows);
        // Only the header is left, so the seven rows of the earlier run are gone and cannot be
        // taken for the result of the short pick.
        EXPECT_EQ(grid().rows(), 1);
        EXPECT_EQ(notices, QStringList{QStringLiteral("3 没 有 查 找 到 数 据")});
    }
    EditStartup().OperatorId = before;
}

} // namespace
