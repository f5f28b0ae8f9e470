#include "dialogs/barcodeentry.h"
#include "dialogs/frm2barcode.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/testfolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct BarcodeCase {
    QString typed;
    std::optional<QString> answer; // none: refused with the hint
};

class BarcodeEntryTest : public ::testing::Test {
protected:
    TestProgramFolder folder;
};

TEST_F(BarcodeEntryTest, TheCodeIsTrimmedCutAtACarriageReturnAndRefusedWithSeparators) {
    const BarcodeCase cases[] = {
        {"6901234567890", "6901234567890"},
        {"  6901234567890  ", "6901234567890"},
        {"  690123\r\n4567 ", "690123"},        // the scanner's line end
        {"690 123\r", "690 123"},               // inner blanks stay
        {"", ""},                               // empties the cell
        {"   ", ""},
        {"\r690123", ""},
        {"690,123", std::nullopt},              // would shift the variant text
        {"690;123", std::nullopt},
        {"690\n123", std::nullopt},              // a line feed stays in the code
        {"690\t123", std::nullopt},
        {QString("690") + QChar(0x1b), std::nullopt},
        {"123\r,;", "123"},                     // what follows the cut is gone
        {QString(10000, QLatin1Char('7')), QString(10000, QLatin1Char('7'))},
    };
    for (const BarcodeCase &c : cases) {
        const int before = static_cast<int>(folder.messageTexts().size());
        EXPECT_EQ(AcceptBarcode(c.typed), c.answer) << c.typed.toStdString();
        const QStringList shown = folder.messageTexts().mid(before);
        EXPECT_EQ(shown, c.answer ? QStringList{} : QStringList{BarcodeRefusedText}) << c.typed.toStdString();
    }
}

// The dialog as the variant grid opens it: the cell's code selected in the
// focused box, so that a scan replaces it; only 确定 answers.
TEST_F(BarcodeEntryTest, TheDialogShowsTheCodeAndAnswersOnlyOnConfirm) {
    auto answer = AnswerUntilClosed<Frm2Barcode>([this](Frm2Barcode &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "条码扫描");
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_EQ(dialog.Text1()->text(), "111");
        EXPECT_TRUE(dialog.Text1()->hasFocus());
        EXPECT_EQ(dialog.Text1()->selectedText(), "111");
        EXPECT_FALSE(dialog.CMD_Ok()->isDefault());
        EXPECT_FALSE(dialog.CMD_Ok()->autoDefault());

        QTest::keyClicks(dialog.Text1(), QStringLiteral("22;2")); // replaces the selection
        QTest::keyClick(dialog.Text1(), Qt::Key_Return);            // a scanner's Enter confirms nothing
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()); // refused: stays open, nothing answered
        EXPECT_FALSE(dialog.answer().has_value());
        EXPECT_EQ(dialog.Text1()->text(), "22;2"); // what was typed is kept
        EXPECT_EQ(folder.messageTexts(), QStringList{BarcodeRefusedText});

        dialog.Text1()->selectAll();
        QTest::keyClicks(dialog.Text1(), QStringLiteral(" 333 "));
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
    });
    EXPECT_EQ(Frm2Barcode::Open_Frm2(QStringLiteral("111")), "333");
    EXPECT_TRUE(answer.answered());

    auto left = AnswerUntilClosed<Frm2Barcode>([](Frm2Barcode &dialog) {
        QTest::keyClicks(dialog.Text1(), QStringLiteral("444"));
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    EXPECT_FALSE(Frm2Barcode::Open_Frm2(QStringLiteral("111")).has_value());
    EXPECT_TRUE(left.answered());
}

} // namespace
