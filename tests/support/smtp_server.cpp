/*
 * Runs a throw-away SMTP server for a test as a Python child process on a free loopback port,
 * keeping its mail, certificate and command log in the object's own directory. start picks a
 * script or the aiosmtpd module by Kind, and startHolding picks a server that holds at a given
 * phase. Both end in launch, which returns true only once the port accepts connections and false
 * if the server dies or the wait runs out. received and commands read back what the server stored.
 */
#include "support/smtp_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    return address;
}

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    // A successful connect shows that the server is listening; the socket is closed again at once.
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // True only for a normal exit with code 0 within 30 seconds.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

SmtpTestServer::~SmtpTestServer()
{
    // Kills a server that is still running, so it does not outlive the test.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

int SmtpTestServer::freePort()
{
    // Binding port 0 lets the system choose a free port, which getsockname reads back before the
    // socket is closed and the port released for the server.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool SmtpTestServer::makeCertificate()
{
    return run(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                           dir_.filePath(QStringLiteral("key.pem")), "-out", certificate()});
}

bool SmtpTestServer::start(Kind kind, const QString& user, const QString& password)
{
    const QString maildir = dir_.filePath(QStringLiteral("Maildir"));
    port_ = freePort();
    const QString listen = QStringLiteral("127.0.0.1:%1").arg(port_);
    const bool tls = kind == Kind::StartTls || kind == Kind::Tls || kind == Kind::LoginStartTls;
    const QString cert = certificate();
    const QString key = dir_.filePath(QStringLiteral("key.pem"));
    if (tls && !makeCertificate())
        return false;
    QStringList arguments;
    // The login kinds use their own script, which is given the expected user and password;
    // LoginStartTls adds the certificate and key.
    if (kind == Kind::Login || kind == Kind::LoginStartTls) {
        arguments << QStringLiteral(VORKELA_TEST_SUPPORT_DIR "/smtp_auth_server.py") << QString::number(port_)
                  << maildir << user << password;
        if (kind == Kind::LoginStartTls)
            arguments << cert << key;
    } else if (kind == Kind::Silent) {
        arguments << QStringLiteral(VORKELA_TEST_SUPPORT_DIR "/smtp_silent_server.py") << QString::number(port_);
    } else {
        arguments << QStringLiteral("-m") << QStringLiteral("aiosmtpd") << QStringLiteral("-n") << QStringLiteral("-l")
                  << listen << QStringLiteral("-c") << QStringLiteral("aiosmtpd.handlers.Mailbox");
        if (tls) {
            // Kind::Tls gets the --smtps options, for TLS from the first byte; StartTls gets the
            // --tls options, for an upgrade after STARTTLS.
            const bool implicit = kind == Kind::Tls;
            arguments << QString::fromLatin1(implicit ? "--smtpscert" : "--tlscert") << cert
                      << QString::fromLatin1(implicit ? "--smtpskey" : "--tlskey") << key;
        }
        arguments << maildir;
    }
    return launch(arguments);
}

bool SmtpTestServer::startHolding(Hold phase)
{
    // Indexed by int(phase), so this order must match the order of Hold's values.
    static const char* const names[] = {"greeting", "login", "data", "reply"};
    port_ = freePort();
    QStringList arguments{QStringLiteral(VORKELA_TEST_SUPPORT_DIR "/smtp_holding_server.py"), QString::number(port_),
                          dir_.filePath(QStringLiteral("commands")), QString::fromLatin1(names[int(phase)])};
    // Only the login phase needs a certificate.
    if (phase == Hold::Login) {
        if (!makeCertificate())
            return false;
        arguments << certificate() << dir_.filePath(QStringLiteral("key.pem"));
    }
    return launch(arguments);
}

bool SmtpTestServer::launch(const QStringList& arguments)
{
    // The server logs every refused handshake; the tests look at what it received.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(kPython, arguments);
    // waitForStarted only shows that the process launched; the loop below waits until it listens.
    if (!process_.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(20000);
    // Polls the port every 50 ms for up to 20 seconds and gives up early if the server has exited.
    while (!deadline.hasExpired()) {
        if (accepts(port_))
            return true;
        if (process_.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return false;
}

QStringList SmtpTestServer::commands() const
{
    QFile log(dir_.filePath(QStringLiteral("commands")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // One command per line, with empty lines dropped. A missing log, as when nothing was received,
    // gives an empty list.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList SmtpTestServer::received() const
{
    QProcess summary;
    summary.start(kPython, {QStringLiteral(VORKELA_TEST_SUPPORT_DIR "/maildir_summary.py"),
                            dir_.filePath(QStringLiteral("Maildir"))});
    // Runs the summary script over the Maildir and returns its output lines; it waits up to 30
    // seconds.
    summary.waitForFinished(30000);
    return QString::fromUtf8(summary.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
