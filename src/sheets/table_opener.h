#pragma once

#include <QString>

class SheetWindow;

// A sheet's table button: brings an open window of the table forward, or
// makes a new one as the sheet's child through the table's route (grid or
// list), refusing it while a related table is open in the sheet's branch.
// A table without a route does nothing.
void OpenSheetTable(SheetWindow& sheet, const QString& windowName);

// Connects the sheet windows' table buttons to OpenSheetTable.
void InstallTableOpener();
