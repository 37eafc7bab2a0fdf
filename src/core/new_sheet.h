#pragma once

#include <QString>

#include <cstdint>

// The rows a sheet's tables need before their windows can load: every row of
// a grid table with neutral values, and a list table's definition copy and
// its total rows with their heading captions. Tables that already have rows
// for the sheet are left alone, so a second call creates nothing.

// Sheet type "sta1int" … "sta4tagokl" in any letter case; any other does
// nothing. Answers whether every table of the sheet has its rows afterwards:
// false for an unknown type, a failed insert (nothing of the sheet is kept)
// or a table whose definition is missing (the other tables are kept).
bool CreateSheetTables(const QString& sheetType, int32_t sheetId);

// The rows of one data table ("a04t05") for one sheet of the current
// institution; false (nothing kept) when they could not be stored.
bool CreateTableRows(const QString& tableName, int32_t sheetId);
