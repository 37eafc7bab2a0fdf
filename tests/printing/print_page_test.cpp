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
    EXPECT_EQ(joinedCaption(QStringLiteral("tanár-&képzés&nappali")), QStringLiteral("tanárképzés nappali"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QStringLiteral("mk")), QStringLiteral("XY-MK"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QString()), QStringLiteral("XY"));
    EXPECT_EQ(facultyShortName(QStringLiteral("xy"), QVariant()), QStringLiteral("XY"));
    EXPECT_EQ(facultyShortName(QString(), QStringLiteral("mk")), QStringLiteral("-MK"));
    EXPECT_THROW(facultyShortName(QVariant(), QVariant()), PrintFailure);
    EXPECT_EQ(cutTo25(QString(25, QLatin1Char('a'))), QString(25, QLatin1Char('a')));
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
        if (!c.border)
            continue;
        EXPECT_TRUE(textFitsFrame(fitted)) << c.text;
        // The text sits clear of the frame line, with the same padding on both sides.
        const QRect area = frameTextArea(fitted);
        EXPECT_GE(area.top(), c.rect.top() + kFrameLineTwips) << c.text;
        EXPECT_LE(area.bottom(), c.rect.bottom() - kFrameLineTwips) << c.text;
        EXPECT_EQ(area.left() - c.rect.left(), c.rect.right() - area.right()) << c.text;
        EXPECT_GE(area.left() - c.rect.left(), kFrameLineTwips) << c.text;
        if (c.shrinks) {
            PrintItem larger = fitted;
            larger.font.pointSize = fitted.font.pointSize / 0.9;
            EXPECT_FALSE(textFitsFrame(larger)) << c.text << ": shrunk further than it needed";
        }
    }
}
