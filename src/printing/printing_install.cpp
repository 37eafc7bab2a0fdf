/*
 * Stores the printing functions in the main window's hook table and in the table windows' entry
 * table, from which those commands call them.
 */
#include "printing/printing_install.h"

#include "core/main_hooks.h"
#include "engine/table_routes.h"
#include "printing/abbreviations_print.h"
#include "printing/print_batches.h"
#include "printing/print_dialog.h"
#include "printing/report_print.h"
#include "printing/table_print.h"

void InstallPrinting()
{
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.showPrintDialog = ShowPrintDialog;
    hooks.printAllDataSheets = PrintAllDataSheets;
    hooks.printErrorList = PrintErrorList;
    hooks.printAbbreviations = PrintAbbreviations;
    tableWindowEntries().printTableForm = PrintTableForm;
}
