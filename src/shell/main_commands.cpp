/*
 * Maps menu control names of the main window to click handlers. handlers() builds a static table
 * on its first call from wrappers that first check their preconditions (a chosen institution,
 * MayRunBesideRegister, an active window of the right kind, a yes/no answer) and then call a
 * MainWindow method or a hook of mainWindowHooks(). call() skips a hook that is empty, so a
 * command whose hook is not set does nothing after its checks. mainCommand looks a name up and
 * returns an empty function for any name that is not in the table.
 */
#include "shell/main_commands.h"

#include "core/bookkeeping.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "shell/main_window.h"
#include "core/settings.h"
#include "core/unit_id.h"
#include "engine/child_registry.h"
#include "engine/error_list_opener.h"
#include "engine/open_windows.h"
#include "engine/table_definitions.h"
#include "engine/window_kinds.h"
#include "platform/messages.h"

#include <QDir>

#include <map>

namespace {

using Handler = std::function<void(MainWindow&)>;

// Shows the guard's message when it fails.
bool guard(bool holds, const QString& text, MsgIcon icon, const QString& title)
{
    // Returns holds unchanged so that guards chain with || and &&; the message appears only on
    // false.
    if (!holds)
        MsgBox(text, MsgButtons::Ok, icon, title);
    return holds;
}

bool confirmed(const QString& text, MsgIcon icon, const QString& title)
{
    // Only an explicit Yes counts; No or closing the box is a refusal.
    return MsgBox(text, MsgButtons::YesNo, icon, title) == MsgResult::Yes;
}

// Works for any callable that tests false when empty, such as the std::function hooks; the
// arguments are forwarded only when the hook is set.
template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

QString backupQuestion(const QString& lead)
{
    // The question is built from CurrentInstitutionID as it is when asked: the lead, the formatted
    // id, then the fixed ending.
    return lead + formatUnitId(CurrentInstitutionID) + QStringLiteral(" azonosítójú intézményről?");
}

bool isTableWindowName(const QString& name)
{
    // For example "f_abc" counts when isTableName accepts "abc"; a name without the "f_" prefix
    // never counts.
    return name.startsWith(QLatin1String("f_")) && isTableName(name.mid(2));
}

// Runs a check of the active window with the automatic check switched on,
// and puts the setting back whatever the window was.
void withCheckAfterSave(const std::function<void()>& check)
{
    // check runs synchronously between setting and restoring, so everything it calls sees
    // CheckAfterSave as true.
    const bool kept = CheckAfterSave;
    CheckAfterSave = true;
    check();
    CheckAfterSave = kept;
}

void showChooser(int kind, const QString& pattern, const QString& caption, ChildWindow* forma = nullptr,
                 const QString& okCaption = QString())
{
    // Every argument goes unchanged to the showFileChooser hook; with no hook set, nothing opens.
    call(mainWindowHooks().showFileChooser, kind, pattern, caption, forma, okCaption);
}

void backupInstitution(MainWindow&)
{
    // The order matters: no chosen institution is reported first, and only then an open window;
    // the backup hook is called only after Yes.
    if (!guard(InstitutionChosen(), QStringLiteral("Nincs kiválasztott intézmény!"), MsgIcon::None, QStringLiteral("Hiba"))
        || !guard(NoWindowOpen(),
                  QStringLiteral("Intézmény biztonsági mentésekor  nem lehet semmilyen ablak nyitva az alkalmazáson belül!"),
                  MsgIcon::None, QStringLiteral("Sikertelen biztonsági mentés")))
        return;
    if (confirmed(backupQuestion(QStringLiteral("Biztosan készít biztonsági másolatot a(z) ")), MsgIcon::Question,
                  QStringLiteral("Intézmény biztonsági mentése")))
        call(mainWindowHooks().writeInstitutionBackup, true);
}

void startTransfer(MainWindow&)
{
    // The steps run in a fixed order: institution guard, register check, confirmation, the
    // recalculation hook with 0, the read-only cell reset, and only then the full check with
    // "send".
    const QString title = QStringLiteral("Adatátadási hiba");
    if (!guard(InstitutionChosen(), QStringLiteral("Nincs kiválasztott intézménykód!"), MsgIcon::Information, title)
        || !MayRunBesideRegister(RegisterOnlyWork::Transfer))
        return;
    if (!confirmed(QStringLiteral("Biztosan elindítja az adatátadást? (Először egy globális ellenőrzés keződik)"),
                   MsgIcon::Question, QStringLiteral("Adatátadás")))
        return;
    call(mainWindowHooks().recalculateBeforeCheck, 0);
    // Data whose read-only cells could not be reset is not offered for delivery.
    if (!ResetReadOnlyCells(CurrentInstitutionID))
        return;
    call(mainWindowHooks().runFullCheck, QStringLiteral("send"));
}

// The commands that work on the active window refuse without one, then ask.
bool activeWindowConfirmed(const QString& refusal, const QString& title, const QString& question,
                           const QString& questionTitle)
{
    // Short-circuits, so the question is asked only when some window is open.
    return guard(!NoWindowOpen(), refusal, MsgIcon::Information, title)
        && confirmed(question, MsgIcon::None, questionTitle);
}

void checkActiveSheet(MainWindow&)
{
    const QString refusal = QStringLiteral("Kérem nyisson meg egy adatlapot az ellenőrzéshez!");
    const QString title = QStringLiteral("Információ");
    if (!activeWindowConfirmed(refusal, title, QStringLiteral("Biztosan futtatja az ellenőrzést?"),
                               QStringLiteral("Adatlap ellenőrzése")))
        return;
    withCheckAfterSave([&] {
        // Reached only after the confirmation, so the refusal text can also appear after a Yes,
        // when the active window is not a sheet window or its name lacks the "f_sta" prefix.
        auto* sheet = dynamic_cast<SheetWindowBase*>(activeChildWindow());
        if (sheet && sheet->objectName().startsWith(QLatin1String("f_sta")))
            call(mainWindowHooks().checkDataSheet, sheet->objectName(), sheet->LapID);
        else
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, title);
    });
}

