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
