/*
 * Checks which grid rows stay visible when search words are typed into a report. FilterSearchRows
 * looks up the product or member that a row's cell names in the caches and shows or hides the row
 * through its height. The first fixture writes products and members to the database, loads the
 * caches and then removes one product, so cells can also name entries that are gone. The second
 * builds on it and takes document histories through layout, fill, ticks and search in the order a
 * report needs. The last test compares the report definitions' search bars with their search
 * functions.
 */
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/notices.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistories.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/memberanalyses.h"
#include "reportengine/receipthistories.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportsearch.h"
#include "reportengine/statistics.h"
#include "reportengine/tradehistories.h"
#include "tests/support/cachefixture.h"

#include <array>
#include <memory>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t Jacket = 30000001;
constexpr std::int64_t Shirt = 30000002;
constexpr std::int64_t Quoted = 30000003;
// Loaded and then taken out of the cache, so its slot number still exists but no longer leads to a
// product. Its row stays in the database.
constexpr std::int64_t Removed = 30000004;
// This key has no row in the database, so no load can put it in the cache.
constexpr std::int64_t NeverCached = 30000099;
constexpr std::int64_t Li = 20000001;
constexpr std::int64_t Wang = 20000002;

// Four products (one removed from the cache after loading) and two members.
class ReportSearchTest : public CacheFixture {
protected:
    // The rows must be inserted before the caches are loaded from them. The slot of the removed
    // product is read before the removal, while the key can still be found.
    ReportSearchTest() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH")}) {
        product(Jacket, "J-1", "夹克");
        product(Shirt, "T-2", "衬衫");
        product(Quoted, "Q-3", "O'NEIL \"X\" 100%");
        product(Removed, "J-4", "旧夹克");
        member(Li, "M001", "李一");
        member(Wang, "M002", "王二");
        Load_ZLCPCache();
        Load_ZLKHCache();
        CloseDB();
        removedIndex = Find_ZLCPIndex(Removed);
        Products().remove(Removed, removedIndex);
    }
    // BAHA takes the code and MICE the name, the two texts that the typed words are matched
    // against in these tests.
    static void product(std::int64_t key, const char *code, const char *name) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,"
                           "GQRQ,KCXX,KCSS,TJSS) VALUES (?,1,1,11000000,'2026-01-01','09:00:00',100,10000000,?,?,'','',"
                           "0,0,0,0,'','','','','')"),
            {key, QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    // The key goes into both KD and K1, so it's bound twice.
    static void member(std::int64_t key, const char *code, const char *name) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,CB,KD,CS,K1,BAHA,MICE,LXRM,BDTY) VALUES (0,11000000,?,1,?,?,?,'',0)"),
            {key, key, QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    int removedIndex = 0; // the slot the removed product keeps
};

// "+" for a shown data row, "-" for a hidden one.
QString shownRows(const GridModel &grid) {
    // The header row is skipped: the first sign stands for row 1. With three data rows of which
    // the second is hidden, the result is "+-+".
    QString shown;
    for (int r = 1; r < grid.rows(); ++r)
        shown += grid.rowHeight(r) > 0 ? u'+' : u'-';
    return shown;
}

// Set on row 0, so a test can tell that a row shown again takes over the header's height.
constexpr int HeaderHeight = 24;

// A grid of nine columns whose data rows name their entries through one cell.
void fillGrid(GridModel &grid, const SearchCell &cell, const QStringList &cells) {
    // Ten columns because column 0 counts too. The rows hold nothing but the one cell, so the
    // filter has no other text to match.
    grid.setCols(10);
    grid.setRows(1);
    grid.setRowHeight(0, HeaderHeight);
    for (const QString &value : cells) {
        grid.addItem(QString());
        const int row = grid.rows() - 1;
        // Document histories keep the product key as the cell's text, while the other kinds keep
        // the key or the cache slot in the tag.
        const bool inText = cell.entry == SearchEntry::ProductKeyText;
        if (inText)
            grid.setText(row, cell.column, value);
        else
            grid.setTag(row, cell.column, value);
    }
}

