/*
 * Tests how a sheet's data-table rows are created from the level-0 templates in Forms, on the
 * two-institution tree of SheetTreeTest. CreateSheetTables fills every table of a sheet type, and
 * CreateTableRows fills a single table. Each test first changes the templates or the data through
 * folder_.sql and then calls one of the two functions. It then reads the working database back
 * through the count, rowCounts and row helpers and checks the reported messages and the shared
 * connection state.
 */
#include "core/new_sheet.h"
#include "core/sheet_tables.h"
#include "sheet_tree.h"

namespace {

class NewSheetTest : public SheetTreeTest {
protected:
    // Returns the single value of a query as a 64-bit count, with the parameters bound in order to
    // the query's placeholders.
    qlonglong count(const QString& sqlText, const QVariantList& params = {}) const
    {
        return sql::scalar(sqlText, params).toLongLong();
    }

    // Rows of the first institution's sheet in every data table, as "table:count".
    QStringList rowCounts(int sheet) const
    {
        QStringList found;
        // Levels 1 to 5 cover every sheet table, so rows created in a table of any level show up.
        // Tables without rows are left out, so an empty list means nothing was created for the
        // sheet.
        for (int level = 1; level <= 5; ++level)
            for (const QString& table : DataTablesOfSheet(SheetTableOfLevel(level))) {
                // The table name is spliced into the text while the ids are bound, and only
                // kInstitution's rows are counted.
                const qlonglong rows = count(QStringLiteral("SELECT count(*) FROM %1 WHERE int_id = ? AND l_id = ?").arg(table),
                                             {kInstitution, sheet});
                if (rows > 0)
                    found << table + ":" + QString::number(rows);
            }
        return found;
    }