void checkActiveTable(MainWindow&)
{
    const QString refusal = QStringLiteral("Kérem nyisson meg egy táblát az ellenőrzéshez!");
    const QString title = QStringLiteral("Információ");
    if (!activeWindowConfirmed(refusal, title, QStringLiteral("Biztosan futtatja az ellenőrzést?"),
                               QStringLiteral("Adatcsoport ellenőrzése")))
        return;
    withCheckAfterSave([&] {
        ChildWindow* table = activeChildWindow();
        // A summary window (sheet id 0) has no sheet whose rules could be checked.
        const int32_t sheetId = table ? table->Tag().toInt() : 0;
        // The same refusal applies to no active window, to a name that isTableWindowName rejects,
        // and to sheet id 0.
        if (!table || !isTableWindowName(table->objectName()) || sheetId == 0) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, title);
            return;
        }
        const MainWindowHooks& hooks = mainWindowHooks();
        // The error list is cleared first, then filled by the table rules and the global rules,
        // and only after both is the "go" command sent to it.
        call(hooks.execErrorListCommand, QStringLiteral("clear"));
        call(hooks.checkTableRules, *table, CurrentInstitutionID, sheetId);
        call(hooks.checkGlobalRules, table->objectName(), sheetId);
        call(hooks.execErrorListCommand, QStringLiteral("go"));
    });
}

