/*
 * Builds the printable or exportable sheet of a history from its two grids and compares it with
 * stored texts and fixed rules. A test sets the options, fills the documents and lines grids as
 * the chosen history would, may pick an active document, and then builds the sheet. The fill
 * resets the active row, so picking one has to come after it. The small data sets at the top serve
 * several tests, and each history's column table lets the same data go into grids of different
 * shapes.
 */
#include "core/gridsetup.h"
#include "core/options.h"
#include "platform/gridmodel.h"
#include "reportengine/documenthistoryfill.h"
#include "reportengine/historydocsheet.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

// The expected sheets are kept as data in historydocsheets/<case>.txt, each
// as GridModel::describe() writes it; ORLINSOFT_UPDATE_CASES writes them.

namespace {

// One row of the documents grid, held as the texts of its cells. The data sets below fill it by
// position, so a new field belongs at the end.
struct Doc {
    QString key{};
    bool ticked = true;
    QString date{}, number{}, employee{};
    QString quantity{}, tagAmount{}, amount{};
    QString remark{};
    QString method{}; // 入库方式 / 出库方式
};

// One row of the lines grid, also filled by position; doc holds the key of the document it belongs
// to.
struct Line {
    QString doc{};
    QString styleNo{}, name{}, spec{}, model{};
    QString quantity{}, tagPrice{}, discount{}, price{}, amount{};
    bool hidden = false; // left out by the search
};

// The columns the histories fill, by kind (documents, then lines).
struct KindColumns {
    // Column indexes in the documents grid, with 0 for a column the history does not have. The
    // fill skips a tag amount or method at 0.
    int docCols, quantity, tagAmount, amount, method, remark;
    // Here a lineDiscount of 0 stands for both discount and price: the fill tests it once and then
    // leaves out the two together.
    int lineCols, lineQuantity, lineTagPrice, lineDiscount, linePrice, lineAmount;
};
constexpr KindColumns PurchaseColumns{18, 10, 11, 13, 0, 17, 14, 9, 10, 11, 12, 13};
// Both stock histories use this layout: no tag amount among the documents, no discount or price
// among the lines, but a method in column 16.
constexpr KindColumns StockMoveColumns{18, 11, 0, 13, 16, 17, 15, 10, 12, 0, 0, 13};
constexpr KindColumns WholesaleColumns{20, 11, 13, 15, 0, 19, 14, 9, 10, 11, 12, 13};

// The default covers stock in and stock out; another history passed here would silently get their
// columns.
const KindColumns &columnsOf(ScreenId history) {
    switch (history) {
    case ScreenId::PurchaseHistory: return PurchaseColumns;
    case ScreenId::WholesaleHistory: return WholesaleColumns;
    default: return StockMoveColumns;
    }
}

class HistoryDocSheetTest : public ::testing::Test {
public:
    void SetUp() override {
        // The captions are global startup values that the sheet shows in its heading row. They are
        // saved in the order in which TearDown puts them back.
        saved = {Startup().StyleNoCaption, Startup().StyleNameCaption, Startup().SpecCaption, Startup().ModelCaption};
        EditStartup().StyleNoCaption = QStringLiteral("款号");
        EditStartup().StyleNameCaption = QStringLiteral("款名");
        EditStartup().SpecCaption = QStringLiteral("尺码");
        EditStartup().ModelCaption = QStringLiteral("颜色");
        // Every test starts with both variant columns on and merging off, until it calls use
        // itself.
        use(true, true, false);
    }
    void TearDown() override {
        EditStartup().StyleNoCaption = saved[0];
        EditStartup().StyleNameCaption = saved[1];
        EditStartup().SpecCaption = saved[2];
        EditStartup().ModelCaption = saved[3];
    }
    // Sets all three options at once, so nothing is left over from the case before. They count
    // from the next build on.
    void use(bool spec, bool model, bool merge) {
        options.setChecked(OptionCheck::UseSpec, spec);
        options.setChecked(OptionCheck::UseModel, model);
        options.setChecked(OptionCheck::MergeOnExport, merge);
    }