    // Reads columns o01 up to o<columns> of the one row with the given s_id as strings. For
    // example, columns = 3 gives "o01, o02, o03", because of the two-digit zero padding.
    QStringList row(const QString& table, int sheet, int sId, int columns) const
    {
        QStringList names;
        for (int c = 1; c <= columns; ++c)
            names << QStringLiteral("o%1").arg(c, 2, 10, QLatin1Char('0'));
        Recordset rows = sql::query(QStringLiteral("SELECT %1 FROM %2 WHERE int_id = ? AND l_id = ? AND s_id = ?")
                                        .arg(names.join(", "), table),
                                    {kInstitution, sheet, sId});
        QStringList values;
        // Only the first row is read, and a missing row stops the loop at once, so it yields an
        // empty list.
        for (int c = 0; !rows.eof() && c < columns; ++c)
            values << rows.value(c).toString();
        return values;
    }
};

// A site sheet gets rows in eight tables. Only the two list tables, a03t19 and a03t20, also get a
// sheet copy in Forms, each with 2 rows.
TEST_F(NewSheetTest, TrainingSiteGetsTheRowsOfItsEightTablesOnce)
{
    const QStringList expected{"a03t15:22", "a03t16:6", "a03t18:13", "a03t19:2",
                               "a03t20:2",  "a03t21:5", "a03t26:31", "a03t27:4"};
    EXPECT_TRUE(CreateSheetTables(QStringLiteral("STA3KEP"), 3));
    EXPECT_EQ(rowCounts(3), expected);
    EXPECT_EQ(sql::scalar("SELECT group_concat(FormName || ':' || \"Rows\") FROM (SELECT * FROM Forms"
                          " WHERE int_id = ? AND l_id = 3 ORDER BY FormName)", {kInstitution}).toString(),
              "a03t19:2,a03t20:2");
    // Every a03t15 row must have an s_id from 1 to 22, a REAL in o13 and 0 in o01, so no row
    // breaks these rules.
    EXPECT_EQ(count("SELECT count(*) FROM a03t15 WHERE l_id = 3 AND (s_id NOT BETWEEN 1 AND 22"
                    " OR typeof(o13) <> 'real' OR o01 <> 0)"), 0);
    // After the call, the first slot of TableDescriptors holds a03t27.
    EXPECT_EQ(TableDescriptors[0].FormName, "a03t27");

    // A second call with the type in other letter case changes nothing. There are no duplicate
    // rows, there are still two Forms copies, the other institution gets no rows and no message is
    // shown.
    EXPECT_TRUE(CreateSheetTables(QStringLiteral("STA3kep"), 3)) << "rows already there count as created";
    EXPECT_EQ(rowCounts(3), expected);
    EXPECT_EQ(count("SELECT count(*) FROM Forms WHERE l_id = 3"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM a03t15 WHERE int_id = ?", {kOther}), 0);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(NewSheetTest, ListTotalRowsCarryTheirHeadingCaptions)
{
    // In each list table, the total rows carry the heading caption in o01 and "-" in o02, and
    // zeros fill the remaining checked columns. The type is also accepted in lower case.
    CreateSheetTables(QStringLiteral("sta3kep"), 3);
    EXPECT_EQ(row("a03t19", 3, 1, 6), (QStringList{"Összesen", "-", "0", "0", "0", "0"}));
    EXPECT_EQ(row("a03t19", 3, 2, 5),
              (QStringList{"Átlagos térítési díj (súlyozott átlag)", "-", "0", "0", "0"}));
    EXPECT_EQ(row("a03t20", 3, 2, 3), (QStringList{"Átlagos térítési díj (súlyozott átlag)", "-", "0"}));
}

TEST_F(NewSheetTest, WholeNumberCaptionInANumericHeadingIsStoredAsTheNumber)
{
    // With the caption of a04t10's numeric heading set to '12', the created row holds 12 as a
    // number. The a04t01 check then shows that o05 of its row 2 is stored as an integer.
    folder_.sql(QStringLiteral("UPDATE Labels SET Caption = '12' WHERE FormName = 'a04t10' AND Container = 0"
                               " AND StartRow = 0"));
    CreateSheetTables(QStringLiteral("sta4tag"), 4);
    EXPECT_EQ(rowCounts(4).size(), 11);
    EXPECT_EQ(row("a04t10", 4, 1, 2), (QStringList{"12", "0"}));
    EXPECT_EQ(row("a04t01", 4, 2, 7), (QStringList{"0", "0", "0", "0", "0", "-", "0"}));
    EXPECT_EQ(count("SELECT typeof(o05) = 'integer' FROM a04t01 WHERE l_id = 4 AND s_id = 2"), 1);
}

TEST_F(NewSheetTest, UnknownSheetTypeCreatesNothing)
{
    // An unknown sheet type returns false and writes no rows at any level.
    EXPECT_FALSE(CreateSheetTables(QStringLiteral("xyz"), 3));
    EXPECT_EQ(rowCounts(3), QStringList{});
}

TEST_F(NewSheetTest, ExistingCopyIsKeptAndTheTotalRowsStillCome)
{
    // A copy of a03t19 already placed for sheet 3 with Rows = 9 is neither replaced nor
    // duplicated. Its data table still receives the 2 total rows of the template.
    folder_.sql(QStringLiteral(
        "INSERT INTO Forms (int_id, l_id, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter,"
        " TitleLabel, StartRow, StartCol, \"Rows\", Cols, FixedRows, FixedCols, PrintOrientation)"
        " SELECT 1230000, 3, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter, TitleLabel,"
        " StartRow, StartCol, 9, Cols, FixedRows, FixedCols, PrintOrientation FROM Forms"
        " WHERE FormName = 'a03t19' AND l_id = 0;"));
    CreateTableRows(QStringLiteral("a03t19"), 3);
    EXPECT_EQ(count("SELECT \"Rows\" FROM Forms WHERE FormName = 'a03t19' AND l_id = 3"), 9);
    EXPECT_EQ(count("SELECT count(*) FROM Forms WHERE FormName = 'a03t19' AND l_id = 3"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM a03t19 WHERE l_id = 3"), 2);
}

TEST_F(NewSheetTest, RowsOfAnotherInstitutionDoNotCountAsTheSheets)
{
    // A row of the other institution under the same sheet id and table does not count as existing,
    // so kInstitution still gets all 4 rows of a03t27.
    folder_.sql(QStringLiteral("INSERT INTO a03t27 (int_id, l_id, s_id, o01) VALUES (4560000, 3, 1, 1.0)"));
    CreateTableRows(QStringLiteral("a03t27"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM a03t27 WHERE int_id = ? AND l_id = 3", {kInstitution}), 4);
}

TEST_F(NewSheetTest, MissingTemplateNamesTheTableAndTheOthersAreCreated)
{
    // Without the a03t16 template, the call returns false with one message naming that table. The
    // other 7 tables are still filled.
    folder_.sql(QStringLiteral("DELETE FROM Forms WHERE FormName = 'a03t16'"));
    EXPECT_FALSE(CreateSheetTables(QStringLiteral("sta3kep"), 3));
    EXPECT_EQ(messages_.texts(),
              QStringList{"A(z) a03t16 táblázat definíciója hiányzik, ezért a táblázat sorai nem jöttek létre."});
    EXPECT_EQ(rowCounts(3).size(), 7);
    EXPECT_FALSE(rowCounts(3).join(",").contains("a03t16"));
}

TEST_F(NewSheetTest, FailedRowUndoesTheWholeSheet)
{
    // A template claiming more rows than the table admits.
    folder_.sql(QStringLiteral("UPDATE Forms SET \"Rows\" = 23 WHERE FormName = 'a03t15' AND l_id = 0"));
    // A failing row insert makes the call return false and shows one database error. It also rolls
    // back every row and Forms copy of sheet 3, leaves the connection closed and brings the
    // shared-use count back to 0.
    EXPECT_FALSE(CreateSheetTables(QStringLiteral("sta3kep"), 3));
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().first().startsWith("Error : Execute ADODB command Err:["));
    EXPECT_EQ(rowCounts(3), QStringList{});
    EXPECT_EQ(count("SELECT count(*) FROM Forms WHERE l_id = 3"), 0);
    EXPECT_FALSE(ConnectionOpen);
    EXPECT_EQ(SharedConnectionUses, 0);
}

} // namespace
