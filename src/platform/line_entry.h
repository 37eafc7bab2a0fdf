#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// A one-line box takes what the user puts into it (keys, Ctrl+V,
// Shift+Insert, the context menu, the X selection, a drop) as typing the same
// characters would give it. One filter, a QValidator on the box, does it for
// every route: the line breaks and tabs that end what a change put in go, as
// a spreadsheet's copied cell ends with one; a line break or tab inside
// becomes a blank, as the data file writes one; a box's length limit counts
// characters, a pair of surrogates as the one character it is, and a text
// longer than the box is cut at its limit without splitting a character. The
// program's own texts pass untouched.
void keepOneLine(QLineEdit* edit);

// The box's length limit in characters (0: none); a longer text the box
// holds is cut at it, as a maximum length cuts it.
void limitLineLength(QLineEdit* edit, int characters);
int lineLengthLimit(const QLineEdit* edit);

// The box's own verdict on the user's change from `before` to `after`, after
// the filter has made one line of it: it may tidy `after` (the caret
// following) and refuses the change by answering false.
using LineEntryJudge = std::function<bool(const QString& before, QString& after, int& caret)>;
// `refusedPaste` runs once the refused change is undone, where the change
// came from a paste or a drop, however short: the user is told. A refused
// key is silent.
void judgeLineEntry(QLineEdit* edit, LineEntryJudge judge, std::function<void()> refusedPaste);
