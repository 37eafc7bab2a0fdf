/*
 * Exercises BuildSummaryTable. It takes a table, a comma-separated list of sheet ids and a
 * division code, with 0 for all. It re-derives the listed sheets and returns the summary's SQL
 * text, a derived flag and list-wide foreign-student totals. The fixture builds a small sheet tree
 * with addSheet; run executes the returned SQL and fails the test on an SQL error, and limited
 * narrows the SQL to the first rows. Cases cover grid sums with carry-overs, a single save stamp,
 * read-ahead of several sheets, foreign-student totals, the site housing roll-up, dormitory
 * averages, every list shape, refused lists, and sheets on both sides of a read-ahead batch edge.
 */
#include "calc/derived_tables.h"
#include "calc/list_totals.h"
#include "calc/summary.h"
#include "calc_fixture.h"
#include "support/many_sheets.h"

#include <functional>

namespace {

// Institution 1, faculty 2, sites 3 and 4; divisions 5 (code 1) and 6 (code 2)
// under site 3, with graduates sheets 15 and 16.
class SummaryTest : public CalcTest {
protected:
    SummaryTest()
    {
        addSheet(1, 1, 0);
        addSheet(2, 2, 1);
        addSheet(3, 3, 2);
        addSheet(3, 4, 2);
        addSheet(4, 5, 3, 1);
        addSheet(4, 6, 3, 2);
        addSheet(5, 15, 5, 1);
        addSheet(5, 16, 6, 2);
    }

    // The summary's records: s_id -> field values by name.
    static Recordset run(const QString& sqlText)
    {
        SqlResult result;
        Recordset rows = sql::query(sqlText, {}, &result);
        EXPECT_TRUE(result.ok) << result.message.toStdString() << "\n" << sqlText.toStdString();
        return rows;
    }

    // Inserts an extra condition just before the first GROUP BY. It assumes the generated text has
    // one, with a WHERE clause before it for the "and" to join. For example, lastRow 3 adds "and
    // s_id <= 3 ".
    static QString limited(const QString& sqlText, int lastRow)
    {
        QString text = sqlText;
        return text.insert(text.indexOf("GROUP BY"), QStringLiteral("and s_id <= %1 ").arg(lastRow));
    }
};

} // namespace

TEST_F(SummaryTest, GridTableSumsTheListedSheetsAfterTheirCarryOvers)
{
    setFormulas("a04t06", {{"m24(0)", "+m01(0),+m02(0),"}});
    for (int sheet : {5, 6})
        fillRows("a04t06", sheet, 1, 26, 9, [sheet](int r, int c) { return sheet * 1000 + r * 100 + c; });
    // Sheet 5's a04t01 row 2 has o23 = 40, which is carried into row 23 of that sheet's a04t06.
    sql("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o23) VALUES (1230000, 5, 2, 0, 40);");

    // Sheet 99 has no rows, and naming it does not stop the summary.
    const SummaryTable all = BuildSummaryTable("a04t06", "5,6,99", 0);
    EXPECT_TRUE(all.derived);
    Recordset rows = run(all.sql);
    ASSERT_EQ(rows.recordCount(), 26);
    rows.setAbsolutePosition(1);
    EXPECT_DOUBLE_EQ(rows.value("So01").toDouble(), 5101 + 6101);
    EXPECT_DOUBLE_EQ(rows.value("So09").toDouble(), 5109 + 6109);
    rows.setAbsolutePosition(23); // carried from a04t01 row 2 o23: 40 on sheet 5, none on sheet 6
    EXPECT_DOUBLE_EQ(rows.value("So01").toDouble(), 40);
    rows.setAbsolutePosition(24); // the formula, stored on both sheets
    // Row 24 is m01 + m02 on each sheet: 5101 + 5201 + 6101 + 6201.
    EXPECT_DOUBLE_EQ(rows.value("So01").toDouble(), 5101 + 5201 + 6101 + 6201);

    // Division code 2 picks only sheet 6, the sheet addSheet gave code 2.
    Recordset division = run(BuildSummaryTable("a04t06", "5,6", 2).sql);
    division.setAbsolutePosition(1);
    EXPECT_DOUBLE_EQ(division.value("So01").toDouble(), 6101);
    EXPECT_EQ(run(limited(all.sql, 3)).recordCount(), 3);
}

