#pragma once

class QDialog;

// Runs a modal dialog of the program's own (a message box, an input box, a
// common dialog) and returns as it returns on the desktop the program was
// made for: once the window it came up over is active again. A window
// manager hands the activation back on its own time; until then the user's
// keys and clicks wait and reach the program after, in the order given, so
// every step after the dialog acts in an active window and the keys typed
// meanwhile land where those steps put the focus. Bounded: a desktop that
// never gives the activation back holds the program only for a while.
int execOwnDialog(QDialog& dialog);
