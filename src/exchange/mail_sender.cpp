#include "exchange/mail_sender.h"

#include <QDateTime>
#include <QFileInfo>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
// How long the transfer waits on its socket before it looks at the abort
// request and the stall limit again.
constexpr int kWakeMilliseconds = 100;

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

template <typename T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

// CURLM and CURL are both void to the compiler: the multi handle has its own deleter.
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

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

MailSendResult failure(CURLcode code)
{
    return {unreachable(code) ? 2 : int(code), QString::fromUtf8(curl_easy_strerror(code))};
}

// The sockets libcurl holds open for one send. A transfer ended early must
// have them shut first: libcurl ends an unfinished SMTP transfer by sending
// the end of the data and waiting for the server's reply, and ends a
// finished one by waiting for the reply to QUIT, with no way to stop either
// wait. A shut socket makes both fail at once. Shared with the watch that
// shuts them on an abort; closed under the lock, so no number is shut after
// it was given to another file.
class OpenSockets {
public:
    void add(curl_socket_t socket)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        sockets_.push_back(socket);
    }
    int close(curl_socket_t socket)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        sockets_.erase(std::remove(sockets_.begin(), sockets_.end(), socket), sockets_.end());
        return ::close(socket);
    }
    void shutAll()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        for (const curl_socket_t socket : sockets_)
            ::shutdown(socket, SHUT_RDWR);
    }

private:
    std::mutex lock_;
    std::vector<curl_socket_t> sockets_;
};

curl_socket_t openSocket(void* sockets, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        static_cast<OpenSockets*>(sockets)->add(socket);
    return socket;
}

int closeSocket(void* sockets, curl_socket_t socket) { return static_cast<OpenSockets*>(sockets)->close(socket); }

// Runs the transfer in short steps, so that an abort request is seen within a
// step in every phase (resolving, greeting, login, data, the final reply),
// not only when libcurl reports progress. The server's replies are timed by
// libcurl; the data by the step loop: once the upload has begun, no byte
// moving for the stall limit ends the send as a time-out.
MailSendResult perform(CURL* handle, OpenSockets& sockets, const std::atomic<bool>& abort)
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK)
        return failure(CURLE_OUT_OF_MEMORY);
    // libcurl waits for the reply to the message's data inside one call, where
    // the steps below cannot look at the abort request: a watch shuts the
    // sockets on an abort, which ends that wait at once.
    std::atomic<bool> finished{false};
    std::thread watch([&] {
        while (!finished.load()) {
            if (abort.load()) {
                sockets.shutAll();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kWakeMilliseconds));
        }
    });
    curl_off_t uploaded = 0;
    Clock::time_point lastMoved = Clock::now();
    MailSendResult result;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = failure(CURLE_OUT_OF_MEMORY);
            break;
        }
        if (!running) {
            int left = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
            const CURLcode code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            if (code != CURLE_OK)
                result = failure(code);
            break;
        }
        if (abort.load()) {
            result = failure(CURLE_ABORTED_BY_CALLBACK);
            break;
        }
        curl_off_t now = 0;
        curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &now);
        if (now != uploaded) {
            uploaded = now;
            lastMoved = Clock::now();
        } else if (uploaded > 0 && Clock::now() - lastMoved >= MailStallLimit()) {
            result = failure(CURLE_OPERATION_TIMEDOUT);
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, kWakeMilliseconds, nullptr);
    }
    finished = true;
    watch.join();
    sockets.shutAll();
    curl_multi_remove_handle(multi.get(), handle);
    // A send that had not succeeded when the abort came ended by it, whatever
    // the shut socket made libcurl report.
    if (abort.load() && !result.ok()) {
        result = failure(CURLE_ABORTED_BY_CALLBACK);
        result.cancelled = true;
    }
    return result;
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
    if (!transport_.user.isEmpty() && transport_.security == QLatin1String("nincs")) {
        transport_.password.fill(QChar(0));
        return {int(CURLE_USE_SSL_FAILED), QStringLiteral("Bejelentkezés csak titkosított kapcsolaton lehetséges")};
    }
    // Outlives the handles, which close their sockets through it.
    OpenSockets sockets;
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
    // Otherwise an aborted send waits, when its handle is removed, for the
    // thread that looks up the server's name, however long the lookup takes.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, &sockets);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, &sockets);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
    const long stall = long(MailStallLimit().count());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, std::min(kConnectTimeoutSeconds, stall));
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, stall);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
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

    return perform(handle, sockets, abort);
}