    // The two grids as a history fills them: documents with a totals row
    // last (its 显示 empty), lines keyed by their document.
    void fill(ScreenId history, const std::vector<Doc> &docs, const std::vector<Line> &lineRows) {
        // Clears both grids to their heading row and fills them again, so one test can run several
        // cases.
        const KindColumns &k = columnsOf(history);
        documents.setCols(k.docCols);
        documents.setRows(1);
        documents.setText(0, HistoryDocColumn::Tick, QStringLiteral("显示"));
        for (const Doc &d : docs) {
            // With the heading in row 0, the index of the new row is also the document's running
            // number.
            const int r = documents.rows();
            documents.setRows(r + 1);
            documents.setText(r, 1, QString::number(r));
            documents.setText(r, HistoryDocColumn::Tick, d.ticked ? QStringLiteral("1") : QStringLiteral("0"));
            // The key goes into two columns; the lines refer to their document by this same text.
            documents.setText(r, HistoryDocColumn::Id, d.key);
            documents.setText(r, HistoryDocColumn::Document, d.key);
            documents.setText(r, HistoryDocColumn::Date, d.date);
            documents.setText(r, 8, d.employee);
            documents.setText(r, 9, d.number);
            documents.setText(r, k.quantity, d.quantity);
            if (k.tagAmount > 0)
                documents.setText(r, k.tagAmount, d.tagAmount);
            documents.setText(r, k.amount, d.amount);
            if (k.method > 0)
                documents.setText(r, k.method, d.method);
            documents.setText(r, k.remark, d.remark);
        }
        // The totals row has no tick and no key, only the number of documents. With two documents
        // it is row 3.
        documents.setRows(documents.rows() + 1);
        documents.setText(documents.rows() - 1, 1, QString::number(docs.size()));
        // Row 0 as the active row means that no document is chosen.
        documents.setActiveCell(0, 1);

        lines.setCols(k.lineCols);
        lines.setRows(1);
        lines.setRowHeight(0, 24);
        for (const Line &l : lineRows) {
            const int r = lines.rows();
            lines.setRows(r + 1);
            lines.setText(r, HistoryLineColumn::Number, QString::number(r));
            lines.setText(r, HistoryLineColumn::Document, l.doc);
            lines.setText(r, 4, l.styleNo);
            lines.setText(r, 5, l.name);
            lines.setText(r, 6, l.spec);
            lines.setText(r, 7, l.model);
            lines.setText(r, k.lineQuantity, l.quantity);
            lines.setText(r, k.lineTagPrice, l.tagPrice);
            if (k.lineDiscount > 0) {
                lines.setText(r, k.lineDiscount, l.discount);
                lines.setText(r, k.linePrice, l.price);
            }
            lines.setText(r, k.lineAmount, l.amount);
            // Lines of unticked documents are hidden as the ticks leave them.
            bool docTicked = false;
            for (const Doc &d : docs)
                docTicked = docTicked || (d.key == l.doc && d.ticked);
            // A height of 0 is how a line is hidden, whether the search left it out or its
            // document is unticked. A line whose document is not in the list counts as unticked.
            lines.setRowHeight(r, l.hidden || !docTicked ? 0 : 24);
        }
    }
    // Returns false when there is nothing to put out. The callback counts the progress steps,
    // which add up over several builds unless a test resets them.
    bool build(ScreenId history, DocOutputMode mode) {
        return BuildHistoryDocSheet(documents, lines, sheet, history, mode, options, [this] { ++steps; });
    }

