#include "calc/summary.h"

#include "calc/calc_sql.h"
#include "calc/carry_overs.h"
#include "calc/rollups.h"
#include "calc/stored_formulas.h"
#include "calc/summary_sql.h"
#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_tables.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/status.h"

#include <algorithm>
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

// Only the institution's own rows name a sheet to re-derive, as the
// re-derivation reads and writes only those.
std::vector<int32_t> sheetsWithRows(const QString& table, const SummarySheets& sheets)
{
    std::vector<int32_t> ids;
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(
        QStringLiteral("SELECT DISTINCT l_id FROM %1 WHERE int_id = ? AND l_id IN (%2) ORDER BY l_id ASC")
            .arg(table, sheets.list),
        {sheets.institution});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        ids.push_back(rows.value(0).toInt());
    return ids;
}

// The stored formulas of the plan on every sheet, the rows read ahead for a
// batch of sheets at a time: one read per batch, memory bounded.
bool recalculateSheets(const std::optional<StoredFormulaPlan>& plan, const std::vector<int32_t>& sheets)
{
    constexpr std::size_t kBatch = 256;
    if (!plan)
        return true;
    for (std::size_t first = 0; first < sheets.size(); first += kBatch) {
        const std::vector<int32_t> batch(sheets.begin() + std::ptrdiff_t(first),
                                         sheets.begin() + std::ptrdiff_t(std::min(first + kBatch, sheets.size())));
        const StoredSheetsPrefetch rows(*plan, batch);
        for (const int32_t sheet : batch)
            if (!RecalculateStoredSheet(*plan, sheet))
                return false;
    }
    return true;
}

template <typename Step>
bool onEverySheet(const std::vector<int32_t>& sheets, Step step)
{
    for (const int32_t sheet : sheets)
        if (!step(sheet))
            return false;
    return true;
}

// Re-derives the table on every sheet: computed tables from their sub-trees
// (a03t21 after a03t26 of the same sheet), the others from their carry-overs;
// then the stored formulas. Each step runs over all sheets before the next,
// since a sheet's steps touch only its own rows: the carry-over sources and
// the stored rows are then read once for many sheets. Each sheet's a04t12
// uses its own totals. The save stamp is written once for all sheets.
bool rederive(const QString& table, const Template& shape, const std::vector<int32_t>& sheets)
{
    const bool siteHousing = table == QLatin1String("a03t21");
    const auto plan = LoadStoredFormulaPlan(table);
    const auto sitePlan = siteHousing ? LoadStoredFormulaPlan(QStringLiteral("a03t26")) : std::nullopt;
    Transaction transaction;
    SaveStampBatch stamp;
    bool done = transaction.active();
    if (shape.readOnly && siteHousing) {
        const QString siteTable = QStringLiteral("a03t26");
        done = done && onEverySheet(sheets, [&](int32_t sheet) { return RollUpChildSheets(siteTable, sheet); })
            && recalculateSheets(sitePlan, sheets)
            && onEverySheet(sheets, [&](int32_t sheet) { return CarryOverTableValues(table, sheet); });
    } else if (shape.readOnly) {
        done = done && onEverySheet(sheets, [&](int32_t sheet) { return RollUpChildSheets(table, sheet); });
    } else if (HasCarryOver(table)) {
        const CarryOverPrefetch sources(table, sheets);
        done = done && onEverySheet(sheets, [&](int32_t sheet) { return CarryOverTableValues(table, sheet); });
    }
    done = done && recalculateSheets(plan, sheets);
    done = done && stamp.finish();
    ShowStatusText(QString());
    return done && transaction.commit();
}

ForeignStudentTotals listForeignTotals(const SummarySheets& sheets, int division)
{
    const QString sums = QStringLiteral("SELECT Sum(a04t03.o03), Sum(a04t03.o04), Sum(a04t03.o05), Sum(a04t03.o06), "
                                        "Sum(a04t03.o07) ");
    const QString rows = QStringLiteral("a04t03.s_id = 1 AND a04t03.int_id = ? AND a04t03.l_id IN (%1)").arg(sheets.list);
    const QString sql = division == 0
        ? sums + QStringLiteral("FROM a04t03 WHERE ") + rows
        : sums + QStringLiteral("FROM sta4tag INNER JOIN a04t03 ON sta4tag.l_id = a04t03.l_id AND "
                                "sta4tag.int_id = a04t03.int_id WHERE ") + rows
              + QStringLiteral(" AND sta4tag.a04g02c01 = ?");
    ForeignStudentTotals totals;
    ModuleConnectionScope connection;
    Recordset row = OpenRecordset(sql, division == 0 ? QVariantList{sheets.institution}
                                                     : QVariantList{sheets.institution, division});
    for (int k = 0; k < 5 && row.isOpen() && !row.eof(); ++k)
        totals.values[k] = NullToZeroLong(NullToZeroRounded(row.value(k)));
    return totals;
}

} // namespace

SummaryTable BuildSummaryTable(const QString& table, const QString& sheetList, int division)
{
    SummaryTable summary;
    const SummarySheets sheets{CurrentInstitutionID, checkedSheetList(sheetList)};
    if (!IsDataTable(table) || sheets.list.isEmpty())
        return summary;
    const auto shape = readTemplate(table);
    if (!shape)
        return summary;
    summary.derived = rederive(table, *shape, sheetsWithRows(table, sheets));
    if (table == QLatin1String("a04t12"))
        summary.foreignTotals = listForeignTotals(sheets, division);
    summary.sql = shape->appendable ? listSummarySql(table, sheets, division)
                                    : gridSummarySql(table, shape->columns, sheets, division);
    return summary;
}
