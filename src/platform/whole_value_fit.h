#pragma once

class QFont;
class QLineEdit;

// A box shows its whole value while it has not the focus: when the text is
// wider than the box draws it, the box's font shrinks until it fits, as
// printed boxes fit theirs, and grows back to its own size when the text fits
// again. While the box has the focus the user types at its own font and the
// text scrolls as it comes; leaving the box fits it again. A box the program
// alone fills is never focused, so it always fits. The whole value is always
// the box's tool tip, whoever set it. Fitting a box twice is harmless.
void fitWholeValue(QLineEdit* box);
// The box takes its own font back and shows its text as it comes.
void stopFittingWholeValue(QLineEdit* box);

// Whether the box draws its whole text, without scrolling, in `font`.
bool showsWholeText(const QLineEdit* box, const QFont& font);
