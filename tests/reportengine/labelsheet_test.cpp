/*
 * Checks how WriteLabelSheet turns stock-in lines into an xlsx workbook with one row per piece,
 * and what stays untouched when it writes nothing. The fixture keeps the lines in one grid and
 * hands over a second grid for the sheet; add appends a line, and sheetRows reads the workbook
 * back as plain strings. The tests pair the returned outcome with the file on disk, except the
 * last, which only counts pieces. Two of them write once first, because what a second call
 * replaces or keeps shows only against an earlier workbook.
 */
#include "reportengine/labelsheet.h"

#include "platform/gridmodel.h"
#include "tests/support/workbookfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 入库历史's lines as the history fill leaves them: 序号, KD, 日期, 款号,
// 款名, 规格, 型号, K1, 原库存, 入库数, 现存数, 吊牌价, 入库金额, 条码.
struct Line {
    QString style, name, spec, model, quantity, price, barcode;
    bool hidden = false;
};

class LabelSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines.setCols(15);
        // Row 0 is the header, so the first added line stands at row 1 and carries the number 1.
        lines.setRows(1);
    }
    void add(const Line &l) {
        lines.addItem(QStringList{QStringLiteral("%1").arg(lines.rows()), QStringLiteral("40000001"),
                                  QStringLiteral("2026-12-01"), l.style, l.name, l.spec, l.model,
                                  QStringLiteral("10000001"), QStringLiteral("5"), l.quantity, QStringLiteral("8"),
                                  l.price, QStringLiteral("0"), l.barcode}
                          .join(QLatin1Char('\t')));
        // A height of 0 is what hides a row, and the line just added is the last row by now.
        if (l.hidden)
            lines.setRowHeight(lines.rows() - 1, 0);
    }
    QString path() const { return dir.filePath(QStringLiteral("条码打印表.xlsx")); }
    // A file that cannot be opened gives an empty array, so a vanished workbook fails the
    // comparison with earlier contents.
    static QByteArray bytes(const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Each workbook row as its cells A to H joined by "|", up to the first
    // empty row.
    static QStringList sheetRows(const QString &file) {
        const WorkbookSheet sheet = ReadWorkbook(file);
        QStringList out;
        for (int r = 0;; ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 0; c < 8; ++c) {
                any = any || sheet.has(WorkbookRef(r, c));
                cells << sheet.text(WorkbookRef(r, c));
            }
            if (!any)
                return out;
            out << cells.join(QLatin1Char('|'));
        }
    }

    QTemporaryDir dir;
    GridModel lines;
    GridModel sheet;
};

// Seven names for eight cells: the closing bar stands for an empty H, so a stray value there would
// fail the comparison.
const QString FieldRow = QStringLiteral("款号|款名|颜色|尺码|条码|吊牌价|数量|");

// The zero test comes before the rounding. A quantity of exactly 0, or an empty one, gives one
// label, while 0.4 rounds to 0 and gives none. The expected rows therefore number 3 + 1 + 2 + 4 +
// 1 = 11 below the field names.
TEST_F(LabelSheetTest, EachShownLineGivesItsPiecesWithBothVariantNamesInTheColourField) {
    add({"A01", "衬衫", "XL", "红", "3", "99.5", "690001"});  // three pieces
    add({"A02", "长裤", "", "蓝", "0", "120", "690002"});     // one piece, colour alone
    add({"A03", "外套", "M", "", "-2", "300", "690003"});     // none
    add({"A04", "背心", "S", "白", "2.5", "45", "690004"});   // halves to even: 2
    add({"A05", "短裤", "L", "黑", "3.5", "60", "690005"});   // 4
    add({"A06", "帽子", "", "", "0.4", "15", "690006"});      // none
    add({"A07", "袜子", "F", "灰", "2", "9", "690007", true}); // hidden: none
    add({"A08", "围巾", "F", "", "", "30", "690008"});        // an empty quantity reads as 0
    ASSERT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::Written);

    QStringList expected{FieldRow};
    const auto pieces = [&](int n, const QString &row) {
        for (int i = 0; i < n; ++i)
            expected << row;
    };
    pieces(3, QStringLiteral("A01|衬衫|XL 红||690001|99.5|1|"));
    pieces(1, QStringLiteral("A02|长裤|蓝||690002|120|1|"));
    pieces(2, QStringLiteral("A04|背心|S 白||690004|45|1|"));
    pieces(4, QStringLiteral("A05|短裤|L 黑||690005|60|1|"));
    pieces(1, QStringLiteral("A08|围巾|F||690008|30|1|"));
    EXPECT_EQ(sheetRows(path()), expected);
    // The lines are only read.
    EXPECT_EQ(lines.rows(), 9);
    EXPECT_EQ(lines.rowHeight(7), 0);
    EXPECT_EQ(lines.text(3, StockInLineColumn::Quantity), QStringLiteral("-2"));
}

