/*
 * Handles the list window's grid and button events: current-cell changes, focus, mouse drags, and
 * the insert, delete, modify, print and close buttons. A delete asks for confirmation and runs the
 * table's delete through commitDelete, which also commits the recalculated totals, check flags and
 * save stamp. RefreshForm then rebuilds the window on a row near the deleted one. Insert and
 * modify open a row editor from the registered factories. The enteringCell_ flag keeps the
 * window's own cell moves from re-entering ListGridEnterCell.
 */
#include "lists/list_window.h"

#include "calc/list_totals.h"
#include "core/bookkeeping.h"
#include "core/globals.h"
#include "engine/panel_window.h"
#include "engine/table_routes.h"
#include "lists/list_delete.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/status.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

QColor highlightText() { return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText); }

// An editor without the control keeps its own design.
template <typename Control>
void setCaption(Control* control, const QString& caption)
{
    if (control)
        control->setText(caption);
}

} // namespace

void ListWindow::ListGridEnterCell()
{
    // The guard stops re-entry while SelectGridRow moves the current cell; calls made while
    // ListGridReady is false, during binding, are skipped.
    if (!ListGridReady || enteringCell_)
        return;
    enteringCell_ = true;
    // Pair lists retitle the delete and modify tooltips for the row entered.
    if (info_.pairs)
        RenameButtonCaptions();
    // Only a data row gets the visible selection; fixed total rows and empty lists get the
    // invisible one.
    if (hasDataRows() && fxgMain->Row() >= def.FixedRows)
        SelectGridRow(fxgMain->Row());
    else
        setInvisibleSelection();
    ScrollTopLabels();
    enteringCell_ = false;
}

void ListWindow::ListGridGotFocus()
{
    if (hasDataRows())
        fxgMain->setSelectionColors(colorFromVb(defFlexHasFocusBColor), highlightText());
    else
        setInvisibleSelection();
}

void ListWindow::ListGridLostFocus()
{
    if (hasDataRows())
        fxgMain->setSelectionColors(colorFromVb(0xD0D0D0), Qt::black);
    else
        setInvisibleSelection();
}

void ListWindow::ListGridMouseMove(Qt::MouseButtons buttons, const QPoint& pos)
{
    // Only a drag with the left button alone moves the current cell, and positions outside the
    // cells are ignored.
    if (buttons != Qt::LeftButton)
        return;
    const int row = fxgMain->rowAt(pos.y());
    const int col = fxgMain->columnAt(pos.x());
    if (row < 0 || col < 0)
        return;
    if (hasDataRows()) {
        // With data rows the drag selects whole rows: row + 1 > FixedRows means a data row, the
        // cell moves to column 0 under the guard, and enter-cell runs once afterwards.
        if (row + 1 > def.FixedRows && row != fxgMain->Row()) {
            enteringCell_ = true;
            fxgMain->setCurrentCell(row, 0);
            enteringCell_ = false;
            ListGridEnterCell();
        }
        return;
    }
    // Without data rows the current cell follows the mouse, but the selection stays invisible.
    if (row != fxgMain->Row() || col != fxgMain->Col()) {
        enteringCell_ = true;
        fxgMain->setCurrentCell(row, col);
        enteringCell_ = false;
        setInvisibleSelection();
    }
}

void ListWindow::ActivateListForm()
{
    FitFormToMDI(*this);
    if (hasDataRows())
        SelectGridRow(fxgMain->Row());
}

void ListWindow::EnableListControls()
{
    const bool enabled = hasDataRows();
    fxgMain->setEnabled(enabled);
    for (int i : {1, 2})
        if (QPushButton* button = cmdbutton(i))
            button->setEnabled(enabled);
}

void ListWindow::RenameButtonCaptions()
{
    if (isSummary())
        return;
    const int row = fxgMain->Row();
    // A row outside the map counts as a single row.
    const bool inPair = row >= 0 && row < int(rowPairMap_.size()) && rowPairMap_[std::size_t(row)].InPair;
    if (QPushButton* button = cmdbutton(1))
        button->setToolTip(inPair ? QStringLiteral("Sorpár törlés") : QStringLiteral("Sor törlés"));
    if (QPushButton* button = cmdbutton(2))
        button->setToolTip(inPair ? QStringLiteral("Sorpár módosítás") : QStringLiteral("Sor módosítás"));
}

void ListWindow::cmdbutton_Click(int index)
{
    // Index 0 inserts, 1 deletes and 2 modifies; the second-last button prints and the last
    // closes, so with 6 buttons index 4 prints and 5 closes. The fixed indices are tested first.
    const int count = cmdbutton.count();
    if (index == 0)
        openRowEditor(false);
    else if (index == 1)
        askAndDelete();
    else if (index == 2)
        openRowEditor(true);
    else if (index == count - 2) {
        if (tableWindowEntries().printTableForm)
            tableWindowEntries().printTableForm(*this);
    } else if (index == count - 1)
        closeWindow();
}

void ListWindow::askAndDelete()
{
    const int row = fxgMain->Row();
    QString question = QStringLiteral("Biztos benne, hogy törli a %1. sort ?").arg(row + 1);
    if (info_.pairs && row < int(rowPairMap_.size()) && rowPairMap_[std::size_t(row)].InPair) {
        const RowPairEntry& entry = rowPairMap_[std::size_t(row)];
        // The pair is named by its two 1-based rows: from the first row of a pair (SorparID equals
        // s_id) these are row+1 and row+2, from the second row they are row and row+1. Row index 6
        // as a second row names rows 6 and 7.
        const int first = entry.SorparID == entry.s_id ? row + 1 : row;
        question = QStringLiteral("Biztos benne, hogy törli a kijelölt sorpárt (%1.,%2.sor) ?").arg(first).arg(first + 1);
    }
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    if (info_.pairs)
        DeleteRow();
    else
        deleteSimpleRow();
}

