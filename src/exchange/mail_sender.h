#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

// What a send ended with: number 0 on success; 2 when the server could not be
// reached (name not resolved, no connection, time-out); otherwise libcurl's
// code and text.
struct MailSendResult {
    int number = 0;
    QString description;
    bool cancelled = false; // ended on request, not by a failure
    bool ok() const { return number == 0; }
};

// How long a send may wait on a server that does not answer (or stops taking
// the message's data) before it gives up with the time-out; tests shorten it.
std::chrono::seconds& MailStallLimit();

// A certificate file trusted besides the system's store; empty in the
// program, set by tests to their own server's certificate.
QString& MailExtraTrustedCertificates();

// How the sender reaches the server: port, transport security ("nincs",
// "starttls", "tls"), the envelope and From address, and the login (empty
// user: none). The password lives only as long as the sender, which clears
// it, and every buffer it copied it into, when it is destroyed or a send ends.
struct MailTransport {
    int port = 587;
    QString security = QStringLiteral("starttls");
    QString fromAddress;
    QString user;
    QString password;
};

// One message to one server over SMTP, built as a MIME message: From is the
// sender text as display name at the transport's address, the body (when not
// empty) a plain-text part, and each attachment a base64 part under its file
// name. Certificates and host names are always verified, and a login is
// sent only over TLS: a user name with a plain connection fails the send
// before anything is sent.
class MailSender {
public:
    explicit MailSender(MailTransport transport);
    ~MailSender();
    MailSender(const MailSender&) = delete;
    MailSender& operator=(const MailSender&) = delete;

    void reset();
    void setServer(const QString& host);
    void setSender(const QString& sender);
    void addRecipient(const QString& address);
    void setSubject(const QString& subject);
    void setBody(const QString& body);
    void addAttachment(const QString& path);
    QString sender() const { return sender_; }
    QString subject() const { return subject_; }
    // May run on a worker thread; ends within a fraction of a second, as
    // cancelled, once `abort` is set, whatever the server is doing.
    MailSendResult send(const std::atomic<bool>& abort);

private:
    MailTransport transport_;
    QString host_;
    QString sender_;
    QStringList recipients_;
    QString subject_;
    QString body_;
    QStringList attachments_;
};
