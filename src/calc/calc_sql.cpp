#include "calc/calc_sql.h"

#include "core/connection_scope.h"
#include "core/sheet_tables.h"
#include "core/values.h"

#include <QRegularExpression>

#include <cmath>

QVariant numberParam(double value)
{
    if (std::nearbyint(value) == value && std::fabs(value) < 9.0e15)
        return QVariant::fromValue(static_cast<qlonglong>(value));
    return value;
}

QString checkedSheetList(const QString& sheetList)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    QString list = sheetList;
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return pattern.match(list).hasMatch() ? list : QString();
}

QString valueColumn(int column) { return QStringLiteral("o%1").arg(column, 2, 10, QLatin1Char('0')); }

StoredRows readSheetRows(const QString& table, int sheetId, int first, int last, const QStringList& columns)
{
    StoredRows rows;
    if (!IsDataTable(table))
        return rows;
    ModuleConnectionScope connection;
    Recordset stored = OpenRecordset(QStringLiteral("SELECT s_id, %1 FROM %2 WHERE l_id = ? AND s_id BETWEEN ? AND ?")
                                         .arg(columns.join(QStringLiteral(", ")), table),
                                     {sheetId, first, last});
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        auto& row = rows[stored.value(0).toInt()];
        for (int c = 0; c < columns.size(); ++c)
            row[columns[c]] = NullToZeroRounded(stored.value(c + 1));
    }
    return rows;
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
    QVariantList params;
    for (const ColumnValue& value : values) {
        assignments << value.column + QStringLiteral(" = ?");
        params << numberParam(value.value);
    }
    params << row << sheetId;
    return ExecuteSql(QStringLiteral("UPDATE %1 SET %2 WHERE s_id = ? and l_id = ?")
                          .arg(table, assignments.join(QStringLiteral(", "))),
                      params);
}
