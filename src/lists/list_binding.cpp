/*
 * Fills the list window's grid from the database and formats it: ordinary lists through loadRows
 * and BindListGrid, summary lists through BindSummaryGrid. Loading clears ListGridReady while the
 * grid is rebuilt, so ListGridEnterCell ignores the current-cell changes the binding makes, and
 * sets it again when done. Whether the list has data rows beyond its fixed total rows decides
 * several things: the fixed rows, whether the grid and the delete and modify buttons are enabled,
 * and whether the selection is visible.
 */
#include "lists/list_window.h"

#include "calc/list_totals.h"
#include "core/globals.h"
#include "engine/table_helpers.h"
#include "lists/list_definition.h"
#include "platform/colors.h"

#include <QApplication>
#include <QHeaderView>

namespace {

// The palette's colour for highlighted text, used for the selected row while the grid has data
// rows.
QColor highlightText() { return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText); }

} // namespace

void ListWindow::loadRows()
{
    ListGridReady = false;
    loadDefinition();
    // The definition goes into the table's descriptor only for a known table number, and the
    // descriptor's layout fields stay.
    if (tableNumber() >= 0)
        CopyDefinitionFields(def, TableDescriptors[std::size_t(tableNumber())]);
    // Totals are recalculated before the rows are read, so the total rows shown are current.
    RecalcListTotals(info_.table, sheetId());
    // Pair lists need the row-to-pair map for tooltips, deletion and the editor; a04t01 also loads
    // level-four flags, which FormatListGrid passes to the cell formats.
    if (info_.pairs) {
        rowPairMap_ = LoadRowPairMap(info_.table, sheetId(), def.FixedRows);
        if (info_.table == QLatin1String("a04t01"))
            levelFourRows_ = LoadLevelFourFlags(info_.table, sheetId());
    }
    BindListGrid();
    ListGridReady = true;
}

void ListWindow::TableForm_Load()
{
    loadRows();
    if (hasDataRows()) {
        // Rows 0..FixedRows-1 are fixed, so index FixedRows is the first data row.
        SelectGridRow(def.FixedRows);
        ListGridEnterCell();
    }
}

void ListWindow::RefreshForm(int row)
{
    RebuildAppForm();
    LayoutAppForm();
    ActivateListForm();
    loadRows();
    if (hasDataRows()) {
        // Keeps the requested row among the data rows: with FixedRows 2 and 10 grid rows, 12
        // becomes 9 and 0 becomes 2.
        SelectGridRow(std::clamp(row, int(def.FixedRows), gridRowCount() - 1));
        ListGridEnterCell();
    } else if (QPushButton* insert = cmdbutton(0); insert && insert->isEnabled()) {
        // The last row's delete disabled the button under the focus: the
        // keys go to the one button that acts on an empty list.
        focusControl(insert);
    }
}

void ListWindow::writeTotalCaptions()
{
    for (const TotalRowCaption& caption : info_.captions)
        fxgMain->gridModel()->setText(caption.row, caption.column, caption.text);
}

void ListWindow::setColumnAlignments()
{
    for (const auto& [column, code] : info_.alignments)
        fxgMain->gridModel()->setColumnAlignment(column, code);
}

void ListWindow::setInvisibleSelection()
{
    // The selection takes the current cell's background (cell 0,0 when there is no current cell)
    // with black text, so it does not show.
    const QModelIndex current = fxgMain->currentIndex();
    const QColor back = fxgMain->gridModel()->cellBackColor(current.isValid() ? current.row() : 0,
                                                            current.isValid() ? current.column() : 0);
    fxgMain->setSelectionColors(back, Qt::black);
}

