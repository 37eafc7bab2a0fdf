/*
 * Unit-tests the print page model without the program window: cell value formatting, caption and
 * name helpers, and how FitTextsToFrames shrinks framed texts. Each case builds a fresh PrintPage
 * with one item, so no case affects another. Fitting is checked both ways. A text that shrinks
 * must fit afterwards, and a slightly larger size must overflow, which proves it stopped at the
 * largest size that fits. Widths and heights are in twips, and the font is Arial CE throughout.
 */
#include "printing/print_output.h"
#include "printing/print_page.h"

#include <gtest/gtest.h>

TEST(PrintedCellText, EmptyForZeroNullDashAndXElseRoundedWithComma)
{
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(2.456), "2,46"},  {QVariant(3.456), "3,46"},    {QVariant(12), "12"},
        {QVariant(0), ""},          {QVariant(0.001), ""},        {QVariant(), ""},
        {QVariant(QStringLiteral("-")), ""}, {QVariant(QStringLiteral("x")), ""},
        {QVariant(QStringLiteral("Kollégium")), "Kollégium"}, {QVariant(QStringLiteral("2.5")), "2,5"},
        {QVariant(-1.005), "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printedCellText(c.value), QString::fromUtf8(c.text)) << c.value.toString().toStdString();
}

TEST(PrintTexts, CaptionsShortNamesAndCuts)
{
    // A -& marks a hyphenated break that joins with no gap, while a bare & becomes a blank.
    EXPECT_EQ(joinedCaption(QStringLiteral("tanár-&képzés&nappali")), QStringLiteral("tanárképzés nappali"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QStringLiteral("mk")), QStringLiteral("XY-MK"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QString()), QStringLiteral("XY"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QVariant()), QStringLiteral("XY"));
    EXPECT_EQ(facultyShortName(QString(), QStringLiteral("mk")), QStringLiteral("-MK"));
    // Only when both parts are null does it throw, and an empty QString first part still gives
    // -MK.
    EXPECT_THROW(facultyShortName(QVariant(), QVariant()), PrintFailure);
    EXPECT_EQ(cutTo25(QString(25, QLatin1Char('a'))), QString(25, QLatin1Char('a')));
    // The input is 5 + 30 = 35 characters, so it keeps the first 25 (the prefix plus 20 b's) and
    // appends three dots. Exactly 25 characters stay untouched.
    EXPECT_EQ(cutTo25(QStringLiteral("(12) ") + QString(30, QLatin1Char('b'))),
              QStringLiteral("(12) ") + QString(20, QLatin1Char('b')) + QStringLiteral("..."));
}

TEST(FramedTexts, OnlyABoxWhoseTextOverflowsShrinksAndOnlyUntilItFits)
{
    const PrintFont font{QStringLiteral("Arial CE"), 8, true};
    const struct {
        const char* text;
        QRect rect;
        bool border;
        bool wrap;
        bool shrinks;
    } cases[] = {
        {"-761279", QRect(0, 0, 600, 300), true, false, true},
        {"3870908", QRect(0, 0, 600, 300), true, false, true},
        {"12", QRect(0, 0, 600, 300), true, false, false},
        {"Űrlap hiba 3: az összeg nem egyezik", QRect(0, 0, 1500, 300), true, true, true},
        {"Űrmösi Éva", QRect(0, 0, 4000, 300), true, true, false},
        {"-761279", QRect(0, 0, 100, 100), false, false, false},
    };
    for (const auto& c : cases) {
        PrintPage page;
        PrintItem& item = page.add({QStringLiteral("m01(0)"), c.rect, QString::fromUtf8(c.text), font, PrintAlign::Right, c.border});
        item.wrap = c.wrap;
        FitTextsToFrames(page);
        const PrintItem& fitted = page.items[0];
        EXPECT_EQ(fitted.font.pointSize < font.pointSize, c.shrinks) << c.text;
        // Padding and fit rules apply only to framed items.
        if (!c.border)
            continue;
        EXPECT_TRUE(textFitsFrame(fitted)) << c.text;
        // The text sits clear of the frame line, with the same padding on both sides.
        const QRect area = frameTextArea(fitted);
        EXPECT_GE(area.top(), c.rect.top() + kFrameLineTwips) << c.text;
        EXPECT_LE(area.bottom(), c.rect.bottom() - kFrameLineTwips) << c.text;
        // Equal padding on the left and right means the text area is centred horizontally in the
        // frame.
        EXPECT_EQ(area.left() - c.rect.left(), c.rect.right() - area.right()) << c.text;
        EXPECT_GE(area.left() - c.rect.left(), kFrameLineTwips) << c.text;
        if (c.shrinks) {
            PrintItem larger = fitted;
            // Dividing by 0.9 gives a size about 11% larger, which must overflow again.
            larger.font.pointSize = fitted.font.pointSize / 0.9;
            EXPECT_FALSE(textFitsFrame(larger)) << c.text << ": shrunk further than it needed";
        }
    }
}

