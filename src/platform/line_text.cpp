/*
 * Finds which part of a changed text a change put in, then edits the new text toward one line and
 * moves the caret with each edit. addedSpan compares the old and new texts from both ends.
 * dropTrailingBreaks, blankLineBreaks and cutToLimit then remove or replace code units in the new
 * text without splitting a surrogate pair.
 */
#include "platform/line_text.h"

#include <algorithm>

namespace {

bool isBreak(QChar ch) { return ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t'); }

// Between the two halves of a surrogate pair.
bool splitsPair(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

} // namespace

AddedSpan addedSpan(const QString& before, const QString& after, int caret)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // The tail stops at shorter - head, so head and tail never overlap.
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    AddedSpan span{head, after.size() - tail};
    // A tail that took part of what was put in is given back: with all of "ab" selected and "b"
    // pasted, head 0 and tail 1 give an empty span, and caret 1 makes it [0, 1).
    if (caret > span.end && caret <= after.size() && before.endsWith(QStringView(after).mid(caret)))
        span.end = caret;
    if (span.end > span.start) {
        // An emoji put in before another that shares its first half.
        if (splitsPair(after, span.start))
            --span.start;
        if (splitsPair(after, span.end))
            ++span.end;
    }
    return span;
}

bool dropTrailingBreaks(const QString& before, QString& after, int& caret)
{
    if (caret < 0 || caret > after.size())
        return false;
    // What stands behind the caret is the end of the text from before; the
    // change put in what follows the part both texts begin with.
    const QString behind = after.mid(caret);
    if (!before.endsWith(behind))
        return false;
    const QStringView kept = QStringView(before).left(before.size() - behind.size());
    qsizetype start = 0;
    // Breaks that stood in before ahead of the change stay; only those from start on can go.
    while (start < kept.size() && start < caret && kept.at(start) == after.at(start))
        ++start;
    qsizetype end = caret;
    // "ab" with the caret at 1 and "x\r\n" pasted gives "ax\r\nb", caret 4; end stops at 2,
    // leaving "axb" with caret 2.
    while (end > start && isBreak(after.at(end - 1)))
        --end;
    if (end == caret)
        return false;
    after.remove(end, caret - end);
    caret = int(end);
    return true;
}

void blankLineBreaks(QString& text, int& caret)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isBreak(text.at(i)))
            continue;
        // A caret past the pair moves back with it: "a\r\nb", caret 4, becomes "a b", caret 3.
        if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            text.remove(i + 1, 1);
            if (caret > i + 1)
                --caret;
        }
        text[i] = QLatin1Char(' ');
    }
}

qsizetype characterCount(QStringView text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar ch) { return ch.isLowSurrogate(); });
}

bool cutToLimit(const QString& before, QString& after, int& caret, int limit)
{
    qsizetype excess = characterCount(after) - limit;
    if (excess <= 0)
        return true;
    const AddedSpan span = addedSpan(before, after, caret);
    qsizetype end = span.end;
    while (excess > 0 && end > span.start) {
        // One character per step, a pair cut whole only when both halves lie in the span. With
        // limit 5 and "defg" pasted after "abc", end goes from 7 to 5, leaving "abcde" with caret
        // 5.
        end -= end - 1 > span.start && after.at(end - 1).isLowSurrogate() && after.at(end - 2).isHighSurrogate() ? 2 : 1;
        --excess;
    }
    if (end == span.end)
        return span.end == span.start;
    if (excess > 0)
        return false;
    after.remove(end, span.end - end);
    if (caret >= span.end)
        caret -= int(span.end - end);
    else if (caret > end)
        caret = int(end);
    return true;
}
