/*
 * Reads the mail settings from the single settings row and decides whether a message can be sent
 * with them. LoadMailSettings fills a MailSettings from the row, trimming every text, while
 * MailSettingsUsable checks each field with three helpers: isHost for the server, isAddress for
 * the mailboxes and isSafeText for anything placed in a mail header or SMTP command.
 */
#include "exchange/mail_settings.h"

#include "core/connection_scope.h"
#include "platform/database.h"

#include <QRegularExpression>

namespace {

// A host name is dot-separated labels of 1 to 63 letters, digits or hyphens that neither start nor
// end with a hyphen, such as "mail.example.org"; a dotted IPv4 address passes as a name too.
// Anything holding a colon may instead be made only of hex digits, colons and dots, the form of an
// IPv6 literal.
bool isHost(const QString& host)
{
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return host.size() <= 253 && (name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch()));
}

// Line breaks could start a new header line or SMTP command, and angle brackets delimit an
// address. An empty text passes.
bool isSafeText(const QString& text)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QLatin1Char('<') || ch == QLatin1Char('>')
            || ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    // The last '@' must have text on both sides: "a@b" gives at = 1 < 2 and passes, while "@b" and
    // "a@" fail.
    return at > 0 && at < address.size() - 1 && !address.contains(QLatin1Char(' ')) && isSafeText(address);
}

} // namespace

MailSettings LoadMailSettings()
{
    MailSettings settings;
    SharedConnectionScope connection;
    // Without a connection the defaults come back: an empty host and port 0, which
    // MailSettingsUsable rejects.
    if (!connection.held())
        return settings;
    Recordset row = sql::query(QStringLiteral(
        "SELECT smtp_kiszolgalo, smtp_port, smtp_tls, smtp_felado, smtp_cimzett, smtp_felhasznalo FROM parameterek"));
    if (!row.isOpen() || row.eof())
        return settings;
    settings.host = row.value("smtp_kiszolgalo").toString().trimmed();
    // A missing or non-numeric port reads as 0 and fails the 1 to 65535 check.
    settings.port = row.value("smtp_port").toInt();
    settings.security = row.value("smtp_tls").toString().trimmed();
    settings.fromAddress = row.value("smtp_felado").toString().trimmed();
    settings.recipient = row.value("smtp_cimzett").toString().trimmed();
    settings.user = row.value("smtp_felhasznalo").toString().trimmed();
    return settings;
}

bool MailSettingsUsable(const MailSettings& settings)
{
    static const QStringList modes{QStringLiteral("nincs"), QStringLiteral("starttls"), QStringLiteral("tls")};
    const bool loginInClear = !settings.user.isEmpty() && settings.security == QLatin1String("nincs");
    return isHost(settings.host) && settings.port >= 1 && settings.port <= 65535 && modes.contains(settings.security)
        && isAddress(settings.fromAddress) && isAddress(settings.recipient) && isSafeText(settings.user)
        && !loginInClear;
}
