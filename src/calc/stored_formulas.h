#pragma once

#include "calc/foreign_totals.h"
#include "calc/formula.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The stored cell formulas of a grid table, evaluated on one sheet's stored
// rows: three passes in formula order (for a04t12 each followed by its row-5
// rule), then the changed rows are written back, all or nothing.

// What one table's recalculation needs besides a sheet: its size from tablak
// and its formulas. Read once; a summary reuses it for every sheet.
struct StoredFormulaPlan {
    QString table;
    int rows = 0;    // tablak.sor
    int columns = 0; // tablak.oszlop
    TableFormulas formulas;
};

// Nullopt for a list table or a table that tablak does not list. Formula rows
// that cannot be evaluated are left out and named in one message box.
std::optional<StoredFormulaPlan> LoadStoredFormulaPlan(const QString& table);

// Recomputes the sheet's rows s_id 1..rows of the plan's table and writes
// back the rows whose values changed: a missing row is created, rows beyond
// are dropped, a Null no formula writes stays Null. A table without formulas is left as stored. For a04t12, `totals`
// defaults to the sheet's own foreign-student totals. Answers false when the
// write-back failed (the old rows are kept).
bool RecalculateStoredSheet(const StoredFormulaPlan& plan, int32_t sheetId,
                            const ForeignStudentTotals* totals = nullptr);

// While it lives, RecalculateStoredSheet of the plan's table takes each
// listed sheet's stored rows from one read made here, instead of a read per
// sheet. The table's rows of those sheets must not change meanwhile, except
// through that recalculation.
class StoredSheetsPrefetch {
public:
    StoredSheetsPrefetch(const StoredFormulaPlan& plan, const std::vector<int32_t>& sheets);
    ~StoredSheetsPrefetch();
    StoredSheetsPrefetch(const StoredSheetsPrefetch&) = delete;
    StoredSheetsPrefetch& operator=(const StoredSheetsPrefetch&) = delete;

private:
    bool owns_ = false; // false inside another prefetch, which keeps serving
};

// Both steps for one table and sheet; list tables and unknown names do
// nothing. Shows its progress in the status bar and clears it at the end.
bool RecalculateStoredTable(const QString& table, int32_t sheetId, const ForeignStudentTotals* totals = nullptr);
