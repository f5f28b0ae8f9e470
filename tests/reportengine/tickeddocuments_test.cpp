/*
 * Checks what a click on the documents grid of a history does to that grid and to the lines grid
 * under it: ticks change, the totals row is worked out again, and lines are hidden, numbered,
 * scrolled to and marked. The fixture owns both grids; a test sets the totals kind, calls the
 * fill, clicks, and reads the grids back. That order matters, because the click works on the rows
 * the fill built and passes the kind along. The last test runs the click handlers held by the
 * report definitions instead.
 */
#include "core/notices.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistories.h"
#include "reportengine/tickeddocuments.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using Cells = std::map<int, QString>;

// One document: its key and the figures of its row by column.
struct Doc {
    QString key;
    Cells cells{};
};

constexpr int LineCols = 13;
constexpr int CaptionHeight = 24; // the lines' caption row, unlike the default height

// The two grids in the fill's shape: documents ticked under the caption
// row with a totals row last, lines numbered under theirs.
class TickedDocumentsTest : public ::testing::Test {
protected:
    // Starts both grids again from a single caption row, so a test may call it once per case on
    // the same fixture. docCols is the number of the last documents column. The lines need not be
    // grouped by key: row r gets lineKeys[r - 1], and its number starts out as r.
    void fill(int docCols, const std::vector<Doc> &docs, const QStringList &lineKeys) {
        documents.setCols(docCols + 1);
        documents.setRows(1);
        documents.setText(0, HistoryDocColumn::Tick, QStringLiteral("显示"));
        for (const Doc &doc : docs) {
            documents.addItem(QString());
            const int row = documents.rows() - 1;
            documents.setText(row, 1, QString::number(row));
            documents.setText(row, HistoryDocColumn::Tick, QStringLiteral("1"));
            documents.setText(row, HistoryDocColumn::Document, doc.key);
            for (const auto &[col, text] : doc.cells)
                documents.setText(row, col, text);
        }
        // Without documents there is no totals row either, and totalsRow() then gives 0, the
        // caption row.
        if (!docs.empty()) {
            documents.addItem(QString());
            documents.setText(documents.rows() - 1, 1, QString::number(docs.size()));
            documents.setBackColour(documents.rows() - 1, 1, documents.rows() - 1, docCols, MarkColour);
            documents.setColumnCellType(HistoryDocColumn::Tick, GridCellType::CheckBox);
        }
        documents.setReadOnly(true);
        lines.setCols(LineCols + 1);
        lines.setRows(1);
        lines.setRowHeight(0, CaptionHeight);
        // A page of one line, so the lines scroll to any of them.
        lines.setViewportSize(QSize(400, 2 * CaptionHeight));
        for (const QString &key : lineKeys) {
            lines.addItem(QString());
            lines.setText(lines.rows() - 1, HistoryLineColumn::Number, QString::number(lines.rows() - 1));
            lines.setText(lines.rows() - 1, HistoryLineColumn::Document, key);
        }
        lines.setReadOnly(true);
    }
    void click(int row, int col) { TickedDocumentsClick(documents, lines, totals, row, col); }
    int totalsRow() const { return documents.rows() - 1; }
    QString total(int col) const { return documents.text(totalsRow(), col); }
    QStringList ticks() const {
        QStringList t;
        for (int r = 1; r < totalsRow(); ++r)
            t << documents.text(r, HistoryDocColumn::Tick);
        return t;
    }
    // Each line as its number when shown, "-" when hidden.
    QStringList shownLines() const {
        // The numbers are read from the cells, not counted here, so the result also tells whether
        // the shown lines were numbered again. Three lines with the second hidden give 1, -, 2.
        QStringList shown;
        for (int r = 1; r < lines.rows(); ++r)
            shown << (lines.rowHeight(r) == 0 ? QStringLiteral("-") : lines.text(r, HistoryLineColumn::Number));
        return shown;
    }
    // The lines whose every cell is marked; a line with only some cells marked fails.
    std::vector<int> markedLines() const {
        std::vector<int> marked;
        for (int r = 1; r < lines.rows(); ++r) {
            int count = 0;
            for (int c = 1; c < lines.cols(); ++c)
                count += lines.backColour(r, c) == MarkColour ? 1 : 0;
            if (count == lines.cols() - 1)
                marked.push_back(r);
            else if (count > 0)
                ADD_FAILURE() << "line " << r << " is not marked whole";
        }
        return marked;
    }
    void expectShownLinesHaveTheCaptionHeight() const {
        for (int r = 1; r < lines.rows(); ++r)
            if (lines.rowHeight(r) != 0) {
                EXPECT_EQ(lines.rowHeight(r), CaptionHeight) << "line " << r;
            }
    }

