#pragma once

#include "calc/foreign_totals.h"

#include <QString>

#include <cstdint>

// One table over a set of sheets: first every listed sheet that has rows in
// the table gets its derived values re-derived and stored (roll-ups,
// carry-overs, stored formulas; all sheets in one transaction), then the
// SELECT that sums the table over the sheets is returned as text, one record
// per row s_id with the summed columns named So01, So02, … The text before its
// first "GROUP BY" ends with the last WHERE condition and a blank, so callers
// can insert "and s_id <= N " there.
struct SummaryTable {
    QString sql;                        // empty when the table or the list is not valid
    bool derived = false;               // the re-derivation was stored
    ForeignStudentTotals foreignTotals; // a04t12: the totals summed over the list (and division)
};

// `sheetList`: sheet ids separated by commas ("4,9,12"), whose rows of the
// current institution are re-derived and summed; `division`: 0 for
// all divisions, else a division code that limits division tables to the
// sheets of that division.
SummaryTable BuildSummaryTable(const QString& table, const QString& sheetList, int division);
