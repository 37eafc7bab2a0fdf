#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The check runs: one sheet with its tables, one grid table after its save,
// and the whole current institution for viewing or before delivery. Every run
// empties the error list first and ends with its report ("go") or the
// submission window ("send"). A run stores the emptied list, its errors, the
// flags and the save stamp in one transaction; when they cannot be stored it
// shows that failure once and reports nothing.

// The tables of a sheet type in checking order, the sheet table first; empty
// for a name that is not one of the five sheet tables.
QStringList TablesToCheckOfSheet(const QString& sheetTable);

// The fifteen editable grid tables, which are checked right after a save.
bool IsCheckedAfterSave(const QString& table);

// Recalculates the derived tables (tablak.szerk = 2) of one sheet, or given 0
// of the current institution's unchecked sheets, all in one transaction.
void RecalculateBeforeCheck(int32_t sheetId);

// `name` is a sheet window's name or a sheet table's name. A sheet id of 0 or
// less checks nothing. True when an error was found and stored.
bool CheckDataSheet(const QString& name, int32_t sheetId);

void CheckTableAfterSave(const QString& windowName, int32_t institutionId, int32_t sheetId);

// mode "send": the check before delivery; any other text: for viewing.
void RunFullCheck(const QString& mode);

// The ids of the institution's sheets that need checking, each followed by
// ","; 0 stands for the current institution.
QString ListSheetsToCheck(int32_t institutionId);

// Table rules of every table of the listed sheets ("3,7,12," or "3,7,12").
void CheckSheetsTableRules(int32_t institutionId, const QString& sheetIds);

// Both check flags of every sheet of the current institution from the error
// list; false (the flags as before) when they could not be stored.
bool UpdateSheetCheckFlags();

// The sheet ids an error row's lap_idk names: "5", "5,8" or "5,8,".
QList<int32_t> SheetIdsOfErrorRow(const QString& lapIdk);
