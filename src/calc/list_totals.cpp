/*
 * Computes the total rows of list tables from their data rows, the rows whose s_id lies above the
 * table's fixed total rows, and writes each total row through updateSheetRow. RecalcListTotals
 * looks the table up in a fixed map of per-table procedures and runs the one it finds inside a
 * transaction. The procedures share totalQuery and groupSums, which build Sum(...) queries
 * restricted to one sheet, and asValues, which turns a sums map into column values.
 */
#include "calc/list_totals.h"

#include "calc/calc_sql.h"
#include "core/connection_scope.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/numbers.h"

#include <functional>
#include <map>
#include <vector>

namespace {

using Sums = std::map<QString, double>;

// Inclusive at both ends: columnRange(3, 5) names value columns 3, 4 and 5.
QStringList columnRange(int first, int last)
{
    QStringList columns;
    for (int c = first; c <= last; ++c)
        columns << valueColumn(c);
    return columns;
}

// One total query over the sheet's data rows (s_id above the total rows) that
// meet `condition`; `select` maps each alias to its expression.
Sums totalQuery(const QString& table, int fixedRows, int32_t sheetId, const std::vector<std::pair<QString, QString>>& select,
                const QString& condition = QString())
{
    QStringList expressions;
    for (const auto& [alias, expression] : select)
        expressions << QStringLiteral("Sum(%1) AS %2").arg(expression, alias);
    ModuleConnectionScope connection;
    // The condition is appended right after the s_id test, so it must begin with " AND "; the
    // placeholders take fixedRows, then sheetId.
    Recordset rows = OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE s_id > ?%3 AND l_id = ?")
                                       .arg(expressions.join(QStringLiteral(", ")), table, condition),
                                   {fixedRows, sheetId});
    Sums sums;
    for (const auto& [alias, expression] : select)
        sums[alias] = rows.isOpen() && !rows.eof() ? NullToZeroRounded(rows.value(alias)) : 0.0;
    return sums;
}

// Sums of the given columns, each under its own name.
Sums columnSums(const QString& table, int fixedRows, int32_t sheetId, const QStringList& columns,
                const QString& condition = QString())
{
    std::vector<std::pair<QString, QString>> select;
    for (const QString& column : columns)
        select.push_back({column, column});
    return totalQuery(table, fixedRows, sheetId, select, condition);
}

// Totals are recomputed on every load of a list window; a row that already
// holds them is left alone, so opening a list whose totals are current
// writes nothing.
bool writeTotals(const QString& table, int32_t sheetId, int row, const std::vector<ColumnValue>& values)
{
    return updateSheetRow(table, sheetId, row, values);
}

std::vector<ColumnValue> asValues(const Sums& sums, const QStringList& columns)
{
    std::vector<ColumnValue> values;
    // A column absent from the sums, such as one for a group without data rows, is written as 0.
    for (const QString& column : columns)
        values.push_back({column, sums.count(column) ? sums.at(column) : 0.0});
    return values;
}

// Sums of the given columns for each value 1..groups of `groupColumn`, in one
// query; a group without rows is missing.
std::map<int, Sums> groupSums(const QString& table, int fixedRows, int32_t sheetId, const QStringList& columns,
                              const QString& groupColumn, int groups, const QString& condition)
{
    QStringList expressions{groupColumn};
    for (const QString& column : columns)
        expressions << QStringLiteral("Sum(%1)").arg(column);
    ModuleConnectionScope connection;
    // Only groupColumn values 1 to groups are summed. The placeholders take fixedRows, groups and
    // sheetId, in that order.
    Recordset rows = OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE s_id > ? AND %3 BETWEEN 1 AND ?%4 "
                                                  "AND l_id = ? GROUP BY %3")
                                       .arg(expressions.join(QStringLiteral(", ")), table, groupColumn, condition),
                                   {fixedRows, groups, sheetId});
    std::map<int, Sums> sums;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        Sums& group = sums[rows.value(0).toInt()];
        for (int c = 0; c < columns.size(); ++c)
            group[columns[c]] = NullToZeroRounded(rows.value(c + 1));
    }
    return sums;
}

// Rows 1..groups+1: row 1 over every counted row, row k + 1 over the rows whose
// `groupColumn` is k.
bool groupedTotals(const QString& table, int32_t sheetId, int fixedRows, const QStringList& columns,
                   const QString& groupColumn, int groups, bool firstOfPairOnly)
{
    // When set, both row 1 and the group rows count only data rows with o02 = 1.
    const QString pairs = firstOfPairOnly ? QStringLiteral(" AND o02 = 1") : QString();
    bool written = writeTotals(table, sheetId, 1, asValues(columnSums(table, fixedRows, sheetId, columns, pairs), columns));
    // With no groups, as for a04t10, only row 1 is written.
    if (groups == 0)
        return written;
    std::map<int, Sums> sums = groupSums(table, fixedRows, sheetId, columns, groupColumn, groups, pairs);
    // sums[group] inserts an empty map for a group without rows, so that group's total row is set
    // to 0 rather than kept. The loop stops at the first failed write. For a04t01, o07 values 1 to
    // 4 feed rows 2 to 5.
    for (int group = 1; group <= groups && written; ++group)
        written = writeTotals(table, sheetId, group + 1, asValues(sums[group], columns));
    return written;
}

