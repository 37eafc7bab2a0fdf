#pragma once

#include <QString>

#include <cstdint>

// Sums over a sheet's whole sub-tree written into the computed tables of the
// upper sheets: rows 2-4 of a01t25, a02t23, a03t27 from a03t15 o13; rows 7-31
// of a01t24, a02t22, a03t26 from the division sheets' a04t01, a04t02 totals
// and a04t08 rows 4-5, one block per division code 1-4. The rows of one call
// are written together or not at all; a handled call renews the save stamp.
// Answers false for any other table or when the write failed.
bool RollUpChildSheets(const QString& table, int32_t sheetId);
