/*
 * Builds a short test receipt from the option store, encodes it and sends it to the device named
 * in the settings file. Test_ReceiptPrinter runs the chain: lines, then bytes, then
 * SendToReceiptPrinter, which picks a device file or a print queue by the look of the name. Both
 * ways of writing are bounded by a time limit and report plain success or failure, which becomes
 * one of two messages to the user.
 */
#include "settings/receiptprinter.h"

#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/settingsfile.h"

#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int WidestReceipt = 60;
constexpr int PaperFeedLines = 4;
constexpr int QueueTimeoutMs = 15000;

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); }

// A device that goes away while it is written raises SIGPIPE, whose
// default ends the program: held back on this thread while writing, and
// one it raised is taken off again.
class PipeSignalHeldBack {
public:
    PipeSignalHeldBack() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // Noted before the signal is blocked, so that the destructor can tell a SIGPIPE raised by
        // the write from one that was already waiting and belongs to someone else.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    }
    ~PipeSignalHeldBack() {
        if (!m_wasPending) {
            const timespec none{};
            // The zero timeout takes a pending signal without waiting for one. It must come before
            // the old mask returns, or the signal would be delivered at that moment and end the
            // program.
            sigtimedwait(&m_pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    PipeSignalHeldBack(const PipeSignalHeldBack &) = delete;
    PipeSignalHeldBack &operator=(const PipeSignalHeldBack &) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_before{};
    bool m_wasPending = false;
};

// Opened without waiting (a printer that is offline, or a FIFO nobody
// reads, fails at once) and written only while the device takes bytes
// within the limit.
bool writeDeviceFile(const QString &path, const QByteArray &bytes, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // Without O_CREAT a missing path fails. O_NOCTTY keeps a serial line from becoming the
    // program's controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const PipeSignalHeldBack heldBack;
    const Clock::time_point deadline = Clock::now() + limit;
    qsizetype written = 0;
    bool failed = false;
    while (written < bytes.size() && !failed) {
        // Rounded up, so that a remainder of 0.3 ms still waits 1 ms instead of polling with a
        // timeout of zero.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{fd, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
        if (polled < 0) {
            // An interrupted poll is tried again with the time left worked out afresh, so
            // interruptions do not extend the limit.
            failed = errno != EINTR;
            continue;
        }
        if (polled == 0)
            break;
        if ((ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            break;
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n > 0)
            written += n;
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            failed = true;
    }
    // A serial line would wait at the close until what it holds is sent.
    if (written < bytes.size() && ::isatty(fd))
        ::tcflush(fd, TCOFLUSH);
    // The close counts too, as a device may report a write error only there. The signal is still
    // held back at this point, since heldBack lives until the return.
    const bool closed = ::close(fd) == 0;
    return written == bytes.size() && closed;
}

bool writeQueue(const QString &queue, const QByteArray &bytes) {
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(QueueTimeoutMs))
        return false;
    lp.write(bytes);
    // lp reads its input to the end, so the channel must be closed for it to finish; Qt closes it
    // once the buffered bytes are written.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(QueueTimeoutMs)) {
        lp.kill();
        lp.waitForFinished();
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

} // namespace

QStringList TestReceiptLines(const Options &store) {
    // A stored width of 80 gives 60 asterisks; a negative one gives 0, which leaves an empty first
    // line.
    const std::int64_t width =
        std::clamp<std::int64_t>(ValWhole(store.text(OptionText::ReceiptLineChars)), 0, WidestReceipt);
    QStringList lines{QString(static_cast<int>(width), u'*')};
    for (const OptionText box : {OptionText::ReceiptClosingLine, OptionText::ReceiptExtraLine1, OptionText::ReceiptExtraLine2,
                          OptionText::ReceiptExtraLine3}) {
        // Trimming serves the blank test alone: the line is printed with its leading and trailing
        // blanks.
        const QString line = store.text(box);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    for (int i = 0; i < PaperFeedLines; ++i)
        lines << QString();
    return lines;
}

QByteArray ReceiptBytes(const QStringList &lines) {
    QStringEncoder encoder("GB18030");
    QByteArray bytes;
    for (QString line : lines) {
        // Done before CR LF is appended, so the line ends added here are the only control
        // characters in the text.
        std::replace_if(line.begin(), line.end(), isControl, u' ');
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool SendToReceiptPrinter(const QString &device, const QByteArray &bytes, std::chrono::milliseconds deviceLimit) {
    if (device.isEmpty())
        return false;
    // A slash decides: "/dev/usb/lp0" is written as a file, "receipts" goes to lp as a queue name.
    if (device.contains(u'/'))
        return writeDeviceFile(device, bytes, deviceLimit);
    return writeQueue(device, bytes);
}

void Test_ReceiptPrinter(const Options &store, std::chrono::milliseconds deviceLimit) {
    const QString device = ReadSetting(QStringLiteral("RECEIPT"), QStringLiteral("device")).trimmed();
    if (!SendToReceiptPrinter(device, ReceiptBytes(TestReceiptLines(store)), deviceLimit)) {
        ShowMessage(ReceiptFailedHint, QStringLiteral("h"));
        return;
    }
    ShowMessage(ReceiptPrintedHint, QStringLiteral("h"));
}
