/*
 * Points the main window's register, structure and branch-delete hooks at this module's windows,
 * and installs DeleteBranch as the branch deleter; each call replaces what was installed before.
 */
#include "register/register_install.h"

#include "core/main_hooks.h"
#include "exchange/data_file_loader.h"
#include "register/agfuresz.h"
#include "register/f_lajstrom.h"
#include "register/fa_szerkezet.h"
#include "register/sheet_hierarchy.h"

void InstallRegisterWindows()
{
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.createRegister = [] { return new f_lajstrom; };
    hooks.showStructureWindow = ShowStructureWindow;
    hooks.showBranchDelete = [] { ShowBranchDeleteWindow(); };
    setBranchDeleter(DeleteBranch);
}
