/*
 * Offers the institutions whose transfer files are listed in the transfer folder, and mails the
 * chosen one after probing its file. Each call of ShowMailWindow makes a new window that deletes
 * itself on close, so sending_ and abortSend_ start false every time. mehet_Click runs the whole
 * send itself. While sending_ is set, megsem_Click, closeEvent and reject set abortSend_ instead
 * of closing.
 */
#include "transfer/emilezz.h"

#include "core/globals.h"
#include "engine/child_window.h"
#include "exchange/data_file_probe.h"
#include "exchange/mail_delivery.h"
#include "exchange/transfer_files.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>

emilezz::emilezz(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("emilezz"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Adatok továbbítása e-mail-ben"));
    setFixedSize(twipsSize(4716, 2124));
    // Two lines: the fixed window is narrower than the note in the installed fonts.
    addTwipsControl<QLabel>(this, QStringLiteral("Label2"),
        QStringLiteral("Csak sikeresen feladott intézmény kerül bele a listába!"), QRect(315, 180, 3915, 450))
        ->setWordWrap(true);
    addTwipsControl<QLabel>(
        this, QStringLiteral("Label1"), QStringLiteral("Intézmény azonosítója:"), QRect(390, 705, 1620, 285));
    intezmeny = new QComboBox(this);
    intezmeny->setObjectName(QStringLiteral("intezmeny"));
    setTwipsGeometry(intezmeny, QRect(2220, 675, 1845, 315));
    mehet = addTwipsControl<QPushButton>(
        this, QStringLiteral("mehet"), QStringLiteral("Mehet!"), QRect(705, 1380, 1155, 435));
    megsem = addTwipsControl<QPushButton>(
        this, QStringLiteral("megsem"), QStringLiteral("Mégsem"), QRect(2655, 1380, 1155, 435));
    connect(mehet, &QPushButton::clicked, this, &emilezz::mehet_Click);
    connect(megsem, &QPushButton::clicked, this, &emilezz::megsem_Click);
    Form_Load();
}

void emilezz::Form_Load()
{
    intezmeny->addItems(ListTransferFileIds(TransferFolder()));
    // No entry is chosen at first, so the user must pick one before mehet can send.
    intezmeny->setCurrentIndex(-1);
    if (intezmeny->count() > 0) {
        mehet->setDefault(true);
        return;
    }
    // With no files nothing can be sent: only megsem stays usable, and it takes the default role
    // and the focus.
    intezmeny->setEnabled(false);
    mehet->setEnabled(false);
    megsem->setDefault(true);
    megsem->setFocus();
}

void emilezz::mehet_Click()
{
    if (intezmeny->currentIndex() < 0) {
        MsgBox(QStringLiteral("Nincs kiválasztott intézmény azonosító!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const int32_t id = intezmeny->currentText().toInt();
    // Only a probe Level of 1 starts the send; any other result shows the bad-file message.
    if (ProbeDataFile(TransferFolder(), QFileInfo(TransferFilePath(id)).fileName(), MarkerStrings[0]).Level == 1) {
        sending_ = true;
        intezmeny->setEnabled(false);
        mehet->setEnabled(false);
        // The flag's address lets the cancel paths ask the running send to stop.
        SendDataFileByMail(id, &abortSend_);
        sending_ = false;
    } else {
        MsgBox(QStringLiteral("Hibás adatfájl!"), MsgButtons::Ok, MsgIcon::Critical);
    }
    // The window closes after every attempt: a finished send, an aborted one, or a bad-file
    // message.
    close();
}

void emilezz::megsem_Click()
{
    if (sending_)
        abortSend_ = true;
    else
        close();
}

// The send runs inside mehet_Click: the window must outlive it, so closing
// it meanwhile only ends the send, and mehet_Click closes it afterwards.
void emilezz::closeEvent(QCloseEvent* event)
{
    if (sending_) {
        abortSend_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here rather than through closeEvent, so reject needs the same guard.
void emilezz::reject()
{
    if (sending_)
        abortSend_ = true;
    else
        QDialog::reject();
}

emilezz* ShowMailWindow()
{
    auto* window = new emilezz(mdiHost() ? mdiHost()->window() : nullptr);
    // Centred on the primary screen's available area; without a screen the window keeps the
    // position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->activateWindow();
    return window;
}
