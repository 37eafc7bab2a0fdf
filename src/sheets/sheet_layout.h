#pragma once

class SheetWindow;

// Builds the title pane, the header frames with their boxes and captions, and
// the table buttons of the window's kind, and designs its pages.
void BuildSheetWindow(SheetWindow& window);
