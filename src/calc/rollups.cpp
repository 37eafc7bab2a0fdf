/*
 * Rolls child-sheet figures up into a parent sheet's rows for six tables. RollUpChildSheets builds
 * the list of descendant sheets at the table's level and dispatches on the table. The block tables
 * get a 25-by-5 matrix, filled from a04t01, a04t02 and a04t08 sums grouped by division and s_id,
 * and written to rows 7 to 31. The teacher tables get three o01 values summed from a03t15. The
 * roll-up and the save stamp share one transaction.
 */
#include "calc/rollups.h"

#include "calc/calc_sql.h"
#include "core/bookkeeping.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/values.h"
#include "platform/database.h"

#include <array>
#include <map>
#include <vector>

namespace {

constexpr int kFirstBlockRow = 7;
constexpr int kBlockRows = 25;
constexpr int kBlockColumns = 5;
// First row of each division's block, counted from row 7: divisions 1-4.
constexpr std::array<int, 4> kDivisionOffset{0, 8, 14, 20};

using Matrix = std::array<std::array<double, kBlockColumns>, kBlockRows>;
// Sums of one query keyed by (division, s_id), then by alias.
using DivisionSums = std::map<std::pair<int, int>, std::map<QString, double>>;

DivisionSums divisionSums(const QString& sql)
{
    DivisionSums sums;
    ModuleConnectionScope connection;
    Recordset rows = OpenRecordset(sql);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Column 0 is the division and column 1 the s_id. The remaining fields are keyed by
        // upper-cased name, matching the upper-case aliases that the lookups use.
        auto& entry = sums[{rows.value(0).toInt(), rows.value(1).toInt()}];
        for (int field = 2; field < rows.fieldCount(); ++field)
            entry[rows.fieldName(field).toUpper()] = NullToZeroRounded(rows.value(field));
    }
    return sums;
}

double sumOf(const DivisionSums& sums, int division, int sId, const QString& alias)
{
    const auto found = sums.find({division, sId});
    // A division or s_id without rows, or an alias that was not selected, reads as 0.
    if (found == sums.end())
        return 0;
    const auto value = found->second.find(alias);
    return value == found->second.end() ? 0 : value->second;
}

QString divisionQuery(const QString& source, const QStringList& sums, const QString& list, const QString& rows)
{
    QStringList select;
    for (const QString& alias : sums)
        select << QStringLiteral("Sum(%1.o%2) AS %3").arg(source, alias.mid(1), alias);
    // Rows pair through sta4tag on l_id and int_id, and a04g02c01 supplies the division. The list
    // and the row condition are pasted into the SQL text.
    return QStringLiteral("SELECT sta4tag.a04g02c01 AS tagozat, %1.s_id, %2 "
                          "FROM sta4tag INNER JOIN %1 ON sta4tag.l_id = %1.l_id AND sta4tag.int_id = %1.int_id "
                          "WHERE sta4tag.l_id IN (%3) AND %4 "
                          "GROUP BY sta4tag.a04g02c01, %1.s_id")
        .arg(source, select.join(QStringLiteral(", ")), list, rows);
}

// Rows of a block from a04t01 total rows 2-5 (columns o01-o04) and a04t02
// (column o05); division 4 has no state-financed row.
void fillDivisionBlocks(Matrix& matrix, const QString& list)
{
    // In block row order; S22 (state-financed) is not a row of division 4.
    const QStringList studentAliases{"S15", "S16", "S22", "S20", "S23", "S19"};
    const DivisionSums students =
        divisionSums(divisionQuery("a04t01", studentAliases, list, QStringLiteral("a04t01.s_id <= 5")));
    const DivisionSums doctoral = divisionSums(
        divisionQuery("a04t02", {"S06", "S07", "S10", "S11", "S12"}, list, QStringLiteral("a04t02.s_id <= 2")));
    struct DoctoralSource {
        int row;
        const char* alias;
    };
    for (int division = 1; division <= 4; ++division) {
        // Division 1 fills matrix rows 0 to 7 (six student rows plus the two a04t08 rows).
        // Divisions 2 and 3 fill six rows each, starting at rows 8 and 14; division 4 fills five
        // rows, from 20 to 24.
        const int r0 = kDivisionOffset[division - 1];
        QStringList studentRows = studentAliases;
        // Without S22, division 4 has five student rows, matching its five doctoral entries below.
        if (division == 4)
            studentRows.removeOne(QStringLiteral("S22"));
        for (int k = 0; k < studentRows.size(); ++k) {
            // Levels 0 to 3 take a04t01 total rows s_id 2 to 5 into columns 0 to 3; column 4 is
            // left for a04t02.
            for (int level = 0; level < 4; ++level)
                matrix[r0 + k][level] = sumOf(students, division, 2 + level, studentRows[k]);
        }
        // Column 4 pairs each block row with an a04t02 row and alias; only divisions 1 to 3 take
        // row 2's S06 as their third entry.
        const std::vector<DoctoralSource> doctoralRows = division < 4
            ? std::vector<DoctoralSource>{{1, "S06"}, {1, "S07"}, {2, "S06"}, {1, "S11"}, {1, "S12"}, {1, "S10"}}
            : std::vector<DoctoralSource>{{1, "S06"}, {1, "S07"}, {1, "S11"}, {1, "S12"}, {1, "S10"}};
        for (std::size_t k = 0; k < doctoralRows.size(); ++k)
            matrix[r0 + k][4] = sumOf(doctoral, division, doctoralRows[k].row, doctoralRows[k].alias);
    }
    // Rows 13 and 14: a04t08 rows 5 and 4 of the division-1 sheets.
    const DivisionSums housing = divisionSums(
        divisionQuery("a04t08", {"S01", "S02", "S03", "S04", "S05"}, list,
                      QStringLiteral("(a04t08.s_id = 4 OR a04t08.s_id = 5) AND sta4tag.a04g02c01 = 1")));
    for (int c = 0; c < kBlockColumns; ++c) {
        const QString alias = QStringLiteral("S0%1").arg(c + 1);
        // Rows 6 and 7 follow division 1's six student rows; the aliases S01 to S05 sum o01 to
        // o05.
        matrix[6][c] = sumOf(housing, 1, 5, alias);
        matrix[7][c] = sumOf(housing, 1, 4, alias);
    }
}

