#pragma once

#include <QChar>

// The arithmetic of the cell formulas, on numbers: the one implementation that
// the stored recalculation and the open grid windows share. Texts are made
// only where a window shows a result.

// A cell as a formula reads it: a number, or empty (no value).
struct CellNumber {
    double value = 0;
    bool empty = true;

    static CellNumber of(double value) { return {value, false}; }
    bool operator==(const CellNumber&) const = default;
};

// A sum, difference or quotient as formulas keep it: two decimals, a half to
// the even neighbour.
double roundCellResult(double value);

// True when a divisor rounds to the whole number 0 (a half to the even
// neighbour), which ends a formula instead of dividing.
bool isZeroDivisor(double divisor);

// The running result of one formula, one term at a time. Each call answers
// what the target cell holds after the term; `noValue` is what a formula
// writes for "no value" (0 in stored rows, an empty cell on a window).
class FormulaRun {
public:
    explicit FormulaRun(CellNumber noValue) : noValue_(noValue) {}

    // Whether the formula has ended (an empty or zero divisor); later terms do nothing.
    bool ended() const { return ended_; }
    // Whether the operator is one that writes the target ('+', '-', '/', '=').
    static bool writes(QChar op);
    // Applies one term and answers the target's new content. '=' copies the
    // source rounded (an empty source gives no value) and leaves the running
    // result alone; '+' and '-' skip an empty source; '/' by an empty or zero
    // divisor ends the formula with no value.
    CellNumber apply(QChar op, CellNumber source);

private:
    CellNumber result() const { return accumulator_ == 0 ? noValue_ : CellNumber::of(accumulator_); }

    CellNumber noValue_;
    double accumulator_ = 0;
    bool ended_ = false;
};
