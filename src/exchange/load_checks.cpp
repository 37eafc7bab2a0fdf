#include "exchange/load_checks.h"

#include "core/sheet_tables.h"
#include "platform/database.h"

#include <map>
#include <set>

namespace {

// True when the query ran and its first value is 0.
bool none(const QString& statement, const QVariantList& params)
{
    SqlResult result;
    const Recordset rows = sql::query(statement, params, &result);
    return result.ok && !rows.eof() && rows.value(0).toLongLong() == 0;
}

// Sheet ids per level; the first table that breaks the tree, or empty.
QString checkSheetTree(int32_t institutionId, bool wholeInstitution, std::map<int, std::set<qlonglong>>& idsOfLevel)
{
    std::set<qlonglong> all;
    QString highestTable;
    qlonglong highest = 0;
    for (int level = 1; level <= 5; ++level) {
        const QString table = SheetTableOfLevel(level);
        SqlResult result;
        const Recordset rows =
            sql::query(QStringLiteral("SELECT l_id, kapcs1 FROM %1 WHERE int_id = ?").arg(table), {institutionId}, &result);
        if (!result.ok || (level == 1 && wholeInstitution && rows.recordCount() != 1))
            return table;
        const std::set<qlonglong>& parents = idsOfLevel[level == 1 ? 0 : level - 1];
        for (const QVariantList& row : rows.rows()) {
            const qlonglong id = row.value(0).toLongLong();
            const qlonglong parent = row.value(1).toLongLong();
            const bool parentFits = level == 1 ? parent == 0 : parents.count(parent) == 1;
            if (!all.insert(id).second || !parentFits)
                return table;
            idsOfLevel[level].insert(id);
            if (id > highest) {
                highest = id;
                highestTable = table;
            }
        }
    }
    // Dense: n distinct positive ids whose highest is n.
    if (!all.empty() && (*all.begin() < 1 || highest != qlonglong(all.size())))
        return highestTable;
    return {};
}

} // namespace

QString FirstInconsistentTable(int32_t institutionId, bool wholeInstitution)
{
    std::map<int, std::set<qlonglong>> idsOfLevel;
    const QString tree = checkSheetTree(institutionId, wholeInstitution, idsOfLevel);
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
            const bool list = shape->second.first;
            const QString onOwnSheet = QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ? AND (l_id NOT IN "
                                                      "(SELECT l_id FROM %2 WHERE int_id = ?) OR s_id < 1%3)")
                                           .arg(table, sheetTable, list ? QString() : QStringLiteral(" OR s_id > ?"));
            QVariantList params{institutionId, institutionId};
            if (!list)
                params << shape->second.second;
            if (!none(onOwnSheet, params))
                return table;
            if (list && !none(QStringLiteral("SELECT count(*) FROM (SELECT l_id FROM %1 WHERE int_id = ? GROUP BY l_id "
                                             "HAVING count(*) <> max(s_id))").arg(table),
                              {institutionId}))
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
