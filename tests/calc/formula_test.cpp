/*
 * Checks parsing and evaluation of formula rows made of comma-terminated terms such as
 * "+m01(0),-m02(0),", where mNN(k) names row NN, column k. Each parameterised case puts texts into
 * rows 1 to 3 of column 0 of a MemoryCells. It sets the target m09(0) to "7", evaluates, and
 * compares the target's final text. A separate test feeds malformed rows to parseFormula and
 * inspects a well-formed result.
 */
#include "calc/formula.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Cells of a small table in memory; a cell never set reads as the empty text.
class MemoryCells : public FormulaCells {
public:
    // Lookup uses only row and column; a missing key gives a null QString.
    QString text(CellRef cell) const override
    {
        const auto found = cells.find({cell.row, cell.column});
        return found == cells.end() ? QString() : found->second;
    }
    void setText(CellRef cell, const QString& text) override { cells[{cell.row, cell.column}] = text; }

    std::map<std::pair<int, int>, QString> cells;
};

struct FormulaCase {
    const char* name;
    const char* text;
    QString m01;
    QString m02;
    QString m03;
    QString emptyValue;
    QString expected; // the target m09(0) afterwards; it starts as "7"
    friend void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }
};

class FormulaCases : public ::testing::TestWithParam<FormulaCase> {};

} // namespace

TEST_P(FormulaCases, TargetEndsWithTheExpectedText)
{
    const FormulaCase& c = GetParam();
    MemoryCells cells;
    cells.setText({1, 0}, c.m01);
    cells.setText({2, 0}, c.m02);
    cells.setText({3, 0}, c.m03);
    cells.setText({9, 0}, QStringLiteral("7"));
    // m09(0) addresses the {9, 0} cell set to "7" just above.
    const auto formula = parseFormula(1, QStringLiteral("m09(0)"), QString::fromLatin1(c.text));
    ASSERT_TRUE(formula.has_value());
    evaluateFormula(*formula, cells, FormulaStyle{c.emptyValue});
    // The style's empty value is the text written for an empty result, so the same zero reads "0"
    // or "" depending on the style.
    EXPECT_EQ(cells.text({9, 0}), c.expected);
}

// Results always use a comma as decimal mark, whichever mark the sources used. A term counts only
// when a comma follows it, so "+m01(0),+m02(0)" leaves 10,5 and drops m02. A copy with '=' leaves
// the running sum alone: 2, then =9, then +3 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Language, FormulaCases,
    ::testing::Values(
        FormulaCase{"difference", "+m01(0),-m02(0),", "10,5", "3.25", "", "0", "7,25"},
        FormulaCase{"bracketsChangeNothing", "[+m01(0)],[-m02(0)],", "10,5", "3.25", "", "0", "7,25"},
        FormulaCase{"termWithoutCommaIgnored", "+m01(0),+m02(0)", "10,5", "3", "", "0", "10,5"},
        FormulaCase{"noCommaDoesNothing", "+m01(0)", "10", "", "", "0", "7"},
        FormulaCase{"eitherDecimalMark", "+m01(0),+m02(0),", "1.5", "1,5", "", "0", "3"},
        FormulaCase{"quotientRounded", "+m01(0),/m02(0),", "10", "3", "", "0", "3,33"},
        FormulaCase{"sumRoundedHalfEven", "+m01(0),+m02(0),", "0,125", "0", "", "0", "0,12"},
        FormulaCase{"sumRoundedUp", "+m01(0),", "0,375", "", "", "0", "0,38"},
        FormulaCase{"divisorRoundingToZeroStops", "+m01(0),/m02(0),+m03(0),", "10", "0,4", "5", "0", "0"},
        FormulaCase{"divisorRoundingToOneDivides", "+m01(0),/m02(0),", "10", "0,6", "", "0", "16,67"},
        FormulaCase{"emptyDivisorStops", "+m01(0),/m02(0),+m03(0),", "10", "", "5", "0", "0"},
        FormulaCase{"emptySourcesGiveEmptyValue", "+m01(0),+m02(0),", "", "", "", "0", "0"},
        FormulaCase{"windowEmptyValue", "+m01(0),-m02(0),", "4", "4", "", "", ""},
        FormulaCase{"copyRounds", "=m02(0),", "", "2,675", "", "0", "2,68"},
        FormulaCase{"copyOfZeroIsEmpty", "=m02(0),", "", "0", "", "", ""},
        FormulaCase{"copyOfZeroWrittenOtherwiseShowsZero", "=m02(0),", "", "0,0", "", "", "0"},
        FormulaCase{"copyOfEmptyIsEmpty", "=m02(0),", "", "", "", "0", "0"},
        FormulaCase{"copyLeavesAccumulator", "+m01(0),=m02(0),+m03(0),", "2", "9", "3", "0", "5"},
        FormulaCase{"otherOperatorDoesNothing", "*m01(0),", "3", "", "", "0", "7"},
        FormulaCase{"negativeResultStays", "-m01(0),", "2,5", "", "", "0", "-2,5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormulaParse, MalformedRowsAreRefused)
{
    // Refused, in order: a one-digit row, a non-numeric column, an empty term between commas, a
    // target not starting with m, an empty column, and an uppercase M.
    const char* bad[][2] = {
        {"m01(0)", "+m1(0),"},      {"m01(0)", "+m01(x),"}, {"m01(0)", "+m01(0),,"},
        {"x01(0)", "+m02(0),"},     {"m01()", "+m02(0),"},  {"m01(0)", "+M02(0),"},
    };
    for (const auto& row : bad)
        EXPECT_FALSE(parseFormula(1, row[0], row[1]).has_value()) << row[0] << " " << row[1];
    const auto good = parseFormula(4, "m14(5)", "+m14(0),+m14(12),");
    ASSERT_TRUE(good.has_value());
    // mNN(k) parses to CellRef{NN, k}, so m14(5) is {14, 5}.
    EXPECT_EQ(good->target, (CellRef{14, 5}));
    ASSERT_EQ(good->terms.size(), 2u);
    EXPECT_EQ(good->terms[1].source, (CellRef{14, 12}));
    // involves() holds for the target as well as for each source, and fails for a cell the formula
    // does not use.
    EXPECT_TRUE(good->involves({14, 12}));
    EXPECT_TRUE(good->involves({14, 5}));
    EXPECT_FALSE(good->involves({14, 1}));
}
