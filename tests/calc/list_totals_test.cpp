/*
 * Checks RecalcListTotals, which rewrites the total rows at the top of a list table on one sheet
 * from the data rows below them. Total rows are preset to -1 so any total left unwritten still
 * reads -1. Data rows take s_id values after the last total row. Cases cover a count-weighted fee
 * average, totals grouped by a level or code column, and foreign-student totals set against stored
 * student totals. Refused names and a trigger count showing that current totals are not written
 * again are covered too.
 */
#include "calc/list_totals.h"
#include "calc_fixture.h"

namespace {

class ListTotalsTest : public CalcTest {
protected:
    // Total rows 1..count of a sheet, every numeric value -1 so that a row the
    // totals do not write shows.
    void totalRows(const QString& table, int sheet, int count)
    {
        fillRows(table, sheet, 1, count, columnCount(table), [](int, int) { return -1; });
    }
    static qlonglong cell(const QString& table, int sheet, int row, int column)
    {
        return value(table, sheet, row, column).toLongLong();
    }
};

struct DormitoryCase {
    const char* name;
    QList<QPair<QVariant, QVariant>> rows; // (o05 count, o08 fee) of each data row
    qlonglong average;
    friend void PrintTo(const DormitoryCase& c, std::ostream* os) { *os << c.name; }
};

class DormitoryAverages : public ListTotalsTest, public ::testing::WithParamInterface<DormitoryCase> {};

} // namespace

TEST_P(DormitoryAverages, FeeIsTheWeightedAverageHalfToEven)
{
    const DormitoryCase& c = GetParam();
    // Two total rows, so data rows start at s_id 3.
    totalRows("a03t19", 3, 2);
    int sId = 3;
    for (const auto& [count, fee] : c.rows)
        sql(QStringLiteral("INSERT INTO a03t19 (int_id, l_id, s_id, o05, o08, o09, o12) VALUES (1230000, 3, %1, %2, %3, 0, 9);")
                .arg(sId++)
                .arg(count.toString(), fee.isValid() ? fee.toString() : QStringLiteral("NULL")));
    EXPECT_TRUE(RecalcListTotals("a03t19", 3));
    // Row 2 o08 is sum(o05 * o08) / sum(o05) rounded half to even; halfDown gives (15 + 10) / 10 =
    // 2.5, which goes to the even 2.
    EXPECT_EQ(cell("a03t19", 3, 2, 8), c.average);
    EXPECT_EQ(cell("a03t19", 3, 2, 12), 0); // no weight in o09
    EXPECT_EQ(cell("a03t19", 3, 2, 5), -1); // row 2 keeps its other columns
    EXPECT_EQ(cell("a03t19", 3, 1, 8), -1); // row 1 never gets an average
}

// A null fee adds nothing to the sum but its count still weighs: (0 + 50) / 20 = 2.5 gives 2. A
// total weight of zero or below gives 0, as do no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DormitoryAverages,
    ::testing::Values(DormitoryCase{"halfDown", {{5, 3}, {5, 2}}, 2},            // 25 / 10
                      DormitoryCase{"halfUp", {{5, 3}, {5, 4}}, 4},              // 35 / 10
                      DormitoryCase{"above", {{5, 3}, {4, 2}, {1, 3}}, 3},       // 26 / 10
                      DormitoryCase{"emptyFeeStillWeighs", {{10, QVariant()}, {10, 5}}, 2}, // 50 / 20
                      DormitoryCase{"noWeight", {{0, 7}}, 0},
                      DormitoryCase{"negativeWeight", {{-3, 5}}, 0},
                      DormitoryCase{"noRows", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTotalsTest, StudentTotalsCountSingleAndFirstRowsByLevel)
{
    totalRows("a04t01", 5, 5);
    // Sheet 6 gets the same -1 totals and no data, so any write to it shows.
    totalRows("a04t01", 6, 5);
    // (s_id, place in pair, level, o09, o24)
    const int rows[][5] = {{6, 1, 1, 10, 1}, {7, 2, 1, 1000, 1000}, {8, 1, 3, 20, 2}, {9, 1, 9, 40, 4}};
    for (const auto& r : rows)
        sql(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o07, o09, o24) VALUES (1230000, 5, %1, %2, %3, %4, %5);")
                .arg(r[0]).arg(r[1]).arg(r[2]).arg(r[3]).arg(r[4]));
    EXPECT_TRUE(RecalcListTotals("a04t01", 5));
    // Row 1 sums every place-1 row whatever its level (10 + 20 + 40 = 70), and s_id 7 with place 2
    // counts nowhere. Rows 2 to 5 take levels 1 to 4, so level 3 lands in row 4 and level 9 only
    // in row 1.
    const qlonglong o09[] = {70, 10, 0, 20, 0};
    const qlonglong o24[] = {7, 1, 0, 2, 0};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(cell("a04t01", 5, row, 9), o09[row - 1]) << row;
        EXPECT_EQ(cell("a04t01", 5, row, 24), o24[row - 1]) << row;
        // No data row sets o15, yet every total row gets 0 rather than keeping -1.
        EXPECT_EQ(cell("a04t01", 5, row, 15), 0) << row;
        EXPECT_EQ(cell("a04t01", 6, row, 9), -1) << row;
    }
    // Totals are stored with SQLite's integer storage class.
    EXPECT_EQ(sql::scalar("SELECT typeof(o09) FROM a04t01 WHERE l_id = 5 AND s_id = 1").toString(), "integer");
}

