/*
 * Evaluates a table's stored formulas directly on the line edits of an open grid window, through
 * WindowCells, which adapts the window to FormulaCells. EvaluateCellFormulas picks the formulas
 * touching one cell, or all of them, and then, unless called recursively, re-runs the table's
 * fixed follow-up cells. Most tables take these from a lookup table; a04t31 has its own rule, and
 * a04t12 the foreign-student row rule. Every follow-up passes recursive = true, so follow-ups
 * never trigger further follow-ups.
 */
#include "grids/live_formulas.h"

#include "calc/formula.h"
#include "core/connection_scope.h"
#include "engine/table_window.h"
#include "platform/numbers.h"

#include <map>
#include <vector>

namespace {

// The window's cells as formula cells; a reference the window lacks reads as
// empty and takes no value.
class WindowCells : public FormulaCells {
public:
    explicit WindowCells(TableWindow& window) : window_(window) {}
    QString text(CellRef cell) const override
    {
        // window_.cell answers null for a cell the window lacks; a read then gives empty text and
        // a write is dropped.
        const QLineEdit* box = window_.cell(cell.row, cell.column);
        return box ? box->text() : QString();
    }
    void setText(CellRef cell, const QString& text) override
    {
        if (QLineEdit* box = window_.cell(cell.row, cell.column))
            box->setText(text);
    }

private:
    TableWindow& window_;
};

// A follow-up cell; column -1 stands for the index of the call that runs it.
struct FollowUp {
    int row;
    int column;
};
constexpr int kCallersIndex = -1;

// Per table, the cells re-evaluated after an edit; a04t12 and a04t31 are handled in runFollowUps
// instead. For a04t05, an edit at index 3 re-runs m02(0), m07(1), m12(2), m19(0) and m01(3).
const std::map<QString, std::vector<FollowUp>>& followUps()
{
    static const std::vector<FollowUp> firstColumnTotals{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    static const std::vector<FollowUp> graduates8{{1, 0}, {1, 8}, {17, 0}, {17, 8}};
    static const std::map<QString, std::vector<FollowUp>> table{
        {"a01t24", firstColumnTotals},
        {"a02t22", firstColumnTotals},
        {"a03t26", firstColumnTotals},
        {"a03t15", {{5, 0}}},
        {"a03t18", {{11, 0}, {11, 1}, {11, 2}}},
        {"a03t21", {{3, 0}}},
        {"a04t04", {{18, kCallersIndex}}},
        {"a04t05", {{2, 0}, {7, 1}, {12, 2}, {19, 0}, {1, kCallersIndex}}},
        {"a04t06", {{1, kCallersIndex}, {24, kCallersIndex}}},
        {"a04t08", {{1, 5}, {6, 5}, {7, 5}}},
        {"a04t09", {{11, 1}}},
        {"a04t11", {{1, 0}, {2, 6}, {3, 0}}},
        {"a04t14", {{1, 0}, {1, 4}, {17, 0}, {17, 4}}},
        {"a04t28", graduates8},
        {"a04t29", graduates8},
        {"a04t30", {{1, 0}, {1, 5}, {17, 0}, {17, 5}}},
    };
    return table;
}

// Two-digit zero-padded row name: 5 gives "m05", 17 gives "m17".
QString rowName(int row) { return QStringLiteral("m%1").arg(row, 2, 10, QLatin1Char('0')); }

// Row 5 of a04t12 follows the foreign-student totals less row 3, then the
// totals column and the fixed cells that read them.
void foreignStudentRule(TableWindow& window, const QString& cellName, int index)
{
    // For column c, row 5 gets the remainder computed from the window's totals and row 3's text; a
    // zero result shows as an empty cell, then the formulas on m05(c) run. A column lacking either
    // cell is skipped.
    const auto column = [&window](int c) {
        QLineEdit* remainder = window.cell(5, c);
        const QLineEdit* stateFinanced = window.cell(3, c);
        if (!remainder || !stateFinanced)
            return;
        const double value = ForeignStudentRemainder(window.foreignTotals, c, stateFinanced->text());
        remainder->setText(value == 0 ? QString() : cellText(value));
        EvaluateCellFormulas(window, QStringLiteral("m05"), c, true);
    };
    // An edit of m03 changes only its own column, and only columns 1–5 have the rule; any other
    // edit, or none, redoes all five.
    if (cellName == QLatin1String("m03")) {
        if (index >= 1 && index <= 5)
            column(index);
    } else {
        for (int c = 1; c <= 5; ++c)
            column(c);
    }
    // mid(1, 2) takes the row number from the name, so "m17" gives 17. An empty name re-runs rows
    // 15–31 at index 0; a named row above 14 re-runs just that row.
    if (cellName.isEmpty()) {
        for (int row = 15; row <= 31; ++row)
            EvaluateCellFormulas(window, rowName(row), 0, true);
    } else if (cellName.mid(1, 2).toInt() > 14) {
        EvaluateCellFormulas(window, cellName, 0, true);
    }
    for (const int row : {4, 5, 23, 24, 30})
        EvaluateCellFormulas(window, rowName(row), 1, true);
}

void runFollowUps(TableWindow& window, const QString& table, const QString& cellName, int index)
{
    if (table == QLatin1String("a04t12")) {
        foreignStudentRule(window, cellName, index);
        return;
    }
    if (table == QLatin1String("a04t31")) {
        // a04t31 re-runs m17 at the edited index, except at index 1.
        if (index != 1)
            EvaluateCellFormulas(window, QStringLiteral("m17"), index, true);
        return;
    }
    const auto entry = followUps().find(table);
    if (entry == followUps().end())
        return;
    for (const FollowUp& cell : entry->second)
        EvaluateCellFormulas(window, rowName(cell.row), cell.column == kCallersIndex ? index : cell.column, true);
}

} // namespace

void EvaluateCellFormulas(TableWindow& window, const QString& cellName, int index, bool recursive)
{
    ModuleConnectionScope connection;
    const QString table = window.tableName();
    const TableFormulas formulas = loadTableFormulas(table, int(window.cellRows.size()), window.def.Cols);
    // The name and index form a reference such as "m05(3)"; if it does not parse, a named call
    // runs no formula at all.
    const std::optional<CellRef> selected =
        cellName.isEmpty() ? std::nullopt : parseCellRef(cellName + QStringLiteral("(%1)").arg(index));
    WindowCells cells(window);
    const FormulaStyle style{QString()};
    // Formulas run in their stored order, so a later one sees what an earlier one wrote.
    for (const Formula& formula : formulas.formulas) {
        if (!cellName.isEmpty() && (!selected || !formula.involves(*selected)))
            continue;
        evaluateFormula(formula, cells, style);
    }
    if (!recursive)
        runFollowUps(window, table, cellName, index);
}
