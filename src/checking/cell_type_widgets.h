#pragma once

#include <QList>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// The cell types applied to real boxes: look, key filter and check. The box's
// type comes from its Tag (see checking/cell_types.h).

// Sets alignment, back colour, enabled state and maximum length of a box for
// the codes that have a look; leaves the Tag alone. A grid cell shows its
// whole value once the user leaves it (see platform/whole_value_fit.h).
void ApplyCellType(QWidget* box, int code);
void ApplyPrintCellStyle(QLabel* label, int code);

// The character code a key press hands to a box's KeyPress (13 Enter, 8
// Backspace, printable characters); 0 for keys that type nothing.
int keyAsciiOf(const QKeyEvent* event);

// Sets keyAscii to 0 when the box's filter refuses the character: its type,
// or its typing length (see checking/cell_entry_filter.h).
void FilterCellKeyPress(QWidget* box, int& keyAscii);

// What leaving a box does to its text: the blanks at either end go. A box
// already trimmed is left alone, its caret and selection too.
void TrimCellText(QLineEdit* box);

// True when the box's text is acceptable for its type and mandatory flag; may
// tidy the box's text whatever the verdict.
bool ValidateCellText(QWidget* box);

// Types the header boxes of a sheet window ("tbx_a02g02(3)" is looked up as
// "a02g02(3)") and the boxes of a row editor ("f_a04t10_seged" and
// "tbxAdatok(0)" as "a04t10tbxAdatok(0)"). Every box of a row editor shows its
// whole value once the user leaves it; of a sheet's boxes only the computed
// ones do.
void ApplyCellTypesToSheet(const QString& typeTable, const QList<QWidget*>& boxes);
void ApplyCellTypesToRowEditor(const QString& editorName, const QString& typeTable, const QList<QWidget*>& boxes);