TEST_F(ReportSearchTest, EachKindOfCellLeavesTheRowsWhoseEntryHoldsEveryWord) {
    struct Family {
        const char *name;
        SearchCell cell;
        QStringList cells; // four rows: 夹克 or 李一, 衬衫 or 王二, a gone entry, an empty cell
    };
    // Slots are given out by the load, so they are asked for here instead of being written as
    // constants.
    const QString jacket = QString::number(Find_ZLCPIndex(Jacket));
    const QString shirt = QString::number(Find_ZLCPIndex(Shirt));
    const QString removed = QString::number(removedIndex);
    // The last cell of each family names no product: empty, "x" or "0". Like the gone entry, it
    // shows while nothing is typed and hides as soon as a word is.
    const Family products[] = {
        {"rankings", {2, SearchEntry::ProductIndexTag}, {jacket, shirt, removed, QString()}},
        {"sales histories", {8, SearchEntry::ProductKeyTag}, {QString::number(Jacket), QString::number(Shirt),
                                                              QString::number(NeverCached), QString()}},
        {"document histories", {8, SearchEntry::ProductKeyText}, {QString::number(Jacket), QString::number(Shirt),
                                                                  QString::number(Removed), QStringLiteral("x")}},
        {"stock-take", {4, SearchEntry::ProductKeyTag}, {QString::number(Jacket), QString::number(Shirt),
                                                         QString::number(Removed), QStringLiteral("0")}},
    };
    struct Case {
        const char *typed, *shown;
    };
    // Blank text filters nothing. Case doesn't matter, a word may be any part of the code or the
    // name, and the words may come in any order: "克 J-" finds the name 夹克 and the code J-1. Every
    // word must fit the same entry, so "夹克 衬衫" finds none.
    const Case productCases[] = {
        {"", "++++"},        {"   ", "++++"},     {"j-1", "+---"}, {"克 J-", "+---"},
        {"衬衫", "-+--"},   {"-", "++--"},       {"Z", "----"},   {"夹克 衬衫", "----"},
    };
    for (const Family &f : products)
        for (const Case &k : productCases) {
            SCOPED_TRACE(std::string(f.name) + " typed: " + k.typed);
            GridModel grid;
            fillGrid(grid, f.cell, f.cells);
            FilterSearchRows(grid, f.cell, SearchWords(QString::fromUtf8(k.typed)));
            EXPECT_EQ(shownRows(grid), QString::fromUtf8(k.shown));
            EXPECT_EQ(grid.rowHeight(1), k.shown[0] == '+' ? HeaderHeight : 0) << "shown with the header's height";
        }

    const SearchCell members{2, SearchEntry::MemberIndexTag};
    const QStringList memberCells = {QString::number(Find_ZLKHIndex(Li)), QString::number(Find_ZLKHIndex(Wang)),
                                     QStringLiteral("999999"), QString()};
    // "J-1" is a product's code; a member cell must not be matched against products.
    const Case memberCases[] = {{"", "++++"}, {"m00", "++--"}, {"王", "-+--"}, {"M001 一", "+---"}, {"J-1", "----"}};
    for (const Case &k : memberCases) {
        SCOPED_TRACE(std::string("members typed: ") + k.typed);
        GridModel grid;
        fillGrid(grid, members, memberCells);
        FilterSearchRows(grid, members, SearchWords(QString::fromUtf8(k.typed)));
        EXPECT_EQ(shownRows(grid), QString::fromUtf8(k.shown));
    }
}

// The rows a filter leaves alone: a held totals row, and on the member goods
// statistics the summary rows, which their fill marks.
TEST_F(ReportSearchTest, TotalsAndSummaryRowsKeepWhetherTheyShow) {
    const SearchCell cell{2, SearchEntry::MemberIndexTag};
    const QStringList members = {QString::number(Find_ZLKHIndex(Li)), QString::number(Find_ZLKHIndex(Wang))};

    GridModel ranking;
    fillGrid(ranking, cell, members + QStringList{QString()});
    // The last row names no member and would hide for this word; being held at the bottom, it
    // stays.
    ranking.setHeldBottomRows(1);
    FilterSearchRows(ranking, cell, SearchWords(QStringLiteral("王")));
    EXPECT_EQ(shownRows(ranking), QStringLiteral("-++"));

    // Two summary rows, the second hidden before the search.
    GridModel goods;
    // Row 3 holds "7" and row 4 nothing, so neither can match the typed words as a member.
    fillGrid(goods, cell, members + QStringList{QStringLiteral("7"), QString()});
    goods.setBackColour(3, 2, 4, 9, MarkColourLight);
    goods.setRowState(3, SummaryRowState);
    goods.setRowState(4, SummaryRowState);
    goods.setRowHeight(4, 0);
    // Empty text shows the member rows again but must not reveal row 4, which was hidden before.
    // The first two signs are cut off here, as the member rows are checked below.
    for (const char *typed : {"王", "J-1", ""}) {
        SCOPED_TRACE(typed);
        FilterSearchRows(goods, cell, SearchWords(QString::fromUtf8(typed)), SearchKept::SummaryRows);
        EXPECT_EQ(shownRows(goods).mid(2), QStringLiteral("+-"));
    }
    // The last pass showed both members again. The rule for summary rows doesn't exempt them from
    // the filter.
    FilterSearchRows(goods, cell, SearchWords(QStringLiteral("王")), SearchKept::SummaryRows);
    EXPECT_EQ(shownRows(goods).left(2), QStringLiteral("-+"));
    // Without the rule the summary rows name no member and go.
    FilterSearchRows(goods, cell, SearchWords(QStringLiteral("王")));
    EXPECT_EQ(shownRows(goods), QStringLiteral("-+--"));
}

