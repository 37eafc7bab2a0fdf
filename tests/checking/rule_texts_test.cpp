/*
 * Tests, with no database, the helpers that turn stored rule notation into readable text and judge
 * table rules. FormatRuleDescription and FormatCellReference produce compact cell names.
 * ParseTableRule builds a rule from a left side, an operator and a right side. EvaluateTableRule
 * judges that rule through a cell lookup supplied by the caller. BoxTextValue parsing of cell text
 * and NarrowRuleToSheet restriction of a cross-table SQL rule to one sheet are also covered.
 */
#include "checking/error_list.h"
#include "checking/global_rules.h"
#include "checking/table_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(RuleTexts, ConditionsAndCellReferencesReadCompactly)
{
    // Take "m01(2)": the row keeps its two digits and the bracketed index is shown one higher,
    // giving s01o03. Commas disappear, and "+", "-" and the operator gain surrounding spaces.
    EXPECT_EQ(FormatRuleDescription(QStringLiteral("m01(2),+m03(2), >= m05(2),-m06(2),")),
              QStringLiteral("s01o03 + s03o03 >= s05o03 - s06o03"));
    // An index of 10 becomes o11, so the padding never truncates.
    EXPECT_EQ(FormatRuleDescription(QStringLiteral("m18(9), = m19(10),")), QStringLiteral("s18o10 = s19o11"));
    // A non-numeric index drops the "o" part, leaving "s05". A non-numeric row "mxx(y)" drops the
    // whole term, leaving only "s05 > ".
    EXPECT_EQ(FormatRuleDescription(QStringLiteral("m05(y), > mxx(y),")), QStringLiteral("s05 > "));
    // Text that does not begin with the m-term shape is returned unchanged.
    EXPECT_EQ(FormatRuleDescription(QStringLiteral("gm01(2)")), QStringLiteral("gm01(2)"));

    // Each (table,row,column) triple becomes t<table>s<row>o<column>, with row and column padded
    // to two digits. A longer value such as 099 or 100 is kept whole. A leading ';' is skipped.
    // Empty or blank input gives an empty result, and a non-numeric table such as "x" is copied as
    // it is.
    const std::pair<const char*, const char*> references[] = {
        {"(15,2,3)", "t15s02o03"},   {"(115,99,3)", "t115s099o03"}, {";(16,5,2)", "t16s05o02"},
        {"(15,98,100)", "t15s98o100"}, {"", ""}, {" ; ", ""}, {"(x,2,3)", "xs02o03"},
    };
    for (const auto& [reference, expected] : references)
        EXPECT_EQ(FormatCellReference(QString::fromUtf8(reference)), QString::fromUtf8(expected)) << reference;
}

struct RuleCase {
    const char* what;
    const char* left;
    const char* op;
    const char* right;
    // Keys use the same (row, index) pair as RuleTerm. The lookup lambda reads any missing entry
    // as 0.
    std::map<std::pair<int, int>, double> cells; // (row, index) -> value; others empty
    bool fails;
};

TEST(TableRuleEvaluator, OperatorsConstantsAndEmptyCells)
{
    // Worked cases: 0.1+0.2 = 0.3 holds. Division by an empty cell never fails. 1/3 equals 0.33
    // after rounding. A constant "-5," compares as 5, so 4 passes and 6 fails. "!" fails when the
    // left side is filled and the right is empty. "?" fails when both sides are filled. An unknown
    // operator never fails. Blanks around the operator are ignored.
    const RuleCase cases[] = {
        {"constant over an empty cell", "=m01(2),", ">", "0,", {}, false},
        {"constant over -3", "=m01(2),", ">", "0,", {{{1, 2}, -3}}, true},
        {"sums compared through 15 digits", "=m01(2),+m02(2),", "=", "=m03(2),", {{{1, 2}, 0.1}, {{2, 2}, 0.2}, {{3, 2}, 0.3}}, false},
        {"equal sides differ", "=m01(0),", "=", "=m02(0),", {{{1, 0}, 4}}, true},
        {">= both 0", "=m01(0),", ">=", "=m02(0),", {}, false},
        {"<> both 0", "=m01(0),", "<>", "=m02(0),", {}, false},
        {"< both 0", "=m01(0),", "<", "=m02(0),", {}, false},
        {"<> equal", "=m01(0),", "<>", "=m02(0),", {{{1, 0}, 2}, {{2, 0}, 2}}, true},
        {"<= above", "=m02(0),", "<=", "=m01(0),", {{{1, 0}, 2}, {{2, 0}, 3}}, true},
        {"<= within", "=m02(0),", "<=", "=m01(0),", {{{1, 0}, 3}, {{2, 0}, 3}}, false},
        {"division by an empty cell", "=m01(2),/m02(2),", ">", "=m03(2),", {{{1, 2}, 5}, {{3, 2}, 9}}, false},
        {"division rounds to two places", "=m01(0),/m02(0),", "=", "0.33,", {{{1, 0}, 1}, {{2, 0}, 3}}, false},
        {"negative constant compares unsigned", "=m01(0),", "<=", "-5,", {{{1, 0}, 4}}, false},
        {"negative constant, above it", "=m01(0),", "<=", "-5,", {{{1, 0}, 6}}, true},
        {"cell plus constant", "=m01(0),", "<=", "=m05(0),+100,", {{{1, 0}, 101}}, true},
        {"cell minus constant", "=m01(0),", ">=", "=m05(0),-100,", {{{1, 0}, 1}, {{5, 0}, 100}}, false},
        {"! left filled, right empty", "=m01(0),", "!", "=m02(0),+m03(0),", {{{1, 0}, 1}}, true},
        {"! both filled", "=m01(0),", "!", "=m02(0),", {{{1, 0}, 1}, {{2, 0}, 1}}, false},
        {"? both filled", "=m01(0),", "?", "=m02(0),", {{{1, 0}, 1}, {{2, 0}, 1}}, true},
        {"? one filled", "=m01(0),", "?", "=m02(0),", {{{2, 0}, 1}}, false},
        {"unknown operator", "=m01(0),", "~", "=m02(0),", {{{1, 0}, 1}}, false},
        {"blanks around the operator", "=m01(0),", " > ", "=m02(0),", {{{2, 0}, 1}}, true},
    };
    for (const RuleCase& c : cases) {
        const auto rule = ParseTableRule(1, QStringLiteral("a04t04"), QString::fromUtf8(c.left), QString::fromUtf8(c.op),
                                         QString::fromUtf8(c.right));
        ASSERT_TRUE(rule) << c.what;
        // Empty cells and zero cells look the same to the evaluator through this lookup, because
        // both yield 0.0.
        const auto value = [&](const RuleTerm& t) {
            const auto it = c.cells.find({t.row, t.index});
            return it == c.cells.end() ? 0.0 : it->second;
        };
        // Only the Fails verdict counts as a failure here, so any other verdict matches fails ==
        // false.
        EXPECT_EQ(EvaluateTableRule(*rule, value) == RuleVerdict::Fails, c.fails) << c.what;
    }
}

