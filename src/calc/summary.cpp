#include "calc/summary.h"

#include "calc/calc_sql.h"
#include "calc/carry_overs.h"
#include "calc/rollups.h"
#include "calc/stored_formulas.h"
#include "calc/summary_sql.h"
#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/sheet_tables.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/status.h"

#include <vector>

namespace {

struct Template {
    bool readOnly = false;
    bool appendable = false;
    int columns = 0;
};

std::optional<Template> readTemplate(const QString& table)
{
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(
        QStringLiteral("SELECT ReadOnly, Appendable, Cols FROM Forms WHERE FormName = ? AND l_id = 0"), {table});
    if (!row.isOpen() || row.eof())
        return std::nullopt;
    return Template{row.value(0).toInt() != 0, row.value(1).toInt() != 0, row.value(2).toInt()};
}

std::vector<int32_t> sheetsWithRows(const QString& table, const QString& list)
{
    std::vector<int32_t> ids;
    ModuleConnectionScope connection;
    Recordset rows =
        OpenRecordset(QStringLiteral("SELECT DISTINCT l_id FROM %1 WHERE l_id IN (%2) ORDER BY l_id ASC").arg(table, list));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        ids.push_back(rows.value(0).toInt());
    return ids;
}

// Re-derives the table on every sheet: computed tables from their sub-trees
// (a03t21 after a03t26 of the same sheet), the others from their carry-overs;
// then the stored formulas. Each sheet's a04t12 uses its own totals. The save
// stamp is written once for all sheets, and the carry-over sources read once.
bool rederive(const QString& table, const Template& shape, const std::vector<int32_t>& sheets)
{
    const bool siteHousing = table == QLatin1String("a03t21");
    const auto plan = LoadStoredFormulaPlan(table);
    const auto sitePlan = siteHousing ? LoadStoredFormulaPlan(QStringLiteral("a03t26")) : std::nullopt;
    Transaction transaction;
    SaveStampBatch stamp;
    // a03t21 carries from a03t26, which this summary rewrites first: no prefetch there.
    std::optional<CarryOverPrefetch> sources;
    if (!shape.readOnly && HasCarryOver(table))
        sources.emplace(table, sheets);
    bool done = transaction.active();
    for (const int32_t sheet : sheets) {
        if (!done)
            break;
        if (shape.readOnly && siteHousing) {
            done = RollUpChildSheets(QStringLiteral("a03t26"), sheet)
                && (!sitePlan || RecalculateStoredSheet(*sitePlan, sheet))
                && CarryOverTableValues(table, sheet);
        } else if (shape.readOnly) {
            done = RollUpChildSheets(table, sheet);
        } else if (HasCarryOver(table)) {
            done = CarryOverTableValues(table, sheet);
        }
        done = done && (!plan || RecalculateStoredSheet(*plan, sheet));
    }
    done = done && stamp.finish();
    ShowStatusText(QString());
    return done && transaction.commit();
}

ForeignStudentTotals listForeignTotals(const QString& list, int division)
{
    const QString sums = QStringLiteral("SELECT Sum(a04t03.o03), Sum(a04t03.o04), Sum(a04t03.o05), Sum(a04t03.o06), "
                                        "Sum(a04t03.o07) ");
    const QString sql = division == 0
        ? sums + QStringLiteral("FROM a04t03 WHERE a04t03.s_id = 1 AND a04t03.l_id IN (%1)").arg(list)
        : sums + QStringLiteral("FROM sta4tag INNER JOIN a04t03 ON sta4tag.l_id = a04t03.l_id AND "
                                "sta4tag.int_id = a04t03.int_id WHERE a04t03.s_id = 1 AND a04t03.l_id IN (%1) "
                                "AND sta4tag.a04g02c01 = ?")
                         .arg(list);
    ForeignStudentTotals totals;
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(sql, division == 0 ? QVariantList{} : QVariantList{division});
    for (int k = 0; k < 5 && row.isOpen() && !row.eof(); ++k)
        totals.values[k] = NullToZeroLong(NullToZeroRounded(row.value(k)));
    return totals;
}

} // namespace

SummaryTable BuildSummaryTable(const QString& table, const QString& sheetList, int division)
{
    SummaryTable summary;
    const QString list = checkedSheetList(sheetList);
    if (!IsDataTable(table) || list.isEmpty())
        return summary;
    const auto shape = readTemplate(table);
    if (!shape)
        return summary;
    summary.derived = rederive(table, *shape, sheetsWithRows(table, list));
    if (table == QLatin1String("a04t12"))
        summary.foreignTotals = listForeignTotals(list, division);
    summary.sql = shape->appendable ? listSummarySql(table, list, division)
                                    : gridSummarySql(table, shape->columns, list, division);
    return summary;
}