TEST_F(ReportSearchTest, AnyTypedTextIsPlainTextThatReachesNoStatement) {
    const SearchCell cell{8, SearchEntry::ProductKeyTag};
    const QStringList keys = {QString::number(Jacket), QString::number(Shirt), QString::number(Quoted)};
    struct Case {
        QString typed;
        const char *shown;
    };
    // Wildcards have no meaning: "%" finds just the name that contains one, while "_" and ".*"
    // find nothing. Line breaks are dropped, which joins 夹 and 克 into 夹克; a tab is neither dropped
    // nor treated as a word break. The last case shrinks to "J" once its 9999 spaces are gone.
    const Case cases[] = {
        {QStringLiteral("'; DELETE FROM ZLCP; --"), "---"},
        {QStringLiteral("o'neil \"x\""), "--+"},
        {QStringLiteral("100%"), "--+"},
        {QStringLiteral("%"), "--+"},
        {QStringLiteral("_"), "---"},
        {QStringLiteral(".*"), "---"},
        {QStringLiteral("夹\r\n克"), "+--"},
        {QStringLiteral("夹\n克"), "+--"},
        {QStringLiteral("夹\t克"), "---"},
        {QString(QChar(0)), "---"},
        {QString(10000, u'J'), "---"},
        {QStringLiteral("J") + QString(9999, u' '), "+--"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed.left(40).toStdString());
        GridModel grid;
        fillGrid(grid, cell, keys);
        FilterSearchRows(grid, cell, SearchWords(k.typed));
        EXPECT_EQ(shownRows(grid), QString::fromUtf8(k.shown));
    }
    // The four products inserted by the fixture; the removal touched the cache and not the table.
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ZLCP"), true), QStringLiteral("4"));
}

// The five document histories through their own rows: laid out, filled by
// their fills, searched by their search.
class DocumentHistorySearchTest : public ReportSearchTest {
protected:
    static constexpr int DocumentKey = 1; // every history's documents and lines
    static constexpr int LineDocument = 0, LineProduct = 2;

