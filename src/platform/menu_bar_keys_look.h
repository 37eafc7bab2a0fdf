#pragma once

// The toolkit's own style draws a menu bar title as current only while its
// menu is open. Once Escape has closed the menu, the menu bar still holds the
// keys (arrows move between titles, a second Escape gives them back), and the
// user must see that: its current title stays drawn as current as long as the
// menu bar has the focus. A title the pointer only passes over is drawn as
// before. Installing twice is harmless; call before any window is built.
void installMenuBarKeysLook();
