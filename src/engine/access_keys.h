#pragma once

// An access key (Alt and the underlined letter) that a child window's one
// control, a button, shares with a menu of the main window's bar presses
// that button, every time; the toolkit would take turns between the two,
// opening the menu at one press and only focusing the button at the next. A
// letter that several controls of one window carry (buttons, labels leading
// to a field, whatever carries an access key), in any window, the toolkit's
// dialogs too, still takes turns among them and presses none. The turns are
// the window's: in a window just opened the first press goes where it goes
// in the first such window, whatever was pressed in others (the toolkit
// keeps one count for the whole program). A menu's access key still opens
// its menu where the window has no control on the letter. Installed once on
// the application, after the filter that presses a button's own key.
void InstallActiveWindowAccessKeys();