    // Many lines of one document, 款号 as given by number.
    void manyLines(ScreenId history, int count, const std::function<QString(int)> &styleNo) {
        // Each line is one piece at 100 less 20 percent, so 42 lines give a document with quantity
        // 42, tag amount 4200 and amount 3360.
        std::vector<Line> rows;
        for (int n = 1; n <= count; ++n)
            rows.push_back({QStringLiteral("9001"), styleNo(n), QStringLiteral("款%1").arg(n), QStringLiteral("M"),
                            QStringLiteral("红"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("0.8"),
                            QStringLiteral("80"), QStringLiteral("80")});
        fill(history,
                 {{QStringLiteral("9001"), true, QStringLiteral("2026-10-01"), QStringLiteral("CG-9"),
                   QStringLiteral("王芳"), QString::number(count), QString::number(100 * count),
                   QString::number(80 * count)}},
                 rows);
    }

    std::array<QString, 4> saved;
    PlainOptions options;
    // The sheet is not cleared between builds, so each build has to replace all that the previous
    // one left.
    GridModel documents, lines, sheet;
    int steps = 0;
};

// Two ticked purchases with remarks, one unticked between them, one more
// ticked without a remark; lines of 款号 A01 in three documents (their
// order must stay), one line the search hides, a name with a tab in it.
const std::vector<Doc> Purchases = {
    {QStringLiteral("7001"), true, QStringLiteral("2026-10-01"), QStringLiteral("CG-001"), QStringLiteral("赵磊"),
     QStringLiteral("20"), QStringLiteral("3980"), QStringLiteral("1592"), QStringLiteral(" 急 ")},
    {QStringLiteral("7002"), false, QStringLiteral("2026-10-02"), QStringLiteral("CG-002"), QStringLiteral("王芳"),
     QStringLiteral("7"), QStringLiteral("700"), QStringLiteral("350"), QStringLiteral("不要")},
    {QStringLiteral("7003"), true, QStringLiteral("2026-10-02"), QStringLiteral("CG-003"), QStringLiteral("王芳"),
     QStringLiteral("-2.5"), QStringLiteral("-398"), QStringLiteral("-159.2"), QStringLiteral("退货")},
    {QStringLiteral("7004"), true, QStringLiteral("2026-10-03"), QStringLiteral("CG-004"), QStringLiteral("赵磊"),
     QStringLiteral("3"), QStringLiteral("600"), QStringLiteral("300.05"), QString()},
};
// The lines of the ticked documents add up to their amounts, as 796 + 796 = 1592 for 7001; the
// hidden line of 7003 is outside its figures. The A01 lines differ in size, XL, L and S in the
// ticked documents, so a change in their order can be seen.
const std::vector<Line> PurchaseLines = {
    {QStringLiteral("7001"), QStringLiteral("B02"), QStringLiteral("休闲长裤"), QStringLiteral("L"),
     QStringLiteral("藏青"), QStringLiteral("10"), QStringLiteral("199"), QStringLiteral("0.4"),
     QStringLiteral("79.6"), QStringLiteral("796")},
    {QStringLiteral("7001"), QStringLiteral("A01"), QStringLiteral("牛仔夹克"), QStringLiteral("XL"),
     QStringLiteral("米白"), QStringLiteral("10"), QStringLiteral("199"), QStringLiteral("0.4"),
     QStringLiteral("79.6"), QStringLiteral("796")},
    {QStringLiteral("7002"), QStringLiteral("A01"), QStringLiteral("牛仔夹克"), QStringLiteral("M"),
     QStringLiteral("米白"), QStringLiteral("7"), QStringLiteral("100"), QStringLiteral("0.5"), QStringLiteral("50"),
     QStringLiteral("350")},
    {QStringLiteral("7003"), QStringLiteral("A01"), QStringLiteral("牛仔夹克"), QStringLiteral("L"),
     QStringLiteral("米白"), QStringLiteral("-2.5"), QStringLiteral("159.2"), QStringLiteral("0.333"),
     QStringLiteral("63.68"), QStringLiteral("-159.2")},
    {QStringLiteral("7003"), QStringLiteral("B02"), QStringLiteral("休闲长裤"), QStringLiteral("S"),
     QStringLiteral("藏青"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
     QStringLiteral("1"), true},
    {QStringLiteral("7004"), QStringLiteral("C03"), QStringLiteral("长\t裤"), QStringLiteral("S"),
     QStringLiteral("黑"), QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("0.5"), QStringLiteral("100"),
     QStringLiteral("100")},
    {QStringLiteral("7004"), QStringLiteral("A01"), QStringLiteral("牛仔夹克"), QStringLiteral("S"),
     QStringLiteral("米白"), QStringLiteral("2"), QStringLiteral("250"), QStringLiteral("0.4"),
     QStringLiteral("100.025"), QStringLiteral("200.05")},
};

// The folder comes from the build as a macro, which has to expand to a string literal for
// QStringLiteral to accept it.
QString expectedFolder() { return QStringLiteral(ORL_HISTORY_SHEETS); }

const std::vector<Doc> StockMoves = {
    {QStringLiteral("8001"), true, QStringLiteral("2026-10-01"), QStringLiteral("RK-001"), QStringLiteral("赵磊"),
     QStringLiteral("12"), QString(), QStringLiteral("2388"), QStringLiteral("备注一"), QStringLiteral("调拨")},
    {QStringLiteral("8002"), true, QStringLiteral("2026-10-02"), QStringLiteral("RK-002"), QStringLiteral("王芳"),
     QStringLiteral("3"), QString(), QStringLiteral("597.335"), QString(), QStringLiteral("退货")},
};
// Discount and price stay empty because the stock histories have no columns for them. K-2 stands
// before J-1, so the order of the documents differs from that of the styles.
const std::vector<Line> StockMoveLinesData = {
    {QStringLiteral("8001"), QStringLiteral("K-2"), QStringLiteral("休闲长裤"), QStringLiteral("L"),
     QStringLiteral("藏青"), QStringLiteral("12"), QStringLiteral("199"), {}, {}, QStringLiteral("2388")},
    {QStringLiteral("8002"), QStringLiteral("J-1"), QStringLiteral("牛仔夹克"), QStringLiteral("XL"),
     QStringLiteral("米白"), QStringLiteral("3"), QStringLiteral("199.1117"), {}, {}, QStringLiteral("597.335")},
};

// A wholesale of more than seven significant digits and no tag amount.
const std::vector<Doc> Wholesales = {
    {QStringLiteral("6001"), true, QStringLiteral("2026-10-02"), QStringLiteral("PF-004"), QStringLiteral("赵磊"),
     QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("123456.77"), QStringLiteral("大单")},
    {QStringLiteral("6002"), true, QStringLiteral("2026-10-02"), QStringLiteral("PF-005"), QStringLiteral("赵磊"),
     QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0.01"), QString()},
};
// The style and name of the first line start with "=", which a spreadsheet would take for a
// formula. The two amounts make 123456.78, a figure that single precision cannot hold to the cent.
const std::vector<Line> WholesaleLinesData = {
    {QStringLiteral("6001"), QStringLiteral("=1+1"), QStringLiteral("=SUM(A1)"), QStringLiteral("L"),
     QStringLiteral("藏青"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
     QStringLiteral("123456.77"), QStringLiteral("123456.77")},
    {QStringLiteral("6002"), QStringLiteral("A01"), QStringLiteral("牛仔夹克"), QStringLiteral("L"),
     QStringLiteral("米白"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.01"),
     QStringLiteral("0.01")},
};

// One sheet to compare: its options, its active row in the documents grid and its data. The name
// is also the name of the expected text file.
struct SheetCase {
    const char *name;
    ScreenId history;
    DocOutputMode mode;
    bool spec, model, merge;
    int activeRow;
    const std::vector<Doc> *docs; // none: manyLines of one style
    const std::vector<Line> *lines;
    int manyLines = 0;
};

// Rows count from 1 below the heading, so active row 2 of the purchases is the unticked 7002, and
// row 3 of the two stock documents is the totals row.
const SheetCase SheetCases[] = {
    // The header line of the active document although it is unticked; the
    // figures and lines of the ticked ones only; remarks with their ",".
    {"purchase-export", ScreenId::PurchaseHistory, DocOutputMode::Export, true, true, false, 2,
     &Purchases, &PurchaseLines},
    // No active row: the first ticked document heads; 型号 hidden, its
    // width in 款名; a run of A01 shows its style once.
    {"purchase-merged-without-model", ScreenId::PurchaseHistory, DocOutputMode::Print, true, false, true, 0,
     &Purchases, &PurchaseLines},
    // The totals row active: no date, number or employee; the method last.
    {"stock-in-without-variants", ScreenId::StockInHistory, DocOutputMode::Export, false, false, false, 3,
     &StockMoves, &StockMoveLinesData},
    {"stock-out-print", ScreenId::StockOutHistory, DocOutputMode::Print, true, true, true, 1,
     &StockMoves, &StockMoveLinesData},
    // No tag amount: no 折扣 in the totals; the total keeps its cents.
    {"wholesale-without-tag-amount", ScreenId::WholesaleHistory, DocOutputMode::Export, true, false, false, 0,
     &Wholesales, &WholesaleLinesData},
    // 42 lines of one style printed: the captions again at row 45, the line
    // under them showing its style again.
    {"purchase-print-42-lines-merged", ScreenId::PurchaseHistory, DocOutputMode::Print, true, true, true, 0,
     nullptr, nullptr, 42},
};

} // namespace

TEST_F(HistoryDocSheetTest, EachSheetIsItsExpectedText) {
    // With the variable set the files are written and nothing is compared, so such a run passes
    // whatever the sheets look like.
    const bool update = qEnvironmentVariableIsSet("ORLINSOFT_UPDATE_CASES");
    for (const SheetCase &c : SheetCases) {
        SCOPED_TRACE(c.name);
        steps = 0;
        use(c.spec, c.model, c.merge);
        if (c.docs)
            fill(c.history, *c.docs, *c.lines);
        else
            manyLines(c.history, c.manyLines, [](int) { return QStringLiteral("A01"); });
        // This has to follow the fill, which sets the active row back to 0.
        documents.setActiveCell(c.activeRow, 1);
        ASSERT_TRUE(build(c.history, c.mode));
        // The announced number of steps is an upper limit, so a progress display based on it
        // cannot run past its end.
        EXPECT_LE(steps, HistorySheetSteps(lines));
        const QString path = QDir(expectedFolder()).filePath(QString::fromUtf8(c.name) + QStringLiteral(".txt"));
        const QString actual = sheet.describe();
        QFile file(path);
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            continue;
        }
        // The file is opened without text mode, so its line ends are compared as they are; a copy
        // with converted line ends would not match.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(actual.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
    }
}

TEST_F(HistoryDocSheetTest, TheColumnsAddUpTo750PixelsWhateverVariantsShow) {
    // Twelve combinations: three histories, each with the two variant columns shown or hidden.
    for (const ScreenId history : {ScreenId::PurchaseHistory, ScreenId::StockInHistory, ScreenId::WholesaleHistory}) {
        for (const bool spec : {true, false}) {
            for (const bool model : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(ScreenTitleOf(history)).arg(spec).arg(model).toStdString());
                use(spec, model, false);
                fill(history, {{QStringLiteral("1"), true, {}, {}, {}, QStringLiteral("1"), {}, {}}},
                         {{QStringLiteral("1"), QStringLiteral("A")}});
                ASSERT_TRUE(build(history, DocOutputMode::Export));
                int total = 0;
                // Column 0 is outside the sum; the sheet's own columns start at 1.
                for (int c = 1; c < sheet.cols(); ++c)
                    total += sheet.columnWidth(c);
                EXPECT_EQ(total, 750);
                // A hidden variant keeps its place with width 0 and its caption, so later columns
                // keep their indexes, and its width goes to another column.
                EXPECT_EQ(sheet.columnWidth(4) > 0, spec);
                EXPECT_EQ(sheet.columnWidth(5) > 0, model);
                EXPECT_EQ(sheet.text(0, 4), QStringLiteral("尺码"));
                EXPECT_EQ(sheet.text(0, 5), QStringLiteral("颜色"));
            }
        }
    }
}

TEST_F(HistoryDocSheetTest, PrintingRepeatsTheCaptionsAtEveryPageOnlyPastFortyOneLines) {
    struct Repeat {
        DocOutputMode mode;
        int lines;
        std::vector<int> captionRows;
    };
    const Repeat repeats[] = {
        {DocOutputMode::Print, 41, {3}},
        {DocOutputMode::Print, 42, {3, 45}},
        {DocOutputMode::Print, 84, {3, 45}},
        {DocOutputMode::Print, 85, {3, 45, 89}},
        {DocOutputMode::Export, 86, {3}},
    };
    for (const Repeat &r : repeats) {
        SCOPED_TRACE(r.lines);
        use(true, true, false);
        // The number is padded to three digits, as in S007, so that sorting by text and by number
        // gives the same order.
        manyLines(ScreenId::WholesaleHistory, r.lines, [](int n) { return QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0')); });
        ASSERT_TRUE(build(ScreenId::WholesaleHistory, r.mode));
        std::vector<int> captions;
        int numbered = 0;
        for (int row = 1; row < sheet.rows(); ++row) {
            // A caption row is known by 款号 in column 2. All other rows between the first captions
            // and the totals must be lines, numbered on without a gap across the repeated
            // captions.
            if (sheet.text(row, 2) == u"款号") {
                captions.push_back(row);
            } else if (row > 3 && row < sheet.rows() - 1) {
                EXPECT_EQ(sheet.text(row, 1), QString::number(++numbered));
            }
        }
        EXPECT_EQ(captions, r.captionRows);
        EXPECT_EQ(numbered, r.lines);
        // Repeated captions must look like the first ones, with lines above and below and the
        // figures' captions to the right.
        for (const int row : captions) {
            EXPECT_EQ(sheet.borderLine(row, 1, GridEdge::Top), GridLineStyle::Thin);
            EXPECT_EQ(sheet.borderLine(row, 10, GridEdge::Bottom), GridLineStyle::Thin);
            EXPECT_EQ(sheet.alignment(row, 9), GridAlign::RightCenter);
        }
        EXPECT_EQ(sheet.text(sheet.rows() - 1, 5), QStringLiteral("合计"));
    }
}

TEST_F(HistoryDocSheetTest, NothingTickedGivesTheHistorysMessageAndLeavesTheSheet) {
    struct Nothing {
        ScreenId history;
        DocOutputMode mode;
        const char *message;
    };
    // The purchase history names the action, export or print, in its message; the others say the
    // same for both.
    const Nothing cases[] = {
        {ScreenId::PurchaseHistory, DocOutputMode::Export, "|| 没 有 可 ‘导出’ 的 数 据"},
        {ScreenId::PurchaseHistory, DocOutputMode::Print, "|| 没 有 可 ‘打印’ 的 数 据"},
        {ScreenId::StockInHistory, DocOutputMode::Export, "|| 没 有 可 导 出 的 数 据"},
        {ScreenId::StockOutHistory, DocOutputMode::Print, "|| 没 有 可 导 出 的 数 据"},
        {ScreenId::WholesaleHistory, DocOutputMode::Print, "|| 没 有 可 导 出 的 数 据"},
    };
    // Something is left in the sheet beforehand, so a build that cleared it before finding nothing
    // to do would be noticed.
    sheet.setCols(3);
    sheet.setRows(2);
    sheet.setText(1, 1, QStringLiteral("earlier"));
    const QString before = sheet.describe();
    for (const Nothing &n : cases) {
        SCOPED_TRACE(n.message);
        std::vector<Doc> unticked = Purchases;
        for (Doc &d : unticked)
            d.ticked = false;
        fill(n.history, unticked, PurchaseLines);
        // In the export case above, an unticked active document does head the sheet, but there
        // others are ticked; with none ticked it must not bring a sheet about.
        documents.setActiveCell(1, 1); // an unticked document active heads nothing
        EXPECT_FALSE(HasTickedDocument(documents));
        EXPECT_FALSE(build(n.history, n.mode));
        EXPECT_EQ(sheet.describe(), before);
        EXPECT_EQ(NothingTickedMessage(n.history, n.mode), QString::fromUtf8(n.message));
    }
    // The totals row is no document, whatever its 显示 cell holds.
    documents.setText(documents.rows() - 1, HistoryDocColumn::Tick, QStringLiteral("1"));
    // The last row is left out by its position, so a "1" in its tick cell does not count.
    EXPECT_FALSE(HasTickedDocument(documents));
    EXPECT_FALSE(build(ScreenId::PurchaseHistory, DocOutputMode::Export));
}

TEST(HistorySheetFooterTest, AnAmpersandInTheShopsNameStaysOne) {
    // In a page footer & starts a code: &N is the number of pages and &P the page. Undoubled, the
    // shop's name would print as A and the page number.
    EXPECT_EQ(HistorySheetFooter(QStringLiteral("A&P")), QStringLiteral("A&&P        共 &N 页  第 &P 页"));
    EXPECT_EQ(HistorySheetFooter(QString()), QStringLiteral("        共 &N 页  第 &P 页"));
}

TEST_F(HistoryDocSheetTest, TheTitleBlockCaptionsAndTotalsCarryTheirLook) {
    struct Look {
        ScreenId history;
        std::vector<int> rightCaptions;
    };
    // The same purchase data goes into both histories, as the fill places it by their own columns.
    // Stock in has no discount or price, so fewer captions stand to the right.
    for (const Look &l : {Look{ScreenId::PurchaseHistory, {7, 8, 9, 10}}, Look{ScreenId::StockInHistory, {7, 8}}}) {
        SCOPED_TRACE(ScreenTitleOf(l.history).toStdString());
        fill(l.history, Purchases, PurchaseLines);
        ASSERT_TRUE(build(l.history, DocOutputMode::Export));
        EXPECT_EQ(sheet.rowHeight(1), 28);
        EXPECT_EQ(sheet.rowHeight(2), 28);
        EXPECT_EQ(sheet.rowHeight(3), 24);
        EXPECT_EQ(sheet.rowHeight(sheet.rows() - 1), 24);
        EXPECT_TRUE(sheet.bold(1, 1));
        EXPECT_EQ(sheet.fontSize(1, 1), 14);
        EXPECT_EQ(sheet.alignment(1, 1), GridAlign::LeftCenter);
        EXPECT_EQ(sheet.alignment(1, 3), GridAlign::LeftCenter);
        EXPECT_EQ(sheet.alignment(2, 3), GridAlign::LeftCenter);
        for (int c = 1; c < sheet.cols(); ++c) {
            const bool right = std::find(l.rightCaptions.begin(), l.rightCaptions.end(), c) != l.rightCaptions.end();
            // The first three captions are left-aligned, the listed ones right-aligned and the
            // rest centred.
            EXPECT_EQ(sheet.alignment(3, c),
                      c <= 3 ? GridAlign::LeftCenter : right ? GridAlign::RightCenter : GridAlign::CenterGeneral)
                << c;
            // The captions and the totals carry lines above and below in every column, so the
            // frame has no gaps.
            for (const int row : {3, sheet.rows() - 1}) {
                EXPECT_EQ(sheet.borderLine(row, c, GridEdge::Top), GridLineStyle::Thin);
                EXPECT_EQ(sheet.borderLine(row, c, GridEdge::Bottom), GridLineStyle::Thin);
            }
            // Row 4 is the first line of goods and has no rule under it; the rules belong to the
            // captions and the totals.
            EXPECT_EQ(sheet.borderLine(4, c, GridEdge::Bottom), GridLineStyle::None);
        }
    }
}
