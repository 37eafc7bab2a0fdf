/*
 * Reads and writes the rows of the grid tables for one sheet as matrices of doubles, and brings
 * their derived values up to date before a window shows them. DeriveGridTable runs roll-ups or
 * carry-overs and then the stored formulas, inside one transaction. ReadGridRows and WriteGridRows
 * both create the sheet's missing rows s_id 1..n with zeros before relying on them. Summary
 * windows read through ReadSummaryRows instead, and RecordGridSave finishes a save within the
 * caller's transaction.
 */
#include "grids/grid_store.h"

#include "calc/calc_sql.h"
#include "calc/carry_overs.h"
#include "calc/rollups.h"
#include "calc/stored_formulas.h"
#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/values.h"
#include "platform/database.h"

namespace {

// The six tables whose values are sums of the descendant sheets; DeriveGridTable rolls these up
// instead of carrying them over.
bool isRollUpTable(const QString& table)
{
    static const QStringList tables{"a01t24", "a01t25", "a02t22", "a02t23", "a03t26", "a03t27"};
    return tables.contains(table);
}

// Joins valueColumn(1) … valueColumn(columns) with commas, so the SELECT yields the columns in
// GridValues order.
QString valueColumns(int columns)
{
    QStringList names;
    for (int c = 1; c <= columns; ++c)
        names << valueColumn(c);
    return names.join(QStringLiteral(", "));
}

// Creates the rows s_id 1..rows the sheet lacks, every value 0.
bool createMissingRows(const QString& table, int32_t sheetId, int rows)
{
    // The recursive CTE counts 1..rows, and only numbers without a row of this sheet are inserted:
    // with rows 4 and stored s_id 1 and 3 it adds 2 and 4. The parameters follow the placeholders:
    // the CTE limit, the institution and sheet for the insert, then the sheet for the NOT IN.
    return ExecuteSql(QStringLiteral("WITH RECURSIVE n(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM n WHERE s < ?) "
                                     "INSERT INTO %1 (int_id, l_id, s_id) SELECT ?, ?, s FROM n "
                                     "WHERE s NOT IN (SELECT s_id FROM %1 WHERE l_id = ?)")
                          .arg(table),
                      {rows, CurrentInstitutionID, sheetId, sheetId});
}

// A stored number as it is; Null is 0.
double storedNumber(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

// An all-zero rows × columns matrix, the shape each reader returns whatever its query yields.
GridValues emptyValues(int rows, int columns)
{
    return GridValues(std::size_t(rows), std::vector<double>(std::size_t(columns), 0.0));
}

} // namespace

const QStringList& gridTables()
{
    static const QStringList tables{"a01t24", "a01t25", "a02t22", "a02t23", "a03t15", "a03t16", "a03t18", "a03t21",
                                    "a03t26", "a03t27", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t11",
                                    "a04t12", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"};
    return tables;
}

ForeignStudentTotals DeriveGridTable(const QString& table, int32_t sheetId)
{
    // One transaction: the derived rows change together, and quickly.
    Transaction transaction;
    // a03t21 is not a roll-up table, yet its sheet's a03t26 is rolled up and recalculated before
    // a03t21's own carry-overs run.
    if (isRollUpTable(table)) {
        RollUpChildSheets(table, sheetId);
    } else if (table == QLatin1String("a03t21")) {
        RollUpChildSheets(QStringLiteral("a03t26"), sheetId);
        RecalculateStoredTable(QStringLiteral("a03t26"), sheetId);
        CarryOverTableValues(table, sheetId);
    } else if (HasCarryOver(table)) {
        CarryOverTableValues(table, sheetId);
    }
    // Only a04t12 reads the foreign-student totals; every other table passes a null pointer and
    // returns default totals.
    const bool foreign = table == QLatin1String("a04t12");
    const ForeignStudentTotals totals = foreign ? ReadForeignStudentTotals(sheetId) : ForeignStudentTotals{};
    RecalculateStoredTable(table, sheetId, foreign ? &totals : nullptr);
    transaction.commit();
    return totals;
}

GridValues ReadGridRows(const QString& table, int32_t sheetId, int rows, int columns)
{
    // Each read opens its own connection scope and fills a zero matrix; record s_id r lands in row
    // r-1, and the BETWEEN keeps that index in range. `found` counts the records read.
    const auto read = [&](int& found) {
        ModuleConnectionScope connection;
        Recordset stored = OpenRecordset(
            QStringLiteral("SELECT s_id, %1 FROM %2 WHERE l_id = ? AND s_id BETWEEN 1 AND ? ORDER BY s_id ASC")
                .arg(valueColumns(columns), table),
            {sheetId, rows});
        GridValues values = emptyValues(rows, columns);
        found = 0;
        for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++found) {
            auto& row = values[std::size_t(stored.value(0).toInt() - 1)];
            for (int c = 0; c < columns; ++c)
                row[std::size_t(c)] = storedNumber(stored.value(1 + c));
        }
        return values;
    };
    int found = 0;
    GridValues values = read(found);
    // A second read happens only when rows were missing and their creation succeeded: rows 20 with
    // 18 stored creates 2 and reads again. If creation fails, the first matrix stands with the
    // missing rows at 0.
    if (found < rows && createMissingRows(table, sheetId, rows))
        values = read(found);
    return values;
}

bool WriteGridRows(const QString& table, int32_t sheetId, const GridValues& values)
{
    // One UPDATE is built from the first row's width and serves every row, so all rows must have
    // that length.
    const int columns = values.empty() ? 0 : int(values.front().size());
    QStringList assignments;
    for (int c = 1; c <= columns; ++c)
        assignments << valueColumn(c) + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE l_id = ? AND s_id = ?")
                               .arg(table, assignments.join(QStringLiteral(", ")));
    Transaction transaction;
    // done stays false when the transaction did not start, so no statement runs; missing rows are
    // created first so each UPDATE finds its row.
    bool done = transaction.active() && createMissingRows(table, sheetId, int(values.size()));
    for (std::size_t r = 0; done && r < values.size(); ++r) {
        QVariantList params;
        for (const double value : values[r])
            params << value;
        params << sheetId << int(r + 1);
        done = ExecuteSql(update, params);
    }
    return done && transaction.commit();
}

GridValues ReadSummaryRows(const QString& sql, int rows, int columns)
{
    ModuleConnectionScope connection;
    Recordset summary = OpenRecordset(sql);
    GridValues values = emptyValues(rows, columns);
    int r = 0;
    for (summary.moveFirst(); !summary.eof() && r < rows; summary.moveNext(), ++r) {
        for (int c = 0; c < columns; ++c)
            values[std::size_t(r)][std::size_t(c)] =
                storedNumber(summary.value(QStringLiteral("So") + ZeroPad(QString::number(c + 1))));
    }
    return values;
}

bool RecordGridSave(const QString& windowName, int32_t sheetId)
{
    // The save stamp is recorded only after the check flags were cleared; either refusal answers
    // false.
    return ClearCheckedFlag(windowName, sheetId) && RecordSaveStamp();
}
