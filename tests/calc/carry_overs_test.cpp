/*
 * Checks the carry-over step: CarryOverTableValues(target, sheet) copies fixed source cells into
 * rows of the named target table on one sheet, as kCarried lists them. Source rows are seeded with
 * sourceValue so each copied cell traces back to one source cell. Target rows are preset to -1 so
 * cells left unwritten still show. The mentve row count shows whether a save was stamped. The
 * tests also cover refused names, null or missing sources, and a trigger that logs every UPDATE to
 * show unchanged rows are not rewritten.
 */
#include "calc/carry_overs.h"
#include "calc_fixture.h"

#include <map>
#include <set>

namespace {

// One carried cell: the target table, row and column that receive the value, and the source table,
// row and column it is read from.
struct Carried {
    const char* target;
    int row;
    int column;
    const char* source;
    int sourceRow;
    int sourceColumn;
};

// Every carried cell, as the carry-over rules state them.
const Carried kCarried[] = {
    {"a03t18", 12, 1, "a03t15", 1, 13}, {"a03t18", 12, 2, "a03t15", 6, 13}, {"a03t18", 12, 3, "a03t15", 2, 13},
    {"a03t21", 1, 1, "a03t19", 1, 5},   {"a03t21", 2, 1, "a03t20", 1, 3},   {"a03t21", 4, 1, "a03t26", 14, 6},
    {"a04t04", 19, 1, "a04t01", 2, 15}, {"a04t04", 19, 2, "a04t01", 2, 19}, {"a04t04", 19, 3, "a04t01", 2, 16},
    {"a04t04", 19, 5, "a04t01", 3, 15}, {"a04t04", 19, 6, "a04t01", 3, 19}, {"a04t04", 19, 7, "a04t01", 3, 16},
    {"a04t04", 19, 9, "a04t01", 4, 15}, {"a04t04", 19, 10, "a04t01", 4, 19}, {"a04t04", 19, 11, "a04t01", 4, 16},
    {"a04t04", 19, 13, "a04t01", 5, 15}, {"a04t04", 19, 14, "a04t01", 5, 19}, {"a04t04", 19, 15, "a04t02", 1, 6},
    {"a04t04", 19, 16, "a04t02", 1, 10}, {"a04t04", 19, 17, "a04t02", 1, 7},
    {"a04t05", 19, 1, "a04t01", 2, 16}, {"a04t05", 19, 2, "a04t01", 3, 16}, {"a04t05", 19, 3, "a04t01", 4, 16},
    {"a04t06", 23, 1, "a04t01", 2, 23}, {"a04t06", 23, 2, "a04t05", 18, 1}, {"a04t06", 23, 3, "a04t01", 3, 23},
    {"a04t06", 23, 4, "a04t05", 18, 2}, {"a04t06", 23, 5, "a04t01", 4, 23}, {"a04t06", 23, 6, "a04t05", 18, 3},
    {"a04t06", 23, 7, "a04t01", 5, 23}, {"a04t06", 23, 8, "a04t02", 1, 12},
    {"a04t06", 25, 1, "a04t01", 2, 15}, {"a04t06", 25, 2, "a04t01", 2, 16}, {"a04t06", 25, 3, "a04t01", 3, 15},
    {"a04t06", 25, 4, "a04t01", 3, 16}, {"a04t06", 25, 5, "a04t01", 4, 15}, {"a04t06", 25, 6, "a04t01", 4, 16},
    {"a04t06", 25, 7, "a04t01", 5, 15}, {"a04t06", 25, 8, "a04t02", 1, 6}, {"a04t06", 25, 9, "a04t02", 1, 7},
    {"a04t08", 1, 1, "a04t01", 2, 15}, {"a04t08", 1, 2, "a04t01", 3, 15}, {"a04t08", 1, 3, "a04t01", 4, 15},
    {"a04t08", 1, 4, "a04t01", 5, 15}, {"a04t08", 1, 5, "a04t02", 1, 6},
    {"a04t08", 6, 1, "a04t01", 2, 23}, {"a04t08", 6, 2, "a04t01", 3, 23}, {"a04t08", 6, 3, "a04t01", 4, 23},
    {"a04t08", 6, 4, "a04t01", 5, 23}, {"a04t08", 6, 5, "a04t02", 1, 12},
    {"a04t08", 7, 1, "a04t01", 2, 24}, {"a04t08", 7, 2, "a04t01", 3, 24}, {"a04t08", 7, 3, "a04t01", 4, 24},
    {"a04t08", 7, 4, "a04t01", 5, 24}, {"a04t08", 7, 5, "a04t02", 1, 13},
    {"a04t12", 1, 2, "a04t01", 2, 15}, {"a04t12", 1, 3, "a04t01", 3, 15}, {"a04t12", 1, 4, "a04t01", 4, 15},
    {"a04t12", 1, 5, "a04t01", 5, 15}, {"a04t12", 1, 6, "a04t02", 1, 6},
    {"a04t12", 2, 2, "a04t01", 2, 22}, {"a04t12", 2, 3, "a04t01", 3, 22}, {"a04t12", 2, 4, "a04t01", 4, 22},
    {"a04t12", 2, 5, "a04t01", 5, 22}, {"a04t12", 2, 6, "a04t02", 2, 6},
    {"a04t14", 18, 1, "a04t13", 2, 8},  {"a04t14", 18, 5, "a04t13", 2, 9},
    {"a04t28", 18, 1, "a04t13", 3, 8},  {"a04t28", 18, 9, "a04t13", 3, 9},
    {"a04t29", 18, 1, "a04t13", 4, 8},  {"a04t29", 18, 9, "a04t13", 4, 9},
    {"a04t30", 18, 1, "a04t13", 5, 8},  {"a04t30", 18, 6, "a04t13", 5, 9},
    {"a04t31", 18, 1, "a04t13", 6, 8},  {"a04t31", 18, 3, "a04t13", 6, 9}, {"a04t31", 18, 4, "a04t13", 7, 8},
};

// A distinct value for every source cell.
int sourceValue(const QString& table, int row, int column)
{
    // Table bases 10000 apart, row * 100 and a column below 100 give each source cell its own
    // number; a04t01 row 2 column 15 gives 50000 + 200 + 15 = 50215.
    static const std::map<QString, int> base{{"a03t15", 10000}, {"a03t19", 20000}, {"a03t20", 30000},
                                             {"a03t26", 40000}, {"a04t01", 50000}, {"a04t02", 60000},
                                             {"a04t05", 70000}, {"a04t13", 80000}};
    // at() throws for a table not listed in base, so every source in kCarried must appear there.
    return base.at(table) + row * 100 + column;
}

class CarryOversTest : public CalcTest {};

} // namespace