    GridModel documents;
    GridModel lines;
    TickedTotals totals;
};

const QString K1 = QStringLiteral("00000001");
const QString K2 = QStringLiteral("00000002");
const QString K3 = QStringLiteral("00000003");

// A 入库历史 receipt: 原存数, 数量, 现存数, 金额.
Doc receipt(const QString &key, const char *before, const char *quantity, const char *after, const char *amount) {
    return {key, {{10, before}, {11, quantity}, {12, after}, {13, amount}}};
}

// The stock runs on from one receipt to the next: 10 + 5 = 15, 15 + 7 = 22, 22 - 2 = 20. With all
// three ticked the quantities add up to 10 and the amounts to 43.25.
std::vector<Doc> threeReceipts() {
    return {receipt(K1, "10", "5", "15", "12.5"), receipt(K2, "15", "7", "22", "30"),
            receipt(K3, "22", "-2", "20", "0.75")};
}

TEST_F(TickedDocumentsTest, UntickingAReceiptTotalsTheOthersAndHidesItsLines) {
    totals = TickedHistory::StockMove;
    fill(17, threeReceipts(), {K1, K2, K1, K3, K2});
    click(2, HistoryDocColumn::Tick);
    EXPECT_EQ(documents.activeRow(), 2);
    EXPECT_EQ(ticks(), QStringList({"1", "0", "1"}));
    EXPECT_EQ(total(10), "10"); // the first ticked receipt's 原存数
    EXPECT_EQ(total(11), "3");
    EXPECT_EQ(total(12), "20"); // the last one's 现存数
    EXPECT_EQ(total(13), "13.25");
    EXPECT_EQ(total(1), "3"); // the count stays
    EXPECT_EQ(shownLines(), QStringList({"1", "-", "2", "3", "-"}));
    expectShownLinesHaveTheCaptionHeight();
    EXPECT_TRUE(markedLines().empty());

    // Ticked again: everything back, numbered in grid order.
    click(2, HistoryDocColumn::Tick);
    EXPECT_EQ(total(11), "10");
    EXPECT_EQ(total(13), "43.25");
    EXPECT_EQ(shownLines(), QStringList({"1", "2", "3", "4", "5"}));
}

// The first and last ticked receipts give the stock columns, whichever
// they are.
TEST_F(TickedDocumentsTest, TheStockColumnsComeFromTheFirstAndLastTickedReceipts) {
    totals = TickedHistory::StockMove;
    fill(17, threeReceipts(), {});
    // Receipt 2 is now the first one ticked and gives 15; receipt 3 is still the last and gives
    // 20.
    click(1, HistoryDocColumn::Tick);
    EXPECT_EQ(total(10), "15");
    EXPECT_EQ(total(12), "20");
    // Only receipt 2 is left, so it is first and last at once: 15 before, 22 after, quantity 7.
    click(3, HistoryDocColumn::Tick);
    EXPECT_EQ(total(10), "15");
    EXPECT_EQ(total(12), "22");
    EXPECT_EQ(total(11), "7");
}

