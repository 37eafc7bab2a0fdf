#pragma once

class QLineEdit;
class QString;
class QWidget;

// The box's type judges every way the user puts text into a typed box: keys,
// Ctrl+V, Shift+Insert, the context menu's paste, the X selection's
// middle-button paste and a drop (see platform/line_entry.h, which first makes
// one line of it). The box's type comes from its Tag at each change (see
// checking/cell_types.h); a refused change leaves the box as it was, and a
// refused paste says so. Blanks around a pasted value go where the type
// refuses a blank, as typing the value leaves them out. The program's own
// texts are never filtered: a sum longer than the typing length shows whole,
// and the user may still shorten it.
void filterCellEntry(QLineEdit* edit, int typingLength);
// The typing length of the box's filter; 0 when it has none.
int typingLength(const QLineEdit* edit);

// Whether the user's change of the box's text from `before` to `after` passes
// the box's type and, when it has a filter, its typing length.
bool cellEntryPasses(const QWidget* box, const QString& before, const QString& after);
