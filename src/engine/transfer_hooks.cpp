/*
 * Hands every caller the one TransferHooks object, created on first use.
 */
#include "engine/transfer_hooks.h"

TransferHooks& transferHooks()
{
    static TransferHooks hooks;
    return hooks;
}
