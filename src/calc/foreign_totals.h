#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The foreign-student totals that the a04t12 rule subtracts from: o03 … o07
// of a04t03's total row 1, as whole numbers. Entry k belongs to the a04t12
// column with index k + 1. Each sheet has its own; a summary has the sums over
// its sheets. They are passed along, never kept in a global.
struct ForeignStudentTotals {
    std::array<int32_t, 5> values{};
};

// The a04t12 rule: row 5, column index `column` (1 … 5), is the totals entry
// column - 1 less the value of row 3 in that column, rounded to two decimals.
// Stored rows and open windows compute it alike.
double ForeignStudentRemainder(const ForeignStudentTotals& totals, int column, double row3);
// The same from the text of row 3 on a window (an empty text is 0).
double ForeignStudentRemainder(const ForeignStudentTotals& totals, int column, const QString& row3Text);

// The sheet's own totals (a missing row or a Null gives 0).
ForeignStudentTotals ReadForeignStudentTotals(int32_t sheetId);
