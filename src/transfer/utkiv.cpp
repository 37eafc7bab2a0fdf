/*
 * Runs the file chooser. start sets the job and fills the drive, folder and file lists. From then
 * on the lists follow one another through signals: Drive1_Change moves Dir1, whose pathChanged
 * reaches Dir1_Change, which refills File1 and remembers the folder for that drive. Betöltés
 * probes the chosen file and either restores an institution (jobs 1 and 2) or hands a package to
 * the attach window (job 3); job 4 exports the summary window without any file. A single chooser
 * lives in openChooser, and ShowFileChooser reuses it.
 */
#include "transfer/utkiv.h"

#include "core/globals.h"
#include "engine/child_registry.h"
#include "engine/open_windows.h"
#include "engine/transfer_hooks.h"
#include "engine/window_kinds.h"
#include "exchange/data_file_loader.h"
#include "exchange/data_file_probe.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"
#include "transfer/drive_list.h"
#include "transfer/drydock.h"
#include "transfer/file_lists.h"
#include "exchange/safety_backup.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace {

QPointer<utkiv>& openChooser()
{
    // The QPointer clears itself once the window is destroyed, so the next ShowFileChooser builds
    // a new chooser.
    static QPointer<utkiv> chooser;
    return chooser;
}

void refuse(const QString& text)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Betöltés"));
}

QString startFolder(int job)
{
    switch (job) {
    case 1:
    // Jobs 1 and 3 start in data and job 2 in sysd; any other job, such as 4, starts in ossz.
    case 3: return AppFolder + QStringLiteral("/data");
    case 2: return AppFolder + QStringLiteral("/sysd");
    default: return AppFolder + QStringLiteral("/ossz");
    }
}



// After a restore the register shows the loaded institution: opened when it
// is not open, reloaded when it is the active window, else on its next activation.
void showRegister()
{
    // When no main window is found, or the register is not open, only the installed register
    // command runs.
    auto* main = dynamic_cast<WindowParent*>(mdiHost() ? mdiHost()->window() : nullptr);
    if (!main || !IsChildFormOpen(*main, QStringLiteral("f_lajstrom"))) {
        if (transferHooks().openRegister)
            transferHooks().openRegister();
        return;
    }
    auto* reg = dynamic_cast<RegisterWindowBase*>(main->frmChildCollection.find(QStringLiteral("f_lajstrom")));
    if (reg && activeChildWindow() == reg)
        reg->Load_fxgLajstrom();
}

} // namespace

