/*
 * Sends a member's SMS notice in the background and logs its outcome. SendMemberSms copies what is
 * needed into a shared job, start puts it on the pending list and runs the GET on a worker thread,
 * and the thread's finished signal brings control back to the user-interface thread, where
 * complete takes the job off the list and writes the log row. The list and the flags of a job are
 * touched on that thread only; the worker fills in nothing but the reply. WaitForMemberSms takes
 * the same last step at the program's end.
 */
#include "members/membersms.h"

#include "caches/membercache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentdraft.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"
#include "core/unitofwork.h"
#include "members/memberupdates.h"
#include "platform/httpget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString SmsSection = QStringLiteral("SMS");

// One notice from its hand-over to its log row.
struct SmsJob {
    // The log row, as the sale left it.
    std::int64_t shop = 0;
    // Taken at the hand-over, so the row names who was at the till then, even if the operator
    // changes before the answer arrives.
    std::int64_t operatorId = 0;
    std::int64_t memberKey = 0;
    QString mobile;
    QString text;
    // The request; none when the address is not usable.
    std::optional<QUrl> url;
    int timeoutMilliseconds = 10000;
    // Filled by the worker.
    HttpReply reply;
    // Set only while the worker's report is outstanding. WaitForMemberSms waits on it, so it must
    // be null before the thread object is deleted.
    QThread *thread = nullptr;
    // Keeps the row single: both the finished report and WaitForMemberSms can reach complete for
    // the same job.
    bool logged = false;
};

std::vector<std::shared_ptr<SmsJob>> &pending() {
    static std::vector<std::shared_ptr<SmsJob>> jobs;
    return jobs;
}

// The object on the user-interface thread the workers report to.
QObject *receiver() {
    // The application owns the object and deletes it; the QPointer then turns null instead of
    // dangling. The object lives in the thread that makes it, so the first call has to come from
    // the user-interface thread.
    static QPointer<QObject> object;
    if (!object)
        object = new QObject(QCoreApplication::instance());
    return object;
}

void writeLogRow(const SmsJob &job) {
    // The working database only: a switch to practice mode meanwhile
    // drops the row rather than log into the practice data.
    if (PracticeDatabaseInUse())
        return;
    SaveRequest request;
    request.failure.quiet = true;
    RunSave(request, [&](const SaveContext &) -> SaveResult<> {
        // The condition matches no row: the recordset is opened only for its columns, to add one.
        auto row = OpenRecordset(QStringLiteral("SELECT * FROM SMSS WHERE 0"), 1);
        if (!row)
            return SaveOutcome::RolledBack;
        row->addNew();
        row->setValue(QStringLiteral("TX"), SqlValue(0));
        row->setValue(QStringLiteral("BR"), SqlValue(static_cast<long long>(job.shop)));
        row->setValue(QStringLiteral("DT"), TodayText());
        row->setValue(QStringLiteral("TM"), NowTimeText());
        row->setValue(QStringLiteral("VE"), SqlValue(Startup().RecordVersion));
        row->setValue(QStringLiteral("OP"), SqlValue(static_cast<long long>(job.operatorId)));
        row->setValue(QStringLiteral("CS"), SqlValue(static_cast<long long>(SmsReplyCode(
                                                job.reply.answered, job.reply.status, job.reply.body))));
        row->setValue(QStringLiteral("K1"), SqlValue(static_cast<long long>(job.memberKey)));
        row->setValue(QStringLiteral("SJ"), job.mobile.left(11));
        row->setValue(QStringLiteral("SS"), job.text);
        row->update();
        return SaveOutcome::Saved;
    });
}

// The argument must not be a reference to an element of pending() itself: the erase would move or
// destroy it while complete still needs it for the log row. Callers pass their own shared_ptr.
void forget(const std::shared_ptr<SmsJob> &job) {
    auto &jobs = pending();
    jobs.erase(std::remove(jobs.begin(), jobs.end(), job), jobs.end());
}

// Logs the notice once no unit of work is open: never inside a sale's.
void complete(const std::shared_ptr<SmsJob> &job) {
    if (job->logged)
        return;
    // Tries again every 20 ms until the unit has closed. The lambda holds its own shared_ptr, and
    // the job stays on the pending list meanwhile.
    if (InUnitOfWork()) {
        QTimer::singleShot(20, receiver(), [job] { complete(job); });
        return;
    }
    // Set before the row is written, so a write that fails is not tried again.
    job->logged = true;
    forget(job);
    writeLogRow(*job);
}

void start(const std::shared_ptr<SmsJob> &job) {
    pending().push_back(job);
    // With no usable address nothing is sent, but the notice still gets its log row.
    if (!job->url) {
        complete(job);
        return;
    }
    QThread *thread = QThread::create([job] { job->reply = HttpGet(*job->url, job->timeoutMilliseconds); });
    job->thread = thread;
    // Connected before the thread starts, so a quick answer cannot be missed. With receiver() as
    // the context the lambda runs on the user-interface thread, not on the worker.
    QObject::connect(thread, &QThread::finished, receiver(), [job, thread] {
        thread->deleteLater();
        // Cleared before complete, which may put the job off: WaitForMemberSms could otherwise
        // wait on a thread that has already been deleted.
        job->thread = nullptr;
        complete(job);
    });
    thread->start();
}

} // namespace

