#include "register/register_install.h"

#include "core/main_hooks.h"
#include "register/agfuresz.h"
#include "register/f_lajstrom.h"
#include "register/fa_szerkezet.h"

void InstallRegisterWindows()
{
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.createRegister = [] { return new f_lajstrom; };
    hooks.showStructureWindow = ShowStructureWindow;
    hooks.showBranchDelete = [] { ShowBranchDeleteWindow(); };
}