TEST_F(SummaryTest, ASummaryOverManySheetsStampsTheSaveOnce)
{
    // Each insert into mentve adds a row to stamps, so the count shows how many stamps the summary
    // made.
    sql("CREATE TABLE stamps (n INTEGER);"
        "CREATE TRIGGER count_stamps AFTER INSERT ON mentve BEGIN INSERT INTO stamps VALUES (1); END;");
    for (int sheet : {5, 6})
        fillRows("a04t06", sheet, 1, 26, 9, [](int r, int c) { return r + c; });
    EXPECT_TRUE(BuildSummaryTable("a04t06", "5,6", 0).derived);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM stamps").toInt(), 1);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);
}

// The sheets' rows are read ahead together; each sheet still gets what a
// recalculation of it alone gives, whatever shape its stored rows have.
TEST_F(SummaryTest, SheetsReadAheadTogetherAreEachDerivedAsAlone)
{
    setFormulas("a04t06", {{"m24(0)", "+m01(0),+m02(0),"}});
    fillRows("a04t06", 5, 1, 26, 9, [](int r, int c) { return r * 10 + c; });
    fillRows("a04t06", 6, 1, 26, 9, [](int r, int c) { return r * 100 + c; });
    // Sheet 6 loses its row 2, so its stored rows differ in shape from sheet 5's when both are
    // read ahead together.
    sql("DELETE FROM a04t06 WHERE l_id = 6 AND s_id = 2;");

    ASSERT_TRUE(BuildSummaryTable("a04t06", "5,6,15", 0).derived);
    // Row 24 adds rows 1 and 2 of column 1: 11 + 21.
    EXPECT_DOUBLE_EQ(value("a04t06", 5, 24, 1).toDouble(), 11 + 21);
    // Sheet 6 lacked row 2: rewritten whole, row 2 back with zeros.
    EXPECT_DOUBLE_EQ(value("a04t06", 6, 24, 1).toDouble(), 101 + 0);
    EXPECT_EQ(rowCount("a04t06", 6), 26);
    EXPECT_DOUBLE_EQ(value("a04t06", 6, 2, 1).toDouble(), 0);
    // Sheet 15 has no rows of the table at all and gets none.
    EXPECT_EQ(rowCount("a04t06", 15), 0);
}

TEST_F(SummaryTest, ForeignStudentTotalsAreListWideAndEachSheetKeepsItsOwn)
{
    setFormulas("a04t12", {{"m06(1)", "+m05(1),"}});
    sql("INSERT INTO a04t03 (int_id, l_id, s_id, o03, o04, o05, o06, o07) VALUES (1230000, 5, 1, 10, 20, 30, 40, 50);"
        "INSERT INTO a04t03 (int_id, l_id, s_id, o03, o04, o05, o06, o07) VALUES (1230000, 6, 1, 1, 2, 3, 4, 5);");
    for (int sheet : {5, 6})
        insertRow("a04t12", sheet, 3, {0.0, 1.0});

    const SummaryTable all = BuildSummaryTable("a04t12", "5,6", 0);
    // The list-wide totals are the column sums of both sheets' a04t03 row 1: 10 + 1 through 50 +
    // 5.
    EXPECT_EQ(all.foreignTotals.values, (std::array<int32_t, 5>{11, 22, 33, 44, 55}));
    // Each sheet's row 5 still uses its own totals: 10 - 1 = 9 on sheet 5, and 1 - 1 = 0 on sheet
    // 6.
    EXPECT_DOUBLE_EQ(value("a04t12", 5, 5, 2).toDouble(), 9);
    EXPECT_DOUBLE_EQ(value("a04t12", 6, 5, 2).toDouble(), 0);
    // Division 1 holds only sheet 5, so only its totals are returned.
    EXPECT_EQ(BuildSummaryTable("a04t12", "5,6", 1).foreignTotals.values, (std::array<int32_t, 5>{10, 20, 30, 40, 50}));
}

