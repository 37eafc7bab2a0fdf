#pragma once

// The mouse wheel of a window that scrolls (a sheet, a row editor, a grid
// table, a list) moves the window's own scroll bar wherever the pointer rests
// on it: over a text box or a cell, a label or a heading, a pane, and over a
// closed choice list too, whose choice it never changes and which it never
// gives the focus (a user scrolling must not change a value, a unit or a flag
// by accident). A control that scrolls by itself (a grid, a tree, an open
// list) keeps the wheel until it reaches its end. One filter on the
// application serves every window; the first child window installs it.
void installWindowWheelScrolling();
