#pragma once

class TableWindow;

// The first layout of a freshly built table window: natural size, fitted into
// the main window, panes around the title pane, bars hidden.
void InitTableFormLayout(TableWindow& window);
// The relayout after a size change: size limits, bars, frames, buttons.
void ResizeTableForm(TableWindow& window);