TEST_F(ListTotalsTest, GraduatesAndDoctoralTotalsGroupByTheirCodes)
{
    totalRows("a04t13", 5, 7);
    sql("INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 5, 8, 1, 6, 3);"
        "INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 5, 9, 2, 6, 50);"
        "INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 5, 10, 1, 2, 4);");
    EXPECT_TRUE(RecalcListTotals("a04t13", 5));
    // Row 1 sums the o02 = 1 rows (3 + 4 = 7) and leaves out the o02 = 2 row; o04 = 2 lands in row
    // 3 and o04 = 6 in row 7.
    const qlonglong o08[] = {7, 0, 4, 0, 0, 0, 3};
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(cell("a04t13", 5, row, 8), o08[row - 1]) << row;

    totalRows("a04t02", 5, 4);
    sql("INSERT INTO a04t02 (int_id, l_id, s_id, o02, o06) VALUES (1230000, 5, 5, 3, 8);"
        "INSERT INTO a04t02 (int_id, l_id, s_id, o02, o06) VALUES (1230000, 5, 6, 4, 100);");
    EXPECT_TRUE(RecalcListTotals("a04t02", 5));
    // Row 1 sums both rows (8 + 100); o02 = 3 puts 8 in row 4, and the o02 = 4 row reaches no
    // other total row.
    const qlonglong o06[] = {108, 0, 0, 8};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(cell("a04t02", 5, row, 6), o06[row - 1]) << row;
}

TEST_F(ListTotalsTest, ForeignStudentRowsCompareWithTheStoredStudentTotals)
{
    totalRows("a04t03", 5, 3);
    // Stored totals of a04t01 (row 1 all, rows 2-5 by level) and a04t02 row 1.
    const int studentO23[] = {9, 1, 2, 3, 4};
    for (int row = 1; row <= 5; ++row)
        sql(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o23, o24) VALUES (1230000, 5, %1, 0, %2, 5);")
                .arg(row).arg(studentO23[row - 1]));
    sql("INSERT INTO a04t02 (int_id, l_id, s_id, o12, o13) VALUES (1230000, 5, 1, 6, 2);"
        "INSERT INTO a04t03 (int_id, l_id, s_id, o03, o07, o08, o09, o10, o11) VALUES (1230000, 5, 4, 4, 1, 20, 3, 8, 2);"
        "INSERT INTO a04t03 (int_id, l_id, s_id, o03, o07, o08, o09, o10, o11) VALUES (1230000, 5, 5, 1, 1, 1, 1, 1, 1);");
    EXPECT_TRUE(RecalcListTotals("a04t03", 5));
    // column: row 1, row 2, row 3
    const qlonglong expected[][4] = {
        {3, 5, 1, 4},     // o03: 5 vs level 1's 1
        {6, 0, 4, -4},    // o06: nothing own vs level 4's 4
        {7, 2, 6, -4},    // o07: doctoral o12
        {8, 21, 15, 6},   // o08: a04t01 row 1 o23 + a04t02 o12
        {9, 4, 0, 0},     // o09: not compared
        {10, 9, 7, 2},    // o10: a04t01 row 1 o24 + a04t02 o13
        {11, 3, 0, 0},
    };
    // Row 1 sums both data rows, row 2 holds the stored figure compared with it, and row 3 is row
    // 1 minus row 2; for o08, 20 + 1 = 21 against 9 + 6 = 15 gives 6.
    for (const auto& e : expected) {
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(cell("a04t03", 5, row, e[0]), e[row]) << "o" << e[0] << " row " << row;
    }
}

TEST_F(ListTotalsTest, OtherNamesDoNothing)
{
    totalRows("a04t10", 5, 1);
    EXPECT_FALSE(RecalcListTotals("A04T10", 5));
    EXPECT_FALSE(RecalcListTotals("a04t12", 5));
    // Refused names leave the total row as preset.
    EXPECT_EQ(cell("a04t10", 5, 1, 2), -1);
    EXPECT_TRUE(RecalcListTotals("a04t10", 5));
    // With no data rows the accepted call writes 0 to o02 and leaves o01 at -1.
    EXPECT_EQ(cell("a04t10", 5, 1, 2), 0);
    EXPECT_EQ(cell("a04t10", 5, 1, 1), -1);
}

// A list's totals are recomputed on every load of its window; once they are
// current no row is written again. A trigger counts every row an update
// touches (SQLite itself leaves a page clean when a row is rewritten as it was).
TEST_F(ListTotalsTest, CurrentTotalsAreNotWrittenAgain)
{
    // Each table with its count of total rows; one data row with o05 = 5 goes just below them, so
    // the first call has stale -1 totals to replace.
    const std::pair<const char*, int> tables[] = {{"a03t19", 2}, {"a03t20", 2}, {"a04t01", 5}, {"a04t02", 4},
                                                  {"a04t03", 3}, {"a04t10", 1}, {"a04t13", 7}};
    sql("CREATE TABLE written (tablename TEXT);");
    for (const auto& [table, totals] : tables) {
        totalRows(table, 5, totals);
        sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id, o05) VALUES (1230000, 5, %2, 5);").arg(table).arg(totals + 1));
        sql(QStringLiteral("CREATE TRIGGER count_%1 AFTER UPDATE ON %1 BEGIN INSERT INTO written VALUES ('%1'); END;")
                .arg(table));
    }
    const auto writes = [](const char* table) {
        return sql::scalar("SELECT count(*) FROM written WHERE tablename = ?", {QString::fromLatin1(table)}).toInt();
    };
    for (const auto& [table, totals] : tables) {
        EXPECT_TRUE(RecalcListTotals(table, 5)) << table;
        const int stale = writes(table);
        // The first call must write at least one row; the second, with nothing changed, must add
        // none.
        EXPECT_GT(stale, 0) << table << ": the stale totals were not written";
        EXPECT_TRUE(RecalcListTotals(table, 5)) << table;
        EXPECT_EQ(writes(table), stale) << table << ": current totals were written again";
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}
