#include "calc/rollups.h"
#include "calc_fixture.h"

namespace {

// Institution 1; faculty 2 with sites 3 and 4; divisions under them with the
// codes 1 (5, 6), 2 (7), 4 (8), 0 (9) and 5 (10); faculty 11 with site 12 and
// a division of code 3 (13); faculty 14 without any sheet below.
class RollUpsTest : public CalcTest {
protected:
    RollUpsTest()
    {
        addSheet(1, 1, 0);
        addSheet(2, 2, 1);
        addSheet(3, 3, 2);
        addSheet(3, 4, 2);
        const int divisions[][3] = {{5, 3, 1}, {6, 4, 1}, {7, 3, 2}, {8, 4, 4}, {9, 3, 0}, {10, 4, 5}};
        for (const auto& d : divisions)
            addSheet(4, d[0], d[1], d[2]);
        addSheet(2, 11, 1);
        addSheet(3, 12, 11);
        addSheet(4, 13, 12, 3);
        addSheet(2, 14, 1);
        // Every source cell holds sheet * 1000 + row * 100 + column.
        const auto source = [](int sheet) { return [sheet](int r, int c) { return sheet * 1000 + r * 100 + c; }; };
        for (int sheet : {5, 6, 7, 8, 9, 10, 13}) {
            fillRows("a04t01", sheet, 1, 5, 24, source(sheet));
            fillRows("a04t02", sheet, 1, 2, 13, source(sheet));
            fillRows("a04t08", sheet, 4, 5, 6, source(sheet));
        }
        for (int sheet : {3, 4, 12})
            fillRows("a03t15", sheet, 1, 6, 13, source(sheet));
        for (int sheet : {1, 2, 14})
            fillRows(sheet == 1 ? "a01t24" : "a02t22", sheet, 1, 31, 6, [](int, int) { return -1; });
        fillRows("a02t23", 2, 1, 4, 1, [](int, int) { return -1; });
        fillRows("a03t27", 3, 1, 4, 1, [](int, int) { return -1; });
    }

    double cell(const QString& table, int sheet, int row, int column) const
    {
        return value(table, sheet, row, column).toDouble();
    }
};

struct Expected {
    int row;
    double o01;
    double o05;
};

} // namespace

TEST_F(RollUpsTest, DivisionBlocksOfAFacultySumItsDivisionSheets)
{
    EXPECT_TRUE(RollUpChildSheets("a02t22", 2));
    // Division 1 is sheets 5 and 6: o01 from a04t01 row 2, o05 from a04t02.
    const Expected expected[] = {
        {7, 5215 + 6215, 5106 + 6106},  // o15; a04t02 row 1 o06
        {8, 5216 + 6216, 5107 + 6107},  // o16; o07
        {9, 5222 + 6222, 5206 + 6206},  // o22; a04t02 row 2 o06
        {10, 5220 + 6220, 5111 + 6111}, // o20; o11
        {11, 5223 + 6223, 5112 + 6112}, // o23; o12
        {12, 5219 + 6219, 5110 + 6110}, // o19; o10
        {13, 5501 + 6501, 5505 + 6505}, // a04t08 row 5
        {14, 5401 + 6401, 5405 + 6405}, // a04t08 row 4
        {15, 7215, 7106}, {17, 7222, 7206}, {20, 7219, 7110}, // division 2: sheet 7
        {21, 0, 0}, {26, 0, 0},                              // division 3 lies under faculty 11
        {27, 8215, 8106}, {28, 8216, 8107}, {29, 8220, 8111}, {30, 8223, 8112}, {31, 8219, 8110}, // division 4
    };
    for (const Expected& e : expected) {
        EXPECT_DOUBLE_EQ(cell("a02t22", 2, e.row, 1), e.o01) << "row " << e.row;
        EXPECT_DOUBLE_EQ(cell("a02t22", 2, e.row, 5), e.o05) << "row " << e.row;
    }
    // o02..o04 follow the training levels: a04t01 rows 3, 4, 5.
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 7, 2), 5315 + 6315);
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 7, 4), 5515 + 6515);
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 13, 3), 5503 + 6503);
    // Rows 1-6 and column o06 are not the roll-up's.
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 6, 1), -1);
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 7, 6), -1);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);
}

TEST_F(RollUpsTest, InstitutionTakesEveryFacultyAndEmptySubtreeWritesZero)
{
    EXPECT_TRUE(RollUpChildSheets("a01t24", 1));
    EXPECT_DOUBLE_EQ(cell("a01t24", 1, 21, 1), 13215);
    EXPECT_DOUBLE_EQ(cell("a01t24", 1, 7, 1), 5215 + 6215);

    EXPECT_TRUE(RollUpChildSheets("a02t22", 14));
    for (int row = 7; row <= 31; ++row) {
        for (int column = 1; column <= 5; ++column)
            EXPECT_DOUBLE_EQ(cell("a02t22", 14, row, column), 0) << row << " " << column;
    }
}

TEST_F(RollUpsTest, TeacherRowsSumTheSitesOfTheSubtree)
{
    EXPECT_TRUE(RollUpChildSheets("a02t23", 2));
    EXPECT_DOUBLE_EQ(cell("a02t23", 2, 1, 1), -1);
    EXPECT_DOUBLE_EQ(cell("a02t23", 2, 2, 1), 3113 + 4113);
    EXPECT_DOUBLE_EQ(cell("a02t23", 2, 3, 1), 3213 + 4213);
    EXPECT_DOUBLE_EQ(cell("a02t23", 2, 4, 1), 3413 + 4413);
    EXPECT_TRUE(RollUpChildSheets("a03t27", 3));
    EXPECT_DOUBLE_EQ(cell("a03t27", 3, 2, 1), 3113);
}

TEST_F(RollUpsTest, OtherTablesAreNotRolledUp)
{
    EXPECT_FALSE(RollUpChildSheets("a04t12", 5));
    EXPECT_FALSE(RollUpChildSheets("A02T22", 2));
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 7, 1), -1);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 0);
}

// A second roll-up over an unchanged sub-tree writes no row; the save is
// still stamped. A changed source rewrites only its row.
TEST_F(RollUpsTest, RowsThatAlreadyHoldTheirSumsAreLeftAlone)
{
    ASSERT_TRUE(RollUpChildSheets("a02t22", 2));
    sql("DELETE FROM mentve;"
        "CREATE TABLE writes (s_id INTEGER);"
        "CREATE TRIGGER log_update AFTER UPDATE ON a02t22 BEGIN INSERT INTO writes VALUES (NEW.s_id); END;");
    EXPECT_TRUE(RollUpChildSheets("a02t22", 2));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM writes").toInt(), 0);
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);

    sql("UPDATE a04t01 SET o15 = 0 WHERE l_id = 7 AND s_id = 2;");
    EXPECT_TRUE(RollUpChildSheets("a02t22", 2));
    EXPECT_EQ(sql::scalar("SELECT group_concat(s_id) FROM writes").toString(), "15");
    EXPECT_DOUBLE_EQ(cell("a02t22", 2, 15, 1), 0);
}