void exportSummary(MainWindow&)
{
    const QString refusal = QStringLiteral("Kérem nyisson meg egy összesítő táblát a mentéshez !");
    const QString title = QStringLiteral("Információ");
    if (!activeWindowConfirmed(refusal, title, QStringLiteral("Biztosan elindítja a kimentést ?"),
                               QStringLiteral("Összesítő tábla mentése")))
        return;
    ChildWindow* active = activeChildWindow();
    // "f_" is removed wherever it occurs in a copy of the name, so "f_a12" gives "a12" and passes,
    // while "f_b1" fails; the title must also contain "összes".
    if (!active || !QString(active->objectName()).remove(QStringLiteral("f_")).startsWith(QLatin1Char('a'))
        || !active->windowTitle().contains(QStringLiteral("összes"))) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, title);
        return;
    }
    // The "ossz" folder under AppFolder is made before the chooser opens, so the chooser can work
    // in it.
    QDir(AppFolder).mkpath(QStringLiteral("ossz"));
    showChooser(4, QStringLiteral("*.sum"), QStringLiteral("Összesítő tábla mentése"), active, QStringLiteral("Menté&s"));
}

void deleteInstitution(MainWindow&)
{
    if (!MayRunBesideRegister(RegisterOnlyWork::InstitutionDelete)
        || !confirmed(QStringLiteral("Biztosan törli az aktuális intézmény minden adatát a munkatáblákból?"),
                      MsgIcon::Question, QStringLiteral("Intézmény törlése")))
        return;
    // With AutoBackup on, the backup question is skipped and a backup is always written.
    const bool backupWanted =
        AutoBackup || confirmed(backupQuestion(QStringLiteral("Készít biztonsági másolatot a(z) ")), MsgIcon::Question,
                                QStringLiteral("Intézmény biztonsági mentése"));
    // Deleting after a failed backup would leave nothing to restore from.
    if (backupWanted) {
        const auto& backup = mainWindowHooks().writeInstitutionBackup;
        // A missing backup hook counts as a failed backup, so while a backup is wanted nothing is
        // deleted without a writer.
        if (!backup || !backup(false))
            return;
    }
    ClearWorkTables();
    // The institution is gone: a later backup must not overwrite its last
    // good backup with an empty institution.
    CurrentInstitutionID = 0;
    RequestRegisterReload();
}

// action is copied into the handler and runs only when MayRunBesideRegister allows work.
Handler onlyRegisterThen(RegisterOnlyWork work, std::function<void()> action)
{
    return [=](MainWindow&) {
        if (MayRunBesideRegister(work))
            action();
    };
}

// The texts stay as UTF-8 literals and are converted on each run, so accented captions come out
// right.
Handler institutionThen(const char* text, MsgIcon icon, const char* title, std::function<void(MainWindow&)> action)
{
    return [=](MainWindow& main) {
        if (guard(InstitutionChosen(), QString::fromUtf8(text), icon, QString::fromUtf8(title)))
            action(main);
    };
}

// A command that reads the active window acts on the value being typed in
// it as its control's leave leaves it, though the menu took the keys without
// a leave; a value refused stops the command.
Handler readingActiveWindow(Handler command)
{
    // command is copied into the returned handler; when the value being typed is refused, the
    // command does not run.
    return [command](MainWindow& m) {
        if (settleActiveWindowValue())
            command(m);
    };
}

