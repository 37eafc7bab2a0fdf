#pragma once

class QFont;
class QLineEdit;

// A box the program fills with a computed value shows the whole value: when
// the text is wider than the box draws it, the box's font shrinks until it
// fits, as printed boxes fit theirs, and grows back to its own size when the
// text fits again. The whole value is always the box's tool tip. Fitting a
// box twice is harmless.
void fitWholeValue(QLineEdit* box);
// The box takes its own font back and shows its text as it comes.
void stopFittingWholeValue(QLineEdit* box);

// Whether the box draws its whole text, without scrolling, in `font`.
bool showsWholeText(const QLineEdit* box, const QFont& font);
