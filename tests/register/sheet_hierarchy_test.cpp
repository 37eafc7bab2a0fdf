/*
 * Calls the sheet hierarchy functions InsertSTA, DeleteSTA, GetChildCount and DeleteBranch
 * directly against the database, with no window in between. Each test builds sheets with the
 * SheetTreeTest helpers, calls one function and compares sheetList() rows (id, type, a unit code
 * and parent id), treeViolations(), which sheets own rows in each data table and the messages
 * raised. Failing calls are checked against a databaseDump() taken beforehand, so any change left
 * behind shows. Tests with several cases open their own ProgramFolder and session per case,
 * because each delete changes the data the next case needs.
 */
#include "sheet_tree_fixture.h"

#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"

namespace {

using SheetHierarchyTest = SheetTreeTest;

// Sheet ids of `table` that have rows, ascending.
QString sheetsWithRows(const QString& table)
{
    QStringList ids;
    // The argument is pasted into the SQL, so a WHERE clause can ride along with the table name,
    // as the Forms check does; a table with no rows gives "".
    Recordset rows = sql::query(QStringLiteral("SELECT DISTINCT l_id FROM %1 ORDER BY l_id").arg(table));
    for (; !rows.eof(); rows.moveNext())
        ids << rows.value(0).toString();
    return ids.join(',');
}

} // namespace

TEST_F(SheetHierarchyTest, FirstInsertMakesABareInstitutionSheet)
{
    // On an empty database the first sheet gets id 1, institution 0 and no parent.
    ASSERT_EQ(InsertSTA("sta1int", 0, 0, 0), 1);
    EXPECT_EQ(sheetList(), QStringList{"1 sta1int 0 0"});
    Recordset row = sql::query("SELECT * FROM sta1int");
    EXPECT_EQ(row.value("Kapcsolatok").toInt() + row.value("Ellenorizve").toInt() + row.value("Hiba").toInt(), 0);
    EXPECT_EQ(row.value("a01g02c02").toString(), "0");
    // Levels 1 to 5 cover every sheet type; none of their data tables may get rows from a bare
    // institution sheet.
    for (int level = 1; level <= 5; ++level)
        for (const QString& table : DataTablesOfSheet(SheetTableOfLevel(level)))
            EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0) << table.toStdString();
    // Each insert leaves one row in mentve.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM mentve"), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SheetHierarchyTest, EveryLowerTypeGetsNextIdParentCountInheritedUnitsAndItsOwnTables)
{
    buildSevenSheets();
    struct Case {
        int sheet;
        // Sheet 2 has no inherited columns, so its rowSql is empty and only its parent's count is
        // checked.
        QString row; // the inherited unit columns
        QString rowSql;
        int parent;
        QString parentTable;
        int parentChildren;
    };
    const Case cases[] = {
        {2, "", "", 1, "sta1int", 1},
        {3, "1010100 0", "SELECT a03g01c01 || ' ' || 0 FROM sta3kep WHERE l_id = 3", 2, "sta2kar", 2},
        {5, "1010100 1010101 0", "SELECT a04g01c01 || ' ' || a04g01c02 || ' ' || 0 FROM sta4tag WHERE l_id = 5", 3,
         "sta3kep", 2},
        {6, "1010100 1010101 1", "SELECT a04g01c01 || ' ' || a04g01c02 || ' ' || a04g02c01 FROM sta4tagokl WHERE l_id = 6",
         5, "sta4tag", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        if (!c.rowSql.isEmpty()) {
            EXPECT_EQ(sql::scalar(c.rowSql).toString(), c.row);
        }
        // The parent's stored Kapcsolatok equals its children: 1 for sheet 1, 2 for sheets 2 and
        // 3, 1 for sheet 5.
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT Kapcsolatok FROM %1 WHERE l_id = ?").arg(c.parentTable), {c.parent}),
                  c.parentChildren);
    }
    // The unit a faculty sheet starts with is none; the fixture chose one after the insert.
    EXPECT_EQ(sheetList(), (QStringList{"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2",
                                        "4 sta3kep 1010102 2", "5 sta4tag 1010101 3", "6 sta4tagokl 1010101 5",
                                        "7 sta4tag 1010101 3"}));
    const std::pair<const char*, const char*> owners[] = {
        {"a02t22", "2"}, {"a03t15", "3,4"}, {"a03t19", "3,4"}, {"a04t01", "5,7"}, {"a04t12", "5,7"}, {"a04t13", "6"},
        {"a04t31", "6"}, {"a01t24", ""}};
    for (const auto& [table, ids] : owners)
        EXPECT_EQ(sheetsWithRows(table), ids) << table;
    // Only the lower sheets get Forms rows; l_id 0 holds the templates.
    EXPECT_EQ(sheetsWithRows("Forms WHERE l_id <> 0"), "3,4,5,6,7");
    EXPECT_EQ(treeViolations(), QStringList{});
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SheetHierarchyTest, InsertUnderAMissingParentChangesNothing)
{
    buildSevenSheets();
    const std::string before = databaseDump();
    // There is no sheet 9, so the insert returns 0, leaves the database as it was and raises one
    // message.
    EXPECT_EQ(InsertSTA("STA4TAG", kInstitution, 9, 2), 0);
    EXPECT_EQ(databaseDump(), before);
    ASSERT_EQ(messages.texts().size(), 1);
}

