/*
 * Holds the single process-wide set of hooks, created on first use.
 */
#include "checking/checking_hooks.h"

CheckingHooks& checkingHooks()
{
    static CheckingHooks hooks;
    return hooks;
}