TEST_F(LabelSheetTest, NoPieceRowReplacesTheWorkbookWithTheFieldNamesAlone) {
    add({"A01", "衬衫", "XL", "红", "3", "99.5", "690001"});
    ASSERT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::Written);
    // With the first line hidden and the second negative, lines exist but no piece does. That must
    // still overwrite the earlier workbook, unlike a grid without lines.
    lines.setRowHeight(1, 0);
    add({"A02", "长裤", "", "蓝", "-1", "120", "690002"});
    EXPECT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::WrittenWithoutPieces);
    EXPECT_EQ(sheetRows(path()), QStringList{FieldRow});
    // Hidden files are listed too, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("条码打印表.xlsx")});
}

TEST_F(LabelSheetTest, AReportWithoutLinesTouchesNoFile) {
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    EXPECT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::NoLines);
    EXPECT_EQ(bytes(path()), QByteArray("earlier"));
}

// 246 letters and ".xlsx" make 251 characters: the target itself fits a file-name limit of 255,
// but only four are left for a temporary suffix.
TEST_F(LabelSheetTest, AFailedWriteLeavesTheEarlierWorkbookByteForByte) {
    // A name so long that the temporary file beside it cannot be made.
    const QString target = dir.filePath(QString(246, QLatin1Char('x')) + QStringLiteral(".xlsx"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("PK earlier workbook");
    old.close();
    add({"A01", "衬衫", "XL", "红", "3", "99.5", "690001"});
    EXPECT_EQ(WriteLabelSheet(lines, sheet, target), LabelSheetOutcome::Failed);
    EXPECT_EQ(bytes(target), QByteArray("PK earlier workbook"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(LabelSheetTest, MoreThanASheetHoldsIsRefusedBeforeAnyRowIsBuilt) {
    add({"A01", "衬衫", "XL", "红", "1", "99.5", "690001"});
    ASSERT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::Written);
    const QByteArray before = bytes(path());
    const int sheetRowsBefore = sheet.rows();
    add({"A02", "长裤", "", "蓝", "2000000", "120", "690002"});
    EXPECT_EQ(WriteLabelSheet(lines, sheet, path()), LabelSheetOutcome::TooManyPieces);
    // An unchanged row count shows that the refusal came before the sheet grid was refilled.
    EXPECT_EQ(sheet.rows(), sheetRowsBefore);
    EXPECT_EQ(bytes(path()), before);
}

// 1048574 pieces and the single piece of a zero quantity make 1048575, which with the row of field
// names fills the 1048576 rows of an xlsx sheet. The hidden line adds nothing; the last shown one
// goes over.
TEST_F(LabelSheetTest, TheLimitCountsEveryShownLineTogether) {
    add({"A01", "衬衫", "", "", "1048574", "1", "1"});
    add({"A02", "长裤", "", "", "0", "1", "2"});
    EXPECT_EQ(LabelPieceCount(lines), LabelSheetMaxPieces);
    add({"A03", "外套", "", "", "1", "1", "3", true});
    EXPECT_EQ(LabelPieceCount(lines), LabelSheetMaxPieces);
    add({"A04", "外套", "", "", "1", "1", "4"});
    EXPECT_GT(LabelPieceCount(lines), LabelSheetMaxPieces);
}

} // namespace