utkiv::utkiv(QWidget* parent) : ChildWindow(QStringLiteral("utkiv"), parent)
{
    setWindowTitle(QStringLiteral("Útvonal"));
    setSizableBorder(false);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(frame, QRect(0, -75, 5370, 2910));
    addTwipsControl<QLabel>(frame, QStringLiteral("Label1(1)"), QStringLiteral("Meghajtó"), QRect(75, 225, 700, 255));
    Drive1 = new DriveList(frame);
    setTwipsGeometry(Drive1, QRect(960, 225, 4260, 315));
    addTwipsControl<QLabel>(frame, QStringLiteral("Label1(0)"), QStringLiteral("Könyvtár"), QRect(75, 600, 1200, 225));
    Dir1 = new FolderList(frame);
    setTwipsGeometry(Dir1, QRect(75, 825, 2625, 1440));
    addTwipsControl<QLabel>(frame, QStringLiteral("Label4"),
                            QStringLiteral("Állománylista"), QRect(2700, 600, 1200, 225));
    File1 = new FileList(frame);
    setTwipsGeometry(File1, QRect(2700, 825, 2595, 1416));
    addTwipsControl<QLabel>(frame, QStringLiteral("Label1(2)"),
                            QStringLiteral("Kiválasztott elérési út"), QRect(150, 2325, 2500, 225));
    Text1 = new QLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEnabled(false);
    setTwipsGeometry(Text1, QRect(150, 2550, 5000, 285));
    okbtn = addTwipsControl<QPushButton>(this, QStringLiteral("okbtn"),
                                         QStringLiteral("&Betöltés"), QRect(2400, 2940, 1335, 375));
    megsem = addTwipsControl<QPushButton>(this, QStringLiteral("megsem"),
                                          QStringLiteral("&Mégsem"), QRect(3825, 2940, 1335, 375));
    setClientSizeTwips(5388, 3420);

    connect(Drive1, &DriveList::driveChanged, this, &utkiv::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &utkiv::Dir1_Change);
    connect(okbtn, &QPushButton::clicked, this, &utkiv::okbtn_Click);
    // Mégsem closes the chooser with no load.
    connect(megsem, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void utkiv::start(int job, const QString& pattern, ChildWindow* summaryWindow)
{
    alltip = job;
    kiterj = pattern;
    forma = summaryWindow;
    {
        // Blocked so that refreshing the list and pointing it at the folder's drive do not run
        // Drive1_Change, which would check the drive and move Dir1.
        const QSignalBlocker quiet(Drive1);
        Drive1->refresh();
        Drive1->chooseDriveOf(Dir1->path());
    }
    Text1->setText(QDir::toNativeSeparators(Dir1->path()));
    // lastGoodDrive_ is the drive Drive1_Change falls back to when a chosen drive is not ready.
    lastGoodDrive_ = Drive1->drive();
    File1->list(Dir1->path(), kiterj);
    // The job's start folder wins when it exists; otherwise a reused chooser stays in the folder
    // it was in before.
    if (QDir(startFolder(job)).exists()) {
        Dir1->setPath(startFolder(job));
        Text1->setText(QDir::toNativeSeparators(Dir1->path()));
        const QSignalBlocker quiet(Drive1);
        Drive1->chooseDriveOf(Dir1->path());
        lastGoodDrive_ = Drive1->drive();
    }
    // The root is set only after the final drive is known, so the folder chain stops at that
    // drive.
    Dir1->setRoot(lastGoodDrive_);
    driveFolders_[lastGoodDrive_] = Dir1->path();
}

void utkiv::Drive1_Change(const QString& root)
{
    if (!DriveList::isReady(root)) {
        MsgBox(QStringLiteral("A meghajtó nem elérhető, vagy hibás meghajtó !"));
        Drive1->setCurrentIndex(Drive1->findData(lastGoodDrive_));
        return;
    }
    // A drive never visited falls back to its root, and so does a remembered folder that no longer
    // exists.
    const QString remembered = driveFolders_.value(root, root);
    Dir1->setRoot(root);
    if (!Dir1->setPath(remembered))
        Dir1->setPath(root);
    // Set here as well because setPath emits nothing when the folder does not change.
    Text1->setText(QDir::toNativeSeparators(Dir1->path()));
    lastGoodDrive_ = root;
}

void utkiv::Dir1_Change(const QString& folder)
{
    Text1->setText(QDir::toNativeSeparators(folder));
    File1->setFolder(folder);
    // An empty drive name is never used as a key in the folder memory.
    if (!Drive1->drive().isEmpty())
        driveFolders_[Drive1->drive()] = folder;
}

void utkiv::okbtn_Click()
{
    // Text1 follows every folder move, so it is the folder in use, turned back to '/' separators.
    const QString folder = QDir::fromNativeSeparators(Text1->text());
    // Job 4 needs no file: the success box shows only when the exporter hook is installed and
    // returns true, and the chooser closes either way.
    if (alltip == 4) {
        const auto& exportTable = transferHooks().exportSummaryTable;
        if (exportTable && exportTable(folder, forma))
            MsgBox(QStringLiteral("A mentés sikeresen befejeződött !"));
        closeWindow();
        return;
    }
    const QString name = File1->selectedName();
    if (File1->count() == 0 || name.isEmpty()) {
        refuse(QStringLiteral("Nincs kiválasztva betöltendő állomány !"));
        return;
    }
    const QString path = QDir(folder).filePath(name);
    // The marker is indexed by alltip - 1, so each of jobs 1 to 3 has its own; job 4 has already
    // returned.
    const DataFileProbe probe = ProbeDataFile(folder, name, MarkerStrings[std::size_t(alltip - 1)]);
    if (alltip == 3) {
        // For job 3, level 0 is refused with NodeID 1 choosing the "unsuitable" text; levels 1 and
        // above 4 are refused, so Level 3 with NodeID 57 goes to handOverPackage(3, 57, …).
        if (probe.Level == 0)
            refuse(probe.NodeID == 1 ? QStringLiteral("Nem megfelelő állomány !") : QStringLiteral("Hibás állomány !"));
        else if (probe.Level == 1 || probe.Level > 4)
            refuse(QStringLiteral("Nem betölthető állomány !"));
        else
            handOverPackage(probe.Level, probe.NodeID, probe.DivisionCode, path);
        return;
    }
    // Jobs 1 and 2 take only level-1 files; level 0 means a structurally broken file.
    if (probe.Level == 0)
        refuse(QStringLiteral("Szerkezetileg hibás állomány !"));
    else if (probe.Level != 1)
        refuse(QStringLiteral("Csak teljes intézményt lehet betölteni !"));
    else
        restoreInstitution(probe.NodeID, path);
}

void utkiv::restoreInstitution(int32_t institutionId, const QString& path)
{
    // The register stays usable beside this window: a sheet opened meanwhile
    // would hold what the restore replaces.
    if (!MayRunBesideRegister(alltip == 1 ? RegisterOnlyWork::TransferReload : RegisterOnlyWork::Restore, {this}))
        return;
    // Only a transfer file replaces data that has no backup of its own.
    if (alltip == 1 && !BackUpCurrentInstitution())
        return;
    // A failed restore leaves the chooser open for another try.
    if (!RestoreInstitution(institutionId, path))
        return;
    // The order is: close, then ask for a reload, then show the register, so the register comes up
    // with the restored institution.
    closeWindow();
    RequestRegisterReload();
    showRegister();
}

void utkiv::handOverPackage(uint8_t level, int32_t nodeId, uint8_t divisionCode, const QString& path)
{
    // The attach window gets every field and this chooser before combotolt fills its lists for the
    // level; the chooser itself stays open.
    drydock* attach = OpenAttachWindow();
    attach->oszt = level;
    attach->intei = nodeId;
    attach->tagoazo = divisionCode;
    attach->fanev = path;
    attach->chooser = this;
    attach->combotolt(level);
    attach->showWindow();
    attach->restoreAndFocus();
}

utkiv* ShowFileChooser(int alltip, const QString& kiterj, const QString& caption, ChildWindow* forma,
                       const QString& okCaption)
{
    QPointer<utkiv>& chooser = openChooser();
    // Title, button text and start run again on every call, so a reused chooser takes up the new
    // job; an empty okCaption brings back &Betöltés.
    if (!chooser)
        chooser = new utkiv;
    chooser->setWindowTitle(caption);
    chooser->okbtn->setText(okCaption.isEmpty() ? QStringLiteral("&Betöltés") : okCaption);
    chooser->start(alltip, kiterj, forma);
    chooser->showWindow();
    chooser->restoreAndFocus();
    return chooser;
}