// A framed text needs the room of its own glyphs: figures keep their row
// captions' size in short rows, accented capitals and descenders take their
// height where the row has it, and only what does not fit shrinks, to the
// largest size that fits.
TEST(FramedTexts, FitByTheirOwnGlyphs)
{
    const struct {
        const char* text;
        QSize frame;
        double size;
        bool keeps;
    } cases[] = {
        {"9999", QSize(856, 150), 6, true},        // a short row of a wide table
        {"999999", QSize(960, 165), 6, true},
        {"-87654321", QSize(960, 255), 6.55, true},
        {"9999", QSize(1000, 110), 6, false},      // too low even for figures
        {"ŐÉ", QSize(1000, 130), 6, false},        // figures fit here, accents not
        {"9999", QSize(1000, 130), 6, true},
        {"-87654321", QSize(600, 255), 6.55, false}, // too narrow
    };
    for (const auto& c : cases) {
        PrintPage page;
        page.add({QStringLiteral("m01(0)"), QRect(QPoint(0, 0), c.frame), QString::fromUtf8(c.text),
                  PrintFont{QStringLiteral("Arial CE"), c.size, true}, PrintAlign::Right, true});
        FitTextsToFrames(page);
        const PrintItem& fitted = page.items[0];
        EXPECT_EQ(fitted.font.pointSize == c.size, c.keeps) << c.text << " in " << c.frame.width() << 'x' << c.frame.height()
                                                           << ": " << fitted.font.pointSize;
        EXPECT_TRUE(textFitsFrame(fitted)) << c.text;
        PrintItem larger = fitted;
        // Three percent larger is a much tighter test of "largest size that fits" than the 0.9
        // step above.
        larger.font.pointSize = fitted.font.pointSize * 1.03;
        if (!c.keeps) {
            EXPECT_FALSE(textFitsFrame(larger)) << c.text << ": shrunk further than it needed";
        }
    }
    const PrintFont font{QStringLiteral("Arial CE"), 6, true};
    // Accented capitals need more height than figures at the same size, which is why ŐÉ shrinks in
    // a 130-twip row where 9999 keeps its size.
    EXPECT_LT(framedTextNeed(QStringLiteral("9999"), font, 1000, false).height(),
              framedTextNeed(QStringLiteral("ŐÉ"), font, 1000, false).height());
}

// A wrapping framed text breaks after a blank or a period, never inside a word.
TEST(FramedTexts, WrapAfterBlanksAndPeriodsOnly)
{
    const PrintFont font{QStringLiteral("Arial CE"), 6, true};
    // word is the wider of the two pieces, so a room of word + 1 holds either piece alone but not
    // both together.
    const double word = std::max(framedTextNeed(QStringLiteral("szakir."), font, 10000, false).width(),
                                 framedTextNeed(QStringLiteral("másod."), font, 10000, false).width());
    const QSizeF one = framedTextNeed(QStringLiteral("másod.szakir."), font, 10000, true);
    const QSizeF two = framedTextNeed(QStringLiteral("másod.szakir."), font, int(word) + 1, true);
    EXPECT_LE(two.width(), word + 1);
    // A height above 1.5 lines proves the text broke after the period of másod.
    EXPECT_GT(two.height(), one.height() * 1.5);
    // A word wider than the room stays whole and so does not fit.
    EXPECT_GT(framedTextNeed(QStringLiteral("másod."), font, int(word / 2), true).width(), word / 2);
}
