#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// A sheet with its tables as one numbered set, and the whole institution.

// The tables offered for a sheet type ("sta3kep"), in the dialog's order.
QStringList OfferedTables(const QString& sheetType);
// The print form of a sheet type ("sta3kep" -> "p_sta3kep"); empty for others.
QString SheetPrintForm(const QString& sheetType);
// The tables printed with a sheet of that type: those with a Forms and a
// tablak row, in tablak.poz order.
QStringList SheetTypeTables(const QString& sheetType);

void PrintDataSheetWithTables(int32_t sheetId, int32_t kapcsId, const QString& sheetType, bool NoConfirm);
void PrintAllDataSheets();
