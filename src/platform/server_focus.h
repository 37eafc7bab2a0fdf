#pragma once

#include <QtGlobal>

class QWindow;

// The window of the program's own that the X server has the keyboard with;
// null where it is none of them or where the program runs on no X server.
// The toolkit can lose an activation: a window the window manager focuses
// while a modal dialog still blocks it hands the focus on to the dialog,
// and once the dialog is gone no activation reaches the window, though it
// has the keyboard.
QWindow* windowWithServerFocus();

// Whether the X server has the keyboard with this window of the program's.
bool hasServerFocus(const QWindow& window);

// The X server's keyboard set on this window of the program's, which must be
// mapped. The request goes out ahead of any the program sends after it.
void giveServerFocusTo(const QWindow& window);

// The program's window the X server knows by that id; null where the window
// has gone since (or never was one of the program's).
QWindow* windowOfXId(quint32 id);

// Where the toolkit has no active window while the X server has the
// keyboard with one of the program's windows, that window is made active,
// as the activation the toolkit lost would have.
void catchUpLostActivation();

// From now on, each time the toolkit is left with no active window, it
// catches up a lost activation a moment later. Installing again is harmless.
void keepActivationInStep();
