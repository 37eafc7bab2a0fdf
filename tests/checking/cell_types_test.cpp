/*
 * Checks the cell-level input rules, which are keyed by an integer type code. checkCellText judges
 * a whole cell and may rewrite its text in place. cellKeyPasses filters one typed key against the
 * current text. cellEntryPasses judges an edit by comparing the text before and after it against a
 * maximum length. The tag helpers pack a mandatory flag, a type name and a code into one
 * semicolon-separated string and read them back, and the look and print-style lookups return
 * optional settings per code. Every test passes the decimal separator explicitly, except the last,
 * which reads the global one set by DetectDecimalSeparator.
 */
#include "checking/cell_types.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// One whole-cell case. ok is the expected verdict, and tidied is the text expected after the call,
// because checkCellText rewrites its argument in place.
struct CheckCase {
    int code;
    bool mandatory;
    const char* text;
    bool ok;
    const char* tidied;
};

class CellCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CellCheck, VerdictAndTidiedText)
{
    const CheckCase& c = GetParam();
    QString text = QString::fromUtf8(c.text);
    // text is an lvalue so the function can tidy it, and the verdict and the rewrite are checked
    // separately. For example, code 8 turns 007 into 7 and passes.
    EXPECT_EQ(checkCellText(c.code, c.mandatory, text, QStringLiteral(",")), c.ok) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.tidied)) << c.text;
}

// Most failing cases keep their text as given. Two do not: the mandatory code 0 cell 0 is emptied,
// and code 5 pads and cuts ,12345 to 0,123. Empty text passes when the cell is not mandatory, and
// for codes 1, 2, 7 and 9 it passes even when mandatory.
INSTANTIATE_TEST_SUITE_P(
    Types, CellCheck,
    ::testing::Values(
        CheckCase{8, false, "007", true, "7"}, CheckCase{8, false, "000", true, ""}, CheckCase{0, true, "0", false, ""},
        CheckCase{8, false, " 12", false, " 12"}, CheckCase{8, false, "12a", false, "12a"}, CheckCase{8, false, "-3", false, "-3"},
        CheckCase{12, false, "abc", false, "abc"}, CheckCase{11, true, "", false, ""},
        CheckCase{5, false, "12,", true, "12"}, CheckCase{5, false, ",5", true, "0,5"}, CheckCase{5, false, ",12345", false, "0,123"},
        CheckCase{5, false, "1,234", false, "1,234"}, CheckCase{5, false, "1,2,3", false, "1,2,3"}, CheckCase{5, false, "-1", false, "-1"},
        CheckCase{5, false, "12, ", false, "12, "}, CheckCase{5, false, "1.5", false, "1.5"}, CheckCase{5, true, "", false, ""},
        CheckCase{6, false, "2001", true, "2001"}, CheckCase{6, false, "0999", false, "0999"}, CheckCase{6, false, "201", false, "201"},
        CheckCase{6, false, "20a1", false, "20a1"}, CheckCase{6, false, "", true, ""}, CheckCase{6, true, "", false, ""},
        CheckCase{4, false, "(06-1) 123-4567", true, "(06-1) 123-4567"}, CheckCase{4, false, "06/30 123 4567", true, "06/30 123 4567"},
        CheckCase{4, false, "06-1)", false, "06-1)"}, CheckCase{4, false, "1(2", false, "1(2"}, CheckCase{4, false, "06 x", false, "06 x"},
        CheckCase{4, true, "", false, ""}, CheckCase{3, true, "   ", false, "   "}, CheckCase{3, false, "", true, ""},
        CheckCase{1, true, "", true, ""}, CheckCase{2, true, "", true, ""}, CheckCase{7, true, "", true, ""},
        CheckCase{9, true, "", true, ""}));

// The separator argument decides which character counts. With a point, 1.5 passes and 1,5 fails,
// and a typed comma is refused even on empty text.
TEST(CellCheck, PointSeparatorTakesPointNotComma)
{
    QString point = QStringLiteral("1.5");
    QString comma = QStringLiteral("1,5");
    EXPECT_TRUE(checkCellText(5, false, point, QStringLiteral(".")));
    EXPECT_FALSE(checkCellText(5, false, comma, QStringLiteral(".")));
    EXPECT_FALSE(cellKeyPasses(5, ',', QString(), QStringLiteral(".")));
}

