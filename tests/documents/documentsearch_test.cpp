/*
 * Checks how a document's search box filters its lines and what a scanned or typed code leads to.
 * The fixture fills the product table and loads the cache, because the lines are built from cache
 * entries. Three tests call the search functions on a bare grid, with the code steps replaced by
 * recorders where a line entry is needed. The last goes through the panels, which add their own
 * conditions: the search mode, a shown frame and the shop to scan for.
 */
#include "caches/productcache.h"
#include "core/database.h"
#include "core/linerow.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "documents/documentsearch.h"
#include "documents/purchasepanel.h"
#include "documents/stocktakepanel.h"
#include "platform/gridmodel.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/testfolder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Three products in the cache and a document's lines over them.
class DocumentSearchTest : public ::testing::Test {
protected:
    // The table is emptied and filled before the cache is loaded, so that the indexes 1 to 3 that
    // fill takes stand for 20000001 to 20000003.
    void SetUp() override {
        ExecuteSQL(QStringLiteral("DELETE FROM ZLCP"), false);
        ExecuteSQL(QStringLiteral("INSERT INTO ZLCP (K1,BAHA,MICE,ZJFH,PYFH,KCXX,KCSS) VALUES "
                                  "(20000001,'ab-1','纯棉','','cdxx','',''),"
                                  "(20000002,'ab-2','真丝','','','',''),"
                                  "(20000003,'xy-3','cd 牛仔','','','','')"),
                   false);
        Load_ZLCPCache();
    }
    // The steps outlive a test, while the lambdas put there hold references to locals of the test
    // body, which are gone by now.
    void TearDown() override { DocumentSearchCodeSteps() = SearchCodeSteps(); }

    // Lines of the products at these cache indexes (0: a row without one).
    void fill(GridModel &lines, DocumentKind kind, std::initializer_list<int> indexes) {
        lines.setCols(LineColumnsOf(kind).columnCount);
        lines.setDefaultRowHeight(28);
        lines.setRowHeight(0, 28);
        // Only the header row is left, so each index below appends its line at the end.
        lines.setRows(1);
        for (const int index : indexes) {
            lines.setRows(lines.rows() + 1);
            if (index > 0) {
                const ProductCacheEntry &p = Products()[index];
                LineRow(lines, kind, lines.rows() - 1).setProduct(p.ID, index, p.K1, p.BAHA, p.MICE);
            }
        }
    }
    // Row 0 is left out. A hidden line has height 0 and a shown one the 28 that fill set, so the
    // list tells which lines passed.
    static QList<int> heights(const GridModel &lines) {
        QList<int> out;
        for (int r = 1; r < lines.rows(); ++r)
            out << lines.rowHeight(r);
        return out;
    }

    TestProgramFolder folder;
};

TEST_F(DocumentSearchTest, LinesShowByTheirProductsWordsTheFirstShownBecomesActive) {
    for (const DocumentKind kind : {DocumentKind::Purchase, DocumentKind::StockTake, DocumentKind::Wholesale,
                                    DocumentKind::StockIn, DocumentKind::StockOut}) {
        GridModel lines;
        // Rows 1 to 4 hold ab-2, no product, ab-1 and xy-3. Only ab-1 has both words, ab in BAHA
        // and cd in PYFH; xy-3 has cd in MICE but no ab. PYFH is not handed to setProduct, so a
        // match on it has to come from the product itself.
        fill(lines, kind, {2, 0, 1, 3});
        lines.setActiveCell(1, 1);
        // Lower-case words with two blanks between: both must occur.
        FilterSearch_DocumentGrid(lines, kind, SearchWords(QStringLiteral("ab  cd")));
        EXPECT_EQ(heights(lines), (QList<int>{0, 0, 28, 0})) << static_cast<int>(kind);
        EXPECT_EQ(lines.activeRow(), 3) << static_cast<int>(kind);
        // The header and four lines: filtering sets heights and takes no row away.
        EXPECT_EQ(lines.rows(), 5);
        // An emptied box shows every line and leaves the active row.
        lines.setActiveCell(2, 1);
        FilterSearch_DocumentGrid(lines, kind, SearchWords(QString()));
        EXPECT_EQ(heights(lines), (QList<int>{28, 28, 28, 28})) << static_cast<int>(kind);
        EXPECT_EQ(lines.activeRow(), 2);
        // A line break is no word boundary.
        FilterSearch_DocumentGrid(lines, kind, SearchWords(QStringLiteral("a\r\nb")));
        // The text counts as the one word ab, found in ab-2 and ab-1. The active row 2 is hidden
        // by this, so the first shown line, row 1, takes over.
        EXPECT_EQ(heights(lines), (QList<int>{28, 0, 28, 0})) << static_cast<int>(kind);
        EXPECT_EQ(lines.activeRow(), 1);
    }
}