void ListWindow::FormatListGrid()
{
    ListGridModel* model = fxgMain->gridModel();
    model->setDefaultBackColor(colorFromVb(defCellBColor));
    const int t = tableNumber();
    fxgMain->verticalHeader()->setDefaultSectionSize(twipsToPixels(def.RowUnitHeight));
    int column = 0;
    // Non-pair lists carry an extra leading column of 400 twips, then the fixed columns at the
    // table's own widths, then ColUnitWidth. With 2 fixed columns: column 0 at 400, columns 1–2
    // fixed, column 3 onward at unit width.
    if (!info_.pairs)
        fxgMain->setColumnWidth(column++, twipsToPixels(400));
    for (int i = 0; i < def.FixedCols; ++i)
        fxgMain->setColumnWidth(column++, twipsToPixels(fixedColumnWidth(t, i)));
    for (; column < model->columnCount(); ++column)
        fxgMain->setColumnWidth(column, twipsToPixels(def.ColUnitWidth));
    // The formats follow the rows fetched, whatever count the definition holds.
    FormDef fetched = def;
    // Rows is int16_t, so the fetched count is capped at 32767.
    fetched.Rows = int16_t(std::min(model->rowCount(), 32767));
    const auto types = LoadListCellTypes(info_.table, fetched);
    const bool flags = !isSummary();
    // Absent cell types pass an empty vector; summaries get no nationality or level-four flags.
    const std::vector<ListCellFormat> formats =
        listCellFormats(info_, fetched, model->rowCount(), types ? *types : std::vector<uint8_t>(),
                        flags ? nationalityRows_ : std::vector<bool>(), flags ? levelFourRows_ : std::vector<bool>(), defBGColor);
    model->applyFormats(formats);
}

void ListWindow::BindListGrid()
{
    ListGridModel* model = fxgMain->gridModel();
    // a04t10 loads its nationality rows before its data, and hides title label 0 after binding.
    if (info_.table == QLatin1String("a04t10"))
        nationalityRows_ = LoadNationalityRows(info_.table, sheetId());
    const ListGridData data = LoadListRows(info_, sheetId());
    model->setGrid(data, info_.gridColumns(def.Cols));
    if (info_.table == QLatin1String("a04t10")) {
        TitleLabelBack(0)->hide();
        TitleLabelFront(0)->hide();
    }
    // Captions are written after setGrid, which replaces the texts, and formats are applied after
    // the captions.
    writeTotalCaptions();
    FormatListGrid();
    const bool dataRows = hasDataRows();
    // Fixed rows exist only with data rows; a list of total rows alone gets none.
    model->setFixedRows(dataRows ? def.FixedRows : 0);
    fxgMain->setFixedRowsAndCols(dataRows ? def.FixedRows : 0, info_.firstDataColumn(def.FixedCols));
    // The grid takes the keys only where it has a row to act on: a list of
    // total rows alone opens on "Új sor".
    fxgMain->setEnabled(dataRows);
    for (int i : {1, 2})
        if (QPushButton* button = cmdbutton(i))
            button->setEnabled(dataRows);
    fxgMain->setSelectionModeFlex(dataRows ? 1 : 0);
    if (dataRows)
        fxgMain->setSelectionColors(colorFromVb(defFlexHasFocusBColor), highlightText());
    else
        setInvisibleSelection();
    setColumnAlignments();
    ScrollTopLabels();
}

void ListWindow::BindSummaryGrid(const QString& sql)
{
    ListGridModel* model = fxgMain->gridModel();
    const ListGridData data = LoadSummaryRows(summaryRecordSource(sql, def.FixedRows));
    model->setGrid(data, info_.gridColumns(def.Cols));
    // A summary is read-only: the insert, delete and modify buttons are hidden.
    for (int i : {0, 1, 2})
        if (QPushButton* button = cmdbutton(i))
            button->hide();
    writeTotalCaptions();
    FormatListGrid();
    // The export reads exactly what the grid shows, s_id column included.
    GridBuffer.assign(std::size_t(model->rowCount()), std::vector<QString>(std::size_t(model->columnCount())));
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            GridBuffer[std::size_t(r)][std::size_t(c)] = model->text(r, c);
    fxgMain->setFixedRowsAndCols(0, info_.firstDataColumn(def.FixedCols));
    fxgMain->setSelectionModeFlex(0);
    setInvisibleSelection();
    setColumnAlignments();
    ScrollTopLabels();
    // Unlike loadRows, this never clears ListGridReady first.
    ListGridReady = true;
}
