#pragma once

// An access key (Alt and the underlined letter) that a control of the window
// the user works in shares with a menu of the main window's bar presses that
// control, every time; the toolkit would take turns between the two, opening
// the menu at one press and only focusing the control at the next. A menu's
// access key still opens its menu where the window has no control on the
// letter. Installed once on the application.
void InstallActiveWindowAccessKeys();
