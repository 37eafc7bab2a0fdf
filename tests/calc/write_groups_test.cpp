/*
 * Checks that each write group (carry-over, roll-up, list totals and summary) is all or nothing. A
 * trigger refuses one update in the middle of the group, and the run must then fail with one
 * message and leave every row as before. Once the trigger is dropped, the same run must succeed
 * and change the rows.
 */
#include "calc/carry_overs.h"
#include "calc/list_totals.h"
#include "calc/rollups.h"
#include "calc/summary.h"
#include "calc_fixture.h"

#include <functional>
#include <vector>

namespace {

// Institution 1, faculty 2, site 3, divisions 5 and 6 (code 1) under the site.
class WriteGroupsTest : public CalcTest {
protected:
    WriteGroupsTest()
    {
        addSheet(1, 1, 0);
        addSheet(2, 2, 1);
        addSheet(3, 3, 2);
        addSheet(4, 5, 3, 1);
        addSheet(4, 6, 3, 1);
        // -1 marks values the writers must replace, so a successful run shows up as changed rows.
        const auto stale = [](int, int) { return -1; };
        fillRows("a02t22", 2, 1, 31, 6, stale);
        fillRows("a03t21", 3, 1, 5, columnCount("a03t21"), stale);
        for (int sheet : {5, 6}) {
            fillRows("a04t01", sheet, 1, 5, 24, [sheet](int r, int c) { return sheet * 1000 + r * 100 + c; });
            fillRows("a04t06", sheet, 1, 26, 9, stale);
        }
        sql("INSERT INTO a03t19 (int_id, l_id, s_id, o01, o02, o05) VALUES (1230000, 3, 1, 'Összesen', '-', 99);"
            "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o02, o05) VALUES (1230000, 3, 2, 'x', '-', 99);"
            "INSERT INTO a03t19 (int_id, l_id, s_id, o01, o05, o08) VALUES (1230000, 3, 3, 'A', 5, 3);");
    }

    static std::vector<QVariantList> rows(const QString& table)
    {
        // Ordered by sheet and row, so two snapshots compare row for row.
        return sql::query(QStringLiteral("SELECT * FROM %1 ORDER BY l_id, s_id").arg(table)).rows();
    }
};

} // namespace

TEST_F(WriteGroupsTest, ARefusedUpdateInTheMiddleKeepsEveryOldRow)
{
    struct Case {
        const char* table;
        const char* refusedWhen; // the group writes other rows before this one
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"a03t21", "NEW.s_id = 4", [] { return CarryOverTableValues("a03t21", 3); }},
        {"a02t22", "NEW.s_id = 20", [] { return RollUpChildSheets("a02t22", 2); }},
        {"a03t19", "NEW.s_id = 2", [] { return RecalcListTotals("a03t19", 3); }},
        {"a04t06", "NEW.l_id = 6", [] { return BuildSummaryTable("a04t06", "5,6", 0).derived; }},
    };
    setFormulas("a04t06", {});
    for (const Case& c : cases) {
        const std::vector<QVariantList> before = rows(c.table);
        sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .arg(QLatin1String(c.table), QLatin1String(c.refusedWhen)));
        messages_.clear();
        EXPECT_FALSE(c.run()) << c.table;
        EXPECT_EQ(rows(c.table), before) << c.table;
        EXPECT_EQ(messages_.texts().size(), 1) << c.table;
        // SharedConnectionUses must read 0 after the refused run.
        EXPECT_EQ(SharedConnectionUses, 0) << c.table;
        sql("DROP TRIGGER refuse;");
        // Without the trigger the same group succeeds, and the -1 values are replaced.
        EXPECT_TRUE(c.run()) << c.table;
        EXPECT_NE(rows(c.table), before) << c.table;
    }
}