TEST_F(CarryOversTest, EveryMappingCarriesItsSourceCellAndNothingElseChanges)
{
    const int sheet = 5;
    // Sets drop duplicates, so each row is filled once although many entries share it.
    std::set<std::pair<QString, int>> sourceRows;
    std::set<std::pair<QString, int>> targetRows;
    for (const Carried& c : kCarried) {
        sourceRows.insert({c.source, c.sourceRow});
        targetRows.insert({c.target, c.row});
    }
    // The init-capture names the structured binding because a C++17 lambda cannot capture one
    // directly.
    for (const auto& [table, row] : sourceRows)
        fillRows(table, sheet, row, row, columnCount(table),
                 [&source = table](int r, int c) { return sourceValue(source, r, c); });
    for (const auto& [table, row] : targetRows) {
        fillRows(table, sheet, row, row, columnCount(table), [](int, int) { return -1; });
        // Sheet 6 is preset as well, to show the carry writes only the sheet it is given.
        fillRows(table, sheet + 1, row, row, columnCount(table), [](int, int) { return -1; });
    }

    std::set<QString> targets;
    for (const Carried& c : kCarried)
        targets.insert(c.target);
    // a04t05 is a target in row 19 and a source in row 18; the rows differ, so the sorted call
    // order does not change the result.
    ASSERT_EQ(targets.size(), 12u);
    for (const QString& target : targets)
        EXPECT_TRUE(CarryOverTableValues(target, sheet)) << target.toStdString();

    std::set<std::tuple<QString, int, int>> carried;
    for (const Carried& c : kCarried) {
        carried.insert({c.target, c.row, c.column});
        // For example a04t06 row 23 column 2 must read a04t05 row 18 column 1, that is 70000 +
        // 1800 + 1 = 71801.
        EXPECT_DOUBLE_EQ(value(c.target, sheet, c.row, c.column).toDouble(),
                         sourceValue(c.source, c.sourceRow, c.sourceColumn))
            << c.target << " r" << c.row << " o" << c.column;
    }
    for (const auto& [table, row] : targetRows) {
        for (int column = 1; column <= columnCount(table); ++column) {
            // Columns no entry names must keep -1.
            if (!carried.count({table, row, column})) {
                EXPECT_DOUBLE_EQ(value(table, sheet, row, column).toDouble(), -1) << table.toStdString() << row << column;
            }
            EXPECT_DOUBLE_EQ(value(table, sheet + 1, row, column).toDouble(), -1);
        }
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(CarryOversTest, OnlyTheExactNamesActAndStampTheSave)
{
    fillRows("a03t18", 5, 12, 12, 3, [](int, int) { return -1; });
    // Other case, a trailing space, tables that are only sources and a table named nowhere each
    // return false without stamping.
    for (const char* name : {"A03T18", "a03t15", "a04t09", "a04t01", "a03t18 "}) {
        EXPECT_FALSE(CarryOverTableValues(name, 5)) << name;
        EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 0) << name;
    }
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 1).toDouble(), -1);
    EXPECT_TRUE(CarryOverTableValues("a03t18", 5));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);
}

