#pragma once

#include "calc/foreign_totals.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The stored side of the grid tables: which tables are grids, what each
// derives before it is shown, and its rows of one sheet read and written as
// numbers. Row r of a window is the row s_id r, element c the column o(c+1).

// The 22 grid tables ("a01t24" … "a04t31").
const QStringList& gridTables();

// Brings the table's derived values for the sheet up to date in the stored
// rows: roll-ups of the descendant sheets or carry-overs within the sheet
// (a03t21 after the roll-up and formulas of its a03t26), then the table's
// stored formulas. Answers the sheet's foreign-student totals, which a04t12
// computes with.
ForeignStudentTotals DeriveGridTable(const QString& table, int32_t sheetId);

// rows × columns values; 0 stands for an empty cell (stored 0 or Null).
using GridValues = std::vector<std::vector<double>>;

// The sheet's rows s_id 1..rows, missing ones created (zeros) first.
GridValues ReadGridRows(const QString& table, int32_t sheetId, int rows, int columns);

// Rewrites the sheet's rows s_id 1..values.size() in one transaction, missing
// ones created; false (nothing changed) when the database refused any of it.
bool WriteGridRows(const QString& table, int32_t sheetId, const GridValues& values);

// The rows of a summary query (fields So01 …), one record per row; all zero
// when it returns no record.
GridValues ReadSummaryRows(const QString& sql, int rows, int columns);

// What a saved table leaves behind: the sheet (and the upper sheets that sum
// the table) lose their check flag, the save stamp is new. Run it in the
// transaction of the save; false when the database refused (shown).
bool RecordGridSave(const QString& windowName, int32_t sheetId);
