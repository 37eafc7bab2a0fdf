/*
 * Handles the table window's events: key codes mapped to the vbkey set, cell focus and validation,
 * the button row, resize and the close query. Most handlers do nothing, or swallow the key, when
 * def.ReadOnly is set. Key handlers take the code by reference, and setting it to 0 swallows the
 * key. The enabled state of the save button serves as the modified flag. MarkTableModified and
 * MarkTableSaved set it, and TableForm_QueryUnload reads it to decide whether to ask about saving.
 * lastCell, kept by TableCell_GotFocus, is where the focus goes back after a save.
 */
#include "checking/cell_type_widgets.h"
#include "engine/cell_moves.h"
#include "engine/cell_navigation.h"
#include "engine/cell_status.h"
#include "engine/child_registry.h"
#include "engine/close_prompts.h"
#include "engine/table_layout.h"
#include "engine/table_routes.h"
#include "engine/table_window.h"
#include "platform/messages.h"


int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbkey::Enter;
    case Qt::Key_Escape: return vbkey::Escape;
    case Qt::Key_End: return vbkey::End;
    case Qt::Key_Home: return vbkey::Home;
    case Qt::Key_Left: return vbkey::Left;
    case Qt::Key_Up: return vbkey::Up;
    case Qt::Key_Right: return vbkey::Right;
    case Qt::Key_Down: return vbkey::Down;
    case Qt::Key_Delete: return vbkey::Delete;
    case Qt::Key_Insert: return vbkey::Insert;
    case Qt::Key_PageUp: return vbkey::PageUp;
    case Qt::Key_PageDown: return vbkey::PageDown;
    case Qt::Key_Backspace: return vbkey::Backspace;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return vbkey::F1 + (qtKey - Qt::Key_F1);
    return 0;
}

void TableForm_KeyDown(TableWindow& window, int& keyCode)
{
    switch (keyCode) {
    case vbkey::Escape:
        keyCode = 0;
        window.closeWindow();
        return;
    case vbkey::Up:
    case vbkey::Down:
    case vbkey::Left:
    case vbkey::Right:
    case vbkey::Home:
    case vbkey::End:
        // Movement keys are swallowed when the table is read-only or no cell has the focus.
        if (!window.def.ReadOnly && window.activeCell())
            NavigateTableCells(window, keyCode);
        else
            keyCode = 0;
        return;
    case vbkey::Enter:
        // On a read-only table Enter passes on unchanged.
        if (!window.def.ReadOnly)
            NavigateTableCells(window, keyCode);
        return;
    default: return;
    }
}

void RecalculateCell(TableWindow& window, QLineEdit* cell)
{
    // A null cell means the one with the focus; nothing happens without hooks or without a cell.
    QLineEdit* target = cell ? cell : window.activeCell();
    if (window.hooks && target)
        window.hooks->recalculateCell(window, target);
}

void TableCell_GotFocus(TableWindow& window)
{
    QLineEdit* cell = window.activeCell();
    if (!cell || window.def.ReadOnly)
        return;
    // Remembered as the cell focusCellAfterSave goes back to.
    window.lastCell = cell;
    if (!cell->text().isEmpty())
        cell->selectAll();
    HighlightCellHeaders(window, true);
    ScrollControlIntoView(&window);
}

// Selecting the text again would throw away what is being typed into it;
// the headings and the status line show the cell again, whatever cleared
// them while the window was in the background (a click on a button of it).
void TableCell_FocusReturned(TableWindow& window)
{
    if (window.activeCell() && !window.def.ReadOnly)
        HighlightCellHeaders(window, true);
}

bool TableCell_Settle(TableWindow& window, QLineEdit* cell)
{
    if (window.def.ReadOnly || !cell)
        return true;
    // Recalculation runs even when validation rejects the text; the answer is the validation
    // result. Read-only windows and null cells count as accepted.
    TrimCellText(cell);
    const bool accepted = ValidateCellText(cell);
    RecalculateCell(window, cell);
    return accepted;
}

void TableCell_Validate(TableWindow& window, QLineEdit* cell)
{
    if (window.def.ReadOnly || !cell)
        return;
    TableCell_Settle(window, cell);
    // The result is not used here; the headings of this cell are cleared as it loses the focus.
    HighlightCellHeaders(window, false, cell);
}

void TableCell_Click(TableWindow& window)
{
    if (!window.def.ReadOnly)
        ScrollControlIntoView(&window);
}

