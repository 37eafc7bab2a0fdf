#pragma once

#include <QString>

class TableWindow;

// The stored formulas evaluated on the cells of an open grid window, with the
// arithmetic of the stored recalculation; the empty value is the empty text.
//
// `cellName` "m05" and `index` 3 select the formulas that read or write
// m05(3); an empty name selects every formula of the table. Unless
// `recursive`, the table's fixed follow-up cells are re-run afterwards (for
// a04t12 the row-5 rule over the window's foreign-student totals).
void EvaluateCellFormulas(TableWindow& window, const QString& cellName, int index, bool recursive = false);
