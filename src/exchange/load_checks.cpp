#include "exchange/load_checks.h"

#include "core/sheet_tables.h"
#include "platform/database.h"

#include <QStringList>

#include <map>

namespace {

// True when the query ran and its first value is 0.
bool none(const QString& statement, const QVariantList& params)
{
    SqlResult result;
    const Recordset rows = sql::query(statement, params, &result);
    return result.ok && !rows.eof() && rows.value(0).toLongLong() == 0;
}

// The first table that breaks the sheet tree, or empty. Counted in SQL, so
// the check costs the same memory for any number of sheets.
QString checkSheetTree(int32_t institutionId, bool wholeInstitution)
{
    // Sheet ids are keys of the whole database, not of one institution: a
    // sheet left under another institution id still takes its place in them.
    QStringList upToLevel; // the sheet ids of the levels so far
    QString highestTable;
    qlonglong highest = 0;
    for (int level = 1; level <= 5; ++level) {
        const QString table = SheetTableOfLevel(level);
        if (level == 1 && wholeInstitution
            && sql::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ?").arg(table), {institutionId})
                   != QVariant(qlonglong(1)))
            return table;
        const QString misplaced = level == 1
            ? QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ? AND ifnull(kapcs1, 0) <> 0").arg(table)
            : QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ? AND (kapcs1 IS NULL OR kapcs1 NOT IN "
                             "(SELECT l_id FROM %2 WHERE int_id = ?))")
                  .arg(table, SheetTableOfLevel(level - 1));
        if (!none(misplaced, level == 1 ? QVariantList{institutionId} : QVariantList{institutionId, institutionId}))
            return table;
        upToLevel << QStringLiteral("SELECT ifnull(l_id, 0) AS id FROM %1").arg(table);
        const QString ids = upToLevel.join(QStringLiteral(" UNION ALL "));
        if (!none(QStringLiteral("SELECT count(*) - count(DISTINCT id) FROM (%1)").arg(ids), {}))
            return table;
        const qlonglong top =
            sql::scalar(QStringLiteral("SELECT ifnull(max(ifnull(l_id, 0)), 0) FROM %1").arg(table)).toLongLong();
        if (top > highest) {
            highest = top;
            highestTable = table;
        }
    }
    // Dense: n distinct positive ids whose highest is n.
    SqlResult result;
    const Recordset span =
        sql::query(QStringLiteral("SELECT count(*), min(id) FROM (%1)").arg(upToLevel.join(QStringLiteral(" UNION ALL "))),
                   {}, &result);
    if (!result.ok || span.eof())
        return SheetTableOfLevel(1);
    const qlonglong count = span.value(0).toLongLong();
    if (count > 0 && (span.value(1).toLongLong() < 1 || highest != count))
        return highestTable.isEmpty() ? SheetTableOfLevel(1) : highestTable;
    return {};
}

} // namespace

QString FirstInconsistentTable(int32_t institutionId, bool wholeInstitution)
{
    const QString tree = checkSheetTree(institutionId, wholeInstitution);
    if (!tree.isEmpty())
        return tree;

    SqlResult result;
    const Recordset templates = sql::query(
        QStringLiteral("SELECT lower(FormName), Appendable, \"Rows\" FROM Forms WHERE int_id = 0 AND l_id = 0"), {}, &result);
    if (!result.ok)
        return QStringLiteral("forms");
    std::map<QString, std::pair<bool, qlonglong>> shapes;
    for (const QVariantList& row : templates.rows())
        shapes[row.value(0).toString()] = {row.value(1).toLongLong() != 0, row.value(2).toLongLong()};

    for (int level = 1; level <= 5; ++level) {
        const QString sheetTable = SheetTableOfLevel(level);
        for (const QString& table : DataTablesOfSheet(sheetTable)) {
            const auto shape = shapes.find(table);
            if (shape == shapes.end())
                return table;
            // Every sheet's rows at once, in index order: each sheet must be
            // one of the level, its rows numbered from 1 and, in a grid, no
            // further than the template's rows, in a list without a gap.
            const bool list = shape->second.first;
            const QString rowsOfSheets =
                QStringLiteral("SELECT count(*) FROM (SELECT l_id, min(s_id) AS first, max(s_id) AS last, count(*) AS n "
                               "FROM %1 WHERE int_id = ? GROUP BY l_id) WHERE first < 1 OR %3 OR l_id NOT IN "
                               "(SELECT l_id FROM %2 WHERE int_id = ?)")
                    .arg(table, sheetTable, list ? QStringLiteral("n <> last") : QStringLiteral("last > ?"));
            QVariantList params{institutionId};
            if (!list)
                params << shape->second.second;
            params << institutionId;
            if (!none(rowsOfSheets, params))
                return table;
        }
    }

    const QString sheets = QStringLiteral("SELECT l_id FROM LajstromUnion WHERE int_id = ?");
    if (!none(QStringLiteral("SELECT count(*) FROM megjegyzes WHERE int_id = ? AND l_id NOT IN (%1)").arg(sheets),
              {institutionId, institutionId}))
        return QStringLiteral("megjegyzes");
    const QString badCopies = QStringLiteral(
        "SELECT count(*) FROM Forms AS c LEFT JOIN Forms AS t ON t.FormName = c.FormName AND t.int_id = 0 AND t.l_id = 0 "
        "WHERE c.int_id = ? AND (t.FormName IS NULL OR t.Appendable <> 1 OR c.Cols <> t.Cols OR c.FixedRows <> t.FixedRows "
        "OR c.FixedCols <> t.FixedCols OR c.\"Rows\" < t.FixedRows OR c.\"Rows\" > 32767 OR c.l_id NOT IN (%1))")
                                  .arg(sheets);
    if (!none(badCopies, {institutionId, institutionId}))
        return QStringLiteral("forms");
    return {};
}
