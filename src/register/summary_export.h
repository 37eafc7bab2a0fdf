#pragma once

#include <QString>

class ChildWindow;

// Writes the table of a summary window to `folder`/<table>.sum: UTF-16LE with
// a byte-order mark, one line per row ending CR LF, every cell followed by a
// TAB. A grid table gives its rows × columns as shown, a list table its grid.
// An existing file is replaced only after the user agrees and the new file is
// complete; a failure is shown and keeps the old file. True when written.
bool ExportSummaryTable(const QString& folder, ChildWindow* window);
