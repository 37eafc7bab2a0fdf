/*
 * Gives the sheet window kit a factory that builds windows by name and a loader that calls
 * LoadSTAFormData only on real SheetWindows, and routes a sheet's openSheet requests to its parent
 * register's LoadSTA.
 */
#include "app/sheet_install.h"

#include "register/f_lajstrom.h"
#include "register/register_hooks.h"
#include "sheets/sheet_window.h"

void InstallSheetWindows()
{
    setSheetWindowKit({[](const QString& windowName) -> SheetWindowBase* { return createSheetWindow(windowName); },
                       [](SheetWindowBase& window) {
                           if (auto* sheet = qobject_cast<SheetWindow*>(&window))
                               sheet->LoadSTAFormData();
                       }});
    sheetWindowHooks().openSheet = [](SheetWindow& sheet, int32_t lapId, const QString& sheetTable, int32_t kapcsId) {
        if (auto* reg = dynamic_cast<f_lajstrom*>(sheet.frmParent()))
            reg->LoadSTA(lapId, sheetTable, kapcsId);
    };
}