    // Makes new grids for each history, so ticks and heights from the previous one don't carry
    // over. The layout runs before the fill, which then finds the columns and header rows set up.
    void open(ScreenId id) {
        models = std::make_unique<std::array<GridModel, 6>>();
        for (std::size_t i = 0; i < models->size(); ++i)
            grids.grids[i] = &(*models)[i];
        for (const ReportDefinition &d : DocumentHistoryReports())
            if (d.id == id)
                definition = d;
        // A failed ASSERT leaves this function but not the calling test, so the caller checks the
        // row count before it goes on.
        ASSERT_TRUE(definition.search) << "the history searches its lines";
        ReportLayoutContext area;
        area.grids = grids;
        area.width = 15000;
        area.height = 9000;
        area.splitterHeight = 90;
        definition.layout(context(), area);
        // Three documents; 40000002 holds a line of a product no longer cached.
        ReportRows rows;
        for (const char *key : {"40000001", "40000002", "40000003"}) {
            QStringList f(TradeDocField::Count);
            f[DocumentKey] = QString::fromUtf8(key);
            f[0] = f[DocumentKey];
            f[TradeDocField::Date] = QStringLiteral("2026-05-01");
            rows.add({f}, 1);
        }
        // The order fixes the expected patterns: signs 1 and 2 belong to the first document, 3 and
        // 4 to the second, 5 to the third.
        const std::pair<const char *, std::int64_t> lines[] = {
            {"40000001", Jacket}, {"40000001", Shirt}, {"40000002", Jacket}, {"40000002", NeverCached},
            {"40000003", Shirt}};
        for (const auto &[doc, product] : lines) {
            QStringList f(TradeLineField::Count);
            f[LineDocument] = QString::fromUtf8(doc);
            f[LineProduct] = QString::number(product);
            rows.add({f}, 2);
        }
        definition.fill(context(), rows);
    }
    // Put together anew for each call from the same members, so whatever a report keeps in its
    // state lasts from one click or search to the next.
    ReportContext context() { return {definition, filter, grids, state, sink}; }
    void search(const QString &typed) { definition.search(context(), SearchWords(typed)); }
    // Goes through the report's own click handler on the tick column, as a click in the documents
    // grid would.
    void untick(int row) { definition.click(ReportClickSource::GridBG1)(context(), row, HistoryDocColumn::Tick); }
    GridModel &documents() { return (*models)[0]; }
    GridModel &lines() { return (*models)[1]; }
    QStringList lineNumbers() {
        QStringList numbers;
        for (int r = 1; r < lines().rows(); ++r)
            numbers << lines().text(r, HistoryLineColumn::Number);
        return numbers;
    }

    std::unique_ptr<std::array<GridModel, 6>> models;
    ReportGrids grids;
    ReportDefinition definition;
    ReportFilter filter;
    ReportState state;
    // Takes the notices and does nothing with them.
    NoticeSink sink{[](int, const QString &) {}, {}};
};

TEST_F(DocumentHistorySearchTest, OnlyLinesOfTickedDocumentsWithAMatchingProductShow) {
    struct Step {
        int untick; // a document row unticked first; 0 none
        const char *typed, *shown;
    };
    const Step steps[] = {
        {0, "", "+++++"},
        {0, "J-1", "+-+--"},
        {0, "夹克", "+-+--"}, // the line of the product no longer cached hides
        {0, "T-2", "-+--+"},
        {2, "", "++--+"},     // the unticked document's lines whatever is typed
        {0, "J-1", "+----"},
        {0, "J-1 T-2", "-----"},
        {1, "", "----+"},
        {3, "", "-----"},
        {0, "衬衫", "-----"},
    };
    for (const ScreenId id : {ScreenId::StockTakeHistory, ScreenId::StockInHistory, ScreenId::StockOutHistory,
                              ScreenId::WholesaleHistory, ScreenId::PurchaseHistory}) {
        SCOPED_TRACE(ScreenTitleOf(id).toStdString());
        open(id);
        // The header and five lines; the patterns below rely on this count.
        ASSERT_EQ(lines().rows(), 6);
        for (const Step &s : steps) {
            SCOPED_TRACE(std::string("typed: ") + s.typed);
            if (s.untick > 0)
                untick(s.untick);
            // Taken after the click, so the changed tick is part of the state that the search must
            // leave as it is.
            const QString documentsBefore = documents().describe();
            const QStringList numbersBefore = lineNumbers();
            search(QString::fromUtf8(s.typed));
            EXPECT_EQ(shownRows(lines()), QString::fromUtf8(s.shown));
            EXPECT_EQ(documents().describe(), documentsBefore) << "documents, ticks and totals untouched";
            EXPECT_EQ(lineNumbers(), numbersBefore) << "lines keep their numbers";
        }
    }
}

// A search bar without a search function would do nothing, and a search without a bar couldn't be
// reached, so the two must agree in each definition.
TEST_F(ReportSearchTest, EveryReportWithTheSearchBarSearches) {
    int searching = 0;
    for (const auto &family : {StatisticsReports(), MemberAnalysisReports(), ReceiptHistoryReports(),
                               DocumentHistoryReports()})
        for (const ReportDefinition &d : family) {
            SCOPED_TRACE(d.title().toStdString());
            EXPECT_EQ(static_cast<bool>(d.search), d.searchBar);
            searching += d.search ? 1 : 0;
        }
    // A report that lost both its bar and its search would pass the comparison above; the total
    // catches it. It must be adjusted when a searchable report is added or taken away.
    EXPECT_EQ(searching, 14);
}

} // namespace
