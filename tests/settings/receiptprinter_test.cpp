#include "core/optionindices.h"
#include "core/options.h"
#include "core/settingsfile.h"
#include "settings/receiptprinter.h"
#include "tests/settings/settingsfixture.h"
#include "ui/commandbutton.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

using enum OptionText;

QByteArray gb18030(const QString &text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TestReceiptLinesTest, TheRuleIsAsWideAsTheReceiptUpToSixty) {
    const std::vector<std::pair<QString, int>> widths = {{"30", 30}, {"0", 0},   {"75", 60}, {"-3", 0},
                                                         {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {" 12", 12}};
    for (const auto &[width, stars] : widths) {
        PlainOptions store;
        store.setText(ReceiptLineChars, width);
        EXPECT_EQ(TestReceiptLines(store),
                  (QStringList{QString(stars, u'*'), QString(), QString(), QString(), QString()}))
            << width.toStdString();
    }
}

TEST(TestReceiptLinesTest, BlankClosingLinesAreLeftOutAndTheOthersPrintedAsTheyStand) {
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("4"));
    store.setText(ReceiptClosingLine, QStringLiteral("谢谢惠顾"));
    store.setText(ReceiptExtraLine1, QStringLiteral("   "));
    store.setText(ReceiptExtraLine2, QStringLiteral("  欢迎再来"));
    store.setText(ReceiptExtraLine3, QString());
    EXPECT_EQ(TestReceiptLines(store), (QStringList{"****", "谢谢惠顾", "  欢迎再来", "", "", "", ""}));
}

TEST(ReceiptBytesTest, LinesAreGb18030EndedByCarriageReturnAndLineFeed) {
    EXPECT_EQ(ReceiptBytes({"**", "谢谢惠顾 €", ""}), QByteArray("**\r\n") + gb18030("谢谢惠顾 €") + "\r\n\r\n");
    // A stored text cannot send the printer commands or break its line.
    EXPECT_EQ(ReceiptBytes({QStringLiteral("a\x1b@b\r\nc\td\u0085")}), QByteArray("a @b  c d \r\n"));
}

class ReceiptPrinterTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        device = folder.path() + QStringLiteral("lp0");
        QFile made(device);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    static QByteArray expected(const QStringList &lines) { return ReceiptBytes(lines); }
    std::vector<std::pair<QString, QString>> printed(const QString &hint) { return {{hint, "h"}}; }

    QString device;
};

TEST_F(ReceiptPrinterTest, TheTestReceiptGoesToTheDeviceFile) {
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), device);
    SettingsPage &page = buildAndOpen();
    page.Text1(ReceiptExtraLine1)->setText(QStringLiteral("  欢迎再来"));
    page.Buttons()->click();
    EXPECT_EQ(fileBytes(device), gb18030(QString(30, u'*') + "\r\n  欢迎再来\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
}

TEST_F(ReceiptPrinterTest, AMissingDeviceOrNoneNamedFailsAndCreatesNothing) {
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("30"));
    const QString mistyped = folder.path() + QStringLiteral("lp9");
    for (const QString &named : {QString(), mistyped, folder.path() + QStringLiteral("no/such/lp0")}) {
        WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), named);
        Test_ReceiptPrinter(store);
        EXPECT_EQ(takeMessages(), printed(ReceiptFailedHint)) << named.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(mistyped));
    // Once the printer is there the next test prints.
    QFile made(mistyped);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), mistyped);
    Test_ReceiptPrinter(store);
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
    EXPECT_EQ(fileBytes(mistyped), expected(TestReceiptLines(store)));
}

TEST_F(ReceiptPrinterTest, AQueueIsFedThroughLpWithItsArgumentsAsGiven) {
    // A stand-in for lp that keeps its arguments and what it was given.
    QTemporaryDir bin;
    const QString script = bin.path() + QStringLiteral("/lp");
    {
        QFile lp(script);
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/data'\nexit $(cat '%1/code' "
                                "2>/dev/null || echo 0)\n")
                     .arg(bin.path())
                     .toUtf8());
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("8"));
    store.setText(ReceiptClosingLine, QStringLiteral("小票; rm -rf ~"));
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), QStringLiteral("收银台 1"));
    Test_ReceiptPrinter(store);
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
    EXPECT_EQ(QString::fromUtf8(fileBytes(bin.path() + QStringLiteral("/args"))),
              QStringLiteral("-d\n收银台 1\n-o\nraw\n"));
    EXPECT_EQ(fileBytes(bin.path() + QStringLiteral("/data")), expected(TestReceiptLines(store)));
    // A queue that refuses the job is a failed test.
    QFile code(bin.path() + QStringLiteral("/code"));
    ASSERT_TRUE(code.open(QIODevice::WriteOnly));
    code.write("1");
    code.close();
    Test_ReceiptPrinter(store);
    EXPECT_EQ(takeMessages(), printed(ReceiptFailedHint));
    qputenv("PATH", path);
}

TEST_F(ReceiptPrinterTest, TheButtonPrintsOnlyWithTheRightAndWithoutRow314) {
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), device);
    SettingsPage &page = buildAndOpen();
    OperatorId = 11000005;
    SetOperatorRightsReader([](std::int64_t) { return QStringLiteral("101"); });
    page.Buttons_Click();
    EXPECT_TRUE(fileBytes(device).isEmpty());
    EXPECT_TRUE(takeMessages().empty());

    OperatorId = AdministratorId;
    setOptionRow(314, 0, 30);
    build();
    EXPECT_FALSE(page.Buttons()->isEnabled());
    page.Buttons()->click();
    EXPECT_TRUE(fileBytes(device).isEmpty());
}

} // namespace
