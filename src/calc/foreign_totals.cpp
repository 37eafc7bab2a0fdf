/*
 * Reads a sheet's foreign-student totals from a04t03 row 1 and derives the a04t12 row-5 remainders
 * from them, for numbers and for window texts alike.
 */
#include "calc/foreign_totals.h"

#include "calc/calc_sql.h"
#include "calc/cell_arithmetic.h"
#include "calc/formula.h"
#include "core/values.h"

ForeignStudentTotals ReadForeignStudentTotals(int32_t sheetId)
{
    const QStringList columns{"o03", "o04", "o05", "o06", "o07"};
    const StoredRows rows = readSheetRows(QStringLiteral("a04t03"), sheetId, 1, 1, columns);
    ForeignStudentTotals totals;
    for (int k = 0; k < 5; ++k)
        totals.values[k] = NullToZeroLong(valueAt(rows, 1, columns[k]));
    return totals;
}

double ForeignStudentRemainder(const ForeignStudentTotals& totals, int column, double row3)
{
    // The column is 1-based, so column 2 reads entry 1: an entry of 120 less a row-3 value of 45.5
    // gives 74.5.
    return roundCellResult(totals.values[std::size_t(column - 1)] - row3);
}

double ForeignStudentRemainder(const ForeignStudentTotals& totals, int column, const QString& row3Text)
{
    return ForeignStudentRemainder(totals, column, cellNumber(row3Text));
}
