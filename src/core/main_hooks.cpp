/*
 * One hook table, made on first use and shared by every caller.
 */
#include "core/main_hooks.h"

MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
