#pragma once

// From now on a window of the program's own that has the X server's keyboard
// (a message box, an input or file dialog, a dialog of the program's) passes
// it on as it closes, before its window goes: to the window under it, that
// is the window it came up over. The window manager focuses the next window
// on its own time, and until then no window of the program's would have the
// keyboard: a key typed right after an answer would be lost. Handed over, it
// reaches the program and takes the typed keys' one path. Installing again
// is harmless.
void passKeyboardOnClose();
