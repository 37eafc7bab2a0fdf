/*
 * Reads a list window's definition from the Forms, Labels and Buttons tables into a FormDef and
 * into the engine's global heading, title and button arrays. LoadAppFormDefinition picks the
 * sheet's own Forms row or the template row and copies it into the table's descriptor.
 * CopyDefinitionFields keeps the descriptor's layout measures during that copy. LoadAppFormLabels
 * then fills the arrays, sizing the row headings from the definition's fixed rows and columns.
 */
#include "lists/list_definition.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "engine/table_definitions.h"
#include "platform/database.h"
#include "platform/status.h"

// Left unchanged when the table name has no number.
int CurrentTableNo = 0;

namespace {

// The labels of one container, ordered by start row and then start column, which is the order the
// arrays receive them.
Recordset labelRows(const QString& table, int container)
{
    return OpenRecordset(QStringLiteral("SELECT * FROM Labels WHERE FormName = ? and Container = ? ORDER BY StartRow ASC,StartCol ASC;"),
                         {table, container});
}

// An empty container returns before clear(), so the array keeps its previous entries; otherwise
// the array is replaced.
void loadHeadings(const QString& table, int container, std::vector<LabelDef>& defs)
{
    Recordset rows = labelRows(table, container);
    if (rows.recordCount() == 0)
        return;
    defs.clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        defs.push_back(labelFrom(rows, uint8_t(container)));
}

} // namespace

void CopyDefinitionFields(const FormDef& from, FormDef& to)
{
    // Everything comes from `from` except the ten layout fields, which are restored from `to`.
    FormDef copy = from;
    copy.LeftUnitWidth = to.LeftUnitWidth;
    copy.RowUnitHeight = to.RowUnitHeight;
    copy.ColUnitWidth = to.ColUnitWidth;
    copy.TopUnitHeight = to.TopUnitHeight;
    copy.LeftUnitCols = to.LeftUnitCols;
    copy.LeftUnitRows = to.LeftUnitRows;
    copy.TopUnitRows = to.TopUnitRows;
    copy.TopUnitCols = to.TopUnitCols;
    copy.FullWidth = to.FullWidth;
    copy.FullHeight = to.FullHeight;
    to = copy;
}

FormDef LoadAppFormDefinition(const QString& table, int32_t sheetId)
{
    const int number = tableNumberOfTable(table);
    FormDef def;
    {
        ModuleConnectionScope connection;
        Recordset rows = OpenRecordset(QStringLiteral("SELECT * FROM Forms WHERE FormName = ? and l_id = ?;"), {table, sheetId});
        // Falls back to the template row only when the sheet has none; with neither, def stays
        // default-constructed.
        if (rows.recordCount() == 0)
            rows = OpenRecordset(QStringLiteral("SELECT * FROM Forms WHERE FormName = ? and l_id = 0;"), {table});
        if (rows.recordCount() > 0) {
            rows.moveFirst();
            ReadFormDefinition(rows, def);
        }
    }
    // Scrollbars are switched off whatever the row holds.
    def.ShowVScroll = false;
    def.ShowHScroll = false;
    if (number >= 0) {
        CurrentTableNo = number;
        CopyDefinitionFields(def, TableDescriptors[number]);
    }
    ShowStatusText(loadingText(def.Caption));
    return def;
}

void LoadAppFormLabels(const QString& table, const FormDef& def)
{
    OpenConnection();
    Recordset rowHeadings = labelRows(table, 0);
    // FixedRows 2 and FixedCols 3 give 9 entries. At least one entry is allocated, so FixedCols 0
    // still leaves one blank heading; reading stops at `wanted` or at the last label, and later
    // entries stay blank.
    const int wanted = std::max(0, (def.FixedRows + 1) * def.FixedCols);
    RowHeadingDefs.assign(std::size_t(std::max(wanted, 1)), LabelDef{});
    rowHeadings.moveFirst();
    for (int i = 0; i < wanted && !rowHeadings.eof(); ++i, rowHeadings.moveNext())
        RowHeadingDefs[std::size_t(i)] = labelFrom(rowHeadings, 0);
    loadHeadings(table, 1, ColumnHeadingDefs);
    loadHeadings(table, 2, TitleLabelDefs);
    Recordset buttons = OpenRecordset(QStringLiteral("SELECT * FROM Buttons WHERE FormName = ? ORDER BY ButtonIndex ASC;"), {table});
    // As with the headings, a table without button rows keeps the previous buttons.
    if (buttons.recordCount() > 0) {
        ButtonDefs.clear();
        for (buttons.moveFirst(); !buttons.eof(); buttons.moveNext())
            ButtonDefs.push_back(ButtonDef{uint8_t(buttons.value("ButtonIndex").toLongLong()),
                                           buttons.value("ButtonCaption").toString(), buttons.value("ToolTipText").toString()});
    }
    CloseConnection();
}
