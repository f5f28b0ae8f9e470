#include "dialogs/barcodeentry.h"
#include "dialogs/frm2barcode.h"
#include "tests/support/testfolder.h"

#include <QLineEdit>
#include <QPushButton>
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

TEST_F(BarcodeEntryTest, TheDialogShowsTheCodeAndAnswersOnlyOnConfirm) {
    Frm2Barcode dialog(QStringLiteral("111"), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "条码扫描");
    EXPECT_EQ(dialog.Text1()->text(), "111");
    EXPECT_FALSE(dialog.CMD_Ok()->isDefault());
    EXPECT_FALSE(dialog.CMD_Ok()->autoDefault());

    dialog.Text1()->setText(QStringLiteral("22;2"));
    dialog.CMD_Ok()->click();
    EXPECT_FALSE(dialog.answer().has_value()); // refused: stays open, nothing answered
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.Text1()->text(), "22;2"); // what was typed is kept

    dialog.Text1()->setText(QStringLiteral(" 333 "));
    dialog.CMD_Ok()->click();
    EXPECT_EQ(dialog.answer(), "333");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    Frm2Barcode left(QStringLiteral("111"), nullptr);
    left.CMD_End()->click();
    EXPECT_FALSE(left.answer().has_value());
}

} // namespace
