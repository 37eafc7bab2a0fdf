#include "calc/formula.h"

#include "core/connection_scope.h"
#include "core/values.h"
#include "platform/numbers.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& cellPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^m(\\d\\d)\\((\\d+)\\)$"));
    return pattern;
}

// Adds, subtracts or divides into the accumulator; answers false when the
// formula must end here.
bool applyArithmetic(QChar op, double value, double& accumulator)
{
    if (op == QLatin1Char('+')) {
        accumulator = roundHalfEven(accumulator + value, 2);
    } else if (op == QLatin1Char('-')) {
        accumulator = roundHalfEven(accumulator - value, 2);
    } else if (NullToZeroLong(value) != 0) {
        accumulator = roundHalfEven(accumulator / value, 2);
    } else {
        accumulator = 0;
        return false;
    }
    return true;
}

} // namespace

std::optional<CellRef> parseCellRef(const QString& text)
{
    const auto match = cellPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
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
    QStringList pieces = body.split(QLatin1Char(','));
    pieces.removeLast(); // the text after the last comma is no term
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            return std::nullopt;
        const auto source = parseCellRef(piece.mid(1));
        if (!source)
            return std::nullopt;
        formula.terms.push_back({piece[0], *source});
    }
    return formula;
}

double cellNumber(const QString& text) { return parseNumber(text).value_or(0.0); }

QString cellText(double value) { return shortestNumberText(value, QLatin1Char(',')); }

void evaluateFormula(const Formula& formula, FormulaCells& cells, const FormulaStyle& style)
{
    double accumulator = 0;
    for (const FormulaTerm& term : formula.terms) {
        const QString source = cells.text(term.source);
        const bool empty = source.isEmpty();
        if (term.op == QLatin1Char('=')) {
            if (empty || source == QLatin1String("0"))
                cells.setText(formula.target, style.emptyValue);
            else
                cells.setText(formula.target, cellText(roundHalfEven(cellNumber(source), 2)));
            continue;
        }
        const bool arithmetic = term.op == QLatin1Char('+') || term.op == QLatin1Char('-')
            || term.op == QLatin1Char('/');
        if (!arithmetic)
            continue;
        if (empty && term.op == QLatin1Char('/')) {
            cells.setText(formula.target, style.emptyValue);
            return;
        }
        const bool goOn = empty || applyArithmetic(term.op, cellNumber(source), accumulator);
        cells.setText(formula.target, accumulator == 0 ? style.emptyValue : cellText(accumulator));
        if (!goOn)
            return;
    }
}

TableFormulas loadTableFormulas(const QString& table, int rows, int columns)
{
    TableFormulas result;
    ModuleConnectionScope connection;
    Recordset stored = OpenRecordset(
        QStringLiteral("SELECT id, mezo, keplet FROM calc_mezok WHERE t_nev = ? ORDER BY id"), {table});
    const auto inside = [rows, columns](CellRef cell) {
        return cell.row >= 1 && cell.row <= rows && cell.column >= 0 && cell.column < columns;
    };
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
        const QString target = stored.value(1).toString();
        auto formula = parseFormula(stored.value(0).toInt(), target, stored.value(2).toString());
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
