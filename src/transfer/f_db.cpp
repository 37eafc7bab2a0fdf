/*
 * Copies a chosen institution's transfer file onto a removable drive, replacing what the drive
 * holds. ShowFloppyWindow keeps one window, runs Form_Load on a new one before showing it, and
 * otherwise just brings the open one forward. masol_Click checks the id, the drive's readiness and
 * its removable kind, and asks once. copyTransferFile then checks the file and does the copy.
 * While it is visible, the window takes the focus back whenever another MDI child is activated.
 */
#include "transfer/f_db.h"

#include "exchange/removable_copy.h"
#include "exchange/transfer_files.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips_widgets.h"
#include "transfer/drive_list.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

namespace {

// Smaller than a formatted 3.5" disk leaves room for.
constexpr qint64 kSizeLimit = 1258000;

const QString kSaveFailureTitle = QStringLiteral("Kimentési hiba");
const QString kNoDriveTitle = QStringLiteral("Floppy meghajtó nem létezik");

// The guarded pointer empties when the window is destroyed, so ShowFloppyWindow then makes a new
// one.
QPointer<f_db>& openWindow()
{
    static QPointer<f_db> window;
    return window;
}

void refuse(const QString& text, const QString& title) { MsgBox(text, MsgButtons::Ok, MsgIcon::Critical, title); }

} // namespace

f_db::f_db(QWidget* parent)
    : ChildWindow(QStringLiteral("f_db"), parent)
{
    setWindowTitle(QStringLiteral("Fájl másolása floppy lemezre"));
    setSizableBorder(false);
    QLabel* notice = addTwipsControl<QLabel>(this, QStringLiteral("Label4"),
        QStringLiteral("A másoláshoz kérem, válassza ki a továbbítandó intézmény azonosítóját és a meghajtó egységet!"),
        QRect(300, 150, 4320, 495));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(frame, QRect(150, 660, 4695, 1335));
    addTwipsControl<QLabel>(
        frame, QStringLiteral("Label1"), QStringLiteral("Intézmény azonosítója :"), QRect(105, 330, 1695, 255));
    // In the substitute fonts the captions beside them grow to about 2160
    // twips: the boxes start clear of them.
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    setTwipsGeometry(Combo1, QRect(2400, 300, 2160, 315));
    addTwipsControl<QLabel>(
        frame, QStringLiteral("Label2"), QStringLiteral("Meghajtó egység :"), QRect(105, 810, 1695, 255));
    Drive1 = new DriveList(frame);
    setTwipsGeometry(Drive1, QRect(2400, 780, 2160, 315));
    QLabel* warning = addTwipsControl<QLabel>(this, QStringLiteral("Label3"),
        QStringLiteral("A meghajtóban lévő lemez tartalma másolás előtt törlődik ! Kérem "
                       "ellenőrízze a lemezt, hogy nem írásvédett-e !"),
        QRect(210, 2130, 4500, 495));
    warning->setAlignment(Qt::AlignCenter);
    warning->setWordWrap(true);
    masol = addTwipsControl<QPushButton>(
        this, QStringLiteral("masol"), QStringLiteral("Másolá&s"), QRect(2340, 2790, 1215, 375));
    masol->setDefault(true);
    megsmbtn = addTwipsControl<QPushButton>(
        this, QStringLiteral("megsmbtn"), QStringLiteral("&Mégsem"), QRect(3630, 2790, 1215, 375));
    setClientSizeTwips(4914, 3291);

    connect(masol, &QPushButton::clicked, this, &f_db::masol_Click);
    connect(megsmbtn, &QPushButton::clicked, this, [this] { closeWindow(); });
    // Without an MDI host the window never takes the focus back.
    if (QMdiArea* area = mdiHost())
        connect(area, &QMdiArea::subWindowActivated, this, &f_db::keepFocus);
}

// Picks the first removable entry; when there is none, the list keeps its current choice.
void f_db::kismegh(DriveList* list)
{
    for (int i = 0; i < list->count(); ++i)
        if (IsRemovableTarget(list->itemData(i).toString())) {
            list->setCurrentIndex(i);
            return;
        }
}