TEST_F(SummaryTest, SiteHousingRollsUpTheSiteTableFirst)
{
    setFormulas("a03t26", {{"m14(5)", "+m14(0),+m14(1),+m14(2),+m14(3),+m14(4),"}});
    setFormulas("a03t21", {{"m03(0)", "+m01(0),+m02(0),"}});
    fillRows("a03t26", 3, 1, 31, 6, [](int, int) { return 0; });
    fillRows("a03t21", 3, 1, 5, 1, [](int, int) { return 0; });
    sql("INSERT INTO a03t19 (int_id, l_id, s_id, o05) VALUES (1230000, 3, 1, 7);"
        "INSERT INTO a03t20 (int_id, l_id, s_id, o03) VALUES (1230000, 3, 1, 5);");
    insertRow("a04t08", 5, 4, {1.0, 2.0, 3.0, 4.0, 5.0, 0.0});

    Recordset rows = run(BuildSummaryTable("a03t21", "3", 0).sql);
    // Row 1 is a03t19's o05 of 7 and row 2 is a03t20's o03 of 5. Row 3 is the formula 7 + 5, and
    // row 4's 15 matches 1 + 2 + 3 + 4 + 5 from division 5's a04t08 row 4.
    const double expected[] = {7, 5, 12, 15, 0};
    ASSERT_EQ(rows.recordCount(), 5);
    for (int row = 1; row <= 5; ++row) {
        rows.setAbsolutePosition(row);
        EXPECT_DOUBLE_EQ(rows.value("So01").toDouble(), expected[row - 1]) << row;
    }
}

TEST_F(SummaryTest, DormitorySummaryKeepsEveryRowAndAveragesOverTheList)
{
    // (sheet, s_id, name, residents o05, fee o08)
    for (int sheet : {3, 4})
        sql(QStringLiteral("INSERT INTO a03t19 (int_id, l_id, s_id, o01, o02) VALUES (1230000, %1, 1, 'Összesen', '-');"
                           "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o02) VALUES (1230000, %1, 2, 'x', '-');")
                .arg(sheet));
    sql("INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08, o09) VALUES (1230000, 3, 3, 'A', 5, 3, 0);"
        "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08, o09) VALUES (1230000, 4, 3, 'A', 5, 3, 0);"
        "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08, o09) VALUES (1230000, 4, 4, 'B', 10, 2, 0);"
        // A site outside the list weighs in neither the sums nor the average.
        "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08, o09) VALUES (1230000, 7, 3, 'C', 100, 9, 0);");
    // The list totals of each site are recalculated before the summary reads them.
    RecalcListTotals("a03t19", 3);
    RecalcListTotals("a03t19", 4);

    const QString text = BuildSummaryTable("a03t19", "3,4", 0).sql;
    Recordset rows = run(text);
    ASSERT_EQ(rows.recordCount(), 5); // the total row, the average row, all three data rows
    rows.setAbsolutePosition(1);
    // Only residents of sites 3 and 4 count: 5 + 5 + 10 = 20.
    EXPECT_EQ(rows.value("So05").toInt(), 20);
    rows.setAbsolutePosition(2);
    EXPECT_EQ(rows.value("So01").toString(), "Átlagos térítési díj (súlyozott átlag)");
    // The fee weighted by residents is 5 * 3 + 5 * 3 + 10 * 2 = 50.
    EXPECT_EQ(rows.value("So08").toInt(), 2); // 50 / 20, half to even
    EXPECT_EQ(rows.value("So12").toInt(), 0); // no weight
    // The s_id limit drops no row from this shape: all five still come back.
    EXPECT_EQ(run(limited(text, 2)).recordCount(), 5);
}

