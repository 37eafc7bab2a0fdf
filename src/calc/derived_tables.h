#pragma once

#include <QString>

// Re-derives and stores every derived table (tablak.szerk = 2) of the listed
// sheets ("3,7,12"), in one transaction: the tables of lower sheets first, so
// a roll-up reads division tables that are already derived. A table without
// rows for the listed sheets is left alone.
void RecalculateDerivedTables(const QString& sheetList);
