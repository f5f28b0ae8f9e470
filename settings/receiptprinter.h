#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

class Options;

// The receipt printer test of the settings page: a short receipt on the
// printer named by Settings.ini [RECEIPT] device=, either a device file
// (a path) or a print queue (a name, fed through "lp -d <queue> -o raw").

inline const QString ReceiptPrintedHint = QStringLiteral("||是否已打印，如未打印请确认小票打印机是否与电脑连接好。");
inline const QString ReceiptFailedHint = QStringLiteral("||打印小票失败");

// The lines of the test receipt: a rule of asterisks as wide as the receipt
// (Text1(6), 0 to 60), the closing lines that are not blank, four empty lines.
QStringList TestReceiptLines(const Options &store);

// The bytes the printer gets: GB18030, each line ended by CR LF; control
// characters inside a line become blanks, so a stored text cannot send the
// printer commands.
QByteArray ReceiptBytes(const QStringList &lines);

// How long a device file may take to accept the receipt; a printer that
// takes nothing in that time is offline or out of paper. The print queue
// has its own limit (15 s for lp to take the job).
constexpr std::chrono::milliseconds ReceiptDeviceTimeLimit{5000};

// Writes the bytes to the device: a path is opened for writing only when
// it exists (a mistyped path fails instead of becoming a file), without
// waiting for the device, and written within deviceLimit; any other name
// is a print queue. False on any failure, a device that is offline or
// takes nothing in time included; the program never hangs on it.
bool SendToReceiptPrinter(const QString &device, const QByteArray &bytes,
                          std::chrono::milliseconds deviceLimit = ReceiptDeviceTimeLimit);

// Test_ReceiptPrinter: prints the test receipt and shows the outcome.
void Test_ReceiptPrinter(const Options &store, std::chrono::milliseconds deviceLimit = ReceiptDeviceTimeLimit);
