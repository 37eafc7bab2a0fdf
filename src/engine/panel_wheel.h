#pragma once

// The mouse wheel of a panel window scrolls the window itself, wherever the
// pointer rests on it: over a text box, a label or a pane, and over a closed
// choice list too, whose choice it never changes and which it never gives the
// focus (a user scrolling a sheet must not change a unit or a flag by
// accident). A control that scrolls by itself (a grid, a tree, an open list)
// keeps the wheel until it reaches its end. One filter on the application
// serves every panel window; the first panel window installs it.
void installPanelWheelScrolling();