bool dormitoryTotals(int32_t sheetId, const QString& table, const QList<std::pair<QString, QString>>& averages,
                     const QStringList& summed)
{
    // Rows 1 and 2 are totals, so data rows start at s_id 3.
    const int fixedRows = 2;
    std::vector<std::pair<QString, QString>> select;
    // Each averaged column gets two sums. For a03t20's pair (o06, o03), Wo06 is Sum(o03) and Po06
    // is Sum(o03*o06).
    for (const auto& [value, weight] : averages) {
        select.push_back({QStringLiteral("W") + value, weight});
        select.push_back({QStringLiteral("P") + value, weight + QLatin1Char('*') + value});
    }
    const Sums weighted = totalQuery(table, fixedRows, sheetId, select);
    std::vector<ColumnValue> averageRow;
    for (const auto& [value, weight] : averages)
        averageRow.push_back({value, weightedAverage(weighted.at(QStringLiteral("P") + value),
                                                     weighted.at(QStringLiteral("W") + value))});
    // Row 2, the averages, is written first; if that write fails, row 1 is not attempted.
    return writeTotals(table, sheetId, 2, averageRow)
        && writeTotals(table, sheetId, 1, asValues(columnSums(table, fixedRows, sheetId, summed), summed));
}

// Row 1 sums; row 2 the foreign students that a04t01 and a04t02 count; row 3
// the difference in the compared columns. Every row sets o03..o17.
bool foreignStudentTotals(int32_t sheetId)
{
    const QStringList columns = columnRange(3, 17);
    const Sums own = columnSums(QStringLiteral("a04t03"), 3, sheetId, columns);
    // Rows 1 to 5 of a04t01 are read: row 1 holds the all-level totals, and rows 2 to 5 hold one
    // training level each.
    const StoredRows students = readSheetRows(QStringLiteral("a04t01"), sheetId, 1, 5, {"o23", "o24"});
    const StoredRows doctoral = readSheetRows(QStringLiteral("a04t02"), sheetId, 1, 1, {"o12", "o13"});
    Sums counted;
    for (const QString& column : columns)
        counted[column] = 0;
    // Levels 1 to 4 fill o03 to o06 from a04t01 rows 2 to 5. The lines below set o07, o08 and o10
    // from the doctoral and combined totals; every other column stays 0.
    for (int level = 1; level <= 4; ++level)
        counted[valueColumn(2 + level)] = valueAt(students, 1 + level, "o23");
    counted["o07"] = valueAt(doctoral, 1, "o12");
    counted["o08"] = roundHalfEven(valueAt(students, 1, "o23") + valueAt(doctoral, 1, "o12"), 2);
    counted["o10"] = roundHalfEven(valueAt(students, 1, "o24") + valueAt(doctoral, 1, "o13"), 2);
    Sums difference;
    for (const QString& column : columns)
        difference[column] = 0;
    // Only o03 to o08 and o10 are compared. For example, an own o07 of 12 against a counted 10
    // stores 2, while the other columns of row 3 stay 0.
    const QStringList compared = columnRange(3, 8) << QStringLiteral("o10");
    for (const QString& column : compared)
        difference[column] = roundHalfEven(own.at(column) - counted.at(column), 2);
    const QString table = QStringLiteral("a04t03");
    return writeTotals(table, sheetId, 1, asValues(own, columns))
        && writeTotals(table, sheetId, 2, asValues(counted, columns))
        && writeTotals(table, sheetId, 3, asValues(difference, columns));
}

const std::map<QString, std::function<bool(int32_t)>>& listTotals()
{
    // Each entry binds a table to its procedure. For groupedTotals the arguments are the fixed
    // rows, the summed columns, the group column, the group count and whether only rows with o02 =
    // 1 count.
    static const std::map<QString, std::function<bool(int32_t)>> totals{
        {"a03t19", [](int32_t sheet) {
             return dormitoryTotals(sheet, "a03t19", {{"o08", "o05"}, {"o12", "o09"}},
                                    columnRange(3, 7) << columnRange(9, 11));
         }},
        {"a03t20", [](int32_t sheet) { return dormitoryTotals(sheet, "a03t20", {{"o06", "o03"}}, columnRange(3, 5)); }},
        {"a04t01", [](int32_t sheet) { return groupedTotals("a04t01", sheet, 5, columnRange(9, 24), "o07", 4, true); }},
        {"a04t02", [](int32_t sheet) { return groupedTotals("a04t02", sheet, 4, columnRange(3, 13), "o02", 3, false); }},
        {"a04t03", foreignStudentTotals},
        {"a04t10", [](int32_t sheet) { return groupedTotals("a04t10", sheet, 1, columnRange(2, 6), QString(), 0, false); }},
        {"a04t13", [](int32_t sheet) { return groupedTotals("a04t13", sheet, 7, columnRange(7, 13), "o04", 6, true); }},
    };
    return totals;
}

} // namespace

double weightedAverage(double products, double weights)
{
    // For example, products of 800 over weights of 5 give 160; weights of 0 or less give 0 instead
    // of dividing.
    return weights > 0 ? roundHalfEven(products / weights, 0) : 0.0;
}

bool RecalcListTotals(const QString& table, int32_t sheetId)
{
    const auto found = listTotals().find(table);
    if (found == listTotals().end())
        return false;
    Transaction transaction;
    // Commit is reached only when the transaction is active and the procedure answered true;
    // otherwise the answer is false and no commit is made.
    return transaction.active() && found->second(sheetId) && transaction.commit();
}
