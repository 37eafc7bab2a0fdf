/*
 * Keeps the installed sheet-window kit and register printer in function-local statics that the
 * setters replace; PrintRegister does nothing while no printer is installed.
 */
#include "register/register_hooks.h"

namespace {

SheetWindowKit& kit()
{
    static SheetWindowKit installed;
    return installed;
}

std::function<void()>& printer()
{
    static std::function<void()> installed;
    return installed;
}

} // namespace

void setSheetWindowKit(SheetWindowKit sheets) { kit() = std::move(sheets); }

const SheetWindowKit& sheetWindowKit() { return kit(); }

void setPrintRegister(std::function<void()> print) { printer() = std::move(print); }

void PrintRegister()
{
    if (printer())
        printer()();
}
