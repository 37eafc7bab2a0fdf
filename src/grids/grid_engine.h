#pragma once

#include "calc/summary.h"

class TableWindow;
class TableWindowHooks;

// The data operations of the grid windows. Each window reads only its own
// definition (def), so a summary of a table leaves the table's open editable
// windows as they are.

// Derives the table for the window's sheet (its Tag), then shows the sheet's
// rows, a stored 0 or Null as an empty cell; an editable window is saved
// afterwards.
void LoadTableFormData(TableWindow& window);
// Checks every cell by its type, and that a non-empty cell reads as a number;
// the first bad cell is reported, focused, and the answer is false.
bool ValidateTableCells(TableWindow& window);
// Writes every cell back (an empty cell as 0) in one transaction, with the
// save bookkeeping and the check after saving; true only when the rows were
// written. `ask` asks first; `showMessage` reports the success.
bool SaveTableFormData(TableWindow& window, bool showMessage, bool ask);
// After its question: reloads, empties the enabled cells, recomputes; the
// table is modified and nothing is stored until Save.
void ClearTableForm(TableWindow& window);
// Fills a summary window from the summary query: every cell disabled, the
// formulas recomputed with the summed foreign-student totals, the window
// read-only.
void LoadSummaryGrid(TableWindow& window, const SummaryTable& summary);

// Every formula of the window, then the table's follow-ups.
void RecalculateTable(TableWindow& window);

// The hooks a grid window is given when it is made.
TableWindowHooks& gridEngine();
