/*
 * Implements the shared formula arithmetic. Results keep two decimals. FormulaRun folds each term
 * into a running accumulator and answers the target's content after each term, until a zero or
 * empty divisor ends the run.
 */
#include "calc/cell_arithmetic.h"

#include "platform/numbers.h"

double roundCellResult(double value) { return roundHalfEven(value, 2); }

bool isZeroDivisor(double divisor) { return roundHalfEven(divisor, 0) == 0; }

bool FormulaRun::writes(QChar op)
{
    return op == QLatin1Char('+') || op == QLatin1Char('-') || op == QLatin1Char('/') || op == QLatin1Char('=');
}

CellNumber FormulaRun::apply(QChar op, CellNumber source)
{
    if (op == QLatin1Char('='))
        return source.empty ? noValue_ : CellNumber::of(roundCellResult(source.value));
    if (op == QLatin1Char('/') && (source.empty || isZeroDivisor(source.value))) {
        accumulator_ = 0;
        ended_ = true;
        return noValue_;
    }
    // An empty source leaves the accumulator as it was. A running total of exactly 0, as after +2
    // then -2, is answered as noValue.
    if (!source.empty) {
        if (op == QLatin1Char('+'))
            accumulator_ = roundCellResult(accumulator_ + source.value);
        else if (op == QLatin1Char('-'))
            accumulator_ = roundCellResult(accumulator_ - source.value);
        else
            accumulator_ = roundCellResult(accumulator_ / source.value);
    }
    return result();
}