TEST(TableRuleEvaluator, DescriptionKeepsTheRuleAsWritten)
{
    auto rule = ParseTableRule(7, QStringLiteral("a03t15"), QStringLiteral("=m01(2),+m03(2),"), QStringLiteral(">="),
                               QStringLiteral("=m05(2),-m06(2),"));
    ASSERT_TRUE(rule);
    // The description drops the leading "=" of each side and joins the sides with the operator
    // between single spaces.
    EXPECT_EQ(rule->description, QStringLiteral("m01(2),+m03(2), >= m05(2),-m06(2),"));
    rule = ParseTableRule(7, QStringLiteral("a03t15"), QStringLiteral("=m01(2),"), QStringLiteral(">"), QStringLiteral("-5,"));
    // The minus sign of the constant "-5," is not shown in the formatted text.
    EXPECT_EQ(FormatRuleDescription(rule->description), QStringLiteral("s01o03 > 5"));
}

TEST(TableRuleEvaluator, MalformedRulesDoNotParse)
{
    // Each of these is refused: a non-numeric index, a missing index, a prefix other than "m", a
    // non-numeric row, a negative index and row 00.
    for (const char* left : {"=m01(y),", "=m01,", "=x01(2),", "=m0a(2),", "=m01(-1),", "=m00(1),"})
        EXPECT_FALSE(ParseTableRule(1, QStringLiteral("a04t04"), QString::fromUtf8(left), QStringLiteral("="),
                                    QStringLiteral("0,")))
            << left;
}

TEST(TableRuleEvaluator, BoxTextsReadWithEitherDecimalMark)
{
    // Either a comma or a dot is accepted as the decimal mark. Empty or non-numeric text reads as
    // 0.
    EXPECT_EQ(BoxTextValue(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(BoxTextValue(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(BoxTextValue(QString()), 0);
    EXPECT_EQ(BoxTextValue(QStringLiteral("x")), 0);
}

TEST(CrossTableRules, NarrowingToOneSheet)
{
    // The original condition is wrapped in parentheses and joined with AND to
    // "<table>.l_id=<sheet>". The table is taken from the qualifier of the second selected column,
    // which is l_id.
    EXPECT_EQ(NarrowRuleToSheet(QStringLiteral("SELECT a03t15.o01, a03t15.l_id FROM a03t15 WHERE a03t15.o01<0"), 7),
              QStringLiteral("SELECT a03t15.o01, a03t15.l_id FROM a03t15 WHERE (a03t15.o01<0) AND (a03t15.l_id=7)"));
    EXPECT_EQ(NarrowRuleToSheet(QStringLiteral("SELECT DISTINCT [sta3kep].a03g02c06, sta3kep.l_id FROM sta3kep WHERE x=1"), 3),
              QStringLiteral("SELECT DISTINCT [sta3kep].a03g02c06, sta3kep.l_id FROM sta3kep WHERE (x=1) AND (sta3kep.l_id=3)"));
    // None of these yields a narrowed statement. Between them they lack a table-qualified l_id as
    // the second column, lack a WHERE clause, or carry a subquery with its own WHERE.
    for (const char* bad : {"SELECT 1, 2 FROM a03t15 WHERE o01<0", "SELECT a03t15.o01, l_id FROM a03t15",
                            "SELECT a03t15.o01, l_id FROM a03t15 WHERE a=1 AND b IN (SELECT 1 WHERE 1)",
                            "SELECT hibalista.hiba, 1 FROM hibalista WHERE 1=1"})
        EXPECT_FALSE(NarrowRuleToSheet(QString::fromUtf8(bad), 7)) << bad;
}

} // namespace