void f_db::Form_Load()
{
    // The notice shows before the list is filled and before the window appears.
    MsgBox(
        QStringLiteral("A következő ablakban csak olyan intézmény kódja választható ki, amelyről már készült sikeres "
                       "adatfeladás!"),
        MsgButtons::Ok, MsgIcon::Information, QStringLiteral("FIGYELEM !!!"));
    Combo1->addItems(ListTransferFileIds(TransferFolder()));
    Combo1->setCurrentIndex(-1);
    // With no transfer files every input is disabled and only megsmbtn works; kismegh still picks
    // a drive.
    if (Combo1->count() == 0) {
        Combo1->setEnabled(false);
        Drive1->setEnabled(false);
        masol->setEnabled(false);
    }
    kismegh(Drive1);
}

void f_db::masol_Click()
{
    // Combo1 is not editable, so its text stays empty until an entry is chosen.
    const QString id = Combo1->currentText().trimmed();
    if (id.isEmpty()) {
        refuse(QStringLiteral("Kérem válassza ki az intézmény azonosítóját !"),
            QStringLiteral("Intézmény azonosító hibás"));
        Combo1->setFocus();
        return;
    }
    const QString root = Drive1->drive();
    // Readiness is checked before the kind, so an empty or missing drive gets the no-disk message.
    if (!DriveList::isReady(root)) {
        refuse(QStringLiteral("Nincs lemez a meghajtóban vagy hibás meghajtó !"), kNoDriveTitle);
        return;
    }
    if (!IsRemovableTarget(root)) {
        refuse(QStringLiteral("Nem megfelelő meghajtó !  Kérem válasszon ki egy floppy meghajtót !"), kNoDriveTitle);
        return;
    }
    if (MsgBox(QStringLiteral("Biztosan átmásolja az intézmény feladott adatállományát floppy lemezre?"),
            MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Másolás"))
        != MsgResult::Yes)
        return;
    copyTransferFile(id, root);
}

void f_db::copyTransferFile(const QString& id, const QString& root)
{
    // The status text stays up during the copy and is cleared on every way out.
    ShowStatusText(QStringLiteral("Adatok továbbítása folyamatban..."));
    const QFileInfo source(TransferFilePath(id.toInt()));
    if (!source.isFile()) {
        refuse(QStringLiteral("Nincs meg az állomány !"), kSaveFailureTitle);
        // The missing-file and size refusals both close the window through finish.
        finish();
        return;
    }
    // A file exactly at kSizeLimit is refused too.
    if (source.size() >= kSizeLimit) {
        refuse(QStringLiteral("Az állomány mérete túl nagy !"), kSaveFailureTitle);
        finish();
        return;
    }
    QString failure;
    // On a failed copy only the status is cleared; the window stays open so the user can try
    // another disk or drive.
    if (!ReplaceFolderContent(source.absoluteFilePath(), root, &failure)) {
        ShowStatusText(QString());
        refuse(QStringLiteral("A másolás nem sikerült !\r\r") + failure, kSaveFailureTitle);
        return;
    }
    // A successful copy closes the window without a message.
    finish();
}

void f_db::finish()
{
    ShowStatusText(QString());
    closeWindow();
}

void f_db::keepFocus(QMdiSubWindow* activated)
{
    // Ignores an activation of no window or of this one, and does nothing while this window has no
    // subwindow or is hidden.
    if (!activated || activated == subWindow() || !subWindow() || !isVisible())
        return;
    // Queued, so the focus is taken back after the activation under way has finished.
    QMetaObject::invokeMethod(
        this, [this] { restoreAndFocus(); }, Qt::QueuedConnection);
}

f_db* ShowFloppyWindow()
{
    QPointer<f_db>& window = openWindow();
    // An open window is only brought forward; Form_Load and its notice do not run again.
    if (window) {
        window->restoreAndFocus();
        return window;
    }
    window = new f_db;
    window->Form_Load();
    window->showWindow();
    window->restoreAndFocus();
    return window;
}