const std::map<QString, Handler>& handlers()
{
    // The lambdas below capture the hooks object by reference, so each click reads the hook fields
    // as they are then, not as they were when the table was built.
    const MainWindowHooks& h = mainWindowHooks();
    // Built only once, on the first call, and shared by every later lookup; the const char* keys
    // become QString keys.
    static const std::map<QString, Handler> table{
        {"mnuLajstrom", [](MainWindow& m) { m.mnuLajstrom_Click(); }},
        {"mnuBiztMentIndit", backupInstitution},
        {"mnuBiztMentVissza",
         onlyRegisterThen(RegisterOnlyWork::Restore,
                          [] { showChooser(2, "*.sav", QStringLiteral("Helyreállítás biztonsági mentésből")); })},
        {"mnuAtadasIndit", startTransfer},
        {"mnuAtadasVissza",
         onlyRegisterThen(RegisterOnlyWork::TransferReload,
                          [] { showChooser(1, "*.sta", QStringLiteral("Adatádatás visszatöltése")); })},
        {"mnuCsomagFogad", onlyRegisterThen(RegisterOnlyWork::PackageReceive,
                                            [] { showChooser(3, "*.trn", QStringLiteral("Adatcsomag fogadása")); })},
        {"mnuCsomagFelad", onlyRegisterThen(RegisterOnlyWork::PackageSend, [&h] { call(h.showPackageSend); })},
        {"mnuemil", [&h](MainWindow&) { call(h.showEmail); }},
        {"mnuflopi", [&h](MainWindow&) { call(h.showFloppy); }},
        {"mnuNyomtatEgyLap", institutionThen("Hiányzó intézménykód!", MsgIcon::Information, "Hiba",
                                             [&h](MainWindow&) { call(h.showPrintDialog); })},
        {"mnuNyomtatMindent", institutionThen("Hiányzó intézménykód!", MsgIcon::Information, "Hiba",
                                              [&h](MainWindow&) { call(h.printAllDataSheets); })},
        {"mnuNyomtatHibalista",
         [&h](MainWindow&) {
             if (confirmed(QStringLiteral("Biztosan kinyomtatja a hibalistát?"), MsgIcon::Question,
                           QStringLiteral("Hibalista nyomtatása")))
                 call(h.printErrorList, CurrentInstitutionID);
         }},
        {"mnuRovNyomt", [&h](MainWindow&) { call(h.printAbbreviations); }},
        {"mnuKilepes", [](MainWindow& m) { m.closeMainWindow(); }},
        {"mnuVizsgTabla", readingActiveWindow(checkActiveTable)},
        {"mnuVizsgLap", readingActiveWindow(checkActiveSheet)},
        {"mnuVizsgTelj", institutionThen("Nincs kiválsztott intézmény!", MsgIcon::None, "Sikertelen vizsgálat",
                                         [&h](MainWindow&) { call(h.runFullCheck, QString()); })},
        {"mnuHibalista", [](MainWindow& m) { OpenErrorList(m, 1); }},
        {"mnuOsszExport", readingActiveWindow(exportSummary)},
        {"mnuSzerkezet", institutionThen("Nincs kiválasztott intézmény!", MsgIcon::None, "Hiba",
                                         [&h](MainWindow& m) { call(h.showStructureWindow, m); })},
        {"mnuIntTorl", deleteInstitution},
        {"mnuAgTorl", onlyRegisterThen(RegisterOnlyWork::BranchDelete, [&h] { call(h.showBranchDelete); })},
        {"mnuMegj", institutionThen("Hiányzó intézménykód!", MsgIcon::Information, "Hiba",
                                    [&h](MainWindow& m) { call(h.showCommentsWindow, m); })},
        {"mnuParam", [](MainWindow& m) { m.mnuParam_Click(); }},
        {"mnuBeallMent",
         [](MainWindow&) {
             // The text starts with thirteen spaces and uses carriage returns as line breaks; the
             // settings are saved only after Yes.
             const QString text = QString(13, QLatin1Char(' '))
                                  + QStringLiteral("Biztosan elmenti a jelenlegi beállításokat?\r\r"
                                                   "(Ha a mentést választja, akkor a jelenleg beállított színekkel,\r"
                                                   " mentési és vizsgálati beálításokkal indul el mindig a program!)");
             if (confirmed(text, MsgIcon::None, QStringLiteral("Beállítások mentése")))
                 SaveSettings();
         }},
        {"mnuNevjegy", [](MainWindow& m) { m.mnuNevjegy_Click(); }},
        {"mnuLepcsozetes", [](MainWindow& m) { m.mnuLepcsozetes_Click(); }},
        {"mnuFelhKonyv", [](MainWindow& m) { m.mnuFelhKonyv_Click(); }},
    };
    return table;
}

} // namespace

// Zero means that no institution is chosen; deleteInstitution sets it back to zero.
bool InstitutionChosen() { return CurrentInstitutionID != 0; }

std::function<void(MainWindow&)> mainCommand(const QString& control)
{
    const auto& table = handlers();
    const auto it = table.find(control);
    // buildMenus leaves an item unconnected when it gets this empty handler.
    return it == table.end() ? Handler() : it->second;
}
