/*
 * Starts the program: installs process-wide behaviour (translation, fonts, key handling, caption
 * fitting), opens the working database and stops with a message when it cannot be written, loads
 * settings, installs each window family and hook, then shows the maximised main window and opens
 * the register through mnuLajstrom_Click. The order matters: every Install and connect call runs
 * before adjustHooks, so a caller's replacements win, and all of them run before the main window
 * exists.
 */
#include "app/program.h"

#include "core/globals.h"
#include "core/main_hooks.h"
#include "shell/main_window.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engine/access_keys.h"
#include "engine/alt_keys.h"
#include "engine/button_keys.h"
#include "errorlist/checking_install.h"
#include "errorlist/hibalista.h"
#include "exchange/data_file_writer.h"
#include "platform/access_key_press.h"
#include "platform/caption_fit.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/keyboard_hand_over.h"
#include "platform/menu_bar_keys_look.h"
#include "platform/messages.h"
#include "platform/typed_keys.h"
#include "grids/grid_install.h"
#include "printing/printing_install.h"
#include "printing/report_print.h"
#include "printing/sheet_print.h"
#include "register/register_hooks.h"
#include "register/register_install.h"
#include "app/sheet_install.h"
#include "app/toolkit_translation.h"
#include "lists/list_install.h"
#include "sheets/notes_window.h"
#include "sheets/sheet_window.h"
#include "sheets/table_opener.h"
#include "sheets/unit_upkeep_buttons.h"
#include "transfer/transfer_install.h"
#include "editors/row_editors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QMdiArea>
#include <QWindow>

namespace {

// The main window's backup command and the institution delete write a
// backup of the whole current institution.
void connectDataFileHooks()
{
    // CurrentInstitutionID is read each time the hook runs, not when it is connected, so a later
    // change of institution is followed; showSuccess is passed straight through.
    mainWindowHooks().writeInstitutionBackup = [](bool showSuccess) {
        return WriteDataFile(CurrentInstitutionID, EnteringParty, false, showSuccess, 0, QString(), 0);
    };
}

// The window system maximises a window after show() returns; the register's
// first layout needs the size the main window ends up with.
void waitForFinalSize(QWidget& window)
{
    // Waits at most 2000 ms for the native window to be exposed, pumping events in 20 ms slices;
    // the last processEvents call handles what is still pending even when the wait timed out.
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// The sheet windows' and the register's print buttons.
void connectPrintHooks()
{
    sheetWindowHooks().printDataSheet = PrintDataSheet;
    setPrintRegister(PrintRegisterPrintout);
}

} // namespace

MainWindow* StartProgram(const QString& programFolder, Messages* messages, const std::function<void()>& adjustHooks)
{
    // Messages are set first so that the MsgBox below and the start-up steps have an
    // implementation to report through.
    setMessages(messages);
    installToolkitTranslation();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/program_icon.png")));
    installFontSubstitutions();
    installMenuBarKeysLook();
    InstallEnterPressesButtons();
    pressAccessKeysAtOnce();
    InstallActiveWindowAccessKeys();
    InstallAltKeysTypeNothing();
    keepTypingInOrder();
    passKeyboardOnClose();
    installCaptionFitting();
    // Database state left by an earlier start in the same process is cleared before InitGlobals
    // sets the program folder.
    resetDatabaseState();
    InitGlobals(programFolder);
    KeepDatabaseOpen();
    // When the working tables cannot be written, start-up ends here with nullptr, before settings
    // load or any window is installed; main then returns 1.
    if (!TestDatabaseWritable()) {
        MsgBox(QStringLiteral("A munkatáblákat nem lehet írni. A program leáll !"));
        return nullptr;
    }
    LoadSettings();
    InstallRegisterWindows();
    InstallSheetWindows();
    InstallNotesWindow();
    InstallTableOpener();
    InstallGridTables();
    InstallUnitUpkeep();
    InstallChecking();
    InstallErrorListWindow();
    InstallListTables();
    InstallRowEditors();
    // The callback reopens the register through the main window that hosts the MDI area; it does
    // nothing while no MainWindow is found there.
    InstallTransferWindows([] {
        if (auto* main = qobject_cast<MainWindow*>(mdiHost() ? mdiHost()->window() : nullptr))
            main->mnuLajstrom_Click();
    });
    connectDataFileHooks();
    InstallPrinting();
    connectPrintHooks();
    // Runs after every install and connect above, so whatever it sets replaces them.
    if (adjustHooks)
        adjustHooks();
    auto* window = new MainWindow;
    window->setWindowTitle(ProgramTitle + QLatin1Char(' ') + VersionText);
    window->setWindowState(Qt::WindowMaximized);
    window->show();
    waitForFinalSize(*window);
    // The register opens only after the window has its final size, so its first layout uses that
    // size.
    window->mnuLajstrom_Click();
    return window;
}
