#pragma once

class QKeySequence;

// The toolkit takes turns among the shortcuts that share a key with one
// count for the whole program, started again only when another key is
// matched. These two let a caller keep turns of its own: the toolkit's
// started afresh, so that the next shared key goes to the first shortcut
// that has it, and a key matched among the shortcuts of the window with the
// keyboard as that key typed now would be.
void restartShortcutTurns();
void matchShortcutKey(const QKeySequence& key);
