#include "exchange/mail_sender.h"

#include <QDateTime>
#include <QFileInfo>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace {

// libcurl copies the login into buffers of its own (the option, the AUTH
// command); every block it frees is wiped first, so no copy outlives a send.
void curlFree(void* block)
{
    if (block)
        explicit_bzero(block, malloc_usable_size(block));
    std::free(block);
}

void* curlMalloc(size_t size) { return std::malloc(size); }

void* curlRealloc(void* block, size_t size)
{
    if (!block)
        return std::malloc(size);
    void* moved = std::malloc(std::max<size_t>(size, 1));
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
    curlFree(block);
    return moved;
}

char* curlStrdup(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

void* curlCalloc(size_t count, size_t size) { return std::calloc(count, size); }

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTransferTimeoutSeconds = 600;
// A send that moves less than a byte a second for the stall limit has stalled.
constexpr long kLowestSpeed = 1;

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

template <typename T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

void append(CurlPtr<curl_slist>& list, const QString& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.toUtf8().constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

QString serverUrl(const QString& host, const MailTransport& transport)
{
    const QString scheme = transport.security == QLatin1String("tls") ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return QStringLiteral("%1://%2:%3").arg(scheme, shownHost).arg(transport.port);
}

// A header word in RFC 2047 form when it is not plain ASCII.
QString headerText(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() > 126 || ch.unicode() < 32)
            return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(text.toUtf8().toBase64()) + QStringLiteral("?=");
    }
    return text;
}

bool unreachable(CURLcode code)
{
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT
        || code == CURLE_OPERATION_TIMEDOUT;
}

int abortRequested(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

} // namespace

std::chrono::seconds& MailStallLimit()
{
    static std::chrono::seconds limit{60};
    return limit;
}

QString& MailExtraTrustedCertificates()
{
    static QString path;
    return path;
}

MailSender::MailSender(MailTransport transport) : transport_(std::move(transport))
{
    // libcurl's global set-up is not safe to run on the worker that sends.
    static const CURLcode initialised
        = curl_global_init_mem(CURL_GLOBAL_DEFAULT, curlMalloc, curlFree, curlRealloc, curlStrdup, curlCalloc);
    (void)initialised;
}

MailSender::~MailSender() { transport_.password.fill(QChar(0)); }

void MailSender::reset()
{
    host_.clear();
    sender_.clear();
    recipients_.clear();
    subject_.clear();
    body_.clear();
    attachments_.clear();
}

void MailSender::setServer(const QString& host) { host_ = host; }
void MailSender::setSender(const QString& sender) { sender_ = sender; }
void MailSender::addRecipient(const QString& address) { recipients_ << address; }
void MailSender::setSubject(const QString& subject) { subject_ = subject; }
void MailSender::setBody(const QString& body) { body_ = body; }
void MailSender::addAttachment(const QString& path) { attachments_ << path; }

MailSendResult MailSender::send(const std::atomic<bool>& abort)
{
    CurlPtr<CURL> curl(curl_easy_init());
    if (!curl)
        return {int(CURLE_FAILED_INIT), QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT))};
    CURL* handle = curl.get();
    const QByteArray url = serverUrl(host_, transport_).toUtf8();
    const QByteArray from = (QLatin1Char('<') + transport_.fromAddress + QLatin1Char('>')).toUtf8();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(transport_.security == QLatin1String("nincs") ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
    const long stall = long(MailStallLimit().count());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, std::min(kConnectTimeoutSeconds, stall));
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, stall);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowestSpeed);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stall);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abortRequested);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &abort);
    const QByteArray extraTrust = QFile::encodeName(MailExtraTrustedCertificates());
    if (!extraTrust.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, extraTrust.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());

    QByteArray user;
    QByteArray password;
    if (!transport_.user.isEmpty()) {
        user = transport_.user.toUtf8();
        password = transport_.password.toUtf8();
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    // libcurl holds its own copy from here on; one sender makes one send.
    password.fill('\0');
    transport_.password.fill(QChar(0));

    CurlPtr<curl_slist> recipients;
    for (const QString& address : recipients_)
        append(recipients, QLatin1Char('<') + address + QLatin1Char('>'));
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());

    CurlPtr<curl_slist> headers;
    append(headers, QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date));
    append(headers, QStringLiteral("From: \"%1\" <%2>").arg(headerText(sender_), transport_.fromAddress));
    append(headers, QStringLiteral("To: <%1>").arg(recipients_.join(QStringLiteral(">, <"))));
    append(headers, QStringLiteral("Subject: ") + headerText(subject_));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    CurlPtr<curl_mime> mime(curl_mime_init(handle));
    const QByteArray body = body_.toUtf8();
    if (!body.isEmpty()) {
        curl_mimepart* text = curl_mime_addpart(mime.get());
        curl_mime_data(text, body.constData(), CURL_ZERO_TERMINATED);
        curl_mime_type(text, "text/plain; charset=UTF-8");
    }
    for (const QString& path : attachments_) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return {};
    const QString description = QString::fromUtf8(curl_easy_strerror(code));
    return {unreachable(code) ? 2 : int(code), description, code == CURLE_ABORTED_BY_CALLBACK};
}
