// The mail sender against a server that stops in one phase of the dialogue
// and holds the connection: an abort ends the send within a second in every
// phase, and the stall limit ends it at the limit.
#include "exchange/mail_sender.h"
#include "support/smtp_server.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace {

// A server whose name takes long to find: looking up this name waits until
// the test lets it go, or at most a few seconds.
constexpr char kSlowHost[] = "lassu-nevfeloldas.invalid";

struct SlowLookups {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int started = 0;
};

SlowLookups& slowLookups()
{
    static SlowLookups lookups;
    return lookups;
}

} // namespace

// libcurl looks names up with the C library's getaddrinfo on a thread of its
// own; this binary's definition comes first, and passes every other name on.
extern "C" int getaddrinfo(const char* __restrict name, const char* __restrict service,
                           const addrinfo* __restrict hints, addrinfo** __restrict found)
{
    if (name && std::strcmp(name, kSlowHost) == 0) {
        SlowLookups& lookups = slowLookups();
        std::unique_lock lock(lookups.mutex);
        ++lookups.started;
        lookups.changed.notify_all();
        lookups.changed.wait_for(lock, std::chrono::seconds(4), [&lookups] { return !lookups.held; });
        return EAI_AGAIN;
    }
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(name, service, hints, found);
}

namespace {

using Hold = SmtpTestServer::Hold;

// Larger than what the loopback connection buffers, so the upload is still
// under way when a server that stops reading the data holds it. Every other
// phase takes a small one: a large upload under the sanitizers takes longer
// than the tests wait.
constexpr qint64 kLargeAttachment = 24 * 1024 * 1024;
constexpr qint64 kSmallAttachment = 64 * 1024;

class MailSenderTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A failed assertion may leave the send running.
        if (worker_.joinable()) {
            abort = true;
            worker_.join();
        }
        MailStallLimit() = savedLimit_;
        MailExtraTrustedCertificates() = savedTrust_;
    }

    // Starts sending a message with an attachment of `size` bytes to
    // `server`, on a worker; the login (with STARTTLS) only when `login`.
    void startSending(qint64 size, bool login, const QString& security = QStringLiteral("starttls"),
                      const QString& host = QStringLiteral("127.0.0.1"))
    {
        QFile attachment(dir_.filePath(QStringLiteral("s2710000.sta")));
        ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
        QByteArray block(std::min<qint64>(size, 1024 * 1024), '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i % 251 * 7919 % 251);
        for (qint64 written = 0; written < size; written += block.size())
            ASSERT_EQ(attachment.write(block), block.size());
        attachment.close();
        MailExtraTrustedCertificates() = server.certificate();
        MailTransport transport;
        transport.port = server.port();
        transport.security = login ? security : QStringLiteral("nincs");
        transport.fromAddress = QStringLiteral("adatszolgaltato@intezmeny.example");
        if (login) {
            transport.user = QStringLiteral("gyujtes");
            transport.password = QStringLiteral("jelszo");
        }
        mail_ = std::make_unique<MailSender>(std::move(transport));
        mail_->setServer(host);
        mail_->setSender(QStringLiteral("s2710000"));
        mail_->addRecipient(QStringLiteral("gyujto@velmar.example"));
        mail_->setSubject(QStringLiteral("s2710000_Brennoval"));
        mail_->addAttachment(attachment.fileName());
        worker_ = std::thread([this] {
            result = mail_->send(abort);
            done = true;
        });
    }

    // Waits until the server has been sent `verb` (the server logs "." once
    // a message's data is in); false after 20 s.
    bool waitForCommand(const QString& verb) const
    {
        const QDeadlineTimer deadline(20000);
        while (!server.commands().contains(verb)) {
            if (deadline.hasExpired() || done)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Waits for the worker at most `milliseconds`, then aborts the send so
    // that a test never hangs; the time waited.
    qint64 finish(qint64 milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < milliseconds)
            QThread::msleep(10);
        const qint64 elapsed = clock.elapsed();
        abort = true;
        worker_.join();
        return elapsed;
    }

    SmtpTestServer server;
    std::atomic<bool> abort{false};
    std::atomic<bool> done{false};
    MailSendResult result;

private:
    const std::chrono::seconds savedLimit_ = MailStallLimit();
    const QString savedTrust_ = MailExtraTrustedCertificates();
    QTemporaryDir dir_;
    std::unique_ptr<MailSender> mail_;
    std::thread worker_;
};

struct HoldCase {
    const char* name;
    Hold phase;
    bool login;
    const char* reached; // the last command the server takes before it holds; empty: none
};

qint64 attachmentSize(Hold phase) { return phase == Hold::Data ? kLargeAttachment : kSmallAttachment; }

class AbortTest : public MailSenderTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AbortTest, EndsTheSendWithinASecond)
{
    const HoldCase& c = GetParam();
    ASSERT_TRUE(server.startHolding(c.phase));
    startSending(attachmentSize(c.phase), c.login);
    if (*c.reached) {
        ASSERT_TRUE(waitForCommand(QString::fromLatin1(c.reached)));
    }
    // Long enough for the server to hold it, and for the upload to fill the connection.
    QThread::msleep(700);
    ASSERT_FALSE(done);