bool rollUpDivisionBlocks(const QString& table, int32_t sheetId, const QString& list)
{
    // Zero-initialised, so any cell without a sum is written as 0.
    Matrix matrix{};
    fillDivisionBlocks(matrix, list);
    Transaction transaction;
    bool written = transaction.active();
    // Matrix row k goes to sheet row 7 + k, and its five entries go to value columns 1 to 5. The
    // first failed update stops the loop and skips the commit.
    for (int k = 0; k < kBlockRows && written; ++k) {
        std::vector<ColumnValue> values;
        for (int c = 0; c < kBlockColumns; ++c)
            values.push_back({valueColumn(c + 1), matrix[k][c]});
        written = updateSheetRow(table, sheetId, kFirstBlockRow + k, values);
    }
    return written && transaction.commit();
}

// Rows 2, 3, 4 of o01 from a03t15 o13 of rows 1, 2, 4 (full-time teachers,
// of whom women, part-time teachers).
bool rollUpTeachers(const QString& table, int32_t sheetId, const QString& list)
{
    std::map<int, double> sums;
    {
        ModuleConnectionScope connection;
        Recordset rows = OpenRecordset(QStringLiteral("SELECT s_id, Sum(o13) AS S13 FROM a03t15 "
                                                      "WHERE l_id IN (%1) AND s_id IN (1, 2, 4) GROUP BY s_id")
                                           .arg(list));
        // An s_id among 1, 2 and 4 that has no rows is absent here, and sums[source] below reads
        // it as 0.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            sums[rows.value(0).toInt()] = NullToZeroRounded(rows.value(1));
    }
    // Each pair gives the target row first and the a03t15 source row second: row 2 from row 1, row
    // 3 from row 2, row 4 from row 4.
    const std::array<std::pair<int, int>, 3> targets{{{2, 1}, {3, 2}, {4, 4}}};
    Transaction transaction;
    bool written = transaction.active();
    for (const auto& [row, source] : targets)
        written = written && updateSheetRow(table, sheetId, row, {{QStringLiteral("o01"), sums[source]}});
    return written && transaction.commit();
}

} // namespace

bool RollUpChildSheets(const QString& table, int32_t sheetId)
{
    static const QStringList blocks{"a01t24", "a02t22", "a03t26"};
    static const QStringList teachers{"a01t25", "a02t23", "a03t27"};
    if (!blocks.contains(table) && !teachers.contains(table))
        return false;
    // The third character of the name is the level: "a02t23" gives 2.
    const int level = table.mid(2, 1).toInt();
    const QString list = checkedSheetList(ListDescendantSheetIds(CurrentInstitutionID, level, sheetId));
    // The sums and the save stamp land together or not at all; a sheet
    // without checked children still records the save.
    Transaction transaction;
    const bool written = !list.isEmpty()
        && (blocks.contains(table) ? rollUpDivisionBlocks(table, sheetId, list) : rollUpTeachers(table, sheetId, list));
    // A failed roll-up on a non-empty list returns before the stamp is recorded or anything is
    // committed.
    if (!written && !list.isEmpty())
        return false;
    const bool stamped = RecordSaveStamp() && transaction.commit();
    // With an empty list the stamp is committed, yet the answer is false because nothing was
    // rolled up.
    return written && stamped;
}