void TableCell_KeyDown(TableWindow& window, int& keyCode)
{
    QLineEdit* cell = window.activeCell();
    if (keyCode == vbkey::F2 && !window.def.ReadOnly && cell)
        cell->setCursorPosition(cell->selectedText().size());
    if (keyCode == vbkey::Delete && !window.def.ReadOnly)
        MarkTableModified(window);
    switch (keyCode) {
    case vbkey::Down:
    case vbkey::Up:
    case vbkey::Left:
    case vbkey::Right:
    case vbkey::Enter:
    case vbkey::Delete:
    case vbkey::Home:
    case vbkey::End: return;
    // Only movement keys, Enter and Delete keep their code; F2 and every other key are swallowed
    // after handling.
    default: keyCode = 0;
    }
}

void TableCell_KeyPress(TableWindow& window, int& keyAscii)
{
    QLineEdit* cell = window.activeCell();
    if (window.def.ReadOnly || !cell)
        return;
    FilterCellKeyPress(cell, keyAscii);
    // The filter may zero the key; any kept character other than Enter counts as a change.
    if (keyAscii != 0 && keyAscii != vbkey::Enter)
        MarkTableModified(window);
}

void MarkTableModified(TableWindow& window)
{
    if (window.def.ReadOnly)
        return;
    // An enabled save button marks unsaved changes, and printing is disabled until they are saved.
    if (QPushButton* save = window.cmdbutton.at(0))
        save->setEnabled(true);
    if (QPushButton* print = window.cmdbutton.at(2))
        print->setEnabled(false);
}

void MarkTableSaved(TableWindow& window)
{
    if (window.def.ReadOnly)
        return;
    if (QPushButton* save = window.cmdbutton.at(0))
        save->setEnabled(false);
    if (QPushButton* print = window.cmdbutton.at(2))
        print->setEnabled(true);
}

namespace {

// The save disables its own button, which would pass the focus on to Clear.
void focusCellAfterSave(TableWindow& window)
{
    QLineEdit* cell = window.lastCell;
    // A cell that is disabled or hidden within the window gives way to the first box.
    if (cell && cell->isEnabled() && cell->isVisibleTo(&window))
        window.focusControl(cell);
    else
        window.focusFirstBox();
}

} // namespace

void cmdButton_Click(TableWindow& window, int index)
{
    const auto print = [&window] {
        if (tableWindowEntries().printTableForm)
            tableWindowEntries().printTableForm(window);
    };
    // The last button always closes, but an earlier branch wins when indices meet. With three
    // buttons on an editable table, index 2 prints rather than closes.
    const int last = window.cmdbutton.count() - 1;
    // Computed tables have load, print and close. Editable ones have save, clear, print and close.
    if (window.computed) {
        if (index == 0 && window.hooks)
            window.hooks->loadTableFormData(window);
        else if (index == 1)
            print();
        else if (index == last)
            window.closeWindow();
        return;
    }
    if (index == 0) {
        // The focus returns to a cell only when both the check and the save succeed.
        if (window.hooks && window.hooks->validateTableCells(window) && window.hooks->saveTableFormData(window, true, true))
            focusCellAfterSave(window);
    } else if (index == 1) {
        if (window.hooks)
            window.hooks->clearTableForm(window);
    } else if (index == 2) {
        print();
    } else if (index == last) {
        window.closeWindow();
    }
}

void TableForm_Resize(TableWindow& window)
{
    ResizeTableForm(window);
    // A minimised window, and one being restored, is hidden while its frame
    // changes size; the cell its focus passed through on the way is no
    // current cell.
    if (!window.def.ReadOnly && window.isVisible()) {
        ScrollControlIntoView(&window);
        HighlightCellHeaders(window, true);
    }
}

bool TableForm_QueryUnload(TableWindow& window)
{
    // The answer true keeps the window open: a child form that refuses to close stops the close
    // first.
    if (UnloadChildForms(window))
        return true;
    QPushButton* save = window.cmdbutton.at(0);
    if (!window.def.ReadOnly && save && save->isEnabled()) {
        const MsgResult answer =
            askToSave(window, QStringLiteral("A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?"));
        // Cancel keeps the window open, Yes requires a successful check and save, and No closes
        // without saving.
        if (answer == MsgResult::Cancel)
            return true;
        if (answer == MsgResult::Yes) {
            // Without a grid engine attached nothing can be saved, so the
            // window stays open rather than losing the changes.
            if (!window.hooks || !window.hooks->validateTableCells(window)
                || !window.hooks->saveTableFormData(window, true, false))
                return true;
        }
    }
    // Only a close that goes ahead clears the child collection, focuses the sheet's table button
    // and detaches the window.
    ClearChildCollection(window);
    focusSheetTableButton(window);
    window.removeFromParent();
    return false;
}