void ListWindow::deleteSimpleRow()
{
    ShowStatusText(QStringLiteral("Sor törlése folyamatban..."));
    const int row = fxgMain->Row();
    const int rows = gridRowCount();
    // Grid row r holds s_id r+1.
    commitDelete([&] { return DeleteListRecord(info_.table, sheetId(), row + 1); });
    // Stays on the same index unless the deleted row was the last, then moves up one: with 10
    // rows, deleting row 9 selects 8.
    RefreshForm(row + 1 < rows ? row : row - 1);
    ShowStatusText(QString());
}

ListDeleteResult ListWindow::commitDelete(const std::function<ListDeleteResult()>& remove)
{
    // The delete, the total rows it changes and what every save leaves behind
    // (check flags, save stamp) are stored together.
    ListDeleteResult result;
    {
        Transaction transaction;
        result = remove();
        // The chain short-circuits: after a refused step no later step runs and committed stays
        // false, and only a committed delete asks the register to reload.
        result.committed = result.committed && RecalcListTotals(info_.table, sheetId())
            && ClearCheckedFlag(objectName(), Tag()) && RecordSaveStamp() && transaction.commit();
    }
    if (result.committed)
        RequestRegisterReload();
    return result;
}

void ListWindow::DeleteRow()
{
    const int row = fxgMain->Row();
    const int rows = gridRowCount();
    // A row outside the map uses a default entry.
    const RowPairEntry entry = row < int(rowPairMap_.size()) ? rowPairMap_[std::size_t(row)] : RowPairEntry{};
    const bool firstOfUnit = entry.SorparID == entry.s_id;
    ShowStatusText(entry.InPair ? QStringLiteral("Sorpár törlése folyamatban...") : QStringLiteral("Sor törlése folyamatban..."));
    const ListDeleteResult result =
        commitDelete([&] { return DeleteRowPair(info_.table, sheetId(), entry.SorparID, def.FixedRows); });
    const int n = result.deleted;
    int next = row;
    // If nothing was deleted, the row stays. From the first row of a unit the row also stays,
    // unless the unit ended the grid. From the second row of a pair the selection moves to row-1,
    // or to row-2 at the end: with 10 rows and a pair at 8–9 with 9 selected, next is 7.
    if (n > 0) {
        if (firstOfUnit)
            next = row + n < rows ? row : row - 1;
        else
            next = row + 1 < rows ? row - 1 : row - 2;
    }
    RefreshForm(next);
    ShowStatusText(QString());
}

void ListWindow::openRowEditor(bool modify)
{
    const auto factory = rowEditorFactories().find(info_.editorName());
    // A table without a registered factory, or whose factory yields nothing, opens no editor.
    if (factory == rowEditorFactories().end() || !factory->second)
        return;
    ShowStatusText(QStringLiteral("A segédűrlap betöltése folyamatban..."));
    RowEditorBase* editor = factory->second();
    if (!editor) {
        ShowStatusText(QString());
        return;
    }
    frmChild = editor;
    editor->setFrmParent(this);
    // The editor's tag is the list's tag, a semicolon, then the list's object name.
    editor->setTag(Tag() + QLatin1Char(';') + objectName());
    InitPanelFormLayout(*editor);
    editor->setWindowIcon(windowIcon());
    const QString mode = modify ? QStringLiteral("Sor módosítás") : QStringLiteral("Sor felvitel");
    if (info_.pairs) {
        const int row = fxgMain->Row();
        const RowPairEntry entry = row >= 0 && row < int(rowPairMap_.size()) ? rowPairMap_[std::size_t(row)] : RowPairEntry{};
        // The editor receives the current row's SorparID and a row count one past the grid's.
        editor->FlexGrid_Row = entry.SorparID;
        editor->FlexGrid_RowCount = gridRowCount() + 1;
        const QString shown = modify && entry.InPair ? QStringLiteral("Sorpár módosítás") : mode;
        editor->setWindowTitle(info_.table + QStringLiteral(" - ") + shown);
        setCaption(editor->felirat(1), shown);
        setCaption(editor->findChild<QAbstractButton*>(QStringLiteral("optSorpar(0)")), mode);
        setCaption(editor->findChild<QAbstractButton*>(QStringLiteral("optSorpar(1)")),
                   modify ? QStringLiteral("Sorpár módosítás") : QStringLiteral("Sorpár felvitel"));
    } else {
        editor->setWindowTitle(info_.table + QStringLiteral(" - ") + mode);
        if (modify)
            setCaption(editor->felirat(1), mode);
    }
    if (modify)
        setCaption(editor->cmdbutton(0), QStringLiteral("Módosítás"));
    if (info_.editorComboBoxes)
        editor->LoadComboBoxes();
    // Simple lists fill the editor's text boxes before it shows; pair lists load their contents
    // only after showWindow, below.
    if (modify && !info_.pairs)
        editor->LoadTextBoxes();
    // One editor at a time: the list's own insert, delete and modify wait
    // until it closes.
    for (int i : {0, 1, 2})
        if (QPushButton* button = cmdbutton(i))
            button->setEnabled(false);
    frmChildCollection.add(editor);
    editor->showWindow();
    frmChild = nullptr;
    if (info_.pairs) {
        if (modify)
            editor->LoadContents();
        if (auto* results = editor->findChild<QWidget*>(QStringLiteral("fxgResults(0)")))
            results->setFocus();
    }
    ShowStatusText(QString());
}
