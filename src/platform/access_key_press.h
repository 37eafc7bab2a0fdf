#pragma once

class QAbstractButton;

// What an access key does to its button, done as the key is read: a check
// box or option button takes the focus as the toolkit gives it one, then the
// button is clicked (a check box toggled, an option chosen). The toolkit's
// own press shows the button down and clicks it only a moment later: a key
// typed meanwhile would be read by the window the access key was typed in,
// not by what the button's command brings.
void pressByAccessKey(QAbstractButton& button);

// From now on a button's access key, where only that button has it, presses
// the button so, in every window of the program's. Installing again is
// harmless.
void pressAccessKeysAtOnce();