SmsGateway ReadSmsGateway() {
    SmsGateway gateway;
    // The address and the charset are trimmed because they are parsed; account, password, key and
    // signature go out exactly as they are set.
    gateway.address = ReadSetting(SmsSection, QStringLiteral("address")).trimmed();
    gateway.account = ReadSetting(SmsSection, QStringLiteral("account"));
    gateway.password = ReadSetting(SmsSection, QStringLiteral("password"));
    gateway.apiKey = ReadSetting(SmsSection, QStringLiteral("apikey"));
    gateway.signature = ReadSetting(SmsSection, QStringLiteral("signature"));
    gateway.charset = ReadSetting(SmsSection, QStringLiteral("charset")).trimmed();
    const QString timeout = ReadSetting(SmsSection, QStringLiteral("timeout")).trimmed();
    bool whole = false;
    const int seconds = timeout.toInt(&whole);
    gateway.timeoutSeconds = whole && seconds >= 1 && seconds <= 60 ? seconds : 10;
    return gateway;
}

QString MemberSmsText(const QString &due, double deposit, double gift, std::int64_t points, const QString &signature) {
    return QStringLiteral("您本次消费") + due + QStringLiteral("元 充值余额 ") + FormatNumberValue(deposit) +
           QStringLiteral("元 赠送余额 ") + FormatNumberValue(gift) + QStringLiteral("元 积分余额") + NumberText(points) +
           u' ' + signature;
}

QByteArray SmsQueryValue(const QString &value, const QString &charset) {
    QByteArray bytes;
    if (!charset.isEmpty()) {
        QStringEncoder encoder(charset.toLatin1().constData());
        if (encoder.isValid())
            bytes = encoder.encode(value);
    }
    // Still null when no charset is set or Qt does not know the one named.
    if (bytes.isNull())
        bytes = value.toUtf8();
    // Encoding keeps a value from breaking up the query: "a&b" becomes "a%26b", and a blank
    // becomes "%20".
    return bytes.toPercentEncoding();
}

std::optional<QUrl> MemberSmsUrl(const SmsGateway &gateway, const QString &mobile, const QString &text) {
    QUrl url(gateway.address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (gateway.address.isEmpty() || !url.isValid() || (scheme != u"http" && scheme != u"https") ||
        url.host().isEmpty())
        return std::nullopt;
    QString path = url.path();
    // An address may end in slashes or not: "/api//" and "/api" both lead to "/api/sdk/send.php".
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/sdk/send.php"));
    url.setFragment(QString());
    const QString &charset = gateway.charset;
    const QByteArray query = "accout=" + SmsQueryValue(gateway.account, charset) +
                             "&pwd=" + SmsQueryValue(gateway.password, charset) +
                             "&api=" + SmsQueryValue(gateway.apiKey, charset) + "&gateway=1" +
                             "&mobile=" + SmsQueryValue(mobile, charset) +
                             "&content=" + SmsQueryValue(text, charset) + "&sendtime=";
    // Already encoded: taken as it stands.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

std::int64_t SmsReplyCode(bool answered, int status, const QByteArray &body) {
    // A logged 0 is therefore ambiguous: no answer, a status such as 404, or a body whose number
    // is 0.
    if (!answered || status < 200 || status > 299)
        return 0;
    return ValWhole(QString::fromUtf8(body));
}

bool SendMemberSms(const DocumentDraft &draft, const Options &options) {
    if (!options.checked(OptionCheck::MemberPurchaseSms) || PracticeDatabaseInUse())
        return true;
    if (Val(draft.header.party.tag) < 1)
        return true;
    const std::int64_t memberKey = draft.header.party.key();
    const int index = Find_ZLKHIndex(memberKey);
    if (index <= 0)
        return true;
    const MemberCacheEntry &member = Members()[index];
    const QString mobile = member.LXRM;
    if (mobile.size() != 11 || !mobile.startsWith(u'1'))
        return true;

    const SmsGateway gateway = ReadSmsGateway();
    auto job = std::make_shared<SmsJob>();
    job->shop = Startup().ThisShopId;
    job->operatorId = Startup().OperatorId;
    job->memberKey = memberKey;
    job->mobile = mobile;
    if (draft.operation == SaveOperation::RetailSale)
        job->text = MemberSmsText(SaleDueText(draft), member.CZHI, member.SOQU, member.JIFE, gateway.signature);
    // Built after the text, which is part of the query.
    job->url = MemberSmsUrl(gateway, mobile, job->text);
    job->timeoutMilliseconds = gateway.timeoutSeconds * 1000;
    start(job);
    return true;
}

bool MemberSmsPending() { return !pending().empty(); }

void WaitForMemberSms() {
    // Works on a copy, because complete erases from the pending list during the loop. No unit of
    // work should be open here: complete would then only set a timer, which needs a running event
    // loop.
    const std::vector<std::shared_ptr<SmsJob>> jobs = pending();
    // The waits follow one another, so at worst their timeouts add up, although the sends
    // themselves run side by side. A job without a thread is logged at once.
    for (const std::shared_ptr<SmsJob> &job : jobs) {
        // The thread itself goes when its report arrives.
        if (job->thread && !job->thread->wait(QDeadlineTimer(job->timeoutMilliseconds)))
            continue; // still sending: left to end with the program
        complete(job);
    }
}