    abort = true;
    const qint64 elapsed = finish(5000);

    EXPECT_LT(elapsed, 1000);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok());
}

INSTANTIATE_TEST_SUITE_P(Phases, AbortTest,
                         ::testing::Values(HoldCase{"Greeting", Hold::Greeting, false, ""},
                                           HoldCase{"AfterLogin", Hold::Login, true, "AUTH"},
                                           HoldCase{"DuringData", Hold::Data, false, "DATA"},
                                           HoldCase{"AwaitingTheFinalReply", Hold::Reply, false, "."}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// libcurl would wait for its look-up thread when the aborted transfer is
// taken down; it must leave it behind instead.
TEST_F(MailSenderTest, AbortWhileTheServersNameIsLookedUpEndsWithinASecond)
{
    SlowLookups& lookups = slowLookups();
    {
        const std::lock_guard lock(lookups.mutex);
        lookups.held = true;
        lookups.started = 0;
    }
    startSending(kSmallAttachment, false, QStringLiteral("nincs"), QString::fromLatin1(kSlowHost));
    {
        std::unique_lock lock(lookups.mutex);
        ASSERT_TRUE(lookups.changed.wait_for(lock, std::chrono::seconds(20), [&lookups] { return lookups.started > 0; }));
    }

    abort = true;
    const qint64 elapsed = finish(5000);
    {
        const std::lock_guard lock(lookups.mutex);
        lookups.held = false;
    }
    lookups.changed.notify_all();

    EXPECT_LT(elapsed, 1000);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok());
}

class StallTest : public MailSenderTest, public ::testing::WithParamInterface<HoldCase> {};

// Measured from the moment the server stops: the send gives up at the stall
// limit, with the time-out that reads as a connection failure. A server that
// stops reading the data is measured from DATA, before the client has filled
// the connection: that takes a while longer in a sanitized build, so only an
// upper bound far below the send's own end of the wait is set there.
TEST_P(StallTest, EndsTheSendAtTheStallLimit)
{
    const HoldCase& c = GetParam();
    MailStallLimit() = std::chrono::seconds(2);
    ASSERT_TRUE(server.startHolding(c.phase));
    startSending(attachmentSize(c.phase), c.login);
    ASSERT_TRUE(waitForCommand(QString::fromLatin1(c.reached)));

    const qint64 elapsed = finish(60000);

    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, c.phase == Hold::Data ? 30000 : 3000);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.number, 2) << result.description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Phases, StallTest,
                         ::testing::Values(HoldCase{"StopsReadingTheData", Hold::Data, false, "DATA"},
                                           HoldCase{"SilentAfterTheData", Hold::Reply, false, "."}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// The settings check keeps a login off a plain connection; the sender itself
// holds to it too, and never sends the password in the clear.
TEST_F(MailSenderTest, LoginOverAPlainConnectionSendsNoAuth)
{
    ASSERT_TRUE(server.startHolding(Hold::Reply));
    startSending(kSmallAttachment, true, QStringLiteral("nincs"));

    finish(5000);

    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.cancelled);
    EXPECT_FALSE(server.commands().contains(QStringLiteral("AUTH"))) << server.commands().join(' ').toStdString();
}

} // namespace
