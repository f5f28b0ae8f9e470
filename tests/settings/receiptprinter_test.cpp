/*
 * Checks the test receipt from its lines to its delivery. The first tests take TestReceiptLines
 * and ReceiptBytes alone, which turn options into lines and lines into GB18030 bytes. The later
 * ones name a target in the RECEIPT/device setting, print through Test_ReceiptPrinter or the
 * page's button, and compare the bytes that arrived and the one message shown. The target is a
 * plain file, a print queue reached through lp, or a FIFO whose reader misbehaves. The setting
 * must be written before each print that is to use a new target.
 */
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
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using enum OptionText;

// Encodes independently of ReceiptBytes, so expected bytes built with it also check that
// function's encoding.
QByteArray gb18030(const QString &text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// A file that cannot be opened and an empty one both give an empty array, so an empty result does
// not show that the file exists.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TestReceiptLinesTest, TheRuleIsAsWideAsTheReceiptUpToSixty) {
    // The width is held between 0 and 60, and text that is no number counts as 0. Halves go to the
    // even neighbour: 2.5 gives 2 stars and 3.5 gives 4.
    const std::vector<std::pair<QString, int>> widths = {{"30", 30}, {"0", 0},   {"75", 60}, {"-3", 0},
                                                         {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {" 12", 12}};
    for (const auto &[width, stars] : widths) {
        PlainOptions store;
        store.setText(ReceiptLineChars, width);
        // With no closing texts set, the rule is followed by four empty lines, which end every
        // receipt here.
        EXPECT_EQ(TestReceiptLines(store),
                  (QStringList{QString(stars, u'*'), QString(), QString(), QString(), QString()}))
            << width.toStdString();
    }
}

TEST(TestReceiptLinesTest, BlankClosingLinesAreLeftOutAndTheOthersPrintedAsTheyStand) {
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("4"));
    store.setText(ReceiptClosingLine, QStringLiteral("谢谢惠顾"));
    // Only blanks counts as blank, so this line is dropped, while the leading blanks of the next
    // one are kept as part of its layout.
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
        // The file has to exist beforehand, because printing does not create a missing device.
        QFile made(device);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // Built with the same ReceiptBytes the printer uses, so tests comparing against this check the
    // delivery; the encoding is checked elsewhere.
    static QByteArray expected(const QStringList &lines) { return ReceiptBytes(lines); }
    // A list of exactly one message, so a second message or none fails the comparison too.
    std::vector<std::pair<QString, QString>> printed(const QString &hint) { return {{hint, "h"}}; }

    QString device;
};

TEST_F(ReceiptPrinterTest, TheTestReceiptGoesToTheDeviceFile) {
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), device);
    SettingsPage &page = buildAndOpen();
    page.Text1(ReceiptExtraLine1)->setText(QStringLiteral("  欢迎再来"));
    page.Buttons()->click();
    // Written out by hand instead of through expected(): thirty stars, the extra line with its
    // leading blanks, then the four empty lines.
    EXPECT_EQ(fileBytes(device), gb18030(QString(30, u'*') + "\r\n  欢迎再来\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
}

TEST_F(ReceiptPrinterTest, AMissingDeviceOrNoneNamedFailsAndCreatesNothing) {
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("30"));
    const QString mistyped = folder.path() + QStringLiteral("lp9");
    // Three ways to have no device: no name at all, a name missing from an existing folder, and a
    // path whose folders are missing.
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
        // The inner scope closes the file before lp is run: its contents must be flushed, and
        // Linux refuses to execute a file that is still open for writing.
        QFile lp(script);
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        // The script writes one argument per line, copies its standard input to data, and exits
        // with the number in the file code, or 0 while there is none.
        lp.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/data'\nexit $(cat '%1/code' "
                                "2>/dev/null || echo 0)\n")
                     .arg(bin.path())
                     .toUtf8());
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that this lp is found first; the rest of PATH stays because the
    // script itself needs cat.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    PlainOptions store;
    store.setText(ReceiptLineChars, QStringLiteral("8"));
    // The semicolon would end a command if the text went through a shell; it has to arrive as
    // plain receipt data.
    store.setText(ReceiptClosingLine, QStringLiteral("小票; rm -rf ~"));
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), QStringLiteral("收银台 1"));
    Test_ReceiptPrinter(store);
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
    // The blank in the queue name stays inside one line of args, which shows that the name was
    // passed as a single argument.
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
    EditStartup().OperatorId = 11000005;
    SetOperatorRightsReader([](std::int64_t) { return QStringLiteral("101"); });
    // Calls the handler directly, so the right is checked there and not just by the state of the
    // button.
    page.Buttons_Click();
    EXPECT_TRUE(fileBytes(device).isEmpty());
    EXPECT_TRUE(takeMessages().empty());

    // The administrator is put back first, so that row 314 alone accounts for the disabled button.
    EditStartup().OperatorId = AdministratorId;
    setOptionRow(314, 0, 30);
    build();
    EXPECT_FALSE(page.Buttons()->isEnabled());
    page.Buttons()->click();
    EXPECT_TRUE(fileBytes(device).isEmpty());
}

