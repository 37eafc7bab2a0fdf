#pragma once

#include <QString>
#include <QStringList>

// The sheet tables of the five levels and the statistical tables each sheet
// type owns. Also the whitelist for table names that reach SQL text from data
// (tablak rows, cell catalogues, LajstromUnion.lap_tip).

// "sta1int" … "sta4tagokl" for levels 1 … 5; empty text for any other level.
QString SheetTableOfLevel(int level);

// The data tables of a sheet type, in creation order; empty for an unknown type.
// The type is compared without regard to letter case.
QStringList DataTablesOfSheet(const QString& sheetTable);

bool IsSheetTable(const QString& name); // exact lower-case name
bool IsDataTable(const QString& name);  // one of the 29 statistical tables, lower case
// A table that holds institution data and may be listed in tablak: the sheet
// and data tables, mentve, megjegyzes, hibalista, forms and intezmenyek.
bool IsWorkTable(const QString& name);
