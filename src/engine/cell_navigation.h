#pragma once

class QWidget;
class TableWindow;

// Moves between the enabled cells of an editable table window by arrow keys,
// Home, End and Enter; keyCode becomes 0 when the key is consumed. The cell
// left is checked and recalculated before the focus moves.
void NavigateTableCells(TableWindow& window, int& keyCode);

// Enter as Tab in the sheet windows and row editors: the next text box, combo
// box or button in tab order that can take the focus; no wrap. Nothing moves
// when the focus has already left `keyTarget`, the control the Enter was
// typed in (a choice it committed may have sent the focus on by itself).
void FocusNextControl(QWidget* window, const QWidget* keyTarget);

// Sets the window's scroll bars so that its focused control can be seen.
void ScrollControlIntoView(QWidget* window);