// 批发历史's documents: 数量 (11), 吊牌金额 (13), 批发金额 (15).
std::vector<Doc> wholesales(const QStringList &quantities, const QStringList &tagAmounts, const QStringList &amounts) {
    // Room for three documents: the lists may hold at most three entries, and both amount lists
    // must be at least as long as the quantities, which set the length of the loop.
    const QString keys[] = {K1, K2, K3};
    std::vector<Doc> docs;
    // Column 14 of each document is a fixed 0.5, which matches none of the expected totals, so a
    // discount copied from a row would show.
    for (int i = 0; i < quantities.size(); ++i)
        docs.push_back(
            {keys[i], {{11, quantities[i]}, {13, tagAmounts[i]}, {14, QStringLiteral("0.5")}, {15, amounts[i]}}});
    return docs;
}

// 采购历史's documents: 数量 (10), 吊牌金额 (11), 采购金额 (13).
std::vector<Doc> purchases(const QStringList &quantities, const QStringList &tagAmounts, const QStringList &amounts) {
    const QString keys[] = {K1, K2, K3};
    std::vector<Doc> docs;
    for (int i = 0; i < quantities.size(); ++i)
        docs.push_back(
            {keys[i], {{10, quantities[i]}, {11, tagAmounts[i]}, {12, QStringLiteral("0.5")}, {13, amounts[i]}}});
    return docs;
}