TEST_F(SummaryTest, EveryListShapeRunsWithAndWithoutDivision)
{
    // Lookup rows are added with INSERT OR IGNORE, so rows already present stay as they are.
    sql("INSERT OR IGNORE INTO KepzesSzintek (Azonosito, Megnevezes, RovNev) VALUES (0, '-', '-');"
        "INSERT OR IGNORE INTO KepzesSzintek (Azonosito, Megnevezes, RovNev) VALUES (2, 'főiskolai', 'f');");
    for (int sheet : {5, 6}) {
        sql(QStringLiteral("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o09) VALUES (1230000, %1, 1, 0, %1);"
                           "INSERT INTO a04t02 (int_id, l_id, s_id, o03) VALUES (1230000, %1, 1, %1);"
                           "INSERT INTO a04t03 (int_id, l_id, s_id, o03) VALUES (1230000, %1, 1, %1);"
                           "INSERT INTO a04t10 (int_id, l_id, s_id, o01, o02) VALUES (1230000, %1, 1, 0, %1);"
                           "INSERT INTO a03t20 (int_id, l_id, s_id, o01, o02, o03) VALUES (1230000, %1, 1, 'Összesen', '-', %1);")
                .arg(sheet));
    }
    // Graduates sheets 15 and 16 hold a04t13 row 1 with 7 and 8. Sheet 16's row 9 falls outside
    // limited(text, 1).
    sql("INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 15, 1, 0, 0, 7);"
        "INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 16, 1, 0, 0, 8);"
        "INSERT INTO a04t13 (int_id, l_id, s_id, o02, o04, o08) VALUES (1230000, 16, 9, 1, 2, 8);");
    struct Shape {
        const char* table;
        const char* sheets;
        const char* field;
        int all;     // row 1 over every sheet
        int second;  // row 1 of division 2 only
    };
    // all is 5 + 6 from both division sheets, and second is sheet 6, of code 2, alone. For a04t13,
    // 7 + 8 = 15, and sheet 16 alone gives 8.
    const Shape shapes[] = {{"a04t01", "5,6", "So09", 11, 6}, {"a04t02", "5,6", "So03", 11, 6},
                            {"a04t03", "5,6", "So03", 11, 6}, {"a04t10", "5,6", "So02", 11, 6},
                            {"a04t13", "15,16", "So08", 15, 8}};
    for (const Shape& shape : shapes) {
        for (int division : {0, 2}) {
            const QString text = BuildSummaryTable(shape.table, shape.sheets, division).sql;
            Recordset rows = run(limited(text, 1));
            ASSERT_EQ(rows.recordCount(), 1) << shape.table << " " << division;
            EXPECT_EQ(rows.value(shape.field).toInt(), division == 0 ? shape.all : shape.second)
                << shape.table << " " << division;
        }
    }
    // a03t20 over both sheets gives 5 + 6 = 11 in row 1.
    Recordset others = run(BuildSummaryTable("a03t20", "5,6", 0).sql);
    others.setAbsolutePosition(1);
    EXPECT_EQ(others.value("So03").toInt(), 11);
}

TEST_F(SummaryTest, ListsThatAreNotSheetIdsAreRefused)
{
    // A list that is not plain comma-separated ids, or a table name carrying SQL, yields empty SQL
    // text. A trailing comma is accepted.
    EXPECT_TRUE(BuildSummaryTable("a04t06", "5) OR (1=1", 0).sql.isEmpty());
    EXPECT_TRUE(BuildSummaryTable("a04t06; DROP TABLE a04t06", "5", 0).sql.isEmpty());
    EXPECT_FALSE(BuildSummaryTable("a04t06", "5,6,", 0).sql.isEmpty());
}

namespace {

using ManyDivisionsTest = CalcTest;

} // namespace

// More sheets than one read-ahead batch: the sheets on both sides of a batch
// edge are re-derived like every other, by a summary and by the recalculation
// of every derived table.
TEST_F(ManyDivisionsTest, EverySheetIsRederivedAcrossTheBatchEdges)
{
    // Both ways to re-derive run over the same list, each starting from the same four stale
    // sheets.
    const struct {
        const char* name;
        std::function<void(const QString&)> run;
    } paths[] = {
        {"summary", [](const QString& list) { EXPECT_TRUE(BuildSummaryTable("a04t06", list, 0).derived); }},
        {"derived tables", [](const QString& list) { RecalculateDerivedTables(list); }},
    };
    constexpr int kDivisions = 260;
    const ManyDivisions divisions(folder_, kInstitution, kDivisions);
    QStringList list;
    for (int sheet = ManyDivisions::kFirstDivision; sheet < ManyDivisions::kFirstDivision + kDivisions; ++sheet)
        list << QString::number(sheet);
    ASSERT_TRUE(divisions.staleSheets().isEmpty());
    for (const auto& path : paths) {
        // makeStale(255, 258) spoils four sheets before each path, as the size check confirms.
        // Each path must leave none of them stale.
        divisions.makeStale(255, 258);
        ASSERT_EQ(divisions.staleSheets().size(), 4);
        path.run(list.join(','));
        EXPECT_EQ(divisions.staleSheets(), QList<int32_t>{}) << path.name;
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}