// A receipt printer that is offline or takes nothing never holds the
// program: a FIFO stands in for the device. The write ends by the device's
// time limit, never by anything the test does.
class ReceiptDeviceTest : public ReceiptPrinterTest {
protected:
    using Clock = std::chrono::steady_clock;
    // None leaves the FIFO without a reading end. TakesNothing holds one open behind a full
    // buffer, GoesAway starts the same way but closes it during the print, and TakesTheBytes
    // leaves the buffer empty for the receipt.
    enum class Reader { None, TakesNothing, GoesAway, TakesTheBytes };

    void SetUp() override {
        ReceiptPrinterTest::SetUp();
        fifo = folder.path() + QStringLiteral("lpfifo");
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        store.setText(ReceiptLineChars, QStringLiteral("30"));
        WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), fifo);
    }
    void TearDown() override {
        // Closes what a test that stopped early left open; -1 marks an end that is not open.
        for (const int fd : {readEnd, fillEnd})
            if (fd >= 0)
                ::close(fd);
        ReceiptPrinterTest::TearDown();
    }
    // The reading end, held open; with a full buffer it takes nothing more.
    void openReader(bool fillBuffer) {
        // The reading end comes first: a non-blocking open for reading returns at once, whereas
        // one for writing fails while nobody reads.
        readEnd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(readEnd, 0);
        if (!fillBuffer)
            return;
        fillEnd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(fillEnd, 0);
        const QByteArray chunk(4096, 'x');
        // On a full pipe a non-blocking write returns -1 instead of waiting, and that ends the
        // loop.
        while (::write(fillEnd, chunk.constData(), static_cast<size_t>(chunk.size())) > 0) {
        }
    }
    QByteArray readBack() {
        QByteArray bytes(65536, '\0');
        // One read is enough, as the receipt is far smaller than the buffer. An error or an empty
        // pipe gives an empty array.
        const ssize_t n = ::read(readEnd, bytes.data(), static_cast<size_t>(bytes.size()));
        bytes.resize(n > 0 ? n : 0);
        return bytes;
    }

    PlainOptions store;
    QString fifo;
    int readEnd = -1;
    int fillEnd = -1;
};

TEST_F(ReceiptDeviceTest, ADeviceThatTakesNothingFailsWithinItsLimitAndTheProgramGoesOn) {
    using std::chrono::milliseconds;
    const struct {
        const char *what;
        Reader reader;
        milliseconds limit;
        bool waitsTheLimit; // else it ends well before
        QString hint;
    } cases[] = {
        {"offline: nobody reads", Reader::None, ReceiptDeviceTimeLimit, false, ReceiptFailedHint},
        {"takes nothing", Reader::TakesNothing, milliseconds(300), true, ReceiptFailedHint},
        {"goes away while written", Reader::GoesAway, ReceiptDeviceTimeLimit, false, ReceiptFailedHint},
        {"takes the bytes", Reader::TakesTheBytes, ReceiptDeviceTimeLimit, false, ReceiptPrintedHint},
    };
    for (const auto &c : cases) {
        if (c.reader != Reader::None)
            openReader(c.reader != Reader::TakesTheBytes);
        std::thread leaving;
        // The thread takes over the descriptor and readEnd becomes -1, so the clean-up below
        // cannot close it a second time. The pause lets the print start before the reader
        // disappears.
        if (c.reader == Reader::GoesAway)
            leaving = std::thread([fd = std::exchange(readEnd, -1)] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                ::close(fd);
            });
        const Clock::time_point start = Clock::now();
        Test_ReceiptPrinter(store, c.limit);
        // Measured before the join, so waiting for the helper thread does not count as printing
        // time.
        const auto took = Clock::now() - start;
        // A std::thread destroyed while still joinable ends the whole program, so it is joined
        // before the checks.
        if (leaving.joinable())
            leaving.join();
        EXPECT_EQ(takeMessages(), printed(c.hint)) << c.what;
        if (c.waitsTheLimit) {
            EXPECT_GE(took, c.limit) << c.what;
            // Taking at least 300 ms but less than the standard limit shows that the argument was
            // used and not the default.
            EXPECT_LT(took, ReceiptDeviceTimeLimit) << c.what << ": the limit given is the one kept";
        } else {
            EXPECT_LT(took, c.limit / 2) << c.what;
        }
        if (c.reader == Reader::TakesTheBytes) {
            // Read before the ends are closed, since a pipe loses its unread bytes once nobody
            // holds it open.
            EXPECT_EQ(readBack(), expected(TestReceiptLines(store)));
        }
        // With both ends closed the FIFO is empty again, so the filling of one case does not reach
        // the next.
        for (int *fd : {&readEnd, &fillEnd}) {
            if (*fd >= 0)
                ::close(std::exchange(*fd, -1));
        }
    }
    // The program goes on: the next test receipt prints on a device that works.
    WriteSetting(QStringLiteral("RECEIPT"), QStringLiteral("device"), device);
    Test_ReceiptPrinter(store);
    EXPECT_EQ(takeMessages(), printed(ReceiptPrintedHint));
    EXPECT_EQ(fileBytes(device), expected(TestReceiptLines(store)));
}

} // namespace
