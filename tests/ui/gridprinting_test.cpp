/*
 * Checks how a grid is split into pages and printed. The page plan and the footer text are
 * compared as plain values; the other tests print a sheet and look at the result.
 * buildHistorySheet fills the fixture's model, printToPdf draws it into a PDF in a temporary
 * folder, and the file is read back as raw bytes or, through PdfText, as the text of one page.
 * Changes to the sheet must come before printing, since the PDF is not updated afterwards. The
 * last test goes through the modal preview instead, so its handler has to be in place before
 * PrintGrid is called.
 */
#include "core/gridsetup.h"
#include "ui/gridprinting.h"
#include "platform/gridmodel.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text of a PDF's pages as pdftotext reads it (poppler-utils, which
// the setup script installs); the tests that read it skip without it.
class PdfText {
public:
    // findExecutable returns an empty string when the tool is not on the search path, and
    // readable() relies on that.
    explicit PdfText(const QString &pdf)
        : m_pdf(pdf), m_pdftotext(QStandardPaths::findExecutable(QStringLiteral("pdftotext"))) {}
    bool readable() const { return !m_pdftotext.isEmpty(); }
    QString page(int page) const {
        QProcess reader;
        // The same number for -f and -l limits the output to one page, counted from 1, and the
        // final "-" sends the text to standard output instead of a file.
        reader.start(m_pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                   QString::number(page), QStringLiteral("-layout"), m_pdf, QStringLiteral("-")});
        // Waits at most 60 seconds, so a reader that hangs cannot block the whole run.
        reader.waitForFinished(60000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

private:
    QString m_pdf;
    QString m_pdftotext;
};

int pdfPageCount(const QString &pdf) {
    QFile file(pdf);
    // -1 can never equal a real page count, so an unreadable file fails the comparison.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The character after /Page must not be an s, or the /Pages nodes of the page tree would be
    // counted as pages too. Latin-1 turns each byte into one character, so the binary parts of the
    // file do no harm.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// Blanks and line breaks as pdf readers space them do not matter.
QString squeezed(const QString &text) {
    QString out = text;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return out.replace(space, QString());
}

// A purchase history sheet as the document histories build it: the title
// block in rows 1 and 2 (28 pixels), the ruled caption row 3, the lines
// (款号 A01, A02, ...), for printing a ruled copy of the captions at rows
// 45, 89, ... and the ruled totals row last.
void buildHistorySheet(GridModel &sheet, int lines) {
    // Leaves only row 0, so line i is first added as row i.
    sheet.setRows(1);
    InitGrid(QStringLiteral("| 20040 序号   | L0110 款号 | L0230 款名   | C0050 规格 | C0050 型号   | Z0031 数量 "
                            "| 10050 吊牌价 | D0055 折扣 | D0067 采购价 | D0067 金额 "),
             sheet, 24, false, false, false);
    // Tabs separate the cells from column 1 on. Each line is one piece at 100 x 0.80 = 80, which
    // the totals row depends on.
    for (int i = 1; i <= lines; ++i)
        sheet.addItem(QStringLiteral("%1\tA%2\t衬衫\t均码\t红色\t1\t100\t0.80\t80\t80").arg(i).arg(i, 2, 10, QChar(u'0')));
    // Inserted above the lines, which moves line i to row i + 3; row 0 stays and supplies the
    // caption texts.
    sheet.insertRows(1, 3);
    const int last = sheet.cols() - 1;
    sheet.merge(1, 1, 2, 2);
    sheet.merge(1, 3, 1, last);
    sheet.merge(2, 3, 2, last);
    sheet.setRowHeight(1, 28);
    sheet.setRowHeight(2, 28);
    sheet.setText(1, 1, QStringLiteral("商品采购历史"));
    sheet.setFontSize(1, 1, 14);
    sheet.setBold(1, 1, true);
    sheet.setAlignment(1, 1, GridAlign::LeftCenter);
    sheet.setText(1, 3, QStringLiteral("日期:2026-12-16        单号:CG0001"));
    sheet.setText(2, 3, QStringLiteral("备注:"));
    const auto caption = [&](int row) {
        for (int c = 1; c <= last; ++c) {
            sheet.setText(row, c, sheet.text(0, c));
            sheet.setAlignment(row, c, GridAlign::CenterCenter);
        }
        sheet.setBorderEdge(row, 1, row, last, GridEdge::Top, GridLineStyle::Thin);
        sheet.setBorderEdge(row, 1, row, last, GridEdge::Bottom, GridLineStyle::Thin);
    };
    caption(3);
    if (lines > 41) {
        // rows() is read again on each pass because each copy makes the sheet one row longer. With
        // 42 lines the last one sits at row 45; the copy goes in there, pushes it to 46, and the
        // loop ends because 89 is past the end. The step of 44 is the number of rows on a full
        // page, so each copy heads a page.
        for (int row = 45; row <= sheet.rows() - 1; row += 44) {
            sheet.insertRows(row, 1);
            caption(row);
        }
    }
    // Added after the caption copies so that it stays last: the caption in column 5, the quantity
    // in column 6 and the amount in column 10, 41 x 80 = 3280 for 41 lines.
    sheet.addItem(QStringLiteral("\t\t\t\t合计\t%1\t\t\t\t%2").arg(lines).arg(lines * 80));
    sheet.setBorderEdge(sheet.rows() - 1, 1, sheet.rows() - 1, last, GridEdge::Top, GridLineStyle::Thin);
    sheet.setBorderEdge(sheet.rows() - 1, 1, sheet.rows() - 1, last, GridEdge::Bottom, GridLineStyle::Thin);
}

class GridPrintingTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    // Prints the sheet into a PDF as the preview would.
    int printToPdf(const GridPageSetup &setup) {
        // Format and file name are set before drawing, because QPrinter does not accept changes to
        // them while it is printing.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setPageLayout(GridPageLayout());
        return PrintGridPages(sheet, setup, printer);
    }
    // Each test has its own fixture and so its own folder, which is why one fixed file name is
    // enough.
    QString pdf() const { return dir.filePath(QStringLiteral("sheet.pdf")); }
    QTemporaryDir dir;
    GridModel sheet;
};

TEST_F(GridPrintingTest, PagesTakeFortyFourRowsFromRowOneAndNoMoreThanFitTheirHeight) {
    buildHistorySheet(sheet, 42); // rows 1-44, the copy at 45, the 42nd line at 46, totals at 47
    auto pages = PlanGridPages(sheet);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].front(), 1);
    EXPECT_EQ(pages[0].back(), 44);
    EXPECT_EQ(pages[1], (std::vector<int>{45, 46, 47}));

    sheet.setRowHeight(10, 0); // hidden rows are left out and do not count
    pages = PlanGridPages(sheet);
    EXPECT_EQ(std::count(pages[0].begin(), pages[0].end(), 10), 0);
    // Page one still holds 44 rows: 1 to 45 without row 10.
    EXPECT_EQ(pages[0].back(), 45);

    // Row 10 gets its height back so that the sum below includes it.
    sheet.setRowHeight(10, 24);
    sheet.setRowHeight(5, 100); // too tall for 44 rows: the page ends earlier
    pages = PlanGridPages(sheet);
    EXPECT_EQ(pages[0].back(), 40); // 28 + 28 + 100 + 37 x 24 = 1044; one more would pass 1064

    GridModel empty;
    EXPECT_EQ(PlanGridPages(empty).size(), 1u);
}

