#include "calc/foreign_totals.h"

#include "calc/calc_sql.h"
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
