/*
 * Table-driven checks of FormulaRun, which folds operator and source terms into one target number.
 * Each case gives the terms and the value that stands for no result, then the target and ended
 * flag expected once the run stops.
 */
#include "calc/cell_arithmetic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Term {
    char op;
    CellNumber source;
};

struct RunCase {
    const char* name;
    std::vector<Term> terms;
    CellNumber noValue;
    CellNumber expected; // the target after the last term that ran
    bool ended;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class FormulaRunCases : public ::testing::TestWithParam<RunCase> {};

const CellNumber kEmpty{};
const CellNumber kStoredZero = CellNumber::of(0);

CellNumber n(double value) { return CellNumber::of(value); }

} // namespace

TEST_P(FormulaRunCases, TargetAndEnd)
{
    const RunCase& c = GetParam();
    FormulaRun run(c.noValue);
    // The target starts at 7, so a case where no term writes still reads 7, as the '*' case shows.
    CellNumber target = n(7);
    for (const Term& term : c.terms) {
        // After the run ends, later terms are skipped; in divisorRoundingToZeroEnds the final +5
        // never applies.
        if (run.ended())
            break;
        if (FormulaRun::writes(QLatin1Char(term.op)))
            target = run.apply(QLatin1Char(term.op), term.source);
    }
    EXPECT_EQ(target, c.expected);
    EXPECT_EQ(run.ended(), c.ended);
}

// The divisor is rounded only to decide whether to end. 0.6 rounds to 1, and 10 / 0.6 gives 16.67,
// so the quotient uses 0.6 itself. 0.4 and 0.5 (half to even) round to 0, which ends the run with
// the no-value result.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormulaRunCases,
    ::testing::Values(
        RunCase{"sumRoundsHalfToEven", {{'+', n(0.125)}, {'+', n(0)}}, kStoredZero, n(0.12), false},
        RunCase{"emptySourceIsSkipped", {{'+', n(3)}, {'-', kEmpty}}, kEmpty, n(3), false},
        RunCase{"zeroResultIsNoValueOnAWindow", {{'+', n(4)}, {'-', n(4)}}, kEmpty, kEmpty, false},
        RunCase{"zeroResultIsStoredAsZero", {{'+', n(4)}, {'-', n(4)}}, kStoredZero, kStoredZero, false},
        RunCase{"divisorRoundingToZeroEnds", {{'+', n(10)}, {'/', n(0.4)}, {'+', n(5)}}, kStoredZero, kStoredZero, true},
        RunCase{"halfDivisorRoundsToEvenZero", {{'+', n(10)}, {'/', n(0.5)}}, kEmpty, kEmpty, true},
        RunCase{"divisorRoundingToOneDivides", {{'+', n(10)}, {'/', n(0.6)}}, kEmpty, n(16.67), false},
        RunCase{"emptyDivisorEnds", {{'+', n(10)}, {'/', kEmpty}}, kEmpty, kEmpty, true},
        RunCase{"copyRoundsAndKeepsTheRunningResult", {{'+', n(2)}, {'=', n(2.675)}, {'+', n(3)}}, kEmpty, n(5), false},
        RunCase{"copyOfEmptyIsNoValue", {{'=', kEmpty}}, kStoredZero, kStoredZero, false},
        RunCase{"otherOperatorWritesNothing", {{'*', n(3)}}, kEmpty, n(7), false}),
    [](const auto& info) { return std::string(info.param.name); });