TEST_F(SheetHierarchyTest, DeletesKeepTheTreeSound)
{
    struct Case {
        const char* what;
        int sheet;
        QStringList after;
    };
    // Each delete shifts later sheets down by one and their parent ids with them: deleting 4 turns
    // 5 into 4 and makes the graduates sheet's parent 4.
    const Case cases[] = {
        {"middle leaf", 4,
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2", "4 sta4tag 1010101 3",
          "5 sta4tagokl 1010101 4", "6 sta4tag 1010101 3"}},
        {"last sheet", 7,
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2", "4 sta3kep 1010102 2",
          "5 sta4tag 1010101 3", "6 sta4tagokl 1010101 5"}},
        {"graduates sheet", 6,
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2", "4 sta3kep 1010102 2",
          "5 sta4tag 1010101 3", "6 sta4tag 1010101 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder own;
        ProgramFolderSession ownSession(own);
        messages.clear();
        buildSevenSheets();
        addNotes();
        // The institution's hibalista row must be cleared by any delete.
        ASSERT_TRUE(ExecuteSql("INSERT INTO hibalista (int_id, hibakod) VALUES (1010000, 'a12')"));
        // The stored type and parent are passed back into DeleteSTA.
        const Recordset sheet = sql::query("SELECT lap_tip, kapcs1 FROM LajstromUnion WHERE l_id = ?", {c.sheet});
        EXPECT_EQ(DeleteSTA(c.sheet, sheet.value(1).toInt(), sheet.value(0).toString()), DeleteOutcome::Deleted);
        EXPECT_EQ(sheetList(), c.after);
        EXPECT_EQ(treeViolations(), QStringList{});
        EXPECT_EQ(scalarInt("SELECT count(*) FROM hibalista"), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    }
}

TEST_F(SheetHierarchyTest, NotesFollowTheirSheetsAndAreRenumberedInOrder)
{
    buildSevenSheets();
    addNotes();
    ASSERT_EQ(DeleteSTA(4, 2, "sta3kep"), DeleteOutcome::Deleted);
    QStringList notes;
    Recordset rows = sql::query("SELECT id, int_id, l_id, cella, kieg FROM megjegyzes ORDER BY id");
    for (; !rows.eof(); rows.moveNext())
        notes << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                          rows.value(3).toString(), rows.value(4).toString());
    // Notes move with their sheets and keep ascending ids with no gap.
    EXPECT_EQ(notes, (QStringList{"1 1010000 1 a01 intézmény", "2 1010000 4 a04g02 ötös lap",
                                  "3 1010000 6 a04 hetes lap", "4 2030000 4 a03 másik intézmény"}));
}

TEST_F(SheetHierarchyTest, TheInstitutionSheetAloneCanBeDeleted)
{
    buildInstitutionOnly();
    // The institution sheet may go once it has no children; the type is accepted in upper case.
    EXPECT_EQ(DeleteSTA(1, 0, "STA1INT"), DeleteOutcome::Deleted);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM LajstromUnion"), 0);
}

TEST_F(SheetHierarchyTest, ASheetWithChildrenIsRefusedAndNothingChanges)
{
    buildSevenSheets();
    addNotes();
    const std::string before = databaseDump();
    // Sheet 3 has sheets 5 and 7 below it.
    EXPECT_EQ(GetChildCount(3, "sta3kep"), 2);
    EXPECT_EQ(DeleteSTA(3, 2, "sta3kep"), DeleteOutcome::Refused);
    EXPECT_EQ(messages.texts(), QStringList{"A lap nem törölhető, mert 2 darab adatlap tartozik hozzá!"});
    // The refusal has no title, and the dump shows nothing was changed.
    EXPECT_TRUE(messages.shown()[0].title.isEmpty());
    EXPECT_EQ(databaseDump(), before);
}

