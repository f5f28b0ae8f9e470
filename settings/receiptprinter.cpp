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

namespace {

constexpr int WidestReceipt = 60;
constexpr int PaperFeedLines = 4;
constexpr int QueueTimeoutMs = 15000;

bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); }

bool writeDeviceFile(const QString &path, const QByteArray &bytes) {
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const bool written = device.write(bytes) == bytes.size();
    device.close();
    return written && device.error() == QFileDevice::NoError;
}

bool writeQueue(const QString &queue, const QByteArray &bytes) {
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
    if (!lp.waitForStarted(QueueTimeoutMs))
        return false;
    lp.write(bytes);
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
    const std::int64_t width =
        std::clamp<std::int64_t>(ValWhole(store.text(OptionText::ReceiptLineChars)), 0, WidestReceipt);
    QStringList lines{QString(static_cast<int>(width), u'*')};
    for (const OptionText box : {OptionText::ReceiptClosingLine, OptionText::ReceiptExtraLine1, OptionText::ReceiptExtraLine2,
                          OptionText::ReceiptExtraLine3}) {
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
        std::replace_if(line.begin(), line.end(), isControl, u' ');
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool SendToReceiptPrinter(const QString &device, const QByteArray &bytes) {
    if (device.isEmpty())
        return false;
    if (device.contains(u'/'))
        return writeDeviceFile(device, bytes);
    return writeQueue(device, bytes);
}

void Test_ReceiptPrinter(const Options &store) {
    const QString device = ReadSetting(QStringLiteral("RECEIPT"), QStringLiteral("device")).trimmed();
    if (!SendToReceiptPrinter(device, ReceiptBytes(TestReceiptLines(store)))) {
        ShowMessage(ReceiptFailedHint, QStringLiteral("h"));
        return;
    }
    ShowMessage(ReceiptPrintedHint, QStringLiteral("h"));
}
