/*
 * Runs one mail delivery of a transfer file from start to finish: the file's presence and the mail
 * settings are checked first, then the password is asked for only when a login name is set, and a
 * MailSender is filled with server, sender, recipient, subject and attachment. After a preview,
 * the send runs through sendOffThisThread, and the result it returns picks the closing message.
 */
#include "exchange/mail_delivery.h"

#include "exchange/mail_sender.h"
#include "exchange/mail_settings.h"
#include "exchange/transfer_files.h"
#include "platform/messages.h"
#include "platform/status.h"

#include <QEventLoop>
#include <QFileInfo>

#include <thread>

namespace {

const QString kMailTitle = QStringLiteral("Levélküldés");

QString preview(const MailSender& mail, const QString& recipient, const QString& path)
{
    // The preview's fields are separated by carriage returns, one field per shown line.
    return QStringLiteral("from> \t") + mail.sender() + QStringLiteral("\raddr> \t") + recipient
        + QStringLiteral("\ratt> \t") + path + QStringLiteral("\rsubj> \t") + mail.subject();
}

// Waits for the send with this thread's events running; the worker ends the
// wait when it is done. A wait ended by the program quitting ends the send.
MailSendResult sendOffThisThread(MailSender& mail, std::atomic<bool>& abort)
{
    MailSendResult result;
    std::atomic<bool> done{false};
    QEventLoop waiting;
    std::thread worker([&] {
        result = mail.send(abort);
        done = true;
        // Queued, so quit runs on this thread's loop; posted before exec has started, it still
        // waits in the queue and ends the loop once exec runs.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    if (!done)
        abort = true;
    // The worker holds references to result, done and waiting, so it must end before they go out
    // of scope.
    worker.join();
    return result;
}

} // namespace

void SendDataFileByMail(int32_t institutionId, std::atomic<bool>* abort)
{
    const QString sender = TransferFileSender(institutionId);
    const QString path = TransferFilePath(institutionId);
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("Nem található a kijelölt adatfájl!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const MailSettings settings = LoadMailSettings();
    if (!MailSettingsUsable(settings)) {
        MsgBox(QStringLiteral("Az e-mail küldés beállításai hiányosak vagy hibásak!"), MsgButtons::Ok,
               MsgIcon::Critical, kMailTitle);
        return;
    }
    // The password starts empty and is filled only for a login name; cancelling the prompt ends
    // the delivery without sending.
    MailTransport transport{settings.port, settings.security, settings.fromAddress, settings.user, QString()};
    if (!settings.user.isEmpty()) {
        std::optional<QString> password = messages().inputText(QStringLiteral("SMTP jelszó:"), kMailTitle, true);
        if (!password)
            return;
        transport.password = std::move(*password);
    }
    ShowStatusText(QStringLiteral("Levélküldés folyamatban..."));
    MailSender mail(std::move(transport));
    mail.reset();
    mail.setServer(settings.host);
    mail.setSender(sender);
    mail.addRecipient(settings.recipient);
    mail.setSubject(sender + QStringLiteral("_Brennoval"));
    mail.setBody(QString());
    mail.addAttachment(path);
    MsgBox(preview(mail, settings.recipient, path));

    std::atomic<bool> ownAbort{false};
    // Without a caller's flag, a local one is used, so only the program quitting can abort the
    // send.
    const MailSendResult result = sendOffThisThread(mail, abort ? *abort : ownAbort);
    ShowStatusText(QString());
    if (result.cancelled)
        return;
    // Number 2 is what MailSender reports when the server could not be resolved, reached or
    // answered in time.
    if (result.number == 2)
        MsgBox(QStringLiteral("Hiba történt a kapcsolatfelvétel során. Kérem csatlakozzon az internethez és próbálja újra!"),
               MsgButtons::Ok, MsgIcon::Warning, kMailTitle);
    else if (!result.ok())
        MsgBox(QStringLiteral("Hiba történt: %1(%2)").arg(result.description).arg(result.number));
    else
        MsgBox(QStringLiteral("A feladat sikeresen befejeződött!"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Adatfeladás e-mail ben"));
}
