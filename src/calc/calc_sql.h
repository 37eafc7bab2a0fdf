#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <vector>

// Small pieces the calculations share when they talk to the data tables.

// A number as a bound parameter: a whole number as an integer (so that the
// INTEGER columns of the list tables accept it), anything else as a double.
QVariant numberParam(double value);

// A list of sheet ids "3,7,12" (a trailing comma is dropped), checked to hold
// only digits and commas so that it can stand inside "in (…)"; empty when it
// is not such a list.
QString checkedSheetList(const QString& sheetList);

// "o07" for column 7.
QString valueColumn(int column);

// The stored rows of one sheet of a table, keyed by s_id; every column
// through NullToZeroRounded.
using StoredRows = std::map<int, std::map<QString, double>>;
// Reads `columns` of the rows s_id first..last of the sheet (l_id only, as
// every source row of a sheet is addressed); a row or value the table lacks
// reads as 0 through `valueAt`.
StoredRows readSheetRows(const QString& table, int sheetId, int first, int last,
                         const QStringList& columns);
// The same for many sheets at once (`sheetList` as checkedSheetList gives
// it), keyed by sheet id; a sheet without rows is left out.
std::map<int32_t, StoredRows> readManySheetRows(const QString& table, const QString& sheetList, int first, int last,
                                                const QStringList& columns);
double valueAt(const StoredRows& rows, int row, const QString& column);

// One row update: "UPDATE t SET c1 = ?, … WHERE s_id = ? and l_id = ?" with
// bound numbers, leaving a row alone that already holds every value; answers
// whether it ran (a failure has shown its message).
struct ColumnValue {
    QString column;
    double value;
};
bool updateSheetRow(const QString& table, int sheetId, int row, const std::vector<ColumnValue>& values);
