/*
 * Checks RecalculateStoredTable on one sheet of a table. The fixture stores formulas with
 * setFormulas and input rows with insertRow. Each test recalculates, then reads cells back through
 * value, rowCount or plain SQL, and inspects the messages the run left. The cases are a formula
 * chain stored in reverse order, a write-back that creates missing rows and keeps nulls, a refused
 * write that must leave the old rows, tables with no formulas or of list shape, malformed
 * formulas, the foreign-student rule of a04t12, and a write-back that touches only changed rows.
 */
#include "calc/stored_formulas.h"
#include "calc_fixture.h"

namespace {

class StoredFormulasTest : public CalcTest {
protected:
    // a03t16 is a 6 x 4 editable table; sheet 5 is recalculated, sheet 6 is a neighbour.
    void fillA03t16()
    {
        // As the expectations below read them, mRR(c) names row RR, column c+1. m06(3) copies
        // m06(2), which copies m06(1), which copies row 1 column 2, so the value reaches m06(3)
        // only if the recalculation makes enough passes.
        setFormulas("a03t16", {{"m06(3)", "+m06(2),"}, // stored before the formula it reads
                               {"m06(2)", "+m06(1),"},
                               {"m06(1)", "+m01(1),"},
                               {"m06(0)", "+m01(0),+m02(0),+m03(0),+m04(0),+m05(0),"}});
        // Rows go in as (sheet, row, values by column). Row 4 is never inserted, and row 5 column
        // 4 is null. Row 6 holds stale 99s that the results must overwrite, and sheet 6 is a
        // neighbour whose row must survive.
        insertRow("a03t16", 5, 1, {10.5, 4.0, 1.0, 1.0});
        insertRow("a03t16", 5, 2, {2.25, 1.0, 0.0, 0.0});
        insertRow("a03t16", 5, 3, {3.0, 0.0, 0.0, 0.0});
        insertRow("a03t16", 5, 5, {0.125, 0.0, 0.0, QVariant()});
        insertRow("a03t16", 5, 6, {99.0, 99.0, 99.0, 99.0});
        insertRow("a03t16", 6, 6, {1.0, 1.0, 1.0, 1.0});
    }
};

} // namespace

TEST_F(StoredFormulasTest, ThreePassesCarryAChainStoredInReverseOrder)
{
    fillA03t16();
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    // Column o01 sums 10.5 + 2.25 + 3 + 0 (row 4 is missing) + 0.125 = 15.875 -> 15.88.
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 1).toDouble(), 15.88);
    // Columns 2 to 4 each hold 4.0, the value of row 1 column 2, carried down the chain.
    for (int column = 2; column <= 4; ++column)
        EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, column).toDouble(), 4.0) << column;
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(StoredFormulasTest, WriteBackCreatesMissingRowsKeepsNullsAndLeavesOtherSheets)
{
    fillA03t16();
    RecalculateStoredTable("a03t16", 5);
    EXPECT_EQ(rowCount("a03t16", 5), 6);
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 4, 1).toDouble(), 0.0);
    // The created row 4 holds a real zero, not an integer or a null.
    EXPECT_EQ(sql::scalar("SELECT typeof(o01) FROM a03t16 WHERE l_id = 5 AND s_id = 4").toString(), "real");
    EXPECT_TRUE(value("a03t16", 5, 5, 4).isNull());
    EXPECT_DOUBLE_EQ(value("a03t16", 6, 6, 1).toDouble(), 1.0);
    EXPECT_EQ(rowCount("a03t16", 6), 1);
}

TEST_F(StoredFormulasTest, FailedWriteBackKeepsTheOldRows)
{
    fillA03t16();
    // Row 4 is missing, so the sheet is rewritten whole, deletes before inserts. The trigger
    // aborts the insert of row 3 after the old rows are already deleted, so only a rolled-back
    // write leaves five rows with the stale 99.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON a03t16 WHEN NEW.s_id = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(RecalculateStoredTable("a03t16", 5));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("Error : Execute ADODB command Err:[")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(rowCount("a03t16", 5), 5);
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 1).toDouble(), 99.0);
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(StoredFormulasTest, TableWithoutFormulasIsNotWritten)
{
    setFormulas("a03t16", {});
    insertRow("a03t16", 5, 2, {1.0, 2.0, 3.0, 4.0});
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    // With no formulas nothing is written: no row 6 is created, and the single row stays alone.
    EXPECT_EQ(rowCount("a03t16", 5), 1);
}

TEST_F(StoredFormulasTest, ListTablesAreNotTouched)
{
    sql("INSERT INTO a04t01 (int_id, l_id, s_id, o02, o09) VALUES (1230000, 5, 6, 1, 3);");
    EXPECT_TRUE(RecalculateStoredTable("a04t01", 5));
    EXPECT_EQ(rowCount("a04t01", 5), 1);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(StoredFormulasTest, MalformedFormulaIsLeftOutAndNamed)
{
    // m06(1) reads row 7, beyond the six-row table, and m06(2) reads column 10 of four. Both are
    // named in one message, while m06(0) still gives 1 + 5 = 6.
    setFormulas("a03t16", {{"m06(0)", "+m01(0),+m02(0),"}, {"m06(1)", "+m07(1),"}, {"m06(2)", "+m01(9),"}});
    insertRow("a03t16", 5, 1, {1.0, 2.0, 3.0, 4.0});
    insertRow("a03t16", 5, 2, {5.0, 6.0, 7.0, 8.0});
    RecalculateStoredTable("a03t16", 5);
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 1).toDouble(), 6.0);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(messages_.texts()[0], "A(z) a03t16 táblázat hibás képletei kimaradtak a számításból: m06(1), m06(2)");
}

