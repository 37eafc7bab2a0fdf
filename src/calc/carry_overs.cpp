/*
 * Copies fixed cells from source tables into target tables of the same sheet. carryOvers maps each
 * target table to its Carry list; CarryOverTableValues reads every source table once through
 * readSources, groups the values by target row, and writes them with updateSheetRow followed by
 * RecordSaveStamp, all in one transaction. A CarryOverPrefetch kept alive around many such calls
 * reads the sources of all its sheets up front, one query per source table, and readSources serves
 * from it when the carry list matches. The global prefetched pointer is the state they share.
 */
#include "calc/carry_overs.h"

#include "calc/calc_sql.h"
#include "core/bookkeeping.h"
#include "platform/database.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// One carried cell: target (row, column) <- source table (row, column).
struct Carry {
    int row;
    // column and sourceColumn are numbers that valueColumn turns into o-names, e.g. 13 into o13.
    int column;
    const char* source;
    int sourceRow;
    int sourceColumn;
};

// o01..o04 of `row` from column `column` of a04t01 total rows 2..5 (the four
// training levels), o05 from a04t02 total row `doctoralRow`, column `doctoral`.
std::vector<Carry> levelsAndDoctoral(int row, int firstColumn, int column, int doctoralRow, int doctoral)
{
    // Example: levelsAndDoctoral(1, 2, 15, 1, 6) gives row 1 o02..o05 from a04t01 rows 2..5,
    // column o15, and o06 from a04t02 row 1, column o06.
    std::vector<Carry> carries;
    for (int level = 0; level < 4; ++level)
        carries.push_back({row, firstColumn + level, "a04t01", 2 + level, column});
    carries.push_back({row, firstColumn + 4, "a04t02", doctoralRow, doctoral});
    return carries;
}

std::vector<Carry> joined(std::initializer_list<std::vector<Carry>> parts)
{
    std::vector<Carry> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Row 18 of a graduates table from a04t13 total row `levelRow`: o01 = o08,
// `womenColumn` = o09.
std::vector<Carry> graduates(int levelRow, int womenColumn)
{
    // Example: graduates(2, 5) for a04t14 gives row 18 o01 from a04t13 row 2 o08, and row 18 o05
    // from row 2 o09.
    return {{18, 1, "a04t13", levelRow, 8}, {18, womenColumn, "a04t13", levelRow, 9}};
}

const std::map<QString, std::vector<Carry>>& carryOvers()
{
    // Built once on first use and never changed, so the pointer Prefetched keeps to one of its
    // vectors stays valid for the whole process.
    static const std::map<QString, std::vector<Carry>> table{
        {"a03t18", {{12, 1, "a03t15", 1, 13}, {12, 2, "a03t15", 6, 13}, {12, 3, "a03t15", 2, 13}}},
        {"a03t21", {{1, 1, "a03t19", 1, 5}, {2, 1, "a03t20", 1, 3}, {4, 1, "a03t26", 14, 6}}},
        {"a04t04",
         {{19, 1, "a04t01", 2, 15}, {19, 2, "a04t01", 2, 19}, {19, 3, "a04t01", 2, 16},
          {19, 5, "a04t01", 3, 15}, {19, 6, "a04t01", 3, 19}, {19, 7, "a04t01", 3, 16},
          {19, 9, "a04t01", 4, 15}, {19, 10, "a04t01", 4, 19}, {19, 11, "a04t01", 4, 16},
          {19, 13, "a04t01", 5, 15}, {19, 14, "a04t01", 5, 19},
          {19, 15, "a04t02", 1, 6}, {19, 16, "a04t02", 1, 10}, {19, 17, "a04t02", 1, 7}}},
        {"a04t05", {{19, 1, "a04t01", 2, 16}, {19, 2, "a04t01", 3, 16}, {19, 3, "a04t01", 4, 16}}},
        {"a04t06",
         {{23, 1, "a04t01", 2, 23}, {23, 2, "a04t05", 18, 1}, {23, 3, "a04t01", 3, 23},
          {23, 4, "a04t05", 18, 2}, {23, 5, "a04t01", 4, 23}, {23, 6, "a04t05", 18, 3},
          {23, 7, "a04t01", 5, 23}, {23, 8, "a04t02", 1, 12},
          {25, 1, "a04t01", 2, 15}, {25, 2, "a04t01", 2, 16}, {25, 3, "a04t01", 3, 15},
          {25, 4, "a04t01", 3, 16}, {25, 5, "a04t01", 4, 15}, {25, 6, "a04t01", 4, 16},
          {25, 7, "a04t01", 5, 15}, {25, 8, "a04t02", 1, 6}, {25, 9, "a04t02", 1, 7}}},
        {"a04t08", joined({levelsAndDoctoral(1, 1, 15, 1, 6), levelsAndDoctoral(6, 1, 23, 1, 12),
                           levelsAndDoctoral(7, 1, 24, 1, 13)})},
        {"a04t12", joined({levelsAndDoctoral(1, 2, 15, 1, 6), levelsAndDoctoral(2, 2, 22, 2, 6)})},
        {"a04t14", graduates(2, 5)},
        {"a04t28", graduates(3, 9)},
        {"a04t29", graduates(4, 9)},
        {"a04t30", graduates(5, 6)},
        {"a04t31", {{18, 1, "a04t13", 6, 8}, {18, 3, "a04t13", 6, 9}, {18, 4, "a04t13", 7, 8}}},
    };
    return table;
}

// What one carry-over reads of each source table: rows first..last, columns.
struct SourceNeed {
    std::set<int> rows;
    QStringList columns;
};

std::map<QString, SourceNeed> sourceNeeds(const std::vector<Carry>& carries)
{
    std::map<QString, SourceNeed> needs;
    for (const Carry& carry : carries) {
        auto& need = needs[QString::fromLatin1(carry.source)];
        // Callers use only the smallest and largest row, so the span between them is read: a03t18
        // asks a03t15 for rows 1, 6 and 2, which reads rows 1..6.
        need.rows.insert(carry.sourceRow);
        const QString column = valueColumn(carry.sourceColumn);
        // Duplicate columns are skipped so that the SELECT names each one once; a04t04 asks a04t01
        // for o15, o19 and o16 only.
        if (!need.columns.contains(column))
            need.columns << column;
    }
    return needs;
}

// The source rows of many sheets, read by a live CarryOverPrefetch.
struct Prefetched {
    const std::vector<Carry>* carries = nullptr;
    std::map<int32_t, std::map<QString, StoredRows>> sheets;
};
Prefetched* prefetched = nullptr;

// Every source table's needed rows, read once.
std::map<QString, StoredRows> readSources(const std::vector<Carry>& carries, int32_t sheetId)
{
    // The prefetch serves only the carry list it was built for, compared by address; a sheet it
    // does not cover falls back to a direct read.
    if (prefetched && prefetched->carries == &carries) {
        const auto found = prefetched->sheets.find(sheetId);
        if (found != prefetched->sheets.end())
            return found->second;
    }
    std::map<QString, StoredRows> sources;
    for (const auto& [source, need] : sourceNeeds(carries))
        sources[source] = readSheetRows(source, sheetId, *need.rows.begin(), *need.rows.rbegin(), need.columns);
    return sources;
}

} // namespace

