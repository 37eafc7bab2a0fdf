/*
 * Tests the bookkeeping routines behind saves and resets: ClearCheckedFlag with its roll-up and
 * its failure on a missing sheet, the save stamp, recounting child links, emptying work tables,
 * and resetting read-only cells. BookkeepingTest builds on SheetTreeTest's folder, messages and
 * institutions. checkEverySheet marks every sheet checked so that each case starts with nothing
 * cleared.
 */
#include "core/bookkeeping.h"
#include "sheet_tree.h"

#include <QRegularExpression>

namespace {

class BookkeepingTest : public SheetTreeTest {
protected:
    // Covers all five sheet tables and every institution, not only the current one.
    void checkEverySheet() const
    {
        for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            folder_.sql(QStringLiteral("UPDATE %1 SET Ellenorizve = 1").arg(QLatin1String(table)));
    }

    qlonglong count(const QString& sqlText) const { return sql::scalar(sqlText).toLongLong(); }
};

TEST_F(BookkeepingTest, ClearCheckedFlagClearsTheSheetAndTheSheetsItRollsUpInto)
{
    struct Case {
        const char* window;
        QVariant reference;
        QStringList cleared;
    };
    // The reference is a sheet id, or "id;window" text for the helper windows. The cleared list
    // shows how far each window rolls up: f_a04t05 clears only its division, while f_a04t08 also
    // clears site 3, faculty 2 and institution 1. The id 3 as a number and as text gives the same
    // result.
    const Case cases[] = {
        {"f_a04t05", 4, {"4"}},
        {"f_a04t08", 4, {"1", "2", "3", "4"}},
        {"f_a04t01_seged", QStringLiteral("4;f_a04t01"), {"1", "2", "3", "4"}},
        {"f_a04t02_seged", QStringLiteral("4;f_a04t02"), {"1", "2", "3", "4"}},
        {"f_a04t03_seged", QStringLiteral("4;f_a04t03"), {"4"}},
        {"f_a04t13", 7, {"7"}},
        {"f_a02t22", 2, {"1", "2"}},
        {"f_a02t23", 2, {"2"}},
        {"f_sta2kar", 2, {"2"}},
        {"f_a03t15", 3, {"1", "2", "3"}},
        {"f_a03t15", QStringLiteral("3"), {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        checkEverySheet();
        ClearCheckedFlag(c.window, c.reference);
        EXPECT_EQ(sheetsWhere(kInstitution, "Ellenorizve = 0"), c.cleared) << c.window;
        // The other institution's sheets are never cleared.
        EXPECT_EQ(sheetsWhere(kOther, "Ellenorizve = 0"), QStringList{}) << c.window;
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(SharedConnectionUses, 0);
}

// A window whose sheet is gone (or is another institution's) must not have
// its save committed: the caller's transaction rolls back on false.
TEST_F(BookkeepingTest, ClearCheckedFlagOfASheetThatIsGoneAnswersFalseAndSaysSo)
{
    struct Case {
        const char* window;
        QVariant reference;
    };
    const Case cases[] = {
        {"f_sta4tag", 8},
        {"f_a04t09", 6},
        {"f_a04t01_seged", QStringLiteral("8;f_a04t01")},
        {"f_a03t15", 3},
    };
    for (const Case& c : cases) {
        // Sheet 3 exists in this institution's tree, so for f_a03t15 the sheet is made gone by
        // switching to an institution that lacks it.
        CurrentInstitutionID = c.window == QLatin1String("f_a03t15") ? 7890000 : kInstitution;
        checkEverySheet();
        messages_.clear();
        {
            // tx ends at the brace with no commit call, so the count below shows that no flag
            // stays cleared.
            Transaction tx;
            EXPECT_FALSE(ClearCheckedFlag(c.window, c.reference)) << c.window;
        }
        EXPECT_EQ(messages_.texts(),
                  QStringList{"Az adatlap, amelyhez az ablak tartozik, már nem létezik, ezért semmi sem lett mentve!"})
            << c.window;
        EXPECT_EQ(count("SELECT count(*) FROM LajstromUnion WHERE Ellenorizve = 0"), 0) << c.window;
    }
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(BookkeepingTest, SaveStampReplacesEveryRowByTheCurrentInstitutions)
{
    // A stamp of a different institution sits in the table beforehand; afterwards only the current
    // institution's row remains.
    folder_.sql(QStringLiteral("INSERT INTO mentve VALUES (4560000, '2001-01-01 10:00:00', 'oktint', 'v1.0.0', 'x')"));
    EnteringParty = QStringLiteral("oktint");
    DatabaseVersion = QStringLiteral("db-2001.02-01");
    EXPECT_TRUE(RecordSaveStamp());

    Recordset stamp = sql::query(QStringLiteral("SELECT int_id, ment_dat, beiro, ver, wtb_ver FROM mentve"));
    ASSERT_EQ(stamp.recordCount(), 1);
    EXPECT_EQ(stamp.value(0).toLongLong(), kInstitution);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(stamp.value(1).toString())
                    .hasMatch());
    EXPECT_EQ(stamp.value(2).toString(), "oktint");
    EXPECT_EQ(stamp.value(3).toString(), VersionText);
    EXPECT_EQ(stamp.value(4).toString(), "db-2001.02-01");
}

TEST_F(BookkeepingTest, FailedSaveStampKeepsThePreviousOne)
{
    folder_.sql(QStringLiteral("INSERT INTO mentve VALUES (1230000, '2001-01-01 10:00:00', 'oktint', 'v1.0.0', 'x')"));
    // A value too long for its column makes the write fail, and the earlier stamp must survive it.
    EnteringParty = QStringLiteral("a party name far beyond the column size");
    EXPECT_FALSE(RecordSaveStamp());

    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().first().startsWith("Error : Execute ADODB command Err:["));
    EXPECT_EQ(count("SELECT count(*) FROM mentve WHERE ment_dat = '2001-01-01 10:00:00'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM mentve"), 1);
}

TEST_F(BookkeepingTest, RecountSetsTheLiveChildCounts)
{
    // A division holds at most one graduates sheet.
    folder_.sql(QStringLiteral("DELETE FROM sta4tagokl WHERE l_id = 7;"
                               "UPDATE sta2kar SET Kapcsolatok = 3 WHERE int_id = 1230000 AND l_id = 5;"
                               "UPDATE sta1int SET Kapcsolatok = 9 WHERE int_id = 4560000;"));
    RecountSheetLinks(CurrentInstitutionID);

    Recordset counts = sql::query(QStringLiteral(
        "SELECT l_id, Kapcsolatok FROM LajstromUnion WHERE int_id = 1230000 ORDER BY l_id"));
    QStringList found;
    for (; !counts.eof(); counts.moveNext())
        found << counts.value(0).toString() + ":" + counts.value(1).toString();
    EXPECT_EQ(found, (QStringList{"1:2", "2:1", "3:1", "4:1", "5:0", "6:0"}));
    EXPECT_EQ(count("SELECT Kapcsolatok FROM sta1int WHERE int_id = 4560000"), 9);
    EXPECT_FALSE(ConnectionOpen);
}

TEST_F(BookkeepingTest, RecountThatBreaksARuleChangesNothing)
{
    // Two graduates sheets under one division exceed the division's count rule.
    RecountSheetLinks(CurrentInstitutionID);
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(count("SELECT sum(Kapcsolatok) FROM LajstromUnion"), 0);
}

TEST_F(BookkeepingTest, ClearWorkTablesEmptiesInstitutionDataOnly)
{
    // Adds one row of work data, one stamp, and a Forms row for sheet 3 copied from the a03t19
    // template row, whose l_id is 0.
    folder_.sql(QStringLiteral(
        "INSERT INTO a03t16 (int_id, l_id, s_id, o01) VALUES (1230000, 3, 1, 4.0);"
        "INSERT INTO mentve VALUES (1230000, '2001-01-01 10:00:00', 'oktint', 'v1.0.0', 'x');"
        "INSERT INTO Forms (int_id, l_id, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter,"
        " TitleLabel, StartRow, StartCol, \"Rows\", Cols, FixedRows, FixedCols, PrintOrientation)"
        " SELECT 1230000, 3, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter, TitleLabel,"
        " StartRow, StartCol, \"Rows\", Cols, FixedRows, FixedCols, PrintOrientation FROM Forms"
        " WHERE FormName = 'a03t19' AND l_id = 0;"));
    const qlonglong units = count("SELECT count(*) FROM Intezmenyek");
    const qlonglong templates = count("SELECT count(*) FROM Forms WHERE l_id = 0");

    ClearWorkTables();

    for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl", "a03t16", "mentve"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    // Forms loses its per-sheet rows but keeps its template rows, and Intezmenyek is not touched.
    EXPECT_EQ(count("SELECT count(*) FROM Forms WHERE l_id <> 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Forms WHERE l_id = 0"), templates);
    EXPECT_EQ(count("SELECT count(*) FROM Intezmenyek"), units);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(BookkeepingTest, ClearWorkTablesRefusesADefinitionTableListedByMistake)
{
    // Lists a definition table among the tables to clear; it is refused by name and keeps its
    // rows, while sta1int still ends up empty.
    folder_.sql(QStringLiteral("INSERT INTO tablak (tablanev, poz, szerk, sor, oszlop) VALUES ('tip_cella', 99, 4, 0, 0)"));
    const qlonglong cellTypes = count("SELECT count(*) FROM tip_cella");
    ClearWorkTables();
    EXPECT_EQ(messages_.texts(), QStringList{"A(z) tip_cella tábla nem munkatábla, ezért nem törölhető."});
    EXPECT_EQ(count("SELECT count(*) FROM tip_cella"), cellTypes);
    EXPECT_EQ(count("SELECT count(*) FROM sta1int"), 0);
}

TEST_F(BookkeepingTest, ResetReadOnlyCellsDecidesPerCellAndSheet)
{
    // Read-only cells: two grid cells, a text cell of a total row, and the
    // template row of a list table, which stands for its typed records.
    folder_.sql(QStringLiteral(
        "INSERT OR REPLACE INTO tip_sta4tag (Nev, Tipus) VALUES ('a04t09s01o01', 2), ('a04t09s02o01', 2),"
        " ('a04t01s01o06', 2), ('a04t10s02o03', 2);"
        "INSERT INTO a04t09 (int_id, l_id, s_id, o01) VALUES (1230000, 4, 1, 5.0), (1230000, 8, 1, 0.0),"
        " (1230000, 4, 2, 0.0), (1230000, 8, 2, -3.0), (4560000, 4, 1, 5.0);"
        "INSERT INTO a04t01 (int_id, l_id, s_id, o06) VALUES (1230000, 4, 1, '-'), (1230000, 8, 1, 'x');"
        "INSERT INTO a04t10 (int_id, l_id, s_id, o03) VALUES (1230000, 4, 2, 7);"));
    // Numeric read-only grid cells end as real 0 whatever they held, so 5.0 and -3.0 both become
    // 0, and only in this institution. The text cell of the total row and the list table's typed
    // record keep their values.
    ResetReadOnlyCells(kInstitution);

    const auto values = [](const QString& query) {
        Recordset rows = sql::query(query);
        QStringList found;
        for (; !rows.eof(); rows.moveNext())
            found << rows.value(0).toString();
        return found;
    };
    EXPECT_EQ(values("SELECT o01 FROM a04t09 WHERE int_id = 1230000 AND s_id = 1 ORDER BY l_id"),
              (QStringList{"0", "0"}));
    EXPECT_EQ(values("SELECT o01 FROM a04t09 WHERE int_id = 1230000 AND s_id = 2 ORDER BY l_id"),
              (QStringList{"0", "0"}));
    EXPECT_EQ(values("SELECT typeof(o01) FROM a04t09 WHERE int_id = 1230000 GROUP BY 1"), QStringList{"real"});
    EXPECT_EQ(values("SELECT o01 FROM a04t09 WHERE int_id = 4560000"), QStringList{"5"});
    EXPECT_EQ(values("SELECT o06 FROM a04t01 ORDER BY l_id"), (QStringList{"-", "x"}));
    EXPECT_EQ(values("SELECT o03 FROM a04t10"), QStringList{"7"});
    EXPECT_TRUE(messages_.texts().isEmpty());
}

} // namespace