TEST_F(DocumentSearchTest, EnterAnswersByWhatTheLineEntryDidAndAlwaysKeepsTheDocument) {
    QStringList steps;
    int answer = 0;
    DocumentSearchCodeSteps().addLineByBarcode = [&](DocumentKind kind, GridModel &, std::int64_t shop,
                                                     const QString &code) {
        steps << QStringLiteral("add %1 %2 %3").arg(static_cast<int>(kind)).arg(shop).arg(code);
        return answer;
    };
    DocumentSearchCodeSteps().updateDocumentTotals = [&](DocumentKind) { steps << QStringLiteral("totals"); };
    DocumentSearchCodeSteps().saveTempDocument = [&](DocumentKind, bool headerOnly) {
        steps << QStringLiteral("keep %1").arg(headerOnly);
    };
    GridModel lines;
    struct Case {
        int added;
        SearchEnter result;
    };
    // Of these answers 0 alone gives NotFound; -1 is Done just like a positive number.
    for (const Case c : {Case{1, SearchEnter::Done}, Case{3, SearchEnter::Done}, Case{-1, SearchEnter::Done},
                         Case{0, SearchEnter::NotFound}}) {
        answer = c.added;
        steps.clear();
        EXPECT_EQ(EnterSearchCode(DocumentKind::StockIn, lines, 11000000, QStringLiteral("6901\r\n")), c.result)
            << c.added;
        // The code arrives with its line break still on it. Totals come before the keeping, after
        // an answer of 0 too, and headerOnly is false each time.
        EXPECT_EQ(steps, (QStringList{"add 2 11000000 6901\r\n", "totals", "keep 0"}));
    }
}

// No step is replaced here, so the defaults answer: an empty code is Done with a message, a filled
// one NotFound.
TEST_F(DocumentSearchTest, WithoutTheLineEntryAnEmptyCodeIsHintedAtAndNothingIsAdded) {
    GridModel lines;
    EXPECT_EQ(EnterSearchCode(DocumentKind::Purchase, lines, 0, QString()), SearchEnter::Done);
    EXPECT_EQ(folder.messageTexts(), QStringList{"||商品没有找到"});
    EXPECT_EQ(EnterSearchCode(DocumentKind::Purchase, lines, 0, QStringLiteral("6901")), SearchEnter::NotFound);
}

// The stock-take counts a shop of its header.
class CountingPanel : public StockTakePanel {
public:
    using StockTakePanel::StockTakePanel;
    // The scan takes its shop from the tag of the header's shop box, as text.
    void count(std::int64_t shop) { editHeader().shop.tag = QString::number(shop); }
};

TEST_F(DocumentSearchTest, ThePanelsFilterInSearchModeWhileShownAndScanForTheirShop) {
    EntryPointRecorder recorder;
    TestScreenHost host;
    EditStartup().ThisShopId = 11000000;
    // No shop has this key, so a scan that does not reach the step would show.
    std::int64_t scannedFor = -1;
    DocumentSearchCodeSteps().addLineByBarcode = [&](DocumentKind, GridModel &, std::int64_t shop, const QString &) {
        scannedFor = shop;
        return 1;
    };
    PurchasePanel purchase(host);
    fill(purchase.LineModel(), DocumentKind::Purchase, {1, 2});
    // The purchase screen open on the shown window.
    host.frame(QStringLiteral("FrmCG"))->show();
    ASSERT_TRUE(ShowLaidOut(host));
    purchase.searchTextChanged(QStringLiteral("真丝"), SearchMode::Scan);
    EXPECT_EQ(heights(purchase.LineModel()), (QList<int>{28, 28})) << "scanning filters nothing";
    purchase.searchTextChanged(QStringLiteral("真丝"), SearchMode::Search);
    EXPECT_EQ(heights(purchase.LineModel()), (QList<int>{0, 28}));
    EXPECT_EQ(purchase.searchText(), QStringLiteral("真丝"));
    host.frame(QStringLiteral("FrmCG"))->hide(); // another screen opened
    ASSERT_TRUE(WaitUntilLaidOut(host));
    purchase.searchTextChanged(QString(), SearchMode::Search);
    EXPECT_EQ(heights(purchase.LineModel()), (QList<int>{0, 28})) << "a hidden frame filters nothing";

    // The frame is still hidden: unlike the filter, an entered code does not need it shown.
    EXPECT_EQ(purchase.searchEntered(QStringLiteral("6901"), SearchMode::Scan), SearchEnter::Done);
    EXPECT_EQ(scannedFor, 11000000);
    CountingPanel counting(host);
    counting.count(12000000);
    counting.searchEntered(QStringLiteral("6901"), SearchMode::Scan);
    EXPECT_EQ(scannedFor, 12000000);
}

} // namespace
