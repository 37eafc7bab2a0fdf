#pragma once

class SheetWindow;

// The unit upkeep buttons of the faculty window (cmdKarCombo) and the
// training-site window (cmdKepCombo): 0 adds, 1 renames, 2 deletes the unit
// of the window's unit list.
void UnitUpkeepClick(SheetWindow& sheet, int index);
// "Cím betöltése": the faculty's address and phones into the site's boxes.
void LoadUnitAddress(SheetWindow& sheet);
// Connects both to the sheet windows.
void InstallUnitUpkeep();
