#pragma once

class QWidget;
class TableWindow;

// Status-line services that name the focused field, editor box or cell with
// its type. Each acts only while the window's active control is an input box.

// Header boxes of the sheet windows: "Mező : a03g02c01 (type)".
void ShowFieldStatus(QWidget* window, bool show);
// Boxes of the row editors: "Mező típusa : type".
void ShowFieldTypeStatus(QWidget* window, bool show);
// Cells of a table window: marks the cell's row and column counters and names
// the cell. `control` is the cell concerned; null means the window's active control.
void HighlightCellHeaders(TableWindow& window, bool show, QWidget* control = nullptr);
