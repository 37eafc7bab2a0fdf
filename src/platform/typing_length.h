#pragma once

class QLineEdit;

// The most characters a user may type into a box. Unlike QLineEdit's own
// maximum length it never cuts a value the program puts there: a sum or a
// stored value longer than the typing length shows whole, and the user may
// still shorten it.
void setTypingLength(QLineEdit* edit, int length);
// The typing length set on the box; 0 when it has none.
int typingLength(const QLineEdit* edit);
