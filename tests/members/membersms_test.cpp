/*
 * Follows the text notice of a member's sale from the draft, through an HTTP request to a local
 * server, to the row logged in SMSS. The server lives in the test's own thread, so it receives and
 * answers only while a test runs the event loop, which the waiting helpers do. Sending merely
 * hands the notice over; MemberSmsPending() stays true until the notice is finished, and rows are
 * compared after that. Settings.ini is rewritten between sends to vary address, charset and
 * timeout, so a send has to work with the file as it stands then.
 */
#include "members/membersms.h"

#include "core/database.h"
#include "core/unitofwork.h"
#include "memberfixture.h"

#include <QFile>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

namespace {

using namespace memberfixture;

// The fixture's destructor searches logs, messages and rows for these two values, so neither may
// occur in a text that a test expects there.
const QString Password = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString ApiKey = QStringLiteral("654321");

// A gateway on 127.0.0.1 that records each request's target and answers as
// told: at once, when the test releases it, or never.
class Gateway : public QObject {
public:
    // Hold keeps the socket until release() answers it. Never records the request and drops it
    // from sight, so the sender's own timeout has to end the send.
    enum class Mode { Answer, Hold, Never };

    Gateway() {
        // Without a port given the system picks a free one, so runs side by side do not collide;
        // port() tells which.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left. The sockets belong to the server and stay valid as long as it does.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                // Bytes that came before readyRead was connected would raise no further signal, so
                // they are read at once. If nothing is there yet, read() simply returns.
                read(socket);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    Mode mode = Mode::Answer;
    int status = 200;
    QByteArray body = "1";
    QList<QByteArray> targets; // "/sdk/send.php?..." as received

    void release() {
        // The list is emptied before the first answer, so a second release() does not answer the
        // same sockets again.
        for (QTcpSocket *socket : std::exchange(m_held, {}))
            answer(socket);
    }

private:
    // A request may arrive in pieces. They are gathered per socket until the blank line that ends
    // the headers; a request without a body is complete then.
    void read(QTcpSocket *socket) {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n") || buffer.isEmpty())
            return;
        // The first line reads "GET /sdk/send.php?... HTTP/1.1", so splitting at blanks leaves the
        // target at index 1.
        targets << buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        buffer.clear();
        if (mode == Mode::Answer)
            answer(socket);
        else if (mode == Mode::Hold)
            m_held << socket;
    }
    // Status and body are read when the answer goes out, not when the request came in.
    // disconnectFromHost() sends what is still buffered before it closes.
    void answer(QTcpSocket *socket) {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QTcpSocket *> m_held;
};

// The message handler is a plain function without access to the fixture, so the lines live in a
// static list, which each test has to clear first.
QStringList &logged() {
    static QStringList lines;
    return lines;
}

void keepLogLine(QtMsgType, const QMessageLogContext &, const QString &text) { logged() << text; }

// Starts each test with an empty SMSS, purchase notices switched on and the address pointing at
// the test's gateway. The log handler is in place before the first send, so whatever the send
// writes to the log is captured.
class MemberSmsTest : public MemberFixture {
protected:
    MemberSmsTest() {
        logged().clear();
        m_previousHandler = qInstallMessageHandler(keepLogLine);
        sql(QStringLiteral("DELETE FROM SMSS"));
        options.setChecked(OptionCheck::MemberPurchaseSms, true);
        settings(QStringLiteral("http://127.0.0.1:%1").arg(gateway.port()));
    }
    ~MemberSmsTest() override {
        // A notice still under way could log or write its row later, so it is finished first. The
        // gateway, a member, is still alive here and can answer. The previous handler comes back
        // before the checks.
        WaitForMemberSms();
        qInstallMessageHandler(m_previousHandler);
        // No secret and no address ever shows or is written anywhere.
        const QString port = QString::number(gateway.port());
        for (const QString &text : logged() + folder.messageTexts() + rows()) {
            EXPECT_FALSE(text.contains(Password)) << text.toStdString();
            EXPECT_FALSE(text.contains(ApiKey)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("send.php"))) << text.toStdString();
            EXPECT_FALSE(text.contains(port)) << text.toStdString();
        }
    }

    // Replaces the whole file, so arguments left out go back to their defaults. Account and
    // signature contain characters with a meaning in a query, such as & and =, and the signature
    // also a carriage return.
    void settings(const QString &address, const QString &charset = {}, const QString &timeout = QStringLiteral("5"),
                  const QString &signature = QStringLiteral("谢谢惠顾+&=#\r电话 88 【小店】")) {
        QFile file(folder.path() + QStringLiteral("Settings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[SMS]\naddress=%1\naccount=店a&b=c\npassword=%2\napikey=%3\nsignature=%4\n"
                                  "charset=%5\ntimeout=%6\n")
                       .arg(address, Password, ApiKey, signature, charset, timeout)
                       .toUtf8());
    }

    // The sale as the checkout saved it: 300 due, the member's balances
    // 250.6, 50 and 120 in the cache.
    static DocumentDraft paidSale(long long member = Member) {
        DocumentDraft draft = sale({Line(RetailLineKind::SpecialPrice, QStringLiteral("300"))}, member);
        draft.header.till.received = QStringLiteral("300");
        return draft;
    }
    static QString expectedText() {
        return QStringLiteral("您本次消费300元 充值余额 250.6元 赠送余额 50元 积分余额120 谢谢惠顾+&=#\r电话 88 【小店】");
    }
    // FL is expected to be NULL and shown as a dash. In SQL a NULL in one of the other columns
    // would turn the whole joined line into NULL, so it would show up as a mismatch.
    static QStringList rows() {
        QStringList out;
        ForEachRow(QStringLiteral("SELECT TX||'|'||BR||'|'||DT||'|'||TM||'|'||VE||'|'||OP||'|'||CS||'|'||K1||'|'||SJ||'|'"
                                  "||SS||'|'||ifnull(FL,'-') FROM SMSS"),
                   [&](const SqlRow &row) { out << QString::fromUtf8(row.utf8(0).toByteArray()); });
        return out;
    }
    // Only the reply code and the text vary. Date and time are constants, so a row stamped from a
    // running clock would not match. The text is inserted last, so a percent sign in it would not
    // be taken for a placeholder.
    static QString row(int cs, const QString &text = expectedText()) {
        return QStringLiteral("0|11000000|2026-12-16|09:30:00|100|11000099|%1|11000100|13912345678|%2|-").arg(cs).arg(text);
    }
    // Sends and waits until the notice is logged.
    bool sendAndLog(const DocumentDraft &draft) {
        if (!SendMemberSms(draft, options))
            return false;
        return QTest::qWaitFor([] { return !MemberSmsPending(); }, 15000);
    }

    Gateway gateway;
    PlainOptions options = pointOptions();

private:
    QtMessageHandler m_previousHandler = nullptr;
};

// The query's values by key, in the order received.
QList<std::pair<QByteArray, QByteArray>> query(const QByteArray &target) {
    QList<std::pair<QByteArray, QByteArray>> pairs;
    for (const QByteArray &pair : target.mid(target.indexOf('?') + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        pairs.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return pairs;
}

TEST_F(MemberSmsTest, TheRequestCarriesEachValueIntactInItsCharset) {
    const struct {
        const char *charset;
        const char *decodeAs;
    } cases[] = {{"", "UTF-8"}, {"UTF-8", "UTF-8"}, {"GBK", "GBK"}, {"gbk", "GBK"}, {"no such charset", "UTF-8"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.charset);
        gateway.targets.clear();
        sql(QStringLiteral("DELETE FROM SMSS"));
        // The address ends with a slash here, unlike the fixture's default, and the target must
        // still begin with a single one.
        settings(QStringLiteral("http://127.0.0.1:%1/").arg(gateway.port()), QString::fromUtf8(c.charset));
        ASSERT_TRUE(sendAndLog(paidSale()));
        ASSERT_EQ(gateway.targets.size(), 1);
        const QByteArray target = gateway.targets[0];
        EXPECT_TRUE(target.startsWith("/sdk/send.php?accout=")) << target.constData();
        const auto pairs = query(target);
        QList<QByteArray> keys;
        for (const auto &pair : pairs)
            keys << pair.first;
        // Names and order are compared exactly, accout in its present spelling included.
        EXPECT_EQ(keys, (QList<QByteArray>{"accout", "pwd", "api", "gateway", "mobile", "content", "sendtime"}));
        QStringDecoder decode(c.decodeAs);
        ASSERT_TRUE(decode.isValid());
        // Percent-encoding is undone first, giving bytes, and those are then read in the charset.
        // The other way round would not work for GBK, where a character takes two bytes that are
        // escaped one by one.
        const auto value = [&](int i) { return QString(decode.decode(QByteArray::fromPercentEncoding(pairs[i].second))); };
        EXPECT_EQ(value(0), QStringLiteral("店a&b=c"));
        EXPECT_EQ(value(1), Password);
        EXPECT_EQ(value(2), ApiKey);
        EXPECT_EQ(pairs[3].second, "1");
        EXPECT_EQ(value(4), QStringLiteral("13912345678"));
        EXPECT_EQ(value(5), expectedText());
        EXPECT_EQ(pairs[6].second, "");
        // Nothing of the text reaches the query unencoded.
        EXPECT_TRUE(pairs[5].second.contains("%2B"));
        for (char raw : {'+', ' ', '#', '\r', '=', '&'})
            EXPECT_FALSE(pairs[5].second.contains(raw)) << raw;
        EXPECT_EQ(rows(), QStringList{row(1)});
    }
}

TEST_F(MemberSmsTest, EachAnswerIsLogged) {
    const struct {
        const char *what;
        int status;
        QByteArray body;
        int cs;
    } cases[] = {
        {"accepted", 200, "1", 1},          {"a reply code", 200, " 42\r\n", 42}, {"no number", 200, "ok", 0},
        {"refused by the gateway", 200, "0", 0}, {"a server error", 500, "", 0},     {"1 with a server error", 500, "1", 0},
        {"a redirect is not followed", 302, "1", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sql(QStringLiteral("DELETE FROM SMSS"));
        gateway.status = c.status;
        gateway.body = c.body;
        ASSERT_TRUE(sendAndLog(paidSale()));
        EXPECT_EQ(rows(), QStringList{row(c.cs)});
    }
    // Only a sale has a text; the request and the row go out all the same.
    sql(QStringLiteral("DELETE FROM SMSS"));
    gateway.status = 200;
    gateway.body = "1";
    DocumentDraft recharge = paidSale();
    recharge.operation = SaveOperation::MemberRecharge;
    ASSERT_TRUE(sendAndLog(recharge));
    EXPECT_EQ(rows(), QStringList{row(1, QString())});
    EXPECT_TRUE(gateway.targets.last().contains("&content=&sendtime="));
}

TEST_F(MemberSmsTest, AGatewayThatCannotBeReachedIsLoggedAsZero) {
    quint16 closedPort = 0;
    {
        // The probe gets a free port and gives it up at the end of the block, so the connection is
        // refused rather than left waiting.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    settings(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    ASSERT_TRUE(sendAndLog(paidSale()));
    EXPECT_EQ(rows(), QStringList{row(0)});

    // A gateway that never answers: the send ends with its timeout.
    sql(QStringLiteral("DELETE FROM SMSS"));
    // The timeout of 1 ends the send well within the 15 seconds that sendAndLog waits.
    settings(QStringLiteral("http://127.0.0.1:%1").arg(gateway.port()), {}, QStringLiteral("1"));
    gateway.mode = Gateway::Mode::Never;
    ASSERT_TRUE(sendAndLog(paidSale()));
    // One target shows that the request did arrive and was not repeated after the timeout.
    EXPECT_EQ(gateway.targets.size(), 1);
    EXPECT_EQ(rows(), QStringList{row(0)});
}

TEST_F(MemberSmsTest, AnUnusableAddressSendsNothingAndLogsZero) {
    // In turn: nothing, another scheme, a scheme without a host, a host without a scheme, and
    // plain text. The notice still ends as logged with 0, so pending does not stay set.
    for (const QString &address : {QString(), QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("http://"),
                                   QStringLiteral("127.0.0.1"), QStringLiteral("网关")}) {
        SCOPED_TRACE(address.toStdString());
        sql(QStringLiteral("DELETE FROM SMSS"));
        settings(address);
        ASSERT_TRUE(sendAndLog(paidSale()));
        EXPECT_EQ(rows(), QStringList{row(0)});
    }
    EXPECT_TRUE(gateway.targets.isEmpty());
}

TEST_F(MemberSmsTest, NothingGoesOutInTheSilentCases) {
    addMember(MemberRow{11000201, Ordinary, 0, 0, 0, {}, QStringLiteral("1391234567")});
    addMember(MemberRow{11000202, Ordinary, 0, 0, 0, {}, QStringLiteral("139123456789")});
    addMember(MemberRow{11000203, Ordinary, 0, 0, 0, {}, QStringLiteral("03912345678")});
    // The mobile number is taken from the cached member, so rows added by SQL have to be loaded
    // first.
    Load_ZLKHCache();
    const struct {
        const char *what;
        long long member;
        bool on;
    } cases[] = {
        {"notices off", Member, false},          {"no member", 0, true},
        {"a member not cached", 11000555, true}, {"a mobile of 10 characters", 11000201, true},
        {"of 12 characters", 11000202, true},    {"starting with 0", 11000203, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        options.setChecked(OptionCheck::MemberPurchaseSms, c.on);
        // Nothing to send is no failure: the call returns true, and nothing is pending right after
        // it.
        EXPECT_TRUE(SendMemberSms(paidSale(c.member), options));
        EXPECT_FALSE(MemberSmsPending());
    }
    // The practice database never sends.
    options.setChecked(OptionCheck::MemberPurchaseSms, true);
    SwitchDatabaseFile(folder.dataFile(QStringLiteral("demoLX.db")), true);
    EXPECT_TRUE(SendMemberSms(paidSale(), options));
    EXPECT_FALSE(MemberSmsPending());
    // Switched back before the checks, as rows() reads from whichever database is open.
    SwitchDatabaseFile(QString(), false);
    // Gives a request that had gone out by mistake the time to reach the gateway; without the wait
    // the empty list would prove nothing.
    QTest::qWait(100);
    EXPECT_TRUE(gateway.targets.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(MemberSmsTest, ALogRowThatCannotBeWrittenShowsNothing) {
    // The sale is saved; its notice's row then fails.
    ASSERT_TRUE(RunSave({}, [](const SaveContext &) -> SaveResult<> {
                    ExecuteSQL(QStringLiteral("INSERT INTO CGLS (CS,KD) VALUES (7,11000777)"), false);
                    return SaveOutcome::Saved;
                }).saved());
    // Armed after the sale is saved, so the first write to fail is the notice's own row. The
    // notice still ends, without a message, and the sale's row stays.
    FailNthWrite(1);
    ASSERT_TRUE(sendAndLog(paidSale()));
    FailNthWrite(0);
    EXPECT_EQ(gateway.targets.size(), 1);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE KD=11000777"), false), "1");
}

TEST_F(MemberSmsTest, TheSaleEndsBeforeTheGatewayAnswers) {
    gateway.mode = Gateway::Mode::Hold;
    QStringList order;
    SaveRequest request;
    // RunSave runs the follow-up before it returns, so "handed over" comes ahead of "till reset".
    // The gateway is holding its answer at that point, which proves that the save does not wait
    // for it.
    request.followUps.push_back({QStringLiteral("短 信 通 知"), [&] {
                                     order << QStringLiteral("handed over");
                                     return SendMemberSms(paidSale(), options);
                                 }});
    const SaveResult<> saved = RunSave(request, [&](const SaveContext &) -> SaveResult<> {
        ExecuteSQL(QStringLiteral("INSERT INTO CGLS (CS,KD) VALUES (7,11000778)"), false);
        return SaveOutcome::Saved;
    });
    order << QStringLiteral("till reset");
    EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(MemberSmsPending());
    // The gateway has the request and holds it: nothing is logged yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.targets.size() == 1; }, 10000));
    // A row written too early would get its chance to appear here.
    QTest::qWait(50);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(MemberSmsPending());
    // This only queues the answer; it is delivered during the wait that follows.
    gateway.release();
    order << QStringLiteral("gateway answered");
    ASSERT_TRUE(QTest::qWaitFor([] { return !MemberSmsPending(); }, 10000));
    EXPECT_EQ(rows(), QStringList{row(1)});
    EXPECT_EQ(order, (QStringList{"handed over", "till reset", "gateway answered"}));
}

TEST_F(MemberSmsTest, TheRowWaitsForAnOpenUnitToEnd) {
    // Sent outside the save below, so its answer arrives while that save's unit of work is open.
    ASSERT_TRUE(SendMemberSms(paidSale(), options));
    RunSave({}, [&](const SaveContext &) -> SaveResult<> {
        // Events run inside another save: the answer arrives, the row waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gateway.targets.size() == 1; }, 10000));
        // Time for the answer to arrive. A row written now would belong to the open unit and
        // vanish with its rollback, so the notice has to remain pending until the unit has ended.
        QTest::qWait(300);
        EXPECT_TRUE(MemberSmsPending());
        ExecuteSQL(QStringLiteral("INSERT INTO CGLS (CS,KD) VALUES (7,11000779)"), false);
        return SaveOutcome::RolledBack;
    });
    folder.clearMessages();
    ASSERT_TRUE(QTest::qWaitFor([] { return !MemberSmsPending(); }, 10000));
    EXPECT_EQ(rows(), QStringList{row(1)}) << "not rolled back with the other save";
}

// Checks the pieces by themselves, without database or gateway.
TEST(SmsTextTest, TheMessageRunsItsPiecesTogether) {
    EXPECT_EQ(MemberSmsText(QStringLiteral("300"), 200, 50, 130, QStringLiteral("谢谢【店】")),
              QStringLiteral("您本次消费300元 充值余额 200元 赠送余额 50元 积分余额130 谢谢【店】"));
    // A blank becomes %20 and not a plus sign. The bracket 【 takes three bytes in UTF-8 and so
    // becomes %E3%80%90.
    EXPECT_EQ(SmsQueryValue(QStringLiteral("a+b c&d=e#【"), QString()), QByteArray("a%2Bb%20c%26d%3De%23%E3%80%90"));
    // The body's 7 is returned only when the request succeeded with status 200; a failed request
    // or status 404 gives 0 whatever the body says.
    EXPECT_EQ(SmsReplyCode(true, 200, "7"), 7);
    EXPECT_EQ(SmsReplyCode(false, 0, "7"), 0);
    EXPECT_EQ(SmsReplyCode(true, 404, "7"), 0);
}

} // namespace
