/*
 * Parses calc_mezok rows into cell references and terms, and evaluates a formula term by term
 * through FormulaRun against an abstract number store. The text overload adapts window text boxes
 * to that store: it reads "" or "0" as empty and writes results in shortest form with a decimal
 * comma. loadTableFormulas reads one table's rows in id order and keeps only formulas whose every
 * cell lies inside the given grid.
 */
#include "calc/formula.h"

#include "core/connection_scope.h"
#include "platform/numbers.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& cellPattern()
{
    // The row must be exactly two digits, so "m5(3)" and "m105(3)" do not match; the column may
    // have any number of digits.
    static const QRegularExpression pattern(QStringLiteral("^m(\\d\\d)\\((\\d+)\\)$"));
    return pattern;
}

} // namespace

std::optional<CellRef> parseCellRef(const QString& text)
{
    const auto match = cellPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The column digits can still be too many for an int; toInt then fails and the reference is
    // rejected.
    const int column = match.captured(2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return CellRef{match.captured(1).toInt(), column};
}

QString cellRefText(CellRef cell)
{
    return QStringLiteral("m%1(%2)").arg(cell.row, 2, 10, QLatin1Char('0')).arg(cell.column);
}

bool Formula::involves(CellRef cell) const
{
    if (target == cell)
        return true;
    for (const FormulaTerm& term : terms) {
        if (term.source == cell)
            return true;
    }
    return false;
}

std::optional<Formula> parseFormula(int id, const QString& target, const QString& text)
{
    const auto targetCell = parseCellRef(target);
    if (!targetCell)
        return std::nullopt;
    Formula formula;
    formula.id = id;
    formula.target = *targetCell;
    QString body = text;
    body.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // For "+m01(0),-m02(0)," the split yields two terms and a trailing empty piece. A text without
    // any comma therefore gives a formula with no terms.
    QStringList pieces = body.split(QLatin1Char(','));
    pieces.removeLast(); // the text after the last comma is no term
    for (const QString& piece : pieces) {
        // An empty piece comes only from two adjacent commas, or a comma at the start, and
        // invalidates the whole row.
        if (piece.isEmpty())
            return std::nullopt;
        // The first character is taken as the operator as is; the rest must be a complete cell
        // reference.
        const auto source = parseCellRef(piece.mid(1));
        if (!source)
            return std::nullopt;
        formula.terms.push_back({piece[0], *source});
    }
    return formula;
}

double cellNumber(const QString& text) { return parseNumber(text).value_or(0.0); }

QString cellText(double value) { return shortestNumberText(value, QLatin1Char(',')); }

void evaluateFormula(const Formula& formula, FormulaNumbers& cells, CellNumber noValue)
{
    FormulaRun run(noValue);
    for (const FormulaTerm& term : formula.terms) {
        if (!FormulaRun::writes(term.op))
            continue;
        // The source is read anew for each term, so a term that names the target sees what the
        // previous term wrote.
        cells.setNumber(formula.target, run.apply(term.op, cells.number(term.source)));
        if (run.ended())
            return;
    }
}

namespace {

// A window shows "no value" as the empty text, and a cell typed "0" counts as
// one too; any other text is its number, or 0.
CellNumber textNumber(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0") ? CellNumber{} : CellNumber::of(cellNumber(text));
}

// Window texts seen as numbers for the one evaluation.
class TextsAsNumbers : public FormulaNumbers {
public:
    TextsAsNumbers(FormulaCells& cells, const FormulaStyle& style) : cells_(cells), style_(style) {}

    CellNumber number(CellRef cell) const override { return textNumber(cells_.text(cell)); }
    void setNumber(CellRef cell, CellNumber number) override
    {
        // A result equal to the style's no-value, or an empty one, is written as the style's empty
        // text. With either "" or "0" as that text, noValue is the empty CellNumber.
        cells_.setText(cell, number == noValue() || number.empty ? style_.emptyValue : cellText(number.value));
    }
    CellNumber noValue() const { return textNumber(style_.emptyValue); }

private:
    FormulaCells& cells_;
    const FormulaStyle& style_;
};

} // namespace

void evaluateFormula(const Formula& formula, FormulaCells& cells, const FormulaStyle& style)
{
    TextsAsNumbers numbers(cells, style);
    evaluateFormula(formula, numbers, numbers.noValue());
}

TableFormulas loadTableFormulas(const QString& table, int rows, int columns)
{
    TableFormulas result;
    ModuleConnectionScope connection;
    Recordset stored = OpenRecordset(
        QStringLiteral("SELECT id, mezo, keplet FROM calc_mezok WHERE t_nev = ? ORDER BY id"), {table});
    // With rows 5 and columns 4, m05(3) fits, while m06(0) and m01(4) do not.
    const auto inside = [rows, columns](CellRef cell) {
        return cell.row >= 1 && cell.row <= rows && cell.column >= 0 && cell.column < columns;
    };
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        const QString target = stored.value(1).toString();
        auto formula = parseFormula(stored.value(0).toInt(), target, stored.value(2).toString());
        // A row that fails to parse, or whose target or any term lies outside, is rejected under
        // its raw target text.
        bool fits = formula && inside(formula->target);
        for (std::size_t i = 0; fits && i < formula->terms.size(); ++i)
            fits = inside(formula->terms[i].source);
        if (fits)
            result.formulas.push_back(std::move(*formula));
        else
            result.rejected.push_back(target);
    }
    return result;
}
