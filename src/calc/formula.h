#pragma once

#include "calc/cell_arithmetic.h"

#include <QString>

#include <optional>
#include <vector>

// The formula language of calc_mezok, shared by the recalculation of stored
// rows and the evaluation on an open grid window.
//
// A cell reference "m05(3)" names row s_id 5 and the 0-based column index 3
// (column o04). A formula is a sequence of comma-ended terms, each an
// operator character followed by a cell reference: "+m01(0),-m02(0),".

struct CellRef {
    int row = 0;    // s_id, 1-based
    int column = 0; // 0-based index: 0 names o01
    bool operator==(const CellRef&) const = default;
};

// "m05(3)" -> {5, 3}; nullopt unless the text is exactly "m", two digits, "(",
// digits, ")".
std::optional<CellRef> parseCellRef(const QString& text);
QString cellRefText(CellRef cell); // {5, 3} -> "m05(3)"

struct FormulaTerm {
    QChar op; // '+', '-', '/', '='; any other character makes a term that does nothing
    CellRef source;
};

struct Formula {
    int id = 0;
    CellRef target;
    std::vector<FormulaTerm> terms;

    // True when the formula writes the cell or reads it in one of its terms.
    bool involves(CellRef cell) const;
};

// Parses one calc_mezok row. Brackets are ignored and text after the last
// comma is not a term. Nullopt when the target or a term is malformed.
std::optional<Formula> parseFormula(int id, const QString& target, const QString& text);

// The cells a formula works on, as numbers: the stored rows of one sheet.
class FormulaNumbers {
public:
    virtual ~FormulaNumbers() = default;
    virtual CellNumber number(CellRef cell) const = 0;
    virtual void setNumber(CellRef cell, CellNumber number) = 0;
};

// Evaluates one formula: the target is rewritten after every term with what
// FormulaRun answers; `noValue` is written for "no value".
void evaluateFormula(const Formula& formula, FormulaNumbers& cells, CellNumber noValue);

// The cells as texts: the text boxes of an open window.
class FormulaCells {
public:
    virtual ~FormulaCells() = default;
    virtual QString text(CellRef cell) const = 0;
    virtual void setText(CellRef cell, const QString& text) = 0;
};

// What a formula writes for "no value": "0" in stored rows, the empty text on
// a window.
struct FormulaStyle {
    QString emptyValue;
};

// The same evaluation on texts: a cell reads as empty when its text is empty
// or "0", as 0 when it is no number, and a result is written in its shortest
// form with a decimal comma.
void evaluateFormula(const Formula& formula, FormulaCells& cells, const FormulaStyle& style);

// The number a cell text stands for (either decimal mark); 0 when it reads as
// no number.
double cellNumber(const QString& text);
// A result as the cell shows it: shortest form, decimal comma.
QString cellText(double value);

// One table's formulas in evaluation (id) order, with the rows that do not
// parse or that reach outside `cells` left out and listed apart.
struct TableFormulas {
    std::vector<Formula> formulas;
    std::vector<QString> rejected; // target texts of the rows left out
};

// Reads the formulas of a table from calc_mezok; `rows` and `columns` bound
// the references (a reference outside makes the row rejected).
TableFormulas loadTableFormulas(const QString& table, int rows, int columns);
