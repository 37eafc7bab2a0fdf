#pragma once

#include <QtGlobal>

class QWindow;

// The window of the program's own that the X server has the keyboard with;
// null where it is none of them or where the program runs on no X server.
// The toolkit learns of it only as it reads the server's focus events.
QWindow* windowWithServerFocus();

// Whether the X server has the keyboard with this window of the program's.
bool hasServerFocus(const QWindow& window);

// The X server's keyboard set on this window of the program's, which must be
// mapped. The request goes out ahead of any the program sends after it.
void giveServerFocusTo(const QWindow& window);

// Whether the X server has the keyboard with another program's window: the
// user went there. False where the keyboard is with no window at all, and
// where the program runs on no X server.
bool keyboardWithAnotherProgram();

// The program's window the X server knows by that id; null where the window
// has gone since (or never was one of the program's).
QWindow* windowOfXId(quint32 id);

