/*
 * Supplies the data side of the grid windows. GridEngine forwards each TableWindowHooks call to a
 * free function here, and gridEngine hands out one shared instance of it. A load derives the
 * foreign totals, fills the cells and marks the window saved. A save recalculates, writes the rows
 * in one transaction, then reloads the register and runs the after-save check. A clear reloads
 * before it empties cells, and a summary window is filled from its own query and locked.
 */
#include "grids/grid_engine.h"

#include "calc/formula.h"
#include "checking/cell_type_widgets.h"
#include "checking/cell_types.h"
#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/table_window.h"
#include "grids/grid_store.h"
#include "grids/live_formulas.h"
#include "platform/control_array.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"

#include <cstdlib>

namespace {

class GridEngine : public TableWindowHooks {
public:
    // The formulas that read or write the cell, then the table's follow-ups.
    void recalculateCell(TableWindow& window, QLineEdit* cell) override
    {
        // Rows count from 1, so a position whose row is not above 0 runs no formula. The key pads
        // the row to two digits: row 3 gives "m03" and row 12 gives "m12".
        const TableWindow::CellPos position = window.cellPosition(cell);
        if (position.row > 0)
            EvaluateCellFormulas(window, QStringLiteral("m%1").arg(position.row, 2, 10, QLatin1Char('0')),
                                 position.col);
    }
    bool validateTableCells(TableWindow& window) override { return ValidateTableCells(window); }
    bool saveTableFormData(TableWindow& window, bool showMessage, bool ask) override
    {
        return SaveTableFormData(window, showMessage, ask);
    }
    void loadTableFormData(TableWindow& window) override { LoadTableFormData(window); }
    void clearTableForm(TableWindow& window) override { ClearTableForm(window); }
};

// Taken from the first row; no rows gives 0 columns.
int columnCount(const TableWindow& window) { return window.cellRows.empty() ? 0 : window.cellRows.front().count(); }

void showValues(TableWindow& window, const GridValues& values)
{
    // Stops at the shorter of the window's rows and the value rows. Window rows count from 1 while
    // values count from 0, hence r - 1.
    for (int r = 1; r <= int(window.cellRows.size()) && r <= int(values.size()); ++r) {
        const auto& row = values[std::size_t(r - 1)];
        for (int c = 0; c < int(row.size()); ++c)
            if (QLineEdit* cell = window.cell(r, c))
                cell->setText(row[std::size_t(c)] == 0 ? QString() : cellText(row[std::size_t(c)]));
    }
}

GridValues cellValues(const TableWindow& window)
{
    // One number per element, in the order elements() yields them; empty or unparsable text
    // becomes 0.0.
    GridValues values;
    for (const auto& row : window.cellRows) {
        std::vector<double> numbers;
        for (const auto& [c, cell] : row.elements())
            numbers.push_back(parseNumber(cell->text()).value_or(0.0));
        values.push_back(std::move(numbers));
    }
    return values;
}

QString badCellMessage(int row, int column, const QString& tag)
{
    const TagParts parts = parseTag(tag);
    return QStringLiteral("Nem megfelelő cellaérték : %1.sor, %2.oszlop\n\nTipus      : %3\nKötelező : %4")
        .arg(row)
        .arg(column)
        .arg(tagTypeName(tag), YesNoText[parts.mandatory ? 1 : 0]);
}

bool askYesNo(const QString& question)
{
    return messages().show({question, QString(), MsgButtons::YesNo, MsgIcon::Information, 1}) == MsgResult::Yes;
}

} // namespace

void LoadTableFormData(TableWindow& window)
{
    // A Tag that does not read as a number gives sheet 0.
    const int32_t sheet = window.Tag().toInt();
    // One connection for the derivation and the read.
    SharedConnectionScope connection;
    window.foreignTotals = DeriveGridTable(window.tableName(), sheet);
    showValues(window, ReadGridRows(window.tableName(), sheet, int(window.cellRows.size()), columnCount(window)));
    // The freshly loaded values count as unchanged.
    MarkTableSaved(window);
}

bool ValidateTableCells(TableWindow& window)
{
    for (int r = 1; r <= int(window.cellRows.size()); ++r) {
        for (const auto& [c, cell] : window.cellRows[std::size_t(r - 1)].elements()) {
            // An empty cell passes the number check; any other text must parse.
            const bool valid = ValidateCellText(cell) && (cell->text().isEmpty() || parseNumber(cell->text()));
            if (valid)
                continue;
            // The column is shown counting from 1, as the rows are.
            MsgBox(badCellMessage(r, c + 1, tagOf(cell)), MsgButtons::Ok, MsgIcon::Warning);
            // Only an enabled cell is given the focus, and the window's own focus handling is then
            // run for it.
            if (cell->isEnabled()) {
                cell->setFocus();
                TableCell_GotFocus(window);
            }
            return false;
        }
    }
    return true;
}

bool SaveTableFormData(TableWindow& window, bool showMessage, bool ask)
{
    // Declining returns false, the same as a failed save.
    if (ask && !askYesNo(QStringLiteral("Biztos benne, hogy menti a táblázat adatait ?")))
        return false;
    // Recalculated first, so formula cells are written with their current results.
    RecalculateTable(window);
    const int32_t sheet = window.Tag().toInt();
    {
        // The rows and what a save leaves behind land together or not at all.
        Transaction transaction;
        // Short-circuiting skips the commit once either write fails.
        if (!WriteGridRows(window.tableName(), sheet, cellValues(window))
            || !RecordGridSave(window.objectName(), sheet) || !transaction.commit())
            return false;
    }
    // Reached only after a commit.
    RequestRegisterReload();
    MarkTableSaved(window);
    if (showMessage)
        MsgBox(QStringLiteral("Az adattábla mentése sikerült !"), MsgButtons::Ok, MsgIcon::Warning);
    // The check is optional and runs only when a handler is set.
    if (mainWindowHooks().checkTableAfterSave)
        mainWindowHooks().checkTableAfterSave(window.objectName(), CurrentInstitutionID, sheet);
    return true;
}

void ClearTableForm(TableWindow& window)
{
    if (!askYesNo(QStringLiteral("Biztos benne, hogy törli a táblázat teljes tartalmát ?")))
        return;
    // Reloading first restores the stored values of disabled cells and the foreign totals, since
    // only enabled cells are emptied next.
    LoadTableFormData(window);
    for (auto& row : window.cellRows)
        for (const auto& [c, cell] : row.elements())
            if (cell->isEnabled())
                cell->clear();
    RecalculateTable(window);
    // Marked modified, so a later save or close treats the emptied values as unsaved.
    MarkTableModified(window);
}

void LoadSummaryGrid(TableWindow& window, const SummaryTable& summary)
{
    showValues(window, ReadSummaryRows(summary.sql, int(window.cellRows.size()), columnCount(window)));
    for (auto& row : window.cellRows)
        for (const auto& [c, cell] : row.elements())
            cell->setEnabled(false);
    // Set before the recalculation, so the formulas use the summary's totals.
    window.foreignTotals = summary.foreignTotals;
    RecalculateTable(window);
    window.def.ReadOnly = true;
}

// An empty key with column 1 runs every formula, whereas recalculateCell passes a single row's
// key.
void RecalculateTable(TableWindow& window) { EvaluateCellFormulas(window, QString(), 1); }

TableWindowHooks& gridEngine()
{
    // Created on the first call and shared by every grid window.
    static GridEngine engine;
    return engine;
}
