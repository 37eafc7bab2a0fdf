#pragma once

class ListWindowBase;
class RowEditorBase;

// Opens the row editor of a list window (its name and "_seged", made by
// rowEditorFactories()) to insert a row or to modify the selected one, the
// same way for every list window. `sorparId` is the SorparID of the selected
// list row in the pair lists and the selected grid row in the others.
// Answers the shown editor, or null when the list has none.
enum class RowEditorMode { Insert, Modify };
RowEditorBase* OpenRowEditor(ListWindowBase& list, RowEditorMode mode, int sorparId);
