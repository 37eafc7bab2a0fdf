#pragma once

#include <QString>

#include <functional>

class SheetWindowBase;

// The register's calls into subsystems that are built elsewhere. Each owner
// installs its part at start-up; until then the call does nothing.

// The sheet windows f_sta1int … f_sta4tagokl: `create` makes the window of a
// name ("f_sta3kep"), `LoadSTAFormData` loads the sheet it was given.
struct SheetWindowKit {
    std::function<SheetWindowBase*(const QString& windowName)> create;
    std::function<void(SheetWindowBase& window)> LoadSTAFormData;
};
void setSheetWindowKit(SheetWindowKit kit);
const SheetWindowKit& sheetWindowKit();

// Prints the register of the current institution.
void setPrintRegister(std::function<void()> print);
void PrintRegister();