TEST_F(StoredFormulasTest, ForeignStudentRuleUsesTheSheetsOwnTotals)
{
    // m06(1) reads the rule's cell: the rule runs after every pass.
    setFormulas("a04t12", {{"m06(1)", "+m05(1),"}});
    sql("INSERT INTO a04t03 (int_id, l_id, s_id, o03, o04, o05, o06, o07) VALUES (1230000, 8, 1, 10, 20, 30, 40, 50);"
        "INSERT INTO a04t03 (int_id, l_id, s_id, o03, o04, o05, o06, o07) VALUES (1230000, 9, 1, 1, 1, 1, 1, 1);");
    insertRow("a04t12", 8, 3, {0.0, 7.0, QVariant(), 35.0, 40.0, 12.25});
    RecalculateStoredTable("a04t12", 8);
    // Row 5, columns 2 to 6, holds the sheet's a04t03 totals minus row 3: 10 - 7 = 3, 20 - null =
    // 20, 30 - 35 = -5, 40 - 40 = 0, 50 - 12.25 = 37.75.
    const double expected[] = {3, 20, -5, 0, 37.75};
    for (int j = 1; j <= 5; ++j)
        EXPECT_DOUBLE_EQ(value("a04t12", 8, 5, j + 1).toDouble(), expected[j - 1]) << j;
    // m06(1) copies m05(1), the rule's result, so 3 here shows that the rule's value reached the
    // formulas.
    EXPECT_DOUBLE_EQ(value("a04t12", 8, 6, 2).toDouble(), 3.0);
    EXPECT_EQ(rowCount("a04t12", 8), 31);

    ForeignStudentTotals listWide;
    listWide.values = {100, 0, 0, 0, 0};
    // Totals passed in take the place of the sheet's own: 100 - 7 = 93.
    RecalculateStoredTable("a04t12", 8, &listWide);
    EXPECT_DOUBLE_EQ(value("a04t12", 8, 5, 2).toDouble(), 93.0);
}

// A recalculation that finds its results already stored writes nothing; one
// whose inputs changed writes only the rows whose results changed.
TEST_F(StoredFormulasTest, WriteBackTouchesOnlyTheRowsThatChanged)
{
    fillA03t16();
    ASSERT_TRUE(RecalculateStoredTable("a03t16", 5));
    sql("CREATE TABLE writes (what TEXT);"
        "CREATE TRIGGER log_update AFTER UPDATE ON a03t16 BEGIN INSERT INTO writes VALUES ('u' || NEW.s_id); END;"
        "CREATE TRIGGER log_insert AFTER INSERT ON a03t16 BEGIN INSERT INTO writes VALUES ('i' || NEW.s_id); END;"
        "CREATE TRIGGER log_delete AFTER DELETE ON a03t16 BEGIN INSERT INTO writes VALUES ('d' || OLD.s_id); END;");
    const auto writes = [] {
        return sql::scalar("SELECT ifnull(group_concat(what, ' '), '') FROM writes").toString();
    };
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    EXPECT_EQ(writes(), "");

    // Row 4 holds only zeros: without it every result is still current, yet
    // the sheet lacks a row and is written whole.
    sql("DELETE FROM a03t16 WHERE l_id = 5 AND s_id = 4; DELETE FROM writes;");
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    // The five rows present are deleted first, then all six are inserted, each in row order.
    EXPECT_EQ(writes(), "d1 d2 d3 d5 d6 i1 i2 i3 i4 i5 i6");
    EXPECT_EQ(rowCount("a03t16", 5), 6);
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 4, 1).toDouble(), 0.0);
    sql("DELETE FROM writes;");

    sql("UPDATE a03t16 SET o01 = 1.5 WHERE l_id = 5 AND s_id = 4; DELETE FROM writes;");
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    // Only row 6 changes: 10.5 + 2.25 + 3 + 1.5 + 0.125 = 17.375, shown as 17.38. The update of
    // row 4 itself was logged, but the same statement cleared the log afterwards.
    EXPECT_EQ(writes(), "u6");
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 1).toDouble(), 17.38);
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 2).toDouble(), 4.0);
    EXPECT_TRUE(value("a03t16", 5, 5, 4).isNull());

    // A sheet that lacks a row is written whole, in row order.
    sql("DELETE FROM a03t16 WHERE l_id = 5 AND s_id = 2; DELETE FROM writes;");
    EXPECT_TRUE(RecalculateStoredTable("a03t16", 5));
    EXPECT_EQ(writes(), "d1 d3 d4 d5 d6 i1 i2 i3 i4 i5 i6");
    // 10.5 + 0 + 3 + 1.5 + 0.125 = 15.125 gives 15.12, while 15.875 gives 15.88 and 17.375 gives
    // 17.38: each tie goes to the even last digit.
    EXPECT_DOUBLE_EQ(value("a03t16", 5, 6, 1).toDouble(), 15.12);
    EXPECT_TRUE(messages_.texts().isEmpty());
}