TEST_F(SheetHierarchyTest, TheChildCountIsLiveNotStored)
{
    buildSevenSheets();
    // The stored counters are zeroed, yet the live count still finds two children, in either case
    // of the type name.
    ASSERT_TRUE(ExecuteSql("UPDATE sta3kep SET Kapcsolatok = 0"));
    EXPECT_EQ(GetChildCount(3, "STA3KEP"), 2);
    EXPECT_EQ(GetChildCount(6, "sta4tagokl"), 0);
    EXPECT_EQ(DeleteSTA(3, 2, "sta3kep"), DeleteOutcome::Refused);
}

TEST_F(SheetHierarchyTest, AFailureInTheMiddleLeavesTheFileUnchanged)
{
    buildSevenSheets();
    addNotes();
    // Updates and deletes on a04t10 abort, so DeleteSTA fails part-way through shifting rows; the
    // unchanged dump shows the whole delete is rolled back.
    folder.sql("CREATE TRIGGER failed_shift BEFORE UPDATE ON a04t10 BEGIN SELECT RAISE(ABORT, 'forced'); END;"
               "CREATE TRIGGER failed_delete BEFORE DELETE ON a04t10 BEGIN SELECT RAISE(ABORT, 'forced'); END;");
    const std::string before = databaseDump();
    EXPECT_EQ(DeleteSTA(4, 2, "sta3kep"), DeleteOutcome::Failed);
    EXPECT_EQ(databaseDump(), before);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error : Execute ADODB command Err:[")) << messages.texts()[0].toStdString();

    messages.clear();
    // The branch holding the same sheets fails the same way and is rolled back too.
    EXPECT_FALSE(DeleteBranch("3,5,6,7,"));
    EXPECT_EQ(databaseDump(), before);
    // Zero means nothing still holds the shared connection after the failures.
    EXPECT_EQ(SharedConnectionUses, 0);
}

TEST_F(SheetHierarchyTest, BranchDeletes)
{
    struct Case {
        const char* what;
        QString list;
        QStringList after;
        QStringList texts;
    };
    // Lists may end in a comma, come in any order, or hold only a blank, which deletes nothing.
    const Case cases[] = {
        {"a site's branch in the middle", "3,5,6,7,",
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010102 2"}, {}},
        {"order does not matter", "7,3,6,5", {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010102 2"}, {}},
        {"the whole institution", "1,2,3,4,5,6,7,", {}, {}},
        {"a sheet whose child is outside the list stays", "3,6,",
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2", "4 sta3kep 1010102 2",
          "5 sta4tag 1010101 3", "6 sta4tag 1010101 3"},
         {"A lap nem törölhető, mert 2 darab adatlap tartozik hozzá!"}},
        {"an empty list", " ",
         {"1 sta1int 1010000 0", "2 sta2kar 1010100 1", "3 sta3kep 1010101 2", "4 sta3kep 1010102 2",
          "5 sta4tag 1010101 3", "6 sta4tagokl 1010101 5", "7 sta4tag 1010101 3"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder own;
        ProgramFolderSession ownSession(own);
        messages.clear();
        buildSevenSheets();
        addNotes();
        EXPECT_TRUE(DeleteBranch(c.list));
        EXPECT_EQ(sheetList(), c.after);
        EXPECT_EQ(treeViolations(), QStringList{});
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(SharedConnectionUses, 0);
    }
}

TEST_F(SheetHierarchyTest, AnInsertOrDeleteWhoseBookkeepingFailsChangesNothing)
{
    // With mentve inserts aborted, the bookkeeping step of both insert and delete fails.
    const QString noStamp = "CREATE TRIGGER no_stamp BEFORE INSERT ON mentve BEGIN SELECT RAISE(ABORT, 'forced'); END;";
    struct Case {
        QString fixture;
        QString undo;
        bool insert;
    };
    const Case cases[] = {
        {noStamp, "DROP TRIGGER no_stamp;", true},
        {noStamp, "DROP TRIGGER no_stamp;", false},
        // A table of the new sheet that gets no rows.
        {"DELETE FROM Forms WHERE FormName = 'a03t16' AND l_id = 0;", "", true},
    };
    // Built once: every case must leave the database as it found it, and triggers are dropped
    // after their case.
    buildSevenSheets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        folder.sql(c.fixture);
        const std::string before = databaseDump();
        messages.clear();
        if (c.insert)
            EXPECT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 0);
        else
            EXPECT_EQ(DeleteSTA(7, 3, "sta4tag"), DeleteOutcome::Failed);
        EXPECT_EQ(databaseDump(), before);
        EXPECT_EQ(messages.texts().size(), 1);
        if (!c.undo.isEmpty())
            folder.sql(c.undo);
    }
    EXPECT_EQ(SharedConnectionUses, 0);
}