bool HasCarryOver(const QString& table) { return carryOvers().count(table) > 0; }

bool CarryOverTableValues(const QString& table, int32_t sheetId)
{
    const auto found = carryOvers().find(table);
    if (found == carryOvers().end())
        return false;
    const std::vector<Carry>& carries = found->second;
    // Every source of the list has an entry, whether prefetched or read, so sources.at below
    // always finds one.
    const auto sources = readSources(carries, sheetId);

    std::map<int, std::vector<ColumnValue>> rows;
    for (const Carry& carry : carries) {
        const QString source = QString::fromLatin1(carry.source);
        // Grouping by target row turns each row into a single UPDATE.
        rows[carry.row].push_back(
            {valueColumn(carry.column), valueAt(sources.at(source), carry.sourceRow, valueColumn(carry.sourceColumn))});
    }
    // The carried values and the save stamp land together or not at all. The
    // stamp is rewritten on every carry-over, also when a window is only
    // opened; rows that already hold their values are not written again.
    Transaction transaction;
    // written starts false when the transaction did not begin; after any failed update the &&
    // short-circuits, so the remaining rows are skipped.
    bool written = transaction.active();
    for (auto& [row, values] : rows) {
        // Sorting by column name gives a row's UPDATE the same column order on every call.
        std::sort(values.begin(), values.end(),
                  [](const ColumnValue& a, const ColumnValue& b) { return a.column < b.column; });
        written = written && updateSheetRow(table, sheetId, row, values);
    }
    // The commit runs only when every update and the save stamp succeeded; otherwise the answer is
    // false and nothing is committed.
    return written && RecordSaveStamp() && transaction.commit();
}

CarryOverPrefetch::CarryOverPrefetch(const QString& table, const std::vector<int32_t>& sheets)
{
    const auto found = carryOvers().find(table);
    // Nothing is read when the table has no carry-over, the sheet list is empty, or another
    // prefetch is already live; a nested prefetch leaves the outer one serving.
    if (found == carryOvers().end() || sheets.empty() || prefetched)
        return;
    auto read = std::make_unique<Prefetched>();
    read->carries = &found->second;
    QStringList ids;
    for (const int32_t sheet : sheets) {
        ids << QString::number(sheet);
        read->sheets[sheet]; // a sheet without source rows reads as all 0
    }
    for (const auto& [source, need] : sourceNeeds(found->second)) {
        // Every sheet gets an entry for every source, so a sheet absent from the query result
        // still hits the prefetch and reads zeros instead of querying again.
        for (auto& [sheet, sources] : read->sheets)
            sources[source];
        const std::map<int32_t, StoredRows> rows =
            readManySheetRows(source, ids.join(QLatin1Char(',')), *need.rows.begin(), *need.rows.rbegin(), need.columns);
        for (const auto& [sheet, sheetRows] : rows)
            if (const auto target = read->sheets.find(sheet); target != read->sheets.end())
                target->second[source] = sheetRows;
    }
    // The prefetch is published only once it is fully read, so readSources never sees a half-built
    // one.
    prefetched = read.release();
    owns_ = true;
}

CarryOverPrefetch::~CarryOverPrefetch()
{
    // Only the instance that published the prefetch frees it and clears the pointer.
    if (owns_) {
        delete prefetched;
        prefetched = nullptr;
    }
}
