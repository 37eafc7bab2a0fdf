/*
 * Builds the register tree that the sheet tests share, and gives the helpers that check it
 * afterwards. The fixture sends messages to its own ScriptedMessages and resets the global
 * institution when it is built and when it is destroyed, so every test starts with no institution
 * chosen. buildSevenSheets expects an empty register, because it relies on buildInstitutionOnly
 * getting id 1 and on each later insert taking the next id. treeViolations, sheetList and
 * databaseDump only read through sql::scalar and sql::query, so a test can call them before and
 * after an operation and compare the results.
 */
#include "sheet_tree_fixture.h"

#include "core/globals.h"
#include "core/sheet_tables.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"

SheetTreeTest::SheetTreeTest()
{
    // Tests read and clear messages through this member; the destructor detaches it before the
    // member itself is destroyed.
    setMessages(&messages);
    // CurrentInstitutionID is a global, so it is reset here and in the destructor to keep one
    // test's institution from reaching the next.
    CurrentInstitutionID = 0;
}

SheetTreeTest::~SheetTreeTest()
{
    CurrentInstitutionID = 0;
    setMessages(nullptr);
}

void SheetTreeTest::buildInstitutionOnly()
{
    // The institution sheet is inserted with no institution, parent or grandparent and must become
    // sheet 1. The UPDATE then sets the institution on every sta1int row, and at this point that
    // is only this one.
    ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
    ASSERT_TRUE(ExecuteSql("UPDATE sta1int SET int_id = ?", {kInstitution}));
    // treeViolations filters notes by this global, so it must match the int_id just stored.
    CurrentInstitutionID = kInstitution;
}

void SheetTreeTest::buildSevenSheets()
{
    buildInstitutionOnly();
    // Each step gives a sheet type, its parent and grandparent ids, and SQL that sets the new
    // sheet's unit; an empty string means no unit statement.
    struct Step {
        const char* type;
        int parent;
        int grandparent;
        const char* unitSql; // sets the new sheet's own unit
    };
    // Order matters because every parent id must already exist. Step k yields id k+2: the
    // STA4TAGokl step gets id 6 under sheet 5, which the fourth step created.
    const Step steps[] = {
        {"STA2KAR", 1, 0, "UPDATE sta2kar SET a02g01c01 = 1010100 WHERE l_id = 2"},
        {"STA3KEP", 2, 1, "UPDATE sta3kep SET a03g02c01 = 1010101 WHERE l_id = 3"},
        {"STA3KEP", 2, 1, "UPDATE sta3kep SET a03g02c01 = 1010102 WHERE l_id = 4"},
        {"STA4TAG", 3, 2, "UPDATE sta4tag SET a04g02c01 = 1 WHERE l_id = 5"},
        {"STA4TAGokl", 5, 3, ""},
        {"STA4TAG", 3, 2, "UPDATE sta4tag SET a04g02c01 = 2 WHERE l_id = 7"},
    };
    int expected = 2;
    for (const Step& step : steps) {
        ASSERT_EQ(InsertSTA(step.type, kInstitution, step.parent, step.grandparent), expected) << step.type;
        // Only the graduates step has an empty statement, and checking its first character is
        // enough to skip it.
        if (*step.unitSql) {
            ASSERT_TRUE(ExecuteSql(step.unitSql));
        }
        ++expected;
    }
}

void SheetTreeTest::addNotes()
{
    // Five notes belong to kInstitution, on sheets 7, 4, 1, 5 and 4. Note 4 belongs to another
    // institution, so checks filtered by the current institution skip it.
    ASSERT_TRUE(ExecuteSql(
        "INSERT INTO megjegyzes (id, int_id, l_id, cella, ertek, kieg) VALUES "
        "(1, 1010000, 7, 'a04', '-', 'hetes lap'),"
        "(2, 1010000, 4, 'a03t15s01o01', '5', 'negyes lap'),"
        "(3, 1010000, 1, 'a01', '-', 'intézmény'),"
        "(4, 2030000, 4, 'a03', '-', 'másik intézmény'),"
        "(5, 1010000, 5, 'a04g02', '-', 'ötös lap'),"
        "(6, 1010000, 4, 'a03', '-', 'negyes lap fejléc')"));
}

namespace {

// Returns the first level from 1 to 5 whose sheet lists the table among its data tables, or 0 when
// no level lists it.
int levelOfTable(const QString& table)
{
    for (int level = 1; level <= 5; ++level)
        if (DataTablesOfSheet(SheetTableOfLevel(level)).contains(table))
            return level;
    return 0;
}

} // namespace

int scalarInt(const QString& sql, const QVariantList& params)
{
    // Takes the first column of the first row as an int; every count and id check below goes
    // through this.
    return sql::scalar(sql, params).toInt();
}

