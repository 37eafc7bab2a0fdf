/*
 * Tests the numeric helpers. roundHalfEven sends ties to the even neighbour and leaves values
 * unchanged when there are no digits to drop. shortestNumberText writes the shortest form with
 * either decimal mark. parseNumber accepts either mark but rejects stray text. formatHungarianDate
 * writes dates in year.month.day. form.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <QDate>

// The written decimal is treated as the tie: 9.995 to two places gives 10.00 and 1.005 gives 1.00,
// the even neighbours, while 2.51 is not a tie and rounds to 3.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    const struct {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {2.51, 0, 3}, {1.005, 2, 1.0}, {9.995, 2, 10.0}, {17500.4, 0, 17500}, {0.5, 0, 0}, {1.5, 0, 2},
        {12.3456, 2, 12.35}, {-0.125, 2, -0.12}, {42, 0, 42},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(RoundHalfEven, NumbersWithoutDigitsToDropStayExactlyAsTheyAre)
{
    const struct {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {0.1 + 0.2, 2, 0.3}, {0.29, 2, 0.29}, {1.15, 2, 1.15}, {-7.01, 2, -7.01}, {1e17, 0, 1e17},
        {4503599627370497.0, 2, 4503599627370497.0}, {12.34, 2, 12.34}, {1.0 / 3.0, 2, 0.33},
    };
    // EXPECT_EQ demands exact equality: 0.1 + 0.2 to two places must equal the literal 0.3, and
    // 2^52 + 1 must pass through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(NumberText, ShortestFormWithEitherMark)
{
    EXPECT_EQ(shortestNumberText(12.5), "12.5");
    EXPECT_EQ(shortestNumberText(3.0), "3");
    EXPECT_EQ(shortestNumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestNumberText(-0.25, QLatin1Char(',')), "-0,25");
    // Large values are written in full digits, without an exponent.
    EXPECT_EQ(shortestNumberText(1e20), "100000000000000000000");
}

TEST(NumberText, ParsesEitherDecimalMarkOnly)
{
    EXPECT_EQ(parseNumber("12,5"), 12.5);
    EXPECT_EQ(parseNumber(" 12.5 "), 12.5);
    EXPECT_EQ(parseNumber("-3"), -3.0);
    // Only one number per text is accepted: inner spaces, repeated marks, trailing letters, and a
    // lone sign or mark all give no value.
    for (const char* bad : {"", "1 2", "1,2,3", "1.2.3", "abc", "12a", "-", ","})
        EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
}

TEST(DateText, HungarianForm)
{
    // Month and day are zero-padded, and the date ends with a dot.
    EXPECT_EQ(formatHungarianDate(QDate(2001, 9, 3)), "2001.09.03.");
}
