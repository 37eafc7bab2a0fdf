#pragma once

#include <QString>

#include <cstdint>

// Recomputes the total rows (s_id 1..FixedRows) of a list table for one sheet
// from the sheet's data rows and writes them, all or nothing:
// a03t19, a03t20 (sums and weighted-average fees), a04t01, a04t13 (single and
// first rows of pairs, by training level), a04t02 (by financing mode),
// a04t03 (sums, the foreign students counted in a04t01 and a04t02, and the
// difference), a04t10. Any other name does nothing. Answers false when
// nothing was written.
bool RecalcListTotals(const QString& table, int32_t sheetId);

// The whole-number average of a value weighted by a count: products / weights,
// a half to the even neighbour; 0 unless the weights sum to more than 0.
double weightedAverage(double products, double weights);