QStringList treeViolations()
{
    QStringList problems;
    const int sheets = scalarInt("SELECT count(*) FROM LajstromUnion");
    // Ids are exactly 1..N when N distinct ids fall in that range. With 3 sheets, ids 1, 2, 3
    // count 3, but ids 1, 2, 5 count 2 and the rule is reported.
    if (scalarInt("SELECT count(DISTINCT l_id) FROM LajstromUnion WHERE l_id BETWEEN 1 AND ?", {sheets}) != sheets)
        problems << QStringLiteral("sheet ids are not 1..%1").arg(sheets);
    if (scalarInt("SELECT count(*) FROM sta1int WHERE kapcs1 <> 0") != 0)
        problems << "institution sheet with a parent";
    for (int level = 2; level <= 5; ++level) {
        const QString child = SheetTableOfLevel(level);
        const QString parent = SheetTableOfLevel(level - 1);
        // A child is an orphan unless a row one level up has its kapcs1 as id and an id lower than
        // the child's, so parents must always be inserted first.
        const int orphans = scalarInt(QStringLiteral("SELECT count(*) FROM %1 AS c WHERE NOT EXISTS "
                                                     "(SELECT 1 FROM %2 AS p WHERE p.l_id = c.kapcs1 AND p.l_id < c.l_id)")
                                          .arg(child, parent));
        if (orphans)
            problems << QStringLiteral("%1 %2 sheets without a %3 parent").arg(orphans).arg(child, parent);
    }
    for (int level = 1; level <= 4; ++level) {
        const QString table = SheetTableOfLevel(level);
        // Kapcsolatok must equal the number of sheets at any level whose kapcs1 points at this
        // row. The loop ends at level 4, the last level that can be a parent.
        const int wrong = scalarInt(QStringLiteral("SELECT count(*) FROM %1 AS p WHERE p.Kapcsolatok <> "
                                                   "(SELECT count(*) FROM LajstromUnion AS c WHERE c.kapcs1 = p.l_id)")
                                        .arg(table));
        if (wrong)
            problems << QStringLiteral("%1 %2 sheets with a wrong Kapcsolatok").arg(wrong).arg(table);
    }
    for (int level = 1; level <= 5; ++level) {
        const QString owner = SheetTableOfLevel(level);
        for (const QString& table : DataTablesOfSheet(owner)) {
            // A stray row is a data row whose l_id names no sheet of the level that owns the
            // table.
            const int stray = scalarInt(
                QStringLiteral("SELECT count(*) FROM %1 AS d WHERE NOT EXISTS (SELECT 1 FROM %2 AS s WHERE s.l_id = d.l_id)")
                    .arg(table, owner));
            if (stray)
                problems << QStringLiteral("%1 rows of %2 without their sheet").arg(stray).arg(table);
            // From level 2 on, every sheet must also have at least one row in each of its data
            // tables; institution sheets are not held to this.
            if (level > 1) {
                const int missing = scalarInt(
                    QStringLiteral("SELECT count(*) FROM %2 AS s WHERE NOT EXISTS (SELECT 1 FROM %1 AS d WHERE d.l_id = s.l_id)")
                        .arg(table, owner));
                if (missing)
                    problems << QStringLiteral("%1 %2 sheets without rows in %3").arg(missing).arg(owner, table);
            }
        }
    }
    // Rows with l_id 0 are left out, so only copies tied to a sheet are checked.
    Recordset copies = sql::query("SELECT FormName, l_id FROM Forms WHERE l_id <> 0");
    for (; !copies.eof(); copies.moveNext()) {
        // FormName is lowercased before the lookup because QStringList::contains compares
        // case-sensitively by default.
        const QString owner = SheetTableOfLevel(levelOfTable(copies.value(0).toString().toLower()));
        if (owner.isEmpty()
            || scalarInt(QStringLiteral("SELECT count(*) FROM %1 WHERE l_id = ?").arg(owner), {copies.value(1)}) != 1)
            problems << QStringLiteral("Forms copy %1 of sheet %2 without its sheet")
                            .arg(copies.value(0).toString(), copies.value(1).toString());
    }
    // Only notes of the current institution need a sheet, so a note of another institution, such
    // as note 4 from addNotes, passes.
    if (scalarInt("SELECT count(*) FROM megjegyzes AS m WHERE m.int_id = ? AND NOT EXISTS "
                  "(SELECT 1 FROM LajstromUnion AS s WHERE s.l_id = m.l_id)",
                  {CurrentInstitutionID}))
        problems << "notes without their sheet";
    const int notes = scalarInt("SELECT count(*) FROM megjegyzes");
    // This is the same 1..M test as for sheet ids, applied to all notes whatever their
    // institution.
    if (scalarInt("SELECT count(DISTINCT id) FROM megjegyzes WHERE id BETWEEN 1 AND ?", {notes}) != notes)
        problems << QStringLiteral("note ids are not 1..%1").arg(notes);
    return problems;
}

QStringList sheetList()
{
    QStringList list;
    // Each line joins the four values with spaces in l_id order, so a test can compare the whole
    // tree as one list.
    Recordset rows = sql::query("SELECT l_id, lap_tip, Azonosito, kapcs1 FROM LajstromUnion ORDER BY l_id");
    for (; !rows.eof(); rows.moveNext())
        list << QStringLiteral("%1 %2 %3 %4")
                    .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                         rows.value(3).toString());
    return list;
}

std::string databaseDump()
{
    QString dump;
    // Tables in name order and rows in rowid order make two dumps of the same data compare equal.
    Recordset tables = sql::query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const QString table = tables.value(0).toString();
        dump += QStringLiteral("## ") + table + QLatin1Char('\n');
        Recordset rows = sql::query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        // Each value ends with a tab and each row with a newline; a NULL and an empty text both
        // print as nothing.
        for (const QVariantList& row : rows.rows()) {
            for (const QVariant& value : row)
                dump += value.toString() + QLatin1Char('\t');
            dump += QLatin1Char('\n');
        }
    }
    return dump.toStdString();
}
