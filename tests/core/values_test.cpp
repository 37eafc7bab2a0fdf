/*
 * Tests the value helpers. SqlLiteral output is checked first as literal text, then by inserting
 * it into a temporary table on a real connection and reading it back. The tests also cover ZeroPad
 * and the null-to-empty and null-to-zero converters, including trimming, decimal commas and tie
 * rounding.
 */
#include "core/values.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

TEST(SqlLiteral, RendersLiterals)
{
    // The rules the cases fix: null and empty text give null, and a decimal comma becomes a dot.
    // Numeric text is unquoted after trimming (" 12 " becomes 12), but leading zeros keep it
    // quoted text. Other text is quoted with embedded quotes doubled. With booleanText, "true "
    // and "FALSE" give '1' and '0'. A real bool gives True.
    const struct {
        QVariant value;
        bool booleanText;
        const char* expected;
    } cases[] = {
        {QVariant(), false, "null"},
        {QString(""), false, "null"},
        {QString("12,5"), false, "12.5"},
        {QString("12.5"), false, "12.5"},
        {QString("a b"), false, "'a b'"},
        {QString("O'Brien"), false, "'O''Brien'"},
        {QString("true "), true, "'1'"},
        {QString("FALSE"), true, "'0'"},
        {true, false, "True"},
        {12.5, false, "12.5"},
        {QString("0012"), false, "'0012'"},
        {QString(" 12 "), false, "12"},
        {QString("x"), false, "'x'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlLiteral(c.value, c.booleanText), QString(c.expected)) << c.value.toString().toStdString();
}

TEST(SqlLiteral, ReadsBackThroughARealStatement)
{
    ProgramFolder folder;
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    setMessages(&messages);
    // RefSharedConnection(true) is paired with the RefSharedConnection(false) at the end of the
    // test.
    ASSERT_TRUE(RefSharedConnection(true)); // the temporary table lives as long as the connection
    ASSERT_TRUE(sql::exec("create temp table t (txt VARCHAR(20), num REAL)").ok);
    // The REAL column converts numeric text through SQLite's type affinity, so '0012' reads back
    // as 12 there and as '0012' in txt. Text that is not numeric, such as "a b", stays text in
    // both columns.
    const struct {
        QVariant value;
        bool booleanText;
        QVariant text;
        QVariant number;
    } cases[] = {
        {QVariant(), false, QVariant(), QVariant()},
        {QString(""), false, QVariant(), QVariant()},
        {QString("12,5"), false, QString("12.5"), 12.5},
        {QString("12.5"), false, QString("12.5"), 12.5},
        {QString("a b"), false, QString("a b"), QString("a b")},
        {QString("O'Brien"), false, QString("O'Brien"), QString("O'Brien")},
        {QString("true "), true, QString("1"), 1.0},
        {QString("0012"), false, QString("0012"), 12.0},
    };
    for (const auto& c : cases) {
        const QString literal = SqlLiteral(c.value, c.booleanText);
        // The table is emptied each time so the select returns the current case's row only.
        ASSERT_TRUE(sql::exec("delete from t").ok);
        ASSERT_TRUE(sql::exec("insert into t (txt, num) values (" + literal + ", " + literal + ")").ok) << literal.toStdString();
        Recordset row = sql::query("select txt, num from t");
        EXPECT_EQ(row.value(0), c.text) << literal.toStdString();
        // Text form and nullness are checked separately because a null and an empty string share
        // the same text form.
        EXPECT_EQ(row.value(1).toString(), c.number.toString()) << literal.toStdString();
        EXPECT_EQ(row.value(1).isNull(), c.number.isNull()) << literal.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    RefSharedConnection(false);
}

// ZeroPad trims the text and pads it on the left to the width, but never shortens it. Rounding
// sends ties to the even neighbour: 0.125 gives 0.12, 0.375 gives 0.38, 2.5 gives 2 and 3.5 gives
// 4. "1,005" is read with its comma as the decimal mark. Empty, null and non-numeric input give 0.
TEST(ValueFunctions, PadAndConvert)
{
    EXPECT_EQ(ZeroPad("7", "0", 2), "07");
    EXPECT_EQ(ZeroPad(" 12 ", "0", 2), "12");
    EXPECT_EQ(ZeroPad("123", "0", 2), "123");
    EXPECT_EQ(NullToEmpty(QVariant()), "");
    EXPECT_EQ(NullToEmptyText(QString("x")), "x");
    EXPECT_EQ(NullToEmpty(2.5), "2.5");
    EXPECT_DOUBLE_EQ(NullToZeroRounded(QVariant()), 0);
    EXPECT_DOUBLE_EQ(NullToZeroRounded(0.125), 0.12);
    EXPECT_DOUBLE_EQ(NullToZeroRounded(0.375), 0.38);
    EXPECT_DOUBLE_EQ(NullToZeroRounded(QString("1,005")), 1.0);
    EXPECT_EQ(NullToZeroLong(QString("")), 0);
    EXPECT_EQ(NullToZeroLong(QVariant()), 0);
    EXPECT_EQ(NullToZeroLong(2.5), 2);
    EXPECT_EQ(NullToZeroLong(3.5), 4);
    EXPECT_EQ(NullToZeroLong(QString("17")), 17);
    EXPECT_EQ(NullToZeroLong(QString("abc")), 0);
}
