#pragma once

class QDialog;

// Typed keys take one path. Each is read in the order typed, composed by the
// input method and judged for Alt as it is read, and goes to the control
// that has the keyboard then:
// - a character the input method composed (a dead key and its letter, a
//   compose sequence) lands after the keys typed before it that still wait
//   in the toolkit's queue, as they do while the program is busy, in the
//   control those keys leave the focus in;
// - while one of the program's own dialogs decides where the keys go (see
//   KeysForDialog), a key waits as the window system gave it, and is read
//   again, input method and all, once they may go on;
// - a key the X server gave a window of the program's that has gone since
//   (a dialog the key before it answered) goes to the window with the
//   keyboard now.
// Installing again is harmless.
void keepTypingInOrder();

// While it lives, the program's own dialog decides where the keys typed go.
// A key typed while the dialog is coming up (shown, not yet the active
// window: the keyboard is still with the window under it, which the dialog
// blocks) waits for the dialog and reaches it once it is active. From the
// dialog's answer on, the keys typed with the answer or after it wait until
// the steps after the dialog have run: they reach the window and control
// those steps leave the keyboard in, or the next dialog they show.
class KeysForDialog {
public:
    explicit KeysForDialog(QDialog& dialog);
    ~KeysForDialog();
    KeysForDialog(const KeysForDialog&) = delete;
    KeysForDialog& operator=(const KeysForDialog&) = delete;
};