// Each case unticks its second document; the totals row then holds the
// first and the third only.
TEST_F(TickedDocumentsTest, TheTotalsRowAddsUpTheTickedDocumentsOnly) {
    struct Case {
        const char *name;
        TickedTotals totals;
        int docCols;
        std::vector<Doc> docs;
        Cells expected;
    };
    // The discount is the summed amount over the summed tag amount: 230 / 300 = 0.77, 1200 / 1600
    // = 0.75, and two negative sums give a positive one, -90 / -150 = 0.60. A tag sum of 0 gives
    // 1.00, even with an amount of 50. A single negative sum keeps its sign, -80 / 100 = -0.80.
    // 2.5 + 2.5 must give 5, which rounding each term to a whole number first would miss, and
    // 12345678.91 + 0.01 must keep both decimals.
    const Case cases[] = {
        {"批发", TickedHistory::Wholesale, 19,
         wholesales({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}),
         {{11, "8"}, {13, "300"}, {14, "0.77"}, {15, "230"}}},
        {"批发 halves", TickedHistory::Wholesale, 19,
         wholesales({"1", "1", "1"}, {"2.5", "9", "2.5"}, {"2.5", "1", "2.5"}),
         {{11, "2"}, {13, "5"}, {14, "1.00"}, {15, "5"}}},
        {"批发 beyond seven digits", TickedHistory::Wholesale, 19,
         wholesales({"1", "1", "1"}, {"12345678.91", "3", "0.01"}, {"12345678.91", "3", "0.01"}),
         {{13, "12345678.92"}, {14, "1.00"}, {15, "12345678.92"}}},
        {"批发 returns", TickedHistory::Wholesale, 19,
         wholesales({"-2", "1", "-1"}, {"-100", "9", "-50"}, {"-60", "1", "-30"}),
         {{11, "-3"}, {13, "-150"}, {14, "0.60"}, {15, "-90"}}},
        {"采购", TickedHistory::Purchase, 17,
         purchases({"10", "4", "6"}, {"1000", "50", "600"}, {"800", "45", "400"}),
         {{10, "16"}, {11, "1600"}, {12, "0.75"}, {13, "1200"}}},
        {"采购 without tag amounts", TickedHistory::Purchase, 17,
         purchases({"1", "4", "1"}, {"0", "50", "0"}, {"20", "45", "30"}),
         {{10, "2"}, {11, "0"}, {12, "1.00"}, {13, "50"}}},
        {"采购 below zero", TickedHistory::Purchase, 17,
         purchases({"1", "4", "1"}, {"60", "50", "40"}, {"-50", "45", "-30"}),
         {{12, "-0.80"}, {13, "-80"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        totals = k.totals;
        fill(k.docCols, k.docs, {K1, K2, K3});
        click(2, HistoryDocColumn::Tick);
        for (const auto &[col, text] : k.expected)
            EXPECT_EQ(total(col), text) << "column " << col;
        EXPECT_EQ(shownLines(), QStringList({"1", "-", "2"}));
    }
}

// The caption 显示 unticks every document: nothing is counted and no line
// is shown; 盘点历史 keeps its totals row.
TEST_F(TickedDocumentsTest, TheCaptionUnticksEveryDocument) {
    struct Case {
        const char *name;
        TickedTotals totals;
        int docCols;
        std::vector<Doc> docs;
        Cells expected;
    };
    // With nothing ticked the sums and the stock columns read 0, and the discount reads 1.00, as
    // it does for a zero tag sum. 盘点 expects the 7s put in below to be there still.
    const Case cases[] = {
        {"入库", TickedHistory::StockMove, 17, threeReceipts(), {{10, "0"}, {11, "0"}, {12, "0"}, {13, "0"}}},
        {"批发", TickedHistory::Wholesale, 19, wholesales({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}),
         {{11, "0"}, {13, "0"}, {14, "1.00"}, {15, "0"}}},
        {"采购", TickedHistory::Purchase, 17, purchases({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}),
         {{10, "0"}, {11, "0"}, {12, "1.00"}, {13, "0"}}},
        {"盘点", TickedHistory::StockTake, 16, threeReceipts(), {{10, "7"}, {11, "7"}, {12, "7"}, {13, "7"}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        totals = k.totals;
        fill(k.docCols, k.docs, {K1, K2, K3, K1});
        // Known figures go into the totals row after the fill, so a 0 afterwards must have been
        // written by the click and a 7 must have been left alone.
        for (int col = 10; col <= 15; ++col)
            documents.setText(totalsRow(), col, QStringLiteral("7"));
        click(2, 5); // a ticked document's lines are marked
        // ASSERT, because the later check for no marks would prove nothing if no line had been
        // marked first.
        ASSERT_EQ(markedLines(), std::vector<int>({2}));
        click(0, HistoryDocColumn::Tick);
        EXPECT_EQ(ticks(), QStringList({"0", "0", "0"}));
        for (const auto &[col, text] : k.expected)
            EXPECT_EQ(total(col), text) << "column " << col;
        EXPECT_EQ(shownLines(), QStringList({"-", "-", "-", "-"}));
        EXPECT_TRUE(markedLines().empty());
        // The caption row's click moves no active row.
        EXPECT_EQ(documents.activeRow(), 2);
    }
}

TEST_F(TickedDocumentsTest, TickingADocumentShowsScrollsToAndMarksItsLines) {
    totals = TickedHistory::StockMove;
    fill(17, threeReceipts(), {K1, K1, K2, K2, K2, K3});
    click(0, HistoryDocColumn::Tick);
    // Moves the view away to the last line, so that the top row of 3 expected below has to come
    // from the click.
    lines.setTopRow(6);
    click(2, HistoryDocColumn::Tick);
    EXPECT_EQ(shownLines(), QStringList({"-", "-", "1", "2", "3", "-"}));
    expectShownLinesHaveTheCaptionHeight();
    EXPECT_EQ(lines.topRow(), 3);
    EXPECT_EQ(markedLines(), std::vector<int>({3, 4, 5}));

    click(3, HistoryDocColumn::Tick);
    EXPECT_EQ(shownLines(), QStringList({"-", "-", "1", "2", "3", "4"}));
    EXPECT_EQ(lines.topRow(), 6);
    EXPECT_EQ(markedLines(), std::vector<int>({6}));

    click(3, HistoryDocColumn::Tick); // the marked document unticked
    EXPECT_EQ(shownLines(), QStringList({"-", "-", "1", "2", "3", "-"}));
    EXPECT_TRUE(markedLines().empty());

    click(3, 6); // an unticked document elsewhere: nothing more
    EXPECT_TRUE(markedLines().empty());
    click(2, 6); // a ticked one elsewhere marks its lines again
    EXPECT_EQ(documents.activeRow(), 2);
    EXPECT_EQ(markedLines(), std::vector<int>({3, 4, 5}));
    // The two clicks in column 6 left the ticks as they were.
    EXPECT_EQ(ticks(), QStringList({"0", "1", "0"}));
}

TEST_F(TickedDocumentsTest, EveryLineBetweenADocumentsFirstAndLastIsMarked) {
    totals = TickedHistory::StockMove;
    fill(17, threeReceipts(), {K2, K1, K3, K1, K2});
    click(1, 8);
    EXPECT_EQ(lines.topRow(), 2);
    EXPECT_EQ(markedLines(), std::vector<int>({2, 3, 4}));
    click(2, 8);
    EXPECT_EQ(lines.topRow(), 1);
    EXPECT_EQ(markedLines(), std::vector<int>({1, 2, 3, 4, 5}));
    click(3, 8);
    EXPECT_EQ(markedLines(), std::vector<int>({3}));
}

TEST_F(TickedDocumentsTest, TheTotalsRowScrollsTheLinesToTheTopAndClearsTheMarks) {
    totals = TickedHistory::Wholesale;
    fill(19, wholesales({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}), {K1, K2, K3, K3});
    click(3, 1);
    ASSERT_EQ(markedLines(), std::vector<int>({3, 4}));
    ASSERT_EQ(lines.topRow(), 3);
    // No tick has been clicked yet, so this is whatever the fill left in the cell. The click on
    // the totals row must not work the figures out.
    const QString figures = total(15);
    click(totalsRow(), 5);
    EXPECT_EQ(lines.topRow(), 1);
    EXPECT_TRUE(markedLines().empty());
    EXPECT_EQ(total(15), figures);
    EXPECT_EQ(ticks(), QStringList({"1", "1", "1"}));
}

TEST_F(TickedDocumentsTest, TheStockTakesTotalsRowNeverChangesWhileItsLinesFollowTheTicks) {
    totals = TickedHistory::StockTake;
    fill(16, threeReceipts(), {K1, K2, K3});
    // The totals row is hidden here; showing and hiding lines must not give it a height again.
    documents.setRowHeight(totalsRow(), 0);
    const auto totalsRowText = [this] {
        QStringList cells;
        for (int c = 0; c < documents.cols(); ++c)
            cells << documents.text(totalsRow(), c);
        return cells;
    };
    const QStringList before = totalsRowText();
    click(1, HistoryDocColumn::Tick);
    click(3, HistoryDocColumn::Tick);
    EXPECT_EQ(shownLines(), QStringList({"-", "1", "-"}));
    click(1, HistoryDocColumn::Tick);
    EXPECT_EQ(shownLines(), QStringList({"1", "2", "-"}));
    EXPECT_EQ(markedLines(), std::vector<int>({1}));
    click(0, HistoryDocColumn::Tick);
    EXPECT_EQ(shownLines(), QStringList({"-", "-", "-"}));
    EXPECT_EQ(totalsRowText(), before);
    EXPECT_EQ(documents.rowHeight(totalsRow()), 0);
}

TEST_F(TickedDocumentsTest, AnEmptyDocumentsGridTakesTheCaptionClickWithoutAChange) {
    totals = TickedHistory::Wholesale;
    fill(19, {}, {});
    const std::uint64_t documentsBefore = documents.revision();
    const std::uint64_t linesBefore = lines.revision();
    // The grid has only its caption row, so there is no totals row to write, and the click on row
    // 1 falls past the last row. None of the three clicks may move the revision of either grid.
    click(0, HistoryDocColumn::Tick);
    click(0, 5);
    click(1, HistoryDocColumn::Tick);
    EXPECT_EQ(documents.revision(), documentsBefore);
    EXPECT_EQ(lines.revision(), linesBefore);
    EXPECT_EQ(documents.rows(), 1);
}

TEST_F(TickedDocumentsTest, TicksWorkWithoutLines) {
    totals = TickedHistory::Purchase;
    fill(17, purchases({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}), {});
    // Leaves 4 + 5 = 9, and the second click brings the 3 back for 12. The lines grid has only its
    // caption row, so there is no line to show, mark or scroll to.
    click(1, HistoryDocColumn::Tick);
    EXPECT_EQ(ticks(), QStringList({"0", "1", "1"}));
    EXPECT_EQ(total(10), "9");
    click(1, HistoryDocColumn::Tick);
    EXPECT_EQ(ticks(), QStringList({"1", "1", "1"}));
    EXPECT_EQ(total(10), "12");
    click(totalsRow(), 3);
    EXPECT_EQ(lines.rows(), 1);
}

// Any text but a tick of 1 counts as unticked and is ticked by the click.
TEST_F(TickedDocumentsTest, AnyOtherTickTextTurnsToTicked) {
    totals = TickedHistory::StockMove;
    fill(17, threeReceipts(), {K1, K2, K3});
    documents.setText(1, HistoryDocColumn::Tick, QString());
    // The tick is compared by its value, not letter by letter: 1.0 counts as ticked, so the click
    // turns it to 0, whereas the empty text and the 2 turn to 1. Receipts 1 and 3 then give 5 - 2
    // = 3.
    documents.setText(2, HistoryDocColumn::Tick, QStringLiteral("1.0"));
    documents.setText(3, HistoryDocColumn::Tick, QStringLiteral("2"));
    click(1, HistoryDocColumn::Tick);
    click(2, HistoryDocColumn::Tick);
    click(3, HistoryDocColumn::Tick);
    EXPECT_EQ(ticks(), QStringList({"1", "0", "1"}));
    EXPECT_EQ(total(11), "3");
}

// Each history's report row takes the click over GridBG1 and GridBG2 with
// its own totals columns.
TEST_F(TickedDocumentsTest, EachDocumentHistoryTakesTheTicksWithItsOwnColumns) {
    struct Case {
        ScreenId id;
        int docCols;
        std::vector<Doc> docs;
        int col;
        const char *expected; // after the second document is unticked
    };
    const std::vector<Doc> trades = wholesales({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"});
    // One telling column per history: 12.5 + 0.75 = 13.25, 5 - 2 = 3, 80 + 150 = 230. The stock
    // take keeps the 7 that is put into its totals row below.
    const Case cases[] = {
        {ScreenId::StockTakeHistory, 16, threeReceipts(), 13, "7"},
        {ScreenId::StockInHistory, 17, threeReceipts(), 13, "13.25"},
        {ScreenId::StockOutHistory, 17, threeReceipts(), 11, "3"},
        {ScreenId::WholesaleHistory, 19, trades, 15, "230"},
        {ScreenId::PurchaseHistory, 17, purchases({"3", "4", "5"}, {"100", "50", "200"}, {"80", "45", "150"}), 13,
         "230"},
    };
    const std::vector<ReportDefinition> reports = DocumentHistoryReports();
    for (const Case &k : cases) {
        SCOPED_TRACE(ScreenTitleOf(k.id).toStdString());
        fill(k.docCols, k.docs, {K1, K2, K3});
        documents.setText(totalsRow(), k.col, QStringLiteral("7"));
        const auto report =
            std::find_if(reports.begin(), reports.end(), [&k](const ReportDefinition &d) { return d.id == k.id; });
        ASSERT_NE(report, reports.end());
        const ReportClick &onDocuments = report->click(ReportClickSource::GridBG1);
        ASSERT_TRUE(onDocuments);
        // The documents and lines grids take the first two places, and one spare grid fills the
        // other four, so no slot is left unset.
        GridModel others;
        ReportGrids grids;
        grids.grids = {&documents, &lines, &others, &others, &others, &others};
        const ReportFilter filter;
        ReportState state;
        const NoticeSink sink{};
        // The handler gets no totals kind from here; it has to bring its own, and the expected
        // figure shows whether it is the right one.
        onDocuments(ReportContext{*report, filter, grids, state, sink}, 2, HistoryDocColumn::Tick);
        EXPECT_EQ(total(k.col), k.expected);
        EXPECT_EQ(shownLines(), QStringList({"1", "-", "2"}));
    }
}

} // namespace
