#include "platform/line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An emoji (U+1F600) as the two UTF-16 units a QString holds it in.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

} // namespace

// A cell copied from a spreadsheet ends with a line break; only the breaks
// and tabs that end what the change put in before the caret are dropped.
TEST(LineText, BreaksEndingWhatAChangeAddsAreDropped)
{
    struct Case {
        const char* before;
        const char* after;
        int caret;
        const char* kept;
        int keptCaret;
    };
    const Case cases[] = {
        {"", "12\n", 3, "12", 2},         {"", "12\r\n", 4, "12", 2},     {"", "12\t", 3, "12", 2},
        {"", "12\t\r\n", 5, "12", 2},     {"", "1\n2", 3, "1\n2", 3},     {"", "\n12", 3, "\n12", 3},
        {"1", "1\n1", 2, "11", 1},        {"1234", "12\n", 3, "12", 2},   {"34", "12\n34", 3, "1234", 2},
        {"12\n", "12\n", 3, "12\n", 3},   {"123", "12", 2, "12", 2},      {"", "\n", 1, "", 0},
    };
    for (const Case& c : cases) {
        QString after = QString::fromUtf8(c.after);
        int caret = c.caret;
        const bool dropped = dropTrailingBreaks(QString::fromUtf8(c.before), after, caret);
        EXPECT_EQ(after.toStdString(), c.kept) << '"' << c.before << "\" to \"" << c.after << '"';
        EXPECT_EQ(caret, c.keptCaret) << '"' << c.before << "\" to \"" << c.after << '"';
        EXPECT_EQ(dropped, std::string(c.after) != c.kept);
    }
}

// A tab or a line break inside one line is a blank; CR LF is one break.
TEST(LineText, BreaksInsideBecomeBlanks)
{
    struct Case {
        const char* text;
        int caret;
        const char* blanked;
        int blankedCaret;
    };
    const Case cases[] = {
        {"Kiss\tAnna", 9, "Kiss Anna", 9},     {"Kiss\nAnna", 9, "Kiss Anna", 9},
        {"Kiss\r\nAnna", 10, "Kiss Anna", 9}, {" Kiss\r\nAnna\r\n", 13, " Kiss Anna ", 11},
        {"a\r\rb", 4, "a  b", 4},             {"1\n2\n3", 2, "1 2 3", 2},
        {"Кирилл; \"é\"", 3, "Кирилл; \"é\"", 3},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int caret = c.caret;
        blankLineBreaks(text, caret);
        EXPECT_EQ(text.toStdString(), c.blanked) << c.text;
        EXPECT_EQ(caret, c.blankedCaret) << c.text;
    }
}

TEST(LineText, APairOfSurrogatesIsOneCharacter)
{
    EXPECT_EQ(characterCount(QString()), 0);
    EXPECT_EQ(characterCount(QStringLiteral("abc")), 3);
    EXPECT_EQ(characterCount(QStringLiteral("a") + kEmoji + kEmoji), 3);
}

// What a change put in is cut from its end, whole characters at a time; what
// the box held before stays, and a change that only removes passes.
TEST(LineText, ALimitCutsWhatWasPutInAtAWholeCharacter)
{
    struct Case {
        QString before;
        QString after;
        int caret;
        int limit;
        bool fits;
        QString cut;
        int cutCaret;
    };
    const QString five = QStringLiteral("abcde");
    const Case cases[] = {
        {QString(), five, 5, 5, true, five, 5},
        {QString(), five + QStringLiteral("fg"), 7, 5, true, five, 5},
        {QStringLiteral("abcd"), QStringLiteral("abcd") + kEmoji, 6, 5, true, QStringLiteral("abcd") + kEmoji, 6},
        {QStringLiteral("abcd"), QStringLiteral("abcdx") + kEmoji, 7, 5, true, QStringLiteral("abcdx"), 5},
        {QStringLiteral("abcd"), QStringLiteral("abcd") + kEmoji + QStringLiteral("x"), 7, 5, true,
         QStringLiteral("abcd") + kEmoji, 6},
        {QStringLiteral("abc"), QStringLiteral("ab") + kEmoji + kEmoji + QStringLiteral("c"), 6, 4, true,
         QStringLiteral("ab") + kEmoji + QStringLiteral("c"), 4},
        {five, five + QStringLiteral("x"), 6, 5, true, five, 5},
        {QStringLiteral("abcdef"), QStringLiteral("abcdefx"), 7, 5, false, QString(), 0},
        // Pasted over the whole text, ending as it did: the caret tells the paste's end.
        {QStringLiteral("abcd") + kEmoji, QStringLiteral("abcde") + kEmoji, 7, 5, true, QStringLiteral("abcde"), 5},
        {QStringLiteral("abcdefg"), QStringLiteral("abcdef"), 6, 5, true, QStringLiteral("abcdef"), 6},
        {QStringLiteral("ab") + kEmoji, QStringLiteral("ab") + kEmoji + kEmoji, 6, 3, true,
         QStringLiteral("ab") + kEmoji, 4},
    };
    for (const Case& c : cases) {
        QString after = c.after;
        int caret = c.caret;
        EXPECT_EQ(cutToLimit(c.before, after, caret, c.limit), c.fits) << c.after.toStdString();
        if (!c.fits)
            continue;
        EXPECT_EQ(after, c.cut) << c.after.toStdString();
        EXPECT_EQ(caret, c.cutCaret) << c.after.toStdString();
    }
}
