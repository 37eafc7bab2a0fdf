#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server for one test, run by the Debian interpreter on a free
// loopback port; it keeps what it receives in a Maildir. Ended by its process
// id when the object goes.
class SmtpTestServer {
public:
    enum class Kind {
        Plain, // no TLS
        StartTls, // STARTTLS required, self-signed certificate
        Tls, // implicit TLS (smtps), self-signed certificate
        Login, // no TLS, AUTH required with the given user and password
        LoginStartTls, // STARTTLS required, then AUTH with the given user and password
        Silent, // takes connections and never answers
    };

    SmtpTestServer() = default;
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // Where a holding server stops answering and reading, keeping the
    // connection open. Login offers STARTTLS first, as a login needs it.
    enum class Hold { Greeting, Login, Data, Reply };

    // Starts the server and waits until it accepts connections; false on failure.
    bool start(Kind kind, const QString& user = QString(), const QString& password = QString());
    bool startHolding(Hold phase);
    int port() const { return port_; }
    // The server's self-signed certificate (the TLS kinds); a client that
    // trusts it can talk to the server.
    QString certificate() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    // One line per received message (see maildir_summary.py).
    QStringList received() const;
    // The verbs of the commands a holding server was sent, in order.
    QStringList commands() const;

    // A loopback port nobody listens on at the moment.
    static int freePort();

private:
    bool makeCertificate();
    bool launch(const QStringList& arguments);

    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};
