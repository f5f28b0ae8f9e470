#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

struct DocumentDraft;
class Options;

// The member's SMS notice after a retail sale: one GET to the shop's SMS
// gateway, sent by a worker thread after the sale's commit, and one SMSS
// row logging the gateway's answer. The gateway's password and key travel
// only in the request: no message, log line or row ever holds the URL or a
// network error text.

// Settings.ini [SMS]: address, account, password, apikey, signature,
// charset and timeout (whole seconds 1 to 60; any other value gives 10).
struct SmsGateway {
    QString address;
    QString account;
    QString password;
    QString apiKey;
    QString signature;
    QString charset;
    int timeoutSeconds = 10;
};
SmsGateway ReadSmsGateway();

// "您本次消费" due "元 充值余额 " deposit "元 赠送余额 " gift "元 积分余额" points " "
// and the signature, run together.
QString MemberSmsText(const QString &due, double deposit, double gift, std::int64_t points, const QString &signature);

// One query value: the text in the charset (UTF-8 when it is empty or
// unknown), every byte but letters, digits and "-._~" percent-encoded.
QByteArray SmsQueryValue(const QString &value, const QString &charset);

// The address's "/sdk/send.php" with the query keys in the gateway's
// order; none when the address is no http or https URL with a host.
std::optional<QUrl> MemberSmsUrl(const SmsGateway &gateway, const QString &mobile, const QString &text);

// The gateway's answer as SMSS.CS: the body's number when an HTTP answer
// of status 2xx arrived, else 0.
std::int64_t SmsReplyCode(bool answered, int status, const QByteArray &body);

// After a saved sale: sends the notice when member SMS notices are on, the
// draft names a cached member whose mobile number has 11 characters and
// starts with "1", and the practice database is not in use; otherwise does
// nothing. The text quotes the balances the member cache holds now (after
// the commit) and is built for a retail sale only. The send runs on a
// worker and this returns at once; the log row is written on this thread,
// in a unit of its own, once no other unit is open, and a failure there
// shows nothing. True: nothing of it can fail the sale.
bool SendMemberSms(const DocumentDraft &draft, const Options &options);

// Whether a notice has been handed over and not yet logged.
bool MemberSmsPending();
// At the program's end: waits for each pending send at most its timeout
// and logs those that answered.
void WaitForMemberSms();