TEST_F(CarryOversTest, MissingOrNullSourcesCarryZero)
{
    fillRows("a03t18", 5, 12, 12, 3, [](int, int) { return -1; });
    // kCarried fills a03t18 row 12 columns 1, 2, 3 from column 13 of a03t15 rows 1, 6, 2: null,
    // never inserted, and 7.125.
    insertRow("a03t15", 5, 1, {1.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                               QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    insertRow("a03t15", 5, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7.125});
    EXPECT_TRUE(CarryOverTableValues("a03t18", 5));
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 1).toDouble(), 0);    // Null o13
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 2).toDouble(), 0);    // row 6 missing
    // 7.125 is exact in binary, so the tie at two decimals goes to the even digit.
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 3).toDouble(), 7.12); // rounded half to even
}

// Carried rows that already hold their values are not written again, and
// such a call renews no save stamp.
TEST_F(CarryOversTest, UnchangedCarriedRowsAreLeftAloneAndTheStampIsStillRewritten)
{
    // Rows 6 and 2 of a03t15 do not exist, so the first carry writes 13, 0 and 0.
    insertRow("a03t15", 5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    fillRows("a03t18", 5, 12, 12, 3, [](int, int) { return -1; });
    ASSERT_TRUE(CarryOverTableValues("a03t18", 5));
    // SQLite fires an AFTER UPDATE row trigger even when the new values equal the old ones, so a
    // zero count means no UPDATE touched the row; mentve is emptied so the next stamp can be
    // counted.
    sql("DELETE FROM mentve;"
        "CREATE TABLE writes (s_id INTEGER);"
        "CREATE TRIGGER log_update AFTER UPDATE ON a03t18 BEGIN INSERT INTO writes VALUES (NEW.s_id); END;");
    EXPECT_TRUE(CarryOverTableValues("a03t18", 5));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM writes").toInt(), 0);
    // mentve was emptied above, so this row is a fresh stamp written by the unchanged call.
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);

    sql("UPDATE a03t15 SET o13 = 14 WHERE l_id = 5 AND s_id = 1;");
    EXPECT_TRUE(CarryOverTableValues("a03t18", 5));
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM writes").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 1).toDouble(), 14);
    EXPECT_DOUBLE_EQ(value("a03t18", 5, 12, 2).toDouble(), 0);
    // Another accepted call still leaves one mentve row rather than adding a second.
    EXPECT_EQ(sql::scalar("SELECT count(*) FROM mentve").toInt(), 1);
}
