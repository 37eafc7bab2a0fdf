/*
 * Fills the main window's hooks with launchers for the file chooser and the package-send, mail and
 * floppy windows, and stores the register command in the transfer hooks. Each launcher drops the
 * window pointer it gets back, and a second call overwrites every hook it set.
 */
#include "transfer/transfer_install.h"

#include "core/main_hooks.h"
#include "engine/transfer_hooks.h"
#include "transfer/emilezz.h"
#include "transfer/f_db.h"
#include "transfer/koztesfelad.h"
#include "transfer/utkiv.h"

void InstallTransferWindows(std::function<void()> openRegister)
{
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.showFileChooser = [](int alltip, const QString& kiterj, const QString& caption, ChildWindow* forma,
                               const QString& okCaption) { ShowFileChooser(alltip, kiterj, caption, forma, okCaption); };
    hooks.showPackageSend = [] { ShowPackageSendWindow(); };
    hooks.showEmail = [] { ShowMailWindow(); };
    hooks.showFloppy = [] { ShowFloppyWindow(); };
    transferHooks().openRegister = std::move(openRegister);
}
