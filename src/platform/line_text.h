#pragma once

#include <QString>

// The text steps that make what the user put into a one-line box what typing
// it would give (see platform/line_entry.h).

// Where a change from `before` to `after` put in its text: [start, end) of
// `after`, never splitting a surrogate pair. A paste over a selection may end
// as the selection did: the caret, where the text behind it is the end of
// `before`, tells where what was put in ends.
struct AddedSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};
AddedSpan addedSpan(const QString& before, const QString& after, int caret = -1);

// The line breaks and tabs that end what a change put in before the caret
// are dropped from `after`, the caret following. True when any were.
bool dropTrailingBreaks(const QString& before, QString& after, int& caret);

// Every tab and line break (CR LF counts as one) becomes a blank, the caret following.
void blankLineBreaks(QString& text, int& caret);

// The number of characters of a text: a surrogate pair counts once.
qsizetype characterCount(QStringView text);

// Cuts what the change put in from its end, whole characters at a time,
// until `after` holds at most `limit` characters. False when even nothing put
// in leaves it longer than that.
bool cutToLimit(const QString& before, QString& after, int& caret, int limit);