TEST_F(GridPrintingTest, FooterCodesGiveTheCountAndNumberAndADoubledAmpersandPrintsOne) {
    const struct {
        const char *footer;
        const char *expected;
    } cases[] = {
        {"A&&P        共 &N 页  第 &P 页", "A&P        共 12 页  第 3 页"},
        {"&P/&N", "3/12"},
        {"&x & end&", "&x & end&"},
        {"&&N", "&N"},
        {"", ""},
    };
    // The page is 3 and the count 12. In "&&N" the doubled ampersand is used up first, leaving a
    // plain N; replacing &N first would give "&12".
    for (const auto &c : cases)
        EXPECT_EQ(GridPageFooter(QString::fromUtf8(c.footer), 3, 12), QString::fromUtf8(c.expected)) << c.footer;
}

TEST_F(GridPrintingTest, AFortyTwoLineSheetPrintsTwoPagesWithTheFooterAndTheCaptionCopyHeadsPageTwo) {
    buildHistorySheet(sheet, 42);
    EXPECT_EQ(printToPdf({QStringLiteral("A&&P        共 &N 页  第 &P 页")}), 2);
    EXPECT_EQ(pdfPageCount(pdf()), 2);
    const PdfText text(pdf());
    // The page counts above are checked even where pdftotext is absent; only the text checks are
    // skipped.
    if (!text.readable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString one = text.page(1);
    const QString two = text.page(2);
    const auto shows = [](const QString &page, const QString &needle) {
        return squeezed(page).contains(squeezed(needle));
    };
    EXPECT_TRUE(shows(one, QStringLiteral("A&P        共 2 页  第 1 页"))) << one.toStdString();
    EXPECT_TRUE(shows(two, QStringLiteral("A&P        共 2 页  第 2 页"))) << two.toStdString();
    EXPECT_TRUE(shows(one, QStringLiteral("商品采购历史")));
    EXPECT_TRUE(shows(one, QStringLiteral("日期:2026-12-16"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("A41")));
    EXPECT_FALSE(one.contains(QStringLiteral("A42")));
    EXPECT_TRUE(two.contains(QStringLiteral("A42")));
    EXPECT_FALSE(one.contains(QStringLiteral("合计")));
    EXPECT_EQ(one.count(QStringLiteral("吊牌价")), 1); // row 0 is not printed
    EXPECT_TRUE(two.contains(QStringLiteral("合计")));
    EXPECT_LT(two.indexOf(QStringLiteral("吊牌价")), two.indexOf(QStringLiteral("A42")));
}

TEST_F(GridPrintingTest, ThePdfNamesTheCharactersDrawnNotTheRadicalsSharingTheirGlyphs) {
    buildHistorySheet(sheet, 3);
    sheet.setText(4, 3, QStringLiteral("一日金色"));
    printToPdf({QStringLiteral("共 &N 页")});
    QFile file(pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The codes are looked for in the raw file, where the PDF's character map ties glyphs to
    // Unicode. A radical there would look right on paper but break searching and copying.
    const QByteArray bytes = file.readAll();
    // 页 日 金 色 一, and none of ⻚ ⽇ ⾦ ⾊ ⼀.
    for (const char *code : {"<9875>", "<65E5>", "<91D1>", "<8272>", "<4E00>"})
        EXPECT_TRUE(bytes.contains(code)) << code;
    for (const char *code : {"<2EDA>", "<2F47>", "<2FA6>", "<2F8A>", "<2F00>"})
        EXPECT_FALSE(bytes.contains(code)) << code;
}

TEST_F(GridPrintingTest, AFortyOneLineSheetPutsItsTotalsRowAloneOnPageTwo) {
    // Three heading rows and 41 lines fill rows 1 to 44 exactly, so no caption copy is inserted
    // and the totals become row 45.
    buildHistorySheet(sheet, 41);
    EXPECT_EQ(printToPdf({QStringLiteral("&P/&N")}), 2);
    EXPECT_EQ(pdfPageCount(pdf()), 2);
    const PdfText text(pdf());
    if (!text.readable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString one = text.page(1);
    const QString two = text.page(2);
    EXPECT_TRUE(one.contains(QStringLiteral("A41")));
    EXPECT_TRUE(one.contains(QStringLiteral("1/2")));
    EXPECT_FALSE(one.contains(QStringLiteral("3280")));
    EXPECT_TRUE(two.contains(QStringLiteral("3280"))); // the totals row
    EXPECT_TRUE(two.contains(QStringLiteral("2/2")));
    // "A4" would match A40 and A41 as well, so no line from the end of the sheet has spilled over.
    EXPECT_FALSE(two.contains(QStringLiteral("A4")));
    EXPECT_FALSE(one.contains(QStringLiteral("合计")));
    EXPECT_TRUE(two.contains(QStringLiteral("合计")));
    EXPECT_FALSE(two.contains(QStringLiteral("款号")));
}

TEST_F(GridPrintingTest, HiddenColumnsAndRowsAreLeftOut) {
    buildHistorySheet(sheet, 3);
    sheet.setColumnWidth(9, 0); // 采购价
    sheet.setText(4, 9, QStringLiteral("HIDDENPRICE"));
    // Row 5 is the second line; its A02 is overwritten with a marker that would show up if the row
    // were printed.
    sheet.setText(5, 2, QStringLiteral("HIDDENROW"));
    sheet.setRowHeight(5, 0);
    printToPdf({});
    const PdfText text(pdf());
    if (!text.readable())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString one = text.page(1);
    EXPECT_FALSE(one.contains(QStringLiteral("HIDDENPRICE")));
    EXPECT_FALSE(one.contains(QStringLiteral("HIDDENROW")));
    EXPECT_TRUE(one.contains(QStringLiteral("A01")));
    EXPECT_TRUE(one.contains(QStringLiteral("A03")));
    EXPECT_FALSE(one.contains(QStringLiteral("采购价")));
    EXPECT_TRUE(one.contains(QStringLiteral("金额")));
}

TEST_F(GridPrintingTest, ThePreviewOpensAndClosesWithoutAPrinter) {
    buildHistorySheet(sheet, 42);
    // Stays -1 if the dialog has no preview widget, which differs from a preview of zero pages.
    int shownPages = -1;
    const auto preview = AnswerModal<QPrintPreviewDialog>([&shownPages](QPrintPreviewDialog &dialog) {
        if (auto *pages = dialog.findChild<QPrintPreviewWidget *>())
            shownPages = pages->pageCount();
        dialog.close();
    });
    PrintGrid(sheet, {QStringLiteral("共 &N 页  第 &P 页")});
    EXPECT_TRUE(preview.answered());
    EXPECT_EQ(shownPages, 2);
}

} // namespace