TEST(CellKeys, FilterByType)
{
    struct Case {
        int code;
        int key;
        const char* text;
        bool passes;
    };
    // Keys are ints so that control keys fit: 8 and 13 pass for code 0, and an unknown code such
    // as 99 lets any key through. Code 5 refuses a second comma once the text already holds one.
    const Case cases[] = {
        {0, '5', "", true},   {0, 'a', "", false}, {8, '-', "", false}, {6, '1', "", true},  {11, ' ', "", false},
        {4, '(', "", true},   {4, ' ', "", true},  {4, 'x', "", false}, {5, ',', "12", true}, {5, ',', "1,2", false},
        {5, ',', "", true},   {5, 'e', "", false}, {12, 'q', "", true}, {3, 'q', "", true},  {1, 'q', "", true},
        {0, 8, "", true},     {0, 13, "", true},   {99, 'z', "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellKeyPasses(c.code, c.key, QString::fromUtf8(c.text), QStringLiteral(",")), c.passes)
            << "code " << c.code << " key " << c.key;
}

// A change is judged by what it adds, wherever it adds it: as typed keys,
// to the length of the text it makes.
TEST(CellEntries, WhatAChangeAddsPassesAsTypedKeysWould)
{
    // length is the maximum length. The cases with length 0 pass non-empty text, so 0 sets no cap
    // there.
    struct Case {
        int code;
        const char* before;
        const char* after;
        int length;
        bool passes;
    };
    // Shortening passes even when the text is past the cap (12000 to 1200 at 4). Changing a text
    // already over the cap fails when the change adds a character (12000 to 12009).
    const Case cases[] = {
        {8, "", "123456", 6, true},     {8, "", "1234567", 6, false},  {8, "12", "12a4", 6, false},
        {8, "", "abc-5", 6, false},     {8, "45", "4", 6, true},       {8, "12000", "1200", 4, true},
        {0, "12000", "12009", 4, false}, {0, "1234", "1234", 4, true}, {0, "1234", "12", 4, true},
        {0, "12", "192", 4, true},      {6, "", "2001", 4, true},       {6, "", "20a1", 4, false},
        {4, "", "(06-1) 123/4", 0, true}, {4, "06", "06 x", 0, false},  {5, "", "12,5", 7, true},
        {5, "1,2", "1,2,5", 7, false},  {5, "", "1,2,3", 7, false},     {5, "1,2", "12", 7, true},
        {5, "12", "1,2", 7, true},      {12, "", "ab1", 5, true},       {12, "", "abcdef", 5, false},
        {3, "", "Nagy\tFerenc", 0, true}, {8, "", "12\n", 6, false},    {3, "", "bármi szöveg!", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellEntryPasses(c.code, QString::fromUtf8(c.before), QString::fromUtf8(c.after), c.length,
                                  QStringLiteral(",")),
                  c.passes)
            << "code " << c.code << ": \"" << c.before << "\" to \"" << c.after << '"';
}

// makeTag writes the mandatory flag as -1, and parseTag reads 0 as not mandatory. An empty name
// between the semicolons still yields the code.
TEST(CellTags, RoundTrip)
{
    EXPECT_EQ(makeTag(true, QStringLiteral("Tizedes szám"), 5), QStringLiteral("-1;Tizedes szám;5"));
    const TagParts parts = parseTag(QStringLiteral("0;Nem kitöltendő;2"));
    EXPECT_FALSE(parts.mandatory);
    EXPECT_EQ(parts.typeName, QStringLiteral("Nem kitöltendő"));
    EXPECT_EQ(parts.code, 2);
    EXPECT_TRUE(parseTag(QStringLiteral("-1;x;3")).mandatory);
    EXPECT_EQ(parseTag(QStringLiteral("0;;7")).code, 7);
}

// cellLookFor gives no look for 9, 10 or an unknown code. The fields of printCellStyleFor's result
// are optional, so code 12 has no alignment.
TEST(CellLooks, CodesWithoutLookAndPrintStyles)
{
    EXPECT_FALSE(cellLookFor(9).has_value());
    EXPECT_FALSE(cellLookFor(10).has_value());
    EXPECT_FALSE(cellLookFor(42).has_value());
    // The maximum lengths 4 and 7 match the lengths used for codes 0 and 5 in the entry cases
    // above.
    EXPECT_EQ(cellLookFor(0)->maxLength, 4);
    EXPECT_EQ(cellLookFor(5)->maxLength, 7);
    EXPECT_FALSE(cellLookFor(7)->enabled);
    EXPECT_FALSE(printCellStyleFor(12).align.has_value());
    EXPECT_EQ(*printCellStyleFor(2).backColor, 0xC0C0C0);
    EXPECT_EQ(*printCellStyleFor(2).align, CellAlign::Centre);
}

TEST(DecimalSeparator, IsTheHungarianComma)
{
    // The global is preset to a point first, so the test shows that DetectDecimalSeparator
    // overwrites it.
    DecimalSeparator = QStringLiteral(".");
    DetectDecimalSeparator();
    EXPECT_EQ(DecimalSeparator, QStringLiteral(","));
}

} // namespace
