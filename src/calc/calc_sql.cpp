/*
 * Helpers the calculations use to read and write numbered rows of data tables. Reads go through
 * readRows, which refuses a table IsDataTable rejects, builds one SELECT of l_id, s_id and the
 * requested columns, and files each value by sheet, row and column; writes go through
 * updateSheetRow with parameters bound through numberParam. A sheet list is spliced into SQL text
 * only after checkedSheetList has allowed nothing but digits and commas.
 */
#include "calc/calc_sql.h"

#include "core/connection_scope.h"
#include "core/sheet_tables.h"
#include "core/values.h"
#include "platform/database.h"

#include <QRegularExpression>

#include <cmath>

QVariant numberParam(double value)
{
    // Example: 42.0 becomes the integer 42 and 42.5 stays a double; the 9e15 bound stays below
    // 2^53, so the cast to qlonglong is in range and the whole number is exact.
    if (std::nearbyint(value) == value && std::fabs(value) < 9.0e15)
        return QVariant::fromValue(static_cast<qlonglong>(value));
    return value;
}

QString checkedSheetList(const QString& sheetList)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    QString list = sheetList;
    // "3,7," becomes "3,7"; an empty string, "3,,7" or "3, 7" fails the pattern and gives an empty
    // result.
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return pattern.match(list).hasMatch() ? list : QString();
}

// Zero-padded to two digits: 7 gives o07, 12 gives o12.
QString valueColumn(int column) { return QStringLiteral("o%1").arg(column, 2, 10, QLatin1Char('0')); }

namespace {

// l_id, s_id and the columns of the rows `where` selects, keyed by sheet and row.
std::map<int32_t, StoredRows> readRows(const QString& table, const QString& where, const QVariantList& params,
                                       const QStringList& columns)
{
    std::map<int32_t, StoredRows> sheets;
    if (!IsDataTable(table))
        return sheets;
    sql::Cursor stored(
        QStringLiteral("SELECT l_id, s_id, %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), table, where),
        params);
    while (stored.next()) {
        // operator[] creates the sheet and row entries as rows arrive, so a row whose columns are
        // all NULL still appears; each value passes through NullToZeroRounded.
        auto& row = sheets[static_cast<int32_t>(stored.integer(0))][static_cast<int>(stored.integer(1))];
        for (int c = 0; c < columns.size(); ++c)
            row[columns[c]] = NullToZeroRounded(stored.value(c + 2));
    }
    // A failed query shows its message, and the map is still returned as filled so far.
    if (!stored.result().ok)
        ShowRecordsetFailure(stored.result());
    return sheets;
}

} // namespace

StoredRows readSheetRows(const QString& table, int sheetId, int first, int last, const QStringList& columns)
{
    auto rows = readRows(table, QStringLiteral("l_id = ? AND s_id BETWEEN ? AND ?"), {sheetId, first, last}, columns);
    // The WHERE clause fixes l_id, so the map holds at most one sheet; when it holds none, the
    // result is an empty StoredRows.
    return rows.empty() ? StoredRows() : std::move(rows.begin()->second);
}

std::map<int32_t, StoredRows> readManySheetRows(const QString& table, const QString& sheetList, int first, int last,
                                                const QStringList& columns)
{
    const QString list = checkedSheetList(sheetList);
    if (list.isEmpty())
        return {};
    return readRows(table, QStringLiteral("l_id IN (%1) AND s_id BETWEEN ? AND ?").arg(list), {first, last}, columns);
}

double valueAt(const StoredRows& rows, int row, const QString& column)
{
    const auto found = rows.find(row);
    if (found == rows.end())
        return 0;
    const auto value = found->second.find(column);
    return value == found->second.end() ? 0 : value->second;
}

bool updateSheetRow(const QString& table, int sheetId, int row, const std::vector<ColumnValue>& values)
{
    if (!IsDataTable(table) || values.empty())
        return false;
    QStringList assignments;
    QStringList differences;
    QVariantList params;
    for (const ColumnValue& value : values) {
        assignments << value.column + QStringLiteral(" = ?");
        differences << value.column + QStringLiteral(" IS NOT ?");
        params << numberParam(value.value);
    }
    // The parameters follow placeholder order: the SET values, then s_id and l_id, then the same
    // values again for the IS NOT tests.
    params << row << sheetId;
    // A row that already holds the values is not touched, so its page stays clean.
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE s_id = ? and l_id = ? AND (%3)")
                               .arg(table, assignments.join(QStringLiteral(", ")), differences.join(QStringLiteral(" OR ")));
    for (const ColumnValue& value : values)
        params << numberParam(value.value);
    return ExecuteSql(update, params);
}
