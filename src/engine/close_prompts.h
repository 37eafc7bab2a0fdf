#pragma once

#include "engine/window_kinds.h"
#include "platform/messages.h"

// The close requests of the sheet windows, the list-table windows and the row
// editors. Each answers true when the close is refused; the window passes
// that on as the answer of its own QueryUnload.
bool QueryUnloadSheetForm(SheetWindowBase& sheet);
bool QueryUnloadListForm(ListWindowBase& list);
bool QueryUnloadRowEditor(RowEditorBase& editor);

// A table or list window of a sheet (Tag not "0") hands the focus back to
// its sheet's button for the table as it closes.
void focusSheetTableButton(ChildWindow& table);

// A close's question about the window's unsaved data, with "Igen", "Nem"
// and "Mégse", asked with the window brought forward.
MsgResult askToSave(ChildWindow& window, const QString& question);
