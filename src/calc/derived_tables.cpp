/*
 * Walks the tablak rows marked szerk = 2 inside one transaction and rebuilds, through
 * BuildSummaryTable, each data table that holds rows of the listed sheets.
 */
#include "calc/derived_tables.h"

#include "calc/summary.h"
#include "core/sheet_tables.h"
#include "platform/database.h"

#include <QRegularExpression>

void RecalculateDerivedTables(const QString& sheetList)
{
    // The list is pasted into SQL text, so only digit groups joined by commas pass; an empty or
    // any other text returns before a transaction opens.
    static const QRegularExpression idList(QStringLiteral("^\\d+(,\\d+)*$"));
    if (!idList.match(sheetList).hasMatch())
        return;
    Transaction transaction;
    const Recordset tables = sql::query(QStringLiteral(
        "SELECT tablanev FROM tablak WHERE szerk=2 ORDER BY substr(tablanev, 1, 3) DESC, poz"));
    for (const QVariantList& row : tables.rows()) {
        const QString table = row[0].toString();
        if (IsDataTable(table)
            && sql::scalar(QStringLiteral("select count(*) from %1 where l_id in(%2)").arg(table, sheetList)).toInt() > 0)
            BuildSummaryTable(table, sheetList, 0);
    }
    transaction.commit();
}
